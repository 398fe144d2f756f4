#include "base/app/AdoptAccount.h"
#include "base/platform/UserPreferences.h"
#include "journeys/runner/Screen.h"
#include "journeys/runner/Step.h"
#include "server/LocalServer.h"
#include "server/areas/AccountPages.h"
#include "server/areas/Friends.h"
#include "server/frame/Accounts.h"
#include "server/frame/Call.h"

namespace journey {
namespace {

using Kind = Step::Kind;
using Place = Step::Place;

constexpr const char* deviceKey = "uuid";
constexpr const char* otherDevice = "00000000-0000-4000-8000-000000000002";
constexpr double defaultDelay = 3;

server::Faults& faults(Session& session)
{
    return session.server().faults();
}

const Step account("account FIXTURE", Kind::Once, [](Session& session, const Arguments& args) {
    if (session.isLaunched())
        throw Failure("the account is chosen before the first frame");
    if (args.text(0) == "new")
        return;
    session.createAccount(session.fixtureDevice(), args.text(0));
    adoptAccount(session.fixtureDevice());
});

/// The sample's events, seasons and machines laid around the journey's date, as a player who starts `./run` on that
/// day finds them. Comes after "date" and before "account".
const Step sampleCalendar("sample calendar", Kind::Setting,
                          [](Session& session, const Arguments&) { session.layServerOnSampleCalendar(); });

/// The games of a journey that plays several at once, named A, B, C and D in this order; the runner reads it.
const Step players("players NAMES...", Kind::Setting, [](Session&, const Arguments&) {});

const Step expectValue("expect server NAME VALUE", [](Session& session, const Arguments& args) {
    const std::string device = UserPreferences::getInstance()->getStringForKey(deviceKey);
    const std::string held = session.accountValue(device, args.text(0));
    if (held != args.text(1))
        throw Failure("the server holds {}", held);
});

/// A count that the server holds, noted, so that a later step can check what came since where chance may have given
/// some before: a drop that nobody pinned can bring what an exchange gives too.
const Step rememberValue("remember server NAME", [](Session& session, const Arguments& args) {
    const std::string device = UserPreferences::getInstance()->getStringForKey(deviceKey);
    session.noteNumber("server " + args.text(0), std::stod(session.accountValue(device, args.text(0))));
});

/// Checks that a remembered count has moved by that much since, `direction` being 1 for a rise and -1 for a fall.
void expectChange(Session& session, const Arguments& args, int32_t direction)
{
    const std::optional<double> before = session.notedNumber("server " + args.text(0));
    if (!before)
        throw Failure("remember server {} first", args.text(0));
    const std::string device = UserPreferences::getInstance()->getStringForKey(deviceKey);
    const double now = std::stod(session.accountValue(device, args.text(0)));
    if (now - *before != direction * args.integer(1))
        throw Failure("the server holds {}, {:+} since it was remembered", now, now - *before);
}

const Step expectRise("expect server NAME rose by COUNT",
                      [](Session& session, const Arguments& args) { expectChange(session, args, 1); });
const Step expectFall("expect server NAME fell by COUNT",
                      [](Session& session, const Arguments& args) { expectChange(session, args, -1); });

/// What the account owns of something counted, as "item:41" or "chips": the server charges or grants the difference.
/// The game sees it at its next login or refresh of the account, so before the first frame it starts with it.
const Step setValue("server set NAME VALUE", Kind::Once, [](Session& session, const Arguments& args) {
    const std::string device = UserPreferences::getInstance()->getStringForKey(deviceKey);
    if (device.empty())
        throw Failure("there is no account yet: choose one with \"account\" first");
    session.setAccountValue(device, args.text(0), args.integer(1));
});

/// One more of the account's next draws or drops pinned, through the count that the server keeps of them.
void pinOneMore(Session& session, const std::string& name)
{
    const std::string device = UserPreferences::getInstance()->getStringForKey(deviceKey);
    if (device.empty())
        throw Failure("there is no account yet: choose one with \"account\" first");
    session.setAccountValue(device, name, std::stoi(session.accountValue(device, name)) + 1);
}

/// The account's next gacha draw gives that dancer or accessory, from the first of its lots that a table holds, as a
/// journey that builds on what it draws needs under every seed. Several such steps pin as many lots.
const Step nextDraw("server next draw KIND ID", Kind::Once, [](Session& session, const Arguments& args) {
    if (args.text(0) != "dancer" && args.text(0) != "accessory")
        throw Failure("a draw gives a dancer or an accessory, not \"{}\"", args.text(0));
    pinOneMore(session, fmt::format("gacha_pinned_{}:{}", args.text(0), args.integer(1)));
});

/// The account's next offer of ranked opponents puts that rival of the server's own table in its next place, ahead of
/// those that chance drew, as a journey that builds on whom it fights needs under every seed. Several such steps pin
/// as many places, an offer taking three of them.
const Step nextOpponent("server next opponent ID", Kind::Once, [](Session& session, const Arguments& args) {
    pinOneMore(session, fmt::format("ranked_pinned_rival:{}", args.integer(0)));
});

/// The account's next stage drop from a group that holds that object is it, as a journey that builds on what a stage
/// dropped needs under every seed: `jewel 1` (by colour), `item 35`, `accessory 3`, `piece 5`. Several such steps pin
/// as many drops.
const Step nextDrop("server next drop KIND ID", Kind::Once, [](Session& session, const Arguments& args) {
    constexpr std::array<std::string_view, 4> kinds{"jewel", "item", "accessory", "piece"};
    if (std::ranges::find(kinds, args.text(0)) == kinds.end())
        throw Failure("a stage drops a jewel, an item, an accessory or a piece, not \"{}\"", args.text(0));
    pinOneMore(session, fmt::format("pinned_drop_{}:{}", args.text(0), args.integer(1)));
});

/// That the screen and the server agree: the number that a node shows is what the server holds for the account.
const Step expectShownValue("expect node PATH shows server NAME", [](Session& session, const Arguments& args) {
    const std::string device = UserPreferences::getInstance()->getStringForKey(deviceKey);
    const std::string held = session.accountValue(device, args.text(1));
    if (const double shown = shownNumber(args.text(0)); std::to_string(static_cast<int64_t>(shown)) != held)
        throw Failure("it shows {}, and the server holds {}", shown, held);
});

const Step expectRequests("expect requests TARGET COUNT", [](Session& session, const Arguments& args) {
    if (const int count = session.countRequests(args.text(0)); count != args.integer(1))
        throw Failure("there were {}", count);
});

/// Runs frames until the server has been asked once more, and stops before the game sees the answer.
void awaitRequest(Session& session, const std::string& target)
{
    const int before = session.countRequests(target);
    session.waitUntil([&] { return session.countRequests(target) > before; });
}

const Step waitRequest("wait request TARGET",
                       [](Session& session, const Arguments& args) { awaitRequest(session, args.text(0)); });

const Step killAt("kill at TARGET", [](Session& session, const Arguments& args) {
    if (session.isOneOfSeveral()) {
        // Only this game's request counts, and the kill comes at the end of the frame in which it was carried out.
        session.killAtServer(args.text(0), false);
        session.waitUntil([] { return false; });
    }
    awaitRequest(session, args.text(0));
    session.kill();
});

const Step fail("server fail TARGET STATUS", Kind::Setting, Place::Server,
                [](Session& session, const Arguments& args) { faults(session).fail(args.text(0), args.integer(1)); });

const Step
    failLater("server fail TARGET STATUS after COUNT", Kind::Setting, Place::Server,
              [](Session& session, const Arguments& args) {
                  faults(session).fail(args.text(0), args.integer(1), {server::Faults::ALWAYS.times, args.integer(2)});
              });

const Step refuse("server refuse COMMAND CODE", Kind::Setting, Place::Server,
                  [](Session& session, const Arguments& args) {
                      faults(session).refuse(args.text(0), args.integer(1));
                  });

const Step drop("server drop TARGET", Kind::Setting, Place::Server,
                [](Session& session, const Arguments& args) { faults(session).drop(args.text(0)); });

const Step dropSome("server drop TARGET COUNT times", Kind::Once, Place::Server,
                    [](Session& session, const Arguments& args) {
                        faults(session).drop(args.text(0), {args.integer(1)});
                    });

const Step garble("server garble TARGET", Kind::Setting, Place::Server,
                  [](Session& session, const Arguments& args) { faults(session).garble(args.text(0)); });

const Step delay("server delay TARGET...", Kind::Setting, Place::Server, [](Session& session, const Arguments& args) {
    faults(session).delay(args.text(0),
                          std::chrono::duration<double>(args.size() > 1 ? args.seconds(1) : defaultDelay));
});

const Step down("server down", Kind::Setting, Place::Server,
                [](Session& session, const Arguments&) { faults(session).down(); });

const Step maintenance("server maintenance", Kind::Setting, Place::Server,
                       [](Session& session, const Arguments&) { faults(session).maintenance(); });

/// A game on another device, from a fixture, whose player has asked for a take-over code.
const Step elsewhere("server elsewhere FIXTURE code CODE", Kind::Once, Place::Server,
                     [](Session& session, const Arguments& args) {
                         if (!session.server().createAccount(otherDevice, args.text(0)))
                             throw Failure("the other device has a game already");
                         session.server().withAccount(otherDevice, [&](server::Context& context) {
                             server::issueTakeOverCode(context, args.text(1));
                         });
                     });

/// Players of one journey who know each other already: each of them is a friend of every other one named.
const Step friends("friends PLAYERS...", Kind::Once, Place::Server, [](Session& session, const Arguments& args) {
    if (args.size() < 2)
        throw Failure("name two players or more, such as \"friends A B\"");
    std::vector<int> players;
    for (size_t index = 0; index < args.size(); ++index) {
        const std::string& name = args.text(index);
        if (name.size() != 1 || name[0] < 'A' || name[0] > 'D')
            throw Failure("\"{}\" is not a player: they are A, B, C and D", name);
        players.push_back(name[0] - 'A');
    }
    for (const int one : players) {
        session.server().withAccount(Session::fixtureDeviceOf(one), [&](server::Context& context) {
            for (const int other : players) {
                const int64_t otherId = server::accounts::findByDevice(context.db, Session::fixtureDeviceOf(other));
                if (otherId == 0)
                    throw Failure("{} has no account yet: give it one first", std::string(1, 'A' + other));
                server::friends::befriend(context, otherId);
            }
        });
    }
});

const Step up("server up", Kind::Setting, Place::Server,
              [](Session& session, const Arguments&) { faults(session).up(); });

}  // namespace
}  // namespace journey
