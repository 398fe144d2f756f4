#pragma once

namespace engine {

/// Whether summed frame times have come to a moment. Thirty sixtieths must make half a second despite the rounding.
inline bool hasReached(float elapsed, float moment)
{
    constexpr float tolerance = 1e-4f;
    return elapsed + tolerance >= moment;
}

}  // namespace engine
