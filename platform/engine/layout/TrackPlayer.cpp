/*
 * Turns a track and a position into a change on one node. The key at or before the position is
 * found first; values are then eased towards the next key, while pictures switch from key to key.
 * The node is touched only when the result differs from the last one or a jump asks for it. Play
 * tracks instead command the timeline that runs on the node itself.
 */
#include "engine/layout/TrackPlayer.h"

#include "engine/layout/Timeline.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Slider.h"

namespace engine {
namespace {

using Property = Track::Property;
using Values = std::array<float, 3>;

// With keys at 0, 10 and 20, position 10 or 15 gives index 1, and a position before 0 gives -1. Of
// several keys on one frame, the last counts.
int32_t keyAt(const Track& track, double position)
{
    const auto after =
        std::ranges::upper_bound(track.keys, position, {}, [](const KeyFrame& key) { return double(key.frame); });
    return static_cast<int32_t>(after - track.keys.begin()) - 1;
}

// Holds the first value before the first key and the last value from the last key on, so the track
// needs at least one key. In between, the position is at or after one key and before the next,
// which keeps the divisor above zero. Halfway from 0 to 8, unchanged progress gives 4.
Values valueAt(const Track& track, int32_t key, double position)
{
    if (key < 0 || key + 1 == std::ssize(track.keys))
        return track.keys[std::max(key, 0)].value;

    const KeyFrame& from = track.keys[key];
    const KeyFrame& to = track.keys[key + 1];
    const float progress = from.easing.apply(static_cast<float>((position - from.frame) / (to.frame - from.frame)));
    Values value;
    for (size_t i = 0; i < value.size(); ++i)
        value[i] = from.value[i] + (to.value[i] - from.value[i]) * progress;
    return value;
}

// Adding a half rounds to the nearest level: 127.6 gives 128. Levels outside the range end at 0 or
// 255.
uint8_t toByte(float level)
{
    return static_cast<uint8_t>(std::clamp(level + 0.5f, 0.f, 255.f));
}

void showSize(Node* node, Size size)
{
    if (auto* widget = dynamic_cast<Widget*>(node))
        widget->setFixedSize(size);
    else
        node->setContentSize(size);
}

void showPercent(Node* node, float percent)
{
    if (auto* bar = dynamic_cast<LoadingBar*>(node))
        bar->setPercent(percent);
    else if (auto* slider = dynamic_cast<Slider*>(node))
        slider->setPercent(static_cast<int32_t>(percent));
}

template <class T>
void showPicture(Node* node, const std::string& picture)
{
    // A node of another type is left alone, so the caller can try one picture type after another.
    if (auto* shower = dynamic_cast<T*>(node); shower && shower->getPictureName() != picture)
        shower->setPicture(picture);
}

void showValue(Node* node, Property property, const Values& value)
{
    const auto [x, y, z] = value;
    switch (property) {
    case Property::Position: return node->setPosition(x, y);
    case Property::Scale: return node->setScale(x, y);
    case Property::Skew: return node->setSkew({x, y});
    case Property::Anchor: return node->setAnchorPoint({x, y});
    case Property::Size: return showSize(node, {x, y});
    case Property::Rotation: return node->setRotation(x);
    case Property::Opacity: return node->setOpacity(toByte(x));
    case Property::Percent: return showPercent(node, x);
    case Property::Color: return node->setColor({toByte(x), toByte(y), toByte(z)});
    case Property::Visible: return node->setVisible(x != 0);
    case Property::Picture:
    case Property::Play: return;
    }
}

}  // namespace

void TrackPlayer::show(const Track& track, double position, bool afresh)
{
    Node* node = _node;
    if (!node)
        return;
    if (track.property == Property::Play)
        return _commandNested(node, track, position, afresh);

    const int32_t key = keyAt(track, position);
    const bool isNewKey = std::exchange(_key, key) != key;
    if (track.property != Property::Picture) {
        const Values value = valueAt(track, key, position);
        // The remembered value starts as zeros, so a first value of zero reaches the node only
        // because the timeline starts with a fresh show.
        if (std::exchange(_value, value) != value || afresh)
            showValue(node, track.property, value);
    } else if (isNewKey || afresh) {
        showPicture<Sprite>(node, track.keys[std::max(key, 0)].name);
        showPicture<ImageView>(node, track.keys[std::max(key, 0)].name);
    }
}

void TrackPlayer::_commandNested(Node* node, const Track& track, double position, bool afresh)
{
    const int32_t key = keyAt(track, position);
    const bool isNewKey = std::exchange(_key, key) != key;
    // A key commands once when it becomes the current one, and again when a jump lands exactly on
    // its frame. For a key at 30, playing on to 35 does not repeat the command. If one move
    // crosses several keys, only the last is carried out.
    if (key < 0 || !(isNewKey || (afresh && track.keys[key].frame == position)))
        return;

    const KeyFrame& command = track.keys[key];
    Timeline* nested = Timeline::of(node);
    if (nested && command.name.empty())
        nested->pauseAt(static_cast<int32_t>(command.value[1]));
    else if (nested)
        nested->play(command.name, command.value[0] != 0);
}

}  // namespace engine
