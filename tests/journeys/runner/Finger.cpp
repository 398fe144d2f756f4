#include "journeys/runner/Finger.h"

#include "engine/widgets/Button.h"
#include "journeys/runner/Failure.h"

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
    for (int tries = 0; tries < triesToReach; ++tries) {
        _session.waitUntil([&] { return !engine::director().isChangingScene() && find(); });
        const engine::Ref<Node> node = find();
        const Vec2 before = node->getScreenBox().center();
        _session.runFrames(1);
        if (find() == node && node->getScreenBox().center().distance(before) < restingSpeed && _tryPress(*node))
            return;
        _session.runFrames(framesBetweenTries);
    }
    throw Failure("it is on the screen, but a touch does not reach it");
}

bool Finger::tryTap(Node& node)
{
    if (!_tryPress(node))
        return false;
    lift();
    return true;
}

bool Finger::_tryPress(Node& node)
{
    const Vec2 point = node.getScreenBox().intersection(engine::view().getVisibleRect()).center();
    _point = node.getContentSize().isEmpty() ? node.getScreenBox().center() : point;

    // The claims are read before the frame runs, because a press may remove the node that took it.
    engine::input().touch(TouchPhase::Began, _point);
    bool reached = false;
    {
        const engine::ReleasePool pool;
        engine::input().deliver();
        for (const auto& listener : engine::events().getClaimants(0))
            reached |= receivesFor(listener->getNode(), node, _point);
    }
    if (!reached)
        engine::input().touch(TouchPhase::Cancelled, _point);
    _session.runFrames(reached ? tapFrames : 1);
    return reached;
}

}  // namespace journey
