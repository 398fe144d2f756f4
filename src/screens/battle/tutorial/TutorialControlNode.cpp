/*
 * Passes the battle script's commands to the handlers that a subclass puts in mHandlers, and sends
 * triggers back to the script. The listener is made in init, joins the dispatcher when the enter
 * transition finishes and is released when the exit transition starts, so commands are heard only
 * between those two calls.
 */
#include "screens/battle/tutorial/TutorialControlNode.h"

#include "battle/engine/script/CScriptManager.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"

namespace {

constexpr int32_t LISTENER_PRIORITY = 1;

}  // namespace

bool TutorialControlNode::init()
{
    if (!Node::init())
        return false;
    mListener = engine::make<engine::CustomListener>(ScriptEvent::COMMAND,
                                                     [this](engine::CustomEvent& event) { onReceiveEvent(event); });
    return true;
}

void TutorialControlNode::onEnterTransitionFinished()
{
    Node::onEnterTransitionFinished();
    if (mListener)
        engine::events().add(mListener, LISTENER_PRIORITY);
    scheduleUpdate();
}

void TutorialControlNode::onExitTransitionStarted()
{
    unscheduleUpdate();
    if (mListener) {
        engine::events().remove(mListener);
        mListener = nullptr;
    }
    Node::onExitTransitionStarted();
}

void TutorialControlNode::onReceiveEvent(engine::CustomEvent& event)
{
    event.stopPropagation();
    const auto* command = event.get<const ScriptCommandData>();
    if (!command)
        return;
    // A command whose type has no handler is dropped here, although its event has already been
    // stopped.
    if (const auto handler = mHandlers.find(command->type); handler != mHandlers.end())
        handler->second(*command);
}

void TutorialControlNode::sendTrigger(eScriptTriggerType type, const std::string* text,
                                      const std::vector<int32_t>* values)
{
    ScriptTriggerData trigger;
    trigger.type = type;
    // Null text or values leave that field of the trigger at its default.
    if (text)
        trigger.text = *text;
    if (values)
        trigger.values = *values;
    CScriptManager::sendScriptTrigger(&trigger);
}
