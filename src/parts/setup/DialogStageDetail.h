#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/touch/ButtonGroup.h"

#include <array>
#include <vector>

class CharaSprite;
class HolizontalLoopPageController;
class ScrollFrameParts;

/// What a stage holds before it is played, on pages that turn in a loop: its bosses, its missions and what it can
/// drop. It reads only the master data and the player's clear record.
class DialogStageDetail : public TNodeObject<DialogStageDetail, DialogBase> {
public:
    static constexpr const char* REWARD_CSB = "menu/04_map/ui_04_DialogStageReward_0.csb";
    static constexpr const char* MISSION_CSB = "menu/04_map/ui_04_DialogStageMission.csb";
    static constexpr const char* ENEMY_CSB = "menu/04_map/ui_04_DialogStageEnemy.csb";
    static constexpr const char* FRAME_CSB = "menu/04_map/ui_04_DialogStageDetailConfirm.csb";
    static constexpr const char* OK_BUTTON_CSB = "menu/00_common/ui_00_ScrollFrame_L_btn1.csb";
    static constexpr int32_t BATTLES = 4;
    static constexpr int32_t GRID_COLUMNS = 5;
    static constexpr float GRID_MARGIN = 56;
    static constexpr float GRID_STEP = 93;
    static constexpr float ICON_SCALE = 0.82f;
    static constexpr int32_t SCROLL_BAR_FROM = 11;

    enum eMode : int32_t { MODE_REWARD = 0, MODE_MISSION = 1, MODE_ENEMY = 2, MODE_COUNT = 3 };
    enum eButton : int32_t { BUTTON_CLOSE = 0, BUTTON_BACK = 1, BUTTON_NEXT = 2 };
    enum class eDirection : int32_t { Previous, Next };

    /// One drop that the stage can give.
    struct st_drop_item_info {
        int32_t drop_type = 0;
        int32_t param00 = 0;
        int32_t param01 = 0;
        int32_t is_rare = 0;
        bool operator==(const st_drop_item_info&) const = default;
    };

    void setup(int32_t stageId, bool hasMission);
    void renew();
    void setPage(int32_t index, bool animated);
    int32_t getCurrentPageIndex() const;
    void scrollPage(eDirection direction);
    void onButtonAction(eButton button);
    void setEnemyDetailTab(int32_t tab, int32_t stageId);

    /// The weak point of a boss of this attribute.
    static int32_t weakPointAttribute(int32_t attribute);
    /// The normal and the rare drops of a stage, each without repeats.
    static void _prepareDropVector(int32_t stageId, std::vector<st_drop_item_info>& normal,
                                   std::vector<st_drop_item_info>& rare);

    bool hasMission() const { return _hasMission; }
    int32_t getCurrentEnemyTab() const { return _currentEnemyTab; }
    const std::array<int32_t, BATTLES>& getBossUnitIds() const { return _bossUnitIds; }
    ui::Element getContent(eMode mode) const { return _contents[mode]; }
    ui::Element getFrame(eMode mode) const { return _frames[mode]; }
    HolizontalLoopPageController* getPageController() const { return _pages; }

private:
    void _setScroll(eMode mode, int32_t title);
    void _initPartsOnPage(eMode mode);
    void _setScrollPageEnable();
    void _renewReward();
    void _renewMission();
    void _renewEnemy();
    void _fillGrid(engine::Node* view, const std::vector<st_drop_item_info>& drops);
    void _playAnim(eMode mode);

    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    HolizontalLoopPageController* _pages = nullptr;  // a child
    std::array<ui::Element, MODE_COUNT> _frames;
    std::array<ui::Element, MODE_COUNT> _contents;
    std::array<engine::Ref<ScrollFrameParts>, MODE_COUNT> _scrollFrames;
    std::array<ui::Element, MODE_COUNT> _fades;
    int32_t _stageId = 0;
    bool _hasMission = false;
    std::array<int32_t, BATTLES> _bossUnitIds{};
    int32_t _currentEnemyTab = 0;
    CharaSprite* _bossSprite = nullptr;
};
