#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace json {
class Archive;
}
class StageController;
class StageReadout;

/// A row of a stage's list of curves: the channel and the file of its curve.
struct BgmEqualizerInfo {
    int32_t id = -1;
    std::string fname;

    void serialize(json::Archive& ar);
};

/// A point of a curve.
struct BgmEqualizerData {
    float time = -1.0f;   ///< beats into the 32-beat loop; 0 when the row has none
    int32_t volume = -1;  ///< percent

    void serialize(json::Archive& ar);
};

/// The loudness of each launcher's part over the song's 32-beat loop, which the lights over the booths follow.
class BgmEqualizerManager {
public:
    static constexpr const char* FOLDER = "sound/json";
    static constexpr float LOOP_BEATS = 32;
    static constexpr int32_t FEVER_CHANNEL_OFFSET = 10;

    /// Reads a stage's curves. False for an empty name or a list that cannot be read; the curves loaded before stay.
    /// Curves that `prepare` read for the name are taken instead of the files.
    bool loadFromFilename(const std::string& name);
    /// On the worker that gets a battle ready: reads the curves of each of the stage's songs, one of which the battle
    /// will load. Thread-safe.
    static void prepare(const std::vector<std::string>& names);
    /// Forgets the curves that were prepared and not taken.
    static void dropPrepared();
    /// From 0 to 1; 0 for a channel without a curve and for a time below 0.
    float getVolume(int32_t channel, float time, bool fever) const;
    /// The song's position in the loop, in beats; -1 in a block that the curves do not cover.
    static float convertManagedTime(const StageController* controller);
    static float convertManagedTime(const StageReadout& readout);
    /// The same from plain values: the beat now, the beat at which the block began, and the block.
    static float managedTime(double beat, double blockStartBeat, int32_t block);

    void setCurve(int32_t key, std::vector<BgmEqualizerData> points);
    bool hasCurve(int32_t key) const { return mCurves.contains(key); }

private:
    std::unordered_map<int32_t, std::vector<BgmEqualizerData>> mCurves;
};
