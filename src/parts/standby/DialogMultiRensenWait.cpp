#include "parts/standby/DialogMultiRensenWait.h"

#include "base/sound/SoundUtils.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollFrameParts.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

namespace {

constexpr int32_t LAYOUT_PRIORITY = 1234;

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
    const ScrollFrameParts::Window window =
        ScrollFrameParts::buildWindow(this, ScrollFrameParts::FRAME_M, getTouchManager(),
                                      messageText(MESSAGE_FRAME_TITLE), CSB_FILE_NAME, LAYOUT_PRIORITY);
    _fade = window.shade;
    _frame = window.frame;
    _frameLayout = window.root;
    _content = window.body;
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
    closeDialog(true);
    openOnScroll(_frame);
    scheduleUpdate();
}

void DialogMultiRensenWait::closeDialog(bool force)
{
    unscheduleUpdate();
    DialogBase::closeDialog(force);
}

void DialogMultiRensenWait::setupDraw()
{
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
                      if (okFunction)
                          okFunction();
                  },
                  {.sound = SE_SYS_OK, .grow = Grow::Parent});
}

void DialogMultiRensenWait::initKeyEventListener()
{
    NodeUtils::onBackKeyWhileVisible(
        this,
        [this] {
            if (backFunction)
                backFunction();
            closeDialog(false);
        },
        SE_SYS_CANSEL);
}
