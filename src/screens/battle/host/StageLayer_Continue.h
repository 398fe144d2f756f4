#pragma once

#include "screens/battle/host/StageLayer_PopupWindow.h"

/// Offers to play on after a defeat, for a price.
class StageLayer_Continue : public StageLayer_PopupWindow {
public:
    static constexpr float COOP_WAIT_SECONDS = 30;

    static StageLayer_Continue* create(StageController* controller);

    bool setup(StageController* controller);
    void setCallbackOK(std::function<void()> action, eSE_INDEX sound)
    {
        setTapAction("continue", std::move(action), sound);
    }
    void setCallbackCancel(std::function<void()> action, eSE_INDEX sound)
    {
        setTapAction("cancel", std::move(action), sound);
    }
    void onEnterTransitionFinished() override;
    void update(float dt) override;

    /// The whole seconds left to a beaten player of a room.
    static int32_t calcWaitSecondsLeft(float waited);
    /// What the player holds, as the dialog shows it.
    static int64_t clampOwnedCount(int64_t owned);

private:
    void _updateTime();
};
