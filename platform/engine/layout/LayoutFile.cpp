/*
 * Turns the JSON of a compiled layout into a LayoutFile: the root's description, the names of its
 * sheets and, if there is one, its timeline. The root stays an unread Value for the tree builder,
 * whereas the timeline is checked and converted here in full. The helpers of the timeline report a
 * broken rule by throwing Damaged, which LayoutFile::parse catches and turns into null, so the
 * exception does not leave this code.
 */
#include "engine/layout/LayoutFile.h"

#include "engine/layout/NodeDescription.h"
#include "engine/services/ValueJson.h"

namespace engine {
namespace {

using Property = Track::Property;

/// In the order of the enumeration.
constexpr std::array<std::string_view, 12> PROPERTY_NAMES{"position", "scale",    "skew",    "anchor",
                                                          "size",     "rotation", "opacity", "percent",
                                                          "color",    "visible",  "picture", "play"};

/// Thrown from anywhere in a timeline that breaks the format.
struct Damaged {};

void require(bool condition)
{
    if (!condition)
        throw Damaged();
}

// Checks the length once, so that callers may index up to leastSize - 1. The result refers into
// the value, which must outlive it.
const ValueVector& listOf(const Value& value, size_t leastSize)
{
    require(value.asVector().size() >= leastSize);
    return value.asVector();
}

int32_t frameOf(const Value& value)
{
    constexpr int32_t lastFrame = 1'000'000;
    // Tested as a double, before the conversion, so that a huge number cannot overflow the
    // integer; NaN fails the comparison too.
    require(value.asDouble() >= 0 && value.asDouble() <= lastFrame);
    return value.asInt();
}

// Leans on the order of the enumeration: everything up to Size is a pair. Color keeps three
// channels and drops any alpha, Play packs its loop flag and start frame into the numbers, and the
// remaining properties take one number.
void readKeyValue(KeyFrame& key, Property property, const Value& value)
{
    if (property <= Property::Size) {
        key.value = {listOf(value, 2)[0].asFloat(), value.asVector()[1].asFloat()};
    } else if (property == Property::Color) {
        const auto color = NodeDescription::parseColor(value.asString());
        require(color.has_value());
        key.value = {float(color->r), float(color->g), float(color->b)};
    } else if (property == Property::Picture) {
        key.name = value.asString();
    } else if (property == Property::Play) {
        const NodeDescription order(value);
        key.name = order.text("animation");
        key.value = {float(order.flag("loop")), float(frameOf(order.value("frame")))};
    } else {
        key.value = {value.asFloat()};
    }
}

Track readTrack(const NodeDescription& description)
{
    const auto name = std::ranges::find(PROPERTY_NAMES, description.text("property"));
    require(name != PROPERTY_NAMES.end());

    Track track{description.integer("node"), static_cast<Property>(name - PROPERTY_NAMES.begin())};
    // At least one key is required, because readTimeline takes the last key of each track without
    // looking.
    for (const Value& entry : listOf(description.value("keys"), 1)) {
        const ValueVector& fields = listOf(entry, 2);
        // From Visible on, values cannot be blended, so they hold until the next key and an easing
        // in the file is ignored.
        const bool isEased = track.property < Property::Visible;
        const auto easing = KeyEasing::parse(!isEased ? "hold" : fields.size() > 2 ? fields[2].asString() : "linear");
        require(easing.has_value());
        KeyFrame& key = track.keys.emplace_back(KeyFrame{.frame = frameOf(fields[0]), .easing = *easing});
        readKeyValue(key, track.property, fields[1]);
    }
    // Keys may share a frame but not go backwards; the last one therefore has the track's highest
    // frame.
    require(std::ranges::is_sorted(track.keys, {}, &KeyFrame::frame));
    return track;
}

TimelineData readTimeline(const std::string& file, const NodeDescription& description)
{
    TimelineData data{.file = file, .speed = description.number("speed", 1)};
    for (const auto& [name, bounds] : description.value("animations").asMap()) {
        const FrameRange range{frameOf(listOf(bounds, 2)[0]), frameOf(bounds.asVector()[1])};
        require(range.length() >= 0);
        data.animations[name] = range;
        // The duration grows to cover the furthest animation end, event or key.
        data.duration = std::max(data.duration, range.end);
    }
    for (const Value& entry : description.value("events").asVector()) {
        const ValueVector& fields = listOf(entry, 2);
        data.events.push_back({frameOf(fields[0]), fields[1].asString(), fields.size() > 2 ? fields[2].asInt() : -1});
        data.duration = std::max(data.duration, data.events.back().frame);
    }
    // Stable, so that events on one frame keep the order of the file.
    std::ranges::stable_sort(data.events, {}, &FrameEvent::frame);
    for (const Value& entry : description.value("tracks").asVector()) {
        data.tracks.push_back(readTrack(NodeDescription(entry)));
        data.duration = std::max(data.duration, data.tracks.back().keys.back().frame);
    }
    // A picture brings its own size, so sizes are applied after pictures.
    std::ranges::stable_partition(data.tracks, [](const Track& track) { return track.property == Property::Picture; });
    // A stated duration replaces the computed one even when it is shorter: with a last key on
    // frame 40 and a duration of 30, the result is 30.
    if (description.has("duration"))
        data.duration = frameOf(description.value("duration"));
    return data;
}

}  // namespace

std::shared_ptr<const LayoutFile> LayoutFile::parse(const std::string& name, std::string_view bytes)
{
    // Unparsable bytes become an empty Value, which the test of the root then rejects. The
    // document needs a name of its own, since the description only refers to it.
    const Value document = parseJsonValue(bytes).value_or(Value());
    const NodeDescription description(document);
    if (description.value("root").getType() != Value::Type::Map)
        return nullptr;

    auto file = std::make_shared<LayoutFile>();
    file->root = description.value("root");
    for (const Value& sheet : description.value("sheets").asVector())
        file->sheets.push_back(sheet.asString());
    // One broken entry in the timeline rejects the whole layout, not just its animation.
    try {
        if (description.has("timeline"))
            file->timeline = std::make_shared<TimelineData>(readTimeline(name, description.object("timeline")));
    } catch (const Damaged&) {
        return nullptr;
    }
    return file;
}

}  // namespace engine
