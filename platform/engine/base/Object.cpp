/*
 * Carries out the end of counted objects: at once outside a frame, or through per-thread lists
 * that are drained when the outermost ReleasePool closes.
 */
#include "engine/base/Object.h"

#include <vector>

namespace engine {

namespace {

struct ThreadPool {
    ~ThreadPool() { ReleasePool::drain(); }

    std::vector<const Object*> autoreleased;
    std::vector<const Object*> unreferenced;
};

thread_local int32_t openFrames = 0;
thread_local ThreadPool pool;

}  // namespace

Object::~Object()
{
    if (_weakAnchor)
        *_weakAnchor = nullptr;
}

void Object::release() const
{
    // The acquire-release order lets the deleting thread see what other threads wrote before
    // letting go. The flag keeps an object that is retained and released again from being queued
    // twice.
    if (_references.fetch_sub(1, std::memory_order_acq_rel) != 1 || _awaitsDestruction)
        return;
    _awaitsDestruction = true;
    if (openFrames > 0)
        pool.unreferenced.push_back(this);
    else
        delete this;
}

void Object::autorelease() const
{
    pool.autoreleased.push_back(this);
}

const std::shared_ptr<const Object*>& Object::_getAnchor() const
{
    if (!_weakAnchor)
        _weakAnchor = std::make_shared<const Object*>(this);
    return _weakAnchor;
}

ReleasePool::ReleasePool()
{
    ++openFrames;
}

ReleasePool::~ReleasePool()
{
    --openFrames;
    drain();
}

void ReleasePool::drain()
{
    // Releases and destructors may queue more objects, so this repeats until both lists are empty.
    // Each list is swapped out first, so that additions do not disturb the loop over it.
    while (openFrames == 0 && !(pool.autoreleased.empty() && pool.unreferenced.empty())) {
        for (const Object* object : std::exchange(pool.autoreleased, {}))
            object->release();
        for (const Object* object : std::exchange(pool.unreferenced, {})) {
            // Something may have taken hold of it again, as when a node moves to another parent.
            if (object->getReferenceCount() > 0)
                object->_awaitsDestruction = false;
            else
                delete object;
        }
    }
}

}  // namespace engine
