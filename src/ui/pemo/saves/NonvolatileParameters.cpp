/*
 * Reads and writes a set as JSON under its key, using the set's own serialize in both directions.
 */
#include "ui/pemo/saves/NonvolatileParameters.h"

#include "base/platform/UserPreferences.h"
#include "data/saves/SavedJson.h"

namespace Pemo {
namespace {

auto documentOf(NonvolatileParameters& set)
{
    return [&set](json::Archive& ar) { ar("NonvolatileParametersRoot", set); };
}

}  // namespace

bool NonvolatileParameters::readUp(const std::string& key)
{
    _key = key;
    const std::string text = UserPreferences::getInstance()->getStringForKey(key);
    const bool isRead = !text.empty() && json::read(text, documentOf(*this));
    // Unreadable text resets the values, while a missing one leaves them as they were.
    if (!isRead && !text.empty())
        clear();
    _dirty = false;
    return isRead;
}

bool NonvolatileParameters::writeDown()
{
    // The flag is cleared first, so a second call writes nothing until setDirty.
    if (!std::exchange(_dirty, false) || _key.empty())
        return false;
    saveJson(_key, documentOf(*this));
    UserPreferences::getInstance()->flush();
    return true;
}

}  // namespace Pemo
