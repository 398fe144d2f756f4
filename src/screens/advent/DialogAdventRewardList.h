#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <map>

struct AdventAchieveRewardInfo;

namespace engine {
class ScrollView;
}

/// Every points reward of the current descent event, a row for each number of points, with the rows that the
/// player has reached marked.
class DialogAdventRewardList : public TNodeObject<DialogAdventRewardList, DialogBase> {
public:
    DialogAdventRewardList() : TNodeObject({.buttonsJoinLock = false, .dropsLockOnExit = true}) {}
    static constexpr const char* CSB_FILE = "menu/34_DescentEvent/ui_34_RewardWindow.csb";
    using Groups = std::map<int32_t, std::vector<const AdventAchieveRewardInfo*>>;

    void initSetup();
    /// Ascending by need_point; each group keeps the table's order.
    static Groups groupRewards(const std::vector<const AdventAchieveRewardInfo*>& rewards);

private:
    void setupButtons();
    void initializeList();
    void initializeScrollView(engine::ScrollView* view, int32_t rows, float rowHeight, float gap, float margin);
    void initializeElement(engine::ScrollView* view, const Groups& groups, float rowHeight, float gap, float x,
                           float yOffset, float margin);

    Callback _close;
};
