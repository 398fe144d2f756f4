/*
 * Carries out the calls of a light handle on a layout's node, which may be empty. Setters return
 * the element, so calls can be chained, and on an empty one they do nothing. Those that need a
 * certain kind of node try the kinds in turn and record a miss when none fits. Animation calls go
 * through `takeTimeline`, which first frees the timeline from the beat, so the latest call decides
 * how it runs. Free functions at the end load layouts and place nodes.
 */
#include "ui/nodes/Element.h"

#include "base/app/DesignSize.h"
#include "base/text/SystemMessage.h"
#include "engine/app/View.h"
#include "engine/layout/Timeline.h"
#include "engine/services/Misses.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/SpriteLabel.h"
#include "ui/pemo/beat/Beat.h"

#include <algorithm>
#include <limits>

using namespace engine;

namespace ui {
namespace {

// `loopToBeat` schedules under this name and `takeTimeline` looks for it, so both must use the
// same one.
constexpr const char* BEAT_SCHEDULE = "loopToBeat";

/// The node's timeline, no longer tied to the music. A node without one is a recorded miss.
Timeline* takeTimeline(Node* node, const std::string& animation)
{
    if (!node)
        return nullptr;
    Timeline* timeline = Timeline::of(node);
    if (!timeline) {
        Misses::record("animation", node->getPath() + ": " + animation);
    } else if (node->isScheduled(BEAT_SCHEDULE)) {
        node->unschedule(BEAT_SCHEDULE);
        // Riding the beat alters the speed, so the one from the timeline's own data is put back;
        // otherwise the next animation would keep the music's pace.
        timeline->setSpeed(timeline->getData().speed);
    }
    return timeline;
}

}  // namespace

const Element& Element::_recordWrongKind(std::string_view wanted) const
{
    // An empty element records nothing here; only a node of the wrong kind does.
    if (_node)
        Misses::record("node", _node->getPath() + " as " + std::string(wanted));
    return *this;
}

const Element& Element::setText(const std::string& string) const
{
    if (auto* text = as<Text>())
        text->setString(string);
    else if (auto* label = as<Label>())
        label->setString(string);
    else if (auto* digits = as<SpriteLabel>())
        digits->setString(string);
    else if (auto* box = as<EditBox>())
        box->setText(string);
    else if (auto* button = as<Button>())
        button->setTitle(string);
    else
        _recordWrongKind("a text");
    return *this;
}

const Element& Element::setText(int64_t number) const
{
    return setText(std::to_string(number));
}

const Element& Element::setMessage(int32_t id) const
{
    return setText(messageText(id));
}

const Element& Element::setTextColor(Rgba color) const
{
    if (auto* text = as<Text>())
        text->setTextColor(color);
    else if (auto* label = as<Label>())
        label->setTextColor(color);
    else
        _recordWrongKind("a text");
    return *this;
}

const Element& Element::setPicture(const std::string& picture) const
{
    // An empty name keeps the present picture and is not a miss.
    if (picture.empty())
        return *this;
    if (auto* sprite = as<Sprite>())
        sprite->setPicture(picture);
    else if (auto* image = as<ImageView>())
        image->setPicture(picture);
    else if (auto* button = as<Button>())
        button->setPicture(picture);
    else if (auto* gauge = as<LoadingBar>())
        gauge->setPicture(picture);
    else if (auto* panel = as<Panel>())
        panel->setBackground(picture);
    else
        _recordWrongKind("a picture");
    return *this;
}

const Element& Element::setPercent(float percent) const
{
    if (auto* gauge = as<LoadingBar>())
        gauge->setPercent(percent);
    else if (auto* slider = as<Slider>())
        slider->setPercent(percent);
    else
        _recordWrongKind("a gauge");
    return *this;
}

const Element& Element::setUsable(bool usable) const
{
    if (auto* widget = as<Widget>()) {
        // A widget is switched by itself; for any other node the call goes to the widgets found
        // beneath it. A node with none is left as it is, with no miss recorded.
        widget->setUsable(usable);
    } else if (_node) {
        for (Widget* child : _node->findAll<Widget>(".*"))
            child->setUsable(usable);
    }
    return *this;
}

const Element& Element::setVisible(bool visible) const
{
    if (_node)
        _node->setVisible(visible);
    return *this;
}

const Element& Element::setColor(Rgb color) const
{
    if (_node)
        _node->setColor(color);
    return *this;
}

const Element& Element::setOpacity(uint8_t opacity) const
{
    if (_node)
        _node->setOpacity(opacity);
    return *this;
}

const Element& Element::setPosition(Vec2 position) const
{
    if (_node)
        _node->setPosition(position);
    return *this;
}

const Element& Element::setScale(float scale) const
{
    if (_node)
        _node->setScale(scale);
    return *this;
}

const Element& Element::setZOrder(int32_t zOrder) const
{
    if (_node)
        _node->setLocalZOrder(zOrder);
    return *this;
}

const Element& Element::addChild(Node* child) const
{
    // On an empty element the child gets no parent.
    if (_node)
        _node->addChild(child);
    return *this;
}

const Element& Element::addChild(Node* child, int32_t zOrder) const
{
    if (_node)
        _node->addChild(child, zOrder);
    return *this;
}

const Element& Element::removeAllChildren() const
{
    if (_node)
        _node->removeAllChildren();
    return *this;
}

void Element::remove() const
{
    if (_node)
        _node->removeFromParent();
}

const Element& Element::runAction(Action* action) const
{
    if (_node)
        _node->runAction(action);
    return *this;
}

Timeline* Element::getTimeline() const
{
    return Timeline::of(_node);
}

const Element& Element::play(const std::string& animation, std::function<void()> onEnd) const
{
    Timeline* timeline = takeTimeline(_node, animation);
    // `onEnd` is held until the animation ends. If there is no timeline, or it can't play that
    // animation, `onEnd` runs at once, before `play` returns, so a sequence built on it still goes
    // on. Callers must be ready for both.
    if (timeline && timeline->play(animation)) {
        timeline->setOnEnd(animation, [timeline, animation, onEnd = std::move(onEnd)] {
            timeline->setOnEnd(animation, {});
            if (onEnd)
                onEnd();
        });
    } else if (onEnd) {
        onEnd();
    }
    return *this;
}

const Element& Element::loop(const std::string& animation) const
{
    if (Timeline* timeline = takeTimeline(_node, animation))
        timeline->play(animation, true);
    return *this;
}

const Element& Element::loopToBeat(const std::string& animation) const
{
    // Starts the animation on each node that the helper passes in, not just on this one, and gives
    // each its own schedule. A later `play`, `loop` or pause unties only the node it is called on.
    Pemo::processAllNodesWhichHasTargetAnim(_node, animation, [&](Node* layout) {
        Timeline::of(layout)->play(animation, true);
        layout->schedule(BEAT_SCHEDULE, [layout] {
            // The timeline is looked up anew at each call, and one that has stopped or no longer
            // loops is left at its own speed.
            if (Timeline* timeline = Timeline::of(layout); timeline && timeline->isPlaying() && timeline->isLooping())
                Pemo::rideTheBeat(timeline);
        });
    });
    return *this;
}

const Element& Element::pauseAtStart(const std::string& animation) const
{
    if (Timeline* timeline = takeTimeline(_node, animation))
        timeline->pauseAtStart(animation);
    return *this;
}

const Element& Element::pauseAtEnd(const std::string& animation) const
{
    if (Timeline* timeline = takeTimeline(_node, animation))
        timeline->pauseAtEnd(animation);
    return *this;
}

bool Element::isPlaying() const
{
    const Timeline* timeline = getTimeline();
    return timeline && timeline->isPlaying();
}

const Element& Element::onEvent(std::function<void(const std::string&)> handler) const
{
    // Without a timeline the handler is dropped and, unlike in `play`, no miss is recorded.
    if (Timeline* timeline = getTimeline()) {
        timeline->setOnEvent([handler = std::move(handler)](const FrameEvent& event) {
            if (handler)
                handler(event.name);
        });
    }
    return *this;
}

Element load(const std::string& file, Node* parent, int32_t zOrder)
{
    Node* root = LayoutCache::createNodeAndTimeline(file);
    // Wrapped in an element so that a null parent is allowed: the layout is then returned
    // unattached.
    Element(parent).addChild(root, zOrder);
    return root;
}

Vec2 designOrigin()
{
    // Half of what the visible area has beyond the design on each axis: 200 wider and 100 higher
    // gives {100, 50}. The design area is thus centred on the screen.
    return (visibleSize() - Size(DESIGN_WIDTH, DESIGN_HEIGHT)).center();
}

void placeAtDesignOrigin(Node* node)
{
    if (!node)
        return;
    const Vec2 origin = designOrigin();
    // The origin is in screen terms, so it is converted to the parent's; a node without a parent
    // takes it as it is. Attach the node first if it is to have one.
    node->setPosition(node->getParent() ? node->getParent()->toLocal(origin) : origin);
}

// Moves the shown members together, so that their middle meets the middle of the whole row, hidden
// members included. With boxes at 0 to 100, 100 to 200 and 200 to 300 and the last hidden, the
// shift is (0 + 300 - 0 - 200) / 2 = 50, and the shown two span 50 to 250. Positions are taken as
// they are at the call, earlier shifts included.
void centreShownMembers(Node* row)
{
    if (!row)
        return;
    // Starting from the infinities lets the first box set each bound.
    constexpr float NONE = std::numeric_limits<float>::infinity();
    float rowLeft = NONE, rowRight = -NONE, shownLeft = NONE, shownRight = -NONE;
    for (const Node* member : row->getChildren()) {
        const Rect box = member->getBoundingBox();
        rowLeft = std::min(rowLeft, box.minX());
        rowRight = std::max(rowRight, box.maxX());
        if (!member->isVisible())
            continue;
        shownLeft = std::min(shownLeft, box.minX());
        shownRight = std::max(shownRight, box.maxX());
    }
    // True only if no member was shown and the bounds are still infinite; the shift would then not
    // be a number.
    if (shownLeft > shownRight)
        return;
    const float shift = (rowLeft + rowRight - shownLeft - shownRight) / 2;
    for (Node* member : row->getChildren()) {
        // Hidden members stay where they are; each shown one gets the same shift, which keeps the
        // gaps between them.
        if (member->isVisible())
            member->setPositionX(member->getPositionX() + shift);
    }
}

}  // namespace ui
