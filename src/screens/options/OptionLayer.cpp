/*
 * Lets the player set three volumes and five on/off options, open the help page and restore the
 * defaults. The controls work on `_param`, a copy of the stored options, and `save` hands the
 * whole copy back and stores it. The push switch is the exception: its choice stays in the switch
 * until the screen is left, when it may first have to go to the server. The back button and the
 * menu therefore both leave through `_leave`, which switches scenes only once that is settled.
 * `update` drives a held volume button and measures how far the list scrolls during a touch.
 */
#include "screens/options/OptionLayer.h"

#include "base/platform/NativeBridge.h"
#include "base/sound/SoundPlayer.h"
#include "base/text/FormatText.h"
#include "chrome/MenuNode.h"
#include "chrome/ScreenChrome.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "net/call/ServerAPICall.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/DialogWebView.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/pemo/nodes/NodeHelpers.h"

using engine::Slider;
using engine::TouchPhase;

namespace {

constexpr int32_t MESSAGE_TITLE = 80005;
constexpr int32_t MESSAGE_DEFAULTS_TITLE = 80006;
constexpr int32_t MESSAGE_DEFAULTS_TEXT = 80007;
constexpr int32_t MESSAGE_DEFAULTS_DECIDE = 80008;
constexpr int32_t MESSAGE_DEFAULTS_CANCEL = 80009;
constexpr int32_t MESSAGE_DONE_TITLE = 80010;
constexpr int32_t MESSAGE_DONE_TEXT = 80011;
constexpr int32_t MESSAGE_DONE_OK = 80012;
constexpr int32_t MESSAGE_HELP_TITLE = 80013;

// The top of every volume, in percent, and so also the divisor in `share`.
constexpr int32_t MOST = 100;
constexpr int32_t MASCOT_VOICE = 9001;
constexpr int32_t FRONT_Z = 1;
// Over the chrome's layers in the dialog holder, the question over the message.
constexpr int32_t MESSAGE_Z = 1;
constexpr int32_t QUESTION_Z = 2;
constexpr int32_t CALL_Z = 1000;
constexpr engine::Rgb GREYED{127, 127, 127};
constexpr engine::Rgb LIT{255, 255, 255};

constexpr const char* SCROLL = "pq_ScrollView";
constexpr const char* SOUND = "pq_ScrollView/AllNode/SoundNode/";
constexpr const char* BATTLE = "pq_ScrollView/AllNode/BattleNode/";
constexpr const char* STORY = "pq_ScrollView/AllNode/StoryNode/";
constexpr const char* PUSH = "pq_ScrollView/AllNode/PushNode/";

// Tints the button's parent, which passes the colour down because the wiring turned cascading on.
// It is only a look: a grey button still gets its touches.
void colour(engine::Widget* button, bool lit)
{
    if (button && button->getParent())
        button->getParent()->setColor(lit ? LIT : GREYED);
}

// Turns percent into the fraction the sound functions take, 25 into 0.25. The cast comes first
// because a division of whole numbers would give 0 for everything below 100.
float share(int32_t percent)
{
    return static_cast<float>(percent) / MOST;
}

}  // namespace

bool OptionLayer::initWithIntent(const Intent* intent, engine::Object* setting)
{
    if (!SceneBaseLayer::initWithIntent(intent, setting))
        return false;

    _root = ui::load(CSB_FILE_NAME, this);
    // Read before the controls are set up, since each of them shows its value from `_param` as it
    // is wired.
    _param = OptionSetting::getInstance()->getParam();
    // The state the server call on leaving is decided against; it stays the same however often the
    // switch is turned.
    _pushAtEntry = _param.mPushNotification != 0;

    initSoundVolumeSlider();
    initChangeButton();
    initNotifyButton();
    initButton();
    initScrollView();

    const ui::Chrome chrome = ui::placeChrome(this, _root,
                                              {.lock = &_lock,
                                               .placed = _root,
                                               .callZ = CALL_Z,
                                               .statusBackground = false,
                                               .windowHolderZ = FRONT_Z,
                                               .dialogHolderZ = FRONT_Z,
                                               .backStack = &_back,
                                               .title = MESSAGE_TITLE});
    _menu = chrome.menu;
    _back.close(&_confirm)
        .close(&_result)
        .closeWith([this] {
            // A help page that was taken off the screen or hidden does not count as open; false
            // then tells the back stack that nothing was closed here.
            DialogWebView* help = _help.get();
            if (!help || !help->getParent() || !help->isVisible())
                return false;
            help->closeDialog();
            return true;
        })
        .ignoreWhile([this] { return getServerAPICall()->isConnecting() || _isLeaving; })
        .sound()
        .leave([this] { _leave([] { ui::leave(SCENE_IROIRO); }); });
    // Needs `_menu`, which is there only once the chrome has been placed.
    initMenuWindowButtonCallback();
    scheduleUpdate();
    return true;
}

