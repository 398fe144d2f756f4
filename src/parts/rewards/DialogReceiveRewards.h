/*
 * Configures the shared reward dialog for short lists through its grid alone, leaving the base's
 * empty icon hooks in place, so icons stay visible once placed.
 */
#pragma once

#include "parts/rewards/ReceiveRewardsDialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// Three rewards a row in the small scroll.
class DialogReceiveRewards : public TNodeObject<DialogReceiveRewards, ReceiveRewardsDialogBase> {
public:
    using Mode = ReceiveRewardsDialogBase::Mode;
    // The values follow the order of Grid's fields: 3 columns, rows 150 high, columns 144 wide.
    // The scale of 0 skips setScale.
    static constexpr Grid GRID{"menu/13_mission/ui_13_DialogMissionHoushuu.csb",
                               "pq__ScrollFrame_S",
                               3,
                               150,
                               26,
                               112,
                               144,
                               88,
                               0,
                               false,
                               true};

    DialogReceiveRewards() : TNodeObject(GRID) {}
    bool init() override;
};
