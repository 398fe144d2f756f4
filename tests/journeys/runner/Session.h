#pragma once

#include "engine/Engine.h"
#include "engine/services/Clock.h"
#include "journeys/runner/OptionalLookups.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace host {
class DesktopJava;
}

namespace server {
class LocalServer;
}

class MainGameApp;

namespace journey {

class Lockstep;

/// A number that a journey noted down to compare with later, under its name. Plain characters, so that it can lie
/// in shared memory.
struct NotedNumber {
    std::array<char, 128> name{};
    double value = 0;
};

/// What outlasts a restart of the game. It lies in memory that the runner's processes share.
struct Progress {
    size_t nextLine = 0;
    bool isRestarting = false;
    int32_t restarts = 0;
    /// The server's port: at first the one that the journey prefers, or 0 for any; then the one it has.
    int32_t port = 0;
    int64_t date = 1768014000;  // 2026-01-10 12:00
    std::array<NotedNumber, 32> notes{};
    size_t noteCount = 0;
};

/// What the frames cost while a journey measures them: the processor time of each frame's update and draw list, and
/// the draw calls that each would make.
struct FrameMeter {
    std::vector<double> seconds;
    /// For each frame: the scene that it began in (with the loading scene's target and step), and when it began and
    /// ended on the monotonic clock, in nanoseconds, so that a profile of the run can be cut into frames.
    std::vector<std::string> places;
    std::vector<std::pair<int64_t, int64_t>> spans;
    int32_t mostDrawCalls = 0;
};

/// Where a game's lines, room traffic and music, or the relay's rounds, are written down frame by frame when the
/// environment holds ORVN_JOURNEY_TRACE=1, to compare two plays of a journey line by line: FOLDER/NAME.trace, added
/// to after a restart. Null otherwise.
using TraceFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
TraceFile playTrace(const std::filesystem::path& folder, const std::string& name, bool isAdded = false);

/// One run of the game without a display, from its launch until it ends or is killed, with the server beside it.
class Session {
public:
    struct Options {
        uint32_t seed = 1;
        std::filesystem::path outFolder;
        std::filesystem::path stateFolder;  ///< for the profile and the server's store
        /// In a journey with several games: what they share, and which of them this is (0 for A); the server runs in
        /// a process of its own, which has a session without a game.
        Lockstep* lockstep = nullptr;
        int player = 0;
        bool isServerProcess = false;
        /// Where the games of one journey note their numbers down, so that one can compare or type what another saw.
        Progress* sharedNotes = nullptr;
    };

    static constexpr float frameTime = 1.f / 60;
    static constexpr double longestWait = 120;  // seconds of game time
    static int framesIn(double seconds) { return static_cast<int>(std::lround(seconds / frameTime)); }

    Session(const Options& options, Progress& progress);
    ~Session();

    /// In place of the boot scene: installs and loads all content, and then calls the function to show a scene.
    void skipBoot(std::function<void()> showScene) { _showFirstScene = std::move(showScene); }
    /// Does nothing when the game is running already.
    void launch();
    bool isLaunched() const { return _app != nullptr; }
    bool isAfterRestart() const { return _progress.restarts > 0; }
    /// How many times the game has been killed and started again so far.
    int32_t restarts() const { return _progress.restarts; }
    /// Notes a number down, or notes it again, so that a later step finds it even after a restart.
    void noteNumber(const std::string& name, double value);
    std::optional<double> notedNumber(const std::string& name) const;
    /// Ends the process on the spot, as a kill would. The journey goes on at its next line in a new one.
    [[noreturn]] void kill();
    /// From now on, kills the game after the first frame at whose end the condition holds.
    void killWhen(std::function<bool()> condition) { _killWhen = std::move(condition); }
    bool isKillArmed() const { return static_cast<bool>(_killWhen); }
    /// With several games: arms the kill for this game's next request for the target, once the server's process has
    /// carried it out, or as it arrives there, where the server then holds it and never carries it out.
    void killAtServer(const std::string& target, bool beforeCarryingOut);
    /// With several games: the relay drops this game's room connections and says so, as to a player whose connection
    /// it has given up on, while the game plays on.
    void loseRoom();

