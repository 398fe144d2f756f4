#pragma once

#include <mutex>

/// Holds a recursive mutex, if there is one, for the scope.
class CMutexLocker {
public:
    explicit CMutexLocker(std::recursive_mutex* mutex) : _mutex(mutex)
    {
        if (_mutex)
            _mutex->lock();
    }
    ~CMutexLocker()
    {
        if (_mutex)
            _mutex->unlock();
    }
    CMutexLocker(const CMutexLocker&) = delete;
    CMutexLocker& operator=(const CMutexLocker&) = delete;

private:
    std::recursive_mutex* _mutex;
};
