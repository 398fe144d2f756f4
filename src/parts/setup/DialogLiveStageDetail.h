#pragma once

#include "parts/live/LiveEventRankingList.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/touch/ButtonGroup.h"

#include <array>

class CharaSprite;
class HolizontalLoopPageController;
class ScrollFrameParts;
class ServerAPICall;

/// A live stage before it is played, on pages that turn in a loop: its bosses, its missions (when it has any), its
/// high score ranking and the player's record. It opens on the record. A tap on a dancer of the ranking shows that
/// player's team.
class DialogLiveStageDetail : public TNodeObject<DialogLiveStageDetail, DialogBase>, public ILiveRankingParent {
public:
    static constexpr const char* ENEMY_CSB = "menu/04_map/ui_04_DialogStageEnemy.csb";
    static constexpr const char* MISSION_CSB = "menu/04_map/ui_04_DialogStageMission.csb";
    static constexpr const char* RECORD_CSB = "menu/36_LiveEvent/ui_36_LiveRecord.csb";
    static constexpr const char* FRAME_CSB = "menu/04_map/ui_04_DialogStageDetailConfirm.csb";
    static constexpr const char* OK_BUTTON_CSB = "menu/00_common/ui_00_ScrollFrame_L_btn1.csb";
    static constexpr int32_t BATTLES = 4;
    enum Page : int32_t { PAGE_ENEMY = 0, PAGE_MISSION = 1, PAGE_RANKING = 2, PAGE_RECORD = 3, PAGE_COUNT = 4 };
    enum Button : int32_t { BUTTON_CLOSE = 0, BUTTON_PREVIOUS = 1, BUTTON_NEXT = 2 };

    /// "12,-3,x7" is 12, -3 and 7: digits make the number, a minus before any digit makes it negative, a comma ends
    /// it, anything else is passed over.
    static std::vector<int32_t> parseNumberList(const std::string& text);

    void setup(int32_t eventId, int32_t stageId, int32_t stageNumber);
    void setServerAPICall(ServerAPICall* call) { _call = call; }
    void renew();
    void update(float dt) override;
    void setEnemyDetailTab(int32_t tab, int32_t stageId);
    void onButtonAction(Button button);
    /// The number of the page shown.
    int32_t getCurrentPage() const;
    void showPage(Page page);
    bool hasMission() const { return _hasMission; }

    void startCallTeamDialog(const ResponseLiveRankingData* entry, std::function<void()> continuation) override;
    engine::Node* teamDialogHost() override { return this; }
    bool isDisplayTeam() override { return true; }

private:
    void _initPartsOnPage(Page page);
    void _renewMission();
    void _renewRecord();
    void _renewEnemy();

    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    HolizontalLoopPageController* _pages = nullptr;  // a child
    std::array<ui::Element, PAGE_COUNT> _frames;
    std::array<ui::Element, PAGE_COUNT> _contents;
    std::array<engine::Ref<ScrollFrameParts>, PAGE_COUNT> _scrollFrames;
    LiveEventRankingList* _ranking = nullptr;  // the ranking page's content
    ServerAPICall* _call = nullptr;
    int32_t _eventId = 0;
    int32_t _stageId = 0;
    int32_t _stageNumber = 0;
    bool _hasMission = false;
    std::array<int32_t, BATTLES> _bossUnitIds{};
    int32_t _currentEnemyTab = 0;
    CharaSprite* _bossSprite = nullptr;
};
