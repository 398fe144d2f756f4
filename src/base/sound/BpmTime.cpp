#include "base/sound/BpmTime.h"

#include <cmath>

namespace {

/// Whole minutes are counted exactly, so that the durations' rounding error cannot build up over a song.
double countUnits(double seconds, double secondsPerUnit, double unitsPerMinute)
{
    const double minutes = std::trunc(std::trunc(seconds) / 60);
    return (seconds - 60 * minutes) / secondsPerUnit + minutes * unitsPerMinute;
}

}  // namespace

void BpmTime::setBpm(int32_t tempo, int32_t beatsInBar)
{
    bpm = tempo;
    beatsPerBar = beatsInBar;
    // Single precision on purpose: the battle's timing rests on these roundings.
    secondsPerBar = static_cast<float>(beatsInBar) * 60.0f / static_cast<float>(tempo);
    secondsPerBeat = 60.0f / static_cast<float>(tempo);
    secondsPerQuarterBeat = secondsPerBeat * 0.25;
}

double BpmTime::secToBar(double seconds) const
{
    return countUnits(seconds, secondsPerBar, static_cast<double>(bpm) / beatsPerBar);
}

double BpmTime::secToBeat(double seconds) const
{
    return countUnits(seconds, secondsPerBeat, bpm);
}

double BpmTime::secToQuarterBeat(double seconds) const
{
    return countUnits(seconds, secondsPerQuarterBeat, 4.0 * bpm);
}
