/*
 * Construction creates the achievements controller before the store, then initialises them the
 * other way round, store first.
 */
#include "base/platform/PluginController.h"

PluginController* PluginController::getInstance()
{
    return SingletonSlot<PluginController>::current();
}

PluginController::PluginController()
{
    _achievements.emplace();
    _store.emplace();
    init();
}

bool PluginController::init()
{
    _store->init();
    _achievements->init();
    return true;
}
