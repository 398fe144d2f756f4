#pragma once

#include "screens/result/ResultLayer_Base.h"

#include <array>

class StatusBarNode;
struct PlayerExperienceInfo;

/// What the stage paid in: jewels fly to the player's stock, experience to the status bar, whose bar fills; every
/// level reached on the way is announced and refills the stamina.
class ResultLayer_Experience : public ResultLayer_Base {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/06_result/ui_06_Reward.csb";
    static constexpr int32_t JEWEL_COLORS = 4;
    static constexpr int32_t MOST_JEWEL_PARTICLES = 3;
    static constexpr int32_t MOST_EXP_PARTICLES = 30;

    struct JewelWork {
        engine::Node* label = nullptr;  // owned by the layout
        engine::Vec2 gainedIcon;
        engine::Vec2 heldIcon;
        int32_t before = 0;
        int32_t after = 0;
    };

    struct PlayerWork {
        int32_t oldLevel = 0;
        int32_t oldExp = 0;
        int32_t newLevel = 0;
        int32_t newExp = 0;
        int32_t level = 0;  ///< as shown
        int32_t exp = 0;
        float progress = 0;
        int32_t levelsGained = 0;
        bool isLevelUpPending = false;
        const PlayerExperienceInfo* record = nullptr;
    };

    static ResultLayer_Experience* create();
    /// Whether the stage changed the player's level, experience, chips or jewels.
    static bool checkShowPage(const ResultSettingData* setting);

    void setup(ResultSettingData* setting, StatusBarNode* statusBar);
    void onEnterTransitionFinished() override;
    void update(float) override {}

    int32_t getExpGain() const { return _expGain; }
    const JewelWork& getJewel(int32_t index) const { return _jewels[static_cast<size_t>(index)]; }
    const PlayerWork& getPlayerWork() const { return _player; }
    int32_t _jewelGainEffectCount(int32_t index) const;
    float _jewelGainEffectTime() const;
    int32_t _playerExpEffectCount() const;
    void _updateJewelUI(float progress);
    void _updatePlayerWork(float progress);
    void _updatePlayerUI();

private:
    void _initWork() override;
    engine::Node* _createBaseCSB() override;
    void _analysisJson(const std::string& text);
    void startupAction();
    void _showJewelGainEffect();
    void _showPlayerExpEffect();
    void _openLevelUp();
    engine::Node* _effectParent();

    engine::Weak<StatusBarNode> _statusBar;
    engine::Vec2 _levelPosition;
    int32_t _expGain = 0;
    int32_t _chipGain = 0;
    std::array<JewelWork, JEWEL_COLORS> _jewels;
    bool _isAnyJewelGained = false;
    PlayerWork _player;
    engine::Vec2 _expLabelPosition;
};
