/*
 * Passes achievement requests on to a Java class, with JNI signatures that must match its methods.
 * No result is read back, so callers cannot tell whether a request succeeded.
 */
#include "base/platform/AchievementController.h"

#include "base/app/SingletonSlot.h"
#include "host/Java.h"

AchievementController* AchievementController::getInstance()
{
    return SingletonSlot<AchievementController>::current();
}

bool AchievementController::init()
{
    // The result below is true whatever the Java call does.
    host::call({host::ACHIEVEMENT_CLASS, "init", "()V"});
    return true;
}

void AchievementController::signin()
{
    host::call({host::ACHIEVEMENT_CLASS, "login", "()V"});
}

void AchievementController::signout()
{
    host::call({host::ACHIEVEMENT_CLASS, "logout", "()V"});
}

void AchievementController::unlockAchievement(const std::string& platformId)
{
    host::call({host::ACHIEVEMENT_CLASS, "unlockAchievement", "(Ljava/lang/String;)V"}, {platformId});
}

void AchievementController::showAchievements()
{
    host::call({host::ACHIEVEMENT_CLASS, "showAchievements", "()V"});
}
