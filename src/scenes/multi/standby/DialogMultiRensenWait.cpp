/*
 * Shows a waiting message over a darkened scene, worded differently for host and guest. `setup`
 * builds the fade, the frame and the content and leaves them hidden; `openDialog` completes the
 * drawing on its first call and then plays the opening. The confirm button and the back key report
 * through `okFunction` and `backFunction`, which may be unset.
 */
#include "scenes/multi/standby/DialogMultiRensenWait.h"

#include "shell/sound/SoundUtils.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollFrameParts.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

namespace {

constexpr int32_t kLayoutPriority = 1234;

}  // namespace

DialogMultiRensenWait::~DialogMultiRensenWait() = default;

bool DialogMultiRensenWait::init()
{
    if (!Node::init())
        return false;
    _status = STATUS_INIT;
    return true;
}

void DialogMultiRensenWait::setup(bool isHost)
{
    setTouchManager(getTouchManager());
    _fade = NodeUtils::createFadeLayout(colors::black, 128);
    addChild(_fade.get());

    _frame = ScrollFrameParts::create();
    _frameLayout = ScrollFrameParts::createNodeAndTimelineFromFrameSize(ScrollFrameParts::FRAME_M);
    if (_frameLayout) {
        _frame->initSetup(_frameLayout, ScrollFrameParts::FRAME_M);
        _frame->setTouchManager(getTouchManager());
        _frame->setTitleText(messageText(MESSAGE_FRAME_TITLE));
        _frame->setEnableCloseButton(false);
        addChild(_frameLayout.get());
    }
    LayoutCache::loadData(CSB_FILE_NAME, kLayoutPriority);
    _content = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    // The content hangs on the frame's joint node, or directly on the dialog when the frame's
    // layout could not be made.
    if (_content && _frameLayout)
        _frame->getJointNode()->addChild(_content.get());
    else if (_content)
        addChild(_content.get());
    setVisible(false);
    if (const ui::Element text = _content.optional("root/text"))
        text.setText(messageText(isHost ? MESSAGE_HOST : MESSAGE_GUEST));
}

void DialogMultiRensenWait::setTouchManager(TouchManager* lock)
{
    DialogBase::setTouchManager(lock);
    if (_frame)
        _frame->setTouchManager(lock);
}

void DialogMultiRensenWait::openDialog()
{
    setupDraw();
    // The forced close also unschedules the update, so it has to come before `scheduleUpdate`.
    closeDialog(true);
    beginOpening();
    scheduleUpdate();
    const auto opened = guarded(this, [this] {
        if (_status == STATUS_OPENING)
            finishOpening();
    });
    // Without a timeline no animation would report its end, so the opening is finished at once.
    if (_frame && _frame->getTimeline())
        _frame->playAnim({}, opened);
    else
        opened();
}

void DialogMultiRensenWait::closeDialog(bool force)
{
    unscheduleUpdate();
    DialogBase::closeDialog(force);
}

void DialogMultiRensenWait::setupDraw()
{
    // Repeated openings must not wire the button or add the key listener a second time.
    if (_isDrawn)
        return;
    _isDrawn = true;
    initUI();
    initOKButton();
    initKeyEventListener();
}

void DialogMultiRensenWait::initUI()
{
    if (_frame)
        _frame->setTitleText(messageText(MESSAGE_TITLE));
    if (const ui::Element dots = _content.optional("root/text_anime/node"))
        if (Timeline* timeline = LayoutCache::getTimelineFromNode(dots.get()))
            timeline->play("loop", true);
}

void DialogMultiRensenWait::initOKButton()
{
    const ui::Element button = _content.optional("root/Button/bg");
    if (!button)
        return;
    _buttons.wire(button.get(),
                  [this] {
                      // The button itself leaves the dialog open, unlike the back key, which
                      // closes it after `backFunction`.
                      if (okFunction)
                          okFunction();
                  },
                  {.sound = SE_SYS_OK, .grow = Grow::Parent});
}

void DialogMultiRensenWait::initKeyEventListener()
{
    NodeUtils::addEventListenerBackKey(
        this,
        [this] {
            // The listener stays registered between openings, so a hidden dialog has to turn the
            // key down itself.
            if (!isVisible())
                return false;
            if (backFunction)
                backFunction();
            closeDialog(false);
            return true;
        },
        SE_SYS_CANSEL);
}
