/*
 * Loads volume curves per channel and reads them by position in a repeating song loop. A worker
 * may call prepare to parse the files ahead into a store shared behind a mutex; loadFromFilename
 * takes a set from there or else parses the files itself. managedTime turns a beat and a block
 * into a loop time, and getVolume interpolates the channel's curve at that time. A negative time
 * stands for a moment without curves, and its volume is 0.
 */
#include "screens/battle/crowd/BgmEqualizerManager.h"

#include "battle/engine/controller/StageController.h"
#include "data/master/JsonSerializeRoot.h"
#include "engine/services/Files.h"
#include "screens/battle/hud/StageReadout.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

constexpr int32_t FULL_VOLUME = 100;  ///< percent

using Curves = std::unordered_map<int32_t, std::vector<BgmEqualizerData>>;

struct PreparedCurves {
    std::mutex mutex;
    std::unordered_map<std::string, Curves> byName;
};

PreparedCurves& prepared()
{
    static PreparedCurves kept;
    return kept;
}

std::optional<Curves> takePrepared(const std::string& name)
{
    PreparedCurves& store = prepared();
    const std::lock_guard lock(store.mutex);
    auto found = store.byName.find(name);
    if (found == store.byName.end())
        return std::nullopt;
    // Moved out and erased, so a prepared set serves one load; a second load of the same name
    // reads the files.
    Curves curves = std::move(found->second);
    store.byName.erase(found);
    return curves;
}

}  // namespace

void BgmEqualizerInfo::serialize(json::Archive& ar)
{
    JSON_OPTIONAL(ar, id, fname);
}

void BgmEqualizerData::serialize(json::Archive& ar)
{
    // Without this, a row that omits time would keep the default of -1. An omitted volume does
    // keep its -1 and is clamped to 0 below.
    if (ar.isReading() && !ar.has("time"))
        time = 0;
    JSON_OPTIONAL(ar, time, volume);
    // A volume is a share of the whole; what a file says beyond that is held at its ends.
    if (ar.isReading())
        volume = std::clamp(volume, 0, FULL_VOLUME);
}

bool BgmEqualizerManager::loadFromFilename(const std::string& name)
{
    if (name.empty())
        return false;
    if (std::optional<Curves> curves = takePrepared(name)) {
        mCurves = std::move(*curves);
        return true;
    }
    JsonSerializeRoot<BgmEqualizerInfo> infos;
    if (!infos.loadFile(name, FOLDER))
        return false;
    mCurves.clear();
    for (const BgmEqualizerInfo& info : infos.entry) {
        JsonSerializeRoot<BgmEqualizerData> curve;
        if (!curve.loadFile(info.fname, FOLDER))
            continue;
        // The first readable file for an id wins: later rows with the same id are ignored, while
        // an unreadable file leaves the id open for the next row.
        if (!mCurves.contains(info.id))
            setCurve(info.id, std::move(curve.entry));
    }
    return true;
}

void BgmEqualizerManager::prepare(const std::vector<std::string>& names)
{
    // A file that is missing is left for the battle to find missing, and only if its song is the one drawn.
    const auto exists = [](const std::string& name) { return engine::Files::exists(TableFile::path(name, FOLDER)); };
    for (const std::string& name : names) {
        if (name.empty() || !exists(name))
            continue;
        JsonSerializeRoot<BgmEqualizerInfo> infos;
        if (!infos.loadFile(name, FOLDER) ||
            !std::ranges::all_of(infos.entry, [&exists](const BgmEqualizerInfo& info) { return exists(info.fname); }))
            continue;
        BgmEqualizerManager read;
        read.loadFromFilename(name);
        PreparedCurves& store = prepared();
        // Locked only now: loadFromFilename takes the same mutex through takePrepared, and one
        // thread must not lock a std::mutex twice. This also keeps the file reading outside the
        // lock.
        const std::lock_guard lock(store.mutex);
        store.byName[name] = std::move(read.mCurves);
    }
}

void BgmEqualizerManager::dropPrepared()
{
    PreparedCurves& store = prepared();
    const std::lock_guard lock(store.mutex);
    store.byName.clear();
}

void BgmEqualizerManager::setCurve(int32_t key, std::vector<BgmEqualizerData> points)
{
    // getVolume searches for the first later point, so the order by time must hold. Points with
    // equal times keep their given order and make a step in the volume.
    std::ranges::stable_sort(points, {}, &BgmEqualizerData::time);
    mCurves[key] = std::move(points);
}

float BgmEqualizerManager::getVolume(int32_t channel, float time, bool fever) const
{
    // Fever curves sit ten keys up: channel 2 reads key 12.
    const auto found = mCurves.find(fever ? channel + FEVER_CHANNEL_OFFSET : channel);
    if (found == mCurves.end() || found->second.empty() || time < 0)
        return 0;
    const std::vector<BgmEqualizerData>& points = found->second;
    while (time > LOOP_BEATS)
        time -= LOOP_BEATS;
    if (points.size() == 1)
        return static_cast<float>(points[0].volume) / 100;

    const auto after = std::ranges::find_if(points, [time](const BgmEqualizerData& p) { return p.time > time; });
    const BgmEqualizerData& first = points.front();
    const BgmEqualizerData& last = points.back();
    const BgmEqualizerData* from = &last;
    const BgmEqualizerData* to = &first;
    float share = 0;
    // The gap from the last point round to the first. With volume 20 at beat 4 and 80 at beat 28
    // it is 8, so beat 30 lies a quarter of the way in and gives 0.65, and beat 2 three quarters
    // in and gives 0.35. A gap of 0 or less holds the last volume.
    const float wrapSpan = first.time + LOOP_BEATS - last.time;
    if (after == points.begin()) {
        share = wrapSpan > 0 ? (LOOP_BEATS - last.time + time) / wrapSpan : 0;
    } else if (after == points.end()) {
        share = wrapSpan > 0 ? (time - last.time) / wrapSpan : 0;
    } else {
        from = &*(after - 1);
        to = &*after;
        share = (time - from->time) / (to->time - from->time);
    }
    return (static_cast<float>(from->volume) + share * static_cast<float>(to->volume - from->volume)) / 100;
}

float BgmEqualizerManager::managedTime(double beat, double blockStartBeat, int32_t block)
{
    double offset = 0;
    switch (block) {
    case 1:
    case 5: offset = 0; break;
    case 2: offset = 7; break;
    case 6: offset = 1; break;
    case 7: offset = 2; break;
    case 8: offset = 3; break;
    default: return -1;
    }
    // In block 6, beat 40 with a block start of 36 gives 4 + 1 = 5. A result of exactly 32 is not
    // wrapped.
    double time = beat - blockStartBeat + offset;
    while (time > LOOP_BEATS)
        time -= LOOP_BEATS;
    return static_cast<float>(time);
}

float BgmEqualizerManager::convertManagedTime(const StageController* controller)
{
    if (!controller)
        return -1;
    return managedTime(controller->getCurrentBeat(), controller->getBlockStartBeat(), controller->getSoundBlockIndex());
}

float BgmEqualizerManager::convertManagedTime(const StageReadout& readout)
{
    return managedTime(readout.getCurrentBeat(), readout.getBlockStartBeat(), readout.getSoundBlockIndex());
}
