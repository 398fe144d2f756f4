#include "host/desktop/DesktopJava.h"
#include "host/desktop/StoreSheet.h"
#include "journeys/runner/Step.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <utility>

#include <fnmatch.h>

namespace journey {
namespace {

using Kind = Step::Kind;

const Step window("window WIDTH HEIGHT", Kind::Setting, [](Session& session, const Arguments& args) {
    if (session.isLaunched())
        throw Failure("the window is set before the first frame");
    engine::view().setFrameSize({args.number(0), args.number(1)});
});

const Step date("date WHEN", Kind::Once, [](Session& session, const Arguments& args) {
    std::tm local{};
    const char* rest = strptime(args.text(0).c_str(), "%Y-%m-%dT%H:%M", &local);
    if (!rest || *rest)
        throw Failure("write a date like 2026-01-10T04:59");
    session.clock().setDate(engine::Clock::fromLocal(local));
});

const Step advance("advance TIME", Kind::Once, [](Session& session, const Arguments& args) {
    session.clock().advance(
        std::chrono::round<engine::Clock::Duration>(std::chrono::duration<double>(args.seconds(0))));
});

const Step frames("frames COUNT", [](Session& session, const Arguments& args) { session.runFrames(args.integer(0)); });

const Step background("background", [](Session&, const Arguments&) { engine::director().enterBackground(); });

const Step foreground("foreground", [](Session& session, const Arguments&) {
    engine::director().enterForeground();
    session.runFrames(1);
});

const Step restart("restart", [](Session& session, const Arguments&) { session.kill(); });

const Step link("open link URL", Kind::Once,
                [](Session& session, const Arguments& args) { session.java().openLink(args.text(0)); });

/// The player taps the messenger's message that another player of the journey sent: its address leads into the app
/// with the key of that player's room.
const Step openInvitation("open invitation of PLAYER", Kind::Once, [](Session& session, const Arguments& args) {
    const std::string& name = args.text(0);
    if (name.size() != 1 || name[0] < 'A' || name[0] > 'D')
        throw Failure("\"{}\" is not a player: they are A, B, C and D", name);
    const std::string key = session.accountValue(Session::fixtureDeviceOf(name[0] - 'A'), "invite_key");
    if (key.empty())
        throw Failure("{} has handed out no invitation to an open room", name);
    session.java().openLink("orvn://invite/" + key);
});

/// Each address counts once: the check takes what the game has handed to the opener since the last one.
const Step opened("expect opened URL", [](Session& session, const Arguments& args) {
    const std::vector<std::string> links = std::exchange(session.openedLinks(), {});
    if (links.empty())
        throw Failure("no link was opened");
    if (links != std::vector{args.text(0)})
        throw Failure("the opener was handed \"{}\"", fmt::join(links, "\", \""));
});

/// The same for an address with parts that the server makes up, such as an invitation's key: `*` and `?` match them.
const Step openedLike("expect opened like PATTERN", [](Session& session, const Arguments& args) {
    const std::vector<std::string> links = std::exchange(session.openedLinks(), {});
    if (links.size() != 1 || fnmatch(args.text(0).c_str(), links.front().c_str(), 0) != 0)
        throw Failure("the opener was handed \"{}\"", fmt::join(links, "\", \""));
});

const Step openedNothing("expect nothing opened", [](Session& session, const Arguments&) {
    if (!session.openedLinks().empty())
        throw Failure("the opener was handed \"{}\"", fmt::join(session.openedLinks(), "\", \""));
});

/// Each vibration counts once: the check takes the one that the game asked for since the last check.
const Step vibrated("expect vibrated", [](Session& session, const Arguments&) {
    if (!session.java().takeCall("vibrate"))
        throw Failure("the phone did not vibrate");
});

const Step stillPhone("expect no vibration", [](Session& session, const Arguments&) {
    if (const auto call = session.java().takeCall("vibrate"))
        throw Failure("the phone vibrated");
});

const Step store("store OUTCOME", Kind::Setting, [](Session& session, const Arguments& args) {
    using Outcome = host::DesktopStore::Outcome;
    static const std::map<std::string, Outcome> outcomes = {
        {"approves", Outcome::Approve}, {"cancels", Outcome::Cancel}, {"fails", Outcome::Fail}};
    if (!outcomes.contains(args.text(0)))
        throw Failure("the store approves, cancels or fails");
    session.java().store.setOutcome(outcomes.at(args.text(0)));
});

/// From then on the store asks before each purchase and shows its receipt after, as the desktop's window does.
const Step storeAsks("store asks", Kind::Setting, [](Session& session, const Arguments&) {
    session.java().store.setSheet(host::StoreSheet::make());
});

const Step allowMiss("allow miss KIND NAME", Kind::Setting, [](Session& session, const Arguments& args) {
    session.optionalLookups().allow(args.text(0), args.text(1));
});

}  // namespace
}  // namespace journey
