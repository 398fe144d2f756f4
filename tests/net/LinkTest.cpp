// The game's connection against the real server.

#include "base/platform/UserPreferences.h"
#include "engine/net/Transfers.h"
#include "engine/services/Config.h"
#include "engine/services/Misses.h"
#include "engine/services/PendingWork.h"
#include "net/call/ServerApiCallQueue.h"
#include "net/requests/AccountRequests.h"
#include "server/frame/Area.h"
#include "server/frame/Call.h"
#include "server/http/Certificate.h"
#include "support/EngineTest.h"
#include "support/ServerLink.h"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using engine::Miss;
using engine::Misses;
using server::ResultCode;
using testing::ElementsAre;

// The first try plus the retries, so this is how many requests the server counts when a failure is
// retried until the limit runs out. A failure that isn't retried counts as 1.
constexpr int ATTEMPTS = 1 + HttpContext::RETRY_LIMIT;

// A purse, behind a command that the server has no use for otherwise and whose answer is just "result".
const std::string& SPEND = API_NAME::DEBUG_SET_BATTLE_COUNT;
// Must name the same command as SPEND, because faults are armed under this literal while
// requests() counts under SPEND. As a constant expression it is ready before the objects below are
// constructed at start-up, whatever the order of initialisation across translation units.
constexpr const char* SPEND_NAME = "debugSetBattleCount";

const server::Schema schema("purses", {"CREATE TABLE purses (user_id INTEGER, coins INTEGER)"});
// Each new account starts with 100 coins, and the balances expected in the tests are worked out
// from that figure.
const server::NewAccount purse(0, [](server::Context& c) { c.db.run("INSERT INTO purses VALUES (?, 100)", c.userId); });
const server::AccountValue coins("purse", "SELECT coins FROM purses WHERE user_id = ?1");
// The price is taken first and the new balance checked afterwards: a price of 101 gives 100 - 101
// = -1 and the command is refused. The tests expect a refused purse to read 100 again, so the
// update must not outlive the refusal.
const server::Command spend(SPEND_NAME, [](server::Call& call) -> server::Object {
    const int64_t left = call.db
                             .value("UPDATE purses SET coins = coins - ? WHERE user_id = ? RETURNING coins",
                                    call.integer("price"), call.userId)
                             .integer();
    require(left >= 0, ResultCode::CannotAfford, "Too dear.");
    // A request carrying a "misspelt" pair gets its answer under a wrong key, which lets a test
    // produce a successful reply that the game can't interpret.
    return {{call.has("misspelt") ? "resutl" : "result", true}};
});

// Ties a price to the SPEND command through the template argument, so that the tests can pass it
// to send, request or the queue like the game's own records.
struct Spend : PostRecord<API_NAME::DEBUG_SET_BATTLE_COUNT> {
    explicit Spend(int32_t price) : price(price) {}

    int32_t price;

    void addPairs() override { add("Price", price); }
};

class Link : public support::ServerLinkTest {
protected:
    // Counts arrivals at the server, including tries whose answer a fault withholds. Tests that
    // cause several failures therefore compare differences instead of totals.
    int requests() { return server->faults().countRequests(SPEND); }

    /// Sends a request as it is, and answers the HTTP status.
    int statusOf(const engine::HttpRequest& request)
    {
        // Stays -1 if the response callback never runs, which matches no HTTP status. The callback
        // writes to this local by reference, so delivery has to happen before the function
        // returns.
        int status = -1;
        context->sendRequest(request, [&](auto*, auto* response) { status = response->status; });
        deliverAll();
        return status;
    }

    static void deliverAll()
    {
        // Waiting comes first because an answer can be delivered only once its request has
        // finished. The limit of 30 seconds keeps a stuck request from blocking the run for good.
        engine::PendingWork::waitFor(engine::PendingWork::Kind::Request, 30s);
        engine::Transfers::deliver();
    }
};

