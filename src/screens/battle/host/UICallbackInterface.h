#pragma once

#include "base/sound/SoundIndex.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class Node;
}

/// Binds the taps and keys that a layout names on its nodes, in their custom data as {"tap": NAME} or
/// {"key": NAME}, to the functions that the owner registers by those names.
class UICallbackInterface {
public:
    virtual ~UICallbackInterface() = default;

    /// Replaces any action of that name.
    void setTapAction(const std::string& name, std::function<void()> action, eSE_INDEX sound);

protected:
    virtual void _setCallback(engine::Node* root);
    virtual void _onKeyEvent(engine::Node* node, const std::string& name);
    virtual void _onTapEvent(engine::Node* node, const std::string& name);

private:
    struct TapAction {
        std::function<void()> action;
        eSE_INDEX sound = SE_NONE;
    };

    void _bind(engine::Node* node);

    std::map<std::string, TapAction> _actions;
};
