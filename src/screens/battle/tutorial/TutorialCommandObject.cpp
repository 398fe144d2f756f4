/*
 * Looks up a tutorial command's named nodes and numbers, and sets the trigger that ends it.
 */
#include "screens/battle/tutorial/TutorialCommandObject.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

engine::Node* TutorialCommandObject::getNode(const std::string& name) const
{
    const auto found = mNodes.find(name);
    return found == mNodes.end() ? nullptr : found->second.get();
}

// A missing name and a stored 0 look the same to the caller.
int32_t TutorialCommandObject::getInt(const std::string& name) const
{
    const auto found = mInts.find(name);
    return found == mInts.end() ? 0 : found->second;
}

void TutorialCommandObject::endWithCommandEnd(int32_t sender)
{
    mTriggerType = SCRIPT_TRIGGER_COMMAND_END;
    // Replaces any earlier values; the command type comes first, then the sender.
    mTriggerValues = {static_cast<int32_t>(mCommandType), sender};
}
