/*
 * Builds a notice with an OK button, a transition button and a list button that is only greyed
 * out. OK, the window's close control, a tap on the shade and the back key all just close it; the
 * transition button also notifies the host.
 */
#include "parts/bingo/DialogEventBingoNot.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_TITLE = 30044;

}  // namespace

void DialogEventBingoNot::setup()
{
    _content = ui::load(CSB_FILE);
    const ButtonOptions options{SE_SYS_OK, Grow::Parent};
    _buttons.wire(
        _content["OKButton/BgButton"], [this] { closeDialog(false); }, options);
    _buttons.wire(
        _content["pq_TransitionButton/Button"],
        [this] {
            // Closing comes first, so the host's transition callback runs when the notice is
            // already on its way out.
            closeDialog(false);
            notify(_onTransition);
        },
        options);
    _content["pq_ListButton"].setColor({127, 127, 127});
    setupScrollWindow(ScrollFrameParts::FRAME_XS, "pq_ScrollFrame_XS", "fade", messageText(MESSAGE_TITLE), true, true);
    if (_frame)
        _frame->setCloseCallback([this] { closeDialog(false); });
    if (auto* shade = _shade.as<Panel>()) {
        shade->setOnClick([this] {
            SoundUtils::playSe(SE_SYS_CANSEL);
            closeDialog(false);
        });
    }
    // The back key closes the notice without a sound.
    setEnabledBackKeyEvent(false);
    onBackKey([this] { closeDialog(false); }, {.sound = SE_NONE, .ownVisibility = true});
    setVisible(false);
}
