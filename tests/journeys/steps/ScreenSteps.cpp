#include "journeys/runner/Finger.h"
#include "journeys/runner/Screen.h"
#include "journeys/runner/Step.h"
#include "shell/app/GameApp.h"
#include "shell/scene/CustomSceneManager.h"

namespace journey {
namespace {

bool isScene(const std::string& id)
{
    const auto current = static_cast<int32_t>(GameApp::getSceneManager()->getCurrentSceneID());
    return std::to_string(current) == id && !engine::director().isChangingScene();
}

/// Everything that a journey can wait for or expect, as the two words that name it.
std::function<bool()> condition(const std::string& kind, const std::string& what)
{
    if (kind == "scene")
        return [=] { return isScene(what); };
    if (kind == "node")
        return [=] { return findNode(what) != nullptr; };
    if (kind == "gone")
        return [=] { return findNode(what) == nullptr; };
    if (kind == "text")
        return [=] { return findText(what) != nullptr; };
    throw Failure("\"{}\" is none of scene, node, gone and text", kind);
}

const Step wait("wait KIND WHAT", [](Session& session, const Arguments& args) {
    session.waitUntil(condition(args.text(0), args.text(1)));
});

const Step waitNo("wait no KIND WHAT", [](Session& session, const Arguments& args) {
    session.waitUntil(std::not_fn(condition(args.text(0), args.text(1))));
});

const Step expect("expect KIND WHAT", [](Session&, const Arguments& args) {
    if (!condition(args.text(0), args.text(1))())
        throw Failure("that is not so");
});

const Step expectNo("expect no KIND WHAT", [](Session&, const Arguments& args) {
    if (condition(args.text(0), args.text(1))())
        throw Failure("it is there");
});

const Step expectShows("expect node PATH shows TEXT", [](Session&, const Arguments& args) {
    const engine::Node* node = findNode(args.text(0));
    if (!node)
        throw Failure("no such node is visible");
    if (node->getShownText() != args.text(1))
        throw Failure("it shows \"{}\"", node->getShownText());
});

/// Whether a node is drawn in an even grey below white, as the panel of a player who has gone.
bool isGreyed(const engine::Node& node)
{
    const engine::Rgba color = node.getDisplayedColor();
    return color.r == color.g && color.g == color.b && color.r < 255;
}

const engine::Node& visibleNode(const std::string& path)
{
    const engine::Node* node = findNode(path);
    if (!node)
        throw Failure("no such node is visible");
    return *node;
}

const Step waitGreyed("wait node PATH greyed", [](Session& session, const Arguments& args) {
    session.waitUntil([&] {
        const engine::Node* node = findNode(args.text(0));
        return node && isGreyed(*node);
    });
});

const Step expectGreyed("expect node PATH greyed", [](Session&, const Arguments& args) {
    const engine::Node& node = visibleNode(args.text(0));
    if (const engine::Rgba color = node.getDisplayedColor(); !isGreyed(node))
        throw Failure("it is drawn in ({}, {}, {})", int{color.r}, int{color.g}, int{color.b});
});

const Step expectNotGreyed("expect node PATH not greyed", [](Session&, const Arguments& args) {
    if (isGreyed(visibleNode(args.text(0))))
        throw Failure("it is greyed");
});

const Step tapUntil("tap X Y until KIND WHAT", [](Session& session, const Arguments& args) {
    constexpr int framesBetweenTaps = 20;
    const auto holds = condition(args.text(2), args.text(3));
    int frames = 0;
    session.waitUntil([&] {
        if (!holds() && ++frames % framesBetweenTaps == 0)
            Finger(session).tap(args.point(0));
        return holds();
    });
});

/// Keeps tapping whichever button shows the text, as a player goes through pages that each end on "OK"; while none is
/// shown it only waits.
const Step tapTextUntil("tap text TEXT until KIND WHAT", [](Session& session, const Arguments& args) {
    constexpr int framesBetweenTaps = 20;
    const auto holds = condition(args.text(1), args.text(2));
    int frames = 0;
    session.waitUntil([&] {
        if (holds())
            return true;
        if (++frames % framesBetweenTaps != 0 || engine::director().isChangingScene())
            return false;
        if (const engine::Node* button = findExactText(args.text(0)))
            Finger(session).tap(button->getScreenBox().intersection(engine::view().getVisibleRect()).center());
        return holds();
    });
});

const Step shot("shot NAME", [](Session& session, const Arguments& args) { session.saveShot(args.text(0)); });
const Step tree("tree NAME", [](Session& session, const Arguments& args) { session.saveTree(args.text(0)); });

}  // namespace
}  // namespace journey
