#pragma once

#include <cstdint>

/// The device stays awake while any of these exists.
class KeepScreen {
public:
    KeepScreen();
    ~KeepScreen();
    KeepScreen(const KeepScreen&) = delete;
    KeepScreen& operator=(const KeepScreen&) = delete;

    static void resetCount();

private:
    static inline int32_t gRefCount = 0;
};
