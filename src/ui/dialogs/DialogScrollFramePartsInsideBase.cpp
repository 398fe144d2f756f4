#include "ui/dialogs/DialogScrollFramePartsInsideBase.h"

#include "ui/Ui.h"

using namespace engine;

void DialogScrollFramePartsInsideBase::setup(ScrollFrameParts::eFRAME_SIZE size, const std::string& placeholderName,
                                             const std::string& shadeName, const std::string& title,
                                             bool hasCloseButton, bool hasShade, const std::string& movedNodeName)
{
    if (hasShade)
        _addShade(hasCloseButton && !movedNodeName.empty());
    _dropStandIn(placeholderName);
    _dropStandIn(shadeName);
    if (!movedNodeName.empty())
        addChild(_content.optional(movedNodeName));

    Node* window = ScrollFrameParts::createNodeAndTimelineFromFrameSize(size);
    addChild(window);
    const Callback close = [this] { closeScrollDialog(); };
    _frame = ScrollFrameParts::create(window, getTouchManager(), title, hasCloseButton ? close : nullptr, size);
    _frame->hold(_content);

    NodeUtils::addEventListenerBackKey(
        this, [this] { return _closeByBackKey(); }, SE_NONE);
    setVisible(false);
}

void DialogScrollFramePartsInsideBase::_addShade(bool closesOnTap)
{
    Panel* shade = NodeUtils::createFadeLayout();
    addChild(shade);
    _shade = shade;
    if (!closesOnTap)
        return;
    shade->setOnClick([this] {
        SoundUtils::playSe(SE_SYS_CANSEL);
        closeScrollDialog();
    });
}

/// It stays for this frame, in which the derived dialog may still look into it.
void DialogScrollFramePartsInsideBase::_dropStandIn(const std::string& name)
{
    if (!name.empty())
        _content.optional(name).hide().runAction(act::removeSelf());
}

bool DialogScrollFramePartsInsideBase::_closeByBackKey()
{
    if (!_backKeyEnabled || !isVisible())
        return false;
    SoundUtils::playSe(_backKeySound);
    closeScrollDialog();
    return true;
}

void DialogScrollFramePartsInsideBase::openScrollDialog()
{
    setVisible(true);
    if (!_frame || !_frame->getTimeline())
        return;
    if (!_unrollingCover) {
        _unrollingCover = NodeUtils::createTouchLayout();
        addChild(_unrollingCover);
    }
    _frame->playAnim([this] { std::exchange(_unrollingCover, {}).remove(); }, [this] { notify(_onAnimationEnd); });
}

void DialogScrollFramePartsInsideBase::closeScrollDialog()
{
    const Ref<Node> held = this;
    setVisible(false);
    notify(_onClosing);
    closedFunc();
}

void DialogScrollFramePartsInsideBase::setTouchManager(TouchManager* lock)
{
    _buttons.setTouchManager(lock, false);
    if (_frame)
        _frame->setTouchManager(lock);
}

void DialogScrollFramePartsInsideBase::onExit()
{
    setTouchManager(nullptr);
    DialogBase::onExit();
}

void DialogScrollFramePartsInsideBase::setupCommonButton(const std::string& path, Callback action)
{
    Button* button = _content.find<Button>(path);
    if (!button)
        return;
    const auto onTouch = [this, action = std::move(action)](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            notify(action);
        return true;
    };
    NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(button, button->getParent(), nullptr, onTouch);
}

void DialogScrollFramePartsInsideBase::setupButton(const std::string& path, Callback action)
{
    if (Button* button = _content.find<Button>(path))
        button->setOnClick([this, action = std::move(action)] { notify(action); });
}
