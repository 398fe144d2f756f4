/*
 * Sends the battle's messages as one custom event whose payload names its kind, so a listener must
 * check the kind before it reads the other fields.
 */
#include "battle/engine/controller/StageEvent.h"

#include "engine/events/EventDispatcher.h"

engine::Listener* StageEvent::createStageEventListener(engine::Node* node,
                                                       std::function<void(engine::CustomEvent&)> handler)
{
    auto* listener = engine::make<engine::CustomListener>(EVENT_NAME, std::move(handler));
    // Without a node the listener is only made and returned, not registered.
    if (node)
        engine::events().add(listener, node);
    return listener;
}

void StageEvent::sendEvent_setBgmLevel(int32_t level, bool applyNow)
{
    // The payload lives on the stack, so a listener must copy what it needs and not keep the
    // pointer.
    StageEventData data{.kind = StageEventData::Kind::SetBgmLevel, .level = level, .applyNow = applyNow};
    engine::events().dispatch(EVENT_NAME, &data);
}

void StageEvent::sendEvent_changeTurn(eStageTurn current, eStageTurn previous)
{
    StageEventData data{.kind = StageEventData::Kind::ChangeTurn, .current = current, .previous = previous};
    engine::events().dispatch(EVENT_NAME, &data);
}

void StageEvent::sendEvent_saveTurnInfo()
{
    StageEventData data{.kind = StageEventData::Kind::SaveTurnInfo};
    engine::events().dispatch(EVENT_NAME, &data);
}
