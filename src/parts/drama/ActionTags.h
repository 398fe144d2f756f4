#pragma once

#include <cstdint>

namespace nsCharaGeki {

/// A new action of a kind replaces the running one of that kind.
enum ActionTag : int32_t {
    TAG_SHADE = 4321,
    TAG_MOVE = 4322,  ///< moves, sizes and the message's fades
    TAG_SCALE = 4323,
    TAG_FADE = 4324,  ///< of an object
};

}  // namespace nsCharaGeki
