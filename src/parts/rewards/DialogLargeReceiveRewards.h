#pragma once

#include "parts/rewards/ReceiveRewardsDialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// Five smaller rewards a row in the medium scroll. A long list shows only the rows near the part in sight.
class DialogLargeReceiveRewards : public TNodeObject<DialogLargeReceiveRewards, ReceiveRewardsDialogBase> {
public:
    using Mode = ReceiveRewardsDialogBase::Mode;
    static constexpr Grid GRID{
        "menu/13_mission/ui_13_DialogBlockReceive.csb", "pq_ScrollFrame_M", 5, 94, 22, 57, 94, 58, 0.82f, true, false};
    /// Rows shown about the top one: one above, four below.
    static constexpr int32_t ROWS_ABOVE = 1;
    static constexpr int32_t ROWS_BELOW = 4;

    /// The placed icons, by row.
    struct LocatedRewardIcons {
        struct Located {
            engine::Node* node = nullptr;
            int32_t row = 0;
            int32_t column = 0;
        };
        struct Shown {
            int32_t row = 0;
        };

        std::vector<Located> icons;
        std::vector<std::vector<engine::Node*>> rows;

        void createRowToLocatedList(int32_t columns);
        void setRowVisible(int32_t row, bool visible);
    };

    DialogLargeReceiveRewards() : TNodeObject(GRID) {}
    bool init() override;

    /// Shows the rows about `top`, and hides those shown before.
    void showRowsAbout(int32_t top);
    const LocatedRewardIcons& getLocated() const { return _located; }
    std::vector<int32_t> getShownRows() const;

protected:
    void onIconPlaced(engine::Node* icon, int32_t row, int32_t column) override;
    void onIconsCleared() override;
    void onIconsBuilt() override;
    void onListMoved() override;

private:
    LocatedRewardIcons _located;
    std::vector<LocatedRewardIcons::Shown> _shown;
    int32_t _lastTopRow = 1;
};