    /// The clock stands still while a request or a worker is out. With several games, each frame is one of all of
    /// them.
    void runFrames(int count);
    /// With several games: one frame that another game's step runs, after the barrier has let it through.
    void followFrame();
    /// Runs frames until the condition holds, and fails if it does not in time.
    void waitUntil(const std::function<bool()>& condition, double seconds = longestWait);
    /// Fails on whatever the game has looked for in vain since the last check.
    void checkMisses();

    void saveShot(const std::string& name) const;
    void saveTree(const std::string& name) const;

    engine::ManualClock& clock() { return _clock; }
    host::DesktopJava& java() { return *_java; }
    OptionalLookups& optionalLookups() { return _optionalLookups; }
    /// The addresses that the game has handed to the system's link opener, oldest first; none is opened.
    std::vector<std::string>& openedLinks() { return _openedLinks; }
    /// Only where the server runs in this process: a journey with one game, or the server's own process.
    server::LocalServer& server();
    /// Before the first frame: the server starts again on a store made at the game's date, with the sample's calendar
    /// laid around it, as the server that `./run` starts does.
    void layServerOnSampleCalendar();
    bool isServerProcess() const { return _options.isServerProcess; }
    /// Which game of several this is, 0 for A; 0 in a journey with one.
    int player() const { return _options.player; }
    bool isOneOfSeveral() const { return _options.lockstep != nullptr && !_options.isServerProcess; }
    /// The device under which the account fixtures of the journey make this game's account.
    std::string fixtureDevice() const { return fixtureDeviceOf(_options.player); }
    static std::string fixtureDeviceOf(int player);
    /// The server's rules, wherever it runs.
    bool createAccount(const std::string& device, const std::string& fixture);
    std::string accountValue(const std::string& device, const std::string& name);
    void setAccountValue(const std::string& device, const std::string& name, int32_t num);
    int countRequests(const std::string& target);
    /// Lets the server's process take a step that acts on the server alone.
    void takeOnServer(const std::vector<std::string>& words);
    uint32_t seed() const { return _options.seed; }
    const std::filesystem::path& outFolder() const { return _options.outFolder; }
    /// Notes in the trace, if it is on, the line that the game takes now.
    void traceLine(const std::string& place);
    /// Null stops measuring.
    void measureFrames(FrameMeter* meter) { _meter = meter; }
    /// From now on the frames take turns at lasting from 1/90 to 1/30 s, as on a device that stutters.
    void makeFramesUneven() { _isUneven = true; }

private:
    /// Waits for the workers and the requests that are out; the one after a frame's step draws the frame instead
    /// where frames go on beside them.
    void _awaitBackgroundWork(bool drawsOverlap = false);
    /// With one game: lets the relay beside it take its turns between frames only, and waits until it has answered
    /// every datagram that the frame sent, so that its answers come in at the next frame however busy the machine is.
    void _awaitRelay();
    void _stepFrame();
    void _reportFrame();
    std::string _askServer(const std::vector<std::string>& parts);

    std::vector<std::string> _openedLinks;

    Options _options;
    Progress& _progress;
    engine::ManualClock _clock;
    OptionalLookups _optionalLookups;
    std::shared_ptr<host::DesktopJava> _java;
    std::unique_ptr<server::LocalServer> _server;
    std::unique_ptr<MainGameApp> _app;
    std::function<void()> _showFirstScene;
    std::function<bool()> _killWhen;
    FrameMeter* _meter = nullptr;
    bool _isUneven = false;
    size_t _frameNumber = 0;
    /// Datagrams that never reached the relay, which the frames have stopped waiting for.
    uint64_t _relayLost = 0;
    TraceFile _trace{nullptr, std::fclose};
    int64_t _framesRun = 0;
    std::array<uint64_t, 3> _traced{};  ///< datagrams sent and received and messages heard, as of the last line
};

}  // namespace journey
