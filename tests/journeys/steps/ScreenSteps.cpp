#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "journeys/runner/Finger.h"
#include "journeys/runner/SceneNames.h"
#include "journeys/runner/Screen.h"
#include "journeys/runner/Step.h"
#include "shell/scene/CustomSceneManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace journey {
namespace {

bool isScene(eSceneID id)
{
    return CustomSceneManager::getInstance()->getCurrentSceneID() == id && !engine::director().isChangingScene();
}

/// Everything that a journey can wait for or expect, as the two words that name it.
std::function<bool()> condition(const std::string& kind, const std::string& what)
{
    if (kind == "scene")
        return std::bind(isScene, sceneNamed(what));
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

/// The front-most visible match is a sprite that shows that picture, a frame's name or a file's path: a place that
/// must show its own drawing and not the layout's stand-in.
const Step expectPictured("expect node PATH pictured NAME", [](Session&, const Arguments& args) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(findNode(args.text(0)));
    if (!sprite)
        throw Failure("no such sprite is visible");
    if (sprite->getPictureName() != args.text(1))
        throw Failure("it shows \"{}\"", sprite->getPictureName());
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

/// Whether a box lies wholly inside the window, edges included, give or take a pixel's rounding.
bool isInsideWindow(const engine::Rect& box)
{
    constexpr float rounding = 0.5F;
    const engine::Rect window = engine::view().getVisibleRect();
    return box.minX() >= window.minX() - rounding && box.maxX() <= window.maxX() + rounding &&
           box.minY() >= window.minY() - rounding && box.maxY() <= window.maxY() + rounding;
}

std::string describeBox(const engine::Node& node)
{
    const engine::Rect box = node.getScreenBox();
    const engine::Rect window = engine::view().getVisibleRect();
    return fmt::format("{} lies at [{:.0f} {:.0f} {:.0f}x{:.0f}] in a window of {:.0f}x{:.0f}", node.getPath(),
                       box.minX() - window.minX(), box.minY() - window.minY(), box.size.width, box.size.height,
                       window.size.width, window.size.height);
}

/// Every visible match of the pattern, not only the front-most one, lies inside the window.
const Step expectInsideWindow("expect node PATH inside window", [](Session&, const Arguments& args) {
    visibleNode(args.text(0));
    const engine::Node* scene = engine::director().getRunningScene();
    for (const engine::Node* node : scene->findAll(args.text(0)))
        if (node->isVisibleInTree() && !isInsideWindow(node->getScreenBox()))
            throw Failure("{}", describeBox(*node));
});

/// The part of a node's box that the clipping panels above it, such as a scroll list's, let through; empty when they
/// hide it all.
engine::Rect drawnBox(const engine::Node& node)
{
    engine::Rect box = node.getScreenBox();
    for (const engine::Node* above = node.getParent(); above && !box.isEmpty(); above = above->getParent())
        if (const auto* panel = dynamic_cast<const engine::Panel*>(above); panel && panel->isClippingEnabled())
            box = box.intersection(panel->getScreenBox());
    return box;
}

/// Every visible text on the screen lies inside the window, as far as it is drawn: nothing that a player should read
/// is cut off at its edge. A list's rows that its clipping hides do not count.
const Step expectTextsInsideWindow("expect texts inside window", [](Session&, const Arguments&) {
    for (const engine::Node* node : visibleNodes()) {
        if (node->getShownText().empty())
            continue;
        if (const engine::Rect box = drawnBox(*node); !box.isEmpty() && !isInsideWindow(box))
            throw Failure("\"{}\": {}", node->getShownText(), describeBox(*node));
    }
});

/// No clipping panel above the front-most visible match, such as a list's or a window's, cuts any of it off.
const Step expectNotClipped("expect node PATH not clipped", [](Session&, const Arguments& args) {
    const engine::Node& node = visibleNode(args.text(0));
    const engine::Rect whole = node.getScreenBox(), drawn = drawnBox(node);
    if (drawn.size.width < whole.size.width - 0.5F || drawn.size.height < whole.size.height - 0.5F)
        throw Failure("only [{:.0f} {:.0f} {:.0f}x{:.0f}] of it is drawn: {}", drawn.minX(), drawn.minY(),
                      drawn.size.width, drawn.size.height, describeBox(node));
});

/// The front-most visible match of the first pattern is drawn after, and so over, that of the second.
const Step expectInFront("expect node PATH in front of PATH", [](Session&, const Arguments& args) {
    const engine::Node* front = &visibleNode(args.text(0));
    const engine::Node* behind = &visibleNode(args.text(1));
    const std::vector<engine::Node*> nodes = visibleNodes();
    if (std::ranges::find(nodes, front) < std::ranges::find(nodes, behind))
        throw Failure("{} is drawn over it", behind->getPath());
});

/// What is drawn of the front-most visible matches of the two patterns does not overlap, whichever is drawn over: a
/// heading and the buttons below it, a map's balloon and the banner over the map.
const Step expectApart("expect node PATH apart from PATH", [](Session&, const Arguments& args) {
    const engine::Node& one = visibleNode(args.text(0));
    const engine::Node& other = visibleNode(args.text(1));
    const engine::Rect shared = drawnBox(one).intersection(drawnBox(other));
    constexpr float rounding = 0.5F;
    if (shared.size.width > rounding && shared.size.height > rounding)
        throw Failure("they share [{:.0f} {:.0f} {:.0f}x{:.0f}]: {}; {}", shared.minX(), shared.minY(),
                      shared.size.width, shared.size.height, describeBox(one), describeBox(other));
});

/// What is drawn of the two front-most visible matches stands at least GAP design units apart, across or up and down:
/// a window's message and the roller above it, its buttons and the roller below.
const Step expectApartBy("expect node PATH apart from PATH by GAP", [](Session&, const Arguments& args) {
    const engine::Node& one = visibleNode(args.text(0));
    const engine::Node& other = visibleNode(args.text(1));
    const engine::Rect a = drawnBox(one), b = drawnBox(other);
    const float across = std::max(a.minX() - b.maxX(), b.minX() - a.maxX());
    const float upDown = std::max(a.minY() - b.maxY(), b.minY() - a.maxY());
    const float gap = std::max(across, upDown);
    constexpr float rounding = 0.5F;
    if (gap < static_cast<float>(args.number(2)) - rounding)
        throw Failure("they stand {:.0f} apart: {}; {}", gap, describeBox(one), describeBox(other));
});

/// Where the letters of a text run across the screen, from its box, its alignment and the width of its line.
std::pair<float, float> letteredSpan(const engine::Node& node)
{
    const auto* text = dynamic_cast<const engine::Text*>(&node);
    if (!text)
        throw Failure("{} is not a text", node.getPath());
    const engine::Rect box = node.getScreenBox();
    const float width = node.getContentSize().width;
    const float scale = width > 0 ? box.size.width / width : 1.0F;
    const float letters = text->getUnwrappedSize().width * scale;
    const engine::HAlign align = text->getHorizontalAlignment();
    const float share = align == engine::HAlign::Left ? 0.0F : align == engine::HAlign::Center ? 0.5F : 1.0F;
    const float left = box.minX() + (box.size.width - letters) * share;
    return {left, left + letters};
}

/// The letters of the two front-most visible texts stand at most GAP design units apart across: the hour and the
/// minute on either side of their colon, which a wide box must not push away from it.
const Step expectLetteredWithin("expect node PATH lettered within GAP of PATH", [](Session&, const Arguments& args) {
    const engine::Node& one = visibleNode(args.text(0));
    const engine::Node& other = visibleNode(args.text(2));
    const auto [oneLeft, oneRight] = letteredSpan(one);
    const auto [otherLeft, otherRight] = letteredSpan(other);
    const float gap = std::max(oneLeft - otherRight, otherLeft - oneRight);
    constexpr float rounding = 0.5F;
    if (gap > static_cast<float>(args.number(1)) + rounding)
        throw Failure("their letters stand {:.0f} apart: {}; {}", gap, describeBox(one), describeBox(other));
});

/// The front-most visible match stands in the middle of the window from left to right, give or take a unit: a window
/// that opens over a page on a screen wider than the design.
const Step expectCentred("expect node PATH centred across the window", [](Session&, const Arguments& args) {
    const engine::Node& node = visibleNode(args.text(0));
    const engine::Rect window = engine::view().getVisibleRect();
    const float off = node.getScreenBox().center().x - window.center().x;
    if (std::abs(off) > 1.0F)
        throw Failure("it stands {:.0f} from the middle: {}", off, describeBox(node));
});

/// The front-most visible match of the first pattern lies wholly inside that of the second, as a text on its panel.
const Step expectWithin("expect node PATH within PATH", [](Session&, const Arguments& args) {
    const engine::Node& inner = visibleNode(args.text(0));
    const engine::Node& outer = visibleNode(args.text(1));
    constexpr float rounding = 0.5F;
    const engine::Rect box = inner.getScreenBox(), frame = outer.getScreenBox();
    if (box.minX() < frame.minX() - rounding || box.maxX() > frame.maxX() + rounding ||
        box.minY() < frame.minY() - rounding || box.maxY() > frame.maxY() + rounding)
        throw Failure("{} runs out of {}", describeBox(inner), describeBox(outer));
});

/// The same with at least GAP design units to spare on every side: a row of icons on a window's paper, clear of the
/// lacquered border along its edges.
const Step expectWithinBy("expect node PATH within PATH by GAP", [](Session&, const Arguments& args) {
    const engine::Node& inner = visibleNode(args.text(0));
    const engine::Node& outer = visibleNode(args.text(1));
    constexpr float rounding = 0.5F;
    const engine::Rect box = inner.getScreenBox(), frame = outer.getScreenBox();
    const float room = std::min(
        {box.minX() - frame.minX(), frame.maxX() - box.maxX(), box.minY() - frame.minY(), frame.maxY() - box.maxY()});
    if (room < static_cast<float>(args.number(2)) - rounding)
        throw Failure("it has {:.0f} to spare: {}; {}", room, describeBox(inner), describeBox(outer));
});

/// The front-most visible match is drawn at least that many design units wide and high: a figure that an animation
/// must leave at its full size.
const Step expectAtLeast("expect node PATH at least WIDTH by HEIGHT", [](Session&, const Arguments& args) {
    const engine::Node& node = visibleNode(args.text(0));
    constexpr float rounding = 0.5F;
    const engine::Rect box = node.getScreenBox();
    if (box.size.width < static_cast<float>(args.number(1)) - rounding ||
        box.size.height < static_cast<float>(args.number(2)) - rounding)
        throw Failure("{}", describeBox(node));
});

/// The letters of the front-most visible match are drawn in that colour, given as six hex digits: a label that must
/// stand out on its button.
const Step expectLettered("expect node PATH lettered COLOR", [](Session&, const Arguments& args) {
    const auto* text = dynamic_cast<const engine::Text*>(&visibleNode(args.text(0)));
    if (!text)
        throw Failure("it is not a text");
    const engine::Rgba color = text->getTextColor();
    if (const std::string drawn = fmt::format("{:02x}{:02x}{:02x}", color.r, color.g, color.b); drawn != args.text(1))
        throw Failure("its letters are drawn in {}", drawn);
});

/// The letters of the front-most visible match, a text or a button's title, are drawn at least as large on the screen
/// as those of the second, within half a unit: two answers side by side, neither shrunk to fit its button.
const Step expectLetteredAsLarge("expect node PATH lettered as large as PATH", [](Session&, const Arguments& args) {
    const auto shownSize = [](const engine::Node& node) {
        const engine::Label* label = nullptr;
        if (const auto* text = dynamic_cast<const engine::Text*>(&node))
            label = text->getRenderer();
        else if (const auto* button = dynamic_cast<const engine::Button*>(&node); button && !button->getTitle().empty())
            label = const_cast<engine::Button*>(button)->getTitleLabel();  // a titled button has its label already
        if (!label)
            throw Failure("{} is neither a text nor a button", node.getPath());
        const float width = node.getContentSize().width;
        const float scale = width > 0 ? node.getScreenBox().size.width / width : 1.0F;
        return label->getShownFontSize() * scale;
    };
    const float one = shownSize(visibleNode(args.text(0))), other = shownSize(visibleNode(args.text(1)));
    constexpr float rounding = 0.5F;
    if (one < other - rounding)
        throw Failure("its letters are {:.1f} high, the other's {:.1f}", one, other);
});

/// Where a list that can scroll up and down draws its bar, from left to right on the screen. The bar travels the
/// whole height of the list.
std::pair<float, float> verticalBarColumn(engine::ScrollView& list)
{
    const engine::ScrollView::BarStyle& style = list.getBarStyle();
    const engine::Rect view = list.getScreenBox();
    const float scale = view.size.width / list.getContentSize().width;
    const float middle = view.maxX() - style.fromCorner.x * scale;
    const float half = style.width / 2 * scale;
    return {middle - half, middle + half};
}

/// Where a node lies in a list that can scroll up and down, no part of it lies in the column of the list's bar: a row
/// that does is crossed by the bar as the list moves.
void checkClearOfBar(const engine::Node& node)
{
    engine::ScrollView* list = nullptr;
    for (engine::Node* above = node.getParent(); above && !list; above = above->getParent())
        list = dynamic_cast<engine::ScrollView*>(above);
    if (!list)
        throw Failure("it lies in no list");
    if (!list->getBarStyle().enabled || list->getInnerSize().height <= list->getContentSize().height)
        throw Failure("its list shows no bar up and down");
    const auto [left, right] = verticalBarColumn(*list);
    const engine::Rect box = node.getScreenBox();
    if (const float shared = std::min(box.maxX(), right) - std::max(box.minX(), left); shared > 0)
        throw Failure("{:.0f} px of its width run under the bar: {}", shared, describeBox(node));
}

const Step expectClearOfBar("expect node PATH clear of its list's bar",
                            [](Session&, const Arguments& args) { checkClearOfBar(visibleNode(args.text(0))); });

/// A sprite is drawn no larger than its picture's own pixels, in design units: only the window's scale blows it up, as
/// for every other picture, and it is as sharp as they are.
const Step expectSharp("expect node PATH as sharp as its picture", [](Session&, const Arguments& args) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&visibleNode(args.text(0)));
    if (!sprite)
        throw Failure("it is no sprite");
    const engine::Size pixels = sprite->getTextureRect().size;
    const engine::Rect shown = sprite->getScreenBox();
    constexpr float rounding = 0.5F;
    if (shown.size.width > pixels.width + rounding || shown.size.height > pixels.height + rounding)
        throw Failure("its picture of {:.0f}x{:.0f} pixels is drawn over {:.0f}x{:.0f}", pixels.width, pixels.height,
                      shown.size.width, shown.size.height);
});

/// A scroll view that a selector pages through shows no bar of its own: one would cross the pictures it holds.
const Step expectNoBar("expect node PATH shows no bar", [](Session&, const Arguments& args) {
    const auto* view = dynamic_cast<const engine::ScrollView*>(&visibleNode(args.text(0)));
    if (!view)
        throw Failure("it is no scroll view");
    if (view->isBarShown())
        throw Failure("it shows a bar: {}", describeBox(*view));
});

/// The same for every visible match, as every icon of a grid.
const Step expectAllClearOfBar("expect nodes PATH clear of their list's bar", [](Session&, const Arguments& args) {
    visibleNode(args.text(0));
    for (const engine::Node* node : engine::director().getRunningScene()->findAll(args.text(0)))
        if (node->isVisibleInTree())
            checkClearOfBar(*node);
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
