#pragma once

#include <cstdint>
#include <functional>

/// What passes between a character drama and the screen that hosts it.
namespace nsCharaGeki {

enum class TriggerType : int32_t {
    Finished = 0,    ///< no data; the host removes the layer now
    Pan = 1,         ///< a PanRequest
    Transition = 2,  ///< a std::string
    Trigger = 3,     ///< a std::string
};

struct PanRequest {
    float x = 0;
    float y = 0;
    float duration = 0;
};

/// The data lives only during the call.
using TriggerCallback = std::function<void(TriggerType type, const void* data)>;

/// The custom events with which a screen ends a drama's waits: `engine::events().dispatch(EVENT_BUTTON_TAPPED)`.
inline constexpr const char* EVENT_BUTTON_TAPPED = "buttonTapped";
inline constexpr const char* EVENT_DRAG_BEGAN = "charaDragBegan";
inline constexpr const char* EVENT_DRAG_SUCCEEDED = "charaDragSucceeded";
inline constexpr const char* EVENT_DRAG_FAILED = "charaDragFailed";

}  // namespace nsCharaGeki
