#pragma once

#include <cstdint>

class ServerAPICall;

namespace Pemo {

/// Keeps the loading overlay up for a few frames after a request, so that it does not flicker along a chain of them.
class ConnectingLayoutControl {
public:
    virtual ~ConnectingLayoutControl() = default;

    void setup(ServerAPICall* call, int32_t lingerFrames = 3);
    /// Once a frame.
    void update(float dt = 0);
    void endImmediate();
    bool isShown() const { return _shown; }

private:
    void _show(bool shown);

    ServerAPICall* _call = nullptr;
    bool _shown = false;
    int32_t _linger = 0;
    int32_t _remaining = 0;
};

}  // namespace Pemo
