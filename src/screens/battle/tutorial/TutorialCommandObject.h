#pragma once

#include "battle/engine/script/ScriptTypes.h"
#include "engine/base/Object.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Action;
class Node;
}  // namespace engine

/// One command of the battle script as the tutorial plays it: what it does as it starts, how it knows that it is
/// done, what it does at its end, and the trigger that then tells the script.
class TutorialCommandObject : public engine::Object {
public:
    using Start = std::function<void(TutorialCommandObject&)>;
    using Update = std::function<bool(TutorialCommandObject&, float)>;
    using End = std::function<void(TutorialCommandObject&)>;

    static TutorialCommandObject* create(eScriptCommandType type) { return engine::make<TutorialCommandObject>(type); }
    explicit TutorialCommandObject(eScriptCommandType type) : mCommandType(type) {}

    engine::Node* getNode(const std::string& name) const;
    int32_t getInt(const std::string& name) const;
    /// Ends it with the trigger of a finished command: its type and sender.
    void endWithCommandEnd(int32_t sender);

    int32_t mUnused = 0;
    eScriptCommandType mCommandType;
    float mTime = 0;
    eScriptTriggerType mTriggerType = SCRIPT_TRIGGER_NONE;
    std::string mTriggerText;
    std::vector<int32_t> mTriggerValues;
    std::map<std::string, engine::Ref<engine::Action>> mActions;
    std::map<std::string, engine::Ref<engine::Node>> mNodes;
    std::map<std::string, int32_t> mInts;
    std::map<std::string, std::string> mTexts;
    Start mStartFunc;
    Update mUpdateFunc;
    End mEndFunc;
};
