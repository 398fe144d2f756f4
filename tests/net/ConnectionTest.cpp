/*
 * Checks the client's end of the server connection without a network: how requests are built and
 * signed, how answers are verified and handled, and how identity and server time are kept. For
 * each test the fixture sets up fresh singletons on a temporary profile and a clock that moves
 * only when told. Outgoing tests build a request and look at its body, headers and tag. Incoming
 * tests run a body through the registered handlers, or give the context a response made by hand.
 * Handlers get no context as an argument, so what they change is read back through the fixture's
 * own slots.
 */
#include "base/app/SingletonSlot.h"
#include "base/crypto/Hex.h"
#include "base/crypto/VeloManager.h"
#include "base/crypto/hmac.h"
#include "base/platform/NativeBridge.h"
#include "base/platform/UserPreferences.h"
#include "base/resources/PackFileController.h"
#include "data/account/AccountData.h"
#include "data/master/SampleCalendar.h"
#include "engine/services/Clock.h"
#include "engine/services/Config.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "net/responses/ServerAPICallbacks.h"
#include "support/TemporaryProfile.h"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using namespace API_NAME;
using testing::ElementsAre;

// The device's date when each test begins. Server times such as 5000 lie far from it, so a mix-up
// of the two clocks shows at once.
constexpr int64_t START_DATE = 1'700'000'000;

class Connection : public testing::Test {
protected:
    Connection()
    {
        // Preferences come first, because the context's init reads the stored identity from them.
        UserPreferences::setupUserPreferences();
        packs.emplace();
        velo.emplace();
        context.emplace().init();
        // The id that the account records later send as u_user_id=5, without being handed it.
        account.emplace().getUserData().id = 5;
    }

    // Each call makes a new request with its own tag, so two builds of one command are not
    // interchangeable. A request that cannot be made throws at value() and fails the test.
    engine::HttpRequest build(const std::string& command, const PostPairs& pairs = {})
    {
        return context->createAPIRequest("https://host/", pairs, command, 0).value();
    }

    /// The names of the header lines, without their common beginning.
    static std::string headerNames(const engine::HttpRequest& request)
    {
        std::string names;
        // The line is copied because it is cut at its colon: "x-request-serial:abc" becomes
        // "serial", 10 being the length of "x-request-". A line without a colon would make erase
        // throw.
        for (std::string line : request.headers) {
            line.erase(line.find(':'));
            names += (line.starts_with("x-request-") ? line.substr(10) : line) + " ";
        }
        return names;
    }

    // Runs an answer's body through the handler for its command and returns the pairs that the
    // handler left. The handlers are registered before each run, so a test needs no setup of its
    // own.
    static ResponseDataKVS handle(const std::string& command, const std::string& body)
    {
        const engine::HttpResponse response{.body = body};
        ResponseDataKVS data;
        ServerAPICallbacks::SetupAPICallbacks();
        ServerAPICallbacks().ExecAPICallback(command, nullptr, &response, data);
        return data;
    }

    // Members are destroyed in reverse order, so the profile and the clock outlive the singletons
    // declared below them.
    support::TemporaryProfile profile;
    engine::ManualClock clock{START_DATE};
    SingletonSlot<PackFileController> packs;
    SingletonSlot<VeloManager> velo;
    SingletonSlot<HttpContext> context;
    SingletonSlot<AccountData> account;
};

// A stored game UUID without the rest of the identity is dropped from memory and from the
// preferences alike. The second half replaces the context with a new one, so that "device" can
// only have come from storage.
TEST_F(Connection, LoadsItsIdentityWholeOrNotAtAll)
{
    auto* preferences = UserPreferences::getInstance();
    preferences->setStringForKey("uuid_game", "left over");
    context->init();
    EXPECT_EQ(context->getGameUUID(), "");
    EXPECT_EQ(preferences->getStringForKey("uuid_game"), "");

    context->setUUID("device", true);
    context.emplace().init();
    EXPECT_EQ(context->getUUID(), "device");
    EXPECT_EQ(context->getShard(), "s1");
}

