#include "base/app/AdoptAccount.h"

#include "base/platform/UserPreferences.h"

void adoptAccount(const std::string& uuid)
{
    UserPreferences::setupUserPreferences();
    UserPreferences& preferences = *UserPreferences::getInstance();
    if (!preferences.getStringForKey("uuid").empty())
        return;
    preferences.setStringForKey("uuid", uuid);
    preferences.setIntegerForKey("takeover", 1);
    preferences.flush();
}