void OptionLayer::update(float dt)
{
    updateLongTouchSoundVolume(dt);
    if (_watchesScroll && _scroll) {
        const float y = _scroll->getInnerPosition().y;
        // Adds up the way travelled, not the distance from the start: 30 up and 30 back down count
        // as 60, so a scroll that returns to its place is still noticed.
        _scrolled += std::abs(y - _lastInnerY);
        _lastInnerY = y;
    }
}

// Volumes

void OptionLayer::initSoundVolumeSlider()
{
    _wireVolume(Volume::Bgm, std::string(SOUND) + "BgmSlider/BgmSliderNode",
                "pq_BgmVolumeNum pq_BgmSliderHandle BgmPlusButton/pq_PlusButton BgmMinusButton/pq_BgmMinusButton");
    _wireVolume(Volume::Se, std::string(SOUND) + "SeSlider/SeSliderNode",
                "pq_SeVolumeNum pq_SeSliderHandle SePlusButton/pq_SePlusButton SeMinusButton/pq_SeMinusButton");
    _wireVolume(
        Volume::Voice, std::string(SOUND) + "VoiceSlider/VoiceSliderNode",
        "pq_VoiceVolumeNum pq_VoiceSliderHandle VoicePlusButton/pq_PlusButton VoiceMinusButton/pq_VoiceMinusButton");
}

// `names` holds four words parted by spaces, in fixed order: label, slider, plus button, minus
// button. Each is looked for below the group at `path`, so a name such as
// "PlusButton/pq_PlusButton" may itself be a path but may not contain a space.
void OptionLayer::_wireVolume(Volume which, const std::string& path, const std::string& names)
{
    std::istringstream words(names);
    std::string label, slider, plus, minus;
    words >> label >> slider >> plus >> minus;

    const ui::Element group = _root[path];
    VolumeGroup& volume = _volumes[static_cast<size_t>(which)];
    volume.label = group["//" + label];
    volume.slider = group.find<Slider>("//" + slider);
    volume.plus = group.find<engine::Widget>("//" + plus);
    volume.minus = group.find<engine::Widget>("//" + minus);
    if (volume.slider)
        volume.slider->setOnEvent(
            [this, which](Slider::Event event) { _onSlider(which, static_cast<int32_t>(event)); });
    for (const auto& [button, direction] : {std::pair(volume.plus, 1), std::pair(volume.minus, -1)}) {
        if (!button)
            continue;
        // Without this the tint that `colour` puts on the parent would not reach the button.
        if (button->getParent())
            button->getParent()->setCascadeColor(true);
        _buttons.add(button);
        button->setOnTouch(
            [this, which, direction = direction](TouchPhase phase) { _onStepButton(which, direction, phase); });
    }
    _showVolume(which, getVolume(which));
}

int32_t OptionLayer::getVolume(Volume which) const
{
    switch (which) {
    case Volume::Bgm: return _param.mBgmVolume;
    case Volume::Se: return _param.mSeVolume;
    case Volume::Voice: return _param.mVoiceVolume;
    }
    return 0;
}

// Changes only what is seen; the option and the sound are left to `_applyVolume`. The slider is
// moved first because the button colours are read from it.
void OptionLayer::_showVolume(Volume which, int32_t percent)
{
    VolumeGroup& volume = _volumes[static_cast<size_t>(which)];
    if (volume.slider)
        volume.slider->setPercent(percent);
    volume.label.setText(formatText("%d%%", percent));
    setChangeVolumeButtonEnable(which);
}