TEST_F(Link, ANewPlayerRegistersAndIsKnownAfterBothSidesRestart)
{
    // Both requests have to succeed before the addresses are compared, hence the ASSERTs: after a
    // failure here the checks below would say nothing useful.
    ASSERT_EQ(send(PostDataKVS_gameStart()), 0);
    ASSERT_EQ(send(PostDataKVS_getGameParam()), 0);
    EXPECT_EQ(context->getURL(URL_RESOURCE), server->address() + "/resources/");
    EXPECT_EQ(context->getURL(URL_HELP_ADVENT), server->address() + "/help/top.html");

    context->setUUID("fresh", true);
    runLoginChain();
    const std::string gameUuid = context->getGameUUID();
    EXPECT_NE(gameUuid, "");
    EXPECT_EQ(send(Spend(10)), 0);
    EXPECT_EQ(call.getResponseData(), (ResponseDataKVS{{"is_ok", "true"}, {"result", "true"}}));

    server.restart();
    EXPECT_EQ(send(Spend(10)), 0) << "the session outlasts the server";

    // From here the game has to find its id and shard again by itself. The login chain that
    // follows must not register a second time, so createUser is expected to stay at zero on the
    // restarted server.
    restartGame();
    EXPECT_EQ(context->getGameUUID(), gameUuid);
    EXPECT_EQ(context->getShard(), "s1");
    runLoginChain();
    EXPECT_EQ(server->faults().countRequests("createUser"), 0);
    EXPECT_EQ(send(Spend(10)), 0);
    // Three spends of 10, one before the restarts, one between them and one after: 100 - 30 = 70.
    // A lost account would show a fresh purse instead.
    EXPECT_EQ(serverValue("purse"), "70");

    // A second device gets an account of its own, so its purse is still at the opening 100 and not
    // at 70.
    signIn("registered", "another device");
    EXPECT_EQ(serverValue("purse"), "100");
    EXPECT_THAT(Misses::all(), testing::IsEmpty());
}

TEST_F(Link, ALostAnswerIsNotChargedTwiceAndLosesNoLogin)
{
    // Dropping exactly RETRY_LIMIT answers leaves the last permitted try to get through. One more
    // drop would turn each step into a reported failure.
    for (const char* step : {"getNativeToken", "native/session", "sessionUpdate", "createUser", SPEND_NAME})
        server->faults().drop(step, {.times = HttpContext::RETRY_LIMIT});
    context->setUUID("fresh", true);
    runLoginChain();

    EXPECT_EQ(send(Spend(30)), 0);
    EXPECT_EQ(requests(), ATTEMPTS);
    // The server saw the same purchase ATTEMPTS times but took 30 only once. Charging for each
    // arrival would take 30 * ATTEMPTS.
    EXPECT_EQ(serverValue("purse"), "70");
}

TEST_F(Link, EachFailureEndsInItsCodeAndThePlayersRetrySucceeds)
{
    signIn();
    auto& faults = server->faults();
    // Each row holds how to cause a failure, the code the player's call ends with, and the number
    // of requests it takes to get there. A garbled container is the one case that is not retried,
    // hence its 1.
    const struct {
        std::function<void()> cause;
        int32_t code;
        int attempts;
    } cases[] = {
        {[&] { faults.down(); }, CONNECTION_NO_ANSWER, ATTEMPTS},
        {[&] { faults.drop(SPEND); }, CONNECTION_NO_ANSWER, ATTEMPTS},
        {[&] { faults.fail(SPEND, 503); }, 503, ATTEMPTS},
        {[&] { faults.refuse(SPEND, 9); }, CONNECTION_RESOURCES_OUTDATED, ATTEMPTS},
        {[&] { faults.maintenance(); }, CONNECTION_MAINTENANCE, ATTEMPTS},
        {[&] { faults.garble(SPEND); }, CONNECTION_BAD_CONTAINER, 1},
    };
    int left = 100;
    for (const auto& [cause, code, attempts] : cases) {
        SCOPED_TRACE(code);
        cause();
        const int before = requests();
        int answers = 0;
        // Adds 1 for a real answer and 100 for a null one, so a final value of exactly 1 proves a
        // single completion that carried a response.
        call.request(Spend(1), [&](auto*, auto* response) { answers += response ? 1 : 100; });
        settle(call);
        EXPECT_EQ(call.getResultCode(), code);
        EXPECT_EQ(requests() - before, attempts);
        EXPECT_EQ(call.getResponseData().contains("response"), code == CONNECTION_MAINTENANCE);
        EXPECT_FALSE(call.isCompleted());
        // A failed call keeps its completion pending: it runs only after sendAgain succeeds or the
        // player gives up.
        EXPECT_EQ(answers, 0);

        // The fault has to be lifted before sendAgain, or the retry would fail in the same way.
        faults.up();
        call.sendAgain();
        settle(call);
        EXPECT_EQ(answers, 1);
        // Each round costs one coin in total, even where the server had already carried out a try
        // whose answer was lost: 99 after the first row, 94 after the sixth.
        EXPECT_EQ(serverValue("purse"), std::to_string(--left));
    }
}

