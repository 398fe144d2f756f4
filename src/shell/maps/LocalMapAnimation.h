#pragma once

#include "base/sound/BpmTime.h"
#include "engine/base/Object.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
class Timeline;
}  // namespace engine

/// Plays a map screen's looping decorations, and holds those marked for it on the frame that the menu music's beat
/// calls for, so that they sway in time. Which decorations run where is read from one settings file per map.
class LocalMapAnimation {
public:
    static constexpr const char* SCHEDULE_KEY = "update_scheduleKey";
    static constexpr const char* LOOP_ANIMATION = "animation_00";
    /// A timeline of this many frames spans one beat; longer ones span as many beats as it fits whole.
    static constexpr int32_t FRAMES_PER_BEAT = 59;

    struct AnimInfo {
        std::string timeline_file_path;
        std::string node_path;
        bool sync_bpm = false;
    };

    static std::string settingsPath(const char* prefix, int32_t mapNumber);
    /// The frame of a loop of `frames` frames at a music time, in seconds.
    static int32_t frameAt(const BpmTime& tempo, int32_t frames, double seconds);

    bool parseJson(int32_t mapNumber);
    bool parseLiveJson(int32_t mapNumber);
    /// Reads one settings text; the member is "localmap007" and the like.
    bool parseText(const std::string& text, const std::string& member);

    void setBpm(int32_t bpm);

    void startAnimation(engine::Node* root);
    void pauseAnimation();
    void resumeAnimation(engine::Node* node);
    void setScheduleToParent();
    /// One beat step at a music time, in seconds.
    void stepTo(double seconds);

    const std::vector<AnimInfo>& getEntries() const { return _entries; }
    const std::map<std::string, std::vector<engine::Ref<engine::Timeline>>>& getSyncTimelines() const
    {
        return _syncTimelines;
    }

private:
    bool _parse(const char* prefix, int32_t mapNumber);
    void _step();

    std::vector<AnimInfo> _entries;
    std::map<std::string, std::vector<engine::Ref<engine::Timeline>>> _syncTimelines;
    engine::Weak<engine::Node> _parent;
    BpmTime _bpm;
};
