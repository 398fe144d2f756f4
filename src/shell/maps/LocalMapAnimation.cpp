/*
 * Plays a map's looping layout animations and keeps the chosen ones in time with the music.
 * Parsing fills the entries from a JSON settings file, and startAnimation then creates a timeline
 * for each entry whose layout and node are found. Timelines marked for the beat are also kept by
 * file, and a callback scheduled on the parent node sets their frame from the music's time.
 * Entries must therefore be parsed before the start, and pausing or resuming concerns only the
 * timelines kept for the beat.
 */
#include "shell/maps/LocalMapAnimation.h"

#include "base/sound/SoundUtils.h"
#include "data/json/Json.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"
#include "engine/services/Files.h"
#include "ui/nodes/LayoutCache.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;

namespace {

constexpr const char* SETTINGS_FOLDER = "menu/04_map/animation_settings/";
constexpr const char* LOCAL_PREFIX = "localmap";
constexpr const char* LIVE_PREFIX = "livemap";
constexpr double MILLISECONDS = 1000;

// Pads the number to three digits: "localmap" and 7 give "localmap007", which is both the file's
// name and the key looked up inside it.
std::string memberName(const char* prefix, int32_t mapNumber)
{
    return fmt::format("{}{:03d}", prefix, mapNumber);
}

/// Only a whole number whose lower 32 bits are not all 0 puts an entry under the beat: true, 1.0 and 2^32 leave it
/// playing by itself.
bool readsAsOn(const json::Value& value)
{
    constexpr int64_t LOW_WORD = 0xffffffff;
    return value.isInteger() && (value.as<int64_t>() & LOW_WORD) != 0;
}

Node* walk(Node* root, const std::string& path)
{
    Node* node = root;
    size_t begin = 0;
    // With "a/b" the pieces are "a" and "b"; begin then passes the size and ends the loop. An
    // empty path still looks up one child with an empty name, so it does not stand for the root. A
    // missing child ends the walk with null.
    while (node && begin <= path.size()) {
        const size_t end = std::min(path.find('/', begin), path.size());
        node = node->getChildByName(std::string_view(path).substr(begin, end - begin));
        begin = end + 1;
    }
    return node;
}

}  // namespace

std::string LocalMapAnimation::settingsPath(const char* prefix, int32_t mapNumber)
{
    return SETTINGS_FOLDER + memberName(prefix, mapNumber) + ".json";
}

int32_t LocalMapAnimation::frameAt(const BpmTime& tempo, int32_t frames, double seconds)
{
    // A loop shorter than one beat counts as one, which avoids a division by zero. With 4 beats
    // and 120 frames, beat 5 is position 1.25, and its fraction 0.25 gives frame 30. Using floor
    // keeps the fraction from going negative for times before the first beat.
    const int32_t beatsPerLoop = std::max(1, frames / FRAMES_PER_BEAT);
    const double position = tempo.secToBeat(seconds) / beatsPerLoop;
    return static_cast<int32_t>((position - std::floor(position)) * frames);
}

bool LocalMapAnimation::parseJson(int32_t mapNumber)
{
    return _parse(LOCAL_PREFIX, mapNumber);
}

bool LocalMapAnimation::parseLiveJson(int32_t mapNumber)
{
    return _parse(LIVE_PREFIX, mapNumber);
}

bool LocalMapAnimation::_parse(const char* prefix, int32_t mapNumber)
{
    // By name, so that a settings file inside a resource pack is found as well as one on disk.
    const std::string text = Files::readText(settingsPath(prefix, mapNumber));
    return parseText(text, memberName(prefix, mapNumber));
}

bool LocalMapAnimation::parseText(const std::string& text, const std::string& member)
{
    try {
        const json::Document document(text);
        const json::Value root = document.root();
        // A root that is not an object counts as success with no entries, while an object without
        // the map's member is a failure.
        if (!root.isObject())
            return true;
        if (!root.has(member))
            return false;
        for (const json::Value& element : root[member].find("entry").elements()) {
            AnimInfo info;
            element.optional("timeline_file_path", info.timeline_file_path);
            element.optional("node_path", info.node_path);
            info.sync_bpm = readsAsOn(element.find("sync_bpm"));
            // Entries are added to those already held; parsing does not clear them first.
            _entries.push_back(std::move(info));
        }
        return true;
    } catch (const json::Error&) {
        return false;
    }
}

void LocalMapAnimation::setBpm(int32_t bpm)
{
    _bpm.setBpm(bpm, 4);
}

void LocalMapAnimation::startAnimation(Node* root)
{
    for (auto& [file, timelines] : _syncTimelines)
        timelines.clear();
    _syncTimelines.clear();
    // The former parent has to lose its callback before _parent changes, as it could not be
    // reached afterwards.
    if (Node* parent = _parent.get())
        parent->unschedule(SCHEDULE_KEY);
    _parent = root;

    for (const AnimInfo& info : _entries) {
        Timeline* timeline = LayoutCache::createTimeline(info.timeline_file_path);
        Node* target = walk(root, info.node_path);
        // A settings file that names a node the map lacks runs nothing there; the walk is the only place it shows.
        if (!timeline || !target)
            continue;
        target->runAction(timeline);
        timeline->play(LOOP_ANIMATION, true);
        // Grouping by file lets stepTo work out one frame for all the timelines made from the same
        // layout.
        if (info.sync_bpm)
            _syncTimelines[info.timeline_file_path].emplace_back(timeline);
    }
    setScheduleToParent();
}

void LocalMapAnimation::pauseAnimation()
{
    for (auto& [file, timelines] : _syncTimelines) {
        for (const Ref<Timeline>& timeline : timelines)
            timeline->pause();
    }
    // Without this the next step would go on moving the paused timelines to the music's frame.
    if (Node* parent = _parent.get())
        parent->unschedule(SCHEDULE_KEY);
    _parent = nullptr;
}

void LocalMapAnimation::resumeAnimation(Node* node)
{
    for (auto& [file, timelines] : _syncTimelines) {
        for (const Ref<Timeline>& timeline : timelines)
            timeline->resume();
    }
    // The node may differ from the one before. Its predecessor's callback is not removed here, so
    // pauseAnimation should come first.
    _parent = node;
    setScheduleToParent();
}

void LocalMapAnimation::setScheduleToParent()
{
    // The callback holds a bare this, so it must be unscheduled before this object goes away.
    if (Node* parent = _parent.get())
        parent->schedule(SCHEDULE_KEY, [this](float) { _step(); });
}

void LocalMapAnimation::_step()
{
    const SoundPlayer* player = SoundUtils::getLastedBgmPlayer(true);
    // The player's time is in milliseconds: 1500 becomes 1.5 seconds.
    stepTo(static_cast<double>(SoundUtils::getBgmTime(player)) / MILLISECONDS);
}

void LocalMapAnimation::stepTo(double seconds)
{
    for (auto& [file, timelines] : _syncTimelines) {
        if (timelines.empty())
            continue;
        const FrameRange range = timelines.front()->getAnimation(LOOP_ANIMATION);
        const int32_t frames = range.end - range.start;
        // frameAt counts from 0, so the range's start is added: for frames 10 to 130, halfway
        // through the loop is 10 + 60 = 70.
        const int32_t frame = range.start + frameAt(_bpm, frames, seconds);
        for (const Ref<Timeline>& timeline : timelines)
            timeline->pauseAt(frame);
    }
}
