#pragma once

#include "ui/nodes/TNodeObject.h"

namespace Pemo {

/// A node that calls a function with false every frame; its owner may force a pass by calling it with true.
class Updater : public TNodeObject<Updater> {
public:
    bool init() override
    {
        scheduleUpdate();
        return Node::init();
    }
    void update(float) override
    {
        if (function)
            function(false);
    }

    std::function<void(bool forced)> function;
};

/// Tells the pieces of a screen how far its opening has come.
class OpeningManager {
public:
    struct CallbackType {
        enum Enum : int32_t { None = 0, Initialized = 1, Opened = 2 };
    };

    void addCallback(std::function<void(CallbackType::Enum)> callback) { _callbacks.push_back(std::move(callback)); }
    void callCallbacks(CallbackType::Enum type) const
    {
        for (const auto& callback : std::vector(_callbacks))
            callback(type);
    }

private:
    std::vector<std::function<void(CallbackType::Enum)>> _callbacks;
};

/// Keeps nodes alive while they are out of the scene.
class Retainer {
public:
    void retain(engine::Node* node)
    {
        if (node)
            _nodes.emplace_back(node);
    }

private:
    std::vector<engine::Ref<engine::Node>> _nodes;
};

}  // namespace Pemo
