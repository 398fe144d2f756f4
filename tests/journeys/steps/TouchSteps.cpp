#include "journeys/runner/Finger.h"
#include "journeys/runner/Screen.h"
#include "journeys/runner/Step.h"

namespace journey {
namespace {

void holdOn(Session& session, const std::function<engine::Node*()>& find, double seconds)
{
    Finger finger(session);
    finger.pressNode(find);
    session.runFrames(Session::framesIn(seconds));
    finger.lift();
}

const Step tap("tap X Y", [](Session& session, const Arguments& args) { Finger(session).holdTaken(args.point(0), 0); });

/// The finger's own rule, shown: a tap where nothing takes it, or on a greyed button, is lost, and the step that makes
/// it fails, naming the node that it hit (`nothing` where no node is).
const Step tapLost("expect tap X Y lost on NAME", [](Session& session, const Arguments& args) {
    try {
        Finger(session).holdTaken(args.point(0), 0);
    } catch (const Failure& failure) {
        if (std::string_view(failure.what()).find(args.text(2)) == std::string_view::npos)
            throw Failure("it is lost, but not on {}: {}", args.text(2), failure.what());
        return;
    }
    throw Failure("something takes the touch");
});

const Step tapNode("tap node PATH", [](Session& session, const Arguments& args) {
    holdOn(session, std::bind(findNode, args.text(0)), 0);
});

const Step tapText("tap text TEXT", [](Session& session, const Arguments& args) {
    holdOn(session, std::bind(findExactText, args.text(0)), 0);
});

const Step hold("hold X Y SECONDS", [](Session& session, const Arguments& args) {
    Finger(session).holdTaken(args.point(0), args.seconds(2));
});

const Step holdNode("hold node PATH SECONDS", [](Session& session, const Arguments& args) {
    holdOn(session, std::bind(findNode, args.text(0)), args.seconds(1));
});

const Step drag("drag X Y X Y POINTS...", [](Session& session, const Arguments& args) {
    // An optional `hold SECONDS` at the end keeps the finger down on the last point before it lifts.
    const bool holds = args.size() >= 4 && args.text(args.size() - 2) == "hold";
    const size_t words = holds ? args.size() - 2 : args.size();
    const size_t numbers = words - 2;
    if (numbers % 2 != 0 || args.text(numbers) != "in")
        throw Failure("write `drag X Y X Y ... in SECONDS [hold SECONDS]`");
    std::vector<engine::Vec2> points;
    for (size_t index = 0; index < numbers; index += 2)
        points.push_back(args.point(index));
    Finger(session).drag(points, args.seconds(numbers + 1), holds ? args.seconds(words + 1) : 0);
});

const Step type("type TEXT", [](Session& session, const Arguments& args) {
    session.waitUntil([] { return engine::input().getTextFocus() != nullptr; });
    engine::input().text(args.text(0));
    session.runFrames(1);
});

/// Types the number that "remember node PATH" noted, in whole digits: in a journey with several games, what one game
/// showed can be typed into another.
const Step typeNoted("type node PATH", [](Session& session, const Arguments& args) {
    const std::optional<double> noted = session.notedNumber("node " + args.text(0));
    if (!noted)
        throw Failure("remember the node first");
    session.waitUntil([] { return engine::input().getTextFocus() != nullptr; });
    engine::input().text(std::to_string(static_cast<int64_t>(*noted)));
    session.runFrames(1);
});

void press(Session& session, engine::Key key, int32_t times = 1)
{
    for (int32_t time = 0; time < times; ++time)
        engine::input().pressKey(key);
    session.runFrames(1);
}

const Step erase("erase COUNT", [](Session& session, const Arguments& args) {
    press(session, engine::Key::Backspace, args.integer(0));
});
const Step enter("enter", [](Session& session, const Arguments&) { press(session, engine::Key::Enter); });
const Step back("back", [](Session& session, const Arguments&) { press(session, engine::Key::Back); });

}  // namespace
}  // namespace journey
