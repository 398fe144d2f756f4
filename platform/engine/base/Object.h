#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

/// A counted object. Make one with create<T>() and keep it with a Ref<T>.
/// One that loses its last reference during a frame is destroyed at that frame's end, so a callback may drop its own
/// owner and carry on. Weak handles see it as gone at once.
class Object {
public:
    Object() = default;
    virtual ~Object();
    /// A copy is a new object with a count of its own.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }

    void retain() const { _references.fetch_add(1, std::memory_order_relaxed); }
    void release() const;
    /// Gives up one reference at the end of the frame (on a worker thread: when the thread ends).
    void autorelease() const;
    int32_t getReferenceCount() const { return _references.load(std::memory_order_relaxed); }

private:
    template <class>
    friend class Weak;
    friend class ReleasePool;

    /// Points at this object until it is destroyed.
    const std::shared_ptr<const Object*>& _getAnchor() const;

    mutable std::atomic<int32_t> _references = 1;
    mutable bool _awaitsDestruction = false;
    mutable std::shared_ptr<const Object*> _weakAnchor;
};

/// Spans one frame: destruction is put off while it lives, and its end drains the pool.
class ReleasePool {
public:
    ReleasePool();
    ~ReleasePool();
    ReleasePool(const ReleasePool&) = delete;
    ReleasePool& operator=(const ReleasePool&) = delete;

    /// Releases what this thread has autoreleased. Does nothing inside a frame.
    static void drain();
};

/// A strong handle. It converts to and from a plain pointer, and T may be incomplete where the handle is declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _typed(object), _counted(object) { _retain(); }
    Ref(const Ref& other) : _typed(other._typed), _counted(other._counted) { _retain(); }
    Ref(Ref&& other) noexcept
        : _typed(std::exchange(other._typed, nullptr)), _counted(std::exchange(other._counted, nullptr))
    {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref()
    {
        if (_counted)
            _counted->release();
    }

    Ref& operator=(Ref other) noexcept
    {
        std::swap(_typed, other._typed);
        std::swap(_counted, other._counted);
        return *this;
    }

    T* get() const { return _typed; }
    T* operator->() const { return _typed; }
    T& operator*() const { return *_typed; }
    operator T*() const { return _typed; }
    void reset() { *this = nullptr; }

private:
    void _retain() const
    {
        if (_counted)
            _counted->retain();
    }

    T* _typed = nullptr;
    const Object* _counted = nullptr;
};

/// A handle that turns null when its object goes. Main thread only.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : _typed(object)
    {
        if (const Object* counted = object)
            _anchor = counted->_getAnchor();
    }

    T* get() const { return _anchor && *_anchor && (*_anchor)->getReferenceCount() > 0 ? _typed : nullptr; }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    T* _typed = nullptr;
    std::shared_ptr<const Object*> _anchor;
};

/// Constructs a T from the arguments and hands it to the pool, without calling init.
template <class T, class... Args>
T* make(Args&&... args)
{
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

/// Makes a T that lives to the frame's end unless something holds it; null when its init fails.
/// The arguments go to a public init that takes them. Otherwise they go to the constructor, and init() follows if
/// there is one.
template <class T, class... Args>
T* create(Args&&... args)
{
    if constexpr (requires(T * object) { object->init(std::forward<Args>(args)...); }) {
        T* object = make<T>();
        return object->init(std::forward<Args>(args)...) ? object : nullptr;
    } else if constexpr (requires(T * object) { object->init(); }) {
        T* object = make<T>(std::forward<Args>(args)...);
        return object->init() ? object : nullptr;
    } else {
        return make<T>(std::forward<Args>(args)...);
    }
}

/// Wraps a callback so that it does nothing once its owner is gone: `onDone = guarded(this, [this] { ... });`
template <class Function>
auto guarded(const Object* owner, Function function)
{
    return
        [weak = Weak<const Object>(owner), shared = std::make_shared<Function>(std::move(function))](auto&&... args) {
            if (const Ref<const Object> held = weak.get())
                (*shared)(std::forward<decltype(args)>(args)...);
        };
}

}  // namespace engine
