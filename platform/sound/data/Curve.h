#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sound {

class ByteReader;

/// The values that the game feeds into curves. A curve whose input was never set has no effect.
struct Inputs {
    std::map<int, float> controls;
    std::map<std::string, float> variables;
};

/// What a number of curves do to a sound.
struct Shaping {
    float gain = 1;
    float semitones = 0;
    float muffle = 0;  ///< 0 is clear, 1 is heard through a wall
};

/// Maps a control or a variable to a change of the sound, linearly between points and level beyond the ends.
class Curve {
public:
    static Curve read(ByteReader& reader);

    void applyTo(Shaping& shaping, const Inputs& inputs) const;

private:
    enum class Target : std::uint8_t { Gain, Pitch, Muffle };
    struct Point {
        float input;
        float output;
    };

    float _at(float input) const;

    int _control = 0;
    std::string _variable;  ///< takes the control's place when not empty
    Target _target = Target::Gain;
    std::vector<Point> _points;
};

}  // namespace sound
