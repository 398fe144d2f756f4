/*
 * Files listeners under channel names and delivers custom events, keys and touches to them. Each
 * delivery walks a sorted snapshot of strong handles and checks every listener again just before
 * its call, so handlers may add, remove or disable listeners as they run. Listeners that accept
 * the start of a touch claim that finger, and its later phases go to them alone among the touch
 * listeners; what they do not swallow goes on to the multi-touch listeners. A listener added for a
 * node is also in that node's own list, and add() and remove() keep both in step.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/scene/Node.h"

namespace engine {

namespace {

const char* const touchChannel = "touch";
const char* const multiTouchChannel = "touches";
const char* const keyChannel = "key";

std::string customChannel(const std::string& name)
{
    // The prefix keeps a custom event named "touch" out of the touch channel, whose entries are
    // cast to TouchListener.
    return "custom:" + name;
}

/// Calls a copy, since a handler may replace itself.
template <class Function, class... Args>
void callCopy(Function handler, Args&&... args)
{
    if (handler)
        handler(std::forward<Args>(args)...);
}

}  // namespace

void Listener::remove()
{
    events().remove(this);
}

TouchListener::TouchListener() : Listener(touchChannel) {}

MultiTouchListener::MultiTouchListener() : Listener(multiTouchChannel) {}

KeyListener::KeyListener() : Listener(keyChannel) {}

CustomListener::CustomListener(const std::string& name, std::function<void(CustomEvent&)> onEvent)
    : Listener(customChannel(name)), onEvent(std::move(onEvent))
{}

void EventDispatcher::add(Listener* listener, Node* node)
{
    // Comes first because it detaches a registered listener from its former node. Priority 0 puts
    // node listeners between the negative and the positive fixed priorities.
    add(listener, 0);
    listener->_node = node;
    node->_ownListeners.push_back(listener);
}

void EventDispatcher::add(Listener* listener, int32_t fixedPriority)
{
    // Taken before the removal, which may drop the last other reference.
    Ref<Listener> held = listener;
    remove(listener);
    listener->_priority = fixedPriority;
    listener->_registered = true;
    _channels[listener->_channel].push_back(std::move(held));
}

void EventDispatcher::remove(Listener* listener)
{
    // Clearing the flag here makes a second removal, or one of a listener that was never added, do
    // nothing.
    if (!listener || !std::exchange(listener->_registered, false))
        return;
    const Ref<Listener> held = listener;
    if (Node* node = std::exchange(listener->_node, nullptr))
        std::erase(node->_ownListeners, listener);
    std::erase(_channels[listener->_channel], listener);
}

void EventDispatcher::removeAll(Node* node)
{
    // remove() erases from this same list, so the last entry is read afresh each time.
    while (!node->_ownListeners.empty())
        remove(node->_ownListeners.back());
}

void EventDispatcher::removeAll(const std::string& eventName)
{
    // Loops over a copy, as remove() erases from the channel itself.
    for (Listener* listener : std::vector(_channels[customChannel(eventName)]))
        remove(listener);
}

Subscription EventDispatcher::subscribe(const std::string& name, std::function<void(CustomEvent&)> onEvent,
                                        int32_t priority)
{
    auto* listener = make<CustomListener>(name, std::move(onEvent));
    add(listener, priority);
    return Subscription(listener);
}

bool EventDispatcher::_hears(const Listener& listener)
{
    return listener._registered && listener._enabled && (!listener._node || listener._node->isActive());
}

EventDispatcher::Depth EventDispatcher::_depthOf(const Node& node)
{
    // Within one parent the order is: children behind, parts behind, the parent itself, parts, children.
    enum Band : int32_t { childBehind, partBehind, itself, partInFront, childInFront };
    // Built from the node up to the root, then reversed so that comparison starts at the root. A
    // parent and its child share a beginning; then the parent has itself (2) against childInFront
    // (4) or childBehind (0), which settles who is in front.
    Depth depth{node._globalZOrder, {{itself, 0, 0}}};
    for (const Node* step = &node; step; step = step->_parent) {
        const bool behind = step->_localZOrder < 0;
        const Band band = step->_isPart ? (behind ? partBehind : partInFront) : (behind ? childBehind : childInFront);
        // Among siblings of one band the local z order decides, then the arrival order.
        depth.second.emplace_back(band, step->_localZOrder, step->_arrivalOrder);
    }
    std::ranges::reverse(depth.second);
    return depth;
}

template <class T>
std::vector<Ref<T>> EventDispatcher::_inOrder(const std::string& channel) const
{
    const auto found = _channels.find(channel);
    if (found == _channels.end())
        return {};

    std::vector<std::pair<Listener*, Depth>> ranked;
    for (Listener* listener : found->second) {
        // Listeners without a node get an empty depth, so they tie with each other; those whose
        // node is not running are left out.
        if (!listener->_node)
            ranked.emplace_back(listener, Depth());
        else if (listener->_node->isRunning())
            ranked.emplace_back(listener, _depthOf(*listener->_node));
    }
    // Sorts by priority, at priority 0 nodes before fixed listeners, then greater depth first.
    // Being stable, it leaves ties in the order they were added.
    std::ranges::stable_sort(ranked, [](const auto& a, const auto& b) {
        const auto group = [](const Listener* listener) { return std::pair(listener->_priority, !listener->_node); };
        return group(a.first) != group(b.first) ? group(a.first) < group(b.first) : a.second > b.second;
    });

    std::vector<Ref<T>> listeners;
    // The cast relies on each channel holding a single listener type.
    for (const auto& entry : ranked)
        listeners.push_back(static_cast<T*>(entry.first));
    return listeners;
}

void EventDispatcher::dispatch(const std::string& name, const void* payload)
{
    CustomEvent event(name, const_cast<void*>(payload));
    for (CustomListener* listener : _inOrder<CustomListener>(customChannel(name))) {
        // The snapshot keeps the listener alive but not its node, which the handler might
        // otherwise destroy while it runs.
        const Ref<Node> held = listener->_node;
        if (_hears(*listener) && !event.isStopped())
            callCopy(listener->onEvent, event);
    }
}

void EventDispatcher::dispatchKey(Key key, bool pressed)
{
    KeyEvent event(key);
    for (KeyListener* listener : _inOrder<KeyListener>(keyChannel)) {
        const Ref<Node> held = listener->_node;
        // Tested for each listener, since an earlier handler may have switched the input off.
        if (_inputEnabled && _hears(*listener) && !event.isStopped())
            callCopy(pressed ? listener->onPressed : listener->onReleased, event);
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Touch& touch)
{
    const bool swallowed = phase == TouchPhase::Began ? _beginTouch(touch) : _continueTouch(phase, touch);
    if (swallowed || !_inputEnabled)
        return;
    for (MultiTouchListener* listener : _inOrder<MultiTouchListener>(multiTouchChannel)) {
        const Ref<Node> held = listener->_node;
        if (_hears(*listener))
            callCopy(listener->onTouches, phase, std::vector{touch});
    }
}

bool EventDispatcher::_beginTouch(const Touch& touch)
{
    // A new touch starts without claims left over from an earlier use of the same id.
    _claims.erase(touch.id);
    for (TouchListener* listener : getTouchListeners()) {
        const Ref<Node> held = listener->_node;
        // Copied as in callCopy, which cannot be used here because the answer is needed.
        const auto onBegan = listener->onBegan;
        if (!_hears(*listener) || !onBegan || !onBegan(touch))
            continue;
        // Claims add up until one swallows: if A claims without swallowing and B claims and
        // swallows, both are recorded and a listener after B is never asked.
        _claims[touch.id].push_back(listener);
        if (listener->swallows)
            return true;
    }
    return false;
}

bool EventDispatcher::_continueTouch(TouchPhase phase, const Touch& touch)
{
    const auto claimants = getClaimants(touch.id);
    // The claims go before the handlers run, so getClaimants() no longer reports a lifted finger.
    // A move while the input is off reaches nobody but leaves the claims in place.
    if (phase != TouchPhase::Moved)
        _claims.erase(touch.id);
    else if (!_inputEnabled)
        return true;

    // While the input is off a lifted finger must not count as a click, but whoever it pressed has to let go.
    const bool completes = phase == TouchPhase::Ended && _inputEnabled;
    const auto handler = phase == TouchPhase::Moved ? &TouchListener::onMoved
                         : completes                ? &TouchListener::onEnded
                                                    : &TouchListener::onCancelled;
    for (TouchListener* listener : claimants) {
        const Ref<Node> held = listener->_node;
        if (_hears(*listener))
            callCopy(listener->*handler, touch);
    }
    // _beginTouch stops at the first claimant that swallows, so only the last one needs checking.
    return !claimants.empty() && claimants.back()->swallows;
}

std::vector<Ref<TouchListener>> EventDispatcher::getTouchListeners() const
{
    auto listeners = _inOrder<TouchListener>(touchChannel);
    std::erase_if(listeners, [&](const TouchListener* listener) { return !_inputEnabled || !_hears(*listener); });
    return listeners;
}

std::vector<Ref<TouchListener>> EventDispatcher::getClaimants(int32_t touchId) const
{
    const auto found = _claims.find(touchId);
    return found == _claims.end() ? std::vector<Ref<TouchListener>>() : found->second;
}

void EventDispatcher::resetInput()
{
    // The claimants are not told; no cancel is sent.
    _claims.clear();
    _inputEnabled = true;
}

EventDispatcher& events()
{
    // Never deleted, so it can still be used by objects destroyed as the program exits.
    static auto* dispatcher = new EventDispatcher;
    return *dispatcher;
}

}  // namespace engine
