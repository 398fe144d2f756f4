#pragma once

#include "sound/Playback.h"
#include "sound/data/Project.h"
#include "sound/mixer/Mixer.h"

#include <functional>
#include <list>
#include <map>
#include <mutex>

namespace sound {

class Device;
class WaveDecoder;

/// Who takes the sound.
enum class Output {
    Nobody,  ///< `update` lets the time pass; nothing is decoded or mixed
    Caller,  ///< `render` lets the time pass
    Device,  ///< the audio device does; as `Nobody` when none can be opened
};

/// Everything that players share: the mixer, the project with its categories and buses, and the key.
/// All of it is for the main thread, but for `prepareSheet` and `dropPreparedSheets`.
class System {
public:
    static constexpr int maxPlaybacks = 24;

    explicit System(Output output);
    ~System();

    Output output() const { return _output; }

    /// Call once a frame, before the game's update. Delivers the notices that are due, up to one block notice.
    void update(float seconds);
    /// Lets go of the sheets and samples of playbacks that have ended.
    void collect();
    /// For `Output::Caller`: mixes the next frames, interleaved stereo.
    void render(std::span<float> output);
    /// Freezes everything, for the time that the application is in the background.
    void setSuspended(bool suspended);
    void stopAll();

    /// Without a project, categories have full volume and no curves.
    bool setProject(Bytes file);
    /// Also forgets what was set on categories and buses.
    void clearProject();
    bool attachBusSetting(std::string_view name);
    std::optional<int> findControl(std::string_view name) const;

    void setKey(Key key) { _key = key; }
    /// Reads through the engine's files. Null when a file is missing, damaged or under another key.
    std::shared_ptr<CueSheet> loadSheet(const std::string& path, const std::string& bankPath = {});
    /// Reads and opens a sheet ahead, on any thread, for the next `loadSheet` of the same files to take instead of
    /// reading them itself. A sheet that cannot be read is left for `loadSheet` to report.
    void prepareSheet(const std::string& path, const std::string& bankPath = {});
    /// Forgets the prepared sheets that no `loadSheet` took; on any thread.
    void dropPreparedSheets();
    /// Whether a playback, even one that is only fading out, still reads the sheet.
    bool isInUse(const CueSheet& sheet) const;

    void setCategoryVolume(int category, float volume);
    void setCategoryControl(int category, int control, float value);
    void setCategoryPaused(int category, bool paused);
    /// Every category is sent to one bus, and every bus to bus 0.
    void setBusVolume(int bus, float volume);
    /// All zero when nobody listens.
    Levels levels() const { return _mixer.levels(); }

    /// Called for the sequence events of all playbacks.
    void setEventCallback(std::function<void(PlaybackId)> callback) { _onEvent = std::move(callback); }

private:
    friend class Player;

    struct CategoryState {
        float volume = 1;
        bool isPaused = false;
        Inputs inputs;
    };

    PlaybackId _start(Playback playback, int firstBlock, std::int64_t startFrame);
    void _stop(Playback& playback);
    void _makeRoom(const Cue& cue);
    std::shared_ptr<Samples> _fetchSamples(CueSheet& sheet, std::size_t wave, bool isAwaited);
    Playback* _find(PlaybackId id);
    Shaping _shape(const Playback& playback);
    float _busVolume(int bus) const;
    void _refresh(Playback& playback);
    void _refreshAll();
    void _deliverNotices();

    Output _output;
    bool _isSuspended = false;
    double _dueFrames = 0;
    Key _key;
    Project _project;
    std::map<int, CategoryState> _categories;
    std::map<int, float> _busVolumes;
    std::function<void(PlaybackId)> _onEvent;
    PlaybackId _lastId = 0;
    std::list<Playback> _playbacks;  ///< oldest first
    Mixer _mixer;
    std::vector<Voice*> _freeVoices;
    std::unique_ptr<WaveDecoder> _decoder;
    std::mutex _preparedMutex;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<CueSheet>> _prepared;  ///< by sheet and bank path
    std::unique_ptr<Device> _device;  ///< last, so that its thread ends before anything that it reads goes
};

}  // namespace sound
