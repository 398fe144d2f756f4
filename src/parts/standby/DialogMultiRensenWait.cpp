#include "parts/standby/DialogMultiRensenWait.h"

#include "base/sound/SoundUtils.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"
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
    LayoutCache::loadData(CSB_FILE_NAME, LAYOUT_PRIORITY);
    _content = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    const ui::ScrollWindow window = ui::buildScrollWindow(*this, {.size = ScrollFrameParts::FRAME_M,
                                                                  .title = messageText(MESSAGE_FRAME_TITLE),
                                                                  .lock = getTouchManager(),
                                                                  .shade = ui::HALF_SHADE,
                                                                  .content = _content});
    _fade = window.shade;
    _frame = window.frame;
    _frameLayout = window.root;
    setVisible(false);
    if (const ui::Element text = _content.optional("root/text"))
        text.setText(messageText(isHost ? MESSAGE_HOST : MESSAGE_GUEST));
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
    onBackKey(
        [this] {
            if (_onCanceled)
                _onCanceled();
            closeDialog(false);
        },
        {.soundAfter = true, .ownVisibility = true});
}
