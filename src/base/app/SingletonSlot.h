#pragma once

#include <memory>
#include <utility>

/// Owns a process-wide object and lets its class find it:
///
///     ConstData* ConstData::getInstance() { return SingletonSlot<ConstData>::current(); }
///
/// The application object holds the slots. A test that needs only one or two singletons can hold its own instead.
template <class T>
class SingletonSlot {
public:
    SingletonSlot() = default;
    SingletonSlot(const SingletonSlot&) = delete;
    SingletonSlot& operator=(const SingletonSlot&) = delete;
    ~SingletonSlot() { reset(); }

    /// Null while no slot of this type is filled.
    static T* current() { return _current; }

    template <class... Arguments>
    T& emplace(Arguments&&... arguments)
    {
        reset();
        return adopt(std::make_unique<T>(std::forward<Arguments>(arguments)...));
    }

    T& adopt(std::unique_ptr<T> object)
    {
        reset();
        _object = std::move(object);
        _current = _object.get();
        return *_object;
    }

    /// The object can still be found while its destructor runs.
    void reset()
    {
        const bool wasCurrent = _object && _current == _object.get();
        _object.reset();
        if (wasCurrent)
            _current = nullptr;
    }

    T* get() const { return _object.get(); }
    T* operator->() const { return _object.get(); }

private:
    static inline T* _current = nullptr;

    std::unique_ptr<T> _object;
};
