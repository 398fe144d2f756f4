/*
 * Connects the client's account and request code to a test server. Every request uses the same
 * call object: it is prepared, sent, and then waited for until it ends or the server holds a
 * request back. A restart replaces the client's objects and leaves the server as it is.
 */
#include "support/ServerLink.h"

#include "base/platform/UserPreferences.h"
#include "engine/net/Transfers.h"
#include "engine/services/Files.h"
#include "engine/services/PendingWork.h"
#include "net/requests/AccountRequests.h"
#include "support/LoginChain.h"

namespace support {

using engine::PendingWork;
using namespace std::chrono_literals;

ServerLink::ServerLink()
{
    engine::Files::addSearchPath(contentFolder() / "files");  // in place of the packs
    master.load();
    restartGame();
}

void ServerLink::restartGame()
{
    engine::SettingsStore::setShared(nullptr);
    UserPreferences::setupUserPreferences();
    packs.emplace();
    velo.emplace();
    context.emplace().init();
    options.emplace().load();
    // Reads the master tables, so they must be loaded before a restart; the constructor sees to
    // that.
    account.emplace().loadData(*master);
}

void ServerLink::signIn(const std::string& fixture, const std::string& device)
{
    // Comes before the login chain, which registers a device whose session the server does not
    // confirm.
    server->createAccount(device, fixture);
    context->setUUID(device, true);
    runLoginChain();
}

void ServerLink::runLoginChain()
{
    support::runLoginChain(call);
}

int32_t ServerLink::send(PostDataKVS_Interface& record)
{
    call.setPostData(&record);
    return _sendPrepared();
}

int32_t ServerLink::send(const std::string& command, const PostPairs& pairs)
{
    PostPairs all = *PostDataKVS_getUserData().toPostDataKVS();
    // The given pairs follow the common user data; a repeated name is not merged.
    all.insert(all.end(), pairs.begin(), pairs.end());
    call.setPostData(command, &all);
    return _sendPrepared();
}

int32_t ServerLink::_sendPrepared()
{
    // Cleared first, so that a held request leaves an empty body and not the previous answer.
    lastBody.clear();
    call.setCallback([this](auto*, auto* response) { lastBody = response ? response->body : ""; }, 0);
    call.send(0);
    settle(call);
    return call.getResultCode();
}

// Also returns when the server holds a request, since waiting on would never end. The call may
// then still be connecting; settle it again after the release.
void ServerLink::settle(const ServerAPICall& awaited)
{
    while (awaited.isConnecting() && server->faults().heldRequests() == 0) {
        PendingWork::waitFor(PendingWork::Kind::Request, 5ms);
        engine::Transfers::deliver();
    }
}

}  // namespace support
