#pragma once

#include "battle/engine/script/ScriptTypes.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>

namespace engine {
class CustomEvent;
class CustomListener;
}  // namespace engine

/// Hears the battle script's commands while it is on screen, hands each to the handler of its type, and reports
/// back to the script with triggers.
class TutorialControlNode : public engine::Node {
public:
    using Handler = std::function<void(const ScriptCommandData&)>;

    bool init() override;
    void onEnterTransitionFinished() override;
    void onExitTransitionStarted() override;

    static void sendTrigger(eScriptTriggerType type, const std::string* text, const std::vector<int32_t>* values);
    virtual void purgeAllObject() {}

protected:
    void onReceiveEvent(engine::CustomEvent& event);

    std::map<eScriptCommandType, Handler> mHandlers;
    engine::Ref<engine::CustomListener> mListener;
};
