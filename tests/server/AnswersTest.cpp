// A repeated request is answered from the answer that the server stored, however much others have sent since.

#include "engine/net/Transfers.h"
#include "engine/services/Clock.h"
#include "engine/services/PendingWork.h"
#include "server/frame/Area.h"
#include "server/frame/Database.h"
#include "support/ServerLink.h"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using namespace server;

constexpr const char* SPEND = "spendFromTin";
constexpr const char* KEEPER = "keeper";
constexpr const char* CROWD = "crowd";

// This and the three objects after it add a small area to the server: a table, a row for each new
// account, a value to read and a command. Nothing refers to them by name later on, so constructing
// them is what makes them known, and that happens before any test runs.
const Schema schema("tins", {"CREATE TABLE tins (user_id INTEGER, coins INTEGER)"});
const NewAccount filled(0, [](Context& c) { c.db.run("INSERT INTO tins VALUES (?, 100)", c.userId); });
const AccountValue coins("tin", "SELECT coins FROM tins WHERE user_id = ?1");
// The command subtracts every time it is carried out, so the balance tells how often a request
// really ran. A price of 0 makes a request that leaves the coins alone.
const Command spend(SPEND, [](Call& call) -> Object {
    call.db.run("UPDATE tins SET coins = coins - ? WHERE user_id = ?", call.integer("price"), call.userId);
    return {{"result", true}};
});

class Answers : public support::ServerLinkTest {
protected:
    // Builds without sending, so that a test can keep one request and send the very same bytes
    // again. A new call gives a new request even for the same price.
    engine::HttpRequest spending(int32_t price)
    {
        return *context->createAPIRequest(context->getApiBaseURL() + SPEND, {{"price", std::to_string(price)}}, SPEND,
                                          0);
    }

    /// Sends the request as it is, bytes and all, and answers the HTTP status.
    int statusOf(const engine::HttpRequest& request)
    {
        // Stays at -1 if no answer arrives within the wait, which no HTTP status can be mistaken
        // for.
        int status = -1;
        context->sendRequest(request, [&](auto*, auto* response) { status = response->status; });
        engine::PendingWork::waitFor(engine::PendingWork::Kind::Request, 30s);
        engine::Transfers::deliver();
        return status;
    }

    /// Sends that many requests, each with a fresh serial, a few at a time, and answers how many were answered.
    int spendRepeatedly(int times, int32_t price)
    {
        constexpr int AT_ONCE = 16;
        int answered = 0;
        // The inner loop advances sent, so the outer one has no step of its own. For 150 requests
        // it makes nine rounds of 16 and a last one of 6.
        for (int sent = 0; sent < times;) {
            for (const int end = std::min(times, sent + AT_ONCE); sent < end; ++sent)
                context->sendRequest(spending(price),
                                     [&](auto*, auto* response) { answered += response->status == 200; });
            // The callbacks add to the local answered, so each round is waited for and delivered
            // before the next begins.
            engine::PendingWork::waitFor(engine::PendingWork::Kind::Request, 30s);
            engine::Transfers::deliver();
        }
        return answered;
    }

    int64_t answersHeldBy(const std::string& device)
    {
        int64_t held = 0;
        server->withAccount(device, [&](Context& c) {
            held = c.db.value("SELECT count(*) FROM answers WHERE user_id = ?", c.userId).integer();
        });
        return held;
    }

    // Time stands still unless a test advances it, so the age of a stored answer is exact.
    engine::ManualClock clock{1'767'000'000};
};

TEST_F(Answers, ARepeatIsAnsweredFromItsStoredAnswerWhateverAnyoneSendsWithinTheSpan)
{
    server->createAccount(CROWD, "registered");
    signIn("registered", KEEPER);
    const engine::HttpRequest kept = spending(30);
    ASSERT_EQ(statusOf(kept), 200);
    ASSERT_EQ(server->accountValue(KEEPER, "tin"), "70");

    // The game's own later requests, another account's crowd of them, and ten minutes of resends and the player's
    // retry.
    ASSERT_EQ(spendRepeatedly(150, 0), 150);
    // The crowd signs in on the same context, but kept is already built and still speaks for the
    // keeper.
    signIn("registered", CROWD);
    ASSERT_EQ(spendRepeatedly(2001, 0), 2001);
    clock.advance(10min);

    EXPECT_EQ(statusOf(kept), 200);
    // 100 - 30 is 70; carried out a second time it would be 40.
    EXPECT_EQ(server->accountValue(KEEPER, "tin"), "70") << "the repeat was carried out again";
    // The crowd paid 0 each time, and the keeper's repeat was not charged to it.
    EXPECT_EQ(server->accountValue(CROWD, "tin"), "100");
}

TEST_F(Answers, PastTheSpanAnAccountKeepsOnlyItsLatestAnswers)
{
    signIn("registered", KEEPER);
    const engine::HttpRequest kept = spending(30);
    // Signing in stores answers too, so they form the base of the count. The request above has
    // only been built, so its answer is not among them.
    const int64_t signingIn = answersHeldBy(KEEPER);
    ASSERT_EQ(statusOf(kept), 200);
    ASSERT_EQ(spendRepeatedly(150, 0), 150);
    EXPECT_EQ(answersHeldBy(KEEPER), signingIn + 151) << "all of them are young";

    clock.advance(16min);
    // The next request after the span is what trims the store, down to the latest 100.
    ASSERT_EQ(spendRepeatedly(1, 0), 1);
    EXPECT_EQ(answersHeldBy(KEEPER), 100);
    EXPECT_EQ(statusOf(kept), 200);
    // The kept request was answered before the 150 others, so its answer is among those dropped.
    // Sent again it runs anew: 100 - 30 - 30 is 40.
    EXPECT_EQ(server->accountValue(KEEPER, "tin"), "40") << "its answer was forgotten, so it counts afresh";
}

TEST(StoredAnswers, AStoreMadeBeforeAnswersWereKeptByAccountOpensWithItsAnswers)
{
    const support::TemporaryProfile profile;
    const support::TemporaryFolder state;
    {
        // The inner block closes this connection before the server opens the same file.
        Database old(state.path() / "state.sqlite");
        // The earlier layout, with the area's first step marked as done, so the server has to
        // carry out only what follows it. The table still lacks the user_id and answered columns.
        old.script(R"(
            CREATE TABLE schema_steps (area TEXT PRIMARY KEY, done INTEGER NOT NULL);
            INSERT INTO schema_steps VALUES ('gateway', 1);
            CREATE TABLE answers (id INTEGER PRIMARY KEY, request TEXT NOT NULL UNIQUE, issued_token TEXT,
                                  body TEXT NOT NULL);
            INSERT INTO answers (request, issued_token, body) VALUES ('spendFromTin A B', '', '{"resultCode":0}');
        )");
    }
    // A temporary that lasts for this statement only: opening the store brings it up to date, and
    // the server is gone before the file is opened again below.
    LocalServer({.stateFolder = state.path()});

    Database reopened(state.path() / "state.sqlite");
    const auto row = reopened.row("SELECT body, user_id, answered FROM answers WHERE request = 'spendFromTin A B'");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("body"), R"({"resultCode":0})");
    // The old row names neither an account nor a time, so both columns are filled with 0 while the
    // answer itself is kept word for word.
    EXPECT_EQ(row->integer("user_id"), 0);
    EXPECT_EQ(row->integer("answered"), 0);
}

}  // namespace
