#pragma once

#include "engine/widgets/Widget.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

#include <array>
#include <functional>

class TitleMiniIconNode;
struct ResponseLiveRankingData;

namespace engine {
class ScrollView;
}  // namespace engine

/// Whoever shows a live ranking, and can fetch and show the team with which a ranked player set a score.
class ILiveRankingParent {
public:
    virtual ~ILiveRankingParent() = default;
    /// Fetches the team of that row's player, then runs the continuation.
    virtual void startCallTeamDialog(const ResponseLiveRankingData* entry, std::function<void()> continuation) = 0;
    /// Where the team's dialog goes.
    virtual engine::Node* teamDialogHost() = 0;
    virtual bool isDisplayTeam() = 0;
};

/// One row of a live ranking: rank or medal, title, name, high score and the player's leading dancer, which a tap
/// asks the parent to show the team of.
class LiveEventRanking : public TNodeObject<LiveEventRanking> {
public:
    static constexpr const char* CSB_ROW = "menu/36_LiveEvent/ui_36_RankingList.csb";
    static constexpr int32_t SHOWN_RANK_MOST = 99999;

    bool setup(const ResponseLiveRankingData* entry, const engine::Vec2* position, bool highlighted);
    /// Nothing at all for the entry already shown.
    void renew(const ResponseLiveRankingData* entry, const engine::Vec2* position, bool highlighted, bool total);
    void setElementOffset(int32_t x, int32_t y);
    void setParent(ILiveRankingParent* parent) { _parent = parent; }

private:
    void _callTeamDialog(const ResponseLiveRankingData* entry);
    void _callTeamDialogSub();

    const ResponseLiveRankingData* _entry = nullptr;
    engine::Ref<engine::Node> _layout;
    ILiveRankingParent* _parent = nullptr;
    bool _total = false;
    engine::Vec2 _elementOffset{242, 64};
    ui::Element _rank;
    ui::Element _rankNumber;
    ui::Element _name;
    ui::Element _title;
    ui::Element _score;
    ui::Element _label;
    ui::Element _charaHolder;
    ui::Element _userFrame;
    ui::Element _background;
    ui::Element _ownBackground;
    TitleMiniIconNode* _titleIcon = nullptr;  // a child
};

/// A live ranking in two tabs, the top ranks and the ranks around the player, each pooling seven rows.
class LiveEventRankingList : public TNodeObject<LiveEventRankingList> {
public:
    static constexpr const char* CSB_LIST = "menu/36_LiveEvent/ui_36_LiveRanking.csb";
    static constexpr int32_t POOL = 7;
    enum Mode : int32_t { MODE_AROUND = 1, MODE_TOP = 2 };
    using Entries = std::vector<ResponseLiveRankingData>;

    /// Whether the row is the local player's: same shard as this device's and the player's own id.
    static bool isOwnEntry(const ResponseLiveRankingData& entry, int32_t userId);

    void setup(const Entries* top, const Entries* own, ILiveRankingParent* parent);
    void setRankingData(const Entries* top, const Entries* own);
    void setTab(int32_t mode, bool withSound);
    void renew(int32_t userId, bool force, bool total);
    void resetScrollPos();
    void setElementPosParam(float x, float margin, float pitch);
    /// Hears touches on the view, or the tab button, of the top ranks (MODE_TOP) or of the ranks around the player.
    void setTouchEventListenerToScrollView(int32_t mode, engine::TouchHandler listener);
    void setTouchEventListenerToTabButton(int32_t mode, engine::TouchHandler listener);
    int32_t getMode() const { return _mode; }

private:
    void _updateScrollView(engine::ScrollView* view, size_t count);
    void _updateListItem(const Entries& list, engine::ScrollView* view, int32_t userId, int32_t first, bool force,
                         bool total);
    float _contentHeight(size_t count) const;

    int32_t _mode = MODE_TOP;
    bool _needsRefresh = true;
    bool _total = false;
    int32_t _firstShown = -POOL;
    engine::ScrollView* _topView = nullptr;  // owned by the layout
    engine::ScrollView* _ownView = nullptr;
    engine::Widget* _topTabButton = nullptr;  // owned by the layout
    engine::Widget* _ownTabButton = nullptr;
    ui::Element _topTab;
    ui::Element _ownTab;
    std::array<LiveEventRanking*, POOL> _topRows{};
    std::array<LiveEventRanking*, POOL> _ownRows{};
    const Entries _empty;
    const Entries* _top = &_empty;
    const Entries* _own = &_empty;
    float _elementX = 242;
    float _margin = 77;
    float _pitch = 141;
};