void OptionLayer::setChangeVolumeButtonEnable(Volume which)
{
    const VolumeGroup& volume = _volumes[static_cast<size_t>(which)];
    // The slider leads, not `_param`: while the effect or voice slider is dragged, the option
    // still holds the volume from before the drag.
    const int32_t percent = volume.slider ? volume.slider->getPercent() : getVolume(which);
    colour(volume.minus, percent > 0);
    colour(volume.plus, percent < MOST);
}

// Music follows the finger, as it can be heard while it changes. Effects and voice wait for the
// release, because setting them plays a sample, which would start again at each move of the
// slider. The options are saved once, on release.
void OptionLayer::_onSlider(Volume which, int32_t event)
{
    const VolumeGroup& volume = _volumes[static_cast<size_t>(which)];
    const int32_t percent = volume.slider->getPercent();
    const bool released = event == static_cast<int32_t>(Slider::Event::Released);
    volume.label.setText(formatText("%d%%", percent));
    if (which == Volume::Bgm)
        setVolumeBGM(percent);
    else if (released)
        _applyVolume(which, percent);
    setChangeVolumeButtonEnable(which);
    if (released)
        save();
}

// Like the other two setters, changes the option and the sound but does not save; that is left to
// the caller, so that a drag or a hold does not store every step.
void OptionLayer::setVolumeBGM(int32_t percent)
{
    _param.mBgmVolume = percent;
    SoundUtils::setBgmVolume(share(percent), false);
}

void OptionLayer::setVolumeSE(int32_t percent)
{
    // Stops the sample of the step before, so that quick steps do not pile up sounds. The member
    // is emptied in the same move and is set again below.
    if (_sePreview)
        std::exchange(_sePreview, nullptr)->requestStop();
    _param.mSeVolume = percent;
    SoundUtils::setSeVolume(share(percent), false);
    // Played after the volume is set, so that the player hears the new one.
    _sePreview = SoundUtils::playSe(SE_SYS_OK);
}

void OptionLayer::setVolumeVOICE(int32_t percent)
{
    if (_voicePreview)
        std::exchange(_voicePreview, nullptr)->requestStop();
    _param.mVoiceVolume = percent;
    SoundUtils::setVoiceVolume(share(percent), false);
    // The sample is kept so that the next change can stop it, as with the effects.
    _voicePreview = SoundUtils::playVoice(VC_SRC_GCH_CUTIN, MASCOT_VOICE);
}

void OptionLayer::_applyVolume(Volume which, int32_t percent)
{
    switch (which) {
    case Volume::Bgm: return setVolumeBGM(percent);
    case Volume::Se: return setVolumeSE(percent);
    case Volume::Voice: return setVolumeVOICE(percent);
    }
}

// The first touch moves the volume by one percent at once and starts a hold, which
// `updateLongTouchSoundVolume` carries on. Any later phase but a move ends the hold.
void OptionLayer::_onStepButton(Volume which, int32_t direction, TouchPhase phase)
{
    const VolumeGroup& volume = _volumes[static_cast<size_t>(which)];
    // A finger that shifts on the button does not break off the hold. Without a slider there is no
    // current value to step from.
    if (!volume.slider || phase == TouchPhase::Moved)
        return;
    const int32_t percent = volume.slider->getPercent();
    if (phase == TouchPhase::Began) {
        _buttons.touchButtonBegan(direction > 0 ? volume.plus : volume.minus);
        // Plus at 100 or minus at 0 starts no hold, plays no sample and saves nothing.
        if (percent == (direction > 0 ? MOST : 0)) {
            _endHold();
            return setChangeVolumeButtonEnable(which);
        }
        const int32_t stepped = std::clamp(percent + direction, 0, MOST);
        _showVolume(which, stepped);
        _applyVolume(which, stepped);
        save();
        // Time and accumulated time start at zero, so each press waits the full delay before it
        // repeats.
        _hold = {which, 0, 0, direction};
        return;
    }
    _buttons.touchButtonEnd();
    // Only a long hold has unsaved steps, since a short press was saved when it began. An empty
    // group equals no volume, so a press at the limit or a hold that has already ended does
    // nothing here.
    if (_hold.group == which && _hold.time > HOLD_DELAY) {
        _applyVolume(which, percent);
        save();
    }
    setChangeVolumeButtonEnable(which);
    _endHold();
}

