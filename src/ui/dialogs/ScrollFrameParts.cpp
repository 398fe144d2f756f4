/*
 * Controls a scroll frame through its root node: it loads a layout by size, wires the close button
 * and plays the opening animation. `initSetup` has to succeed first, because it stores the root
 * from which the joint, the panel and the timeline are looked up. Content hangs from the joint
 * inside the clipping panel, which can be widened together with the animation's keys. A covered
 * opening lays a touch panel over the host and hands `playAnim` the callback that removes it.
 */
#include "ui/dialogs/ScrollFrameParts.h"

#include "ui/Ui.h"
#include "ui/nodes/NodeUtils.h"

using namespace engine;

namespace {

// Indexed by the values of eFRAME_SIZE, so the order must match: FRAME_XS is 4 and gives "XS".
constexpr std::array SIZE_NAMES{"S", "M", "L", "XL", "XS"};
constexpr float WIDE_MARGIN = 70;

bool isKnown(ScrollFrameParts::eFRAME_SIZE size)
{
    // A negative size becomes a huge size_t, so this one test rejects it too.
    return static_cast<size_t>(size) < SIZE_NAMES.size();
}

}  // namespace

ScrollFrameParts::eFRAME_SIZE ScrollFrameParts::sizeNamed(std::string_view frameName)
{
    const size_t mark = frameName.rfind('_');
    const std::string_view suffix = mark == std::string_view::npos ? std::string_view() : frameName.substr(mark + 1);
    for (size_t size = 0; size < SIZE_NAMES.size(); ++size) {
        if (suffix == SIZE_NAMES[size])
            return static_cast<eFRAME_SIZE>(size);
    }
    return FRAME_S;
}

Node* ScrollFrameParts::createNodeAndTimelineFromFrameSize(eFRAME_SIZE size)
{
    return isKnown(size) ? ui::load(formatText("menu/00_common/ui_00_ScrollFrame_%s.csb", SIZE_NAMES[size])).get()
                         : nullptr;
}

bool ScrollFrameParts::initSetup(Node* root, eFRAME_SIZE size)
{
    if (!root || !isKnown(size))
        return false;
    _root = root;
    _size = size;
    // Setup resets the opening sound, so `setOpeningSound` has to come after it.
    _openingSound = SE_SYS_POPUP;

    const ui::Element roller = _root["Bg_ScrollNode_.*/RotationNode"];
    _title = roller["TitleText"];
    _closeButton = roller["CloseButton"];
    const auto close = [this] {
        SoundUtils::playSe(_closeSound);
        if (const Callback onClose = _onClose)
            onClose();
    };
    // Wired with SE_NONE because `close` plays `_closeSound` itself, read at each press so that a
    // later `setCloseSound` counts.
    _buttons.wire(_closeButton, close, {SE_NONE, Grow::None});
    return true;
}

Widget* ScrollFrameParts::getCloseButton() const
{
    return _closeButton.as<Widget>();
}

Node* ScrollFrameParts::getJointNode() const
{
    return _root["Panel/Node"];
}

void ScrollFrameParts::hold(Node* content)
{
    if (Node* joint = getJointNode())
        joint->addChild(content);
}

void ScrollFrameParts::setClippingPanelSizeBigWidth()
{
    Timeline* timeline = getTimeline();
    Panel* panel = timeline ? _root.find<Panel>("Panel") : nullptr;
    // The panel's position marks the widening as done, so a second call does not add another 140
    // to the width.
    if (!panel || panel->getPositionX() == -WIDE_MARGIN)
        return;
    Node* joint = getJointNode();
    panel->setContentSize(panel->getContentSize() + Size(2 * WIDE_MARGIN, 0));
    panel->setPositionX(-WIDE_MARGIN);
    if (joint)
        joint->setPositionX(WIDE_MARGIN);

    // The keys change too, or playing the animation would bring back the old layout. The panel's
    // -70 and the joint's 70 cancel out, which keeps the content in place.
    timeline->editKeys([&](const Track& track, Node* node, KeyFrame& key) {
        if (track.property == Track::Property::Position && (node == panel || node == joint))
            key.value[0] = node == panel ? -WIDE_MARGIN : WIDE_MARGIN;
        else if (track.property == Track::Property::Size && node == panel)
            key.value[0] += 2 * WIDE_MARGIN;
    });
}

void ScrollFrameParts::playAnim(Callback onOpened, Callback onEnd)
{
    Timeline* timeline = getTimeline();
    if (!timeline)
        return;
    _onOpened = std::move(onOpened);
    if (_onOpened) {
        _root.onEvent(guarded(this, [this](const std::string& event) {
            if (const Callback opened = _onOpened; opened && event == "open")
                opened();
        }));
    }
    if (onEnd)
        timeline->setOnEnd(ui::OPENING_ANIMATION, std::move(onEnd));
    timeline->play(ui::OPENING_ANIMATION);
    SoundUtils::playSe(_openingSound);
}

void ScrollFrameParts::playAnimCovered(engine::Node* host, Cover until, int32_t zOrder)
{
    engine::Panel* cover = NodeUtils::createTouchLayout();
    host->addChild(cover, zOrder);
    // Without a timeline `playAnim` returns before it stores a callback, so nothing would ever
    // lift the cover.
    if (!getTimeline()) {
        cover->removeFromParent();
        return;
    }
    const engine::Weak<engine::Panel> weak(cover);
    const auto uncover = [weak] {
        if (engine::Panel* panel = weak.get())
            panel->removeFromParent();
    };
    if (until == Cover::UntilOpened)
        playAnim(uncover);
    else
        playAnim({}, uncover);
}
