#pragma once

#include "screens/result/ResultLayer_Base.h"
#include "ui/nodes/Element.h"

#include <array>
#include <functional>

struct LiveScoreAchieveRewardInfo;

/// What a live stage scored: the play score, the bonus of each part whose boss fell, and the total against the
/// stage's high score before this play.
class ResultPreData_Live : public ResultPagePreData {
public:
    static constexpr int32_t PART_COUNT = 4;
    struct Part {
        int32_t turns = 0;
        int32_t bonus = 0;
    };
    /// The bonus of a part by its index and turns.
    using BonusOf = std::function<int32_t(int32_t part, int32_t turns)>;

    static ResultPreData_Live* create() { return engine::make<ResultPreData_Live>(); }
    void initWork(const ResultSettingData* setting);
    /// A part played counts at least one turn; a cleared stage has played the part it ended in.
    void compute(int32_t playScore, const std::vector<int32_t>& turns, int32_t partsPlayed, int32_t partsAll,
                 int32_t highScoreBefore, const BonusOf& bonusOf);

    int32_t playScore = 0;
    std::array<Part, PART_COUNT> parts{};
    int32_t totalScore = 0;
    int32_t highScoreBefore = 0;
    bool isNewHighScore = false;
    bool isAllCrushed = false;
};

/// What a new high score brought: the gain added to the event's score, the score rewards that the end's answer
/// reached, and the player's new place.
class ResultPreData_LiveHighScore : public ResultPagePreData {
public:
    struct Reached {
        const LiveScoreAchieveRewardInfo* reward = nullptr;
        std::vector<ResultItemData> items;
    };

    static ResultPreData_LiveHighScore* create() { return engine::make<ResultPreData_LiveHighScore>(); }
    void initWork(const ResultSettingData* setting);
    /// From the answer's "ranking" and "high_score_bonus". An answer that cannot be read keeps the place held before,
    /// with no change and no reward, since the server has confirmed none.
    bool analysisJson(const std::string& text);

    int32_t totalScore = 0;
    int32_t scoreGain = 0;
    int32_t eventScoreBefore = 0;
    int32_t rankingBefore = 0;
    int32_t ranking = 0;
    int32_t rankChange = 0;
    std::vector<const LiveScoreAchieveRewardInfo*> scoreRewards;
    std::vector<Reached> reached;
};

/// The page after every live stage: the play score and the parts' bonuses count up into the total, and a new high
/// score is celebrated.
class ResultLayer_Live : public ResultLayer_Base {
public:
    static constexpr const char* CSB_FILE = "menu/36_LiveEvent/ui_36_Result.csb";
    static constexpr float WAIT_SECONDS = 0.5f;
    static constexpr float COUNT_SECONDS = 3.0f;

    static ResultPagePreData* makePreData(ResultSettingData* setting);

    void setup(ResultSettingData* setting, ResultPagePreData* preData);
    void onEnterTransitionFinished() override;
    void update(float dt) override;

    /// A call that shows or hides the node, when there is one.
    static engine::Action* createAction_NodeVisible(engine::Node* node, bool visible);
    /// A count of a progress from 0 to 1 over that many seconds, calling the function at every step.
    static engine::Action* createAction_Interval(float seconds, std::function<void(float)> step);

    void updateUI_PlayScore(float x);
    void updateUI_TurnBonus(float x);
    void updateUI_TotalScore(float play, float bonus);
    ResultPreData_Live* getPreData() const { return _preData.get(); }

private:
    void _initWork() override {}
    engine::Node* _createBaseCSB() override;
    void _startupAction();

    engine::Ref<ResultPreData_Live> _preData;
    ui::Element _layout;
    ui::Element _charaJump;
};

/// The page after a new high score: the gain adds to the event's score, each score reward passed on the way opens its
/// window, and the player's place moves.
class ResultLayer_LiveHighScore : public ResultLayer_Base {
public:
    static constexpr const char* CSB_FILE = "menu/36_LiveEvent/ui_36_HighScores.csb";
    static constexpr const char* CSB_RANK_CHANGE = "menu/36_LiveEvent/ui_36_RankChange.csb";
    static constexpr float WAIT_SECONDS = 0.5f;
    static constexpr float COUNT_SECONDS = 0.6f;
    static constexpr int32_t SHOWN_RANK_MOST = 99999;

    static ResultPagePreData* makePreData(ResultSettingData* setting);

    void setup(ResultSettingData* setting, ResultPagePreData* preData);
    void onEnterTransitionFinished() override;
    void update(float dt) override;

    void updateUI_StageScore();
    void updateUI_SumScore(float x);
    void updateUI_RankCount();
    void updateUI_RankChange(float x);
    /// Shows the event's score at that share of the gain and the next reward; answers the score shown.
    int32_t updateUI_Reward(float x);
    ResultPreData_LiveHighScore* getPreData() const { return _preData.get(); }

private:
    void _initWork() override {}
    engine::Node* _createBaseCSB() override;
    void _createNodes() override;
    void initUI_RankChange();
    void _startupAction();
    /// Opens the window of the first reward reached that the score shown has passed, at most one a step.
    void _showReachedReward(int32_t shownScore, bool any);
    void showRankChangeDirection(std::function<void()> then);

    engine::Ref<ResultPreData_LiveHighScore> _preData;
    ui::Element _layout;
    ui::Element _rankChange;
    engine::Ref<engine::Node> _nextIcon;
    const LiveScoreAchieveRewardInfo* _iconReward = nullptr;
    bool _iconShown = false;
};