// Runs on every update and does nothing unless a button is held. After HOLD_DELAY the volume moves
// by one percent each time HOLD_STEP has built up.
void OptionLayer::updateLongTouchSoundVolume(float dt)
{
    if (!_hold.group)
        return;
    _hold.time += dt;
    if (_hold.time < HOLD_DELAY)
        return;
    _hold.accumulated += dt;
    if (_hold.accumulated < HOLD_STEP)
        return;
    // Set to zero rather than reduced by the step, so a long frame gives one step and no burst of
    // them afterwards.
    _hold.accumulated = 0;

    const Volume which = *_hold.group;
    const VolumeGroup& volume = _volumes[static_cast<size_t>(which)];
    const int32_t percent = volume.slider ? volume.slider->getPercent() : 0;
    // Reaching an end stops the hold on the next step. Plus pressed at 97 gives 98 at once, then
    // 99 and 100 while held; the step after that finds 100 and ends the hold. A press at 0 is not
    // caught here, as its first step has already made it 1.
    if (percent < 1 || percent > MOST - 1) {
        // The release will not save a hold that has ended, so what it reached is saved now.
        _endHold();
        return save();
    }
    const int32_t stepped = std::clamp(percent + _hold.direction, 0, MOST);
    _showVolume(which, stepped);
    // Applied but not saved, so that a hold does not store the options at every step; the release
    // or the end of the range does that.
    _applyVolume(which, stepped);
}

// Emptying the group is what marks that no button is held.
void OptionLayer::_endHold()
{
    _hold = {};
}

// Switches

void OptionLayer::initChangeButton()
{
    _wireSwitch(Switch::EffectCut,
                std::string(BATTLE) + "PlayAlleviationNode/PlayAlleviationOnButton/pq_PlayAlleviationOnButton",
                std::string(BATTLE) + "PlayAlleviationNode/PlayAlleviationOffButton/pq_PlayAlleviationOffButton");
    _wireSwitch(Switch::ElementShow,
                std::string(BATTLE) + "AffinityDisplayNode/AffinityDisplayOnButton/pq_AffinityDisplayOnButton",
                std::string(BATTLE) + "AffinityDisplayNode/AffinityDisplayOffButton/pq_AffinityDisplayOffButton");
    _wireSwitch(Switch::StoryReplay, std::string(STORY) + "ReplayNode/ReplayOnButton/pq_ReplayOnButton",
                std::string(STORY) + "ReplayNode/ReplayOffButton/pq_ReplayOffButton");
}

void OptionLayer::initNotifyButton()
{
    _wireSwitch(Switch::PushNotification, std::string(PUSH) + "NoticeNode/NoticeOnButton/pq_NoticeOnButton",
                std::string(PUSH) + "NoticeNode/NoticeOffButton/pq_NoticeOffButton");
    _wireSwitch(Switch::StaminaNotification,
                std::string(PUSH) + "StaminaRecoveryNode/StaminaRecoveryOnButton/pq_StaminaRecoveryOnButton",
                std::string(PUSH) + "StaminaRecoveryNode/StaminaRecoveryOffButton/pq_StaminaRecoveryOffButton");
}

// Gives a reference into `_param`, so the same lookup serves for reading and for writing. The
// stamina switch leaves the switch statement and takes the return at the end, which also gives
// every path a value.
int32_t& OptionLayer::_field(Switch which)
{
    switch (which) {
    case Switch::EffectCut: return _param.mEffectCutMode;
    case Switch::ElementShow: return _param.mElementShow;
    case Switch::StoryReplay: return _param.mStoryReplay;
    case Switch::PushNotification: return _param.mPushNotification;
    case Switch::StaminaNotification: break;
    }
    return _param.mPushNotify_Stamina;
}

// An option is a pair of buttons, one for on and one for off, and each press asks for a fixed
// state instead of toggling. Either button may be missing.
void OptionLayer::_wireSwitch(Switch which, const std::string& onPath, const std::string& offPath)
{
    SwitchGroup& group = _switches[static_cast<size_t>(which)];
    group.on = _root.find<engine::Widget>(onPath);
    group.off = _root.find<engine::Widget>(offPath);
    for (const auto& [button, on] : {std::pair(group.on, true), std::pair(group.off, false)}) {
        if (!button)
            continue;
        if (button->getParent())
            button->getParent()->setCascadeColor(true);
        _buttons.add(button);
        NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(
            button, button->getParent(), nullptr, [this, which, on = on](engine::Widget*, TouchPhase phase) {
                _onSwitchButton(which, on, phase);
                return false;
            });
    }
    // The stored number counts as on for anything but 0.
    setChangButtonValue(which, _field(which) != 0);
}

