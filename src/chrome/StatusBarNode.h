#pragma once

#include "engine/scene/Node.h"
#include "ui/touch/TouchManager.h"

class DialogBase;
namespace engine {
class LoadingBar;
class Widget;
}  // namespace engine

/// The strip at the top of every screen out of battle: level and experience, stamina with its countdown, diamonds
/// and chips with the shop button, the battery, the connection and a clock. The menu bar drives its update.
class StatusBarNode : public engine::Node {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/00_common/ui_00_StatusBar_5.csb";
    static constexpr int32_t CHIPS_SHOWN_AT_MOST = 99999999;

    static StatusBarNode* create();

    bool init() override;
    void setup();
    /// Called by the menu bar; the status bar schedules none of its own.
    void update(float dt) override;

    void setFlashEnable(bool on);
    void playStaminaRecoverEffect(int32_t steps);
    void finishStaminaRecoverEffect();
    /// Off, the countdown shows 00:00 and stays.
    void setStaminaUpdateFromTime(bool on);
    engine::Node* getStaminaTextNode() const { return _staminaValueText; }
    void setTouchDisabledAll();
    /// Where the menu bar puts the co-op invitation icon.
    engine::Vec2 getMultiInvitePosition() const { return _invitePosition; }

    bool isStaminaRecovering() const { return _recovering; }
    int32_t getDisplayedStamina() const { return _displayed.stamina; }

    /// What a screen counts up on the strip, in place of the account's values; the next update draws it.
    void setDisplayedLevelExp(int32_t level, int32_t exp, int32_t levelBase, int32_t nextExp)
    {
        _displayed.level = level;
        _displayed.exp = exp;
        _displayed.levelBase = levelBase;
        _displayed.nextExp = nextExp;
    }
    void setDisplayedStamina(int32_t stamina, int32_t staminaMax)
    {
        _displayed.stamina = stamina;
        _displayed.staminaMax = staminaMax;
    }
    engine::Node* getLevelNode() const { return _levelNode; }

private:
    /// What a line of the strip shows.
    struct Values {
        int32_t level = 0;
        int32_t exp = 0;
        int32_t levelBase = 0;
        int32_t nextExp = 0;
        int32_t stamina = 0;
        int32_t staminaMax = 0;
    };

    void _findNodes();
    void _readAccount(Values& values) const;
    void _setStaminaNode(int32_t stamina, int32_t staminaMax);
    void _setStaminaTimeNode(int64_t seconds);
    void _setLevelNode(int32_t level);
    void _setExpNode(int32_t exp, int32_t levelBase, int32_t nextExp);
    void _updateCurrencyDiskAndChip();
    void _updateNowTimeText();
    void _updateBatteryAndConnectionState();
    void _onScheduleBatteryAndConnectionState(float dt);
    static bool _isStatusBarShopButtonEnableScene();
    static bool _isStatusBarCurrencyDrawEnableScene();
    void _staminaShortFlashUpdate(float dt);
    void _staminaRecoverUpdate(float dt);
    static void _setGlobalZOrderRecursive(engine::Node* node, float zOrder);
    static void _setCascadeOpacityEnabledRecursive(engine::Node* node, bool enabled);
    void _onTransitionFinished();
    void _onShopButton();
    void _onBackKey(engine::KeyEvent& event);

    engine::Ref<engine::Node> _layout;
    engine::Node* _staminaTimeNode = nullptr;  // these belong to the layout
    engine::Node* _staminaTimeText = nullptr;
    engine::Node* _staminaValueText = nullptr;
    std::vector<engine::Node*> _staminaPips;
    engine::LoadingBar* _expGauge = nullptr;
    bool _colonBlink = false;
    engine::Node* _clockText = nullptr;
    engine::LoadingBar* _batteryGauge = nullptr;
    engine::Node* _batteryText = nullptr;
    engine::Node* _chargingMark = nullptr;
    engine::Node* _statusBackground = nullptr;
    engine::Node* _levelNode = nullptr;
    engine::Node* _levelText = nullptr;
    engine::Node* _expNode = nullptr;
    engine::Node* _staminaNode = nullptr;
    engine::Vec2 _invitePosition;
    engine::Node* _mobileMark = nullptr;
    engine::Node* _offlineMark = nullptr;
    engine::Node* _wifiMark = nullptr;
    engine::Node* _diamondText = nullptr;
    engine::Node* _chipText = nullptr;
    engine::Widget* _shopButton = nullptr;
    engine::Weak<engine::Node> _dialogParent;
    engine::Weak<DialogBase> _shopWindow;
    TouchManager _shopLock;
    int32_t _shownDiamonds = -1;
    int32_t _shownChips = -1;
    Values _shown;
    Values _displayed;
    int64_t _lastClockSecond = 0;
    int32_t _recoverMinutes = 0;
    bool _staminaFromTime = true;
    bool _flashing = false;
    float _flashTime = 0;
    bool _recovering = false;
    float _recoveryTime = 0;
    int32_t _recoverySteps = 0;
};
