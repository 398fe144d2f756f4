#pragma once

#include "screens/battle/host/StageLayer_PopupWindow.h"

/// Tells that the room is gone and the battle goes on alone.
class StageLayer_Disconnect : public StageLayer_PopupWindow {
public:
    static StageLayer_Disconnect* create(StageController* controller);

    bool setup(StageController* controller);
    void setCallbackOK(std::function<void()> action, eSE_INDEX sound) { setTapAction("ok", std::move(action), sound); }
};