void OptionLayer::setChangButtonValue(Switch which, bool on)
{
    SwitchGroup& group = _switches[static_cast<size_t>(which)];
    // Held apart from `_param`, because for push notices the two may differ until the screen is
    // left.
    group.value = on;
    colour(group.on, on);
    colour(group.off, !on);
}

// The buttons lie in a scrolling list, so a press counts only if the list stayed put while the
// finger was down. The touch's start begins the measuring, its end or cancelling stops it, and
// only an end can change the option.
void OptionLayer::_onSwitchButton(Switch which, bool on, TouchPhase phase)
{
    if (phase == TouchPhase::Began) {
        _scrolled = 0;
        // Starting from the present position keeps scrolling done before this touch out of the
        // sum.
        _lastInnerY = _scroll ? _scroll->getInnerPosition().y : 0;
        _watchesScroll = true;
        return;
    }
    if (phase == TouchPhase::Moved)
        return;
    _watchesScroll = false;
    // Pressing the button of the state already chosen plays no sound and saves nothing.
    if (phase != TouchPhase::Ended || isListScrolled() || getSwitch(which) == on)
        return;
    SoundUtils::playSe(SE_SYS_KIRIKAE);
    setChangButtonValue(which, on);
    if (which == Switch::PushNotification)
        return;  // settled with the server on leaving
    // Reached by every switch but push. For push `_param` keeps its old value, so that saving
    // another option does not store a choice the server has not yet been told of.
    _field(which) = on ? 1 : 0;
    save();
}

// The rest of the screen

void OptionLayer::initButton()
{
    // Each is made on first use and set up before it is locked and placed, as the chrome's shared dialogs are.
    _buttons.wire(_root["InitialSettingButton/pq_InitialSettingButton"], [this] {
        // The question is kept after it closes, so later presses only open it again.
        if (!_confirm) {
            _confirm = ui::addQuestion(ui::DialogPlace::onceSetUp({_root["pq_DialogNode"], QUESTION_Z}),
                                       ui::DialogLock::onceSetUp(&_lock),
                                       {.title = messageText(MESSAGE_DEFAULTS_TITLE),
                                        .text = messageText(MESSAGE_DEFAULTS_TEXT),
                                        .decide = messageText(MESSAGE_DEFAULTS_DECIDE),
                                        .cancel = messageText(MESSAGE_DEFAULTS_CANCEL),
                                        .onDecided = [this] { _restoreDefaults(); },
                                        .onCanceled = [] {}});
        }
        _confirm->openDialog();
    });

    _buttons.wire(_root["pq_ScrollView/AllNode/HelpNode/HelpButton"], [this] {
        DialogWebView* help =
            ui::openForOneUse(ui::addDialog<DialogWebView>(_root["pq_DialogNode"], ui::DialogLock::own()));
        help->setTitleText(messageText(MESSAGE_HELP_TITLE));
        help->loadURL(URL_HELP_OPTION);
        // Remembered so that the back button can close the page; a new one is made for each press.
        _help = help;
    });
}

// The options are reset before the message opens, so the screen behind it already shows the
// defaults.
void OptionLayer::_restoreDefaults()
{
    rewind();
    if (!_result) {
        _result = ui::addMessage(ui::DialogPlace::onceSetUp({_root["pq_DialogNode"], MESSAGE_Z}),
                                 ui::DialogLock::onceSetUp(&_lock),
                                 {.title = messageText(MESSAGE_DONE_TITLE),
                                  .text = messageText(MESSAGE_DONE_TEXT),
                                  .button = messageText(MESSAGE_DONE_OK),
                                  .onOk = [] {}});
    }
    _result->openDialog();
}

void OptionLayer::initScrollView()
{
    // May find nothing, which is why the users of `_scroll` check it first.
    _scroll = _root.find<engine::ScrollView>("//" + std::string(SCROLL));
    if (_scroll && _scroll->getBarStyle().enabled) {
        Pemo::setupScrollbar(_scroll);
        _scroll->setBarAutoHide(false);
    }
}

