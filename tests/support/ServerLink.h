#pragma once

#include "base/app/SingletonSlot.h"
#include "base/crypto/VeloManager.h"
#include "base/resources/PackFileController.h"
#include "data/account/AccountData.h"
#include "data/events/AdventEventData.h"
#include "data/events/EndContentsData.h"
#include "data/events/LiveEventData.h"
#include "data/saves/OptionSetting.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/PostDataKVS.h"
#include "support/MasterData.h"
#include "support/TemporaryProfile.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

namespace support {

/// The game's connection and data, without its screens, on a blank device and against the real server:
///
///     signIn("veteran");
///     EXPECT_EQ(send("setTitle", {{"title_id", "2"}}), 0);
///     EXPECT_EQ(serverValue("title"), "2");
class ServerLink {
public:
    static constexpr const char* DEVICE = "test-device";

    ServerLink();

    /// Makes the device's account from a fixture and signs in to it. Throws when that fails.
    void signIn(const std::string& fixture = "registered", const std::string& device = DEVICE);
    /// The title's login chain for the device that the connection state names; registers it if need be.
    void runLoginChain();
    /// Forgets all that the game does not save.
    void restartGame();

    /// Each sends on `call`, waits for the outcome, resends included, and answers the result code.
    int32_t send(PostDataKVS_Interface& record);
    int32_t send(PostDataKVS_Interface&& record) { return send(record); }
    /// The common fields, and then these pairs.
    int32_t send(const std::string& command, const PostPairs& pairs = {});

    /// Delivers answers until the call is idle, or a delay holds a request.
    void settle(const ServerAPICall& awaited);

    std::string serverValue(const std::string& name) { return server->accountValue(context->getUUID(), name); }

    TemporaryProfile profile;
    TestServer server;
    MasterData master;
    AdventEventData advent;
    LiveEventData live;
    EndContentsData ranked;
    SingletonSlot<PackFileController> packs;
    SingletonSlot<VeloManager> velo;
    SingletonSlot<HttpContext> context;
    SingletonSlot<OptionSetting> options;
    SingletonSlot<AccountData> account;
    ServerAPICall call;
    std::string lastBody;  ///< of the last answer that `send` accepted

private:
    int32_t _sendPrepared();
};

/// A GoogleTest fixture with all of the above.
class ServerLinkTest : public testing::Test, public ServerLink {};

}  // namespace support
