/*
 * Builds the scroll window around _body, wires the ways to close it and starts the opening
 * animation, all in one call to setup. The close button, the shade and the back key share one
 * callback into closeDialog, which also removes the node.
 */
#include "ui/dialogs/title/DialogTitleBase.h"

#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"

using namespace engine;

void DialogTitleBase::setup(ScrollFrameParts::eFRAME_SIZE size, const std::string& title, bool hasCloseButton,
                            bool hearsBackKey, Node* extra)
{
    // Has to come first, since getTouchManager() is handed to the window as its lock below.
    useOwnTouchManager();
    const Callback close = [this] { closeDialog(false); };
    const ui::ScrollWindow window = ui::buildScrollWindow(*this, {.size = size,
                                                                  .title = title,
                                                                  .lock = getTouchManager(),
                                                                  .onClose = hasCloseButton ? close : nullptr,
                                                                  .shade = ui::HALF_SHADE,
                                                                  .outside = extra,
                                                                  .content = _body});
    _frame = window.frame;
    if (hasCloseButton)
        window.shade->setOnClick(close);
    _frame->playAnimCovered(this, ScrollFrameParts::Cover::UntilOpened);
    // Independent of the close button: a dialog may have neither, either or both.
    if (hearsBackKey)
        onBackKey(close);
}

void DialogTitleBase::setupButton(const std::string& name, Callback callback)
{
    // Callers give the name without the leading "//", which is added here.
    _buttons.wire(_body["//" + name], [this, callback = std::move(callback)] { notify(callback); }, {SE_NONE});
}

void DialogTitleBase::closeDialog(bool force)
{
    // Closing and removing may each release the dialog, so it is held until both have run.
    const Ref<DialogTitleBase> held = this;
    DialogBase::closeDialog(force);
    removeFromParent();
}
