/*
 * Gives access to sign-in, unlocking and display of achievements through one current instance,
 * whose setup and teardown can be overridden.
 */
#pragma once

#include <string>

/// The platform's achievement service.
class AchievementController {
public:
    static AchievementController* getInstance();

    virtual ~AchievementController() = default;
    virtual bool init();
    virtual void finalize() {}

    void signin();
    void signout();
    void unlockAchievement(const std::string& platformId);
    void showAchievements();
};
