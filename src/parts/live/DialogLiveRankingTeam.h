#pragma once

#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/touch/ButtonGroup.h"

#include <array>

class CharaIconNode;
class ScrollFrameParts;

/// The team of up to four dancers, with their levels, with which another player set a ranked high score.
class DialogLiveRankingTeam : public TNodeObject<DialogLiveRankingTeam> {
public:
    static constexpr const char* CSB_BODY = "menu/36_LiveEvent/ui_36_HiscoreTeam.csb";
    static constexpr const char* TITLE = "ハイスコア達成チーム情報";

    struct UnitData {
        int32_t unitId = 0;
        int32_t level = 0;
    };

    bool setup(const std::array<UnitData, 4>& team);
    void onCloseButtonAction();

private:
    void _pushMemberWork(const UnitData& unit);
    void _renew();

    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    engine::Ref<ScrollFrameParts> _frame;
    ui::Element _body;
    std::vector<engine::Ref<CharaIconNode>> _members;
};
