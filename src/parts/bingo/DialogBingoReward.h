#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

namespace engine {
class ScrollView;
}

/// What one bingo sheet can pay: the rewards of all its lines in one grid, and those of its full house in another.
class DialogBingoReward : public TNodeObject<DialogBingoReward, DialogBase> {
public:
    DialogBingoReward()
        : TNodeObject({.opening = DialogOpening::Scrolled, .buttonsJoinLock = false, .dropsLockOnExit = true})
    {}
    static constexpr const char* CSB_FILE = "menu/03_home/ui_03_DialogBingoReward.csb";
    static constexpr const char* LINES_VIEW = "BingoReward/bg_WindowImage/pq_IconScrollViewNomal";
    static constexpr const char* HOUSE_VIEW = "CompleteReward/bg_WindowImage_0/pq_IconScrollViewNomal";

    struct st_reward_item_info {
        int32_t objectType = 0;
        int32_t objectId = 0;
        int32_t amount = 0;
        bool operator==(const st_reward_item_info&) const = default;
    };

    void setup(int32_t eventId, int32_t sheetId);
    void update(float) override {}

    /// Each reward once, in table order.
    static std::vector<st_reward_item_info> getBingoRewards(int32_t eventId, int32_t sheetId);
    /// As the table lists them, repeats kept.
    static std::vector<st_reward_item_info> getFullhouseRewards(int32_t eventId, int32_t sheetId);
    /// Five a row, 93 apart, from (48, 50 below the top).
    static void fillIcons(engine::ScrollView* view, const std::vector<st_reward_item_info>& rewards);

private:
    void listRewardItems(int32_t eventId, int32_t sheetId);
};
