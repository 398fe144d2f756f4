/*
 * Passes records through JSON text to and from the preferences; an empty text counts as nothing
 * saved and leaves the target untouched.
 */
#include "data/saves/SavedJson.h"

#include "base/platform/UserPreferences.h"

bool loadSavedJson(const std::string& key, json::Field target)
{
    const std::string text = UserPreferences::getInstance()->getStringForKey(key);
    return !text.empty() && json::read(text, target);
}

void saveJson(const std::string& key, json::Field source)
{
    UserPreferences::getInstance()->setStringForKey(key, json::writeField(source, json::Style::Pretty));
}
