#pragma once

#include "data/events/EndContentsRankingRecords.h"
#include "engine/scene/Node.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/touch/ButtonGroup.h"
#include "ui/touch/TouchManager.h"

#include <array>
#include <vector>

class EndContentsRewardRanking;
class ScrollFrameParts;
class ServerAPICall;

namespace engine {
class ScrollView;
}

/// The ranking of one season in two tabs, the places round the player's own and the top of the table. Each tab
/// reuses seven rows as its list scrolls; each list is asked for once while the dialog lives.
class DialogEndContentsBattleRanking : public TNodeObject<DialogEndContentsBattleRanking, DialogBase> {
public:
    static constexpr const char* CSB_FILE = "menu/33_battle/ui_33_Window_Ranking.csb";
    static constexpr int32_t MODE_OWN = 1;
    static constexpr int32_t MODE_TOP = 2;
    static constexpr int32_t POOL = 7;
    static constexpr float PITCH = 104;
    using Entries = std::vector<ResponseEndContentsRankingData>;

    ~DialogEndContentsBattleRanking() override;

    /// Builds the dialog on the scene's call object, asks for the player's places, and opens.
    void setup(ServerAPICall* call, int32_t seasonId);
    void open();
    void onCloseButtonAction();
    void pushTab(int32_t mode, bool withSound);
    void setTab(int32_t mode, bool withSound);
    void getRankingData(bool top);
    /// Refills the rows that the scroll has brought into view; the scene calls it every frame while it shows.
    void renew();

    void updateScrollView(engine::ScrollView* view, int32_t count);
    void updateListItem(const Entries& entries, engine::ScrollView* view, int32_t first);
    void initializeScrollViewPositionByIndex(engine::ScrollView* view, int32_t index, bool toBottom);

    /// The end of a ranking request, with the answer's text: a failed or unreadable one leaves the lists as they were.
    void onRankingReturn(bool top, bool succeeded, const std::string& text);

    /// Reads an answer's "response" list; false, with nothing read, for any other text.
    static bool readEntries(const std::string& text, Entries& entries);
    /// The height of the scroll content of a list.
    static float contentHeight(int32_t count) { return static_cast<float>(count) * PITCH - 8 + 20; }

    int32_t getMode() const { return _mode; }
    bool isBusy() const { return _busy; }
    int32_t getFirstShown() const { return _firstShown; }
    const Entries& getEntries(int32_t mode) const { return mode == MODE_OWN ? _ownEntries : _topEntries; }
    engine::ScrollView* getView(int32_t mode) const { return mode == MODE_OWN ? _ownView : _topView; }
    EndContentsRewardRanking* getRow(int32_t mode, int32_t index) const;
    const ui::Element& getBody() const { return _body; }

private:
    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    engine::Ref<ScrollFrameParts> _frame;
    ui::Element _body;
    int32_t _mode = MODE_TOP;
    bool _busy = false;
    int32_t _firstShown = -POOL;
    engine::ScrollView* _topView = nullptr;
    engine::ScrollView* _ownView = nullptr;
    std::array<EndContentsRewardRanking*, POOL> _topRows{};
    std::array<EndContentsRewardRanking*, POOL> _ownRows{};
    Entries _topEntries;
    Entries _ownEntries;
    ServerAPICall* _call = nullptr;
    int32_t _seasonId = 0;
};
