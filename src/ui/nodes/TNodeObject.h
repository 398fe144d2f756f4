#pragma once

#include "engine/scene/Node.h"

/// Derives a class from `Base` and gives it a `create` of its own type; null when its init fails.
template <class T, class Base = engine::Node>
class TNodeObject : public Base {
public:
    using Base::Base;

    template <class... Args>
    static T* create(Args&&... args)
    {
        return engine::create<T>(std::forward<Args>(args)...);
    }
};

/// The same for a class whose init is not to be called.
template <class T, class Base = engine::Node>
class TNodeObjectNoInit : public Base {
public:
    using Base::Base;

    static T* create() { return engine::make<T>(); }
};
