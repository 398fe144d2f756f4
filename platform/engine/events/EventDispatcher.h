#pragma once

#include "engine/events/Listeners.h"

#include <map>
#include <unordered_map>

namespace engine {

/// Custom events that the engine itself knows.
namespace eventNames {
inline constexpr const char* rendererRecreated = "event_renderer_recreated";
/// Sent as the director shuts down or is reset, before the caches are emptied.
inline constexpr const char* directorReset = "director_reset";
}  // namespace eventNames

/// Delivers events to the listeners of negative fixed priority, then to those of nodes, front-most first, then to
/// the other fixed priorities. Dispatch is synchronous and may be nested.
class EventDispatcher {
public:
    void add(Listener* listener, Node* node);
    void add(Listener* listener, int32_t fixedPriority);
    void remove(Listener* listener);
    void removeAll(Node* node);
    /// Removes every listener of a custom event.
    void removeAll(const std::string& eventName);

    /// Listens to a custom event at a fixed priority for as long as the result is kept.
    [[nodiscard]] Subscription subscribe(const std::string& name, std::function<void(CustomEvent&)> onEvent,
                                         int32_t priority = 1);
    void dispatch(const std::string& name, const void* payload = nullptr);

    /// While off, touches and keys reach nobody, except that a claimed touch that ends is cancelled.
    void setInputEnabled(bool enabled) { _inputEnabled = enabled; }
    bool isInputEnabled() const { return _inputEnabled; }

    void dispatchTouch(TouchPhase phase, const Touch& touch);
    void dispatchKey(Key key, bool pressed);
    /// The listeners that would be offered a new touch, in order.
    std::vector<Ref<TouchListener>> getTouchListeners() const;
    /// The listeners that have claimed a finger which is down, in order.
    std::vector<Ref<TouchListener>> getClaimants(int32_t touchId) const;

    /// Forgets the claims and switches the input on.
    void resetInput();

private:
    /// Compares greater for a node that is drawn later: its global z order, then its place at each level of the tree.
    using Depth = std::pair<float, std::vector<std::tuple<int32_t, int32_t, uint64_t>>>;

    static Depth _depthOf(const Node& node);
    template <class T>
    std::vector<Ref<T>> _inOrder(const std::string& channel) const;
    static bool _hears(const Listener& listener);
    /// These two tell whether the touch was swallowed.
    bool _beginTouch(const Touch& touch);
    bool _continueTouch(TouchPhase phase, const Touch& touch);

    std::unordered_map<std::string, std::vector<Ref<Listener>>> _channels;
    std::map<int32_t, std::vector<Ref<TouchListener>>> _claims;
    bool _inputEnabled = true;
};

EventDispatcher& events();

}  // namespace engine
