#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/touch/ButtonGroup.h"

#include <array>

class LiveRewardLabel;
class ScrollFrameParts;
struct LiveRankingAchieveRewardInfo;
struct LiveScoreAchieveRewardInfo;

namespace engine {
class ScrollView;
}

/// The rewards of a live event in two tabs: the high score rewards, with those received marked, and the ranking
/// rewards, with the band of the player's rank outlined. Each tab pools seven rows, refilled as it scrolls. It is
/// made once and hides when it is closed.
class DialogLiveReward : public TNodeObject<DialogLiveReward, DialogBase> {
public:
    static constexpr const char* CSB_BODY = "menu/36_LiveEvent/ui_36_LiveReward.csb";
    static constexpr const char* CSB_FRAME_HOST = "menu/04_map/ui_04_DialogStageDetailConfirm.csb";
    static constexpr const char* CSB_OK_BUTTON = "menu/00_common/ui_00_ScrollFrame_L_btn1.csb";
    static constexpr const char* TITLE = "ライブイベント報酬";
    static constexpr int32_t POOL = 7;
    static constexpr float ROW_PITCH = 104;
    static constexpr float FIRST_ROW = 116;
    enum Mode : int32_t { MODE_HIGH_SCORE = 1, MODE_RANKING = 2 };

    /// Whether the rank falls in the band; a band whose best rank is 0 holds only its worst.
    static bool isInBand(const LiveRankingAchieveRewardInfo& reward, int32_t rank);
    /// The first row whose label a view shows, so that seven labels cover what is in sight.
    static int32_t firstShownRow(float innerY, float contentHeight, float viewHeight, int32_t count);

    void setRewardData(std::vector<const LiveScoreAchieveRewardInfo*> scoreRewards,
                       std::vector<const LiveRankingAchieveRewardInfo*> rankRewards);
    /// Builds and opens the dialog. Whether the event is on changes nothing in it.
    void setup(bool inSession);
    void open();
    void onCloseButtonAction();
    void setTab(int32_t mode, bool withSound);
    void update(float dt) override;

    int32_t getMode() const { return _mode; }

private:
    void _initParts(const ui::Element& host);
    void _setScrollLimitListener(engine::ScrollView* view);
    void _updateScrollView(engine::ScrollView* view, int32_t count);
    void _resetScrollPos();
    void _renew(int32_t mode, bool force);
    void updateListItem_ScoreReward(const std::vector<const LiveScoreAchieveRewardInfo*>& records,
                                    engine::ScrollView* view, int32_t first, bool force);
    void updateListItem_RankingReward(const std::vector<const LiveRankingAchieveRewardInfo*>& records,
                                      engine::ScrollView* view, int32_t rank, int32_t first, bool force);
    void _initRewardData();

    TouchManager _lock;
    ButtonGroup _buttons;
    engine::Ref<ScrollFrameParts> _frame;
    ui::Element _host;
    ui::Element _body;
    int32_t _mode = MODE_HIGH_SCORE;
    int32_t _firstShown = -POOL;
    engine::ScrollView* _rankingView = nullptr;    // owned by the body
    engine::ScrollView* _highScoreView = nullptr;  // owned by the body
    ui::Element _rankingTab;
    ui::Element _highScoreTab;
    std::array<LiveRewardLabel*, POOL> _highScoreLabels{};  // owned by the views
    std::array<LiveRewardLabel*, POOL> _rankingLabels{};
    std::vector<const LiveScoreAchieveRewardInfo*> _scoreRewards;
    std::vector<const LiveRankingAchieveRewardInfo*> _rankRewards;
    bool _showsRankingGetMarks = false;  ///< Nothing sets it: a ranking reward never shows as received.
};
