#pragma once

#include "engine/base/Object.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// A scheduled function. It may take the seconds since it last ran, or nothing.
struct Tick : std::function<void(float)> {
    Tick() = default;
    template <std::invocable<float> Function>
    Tick(Function function) : std::function<void(float)>(std::move(function))
    {}
    template <std::invocable<> Function>
    Tick(Function function) : Tick([function = std::move(function)](float) mutable { function(); })
    {}
};

/// Per-frame updates and keyed timers. A frame runs the updates by rising priority, then the timers, then what was
/// posted. Any of them may add and remove any other, or itself. Nodes have shorter forms of these calls.
class Scheduler {
public:
    /// Whose schedule it is: any pointer. An Object's schedules end with it; other owners must unschedule.
    struct Target {
        template <class T>
        Target(const T* owner) : id(owner)
        {
            if constexpr (std::derived_from<T, Object>)
                id = object = owner;
        }

        const void* id;
        const Object* object = nullptr;
    };

    static constexpr int32_t endless = -1;

    struct Timing {
        /// 0 means every frame.
        float interval = 0;
        /// How often it runs in all.
        int32_t times = endless;
        /// When above 0, replaces the interval before the first run.
        float delay = 0;
    };

    /// A target has one update: asking again with the same priority changes nothing, with another moves it.
    void scheduleUpdate(Target target, int32_t priority, Tick tick);
    void unscheduleUpdate(Target target);

    /// Replaces the target's timer of that key.
    void schedule(Target target, const std::string& key, Timing timing, Tick tick);
    void schedule(Target target, const std::string& key, float interval, Tick tick);
    void scheduleOnce(Target target, const std::string& key, float delay, Tick tick);
    void unschedule(Target target, const std::string& key);
    bool isScheduled(Target target, const std::string& key) const;
    void unscheduleAll(Target target);

    void pause(Target target);
    void resume(Target target);
    using PausedTargets = std::vector<const void*>;
    /// Pauses every timer and the updates of that priority or more, and returns whose they were.
    PausedTargets pauseFrom(int32_t priority);
    void resume(const PausedTargets& targets);

    /// Runs a function on the main thread in the next frame. Any thread may call it.
    void post(std::function<void()> function);

    void step(float dt);
    void clear();

private:
    friend class Node;
    struct Entry;
    using Entries = std::vector<std::shared_ptr<Entry>>;

    std::shared_ptr<Entry> _add(Target target, Tick tick);
    std::span<const std::shared_ptr<Entry>> _entriesOf(const void* id) const;
    std::vector<std::function<void()>> _takePosted();
    void _removeIf(const void* id, const std::function<bool(const Entry&)>& matches);
    /// A suspended target is a node that is paused or out of the scene; resume() does not wake it.
    void _setSuspended(Target target, bool suspended);
    void _stepTimer(Entry& timer, float dt);
    void _sweep();

    Entries _updates;
    Entries _timers;
    std::unordered_map<const void*, Entries> _byTarget;
    std::mutex _postedMutex;
    std::vector<std::function<void()>> _posted;
};

Scheduler& scheduler();

}  // namespace engine
