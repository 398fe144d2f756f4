#pragma once

#include "base/app/SingletonSlot.h"
#include "base/platform/AchievementController.h"
#include "base/platform/IAPController.h"

/// Owns the links to the platform's store and achievement services.
class PluginController {
public:
    static PluginController* getInstance();

    PluginController();
    bool init();

private:
    SingletonSlot<IAPController> _store;
    SingletonSlot<AchievementController> _achievements;
};
