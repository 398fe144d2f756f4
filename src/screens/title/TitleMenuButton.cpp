/*
 * Wires the buttons of one layout to their actions and decides at the moment of each touch whether
 * a button may act. setup() takes or loads the layout and passes each button to setupButton(),
 * which records whether it works in maintenance and attaches one shared kind of touch handler.
 * That record and the maintenance flag feed _isUsable(), which both the handler and the tinting in
 * setMaintenanceState() consult. Backup and contact open web views, while repair and download run
 * callbacks handed in by the caller.
 */
#include "screens/title/TitleMenuButton.h"

#include "ui/Ui.h"
#include "ui/dialogs/DialogWebView.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/Question.h"
#include "ui/dialogs/title/DialogTitleDownloadCheck.h"

using namespace engine;

namespace {

enum Message : int32_t { REPAIR_TITLE = 5027, REPAIR_TEXT = 5028, REPAIR_DECIDE = 5029, REPAIR_CANCEL = 5030 };

constexpr Rgb UNUSABLE_TINT{64, 64, 64};

}  // namespace

bool TitleMenuButton::setup(bool hideBackupAndDownload, Megabytes downloadSize, Action recover, Action download,
                            Node* editTarget)
{
    setEditTargetNode(editTarget ? editTarget : ui::load("built_in/splash/ui_02_title_button_info.csb", this).get());
    if (!_layout)
        return false;
    setupButton("Button_01", !hideBackupAndDownload, true, [this] { pressBackUpButton(); });
    setupButton("Button_02", true, false, [this, recover] { pressRecoverButton(recover); });
    setupButton("Button_03", !hideBackupAndDownload, false,
                [this, downloadSize, download] { pressFullDownloadButton(downloadSize, download); });
    setupButton("Button_04", true, true, [this] { pressContactButton(); });
    return true;
}

void TitleMenuButton::setupButton(const std::string& name, bool visible, bool usableInMaintenance, Action action)
{
    Button* button = _layout->find<Button>(name);
    if (!button)
        return;
    // A hidden button leaves before it is recorded, so it gets neither a touch handler nor a tint
    // later.
    if (!visible)
        return button->setVisible(false);
    // _isUsable() looks the name up with at(), which throws for an unknown key in maintenance, so
    // the entry has to exist before the handler can run.
    _usableInMaintenance[name] = usableInMaintenance;
    _buttons.add(button);

    // A greyed button stays enabled: it must still keep the touch from the title, which would log in.
    const auto onTouch = [menu = Weak(this), name, action = std::move(action)](Widget* sender, TouchPhase phase) {
        if (!menu)
            return false;
        // Asked anew in each phase: if maintenance starts while a finger is down, the release no
        // longer acts, yet the touch is still ended below.
        const bool isUsable = menu->_isUsable(name);
        if (phase == TouchPhase::Began && isUsable) {
            menu->_buttons.touchButtonBegan(sender);
        } else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            const bool acts = isUsable && phase == TouchPhase::Ended && menu->_buttons.getTouchAction();
            menu->_buttons.touchButtonEnd();
            if (acts) {
                SoundUtils::playSe(SE_SYS_OK);
                action();
            }
        }
        return isUsable;
    };
    NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(button, button, nullptr, onTouch);
}

void TitleMenuButton::setMaintenanceState(bool inMaintenance)
{
    // Set before the loop, because _isUsable() reads it. In maintenance Button_02 and Button_03
    // turn grey, while Button_01 and Button_04 keep the default colour.
    _inMaintenance = inMaintenance;
    for (const auto& [name, usable] : _usableInMaintenance)
        ui::Element(_layout)[name].setColor(_isUsable(name) ? Rgb() : UNUSABLE_TINT);
}

void TitleMenuButton::pressBackUpButton()
{
    ui::openForOneUse(ui::addDialog<DialogWebView>(this, ui::DialogLock::own()))
        ->setParamFromURL_TYPE(URL_ACCOUNT_BACKUP);
}

void TitleMenuButton::pressContactButton()
{
    ui::openForOneUse(ui::addDialog<DialogWebView>(this, ui::DialogLock::own()))->setParamInformation();
}

void TitleMenuButton::pressFullDownloadButton(const Megabytes& downloadSize, const Action& download)
{
    // Calling an empty std::function throws, so without a size source no dialog opens.
    if (downloadSize)
        ui::addDialog<DialogTitleFullDownloadCheck>(this, nullptr, downloadSize(), download);
}

void TitleMenuButton::pressRecoverButton(const Action& recover)
{
    const ui::Question question{messageText(REPAIR_TITLE), messageText(REPAIR_TEXT), messageText(REPAIR_DECIDE),
                                messageText(REPAIR_CANCEL), recover};
    question.askOn(this);
}
