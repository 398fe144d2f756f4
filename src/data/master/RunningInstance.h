#pragma once

#include <vector>

/// A member that makes its owner the one that `get` returns for as long as it is the newest alive. It lets the game,
/// the server and tests each own their data, while records still find it through `getInstance`.
template <class Owner>
class RunningInstance {
public:
    explicit RunningInstance(Owner* owner) : _owner(owner) { _alive().push_back(owner); }
    ~RunningInstance() { std::erase(_alive(), _owner); }
    RunningInstance(const RunningInstance&) = delete;
    RunningInstance& operator=(const RunningInstance&) = delete;

    static Owner* get() { return _alive().empty() ? nullptr : _alive().back(); }

private:
    static std::vector<Owner*>& _alive()
    {
        static auto& alive = *new std::vector<Owner*>;  // never destroyed: owners may be statics themselves
        return alive;
    }

    Owner* _owner;
};
