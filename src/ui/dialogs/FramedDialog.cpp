/*
 * Loads a layout, builds its scroll window and opens the dialog by unrolling it. While that runs,
 * the frame, the shade and whatever _showsWhileUnrolling picks are visible; the other children
 * appear when the animation ends. A frame without a timeline opens the base class's way.
 */
#include "ui/dialogs/FramedDialog.h"

#include "engine/widgets/Widget.h"
#include "ui/dialogs/ScrollWindow.h"

using namespace engine;

void FramedDialog::setupFrame(const std::string& file, const std::string& frameName, const std::string& title,
                              Callback onClose)
{
    // Running the setup again replaces the earlier layout.
    _layout.remove();
    _layout = ui::load(file, this);
    _shade = _layout["fade"];
    if (auto* shade = _shade.as<Widget>())
        shade->setTouchEnabled(true);

    _frame = ui::buildScrollWindow(*this, {.layout = _layout,
                                           .frame = frameName,
                                           .title = title,
                                           .lock = getTouchManager(),
                                           .onClose = std::move(onClose)})
                 .frame;
    _paper = _frame->getJointNode();
    setVisible(false);
}

void FramedDialog::openDialog()
{
    if (!_frame || !_frame->getTimeline())
        return DialogBase::openDialog();

    const Ref<FramedDialog> held = this;
    beginOpening();
    for (Node* child : _layout->getChildren())
        child->setVisible(child == _frame->getRoot() || child == _shade || _showsWhileUnrolling(child));

    _frame->playAnim([this] {
        for (Node* child : _layout->getChildren())
            child->setVisible(true);
        // The dialog may have been closed while it unrolled; finishing the opening then would mark
        // it as open again.
        if (_status == STATUS_OPENING)
            finishOpening();
        else if (!getTouchAction())
            touchButtonEnd();  // a forced close leaves the buttons disabled
    });
}
