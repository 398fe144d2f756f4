/*
 * Tests the ground the game's server stands on: JSON output, typed arguments, account fixtures,
 * the HTTPS listener, file serving and faults made on purpose. The tests on the Frame fixture run
 * a server in a temporary profile; those for the listener and the static files build just the part
 * they need. Requests go out through the game's own client, which answers through callbacks, so a
 * test has to wait for the request and then deliver the answer before it looks at it. The objects
 * defined first add a small table, with its fixtures and a readable value, to the server.
 */
#include "data/json/Json.h"
#include "engine/net/Transfers.h"
#include "engine/services/Config.h"
#include "engine/services/PendingWork.h"
#include "server/frame/Area.h"
#include "server/http/Listener.h"
#include "server/http/StaticFiles.h"
#include "support/EdgeNumbers.h"
#include "support/TemporaryProfile.h"
#include "support/TestServer.h"

#include <gmock/gmock.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace {

using namespace server;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Nothing below uses these objects by name: making them is what tells the server about the table,
// the starting row and the fixture. They are global so that they exist before a test creates an
// account.
const Schema schema("jars", {"CREATE TABLE jars (user_id INTEGER, kind INTEGER, beans INTEGER)"});
// Gives a new account one row, kind 7 with 1 bean, on which the fixture's shares then work.
const NewAccount start(1, [](Context& c) { c.db.run("INSERT INTO jars VALUES (?, 7, 1)", c.userId); });
// Two shares of one fixture, defined in the reverse of the order in which they run: the number
// decides. Raising first gives 1 + 4 = 5 and then 5 * 2 = 10; the other way round it would be 6.
const Fixture doubled("beans", 2, [](Context& c) { c.db.run("UPDATE jars SET beans = beans * 2"); });
const Fixture raised("beans", 1, [](Context& c) { c.db.run("UPDATE jars SET beans = beans + 4"); });
// The text after the colon becomes the second parameter, so "beans:7" asks for kind 7 of that
// account.
const AccountValue beans("beans", "SELECT beans FROM jars WHERE user_id = ?1 AND kind = ?2");

// Turns the client's callback into a plain return value. The callback writes to a local variable,
// so the wait and the delivery both have to come before the return. If no answer arrives within
// the wait, the result is an empty response.
engine::HttpResponse send(engine::HttpRequest request)
{
    engine::HttpClient client;
    engine::HttpResponse answer;
    client.send(std::move(request), [&](auto*, auto* response) { answer = *response; });
    engine::PendingWork::waitFor(engine::PendingWork::Kind::Request, 30s);
    engine::Transfers::deliver();
    return answer;
}

engine::HttpResponse get(const std::string& url)
{
    return send({.url = url});
}

class Frame : public testing::Test {
protected:
    // Declared before the server, so it is set up first and taken down last: the server has its
    // profile for as long as it lives.
    support::TemporaryProfile profile;
    support::TestServer server;
};

TEST(ServerJson, IsReadBackByTheGame)
{
    const std::string awkward = "\"quoted\" \\ \n\t\x01 ダンス";
    Object object{{"text", awkward}, {"big", int64_t{1} << 40}, {"flag", 1}, {"none", nullptr}, {"half", 0.5}};
    // Setting a key that exists replaces its value in place, so flag stays between big and none; a
    // new key such as nested goes to the end.
    object.set("flag", true).set("nested", Array{Object{{"ids", std::vector{1, 2}}}, Array{}});

    const json::Document document(object.text());
    EXPECT_EQ(document.root().get<std::string>("text"), awkward);
    // The large number, 1 shifted left by 40, must appear with all its digits and not in a
    // shortened floating form.
    EXPECT_THAT(object.text(), testing::EndsWith(R"("big":1099511627776,"flag":true,"none":null,"half":0.5,)"
                                                 R"("nested":[{"ids":[1,2]},[]]})"));
}

