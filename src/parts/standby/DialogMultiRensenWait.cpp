/*
 * Shows a waiting window worded for the host or for a guest, and reports its button through
 * okFunction without closing itself. setup loads the content and must come before the first
 * openDialog. The title, the moving dots and the button are put in just once, at that first
 * opening.
 */
#include "parts/standby/DialogMultiRensenWait.h"

#include "base/sound/SoundUtils.h"
#include "ui/Ui.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

DialogMultiRensenWait::~DialogMultiRensenWait() = default;

void DialogMultiRensenWait::setup(bool isHost)
{
    setTouchManager(getTouchManager());
    _content = setupPaperWindow(CSB_FILE_NAME, messageText(MESSAGE_FRAME_TITLE));
    if (const ui::Element text = _content.optional("root/text"))
        text.setText(messageText(isHost ? MESSAGE_HOST : MESSAGE_GUEST));
}

void DialogMultiRensenWait::openDialog()
{
    setupDraw();
    // closeDialog also stops the updates, so scheduleUpdate has to come after it.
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
    cancelOnBackKey();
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
    // okFunction is tested at each press, so it may be set or replaced after the button is wired.
    _buttons.wire(button.get(),
                  [this] {
                      if (okFunction)
                          okFunction();
                  },
                  {.sound = SE_SYS_OK, .grow = Grow::Parent});
}
