#pragma once

#include "shell/app/SingletonSlot.h"
#include "shell/platform/AchievementController.h"
#include "shell/platform/IAPController.h"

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
