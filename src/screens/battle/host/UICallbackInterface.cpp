/*
 * Connects names in a layout's custom data to registered functions. _setCallback walks a node tree
 * once and puts a listener on each node that names a tap or a key; the listener then calls
 * _onTapEvent or _onKeyEvent with that name. Actions are looked up at the moment of the tap, so
 * they may be registered or replaced after binding. The listeners hold a plain pointer to this
 * interface, which therefore has to outlive them.
 */
#include "screens/battle/host/UICallbackInterface.h"

#include "base/sound/SoundUtils.h"
#include "data/json/Json.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"
#include "ui/nodes/NodeUtils.h"

namespace {

/// The names in a node's custom data; empty when it has none or is no JSON object.
std::pair<std::string, std::string> tapAndKeyOf(const engine::Node& node)
{
    const std::string& custom = node.getCustomProperty();
    // Custom data may be something other than JSON, so text that does not start with a brace is
    // dropped before parsing.
    if (custom.empty() || custom.front() != '{')
        return {};
    try {
        const json::Document document(custom);
        const json::Value root = document.root();
        if (!root.isObject())
            return {};
        const auto textOf = [&root](std::string_view name) {
            // A member that is missing or no string reads as empty, which _bind takes as not
            // named.
            const json::Value member = root.find(name);
            return member.isString() ? member.as<std::string>() : std::string();
        };
        return {textOf("tap"), textOf("key")};
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

void UICallbackInterface::setTapAction(const std::string& name, std::function<void()> action, eSE_INDEX sound)
{
    _actions[name] = {std::move(action), sound};
}

void UICallbackInterface::_setCallback(engine::Node* root)
{
    if (!root)
        return;
    // The search covers what lies below the root, so the root is bound on its own.
    _bind(root);
    root->enumerate("//.*", [this](engine::Node* node) {
        _bind(node);
        return false;
    });
}

void UICallbackInterface::_bind(engine::Node* node)
{
    const auto [tap, key] = tapAndKeyOf(*node);
    if (!tap.empty()) {
        // Buttons are tested before widgets in general because they also get the common press
        // animation.
        if (auto* button = dynamic_cast<engine::Button*>(node)) {
            button->setSwallowTouches(true);
            button->setTouchEnabled(true);
            NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(
                button, button, nullptr, [this, node, tap](engine::Widget*, engine::TouchPhase phase) {
                    if (phase == engine::TouchPhase::Ended)
                        _onTapEvent(node, tap);
                    return phase != engine::TouchPhase::Cancelled;
                });
        } else if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
            widget->setSwallowTouches(true);
            widget->setTouchEnabled(true);
            widget->setOnClick([this, node, tap] { _onTapEvent(node, tap); });
        } else {
            engine::TouchListener* touches = node->listenToTouches(true);
            // A plain node gets touches from anywhere on the screen, so it has to check for itself
            // that it is visible and under the finger.
            touches->onBegan = [node](const engine::Touch& touch) {
                return node->isVisibleInTree() && node->containsScreenPoint(touch.location);
            };
            touches->onEnded = [this, node, tap](const engine::Touch&) { _onTapEvent(node, tap); };
        }
    }
    if (!key.empty()) {
        engine::KeyListener* keys = node->listenToKeys();
        keys->onPressed = [this, node, key](engine::KeyEvent& event) {
            // Other keys are stopped too, so none reaches the listeners behind this node, but just
            // the back key triggers the name.
            event.stopPropagation();
            if (event.key == engine::Key::Back)
                _onKeyEvent(node, key);
        };
        keys->onReleased = [](engine::KeyEvent& event) { event.stopPropagation(); };
    }
}

void UICallbackInterface::_onKeyEvent(engine::Node*, const std::string&) {}

void UICallbackInterface::_onTapEvent(engine::Node*, const std::string& name)
{
    const auto found = _actions.find(name);
    if (found == _actions.end())
        return;
    // The action may close the menu that holds this interface.
    const TapAction action = found->second;
    // The sound comes before the action, since nothing of this object may be used once the action
    // has run.
    if (action.sound != SE_NONE)
        SoundUtils::playSe(action.sound);
    if (action.action)
        action.action();
}
