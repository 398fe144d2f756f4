#pragma once

#include "base/app/SingletonSlot.h"
#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "data/events/AdventEventData.h"
#include "data/events/EndContentsData.h"
#include "data/events/LiveEventData.h"
#include "data/saves/OptionSetting.h"
#include "engine/services/Clock.h"
#include "engine/services/Files.h"
#include "net/connection/HttpContext.h"
#include "support/MasterData.h"
#include "support/TemporaryProfile.h"

namespace support {

/// An empty account over the sample master data on a blank device, without the application or the engine.
struct LoadedAccount {
    static constexpr int64_t now = 1'768'000'000;

    LoadedAccount()
    {
        UserPreferences::setupUserPreferences();
        connection.emplace().setServerTime(now);
        options.emplace();
        engine::Files::addSearchPath(contentFolder() / "files");  // in place of the packs
        master.load();
        restart();
    }

    /// A new account object that knows only what was saved.
    void restart() { account.emplace().loadData(*master); }

    TemporaryProfile profile;
    engine::ManualClock clock{now};
    MasterData master;
    AdventEventData advent;
    LiveEventData live;
    EndContentsData ranked;
    SingletonSlot<HttpContext> connection;
    SingletonSlot<OptionSetting> options;
    SingletonSlot<AccountData> account;
};

}  // namespace support