TEST_F(Link, ARefusalChangesNothingAndGivingUpCompletesWithoutAnAnswer)
{
    signIn();
    // Has three states: empty while the completion hasn't run, false when it ran without a
    // response, true when it ran with one. An empty optional does not equal false, so the check
    // below also proves that the completion ran.
    std::optional<bool> wasAnswered;
    // One coin more than the purse holds, the smallest price that is refused.
    call.request(Spend(101), [&](auto*, auto* response) { wasAnswered = response != nullptr; });
    settle(call);
    call.giveUp();

    EXPECT_EQ(wasAnswered, false);
    EXPECT_EQ(call.getResultCode(), static_cast<int32_t>(ResultCode::CannotAfford));
    EXPECT_EQ(call.getResponseData().get("message"), "Too dear.");
    EXPECT_EQ(serverValue("purse"), "100");
}

TEST_F(Link, TheServerRefusesAWrongSignatureTokenOrContainer)
{
    signIn();
    // Builds a fresh, correctly signed request without sending it, so each alteration below starts
    // from a valid one.
    const auto genuine = [&] {
        return *context->createAPIRequest(context->getApiBaseURL() + SPEND, {{"price", "1"}}, SPEND, 0);
    };
    const auto withHeaderChanged = [&](std::string_view name) {
        auto request = genuine();
        // Overwrites the last character of the header line that starts with the given name. The
        // name must belong to a header the request carries, because the search result is used
        // directly.
        std::ranges::find_if(request.headers, [name](auto& line) { return line.starts_with(name); })->back() = '_';
        return request;
    };
    EXPECT_EQ(statusOf(withHeaderChanged("x-request-signature")), 403);
    EXPECT_EQ(statusOf(withHeaderChanged("x-request-serial")), 403);
    EXPECT_EQ(statusOf(withHeaderChanged("x-request-access-token")), 401);

    auto request = genuine();
    // Flipping one bit damages the container itself, which gives 400, as does the plain text
    // below. Neither gets as far as the 403 for a wrong signature.
    request.body[30] ^= 1;
    EXPECT_EQ(statusOf(request), 400);
    request.body = "price=1";
    EXPECT_EQ(statusOf(request), 400);
    // This body is a proper container, but the headers still belong to the earlier body, so the
    // signature no longer fits and the answer is 403.
    velo->encrypt("price=2", 7);
    request.body = velo->getResult().bytes();
    EXPECT_EQ(statusOf(request), 403);
    EXPECT_EQ(serverValue("purse"), "100");

    // An unaltered request has to pass, which shows that the refusals above came from the
    // alterations.
    request = genuine();
    EXPECT_EQ(statusOf(request), 200);
    runLoginChain();
    EXPECT_EQ(statusOf(request), 401) << "signing in again ends the earlier session";
}

TEST_F(Link, TheServerRefusesATokenOrSessionIdThatIsForeignOrSpent)
{
    context->setUUID("first", false);
    PostDataKVS_sessionCreate session;
    session.nativeToken = "invented";
    EXPECT_EQ(send(session), 403);

    send(PostDataKVS_getNativeToken());
    // The call holds only its latest answer, so the token, and later the session id, must be
    // copied out before the next send.
    session.nativeToken = call.getResponseData().get("n_text");
    ASSERT_EQ(send(session), 0);
    PostDataKVS_sessionUpdate update;
    update.native_session_id = call.getResponseData().get("nativeSessionId");
    // The record still carries the token issued to "first", but it now goes out under another
    // device id.
    context->setUUID("second", false);
    EXPECT_EQ(send(session), 403);

    EXPECT_EQ(send(update), 0);
    EXPECT_EQ(send(Spend(1)), 401) << "a stranger's token opens nothing";
    // The same update succeeded two lines earlier, so a session id can be used only once.
    EXPECT_EQ(send(update), static_cast<int32_t>(ResultCode::SignInFailed));
}

TEST_F(Link, TheGameRefusesAChangedAnswerAndAForeignCertificate)
{
    server->faults().garble("getNativeToken");
    EXPECT_EQ(send(PostDataKVS_getNativeToken()), CONNECTION_UNREADABLE);

    // Declared before the certificate is made and kept until the test ends, so the file still
    // exists when the game connects.
    const support::TemporaryFolder folder;
    engine::Config::set(engine::Config::SERVER_CERTIFICATE, server::Certificate::loadOrMake(folder.path()).file);
    EXPECT_EQ(send(PostDataKVS_gameStart()), CONNECTION_NO_ANSWER);
    // With a certificate that doesn't match, the connection breaks off before a request is handed
    // over, so the server counts none.
    EXPECT_EQ(server->faults().countRequests("gameStart"), 0);
}