TEST_F(Connection, KeepsTheServersTimeWhateverTheDevicesDate)
{
    context->setServerTime(5000);
    clock.advance(2500ms);
    // Whole server seconds plus a millisecond part: 2.5 s after 5000 gives 5002 + 500. After 300
    // ms more the addend is 300, not 800, so it matches the time since the previous nonce and not
    // since the server's time was set.
    EXPECT_EQ(context->makeNonceValue(), 5002 + 500);
    clock.advance(300ms);
    EXPECT_EQ(context->makeNonceValue(), 5002 + 300);

    // Moving the date leaves the server's time at 5002, which counts elapsed time only. The
    // clamped time follows the date, 5000 + 60, but never falls below the 5000 that was set, even
    // with the date a minute back.
    clock.setDate(START_DATE + 60);
    EXPECT_EQ(context->getServerTime(), 5002);
    EXPECT_EQ(context->getServerTimeClamped(), 5060);
    clock.setDate(START_DATE - 60);
    EXPECT_EQ(context->getServerTimeClamped(), 5000);
}

TEST_F(Connection, TakesTheServersClockOnlyAtARealTime)
{
    // The cases build on each other: a refused header must leave the time that the last accepted
    // one set, which is why "0" still expects 4102444800. Reordering them changes the expected
    // values.
    const struct {
        const char* header;
        int64_t expected;
    } cases[] = {
        {"1800000000", 1'800'000'000},
        {"4102444800", 4'102'444'800},  // 2100, past 32 bits
        {"9223372036854775807", 4'102'444'800},
        {"-9223372036854775808", 4'102'444'800},
        {"0", 4'102'444'800},
        {"99999999999999999999", 4'102'444'800},
        {"946684800", 946'684'800},
        {"7258118400", 946'684'800},
    };
    for (const auto& c : cases) {
        engine::HttpResponse response{
            .headers = fmt::format("HTTP/1.1 200 OK\r\nx-response-server-nonce: {}\r\n\r\n", c.header)};
        context->storeResponseValues(&response, GET_USER_INFO);
        clock.advance(1s);
        EXPECT_EQ(context->getServerTime(), c.expected + 1) << c.header;
        // Takes back the second that was just advanced, so that the next case starts from exactly
        // this one's expected time.
        context->setServerTime(context->getServerTime() - 1);
    }
}

// A shift out of range is brought to the limit, here -100000, while 0 is a real value that ends an
// earlier shift, unlike an absent field.
TEST_F(Connection, ReadsTheTablesOnTheServersCalendar)
{
    // The tables load after this answer; an answer without the days leaves them as they were.
    handle(GAME_START, R"({"data":"default","calendar_shift_days":350})");
    EXPECT_EQ(sample_calendar::shiftDays(), 350);
    handle(GAME_START, R"({"data":"default"})");
    EXPECT_EQ(sample_calendar::shiftDays(), 350);
    handle(GAME_START, R"({"data":"default","calendar_shift_days":-2000000000})");
    EXPECT_EQ(sample_calendar::shiftDays(), -100'000);
    handle(GAME_START, R"({"data":"default","calendar_shift_days":0})");
    EXPECT_EQ(sample_calendar::shiftDays(), 0);
}

TEST_F(Connection, FollowsTheServerToAnotherBaseAndBack)
{
    const std::string builtIn = context->getApiBaseURL();
    handle(GAME_START, R"({"data":"https://elsewhere/"})");
    EXPECT_EQ(context->getApiBaseURL(), "https://elsewhere/");
    handle(GAME_START, R"({"data":"default"})");
    EXPECT_EQ(context->getApiBaseURL(), builtIn);

    context->setURLOverride(URL_SUPPORT, "https://elsewhere/");
    EXPECT_THAT(context->getURL(URL_SUPPORT), testing::EndsWith("/main.php?id=1&la=0"));
    // A config that holds only a resource address is not taken up: the answer's address begins
    // with https, and the one still in use with http.
    handle(GET_GAME_PARAM, R"({"config":{"resource_url":"https://incomplete/"}})");
    EXPECT_THAT(context->getURL(URL_RESOURCE), testing::StartsWith("http://"));
}

// Covers two forms. The session command sends JSON with a device type added and just two headers,
// its length of 24 counting the whole body. The home command sends an encrypted form with keys in
// lower case and values untouched, so Shard=S1 becomes shard=S1.
TEST_F(Connection, BuildsTheWireForm)
{
    const auto session = build(TOLVA_SESSION_CREATE, {{"A", "1"}});
    EXPECT_EQ(session.body, R"({"A":"1","deviceType":2})");
    EXPECT_THAT(session.headers, ElementsAre("Content-Type: application/json;charset=UTF-8", "Content-Length: 24"));

    const auto home = build(GET_HOME_INFO, {{"U_USER_ID", "5"}, {"Shard", "S1"}});
    ASSERT_EQ(velo->decrypt(home.body.data(), home.body.size()), 0);
    EXPECT_EQ(velo->getResult().bytes(), "u_user_id=5&shard=S1");
    // The signed text lists body pairs and headers together in alphabetical order, shard before
    // u_user_id, although the body keeps the caller's order. The serial in it is the request's
    // tag, which ties the signature to this one request.
    const std::string entries = R"("shard"="S1","u_user_id"="5","x-request-app-version"=")" +
                                NativeBridge::getAppVersion() + R"(","x-request-resource-version"=")" +
                                packs->getVersionText() + R"(","x-request-serial"=")" + home.tag + '"';
    EXPECT_THAT(home.headers, testing::Contains("x-request-signature:" +
                                                hmac<SHA256>(entries, engine::Config::text("link.signingKey"))));

    const std::string common = "app-version resource-version device-type device-model market-type os-version serial "
                               "nonce signature time scene device-id content-type encrypt ";
    EXPECT_EQ(headerNames(home), common);
    EXPECT_EQ(headerNames(build(GAME_START)), "uuid shard " + common);
    EXPECT_EQ(build(GAME_START).body, "");
}

TEST_F(Connection, PassesOnAMaintenancePassUnlessItCouldBreakAHeader)
{
    profile.java().openLink("orvn://maintenance/let-me-in");
    EXPECT_THAT(build(GET_GAME_PARAM).headers, testing::Contains("x-request-maintenance-param:let-me-in"));
    EXPECT_THAT(headerNames(build(GAME_START)), testing::Not(testing::HasSubstr("maintenance")));
    // The line break in this pass would begin a header line of its own, so the whole maintenance
    // header is left out rather than shortened.
    profile.java().openLink("orvn://maintenance/x\r\nx-request-uuid:other");
    EXPECT_THAT(headerNames(build(GET_GAME_PARAM)), testing::Not(testing::HasSubstr("maintenance")));
}

TEST_F(Connection, AcceptsOnlyTheProofOfItsOwnRequest)
{
    engine::HttpResponse response{.request = build(REGISTER_USER), .body = R"({"token_hash":"key"})"};
    // The proof covers the body, the request's tag and the serial from the answer's header, keyed
    // with the token_hash that the body itself brings. The 77 must match the header line that
    // accepts writes.
    const std::string proof =
        hmac<SHA256>(response.body + "&api_check_id=" + response.request.tag + "&response_check_id=77", "key");
    const auto accepts = [&](const std::string& line) {
        response.headers = "HTTP/1.1 200 OK\r\nx-response-server-serial: 77\r\n" + line + "\r\n\r\n";
        return context->checkResponse(&response, REGISTER_USER);
    };
    // Built before the first check, to show that a newer request does not spoil the answer to an
    // earlier one. Its different tag then makes the same proof fail.
    const auto later = build(REGISTER_USER);
    EXPECT_TRUE(accepts("x-response-s-text: " + proof));
    EXPECT_TRUE(accepts("x-response-s-text: " + bin2hex(hex2bin(proof))));
    EXPECT_FALSE(accepts("X-Response-S-Text: " + proof));
    EXPECT_FALSE(accepts("x-response-s-text:"));
    response.request = later;
    EXPECT_FALSE(accepts("x-response-s-text: " + proof));
}

TEST_F(Connection, LoginHandlersLeaveTheirResultsAndSurviveCutAnswers)
{
    // is_ok and result are separate: an answer can be handled (is_ok true) and still say no
    // (result false). An empty expectation means that the handler left no pairs at all.
    const struct {
        std::string command, body;
        ResponseDataKVS expected;
    } cases[] = {
        {SET_TITLE, R"({"result":1})", {{"result", "false"}, {"is_ok", "true"}}},
        {SET_TITLE, R"({"resultCode":0})", {}},
        {TOLVA_SESSION_CREATE, R"({"nativeSessionId":"s","sharedSecurityKey":7})", {{"nativeSessionId", "s"}}},
        {TOLVA_SESSION_UPDATE, R"({"is_registered":1})", {{"result", "true"}, {"is_ok", "true"}}},
        {TOLVA_SESSION_UPDATE, R"({"is_registered":"yes"})", {{"result", "false"}, {"is_ok", "true"}}},
        {TOLVA_SESSION_UPDATE, "not JSON", {{"result", "false"}, {"is_ok", "true"}}},
        {GET_NATIVE_TOKEN, R"({"result":{"nativeToken":""}})", {{"is_ok", "true"}}},
        {GET_NATIVE_TOKEN, R"({"result":[5]})", {}},
        {GET_ACCESS_TOKEN, R"({"n_text":"t"})", {{"n_text", "t"}, {"is_ok", "true"}}},
        {GET_USER_INFO, "{}", {{"response", "{}"}, {"is_ok", "true"}}},
        {REGISTER_USER, "{", {}},
    };
    for (const auto& [command, body, expected] : cases) {
        EXPECT_EQ(handle(command, body), expected) << command << ' ' << body;
        // Feeds in every shorter beginning of the body, from empty to one character short. The
        // results are ignored, since only getting through without a crash or an exception counts.
        for (size_t size = 0; size < body.size(); ++size)
            handle(command, body.substr(0, size));
    }

    // A result code that is not a number reads as 1, even the text "0", so a malformed answer
    // cannot pass for code 0.
    for (const char* body : {R"({"resultCode":"0"})", R"({"resultCode":null})", "[]", ""}) {
        const engine::HttpResponse response{.body = body};
        EXPECT_EQ(ServerAPICallbacks::getResponseBodyResultCode(&response), 1) << body;
    }
}

TEST_F(Connection, AccountRecordsGiveTheirExactPairs)
{
    context->setUUID("device", true);
    context->init();
    // Flattens a record into its API name followed by its pairs in order, so one string comparison
    // checks names, values and order. A null list, allowed for here, adds nothing after the name.
    const auto bodyOf = [](PostDataKVS_Interface&& record) {
        record.toPostDataKVS();  // building twice must not double the list
        std::string text = record.getApiName();
        if (const PostPairs* pairs = record.toPostDataKVS()) {
            for (const auto& [key, value] : *pairs)
                text += " " + key + "=" + value;
        }
        return text;
    };
    // Sets one field on a copy and returns it with its concrete type, so the record's own
    // toPostDataKVS still runs in bodyOf.
    const auto with = [](auto record, auto field, auto value) {
        record.*field = value;
        return record;
    };

    EXPECT_EQ(bodyOf(PostDataKVS_transferUserInfo()), "transferUserInfo");
    EXPECT_EQ(bodyOf(with(PostDataKVS_sessionCreate(), &PostDataKVS_sessionCreate::nativeToken, "t")),
              "native/session UUID=device nativeToken=t");
    // The name travels in Base64: the three bytes of "A&B" become "QSZC", so its ampersand cannot
    // be taken for the one that separates pairs in a form body.
    EXPECT_EQ(bodyOf(with(PostDataKVS_setUserName(), &PostDataKVS_setUserName::name, "A&B")),
              "setUserName u_user_id=5 shard=s1 name=QSZC");
    EXPECT_EQ(bodyOf(with(PostDataKVS_setBirthDate(), &PostDataKVS_setBirthDate::year, 2001)),
              "setBirthDate u_user_id=5 shard=s1 year=2001 month=0");
    EXPECT_EQ(bodyOf(PostDataKVS_setDeviceToken("push")), "setDeviceToken u_user_id=5 shard=s1 device_token=push");
    // Options that were not set are still sent, as 0, so the record states all six each time.
    EXPECT_EQ(bodyOf(with(PostDataKVS_updateUserOption(), &PostDataKVS_updateUserOption::notify_event_start, 1)),
              "updateUserOption u_user_id=5 shard=s1 push_notification=0 notify_stamina_full=0 notify_event_start=1 "
              "notify_gacha_update=0 notify_maintenance_over=0 do_not_disturb=0");
    // The advertising id and the tracking flag are matched by shape instead of by value, and the
    // id may be empty.
    EXPECT_THAT(
        bodyOf(PostDataKVS_updateLoginInfo()),
        testing::MatchesRegex("updateLoginInfo u_user_id=5 shard=s1 advertising_id=[^ ]* is_tracking_enabled=[01]"));
}

}  // namespace
