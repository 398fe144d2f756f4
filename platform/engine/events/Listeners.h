#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

/// One finger, in world coordinates. The first finger down has id 0.
struct Touch {
    int32_t id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 delta() const { return location - previousLocation; }
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

enum class Key : int32_t { None = 0, Back = 6, Backspace = 7, Enter = 10 };

class Event {
public:
    /// Keeps the event from the listeners that have not seen it yet.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

private:
    bool _stopped = false;
};

struct KeyEvent : Event {
    explicit KeyEvent(Key key) : key(key) {}

    Key key;
};

struct CustomEvent : Event {
    CustomEvent(std::string name, void* payload) : name(std::move(name)), payload(payload) {}

    /// The payload as the type that the sender passed; valid only during the dispatch.
    template <class T>
    T* get() const
    {
        return static_cast<T*>(payload);
    }

    std::string name;
    void* payload;
};

/// A listener of a node hears events while the node is in the running scene and not paused, visible or not, and goes
/// when the node is destroyed. One of fixed priority stays until it is removed.
class Listener : public Object {
public:
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// Takes effect at once, even during a dispatch.
    void remove();
    /// Null for a fixed priority.
    Node* getNode() const { return _node; }

protected:
    explicit Listener(std::string channel) : _channel(std::move(channel)) {}

private:
    friend class EventDispatcher;

    std::string _channel;
    Node* _node = nullptr;
    int32_t _priority = 0;
    bool _enabled = true;
    bool _registered = false;
};

/// Hears fingers one by one. Returning true from onBegan claims the touch: its later phases come here.
class TouchListener : public Listener {
public:
    TouchListener();

    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    /// Whether a claimed touch is kept from the listeners behind.
    bool swallows = false;
};

/// Hears every touch that no TouchListener swallowed.
class MultiTouchListener : public Listener {
public:
    MultiTouchListener();

    std::function<void(TouchPhase, const std::vector<Touch>&)> onTouches;
};

class KeyListener : public Listener {
public:
    KeyListener();

    std::function<void(KeyEvent&)> onPressed;
    std::function<void(KeyEvent&)> onReleased;
};

class CustomListener : public Listener {
public:
    CustomListener(const std::string& name, std::function<void(CustomEvent&)> onEvent);

    std::function<void(CustomEvent&)> onEvent;
};

/// Removes a listener when it goes; keep it as a member of whatever the listener captures.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(Listener* listener) : _listener(listener) {}
    Subscription(Subscription&&) = default;
    Subscription& operator=(Subscription&& other)
    {
        reset();
        _listener = std::move(other._listener);
        return *this;
    }
    ~Subscription() { reset(); }

    void reset()
    {
        if (const Ref<Listener> listener = std::move(_listener))
            listener->remove();
    }
    explicit operator bool() const { return _listener; }

private:
    Ref<Listener> _listener;
};

}  // namespace engine