TEST_F(Link, WhatNeitherSideCanHandleIsOnRecord)
{
    signIn();
    EXPECT_EQ(send(API_NAME::PEOPLE_LOGIN_CREATE), static_cast<int32_t>(ResultCode::NoRules));
    EXPECT_EQ(send(API_NAME::GACHA_EXECUTE_NORMAL_GACHA), CONNECTION_UNREADABLE);
    EXPECT_EQ(send(SPEND, {{"price", "1"}, {"misspelt", "1"}}), 0);
    EXPECT_FALSE(call.getResponseData().isOk());
    // ElementsAre demands these records in this order and no others, one for each of the three
    // sends above. For the last one only the kind is compared.
    EXPECT_THAT(Misses::all(), ElementsAre(Miss{"command", "peopleLoginCreate"}, Miss{"handler", "drawNormalGacha"},
                                           testing::Field(&Miss::kind, "answer")));
}

TEST_F(Link, AValueThatWouldSmuggleAPairIsNeverSent)
{
    signIn();
    // Joined into a body, this value would read as note=x followed by price=1. The call fails
    // before anything leaves the game, and sendAgain then has nothing to repeat.
    EXPECT_EQ(send(SPEND, {{"note", "x&price=1"}}), CONNECTION_UNREADABLE);
    call.sendAgain();
    EXPECT_FALSE(call.isConnecting());
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(send(SPEND, {{"note", "100%25 a+b=="}, {"price", "1"}}), 0) << "other characters travel as they are";
}

TEST_F(Link, OverlappingCallsAreEachAnsweredOnceAndAGoneOneNever)
{
    signIn();
    int answers = 0;
    int refusedAnswers = 0;
    const auto count = [&](auto*, auto*) { ++answers; };
    ServerAPICall other;
    auto doomed = std::make_unique<ServerAPICall>();
    call.request(Spend(1), count);
    other.request(Spend(2), count);
    doomed->request(Spend(4), count);
    // Refused while the first waits, and the first keeps its own completion.
    call.request(Spend(50), [&](auto*, auto*) { ++refusedAnswers; });
    // The call goes away after its request has left and before its answer is delivered, so the
    // server still charges 4 but the completion must not run.
    doomed.reset();
    deliverAll();

    EXPECT_EQ(answers, 2);
    EXPECT_EQ(refusedAnswers, 0);
    EXPECT_EQ(requests(), 3);
    // 100 - 1 - 2 - 4 = 93. The refused 50 was never sent, which also explains the three requests.
    EXPECT_EQ(serverValue("purse"), "93");
}

TEST_F(Link, ACompletionMayReplaceItselfAndDestroyTheCall)
{
    signIn();
    auto own = std::make_unique<ServerAPICall>();
    std::string seen;
    // The first completion issues a new request on its own call and then reads its captured
    // string. That works only if the running function object stays alive after being replaced. At
    // 100 characters the string lives on the heap in common library implementations, so a memory
    // checker would notice an early release.
    own->request(Spend(1), [&, kept = std::string(100, 'k')](auto*, auto*) {
        own->request(Spend(2), [&](auto*, auto*) { own.reset(); });
        seen = kept;
    });
    // Each completion leads to more work, so delivery repeats until the second one destroys the
    // call.
    while (own)
        deliverAll();
    EXPECT_EQ(seen, std::string(100, 'k'));
    EXPECT_EQ(serverValue("purse"), "97");
}

