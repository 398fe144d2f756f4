#pragma once

#include <cstdint>

/// Turns seconds of music into bars and beats at a fixed tempo.
struct BpmTime {
    int32_t bpm = 0;
    int32_t beatsPerBar = 0;
    double secondsPerBar = 0;
    double secondsPerBeat = 0;
    double secondsPerQuarterBeat = 0;

    /// Both must be above 0.
    void setBpm(int32_t tempo, int32_t beatsInBar = 4);

    double secToBar(double seconds) const;
    double secToBeat(double seconds) const;
    double secToQuarterBeat(double seconds) const;
};
