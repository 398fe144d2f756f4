#pragma once

#include "screens/result/ResultLayer_Base.h"
#include "ui/nodes/Element.h"

#include <vector>

class DialogFameBonusGet;
struct ResponseEndContentsBonusData;

/// What a ranked battle changed, worked out when the page is queued: how far the player got, the streak, the fans and
/// the ranking before and after, the class before and its change, and the fan rewards that the battle reached.
class ResultPreData_Battle : public ResultPagePreData {
public:
    struct RewardGroup {
        int32_t fanAchieveId = 0;
        std::vector<ResultItemData> items;
    };

    static ResultPreData_Battle* create() { return engine::make<ResultPreData_Battle>(); }
    ~ResultPreData_Battle() override;
    void initWork(const ResultSettingData* setting);
    /// From an answer's "fan", "ranking", "fan_bonus" and "u_user": an empty text changes nothing, one that lacks any
    /// of them leaves no gains and no rewards.
    void analysisJson(const std::string& text);
    std::vector<ResultItemData*> getRewardList() override;

    /// One window for each reward group, made by the page.
    std::vector<engine::Ref<DialogFameBonusGet>> _bonusDialogs;
    float _scoreRate = 0;
    float _scoreTargetRate = 0;
    float _rankRate = 0;
    float _rankTargetRate = 0;
    int32_t _winLevel = 0;
    bool _beatHigherClass = false;
    int32_t _winStreak = 0;
    int32_t _classBefore = 1;
    int32_t _classChange = 0;
    int32_t _fanBefore = 0;
    int32_t _fanGain = 0;
    int32_t _rankingBefore = 0;
    int32_t _rankingChange = 0;
    std::vector<RewardGroup> _rewardGroups;
};

/// The page after a ranked battle: the banner of how far the player got, the streak, the fans won counting up, a
/// window for each fan reward reached, the ranking counting to its new place, and the class rising or falling.
class ResultLayer_Battle : public ResultLayer_Base {
public:
    static constexpr const char* CSB_FILE = "menu/33_battle/ui_33_Result01.csb";
    static constexpr const char* CLASS_CHANGE_FILE = "menu/33_battle/ui_33_RankChange.csb";
    static constexpr float WAIT_SECONDS = 1.0f;
    static constexpr float COUNT_SECONDS = 3.0f;

    static ResultPagePreData* makePreData(ResultSettingData* setting);
    void setup(ResultSettingData* setting, ResultPagePreData* preData);

    ResultPreData_Battle* getPreData() const { return _preData.get(); }
    const ui::Element& getLayout() const { return _layout; }
    const ui::Element& getClassChange() const { return _classChange; }
    /// Shows the fans at that share of the gain, and the ranking at that share of its change.
    void updateFanCount(float rate);
    void updateRankingCount(float rate);

private:
    void _initWork() override;
    void _initCSB() override;
    void _createNodes() override;
    engine::Node* _createBaseCSB() override;
    bool _setDirectionNextStep() override;
    bool _isDirectionFinished() const override;

    /// The page's presentation, in the order it is queued; `Done` once the button is enabled.
    enum class Direction : int32_t { Summary, FanCount, Bonuses, ClassCount, Button, Done };
    Direction _direction = Direction::Summary;

    /// A step of a second, which may start something first.
    void _addWait(std::function<void()> onStart = {});
    /// A count-up of three seconds; a skip puts the final value up.
    void _addCount(bool isFans);
    void _showResultAnimation();
    void _showStreakAnimation();
    void _showScoreAnimation();
    void _showClassAnimation();

    engine::Ref<ResultPreData_Battle> _preData;
    ui::Element _layout;
    ui::Element _charaJump;
    ui::Element _classChange;
    ui::Element _banner;
    ui::Element _streak;
    ui::Element _score;
    ui::Element _scoreText;
    ui::Element _fans;
    ui::Element _fanBalloon;
    ui::Element _ranking;
    ui::Element _rankingBalloon;
};