TEST_F(Link, ADelayLastsAsLongAsTheSteppedClockSaysAndTheAnswerSetsTheTime)
{
    engine::ManualClock clock(1'700'000'000);
    signIn();
    // A time far from the clock's, so the value checked at the end can only have come from the
    // answer.
    context->setServerTime(5);
    server->faults().delay(SPEND, 3s);
    send(Spend(1));
    // Two of the three seconds leave the request held; the next one completes the delay and gives
    // 1,700,000,000 + 3 as the server time.
    clock.advance(2s);
    EXPECT_EQ(server->faults().heldRequests(), 1);
    clock.advance(1s);
    settle(call);
    EXPECT_TRUE(call.isCompleted());
    EXPECT_EQ(context->getServerTime(), 1'700'000'003);
}

/// What a harness that runs several games against one server arms for one of them: the other account's requests
/// pass untouched, and a held request that is let go is never carried out, while the game's retry is.
TEST_F(Link, AHoldAndAWatchStrikeOnlyTheirAccountsNextRequest)
{
    engine::ManualClock clock(1'700'000'000);
    signIn();
    server->createAccount("another device", "registered");
    // Looks up the server's id for a device. It returns 0 if the callback is not run for that
    // device.
    const auto accountOf = [&](const std::string& device) {
        int64_t account = 0;
        server->withAccount(device, [&](server::Context& context) { account = context.userId; });
        return account;
    };
    server::Faults& faults = server->faults();
    int arrivals = 0;
    // Armed for the other account, so this game's own spend goes through (100 - 10 = 90) and the
    // watch stays silent.
    faults.hold(SPEND, accountOf("another device"));
    faults.watch(SPEND, accountOf("another device"), [&] { ++arrivals; });
    EXPECT_EQ(send(Spend(10)), 0);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(serverValue("purse"), "90");

    faults.hold(SPEND, accountOf(DEVICE));
    faults.watch(SPEND, accountOf(DEVICE), [&] { ++arrivals; });
    send(Spend(20));
    // The watch reports the arrival although the request is held and its coins are not yet taken.
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(faults.heldRequests(), 1);
    faults.forget(accountOf(DEVICE));
    // Uses the real steady clock because the manual one stands still here. The loop polls in steps
    // of 1 ms, so a request that never ends fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!engine::PendingWork::waitFor(engine::PendingWork::Kind::Request, 1ms))
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    EXPECT_EQ(serverValue("purse"), "90");

    settle(call);
    EXPECT_TRUE(call.isCompleted());
    // The retry is the only 20 that gets charged: 90 - 20 = 70. The count of 3 below is made up of
    // the spend of 10, the held request and this retry.
    EXPECT_EQ(serverValue("purse"), "70");
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(faults.countRequests(SPEND), 3);
}

TEST_F(Link, ThePushTokenIsGivenOnlyWhenThereIsOneAndTakenBackAlways)
{
    signIn();
    // Sets the device's push token, asks for the change and returns the name of the command that
    // went out, or an empty string if none did.
    const auto commandSent = [&](bool enabled, const char* token) {
        profile.java().device.pushToken = token;
        const bool wasSent = options->callDeviceTokenAPI(&call, enabled, {}, 1);
        EXPECT_EQ(call.isConnecting(), wasSent);
        settle(call);
        return wasSent ? call.getCommand() : "";
    };
    EXPECT_EQ(commandSent(true, ""), "");
    EXPECT_EQ(commandSent(true, "push"), "setDeviceToken");
    EXPECT_EQ(commandSent(false, ""), "deleteDeviceToken");
}

// Adds a request queue and a running engine to the link. All entries share the fixture's one call,
// so they are sent one after another.
class Queue : public Link, public support::HeadlessEngine {
protected:
    void push(int32_t price, bool carriesOn = true)
    {
        // Price and carriesOn are captured by value because push has returned long before the
        // completion runs. The return value tells the queue whether to go on.
        const auto completion = [=, this] {
            finished.push_back(price);
            return carriesOn;
        };
        queue->pushQueue(std::make_unique<Spend>(price), completion, scene());
    }

    void run()
    {
        // The queue moves on with the engine's frames, so these have to pass before there is a
        // call to settle.
        stepFrames(2);
        settle(call);
    }

    // Holds a pointer to the call in the base class. Members are destroyed before base classes, so
    // the queue goes first.
    engine::Ref<ServerApiCallQueue> queue = engine::create<ServerApiCallQueue>(&call);
    std::vector<int32_t> finished;
};

TEST_F(Queue, SendsInOrderUntilACompletionDeclines)
{
    signIn();
    push(1);
    push(2);
    // This entry is still sent and paid for, because its completion declines only after the
    // answer. What it stops is the entry behind it.
    push(4, false);
    push(8);
    EXPECT_TRUE(queue->isQueueRunning());
    run();
    EXPECT_FALSE(queue->isQueueRunning());
    EXPECT_THAT(finished, ElementsAre(1, 2, 4));

    push(16);
    run();
    // 100 - 1 - 2 - 4 - 16 = 77. The 8 is dropped for good and does not come back when the queue
    // starts again.
    EXPECT_EQ(serverValue("purse"), "77");
}

TEST_F(Queue, CompletesEachEntryOnceWhenOffline)
{
    // Replaces the signed-in context with a new, empty one, so no request can be made. Each entry
    // must still complete, or the queue would stall.
    context.emplace();
    push(1);
    push(2);
    run();
    EXPECT_THAT(finished, ElementsAre(1, 2));
    EXPECT_EQ(call.getResultCode(), CONNECTION_UNREADABLE);
    EXPECT_EQ(requests(), 0);
}

}  // namespace
