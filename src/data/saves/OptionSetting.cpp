/*
 * Keeps the options in memory and stores them in the preferences as a format number and a JSON
 * text. setParam and rewind touch only the copy in memory and the change mark, and save writes
 * both keys when that mark is set or the caller forces it.
 */
#include "data/saves/OptionSetting.h"

#include "base/app/SingletonSlot.h"
#include "base/platform/UserPreferences.h"
#include "data/saves/SavedJson.h"

namespace {

constexpr const char* versionKey = "OPT_KEY_VERSION";
constexpr const char* dataKey = "OPT_KEY_DATA";
constexpr const char* rootName = "OPTION";
constexpr int32_t formatVersion = 1;

}  // namespace

OptionSetting* OptionSetting::getInstance()
{
    return SingletonSlot<OptionSetting>::current();
}

void OptionSetting::setParam(const OptionParam& param)
{
    // The mark adds up: a volume set from 100 to 80 and back to 100 still leaves it set, so the
    // next save writes.
    _changed |= param != _param;
    _param = param;
}

void OptionSetting::rewind(bool changed)
{
    _param = {};
    _changed = changed;
}

bool OptionSetting::save(bool force)
{
    if (!force && !_changed)
        return false;
    UserPreferences::getInstance()->setIntegerForKey(versionKey, formatVersion);
    saveJson(dataKey, [&](json::Archive& ar) { ar(rootName, _param); });
    _changed = false;
    return true;
}

bool OptionSetting::load()
{
    const UserPreferences& preferences = *UserPreferences::getInstance();
    if (preferences.getIntegerForKey(versionKey) != formatVersion || preferences.getStringForKey(dataKey).empty())
        return false;
    if (loadSavedJson(dataKey, [&](json::Archive& ar) { ar(rootName, _param); }))
        return true;
    // A failed read may already have overwritten some members, so all of them return to the
    // defaults together.
    rewind(false);
    return false;
}
