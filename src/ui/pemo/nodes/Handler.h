#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace Pemo {

/// A class-wide registry of the live objects of one class, each under an id of its own.
///
/// A completion that may arrive after its owner is gone (a sound's end, say) keeps the id instead of the object and
/// asks `find` when it runs: the object while it lives, nullptr once it has been destroyed. Ids are never reused.
/// Like all game code it is used from the main thread only.
template <typename Owner>
class Handler {
public:
    using Id = std::int32_t;

    /// Registers `owner` under a new id, which it returns. Called from the owner's constructor.
    static Id add(Owner* owner)
    {
        Registry& registry = _registry();
        ++registry.counter;
        registry.entries.emplace_back(owner, registry.counter);
        return registry.counter;
    }

    /// Removes every entry of `owner`. Called from the owner's destructor.
    static void remove(const Owner* owner)
    {
        auto& entries = _registry().entries;
        std::erase_if(entries, [owner](const auto& entry) { return entry.first == owner; });
    }

    /// The live object registered under `id`, or nullptr.
    static Owner* find(Id id)
    {
        for (const auto& [owner, entryId] : _registry().entries)
            if (entryId == id)
                return owner;
        return nullptr;
    }

    static std::size_t size() { return _registry().entries.size(); }

private:
    struct Registry {
        std::vector<std::pair<Owner*, Id>> entries;
        Id counter = 0;
    };

    static Registry& _registry()
    {
        static Registry registry;
        return registry;
    }
};

/// Registers its owner for the owner's whole life: a member `Pemo::Registered<Self> _handle{this};`.
template <typename Owner>
class Registered {
public:
    explicit Registered(Owner* owner) : _owner(owner), _id(Handler<Owner>::add(owner)) {}
    ~Registered() { Handler<Owner>::remove(_owner); }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

    typename Handler<Owner>::Id id() const { return _id; }

private:
    Owner* _owner;
    typename Handler<Owner>::Id _id;
};

}  // namespace Pemo
