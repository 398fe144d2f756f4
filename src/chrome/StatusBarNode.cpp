/*
 * Draws the player's level, experience, stamina and currency with the clock, battery and
 * connection, and opens the shop over the screen. Account values are read into _displayed, while
 * _shown remembers what was last drawn; update() compares the two and redraws stamina, level and
 * experience where they differ. The recovery effect raises _displayed.stamina in steps and lets
 * that same comparison draw them. Battery and connection are polled by a timer, and the clock
 * follows the server's second. The shop button waits for the screen's entrance to end, because its
 * dialog holder is found through the bar's ancestors.
 */
#include "chrome/StatusBarNode.h"
#include "shell/guide/TutorialOutGame.h"

#include "base/app/GameApp.h"
#include "base/app/GameAppEvent.h"
#include "base/platform/NativeBridge.h"
#include "base/text/FormatText.h"
#include "chrome/ChromeSeams.h"
#include "chrome/MenuScenes.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/services/Clock.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/nodes/SpriteLabel.h"
#include "ui/pemo/text/Formats.h"

using namespace engine;

namespace {

constexpr float BATTERY_INTERVAL = 5.0f;
// Added to the battery level while the device is charging: 10080 means charging at 80 percent.
constexpr int32_t CHARGING = 10000;
constexpr float EMPHASIS_Z = 1;
// Opacity swings between 0.55 - 0.45 = 0.10 and 0.55 + 0.45 = 1.00 of full, so the stamina never
// vanishes entirely.
constexpr float FLASH_REST = 0.55f;
constexpr float FLASH_SWING = 0.45f;
// Delay, gap and step match FLIGHT_SECONDS, STAGGER_SECONDS and STAMINA_PER_SPARK of
// StaminaRecoverEffectNode, so the count starts as the first spark lands. Change both sides
// together.
constexpr float RECOVERY_DELAY = 1.5f;
constexpr float RECOVERY_STEP_GAP = 0.02f;
constexpr int32_t STAMINA_PER_STEP = 3;
constexpr const char* BATTERY_KEY = "battery_scheduleKey";

/// A sprite label learns the status bar's digits and is the text itself; any other holder lends its first child.
Node* takeText(Node* found)
{
    if (auto* digits = dynamic_cast<SpriteLabel*>(found)) {
        digits->initGryphStatusBar();
        return digits;
    }
    // A missing holder and one without children both give null, which writeText() and showIf()
    // accept.
    return found && !found->getChildren().empty() ? found->getChildren().front() : nullptr;
}

void writeText(Node* text, const std::string& string)
{
    if (auto* digits = dynamic_cast<SpriteLabel*>(text))
        digits->setString(string);
    else if (text)
        ui::Element(text).setText(string);
}

// Tries the three label types in turn, as getLetter() is called on the concrete type. Another kind
// of node, or null, gives null.
Node* letterOf(Node* text, int32_t index)
{
    if (const auto* digits = dynamic_cast<SpriteLabel*>(text))
        return digits->getLetter(index);
    if (const auto* widget = dynamic_cast<Text*>(text))
        return widget->getLetter(index);
    if (auto* label = dynamic_cast<Label*>(text))
        return label->getLetter(index);
    return nullptr;
}

// Passes a null parent through as null, so lookups can be nested without a test at each level.
Node* child(Node* parent, const std::string& path)
{
    return parent ? parent->find(path) : nullptr;
}

void showIf(Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

}  // namespace

StatusBarNode* StatusBarNode::create()
{
    return engine::create<StatusBarNode>();
}

bool StatusBarNode::init()
{
    if (!Node::init())
        return false;
    setup();
    return true;
}

void StatusBarNode::setup()
{
    // Keeps a repeated setup() from adding a second copy of the layout.
    if (!_layout) {
        _layout = LayoutCache::createNode(CSB_FILE_NAME);
        addChild(_layout);
    }
    _readAccount(_displayed);
    // With both copies equal, the first update() sees no difference; that is why the drawing
    // functions are called directly further down.
    _shown = _displayed;
    const MGameBasicInfo* constants = ConstData::getInstance()->getMGameBasicInfo(MGameBasicInfo::MainId);
    _recoverMinutes = constants ? constants->stamina_recover_minutes : 0;

    // Must come after _readAccount(), since the search for stamina pips runs up to
    // _displayed.staminaMax.
    _findNodes();

    listenTo(GameAppEvent, [this](CustomEvent& event) {
        const auto* change = event.get<Value>();
        // Other app events carry a different string, or no value, and are ignored.
        if (!change || change->asString() != enterBackground)
            return;
        Values account;
        _readAccount(account);
        // Only stamina is taken over; level and experience keep their drawn values. Both copies
        // are set and drawn at once, so update() finds nothing left to do.
        _shown.stamina = _displayed.stamina = account.stamina;
        _shown.staminaMax = _displayed.staminaMax = account.staminaMax;
        _setStaminaNode(_displayed.stamina, _displayed.staminaMax);
    });

    // placeMenu() in ScreenChrome.cpp shows it again when the options ask for it.
    showIf(_statusBackground, false);
    schedule(BATTERY_KEY, BATTERY_INTERVAL, [this](float dt) { _onScheduleBatteryAndConnectionState(dt); });
    // Called once directly, so that the first reading does not wait for the timer.
    _updateBatteryAndConnectionState();
    _setLevelNode(_displayed.level);
    _setExpNode(_displayed.exp, _displayed.levelBase, _displayed.nextExp);
    // The account gives milliseconds, and the function takes seconds.
    _setStaminaTimeNode(AccountData::getInstance()->getStaminaMaxTime() / 1000);
    _setStaminaNode(_displayed.stamina, _displayed.staminaMax);

    Node* currency = child(_layout, "TopNode/CurrencyNode");
    showIf(currency, false);
    // In the scenes ruled out here the two currency texts stay null, which turns
    // _updateCurrencyDiskAndChip() into a no-op, and the shop button is never looked up.
    if (currency && _isStatusBarCurrencyDrawEnableScene()) {
        currency->setVisible(true);
        _diamondText = takeText(child(currency, "DiamondNode/DiamondValue"));
        _chipText = takeText(child(currency, "OvalNode/OvalValue"));
        _shopButton = currency->find<Widget>("DiamondNode/ShopButton");
        showIf(_shopButton, false);
        _updateCurrencyDiskAndChip();
        // The bar has no parent yet while it is being created, so the search for the dialog holder
        // has to wait.
        setOnEnterTransitionFinished([this] { _onTransitionFinished(); });
    }

    _lastClockSecond = HttpContext::getInstance()->getServerTime();
    _updateNowTimeText();
    listenToKeys()->onReleased = [this](KeyEvent& event) { _onBackKey(event); };
}

void StatusBarNode::_findNodes()
{
    Node* top = child(_layout, "TopNode");
    _levelNode = child(top, "level");
    _levelText = takeText(child(_levelNode, "value"));
    _expNode = child(top, "exp");
    _expGauge = _expNode ? _expNode->find<LoadingBar>("pq_gauge") : nullptr;
    _staminaNode = child(top, "stamina");
    _staminaTimeNode = child(_staminaNode, "time");
    _staminaTimeText = takeText(child(_staminaTimeNode, "pq_text"));
    _staminaValueText = takeText(child(_staminaNode, "value"));
    _staminaPips.clear();
    // Pips are named by number from "01": a maximum of 3 looks up "01", "02" and "03". Missing
    // ones are skipped. _setStaminaNode() takes position + 1 as the pip's number, so the names
    // must run without a gap.
    for (int32_t pip = 1; _staminaNode && pip <= _displayed.staminaMax; ++pip) {
        if (Node* found = _staminaNode->tryFind(formatText("%02d", pip)))
            _staminaPips.push_back(found);
    }
    _clockText = takeText(child(child(top, "time"), "pq_text"));
    _batteryGauge = _layout ? _layout->find<LoadingBar>("//battery/pq_gauge") : nullptr;
    _batteryText = takeText(child(_layout, "//battery/pq_text"));
    _chargingMark = child(_layout, "//pq_batterycharge");
    _statusBackground = child(top, "status_bg_01");
    if (const Node* invite = child(_layout, "pq_MultiInviteButton"))
        _invitePosition = invite->getPosition();
    Node* signal = child(top, "signal");
    _mobileMark = child(signal, "02");
    _offlineMark = child(signal, "no");
    _wifiMark = child(signal, "wifi");
}

void StatusBarNode::_readAccount(Values& values) const
{
    const AccountData& account = *AccountData::getInstance();
    values.level = account.getLevel();
    values.exp = account.getExp();
    values.stamina = account.getStamina();
    values.staminaMax = account.getStaminaMax();
    // For a level that starts at 1000 points and needs 200 more, levelBase is 1000 and nextExp
    // 1200. Without a record both keep the values the caller had.
    if (const PlayerExperienceInfo* level = ConstData::getInstance()->getPlayerExp(values.level)) {
        values.levelBase = level->total_exp;
        values.nextExp = level->total_exp + level->next_exp;
    }
}

// A hidden node leaves its part of _shown untouched, so the change is still noticed and drawn once
// the node is visible again. The effects run last; a stamina step made in _staminaRecoverUpdate()
// is drawn by the next call.
void StatusBarNode::update(float dt)
{
    const AccountData& account = *AccountData::getInstance();
    if (_staminaNode && _staminaNode->isVisible()) {
        if (_staminaFromTime) {
            const int64_t untilFull = account.getStaminaMaxTime();
            // During recovery the count owns this value; reading the account here would jump to
            // the final number at once.
            if (!_recovering)
                _displayed.stamina = account.getStamina();
            _setStaminaTimeNode(untilFull / 1000);
        }
        if (_displayed.stamina != _shown.stamina || _displayed.staminaMax != _shown.staminaMax) {
            _shown.stamina = _displayed.stamina;
            _shown.staminaMax = _displayed.staminaMax;
            _setStaminaNode(_shown.stamina, _shown.staminaMax);
        }
    }
    if (_levelNode && _levelNode->isVisible() && _displayed.level != _shown.level) {
        _shown.level = _displayed.level;
        _setLevelNode(_shown.level);
    }
    if (_expNode && _expNode->isVisible() &&
        (_displayed.exp != _shown.exp || _displayed.levelBase != _shown.levelBase ||
         _displayed.nextExp != _shown.nextExp)) {
        _shown.exp = _displayed.exp;
        _shown.levelBase = _displayed.levelBase;
        _shown.nextExp = _displayed.nextExp;
        _setExpNode(_shown.exp, _shown.levelBase, _shown.nextExp);
    }
    // The server's second only sets the pace; _updateNowTimeText() takes the time it writes from
    // Clock.
    if (const int64_t second = HttpContext::getInstance()->getServerTime(); second != _lastClockSecond) {
        _updateNowTimeText();
        _lastClockSecond = second;
    }
    _updateCurrencyDiskAndChip();
    if (_flashing)
        _staminaShortFlashUpdate(dt);
    if (_recovering)
        _staminaRecoverUpdate(dt);
}

// Drawing

void StatusBarNode::_setStaminaNode(int32_t stamina, int32_t staminaMax)
{
    for (size_t index = 0; index < _staminaPips.size(); ++index) {
        // Positions start at 0 and pips at 1: a stamina of 3 lights positions 0 to 2.
        const bool lit = stamina >= static_cast<int32_t>(index) + 1;
        showIf(_staminaPips[index]->tryFind("ON"), lit);
        showIf(_staminaPips[index]->tryFind("OFF"), !lit);
    }
    if (!_staminaValueText)
        return;
    // Shows just the surplus: 12 of 10 gives "+2". At or below the maximum the text would read
    // like "+-2", so the next line hides it.
    writeText(_staminaValueText, "+" + std::to_string(stamina - staminaMax));
    _staminaValueText->setVisible(stamina > staminaMax);
    // The order is set node by node, so letters that the new text creates need it set again while
    // an effect runs.
    if (_flashing || _recovering)
        _setGlobalZOrderRecursive(_staminaValueText, EMPHASIS_Z);
}

void StatusBarNode::_setStaminaTimeNode(int64_t seconds)
{
    if (!_staminaTimeNode)
        return;
    // Without an interval there is nothing to count down to.
    const bool counting = _displayed.stamina < _displayed.staminaMax && seconds > 0 && _recoverMinutes > 0;
    _staminaTimeNode->setVisible(counting);
    // Past this point with _staminaFromTime on, _recoverMinutes is above 0, so the modulo below
    // cannot divide by zero. With it off, the code goes on and writes 00:00.
    if (!counting && _staminaFromTime)
        return;
    int64_t minutes = 0;
    int64_t rest = 0;
    if (_staminaFromTime) {
        // Turns the time until full into the time until the next point. With 10 minutes a point
        // and 1510 seconds left, 25 % 10 = 5 minutes and 1510 % 60 = 10 seconds give "05:10".
        minutes = ((seconds % 3600) / 60) % _recoverMinutes;
        rest = seconds % 60;
    }
    writeText(_staminaTimeText, formatText("%02d:%02d", static_cast<int32_t>(minutes), static_cast<int32_t>(rest)));
    if (_flashing || _recovering)
        _setGlobalZOrderRecursive(_staminaTimeNode, EMPHASIS_Z);
}

void StatusBarNode::_setLevelNode(int32_t level)
{
    writeText(_levelText, std::to_string(level));
}

void StatusBarNode::_setExpNode(int32_t exp, int32_t levelBase, int32_t nextExp)
{
    if (!_expGauge)
        return;
    // Progress within the level: 1100 points between 1000 and 1200 give 50 percent. Where next_exp
    // is 0 both bounds are equal, and the full gauge avoids a division by zero.
    const float percent = nextExp == levelBase
                              ? 100.0f
                              : static_cast<float>(exp - levelBase) / static_cast<float>(nextExp - levelBase) * 100.0f;
    _expGauge->setPercent(percent);
}

void StatusBarNode::_updateCurrencyDiskAndChip()
{
    const UserData& user = AccountData::getInstance()->getUserData();
    // The raw amount is remembered, not the clamped one, so the text is rewritten only when the
    // account changes.
    if (_chipText && user.chips != _shownChips) {
        _shownChips = user.chips;
        writeText(_chipText, Pemo::getAmountOfPropertyString(std::clamp(user.chips, 0, CHIPS_SHOWN_AT_MOST)));
    }
    const int32_t diamonds = user.disks_free + user.disks_purchased;
    if (_diamondText && diamonds != _shownDiamonds) {
        _shownDiamonds = diamonds;
        const MGameBasicInfo* constants = ConstData::getInstance()->getMGameBasicInfo(MGameBasicInfo::MainId);
        // Without the constants the amount serves as its own limit, so only the lower bound of 0
        // applies.
        const int32_t most = constants ? constants->disks_limit_num : diamonds;
        writeText(_diamondText, Pemo::getAmountOfPropertyString(std::max(0, std::min(diamonds, most))));
    }
}

void StatusBarNode::_updateNowTimeText()
{
    // Flipped on each call. As update() calls this once per new second, the colon is on for one
    // second and off for the next.
    _colonBlink = !_colonBlink;
    int hour = 0;
    int minute = 0;
    HttpContext::splitTime(Clock::unixSeconds(), nullptr, nullptr, nullptr, &hour, &minute, nullptr);
    if (!dynamic_cast<SpriteLabel*>(_clockText) && !dynamic_cast<Text*>(_clockText) &&
        !dynamic_cast<Label*>(_clockText))
        return;
    writeText(_clockText, formatText("%02d:%02d", hour, minute));
    // Letters count from 0, so index 2 of "09:41" is the colon. This follows the write, because it
    // acts on the letters of the new text.
    showIf(letterOf(_clockText, 2), _colonBlink);
}

void StatusBarNode::_onScheduleBatteryAndConnectionState(float)
{
    _updateBatteryAndConnectionState();
}

void StatusBarNode::_updateBatteryAndConnectionState()
{
    const int32_t level = NativeBridge::getBatteryLevel();
    const bool charging = level >= CHARGING;
    // The clamp also covers readings outside the scale: -1 becomes 0.
    const int32_t percent = std::clamp(charging ? level - CHARGING : level, 0, 100);
    showIf(_chargingMark, charging);
    if (_batteryText) {
        _batteryText->setVisible(!charging);
        writeText(_batteryText, formatText("%d%%", percent));
    }
    if (_batteryGauge)
        _batteryGauge->setPercent(static_cast<float>(percent));

    const int32_t connection = NativeBridge::getConnectionType();
    // Exactly one of the three marks shows: 0 and 1 count as mobile, 2 as wifi, and any other
    // value as offline.
    const bool mobile = connection == 0 || connection == 1;
    const bool wifi = connection == 2;
    showIf(_mobileMark, mobile);
    showIf(_wifiMark, wifi);
    showIf(_offlineMark, !mobile && !wifi);
}

// Stricter than _isStatusBarCurrencyDrawEnableScene(): in SCENE_MULTI_STANDBY the currency is
// drawn but the shop is not offered.
bool StatusBarNode::_isStatusBarShopButtonEnableScene()
{
    const eSceneID scene = MenuScenes::getShownSceneID();
    return scene != SCENE_STAGE && scene != SCENE_RESULT && scene != SCENE_MULTI_STANDBY;
}

bool StatusBarNode::_isStatusBarCurrencyDrawEnableScene()
{
    const eSceneID scene = MenuScenes::getShownSceneID();
    return scene != SCENE_STAGE && scene != SCENE_RESULT;
}

// The shop

void StatusBarNode::_onTransitionFinished()
{
    // Climbs from the bar to its parent, the holder and then the layout, which must have
    // pq_DialogNode as a direct child. With any other nesting _dialogParent stays null and the
    // shop is not offered.
    Node* holder = getParent() ? getParent()->getParent() : nullptr;
    Node* layout = holder ? holder->getParent() : nullptr;
    _dialogParent = layout ? layout->getChildByName("pq_DialogNode") : nullptr;
    if (!_shopButton)
        return;
    const bool offered =
        _dialogParent.get() && _isStatusBarShopButtonEnableScene() && TutorialOutGame::isFirstTimeTutorialAllEnded();
    _shopButton->setVisible(offered);
    if (!offered)
        return;
    if (auto* button = dynamic_cast<Button*>(_shopButton))
        button->setPressZoomEnabled(true);
    _shopButton->setTouchEnabled(true);
    _shopButton->setOnTouch([this](TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            _onShopButton();
    });
}

void StatusBarNode::_onShopButton()
{
    // One window at a time; without a registered factory the button does nothing.
    if (_shopWindow || !chromeSeams().createShop)
        return;
    SoundUtils::playSe(SE_SYS_OK);
    const SceneBaseLayer* layer = CustomSceneManager::getInstance()->getCurrentScenePtr();
    ServerAPICall* call = layer ? const_cast<SceneBaseLayer*>(layer)->getServerAPICall() : nullptr;
    // The shop shares the scene's call, so it does not open while a request is running or an error
    // dialog is up.
    if (!call || call->isConnecting() || call->isShowingErrorDialog())
        return;
    // The window lies under the scene's dialog node, which may outlast the bar.
    const auto forget = guarded(this, [this] {
        if (_shopWindow)
            _shopWindow->removeFromParent();
        // Lets the button open the shop again and makes _onBackKey() ignore the key.
        _shopWindow = nullptr;
    });
    // Both callbacks drop the window through forget; the first also plays the cancel sound.
    DialogBase* shop = chromeSeams().createShop(
        _dialogParent.get(), &_shopLock, call,
        [forget] {
            SoundUtils::playSe(SE_SYS_CANSEL);
            forget();
        },
        forget);
    // Stored before openDialog(), so a callback that comes during the opening already finds the
    // window.
    _shopWindow = shop;
    shop->openDialog();
}

void StatusBarNode::_onBackKey(KeyEvent& event)
{
    // Without an open shop the key is left for the other listeners, such as the one placeBack()
    // adds.
    if (event.key != Key::Back || !isVisible() || !_shopWindow)
        return;
    SoundUtils::playSe(SE_SYS_CANSEL);
    chromeSeams().closeInShop(_shopWindow);
    // Keeps the same press from also reaching the screen's own back handler.
    event.stopPropagation();
}

// Stamina effects

void StatusBarNode::setFlashEnable(bool on)
{
    if (!_staminaNode)
        return;
    _flashing = on;
    const float zOrder = on ? EMPHASIS_Z : 0;
    _setGlobalZOrderRecursive(_staminaNode->tryFind("value"), zOrder);
    _setGlobalZOrderRecursive(_staminaNode->tryFind("time/pq_text"), zOrder);
    // The flash changes the opacity of the stamina node alone; its children follow only while
    // cascading is on.
    _setCascadeOpacityEnabledRecursive(_staminaNode, on);
    // Switching off may come in the middle of a swing, so full opacity is restored.
    _staminaNode->setOpacity(255);
}

void StatusBarNode::_staminaShortFlashUpdate(float dt)
{
    _flashTime += dt;
    // One swing a second: at 0 seconds the level is 1.0 and the opacity 255, at 0.5 seconds 0.10
    // and 25.
    const double level = FLASH_REST + FLASH_SWING * std::cos(2 * std::numbers::pi * _flashTime);
    if (_staminaNode)
        _staminaNode->setOpacity(static_cast<uint8_t>(static_cast<int32_t>(level * 255) & 0xff));
}

void StatusBarNode::playStaminaRecoverEffect(int32_t)
{
    if (!_staminaNode)
        return;
    // From here update() no longer takes stamina from the account, so the count can climb from the
    // old value. The flash is stopped, as both would compete for the same node.
    _recovering = true;
    _flashing = false;
    _setCascadeOpacityEnabledRecursive(_staminaNode, false);
    _staminaNode->setOpacity(255);
}

void StatusBarNode::_staminaRecoverUpdate(float dt)
{
    const int32_t target = AccountData::getInstance()->getStamina();
    // Ends only when the target has also been drawn, which takes one more update() after the last
    // step.
    if (_displayed.stamina >= target && _displayed.stamina == _shown.stamina)
        return finishStaminaRecoverEffect();
    _recoveryTime += dt;
    // At most one step a frame. From 4 to a target of 10, stamina becomes 7 just after 1.5 seconds
    // and 10 just after 1.52; std::min() keeps the last step from passing the target.
    if (_recoveryTime > RECOVERY_DELAY + static_cast<float>(_recoverySteps) * RECOVERY_STEP_GAP) {
        ++_recoverySteps;
        _displayed.stamina = std::min(_displayed.stamina + STAMINA_PER_STEP, target);
    }
}

void StatusBarNode::finishStaminaRecoverEffect()
{
    // Time and step count go back to zero together, so the next effect waits for the full delay
    // again.
    _recoveryTime = 0;
    _recoverySteps = 0;
    _recovering = false;
    _displayed.stamina = _displayed.staminaMax;
}

// Switched off, update() stops following the account's stamina and time. Passing 0 hides the
// countdown and leaves 00:00 in its text.
void StatusBarNode::setStaminaUpdateFromTime(bool on)
{
    _staminaFromTime = on;
    if (!on)
        _setStaminaTimeNode(0);
}

void StatusBarNode::setTouchDisabledAll()
{
    if (!_layout)
        return;
    // Covers every widget below the layout, the shop button included. _onTransitionFinished() may
    // enable that button again, so this has to be called after the entrance has ended.
    for (Widget* widget : _layout->findAll<Widget>("//.*"))
        widget->setTouchEnabled(false);
}

// Accepts null at the start, which setFlashEnable() relies on when it passes the results of
// tryFind() on unchecked.
void StatusBarNode::_setGlobalZOrderRecursive(Node* node, float zOrder)
{
    if (!node)
        return;
    node->setGlobalZOrder(zOrder);
    for (Node* below : node->getChildren())
        _setGlobalZOrderRecursive(below, zOrder);
}

// Opacity reaches a deep child only if each node on the way cascades it, so the whole subtree is
// switched.
void StatusBarNode::_setCascadeOpacityEnabledRecursive(Node* node, bool enabled)
{
    if (!node)
        return;
    node->setCascadeOpacity(enabled);
    for (Node* below : node->getChildren())
        _setCascadeOpacityEnabledRecursive(below, enabled);
}
