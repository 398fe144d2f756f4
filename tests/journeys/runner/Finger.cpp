#include "journeys/runner/Finger.h"

#include "engine/widgets/Button.h"
#include "journeys/runner/Failure.h"
#include "journeys/runner/Screen.h"

#include <ranges>

using engine::Node;
using engine::TouchPhase;
using engine::Vec2;

namespace journey {
namespace {

constexpr int tapFrames = 2;
constexpr int framesBetweenTries = 10;
constexpr int triesToReach = 60;
constexpr float restingSpeed = 2;  // points a frame; allows for things that bob to the beat

bool isWithin(const Node* node, const Node* ancestor)
{
    while (node && node != ancestor)
        node = node->getParent();
    return node != nullptr;
}

const Node* enclosingButton(const Node* node)
{
    while (node && !dynamic_cast<const engine::Button*>(node))
        node = node->getParent();
    return node;
}

/// The button beside a caption that lies on it.
const Node* buttonUnder(const Node& caption, Vec2 point)
{
    if (!caption.getParent() || caption.getShownText().empty())
        return nullptr;
    const auto buttons = caption.getParent()->findAll<engine::Button>(".*");
    const auto under = std::ranges::find_if(buttons.rbegin(), buttons.rend(), [&](const engine::Button* button) {
        return button->isVisible() && button->containsScreenPoint(point);
    });
    return under != buttons.rend() ? *under : nullptr;
}

bool isSmallerThanADialog(const Node& node)
{
    const engine::Size size = node.getScreenBox().size;
    return !size.isEmpty() && size.height < engine::visibleSize().height / 3;
}

/// Whether a touch that this node claimed counts as having reached the target. A caption or a picture often has a
/// neighbour or an ancestor that listens for it, but nothing may stand in for a button.
bool receivesFor(const Node* claimant, const Node& target, Vec2 point)
{
    if (!claimant)
        return false;
    if (const Node* button = enclosingButton(&target))
        return isWithin(claimant, button);
    if (const Node* button = buttonUnder(target, point))
        return isWithin(claimant, button);
    return isWithin(claimant, &target) || isWithin(&target, claimant) ||
           (isSmallerThanADialog(*claimant) && claimant->containsScreenPoint(point));
}

/// A button drawn as one that takes no tap: switched off, here or above, or tinted itself an even grey below white, as
/// the game greys a button whose taps it ignores for now. A tint that it takes from above, as a battle dims the screen
/// under a cut-in, leaves it live, and so does a dark button: the game darkens a choice that is not chosen.
bool isGreyedButton(const Node& node)
{
    const auto* button = dynamic_cast<const engine::Button*>(&node);
    if (!button || !button->isTouchEnabled())
        return false;
    for (const Node* above = button; above; above = above->getParent())
        if (const auto* widget = dynamic_cast<const engine::Widget*>(above); widget && !widget->isEnabled())
            return true;
    const engine::Rgb color = button->getColor();
    return color.r == color.g && color.g == color.b && color.r < 255;
}

/// The greyed buttons at a point, front-most first. They are taken before the press, which may switch off the button
/// that it opens something with.
std::vector<const Node*> greyedAt(Vec2 point)
{
    std::vector<const Node*> greyed;
    for (const Node* node : std::views::reverse(visibleNodes()))
        if (isGreyedButton(*node) && node->isVisibleInTree() && node->containsScreenPoint(point))
            greyed.push_back(node);
    return greyed;
}

/// Of the greyed buttons that were at the point, one that has claimed the finger which is down, or one that stands in
/// front of the first claimant shown there; null when the press is taken.
const Node* greyedInFront(const std::vector<const Node*>& greyed)
{
    if (greyed.empty())
        return nullptr;
    const auto claimants = engine::events().getClaimants(0);
    const auto isGreyed = [&](const Node* node) { return std::ranges::find(greyed, node) != greyed.end(); };
    for (const auto& listener : claimants)
        if (isGreyed(listener->getNode()))
            return listener->getNode();
    const auto claims = [&](const Node* node) {
        return std::ranges::any_of(claimants, [&](const auto& listener) { return listener->getNode() == node; });
    };
    for (const Node* node : std::views::reverse(visibleNodes())) {
        if (claims(node))
            return nullptr;
        if (isGreyed(node))
            return node;
    }
    return nullptr;
}

std::string describeHit(Vec2 point)
{
    const std::vector<Node*> shown = visibleNodes([&](const Node& node) { return node.containsScreenPoint(point); });
    return shown.empty() ? "nothing" : shown.back()->getPath();
}

}  // namespace

void Finger::press(Vec2 point)
{
    engine::input().touch(TouchPhase::Began, _point = point);
    _session.runFrames(1);
}

void Finger::move(Vec2 point)
{
    engine::input().touch(TouchPhase::Moved, _point = point);
    _session.runFrames(1);
}

void Finger::lift()
{
    engine::input().touch(TouchPhase::Ended, _point);
    _session.runFrames(1);
}

void Finger::hold(Vec2 point, double seconds)
{
    press(point);
    _session.runFrames(std::max(tapFrames, Session::framesIn(seconds)));
    lift();
}

void Finger::holdTaken(Vec2 point, double seconds)
{
    const std::vector<const Node*> greyed = greyedAt(point);
    engine::input().touch(TouchPhase::Began, _point = point);
    std::optional<std::string> lost;
    {
        const engine::ReleasePool pool;
        engine::input().deliver();
        if (const Node* hit = greyedInFront(greyed))
            lost = fmt::format("it hit {}, which is greyed", hit->getPath());
        else if (engine::events().getClaimants(0).empty())
            lost = fmt::format("nothing takes it: it hit {}", describeHit(point));
    }
    if (lost) {
        engine::input().touch(TouchPhase::Cancelled, point);
        _session.runFrames(1);
        throw Failure("the touch at ({:.0f}, {:.0f}) is lost: {}", point.x - designOrigin().x,
                      point.y - designOrigin().y, *lost);
    }
    _session.runFrames(1);
    _session.runFrames(std::max(tapFrames, Session::framesIn(seconds)));
    lift();
}

void Finger::drag(const std::vector<Vec2>& points, double seconds, double restSeconds)
{
    const int legs = static_cast<int>(points.size()) - 1;
    const int framesPerLeg = std::max(1, Session::framesIn(seconds) / legs);
    press(points.front());
    for (int leg = 0; leg < legs; ++leg) {
        for (int frame = 1; frame <= framesPerLeg; ++frame)
            move(points[leg].lerp(points[leg + 1], static_cast<float>(frame) / framesPerLeg));
    }
    if (restSeconds > 0)
        _session.runFrames(Session::framesIn(restSeconds));
    lift();
}

void Finger::pressNode(const std::function<Node*()>& find)
{
    // A greyed button is waited for as long as any wait, to come alight; a press that something else takes is tried
    // a number of times.
    const int greyedLimit = Session::framesIn(Session::longestWait);
    int greyedFrames = 0;
    for (int tries = 0; tries < triesToReach;) {
        _session.waitUntil([&] { return !engine::director().isChangingScene() && find(); });
        const engine::Ref<Node> node = find();
        const Vec2 before = node->getScreenBox().center();
        _session.runFrames(1);
        const Reach reach = find() == node && node->getScreenBox().center().distance(before) < restingSpeed
                                ? _tryPress(*node, true)
                                : Reach::Missed;
        if (reach == Reach::Reached)
            return;
        if (reach == Reach::Greyed) {
            if ((greyedFrames += 2) >= greyedLimit)
                throw Failure("it is on the screen, but greyed: a touch there is lost");
            continue;
        }
        ++tries;
        _session.runFrames(framesBetweenTries);
    }
    throw Failure("it is on the screen, but a touch does not reach it");
}

bool Finger::tryTap(Node& node)
{
    // The monkey tries greyed buttons too, as a player would.
    if (_tryPress(node, false) != Reach::Reached)
        return false;
    lift();
    return true;
}

Finger::Reach Finger::_tryPress(Node& node, bool tellsGreyed)
{
    const Vec2 point = node.getScreenBox().intersection(engine::view().getVisibleRect()).center();
    _point = node.getContentSize().isEmpty() ? node.getScreenBox().center() : point;

    // The claims are read before the frame runs, because a press may remove the node that took it.
    const std::vector<const Node*> greyed = tellsGreyed ? greyedAt(_point) : std::vector<const Node*>();
    engine::input().touch(TouchPhase::Began, _point);
    Reach reach = Reach::Missed;
    {
        const engine::ReleasePool pool;
        engine::input().deliver();
        // A greyed button takes the press but does nothing with it.
        for (const auto& listener : engine::events().getClaimants(0))
            if (receivesFor(listener->getNode(), node, _point))
                reach = std::ranges::find(greyed, listener->getNode()) != greyed.end() && reach != Reach::Reached
                            ? Reach::Greyed
                            : Reach::Reached;
    }
    if (reach != Reach::Reached)
        engine::input().touch(TouchPhase::Cancelled, _point);
    _session.runFrames(reach == Reach::Reached ? tapFrames : 1);
    return reach;
}

}  // namespace journey