TEST_F(Frame, ReadsTypedArgumentsAndRefusesMalformedOnes)
{
    server->createAccount("device", "registered");
    // A call needs a context, which exists only while this function runs, so the checks are made
    // inside it.
    server->withAccount("device", [](Context& context) {
        const Call call(context, {{"n", "-12"},
                                  {"list", "1,2|3"},
                                  {"empty", ""},
                                  {"name", "TWlrYQ=="},
                                  {"huge", "4294967296"},
                                  {"open", "1,"},
                                  {"word", "12x"}});
        EXPECT_EQ(call.integer("n"), -12);
        // 4294967296 is 2 to the 32nd: it fits the 64-bit reader, while the 32-bit one must refuse
        // it instead of cutting it down to 0.
        EXPECT_EQ(call.integer64("huge"), 4294967296);
        // The bar parts the groups and the comma the numbers within a group.
        EXPECT_EQ(call.groups("list"), (std::vector<std::vector<int32_t>>{{1, 2}, {3}}));
        EXPECT_TRUE(call.integers("empty").empty());
        EXPECT_EQ(call.decodedText("name"), "Mika");
        EXPECT_FALSE(call.flag("absent"));
        // A missing or empty number is refused, not read as 0, although an empty list is fine and
        // a missing flag is false.
        for (const char* key : {"absent", "empty", "huge", "word"})
            EXPECT_THROW(call.integer(key), Refusal) << key;
        // -12 is a well-formed number but lies outside the range 0 to 5 that the caller allows.
        EXPECT_THROW(call.integer("n", 0, 5), Refusal);
        EXPECT_THROW(call.integers("open"), Refusal);
        EXPECT_THROW(call.decodedText("word"), Refusal);
    });
}

TEST_F(Frame, BuildsAFixtureFromItsSharesOnceAndKeepsItOverARestart)
{
    EXPECT_THAT([&] { server->createAccount("device", "unheard-of"); },
                ThrowsMessage<std::exception>(HasSubstr("unheard")));
    EXPECT_TRUE(server->createAccount("device", "beans"));
    server.restart();
    // False means that the account was there already. Its fixture is not applied again, or the 10
    // beans would have become (10 + 4) * 2 = 28.
    EXPECT_FALSE(server->createAccount("device", "beans"));
    EXPECT_EQ(server->accountValue("device", "beans:7"), "10");
    // A row that does not exist reads as an empty text; a value name or an account that does not
    // exist throws.
    EXPECT_EQ(server->accountValue("device", "beans:8"), "");
    EXPECT_THROW(server->accountValue("device", "peas"), std::runtime_error);
    EXPECT_THROW(server->accountValue("stranger", "beans:7"), std::runtime_error);
}

TEST_F(Frame, SaysSoWhenItsPortIsTaken)
{
    // A folder of its own, so that the port is the only thing the two servers share.
    const support::TemporaryFolder state;
    EXPECT_THAT([&] { LocalServer({.stateFolder = state.path(), .port = server->port()}); },
                ThrowsMessage<std::runtime_error>(HasSubstr("is taken")));
}

TEST_F(Frame, ServesDownloadsWhateverTheQueryAndBreaksThemOnRequest)
{
    const support::TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "resources");
    // The help page comes from the real content through a link, while the pack is made up, so that
    // its bytes are known exactly.
    std::filesystem::create_directory_symlink(support::contentFolder() / "files", folder.path() / "files");
    std::ofstream(folder.path() / "resources/pack") << "packed bytes";
    LocalServer own({.stateFolder = folder.path(), .contentFolder = folder.path()});
    own.pointGameHere();
    const std::string pack = own.address() + "/resources/pack?126045090315";

    // Lets one download pass and breaks the next one, so the three requests below succeed, fail
    // and succeed.
    own.faults().drop(Faults::RESOURCES, {.times = 1, .after = 1});
    EXPECT_EQ(get(pack).body, "packed bytes");
    EXPECT_FALSE(get(pack).succeeded);
    EXPECT_TRUE(get(pack).succeeded);
    own.faults().garble(Faults::RESOURCES);
    // One byte is changed and the length stays the same, so the damage shows only in the content.
    EXPECT_EQ(get(pack).body, "packed!bytes");
    // Ends the garbling before the last two requests.
    own.faults().up();

    // The escapes spell two dots, so the path would step out of resources to a key.pem directly in
    // the folder.
    EXPECT_EQ(get(own.address() + "/resources/%2e%2e/key.pem").status, 404);
    EXPECT_THAT(get(own.address() + "/help/top.html").body, HasSubstr("How to play"));
}

TEST_F(Frame, RefusesASessionBodyWithANumberBeyondADoubleAndAnswersTheNext)
{
    const std::string session = server->address() + "/native/session";
    const auto post = [&](const std::string& body) {
        return send({.method = engine::HttpRequest::Method::Post, .url = session, .body = body});
    };
    for (const auto& [number, value] : support::edgeNumbers()) {
        // The number's text may be very long, so the trace shows just its first 60 characters.
        SCOPED_TRACE(number.substr(0, 60));
        const auto refused = post(R"({"UUID": "device", "nativeToken": )" + number + "}");
        EXPECT_EQ(refused.status, 400);
        EXPECT_EQ(refused.body, "malformed body\n");
        // A well-formed body gets as far as the token check, which shows that the server still
        // works after the refusal.
        EXPECT_EQ(post(R"({"UUID": "device", "nativeToken": "unknown"})").body, "no such token\n");
    }
}

