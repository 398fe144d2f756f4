/*
 * Offers two answers, "retire" and "cancel". Each setter stores an action and its sound under that
 * name, to be run by the tap that carries it.
 */
#pragma once

#include "screens/battle/host/StageLayer_PopupWindow.h"

/// Asks whether to leave the battle.
class StageLayer_Retire : public StageLayer_PopupWindow {
public:
    static StageLayer_Retire* create(StageController* controller);

    bool setup(StageController* controller);
    void setCallbackRetire(std::function<void()> action, eSE_INDEX sound)
    {
        setTapAction("retire", std::move(action), sound);
    }
    void setCallbackCancel(std::function<void()> action, eSE_INDEX sound)
    {
        setTapAction("cancel", std::move(action), sound);
    }
};
