// Where nodes live. A frame reads a few cache lines of every node in the tree; in the general heap a tree's nodes
// lie among strings, vectors and everything else, over many small pages, and a frame that moves many of them pays for
// looking those pages up. So nodes come from chunks of their own, in large pages where the system gives them.

#include "engine/scene/Node.h"

#include <cstdlib>
#include <mutex>
#include <new>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ORVN_NODES_IN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ORVN_NODES_IN_HEAP 1
#endif
#endif

namespace engine {

#ifndef ORVN_NODES_IN_HEAP

namespace {

/// Sizes are rounded up to whole cache lines, so that a node's first line is its own.
constexpr size_t lineSize = 64;
/// Larger nodes are rare and go to the heap.
constexpr size_t largestPooled = 4096;
constexpr size_t chunkSize = size_t(2) << 20;

class NodeMemory {
public:
    void* take(size_t size)
    {
        const size_t kind = (size + lineSize - 1) / lineSize;
        const std::lock_guard lock(_mutex);
        if (Free* block = _free[kind]) {
            _free[kind] = block->next;
            return block;
        }
        const size_t rounded = kind * lineSize;
        if (_left < rounded)
            _newChunk();
        void* block = _next;
        _next += rounded;
        _left -= rounded;
        return block;
    }

    void give(void* memory, size_t size) noexcept
    {
        const size_t kind = (size + lineSize - 1) / lineSize;
        const std::lock_guard lock(_mutex);
        _free[kind] = new (memory) Free{_free[kind]};
    }

private:
    struct Free {
        Free* next;
    };

    void _newChunk()
    {
        // Twice the size, to cut out a piece that starts on a large page's boundary.
        void* mapped = mmap(nullptr, 2 * chunkSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        auto* start = static_cast<std::byte*>(mapped);
        auto* aligned = reinterpret_cast<std::byte*>((reinterpret_cast<uintptr_t>(start) + chunkSize - 1) &
                                                     ~(uintptr_t(chunkSize) - 1));
        if (aligned > start)
            munmap(start, static_cast<size_t>(aligned - start));
        if (std::byte* end = start + 2 * chunkSize; end > aligned + chunkSize)
            munmap(aligned + chunkSize, static_cast<size_t>(end - (aligned + chunkSize)));
#ifdef MADV_HUGEPAGE
        madvise(aligned, chunkSize, MADV_HUGEPAGE);
#endif
        _next = aligned;
        _left = chunkSize;
    }

    std::mutex _mutex;
    Free* _free[largestPooled / lineSize + 1] = {};
    std::byte* _next = nullptr;
    size_t _left = 0;
};

/// Never destroyed: nodes may still go while the program ends.
NodeMemory& nodeMemory()
{
    static NodeMemory& memory = *new NodeMemory;
    return memory;
}

}  // namespace

void* Node::operator new(size_t size)
{
    return size <= largestPooled ? nodeMemory().take(size) : ::operator new(size);
}

void Node::operator delete(void* node, size_t size) noexcept
{
    if (size <= largestPooled)
        nodeMemory().give(node, size);
    else
        ::operator delete(node, size);
}

#else

// The sanitizers see each node's memory by itself only in the general heap.

void* Node::operator new(size_t size)
{
    return ::operator new(size);
}

void Node::operator delete(void* node, size_t size) noexcept
{
    ::operator delete(node, size);
}

#endif

}  // namespace engine
