/*
 * Swaps the process-wide settings store, configuration and Java side for blank ones on
 * construction and resets them on destruction. Two overlapping profiles would undo each other, so
 * one must end before the next begins.
 */
#include "support/TemporaryProfile.h"

#include "engine/services/Config.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "engine/services/SettingsStore.h"

namespace support {

TemporaryProfile::TemporaryProfile()
{
    engine::SettingsStore::setShared(nullptr);
    engine::Config::set(engine::Config::PROFILE_FOLDER, path());
    engine::Misses::take();
    host::Java::install(_java);
}

TemporaryProfile::~TemporaryProfile()
{
    engine::SettingsStore::setShared(nullptr);
    engine::Files::setReadHook(nullptr);
    engine::Files::setSearchPaths({});
    engine::Config::reload();
    host::Java::install(nullptr);
}

}  // namespace support
