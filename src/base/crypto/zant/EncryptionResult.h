#pragma once

#include <cstdint>
#include <string_view>

namespace zant {

/// The output of an operation. `data` comes from the cipher's allocator and is the caller's to give back.
struct EncryptionResult {
    enum Code : int32_t {
        Success = 0,
        OutOfMemory = 1,
        Invalid = 3,
        WrongVersion = 4,
        NoInput = 5,
        NoResult = 6,
    };

    static EncryptionResult failure(Code code) { return {nullptr, 0, code}; }

    std::string_view bytes() const { return {reinterpret_cast<const char*>(data), size}; }

    uint8_t* data = nullptr;
    uint32_t size = 0;
    Code code = NoResult;
};

}  // namespace zant
