#pragma once

#include "battle/engine/controller/StageTypes.h"
#include "engine/events/Listeners.h"

/// The payload of the custom event "StageEvent".
struct StageEventData {
    enum class Kind : int32_t { SetBgmLevel = 1, ChangeTurn, SaveTurnInfo };

    Kind kind = Kind::SaveTurnInfo;
    int32_t level = 0;  ///< with `applyNow`, for SetBgmLevel
    bool applyNow = false;
    eStageTurn current = eStageTurn::Start;  ///< with `previous`, for ChangeTurn
    eStageTurn previous = eStageTurn::Start;
};

/// How the rules speak to the scene. Listeners have run by the time a send returns. The stage scene derives from it.
struct StageEvent {
    static constexpr const char* EVENT_NAME = "StageEvent";

    /// Registers the listener on the node, if there is one.
    static engine::Listener* createStageEventListener(engine::Node* node,
                                                      std::function<void(engine::CustomEvent&)> handler);
    static void sendEvent_setBgmLevel(int32_t level, bool applyNow);
    static void sendEvent_changeTurn(eStageTurn current, eStageTurn previous);
    static void sendEvent_saveTurnInfo();
};
