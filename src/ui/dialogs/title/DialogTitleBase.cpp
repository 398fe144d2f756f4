#include "ui/dialogs/title/DialogTitleBase.h"

#include "ui/Ui.h"

using namespace engine;

void DialogTitleBase::setup(ScrollFrameParts::eFRAME_SIZE size, const std::string& title, bool hasCloseButton,
                            bool hearsBackKey, Node* extra)
{
    useOwnTouchManager();
    const Callback close = [this] { closeDialog(false); };
    Panel* shade = NodeUtils::createFadeLayout();
    if (hasCloseButton)
        shade->setOnClick(close);
    addChild(shade);
    addChild(extra);

    Node* window = ScrollFrameParts::createNodeAndTimelineFromFrameSize(size);
    addChild(window);
    _frame = ScrollFrameParts::create(window, getTouchManager(), title, hasCloseButton ? close : nullptr, size);
    _frame->hold(_body);

    const ui::Element cover = NodeUtils::createTouchLayout();
    addChild(cover);
    _frame->playAnim([cover] { cover.remove(); });
    if (hearsBackKey)
        onBackKey(close);
}

void DialogTitleBase::setupButton(const std::string& name, Callback callback)
{
    _buttons.wire(_body["//" + name], [this, callback = std::move(callback)] { notify(callback); }, {SE_NONE});
}

void DialogTitleBase::closeDialog(bool force)
{
    const Ref<DialogTitleBase> held = this;
    DialogBase::closeDialog(force);
    removeFromParent();
}
