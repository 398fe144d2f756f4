// What the ranked battle keeps on the device: the best record, and the last season whose start window was shown.

#include "base/platform/UserPreferences.h"
#include "data/json/Json.h"
#include "screens/ranked/EndContentsLayer_Battle.h"

namespace {

using SaveData = EndContentsLayer_Battle::PlayerBestRecordSaveData;

/// {"BestRecord": {"playCount": ..., ..., "fun": ...}}, in the order of the record.
struct SavedText {
    // Points at the caller's data and doesn't own it, so the record must outlive the archive call.
    // Reading stores straight into it.
    SaveData* record;

    // Serves both directions: save() passes it to json::write and load() to json::read, so one
    // list of keys defines the stored format for both.
    void serialize(json::Archive& ar)
    {
        SaveData& r = *record;
        ar("BestRecord", [&r](json::Archive& inner) {
            inner("playCount", r.playCount);
            inner("winCount", r.winCount);
            inner("winRate", r.winRate);
            inner("winStreak", r.winStreak);
            inner("ranking", r.ranking);
            inner("classId", r.classId);
            inner("fun", r.fun);
        });
    }
};

}  // namespace

// Two fields change name on the way: rank becomes classId and fan becomes fun. toRecord() maps
// them back, so a field added here belongs there and in serialize() too.
SaveData SaveData::of(const ResponseEndContentsRecord& record)
{
    return {.playCount = record.play_count,
            .winCount = record.win_count,
            .winRate = record.win_rete,
            .winStreak = record.win_streak,
            .ranking = record.ranking,
            .classId = record.rank,
            .fun = record.fan};
}

ResponseEndContentsRecord SaveData::toRecord() const
{
    return {.fan = fun,
            .play_count = playCount,
            .win_count = winCount,
            .win_rete = winRate,
            .win_streak = winStreak,
            .ranking = ranking,
            .rank = classId};
}

bool SaveData::save() const
{
    UserPreferences* preferences = UserPreferences::getInstance();
    if (!preferences)
        return false;
    // save() is const, but SavedText needs a pointer it could write through, so a copy is
    // serialized.
    SaveData copy = *this;
    std::string text;
    try {
        // The text is built before any preference is set, so an exception here leaves the earlier
        // save as it was.
        text = json::write(SavedText{&copy}, json::Style::Pretty);
    } catch (const std::exception&) {
        return false;
    }
    preferences->setIntegerForKey(KEY_VERSION, VERSION);
    preferences->setStringForKey(KEY_DATA, text);
    return true;
}

bool SaveData::load()
{
    const UserPreferences* preferences = UserPreferences::getInstance();
    // A device with no save yields the default 0, which differs from VERSION (1), so load() stops
    // before touching a field.
    if (!preferences || preferences->getIntegerForKey(KEY_VERSION, 0) != VERSION)
        return false;
    const std::string text = preferences->getStringForKey(KEY_DATA, "");
    if (text.empty())
        return false;
    // Parsing fills this object directly, with no temporary in between.
    SavedText reader{this};
    return json::read(text, reader);
}

bool EndContentsLayer_Battle::_savePlayerSeasonSaveData() const
{
    UserPreferences* preferences = UserPreferences::getInstance();
    if (!preferences)
        return false;
    // Shares VERSION with the best record, so raising that number makes both saves unreadable to
    // their loaders.
    preferences->setIntegerForKey(KEY_SEASON_VERSION, PlayerBestRecordSaveData::VERSION);
    preferences->setIntegerForKey(KEY_SEASON_ID, _lastJoinedSeasonId);
    return true;
}

bool EndContentsLayer_Battle::_loadPlayerSeasonSaveData()
{
    const UserPreferences* preferences = UserPreferences::getInstance();
    // On a missing or different version _lastJoinedSeasonId keeps its current value, which starts
    // as 0.
    if (!preferences || preferences->getIntegerForKey(KEY_SEASON_VERSION, 0) != PlayerBestRecordSaveData::VERSION)
        return false;
    _lastJoinedSeasonId = preferences->getIntegerForKey(KEY_SEASON_ID, 0);
    return true;
}