/// Nothing orders two phones' requests but the network, and the flags are relaxed so that nothing that ThreadSanitizer
/// sees orders these two either: under it, this fails if two workers' first requests are taken for a race (each test
/// runs in a process of its own, so these are the first that the process's workers read).
TEST(Listener, AnswersARequestWhileAnotherIsStillBeingHandled)
{
    const support::TemporaryProfile profile;
    const support::TemporaryFolder state;
    const auto certificate = Certificate::loadOrMake(state.path());
    // Defined before the listener, whose handler refers to them, so they are destroyed after it.
    std::atomic<bool> holding = false, released = false;
    // Port 0 lets the system choose a free port, so the requests take theirs from the listener's
    // address.
    Listener listener(certificate, 0);
    listener.start([&](const HttpRequest& request) {
        if (request.path == "/held") {
            holding.store(true, std::memory_order_relaxed);
            while (!released.load(std::memory_order_relaxed))
                std::this_thread::sleep_for(1ms);
        }
        return HttpReply{.body = request.path};
    });
    // The certificate is made in the temporary folder and no public authority vouches for it, so
    // the client has to be told of it before the first request.
    engine::Config::set(engine::Config::SERVER_CERTIFICATE, certificate.file.string());

    engine::HttpClient client;
    std::vector<std::string> answers;
    const auto note = [&](auto*, auto* response) { answers.push_back(response->body); };
    client.send({.url = listener.address() + "/held"}, note);
    // Waits up to about 30 seconds, 30000 steps of 1 ms, until the first request is inside its
    // handler. Sent any earlier, the second might not overlap with it.
    for (int tries = 0; tries < 30000 && !holding.load(std::memory_order_relaxed); ++tries)
        std::this_thread::sleep_for(1ms);
    if (!holding.load(std::memory_order_relaxed)) {
        // FAIL leaves the test at once, so the handler must be released first; a request that came
        // late would otherwise loop while the listener is taken down.
        released.store(true, std::memory_order_relaxed);
        FAIL() << "the first request never reached its handler";
    }

    client.send({.url = listener.address() + "/quick"}, note);
    // The 1 is the number of requests that may still be pending: the held one. The wait therefore
    // ends as soon as the quick one is answered.
    const bool answeredAlongside = engine::PendingWork::waitFor(engine::PendingWork::Kind::Request, 30s, 1);
    engine::Transfers::deliver();
    // Comes before the check for the same reason: a failed ASSERT returns while the first handler
    // is still looping.
    released.store(true, std::memory_order_relaxed);
    ASSERT_TRUE(answeredAlongside) << "the second request waited for the first";
    ASSERT_TRUE(engine::PendingWork::waitFor(engine::PendingWork::Kind::Request, 30s));
    engine::Transfers::deliver();
    // Answers are noted in the order of delivery, so the request sent second must stand first.
    EXPECT_THAT(answers, testing::ElementsAre("/quick", "/held"));
}

TEST(StaticFiles, NeverLeaveTheirFolder)
{
    const support::TemporaryFolder folder;
    // The secret's name begins with the served folder's name, so comparing the two paths as plain
    // text would take it for a file inside.
    const auto served = folder.path() / "served", secret = folder.path() / "served-secret";
    std::filesystem::create_directories(served / "inner");
    std::ofstream(secret) << "secret";
    std::ofstream(served / "inner/file") << "public";
    std::filesystem::create_symlink(secret, served / "link");

    EXPECT_EQ(serveFile(served, "inner/file").body, "public");
    // Tries steps upwards, an absolute path, which replaces the folder it is joined to, and a link
    // that leads outside. A folder, an empty name and a missing file get the same 404.
    for (const std::string& name : std::vector<std::string>{"../served-secret", "inner/../../served-secret", secret,
                                                            "link", "inner", "", "absent"})
        EXPECT_EQ(serveFile(served, name).status, 404) << name;
    // A served folder that does not exist must not make the absolute path readable either.
    EXPECT_EQ(serveFile(folder.path() / "absent", secret).status, 404);
}

}  // namespace
