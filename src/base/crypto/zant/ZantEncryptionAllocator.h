#pragma once

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace zant {

/// Where the library's objects and output buffers come from.
class ZantEncryptionAllocator {
public:
    virtual ~ZantEncryptionAllocator() = default;

    /// Null when memory is exhausted.
    virtual void* allocate(uint32_t size) { return std::malloc(size); }
    virtual void deallocate(void* memory) { std::free(memory); }

    template <typename T, typename... Arguments>
    T* make(Arguments&&... arguments)
    {
        void* memory = allocate(sizeof(T));
        return memory ? new (memory) T(std::forward<Arguments>(arguments)...) : nullptr;
    }

    /// Ends an object of `make`, given any of its polymorphic bases. Null is ignored.
    template <typename T>
    void dispose(T* object)
    {
        if (!object)
            return;
        void* memory = dynamic_cast<void*>(object);
        object->~T();
        deallocate(memory);
    }
};

}  // namespace zant