void OptionLayer::initMenuWindowButtonCallback()
{
    // The push notices are settled with the server before the menu leaves, as when the back button does.
    _menu->setOverrideSceneSwitchButtonPressedCallback(
        [this](eSceneID scene, MenuWindowNode::PressedFunc pressed, MenuWindowNode::SwitchFunc switchScene) {
            // The same condition as for the back button: a second press must not start another
            // leave while a call is running or a leave is under way.
            if (getServerAPICall()->isConnecting() || _isLeaving)
                return;
            // The arguments are captured by value because this may run only when the server has
            // answered, long after the press has returned.
            _leave([scene, pressed, switchScene] {
                // A handler that came with the button does the switching itself and is given the
                // switch function; otherwise the scene's own values are gathered into an intent
                // for it.
                if (pressed)
                    return pressed(switchScene);
                if (!switchScene)
                    return;
                Intent intent;
                MenuWindowNode::getValueMap(scene, &intent);
                switchScene(&intent);
            });
        });
}

// Hands over all the options at once, so whatever `_param` holds at this moment is stored, not
// just the one that changed.
void OptionLayer::save()
{
    OptionSetting& options = *OptionSetting::getInstance();
    options.setParam(_param);
    options.save(false);
}

void OptionLayer::rewind()
{
    OptionSetting& options = *OptionSetting::getInstance();
    options.rewind(false);
    // Read back at once, or the next `save` would write the old options over the defaults.
    _param = options.getParam();
    // Rewinding does not count as a change, so an ordinary save would keep the old options on the device.
    options.save(true);
    // Has to come before the push value is put back below, so that the switch shows the default
    // while `_param` holds the value from entry. With push off at entry and on by default, the
    // switch turns on, and leaving sees a difference to settle.
    _showAll();
    SoundUtils::setBgmVolume(1, true);
    SoundUtils::setSeVolume(1, true);
    SoundUtils::setVoiceVolume(1, true);
    _param.mPushNotification = _pushAtEntry ? 1 : 0;
}

void OptionLayer::_showAll()
{
    for (const Volume which : {Volume::Bgm, Volume::Se, Volume::Voice})
        _showVolume(which, getVolume(which));
    // Goes by index, so the enum's values have to run from 0 in step with the array.
    for (size_t i = 0; i < _switches.size(); ++i)
        setChangButtonValue(static_cast<Switch>(i), _field(static_cast<Switch>(i)) != 0);
}

// Asks whether push differs from its state at entry, so turning it on and off again needs no call.
// Turning it off is always sent; turning it on is sent only when the device has a token.
bool OptionLayer::isNecessaryCallDeviceTokenAPI() const
{
    const bool push = getSwitch(Switch::PushNotification);
    if (push == _pushAtEntry)
        return false;
    return !push || !NativeBridge::getDeviceToken().empty();
}

// Tells the server of a changed push choice if need be and then runs `sceneSwitch`, at once or
// when the answer comes.
void OptionLayer::_leave(std::function<void()> sceneSwitch)
{
    // Set before anything else, so that the back button and the menu are ignored from here on.
    _isLeaving = true;
    if (!isNecessaryCallDeviceTokenAPI())
        return _finishLeaving(true, sceneSwitch);
    ServerAPICall* call = getServerAPICall();
    // Takes its own copy of `sceneSwitch`, as the answer comes after this method has returned. A
    // call that failed still leaves the screen, but without storing the push choice.
    const auto onAnswer = [this, call, sceneSwitch](auto*, auto*) { _finishLeaving(call->isCompleted(), sceneSwitch); };
    // When the call reports false, leaving is finished here instead of in the answer.
    if (!OptionSetting::getInstance()->callDeviceTokenAPI(call, getSwitch(Switch::PushNotification),
                                                          engine::guarded(this, onAnswer), 0))
        _finishLeaving(true, sceneSwitch);
}

// With `storesPush` false, `_param` keeps the push value from entry, so the next visit finds the
// switch as it was and the player can try again.
void OptionLayer::_finishLeaving(bool storesPush, const std::function<void()>& sceneSwitch)
{
    if (storesPush) {
        _param.mPushNotification = getSwitch(Switch::PushNotification) ? 1 : 0;
        save();
    }
    // Updates stop before the switch, which comes last because it gives this screen up.
    unscheduleUpdate();
    sceneSwitch();
}
