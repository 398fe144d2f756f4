#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/touch/ButtonGroup.h"

#include <array>

class CharaSprite;
class HolizontalLoopPageController;
class ScrollFrameParts;

/// A ranked battle's opponent team before the battle: one dancer at a time on four tabs, with its picture, name,
/// the attribute it is weak to and its caution text. The stage detail's window with only its enemy page.
class DialogBattleStageDetail : public TNodeObject<DialogBattleStageDetail, DialogBase> {
public:
    static constexpr const char* ENEMY_CSB = "menu/04_map/ui_04_DialogStageEnemy.csb";
    static constexpr const char* FRAME_CSB = "menu/04_map/ui_04_DialogStageDetailConfirm.csb";
    static constexpr const char* OK_BUTTON_CSB = "menu/00_common/ui_00_ScrollFrame_L_btn1.csb";
    static constexpr int32_t TABS = 4;

    enum eMode : int32_t { MODE_REWARD = 0, MODE_MISSION = 1, MODE_ENEMY = 2, MODE_COUNT = 3 };
    enum eButton : int32_t { BUTTON_CLOSE = 0, BUTTON_BACK = 1, BUTTON_NEXT = 2 };
    enum class eDirection : int32_t { Previous, Next };

    /// The opponent's master unit ids in tab order; 0 is an empty tab.
    void setup(const std::array<int32_t, TABS>& unitIds);
    void renew(const std::array<int32_t, TABS>& unitIds);
    void setEnemyDetailTab(int32_t tab);
    void setPage(int32_t index, bool animated);
    void scrollPage(eDirection direction);
    void onButtonAction(eButton button);

    int32_t getCurrentTab() const { return _tab; }
    ui::Element getContent() const { return _content; }

private:
    void _renewEnemy(const std::array<int32_t, TABS>& unitIds);

    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    std::array<int32_t, TABS> _unitIds{};
    int32_t _tab = 0;
    CharaSprite* _sprite = nullptr;  // a child of the content
    HolizontalLoopPageController* _pages = nullptr;
    ui::Element _frame;
    ui::Element _content;
    engine::Ref<ScrollFrameParts> _scroll;
    bool _choosesPages = false;
};
