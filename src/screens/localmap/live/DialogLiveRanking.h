#pragma once

#include "parts/live/LiveEventRankingList.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/touch/ButtonGroup.h"

class ScrollFrameParts;
class ServerAPICall;

/// The rankings of a live event: the whole event's sum of high scores and, page by page, each stage that the player
/// has played, each in the list's two tabs. A tap on a dancer of a stage page shows that player's team.
class DialogLiveRanking : public TNodeObject<DialogLiveRanking, DialogBase>, public ILiveRankingParent {
public:
    static constexpr const char* CSB_FRAME_HOST = "menu/04_map/ui_04_DialogStageDetailConfirm.csb";
    static constexpr const char* CSB_OK_BUTTON = "menu/00_common/ui_00_ScrollFrame_L_btn1.csb";

    /// "ライブイベントランキング" for kind 0, "ステージ１ ランキング" and on for the stages, in full-width digits.
    static std::string pageTitle(int32_t kind);

    void setup(int32_t eventId);
    void setServerAPICall(ServerAPICall* call) { _call = call; }
    void open();
    void onCloseButtonAction();
    /// The kind of the page shown: 0 the whole event, k the event's k-th stage.
    int32_t getCurrentPage() const;
    bool setPageWithTab(int32_t page, int32_t mode, bool withSound);
    bool setPage(int32_t page, bool withSound) { return setPageWithTab(page, _list ? _list->getMode() : 0, withSound); }
    bool pushNext();
    bool pushPrev();
    void setTab(int32_t mode, bool withSound);
    void update(float dt) override;
    const std::vector<int32_t>& getPages() const { return _pages; }

    void startCallTeamDialog(const ResponseLiveRankingData* entry, std::function<void()> continuation) override;
    engine::Node* teamDialogHost() override { return this; }
    bool isDisplayTeam() override { return true; }

private:
    void _initParts(const ui::Element& host);
    void _initPages();
    void _renew(int32_t userId, bool force);

    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    engine::Ref<ScrollFrameParts> _frame;
    ui::Element _host;
    std::vector<int32_t> _pages;
    std::vector<int32_t> _stageIds;
    int32_t _currentPage = 0;
    int32_t _eventId = 0;
    LiveEventRankingList* _list = nullptr;  // held by the frame
    ServerAPICall* _call = nullptr;
};
