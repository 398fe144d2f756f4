/*
 * Two dialogs that show download sizes and pass the player's choice to callbacks. Each loads its
 * layout into _body, hands that to the window and then fills in texts and buttons. Accepting a
 * download does not close either dialog; in the second one the "no" button does.
 */
#include "ui/dialogs/title/DialogTitleDownloadCheck.h"

#include "ui/Ui.h"

namespace {

enum Message : int32_t { MESSAGE_CHOOSE = 5031, MESSAGE_ADVICE = 5032, MESSAGE_REBOOT = 5033, MESSAGE_TITLE = 5034 };

// Shows one decimal and at least 0.1, so that a small rest does not read as nothing: 12.34 gives
// "12.3MB", while 0.04 and 0 both give "0.1MB".
std::string sizeText(float megabytes)
{
    return formatText("%.1fMB", std::max(megabytes, 0.1f));
}

}  // namespace

void DialogTitleDownloadCheck::setup(bool reboots, float standardMegabytes, float fullMegabytes, Callback onFull,
                                     Callback onStandard)
{
    _body = ui::load("built_in/splash/ui_02_Check_Download.csb");
    setupTitleWindow(_body, ScrollFrameParts::FRAME_S, messageText(MESSAGE_TITLE), false, true);
    _body["root/text01"].setMessage(MESSAGE_CHOOSE);
    _body["root/text02"].setMessage(reboots ? MESSAGE_REBOOT : MESSAGE_ADVICE);
    _body["root/file_size_normal/num"].setText(sizeText(standardMegabytes));
    _body["root/file_size_all/num"].setText(sizeText(fullMegabytes));
    // The lambda keeps its own copy of the callback and passes a fresh copy at each press. The
    // std::move in the press method therefore uses up only the parameter, and a second press still
    // has a callback to run.
    wireSilentButton(_body["//root/button_all"], [this, onFull] { pressFullDownloadButton(onFull); });
    wireSilentButton(_body["//root/button_normal"], [this, onStandard] { pressStandardDownloadButton(onStandard); });
}

void DialogTitleDownloadCheck::pressFullDownloadButton(Callback onFull)
{
    // The buttons are wired silent, so the press methods play the sound themselves.
    SoundUtils::playSe(SE_SYS_OK);
    notify(std::move(onFull));
}

void DialogTitleDownloadCheck::pressStandardDownloadButton(Callback onStandard)
{
    SoundUtils::playSe(SE_SYS_OK);
    notify(std::move(onStandard));
}

void DialogTitleFullDownloadCheck::setup(float megabytes, Callback onDownload)
{
    _body = ui::load("built_in/splash/ui_02_Check_FullDownload.csb");
    setupTitleWindow(_body, ScrollFrameParts::FRAME_XS, messageText(MESSAGE_TITLE), false, true);
    _body["root/file_size/num"].setText(sizeText(megabytes));
    wireSilentButton(_body["//root/button_yes"], [this, onDownload] { pressDownloadButton(onDownload); });
    wireSilentButton(_body["//root/button_no"], [this] { pressCancelButton(); });
}

void DialogTitleFullDownloadCheck::pressDownloadButton(Callback onDownload)
{
    SoundUtils::playSe(SE_SYS_OK);
    notify(std::move(onDownload));
}
