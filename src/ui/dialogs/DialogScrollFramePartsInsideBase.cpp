/*
 * Wraps an already loaded layout in a scroll window and drives its opening and closing. Setup
 * builds the frame and the back key handler and leaves the dialog hidden; opening shows it and
 * unrolls the frame with a temporary touch cover in place. The frame's button, the back key and a
 * tap on the shade all end in closeScrollDialog, which hides the dialog before it runs the two
 * callbacks.
 */
#include "ui/dialogs/DialogScrollFramePartsInsideBase.h"

#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"

using namespace engine;

void DialogScrollFramePartsInsideBase::setup(ScrollFrameParts::eFRAME_SIZE size, const std::string& placeholderName,
                                             const std::string& shadeName, const std::string& title,
                                             bool hasCloseButton, bool hasShade, const std::string& movedNodeName)
{
    _dropStandIn(placeholderName);
    _dropStandIn(shadeName);
    const Callback close = [this] { closeScrollDialog(); };
    const ui::ScrollWindow window = ui::buildScrollWindow(
        *this, {.size = size,
                .title = title,
                .lock = getTouchManager(),
                .onClose = hasCloseButton ? close : nullptr,
                .shade = hasShade ? ui::HALF_SHADE : uint8_t{0},
                .outside = movedNodeName.empty() ? nullptr : _content.optional(movedNodeName).get(),
                .content = _content});
    _frame = window.frame;
    if (window.shade)
        _closeOnShade(window.shade, hasCloseButton && !movedNodeName.empty());

    onBackKey(
        [this] {
            // Played here and not by onBackKey, because the sound is looked up at the press: a
            // derived class may still change _backKeySound after setup.
            SoundUtils::playSe(_backKeySound);
            closeScrollDialog();
        },
        {.sound = SE_NONE, .ownVisibility = true, .when = [this] { return _backKeyEnabled; }});
    setVisible(false);
}

void DialogScrollFramePartsInsideBase::_closeOnShade(Panel* shade, bool closesOnTap)
{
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

void DialogScrollFramePartsInsideBase::openScrollDialog()
{
    setVisible(true);
    // Without a frame or its timeline the dialog simply shows: no cover is made and the animation
    // end callback does not run.
    if (!_frame || !_frame->getTimeline())
        return;
    if (!_unrollingCover) {
        _unrollingCover = NodeUtils::createTouchLayout();
        addChild(_unrollingCover);
    }
    // Emptying the field as the cover goes lets the next opening make a new one.
    _frame->playAnim([this] { std::exchange(_unrollingCover, {}).remove(); }, [this] { notify(_onAnimationEnd); });
}

void DialogScrollFramePartsInsideBase::closeScrollDialog()
{
    // The closing callback may drop the last reference to the dialog, and closedFunc still has to
    // run on it.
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
    // Goes through the override, so that the frame lets go of the lock as well as the buttons.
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
