/*
 * Calls functions every step or at intervals, on behalf of targets. An entry is shared between a
 * list that step walks and an index by target that most other calls use. Removing only marks an
 * entry, so a tick may remove others while the lists are being walked; the sweep at the end of
 * step takes the marked ones out. Pausing sets flags that are read just before a tick.
 */
#include "engine/actions/Scheduler.h"

#include "engine/actions/Timing.h"

namespace engine {

struct Scheduler::Entry {
    // An Object that has died counts as removed. For other owners the field is unset, so their
    // entries stay until they are unscheduled.
    bool isGone() const { return removed || (object && !object->get()); }
    // The flags are separate so that resuming a target does not wake one that is suspended.
    bool isDue() const { return !paused && !suspended && !isGone(); }
    bool isUpdate() const { return !key; }

    const void* target = nullptr;
    std::optional<Weak<const Object>> object;
    Tick tick;
    bool removed = false;
    bool paused = false;
    bool suspended = false;

    int32_t priority = 0;

    std::optional<std::string> key;
    Timing timing;
    float elapsed = 0;
};

std::shared_ptr<Scheduler::Entry> Scheduler::_add(Target target, Tick tick)
{
    auto entry = std::make_shared<Entry>();
    entry->target = target.id;
    if (target.object)
        entry->object = target.object;
    entry->tick = std::move(tick);
    // Only the index is filled here; the caller must add the entry to _updates or _timers, or it
    // will not run.
    _byTarget[target.id].push_back(entry);
    return entry;
}

std::span<const std::shared_ptr<Scheduler::Entry>> Scheduler::_entriesOf(const void* id) const
{
    const auto found = _byTarget.find(id);
    if (found == _byTarget.end())
        return {};
    return found->second;
}

void Scheduler::_removeIf(const void* id, const std::function<bool(const Entry&)>& matches)
{
    for (const auto& entry : _entriesOf(id))
        entry->removed |= matches(*entry);
}

void Scheduler::scheduleUpdate(Target target, int32_t priority, Tick tick)
{
    const auto isSame = [&](const auto& entry) {
        return entry->isUpdate() && !entry->isGone() && entry->priority == priority;
    };
    // The new tick is dropped here, and the one already in place keeps running.
    if (std::ranges::any_of(_entriesOf(target.id), isSame))
        return;
    unscheduleUpdate(target);
    const auto update = _add(target, std::move(tick));
    update->priority = priority;
    // Goes after those of equal priority, so that they run in the order they were added: a 5 joins
    // 0, 5, 9 just before the 9.
    _updates.insert(std::ranges::upper_bound(_updates, priority, {}, &Entry::priority), update);
}

void Scheduler::unscheduleUpdate(Target target)
{
    _removeIf(target.id, &Entry::isUpdate);
}

void Scheduler::schedule(Target target, const std::string& key, Timing timing, Tick tick)
{
    unschedule(target, key);
    if (timing.times == 0)
        return;
    const auto timer = _add(target, std::move(tick));
    timer->key = key;
    timer->timing = timing;
    _timers.push_back(timer);
}

void Scheduler::schedule(Target target, const std::string& key, float interval, Tick tick)
{
    schedule(target, key, Timing{.interval = interval}, std::move(tick));
}

void Scheduler::scheduleOnce(Target target, const std::string& key, float delay, Tick tick)
{
    schedule(target, key, Timing{.times = 1, .delay = delay}, std::move(tick));
}

void Scheduler::unschedule(Target target, const std::string& key)
{
    _removeIf(target.id, [&](const Entry& entry) { return entry.key == key; });
}

bool Scheduler::isScheduled(Target target, const std::string& key) const
{
    return std::ranges::any_of(_entriesOf(target.id),
                               [&](const auto& entry) { return entry->key == key && !entry->isGone(); });
}

void Scheduler::unscheduleAll(Target target)
{
    for (const auto& entry : _entriesOf(target.id))
        entry->removed = true;
}

void Scheduler::pause(Target target)
{
    for (const auto& entry : _entriesOf(target.id))
        entry->paused = true;
}

void Scheduler::resume(Target target)
{
    for (const auto& entry : _entriesOf(target.id))
        entry->paused = false;
}

void Scheduler::_setSuspended(Target target, bool suspended)
{
    for (const auto& entry : _entriesOf(target.id))
        entry->suspended = suspended;
}

Scheduler::PausedTargets Scheduler::pauseFrom(int32_t priority)
{
    PausedTargets targets;
    for (const auto& [target, entries] : _byTarget) {
        bool pausedAny = false;
        for (const auto& entry : entries) {
            // Entries already paused are passed over, so a target that had nothing running is not
            // returned.
            if (entry->isDue() && (!entry->isUpdate() || entry->priority >= priority))
                pausedAny = entry->paused = true;
        }
        if (pausedAny)
            targets.push_back(target);
    }
    return targets;
}

void Scheduler::resume(const PausedTargets& targets)
{
    // The pointers serve only as keys and are not followed, so an owner may have died since.
    for (const void* target : targets)
        resume(Target(target));
}

void Scheduler::post(std::function<void()> function)
{
    const std::scoped_lock lock(_postedMutex);
    _posted.push_back(std::move(function));
}

std::vector<std::function<void()>> Scheduler::_takePosted()
{
    const std::scoped_lock lock(_postedMutex);
    // Taken out under the lock but run after its release, so a posted function may post again;
    // that one waits for the next step.
    return std::exchange(_posted, {});
}

void Scheduler::step(float dt)
{
    // Copies, so that what is scheduled from here on waits for the next frame.
    const Entries updates = _updates;
    const Entries timers = _timers;
    for (const auto& update : updates) {
        // Checked right before the call, since an earlier tick in the same step may have removed
        // or paused this one.
        if (update->isDue())
            update->tick(dt);
    }
    for (const auto& timer : timers) {
        if (timer->isDue())
            _stepTimer(*timer, dt);
    }
    for (const auto& function : _takePosted())
        function();
    _sweep();
}

void Scheduler::_stepTimer(Entry& timer, float dt)
{
    Timing& timing = timer.timing;
    timer.elapsed += dt;
    // With interval 0.5, a step of 1.25 ticks twice with 0.5 each and keeps 0.25 for later. With
    // interval 0 and no delay it ticks once, with dt.
    do {
        const float wait = timing.delay > 0 ? timing.delay : timing.interval;
        if (!hasReached(timer.elapsed, wait))
            return;
        timer.elapsed = wait > 0 ? timer.elapsed - wait : 0;
        timing.delay = 0;
        // Before the call, so that the last tick may schedule its own key again.
        if (timing.times > 0 && --timing.times == 0)
            timer.removed = true;
        timer.tick(wait > 0 ? wait : dt);
    } while (timing.interval > 0 && timer.isDue());
}

void Scheduler::_sweep()
{
    // Destroying a function may call back in here, so that is left until the lists are in order.
    Entries gone;
    for (Entries* entries : {&_updates, &_timers}) {
        std::erase_if(*entries, [&](const auto& entry) {
            if (!entry->isGone())
                return false;
            gone.push_back(entry);
            return true;
        });
    }
    // A target's list goes with its last entry, or the index would keep growing with owners that
    // are gone.
    for (const auto& entry : gone) {
        Entries& siblings = _byTarget[entry->target];
        std::erase(siblings, entry);
        if (siblings.empty())
            _byTarget.erase(entry->target);
    }
}

void Scheduler::clear()
{
    // This only marks entries, so the index does not change while it is walked.
    for (const auto& [target, entries] : _byTarget)
        unscheduleAll(target);
    _sweep();
    _takePosted();
}

Scheduler& scheduler()
{
    // Never destroyed, so it can still be called while statics are torn down at exit.
    static auto* instance = new Scheduler;
    return *instance;
}

}  // namespace engine
