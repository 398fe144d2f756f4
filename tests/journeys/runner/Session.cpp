#include "journeys/runner/Session.h"

#include "engine/net/OpenUrl.h"

#include "base/platform/UserPreferences.h"
#include "base/sound/SoundUtils.h"
#include "engine/services/Config.h"
#include "engine/services/Files.h"
#include "engine/services/PendingWork.h"
#include "engine/services/Rand48.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/WorkerThread.h"
#include "host/desktop/DesktopJava.h"
#include "journeys/runner/Failure.h"
#include "journeys/runner/Lockstep.h"
#include "journeys/runner/Screen.h"
#include "rooms/Client.h"
#include "screens/boot/LoadingLayer.h"
#include "server/LocalServer.h"
#include "support/InstalledGame.h"
#include "support/Paths.h"
#include "top/MainGameApp.h"

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

using namespace std::chrono_literals;
using engine::PendingWork;

namespace journey {
namespace {

constexpr auto longestBackgroundWork = 120s;  // of real time
/// Elsewhere a job takes no game time, however slow the machine is: each frame waits for the workers and the requests
/// that are out. Under the thread sanitizer the frames go on beside them, and are drawn, as in the game, so that the
/// sanitizer sees the main thread and the workers side by side.
#if defined(__SANITIZE_THREAD__)
constexpr bool FRAMES_OVERLAP_WORK = true;
#else
constexpr bool FRAMES_OVERLAP_WORK = false;
#endif
/// How long a frame waits, in real time, for the relay to take in the frame's datagrams before it counts them lost, as
/// the barrier of a journey with several games does. On the loopback a datagram is never lost but to a fault, so it
/// is long enough for any load: a delay taken for a loss would let the relay answer at another frame.
constexpr auto longestRelayWait = 2000ms;
/// How often the trace notes where the scene's music is.
constexpr int64_t traceMusicEvery = 30;
/// Frames per second of the uneven frames, in turn; on average a little slower than 60.
constexpr std::array unevenRates{60, 45, 90, 30, 75, 60, 50, 90};

/// What this thread has run, which leaves out the spells in which the shared machine ran something else.
double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

int64_t monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

/// The scene that is on, and of the loading scene also what it prepares and the step that it is at.
std::string framePlace()
{
    const CustomSceneManager& scenes = *CustomSceneManager::getInstance();
    std::string place = std::to_string(static_cast<int32_t>(scenes.getCurrentSceneID()));
    if (const auto* loading = dynamic_cast<const LoadingLayer*>(scenes.getCurrentScenePtr()))
        place += fmt::format(">{}:{}", static_cast<int32_t>(loading->getTargetSceneID()), loading->getStepName());
    return place;
}

/// On the port asked for, or on any when the journey only prefers that one, before the game has seen it, and it is
/// taken.
std::unique_ptr<server::LocalServer> startServer(server::LocalServer::Options options, bool mayMove)
{
    if (options.port == 0 || !mayMove)
        return std::make_unique<server::LocalServer>(options);
    try {
        return std::make_unique<server::LocalServer>(options);
    } catch (const std::runtime_error&) {
        options.port = 0;
        return std::make_unique<server::LocalServer>(options);
    }
}

}  // namespace

TraceFile playTrace(const std::filesystem::path& folder, const std::string& name, bool isAdded)
{
    const char* wanted = std::getenv("ORVN_JOURNEY_TRACE");
    if (!wanted || std::string_view(wanted) != "1")
        return {nullptr, std::fclose};
    engine::Files::createDirectory(folder);
    const std::filesystem::path file = folder / (name + ".trace");
    TraceFile trace(std::fopen(file.c_str(), isAdded ? "a" : "w"), std::fclose);
    if (!trace)
        throw Failure("cannot write {}", file.string());
    return trace;
}

Session::Session(const Options& options, Progress& progress)
    : _options(options), _progress(progress), _clock(progress.date), _java(std::make_shared<host::DesktopJava>())
{
    // Each restart draws other numbers, or the game and the server would repeat their nonces and tokens.
    const uint32_t seed = options.seed + static_cast<uint32_t>(progress.restarts) * 7919;
    engine::Clock::setTimeZone("JST-9");
    engine::Random::shared().seed(seed);
    engine::Rand48::shared().seed(seed);
    engine::Config::set(engine::Config::PROFILE_FOLDER, options.stateFolder / "profile");
    host::Java::install(_java);
    engine::setUrlOpener([this](const std::string& url) {
        _openedLinks.push_back(url);
        return true;
    });

    if (!options.isServerProcess) {
        _trace = playTrace(options.outFolder, "game", progress.restarts > 0);
        if (_trace)
            fmt::print(_trace.get(), "process {}\n", progress.restarts + 1);
    }
    if (isOneOfSeveral()) {
        // The journey's one server runs in a process of its own.
        const int32_t port = options.lockstep->serverPort();
        if (port == 0)
            throw Failure("the journey's server could not start");
        engine::Config::set(engine::Config::SERVER_ADDRESS, fmt::format("https://127.0.0.1:{}", port));
        engine::Config::set(engine::Config::SERVER_CERTIFICATE, options.lockstep->certificate());
        // A game that starts again takes up the time where the others are, not at the whole second it was killed.
        if (progress.restarts > 0) {
            const auto behind = options.lockstep->latestWallNanoseconds() -
                                std::chrono::duration_cast<std::chrono::nanoseconds>(_clock.wall()).count();
            if (behind > 0)
                _clock.advance(std::chrono::nanoseconds(behind));
        }
        _reportFrame();
        return;
    }
    _server = startServer(
        {
            .stateFolder = options.stateFolder / "server",
            .contentFolder = support::contentFolder(),
            .port = progress.port,
            .seed = seed,
        },
        progress.restarts == 0);
    if (!options.isServerProcess)
        _server->pointGameHere();
    progress.port = _server->port();
}

void Session::layServerOnSampleCalendar()
{
    if (isLaunched() || !_server || _options.isServerProcess)
        throw Failure("the sample calendar is laid before the first frame, in a journey with one game");
    _server.reset();
    // Taken again after a restart, when the store keeps the day it was made.
    if (_progress.restarts == 0)
        std::filesystem::remove_all(_options.stateFolder / "server");
    _server = startServer(
        {
            .stateFolder = _options.stateFolder / "server",
            .contentFolder = support::contentFolder(),
            .port = _progress.port,
            .seed = _options.seed + static_cast<uint32_t>(_progress.restarts) * 7919,
            .laysSampleCalendar = true,
        },
        _progress.restarts == 0);
    _server->pointGameHere();
    _progress.port = _server->port();
}

server::LocalServer& Session::server()
{
    if (!_server)
        throw Failure("this step needs the server in the game's process, which a journey with several games has not");
    return *_server;
}

std::string Session::fixtureDeviceOf(int player)
{
    return fmt::format("00000000-0000-4000-8000-0000000{:05}", 1 + player * 100);
}

std::string Session::_askServer(const std::vector<std::string>& parts)
{
    std::string request;
    for (const std::string& part : parts)
        request += (request.empty() ? "" : "\x1f") + part;
    std::string answer;
    if (!_options.lockstep->ask(request, answer))
        throw Failure("{}", answer);
    return answer;
}

bool Session::createAccount(const std::string& device, const std::string& fixture)
{
    if (isOneOfSeveral())
        return _askServer({"account", device, fixture}) == "1";
    return server().createAccount(device, fixture);
}

std::string Session::accountValue(const std::string& device, const std::string& name)
{
    if (isOneOfSeveral())
        return _askServer({"value", device, name});
    return server().accountValue(device, name);
}

void Session::setAccountValue(const std::string& device, const std::string& name, int32_t num)
{
    if (isOneOfSeveral())
        _askServer({"set", device, name, std::to_string(num)});
    else
        server().setAccountValue(device, name, num);
}

int Session::countRequests(const std::string& target)
{
    if (isOneOfSeveral())
        return std::stoi(_askServer({"count", target}));
    return server().faults().countRequests(target);
}

void Session::takeOnServer(const std::vector<std::string>& words)
{
    std::vector<std::string> parts{"step"};
    parts.insert(parts.end(), words.begin(), words.end());
    _askServer(parts);
}

Session::~Session()
{
    if (_server)
        _server->faults().close();
    engine::director().reset();
    _app.reset();
    engine::SettingsStore::setShared(nullptr);
    host::Java::install(nullptr);
    engine::setUrlOpener(nullptr);
}

void Session::launch()
{
    if (isLaunched())
        return;
    _app = std::make_unique<MainGameApp>();
    if (_showFirstScene) {
        _app->prepare();
        support::installAndBoot();
        engine::director().replaceScene(engine::Scene::create());
        runFrames(1);
        _showFirstScene();
    } else if (!engine::director().launch()) {
        throw Failure("the game did not launch");
    }
    runFrames(1);
}

void Session::kill()
{
    // The game stays in the barrier: the others wait for its next start, so that no time passes for them meanwhile.
    if (isOneOfSeveral())
        _reportFrame();
    _progress.date = engine::Clock::unixSeconds();
    _progress.isRestarting = true;
    ++_progress.restarts;
    std::fflush(nullptr);
    // A killed game dies at once, without the checks that ThreadSanitizer makes even in _exit: they would count the
    // threads that the death cut off as leaked.
    syscall(SYS_exit_group, EXIT_SUCCESS);
    std::abort();
}

void Session::killAtServer(const std::string& target, bool beforeCarryingOut)
{
    if (!isOneOfSeveral())
        throw Failure("a journey with one game watches its own server");
    const std::string device = UserPreferences::getInstance()->getStringForKey("uuid");
    if (device.empty())
        throw Failure("the game has no account yet, and so no requests of its own to be killed at");
    _askServer({"arm", std::to_string(_options.player), device, target, beforeCarryingOut ? "hold" : "carry"});
    Lockstep* lockstep = _options.lockstep;
    killWhen([lockstep, player = _options.player] { return lockstep->isKillDue(player); });
}

void Session::loseRoom()
{
    if (!isOneOfSeveral())
        throw Failure("a journey with one game has nobody to lose the room to");
    _askServer({"lose room", std::to_string(_options.player)});
}

void Session::noteNumber(const std::string& name, double value)
{
    Progress& notes = _options.sharedNotes ? *_options.sharedNotes : _progress;
    if (name.size() >= NotedNumber{}.name.size())
        throw Failure("\"{}\" is too long a name for a note", name);
    const auto begin = notes.notes.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(notes.noteCount);
    auto found = std::find_if(begin, end, [&name](const NotedNumber& note) { return name == note.name.data(); });
    if (found == end) {
        if (notes.noteCount == notes.notes.size())
            throw Failure("a journey can note at most {} numbers", notes.notes.size());
        ++notes.noteCount;
        std::ranges::fill(found->name, '\0');
        std::ranges::copy(name, found->name.begin());
    }
    found->value = value;
}

std::optional<double> Session::notedNumber(const std::string& name) const
{
    const Progress& notes = _options.sharedNotes ? *_options.sharedNotes : _progress;
    const auto begin = notes.notes.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(notes.noteCount);
    const auto found = std::find_if(begin, end, [&name](const NotedNumber& note) { return name == note.name.data(); });
    if (found == end)
        return std::nullopt;
    return found->value;
}

void Session::runFrames(int count)
{
    for (int frame = 0; frame < count; ++frame) {
        if (isOneOfSeveral())
            _options.lockstep->arrive(_options.player, std::nullopt, 0);
        _stepFrame();
    }
}

void Session::followFrame()
{
    _stepFrame();
}

void Session::_reportFrame()
{
    const auto wall = std::chrono::duration_cast<std::chrono::nanoseconds>(_clock.wall()).count();
    const auto steady = std::chrono::duration_cast<std::chrono::nanoseconds>(_clock.steady()).count();
    _options.lockstep->reportFrame(_options.player, wall, steady, rooms::Client::datagramsSent(),
                                   rooms::Client::latestPort());
}

void Session::_stepFrame()
{
    if (!isLaunched()) {
        // A game that has not started yet, or not again, lets the time pass with the others.
        _clock.advance(std::chrono::nanoseconds(1s) / 60);
        if (isOneOfSeveral())
            _reportFrame();
        return;
    }
    const int rate = _isUneven ? unevenRates[_frameNumber++ % unevenRates.size()] : 60;
    const float seconds = 1.f / static_cast<float>(rate);
    _clock.advance(std::chrono::nanoseconds(1s) / rate);
    _awaitBackgroundWork();
    // With several games, every job that the frame starts ends after it, as under load, and not within it on a machine
    // that happens to be idle.
    if (isOneOfSeveral())
        engine::WorkerThread::holdStarts();
    if (_meter) {
        _meter->places.push_back(framePlace());
        const int64_t began = monotonicNanoseconds();
        const double start = processorSeconds();
        engine::director().step(seconds);
        const int32_t drawCalls = engine::director().buildDrawList().getDrawCallCount();
        _meter->seconds.push_back(processorSeconds() - start);
        _meter->spans.emplace_back(began, monotonicNanoseconds());
        _meter->mostDrawCalls = std::max(_meter->mostDrawCalls, drawCalls);
    } else {
        engine::director().step(seconds);
    }
    engine::WorkerThread::releaseStarts();
    _awaitBackgroundWork(true);
    _awaitRelay();
    ++_framesRun;
    if (_trace) {
        const std::array traffic{rooms::Client::datagramsSent(), rooms::Client::datagramsReceived(),
                                 rooms::Client::messagesReceived()};
        if (traffic != _traced)
            fmt::print(_trace.get(), "frame {} sent {} got {} heard {}\n", _framesRun, traffic[0], traffic[1],
                       traffic[2]);
        _traced = traffic;
        if (_framesRun % traceMusicEvery == 0)
            fmt::print(_trace.get(), "frame {} scene {} music at {} ms\n", _framesRun, framePlace(),
                       SoundUtils::getBgmTime(SoundUtils::getLastedBgmPlayer(true)));
    }
    if (isOneOfSeveral())
        _reportFrame();
    if (_killWhen && _killWhen())
        kill();
}

void Session::traceLine(const std::string& place)
{
    if (_trace)
        fmt::print(_trace.get(), "line {} at frame {}\n", place, _framesRun);
}

void Session::_awaitBackgroundWork(bool drawsOverlap)
{
    // The server may hold a request, or let one go, while the frame waits.
    const auto held = [this] { return _server ? _server->faults().heldRequests() : _options.lockstep->heldRequests(); };
    if (FRAMES_OVERLAP_WORK) {
        if (drawsOverlap && (PendingWork::count(PendingWork::Kind::Worker) > 0 ||
                             PendingWork::count(PendingWork::Kind::Request) > held()))
            engine::director().capture();
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + longestBackgroundWork;
    while (!PendingWork::waitFor(PendingWork::Kind::Worker, 1ms) ||
           !PendingWork::waitFor(PendingWork::Kind::Request, 1ms, held())) {
        if (std::chrono::steady_clock::now() > deadline)
            throw Failure("a request or a worker never finished");
    }
}

void Session::_awaitRelay()
{
    // With several games the barrier has the relay in the server's process answer.
    if (!_server || _options.isServerProcess)
        return;
    const uint64_t sent = rooms::Client::datagramsSent();
    const uint64_t handled = _server->answerRelay(sent - _relayLost, longestRelayWait);
    _relayLost = sent - std::min(handled, sent);
}

void Session::waitUntil(const std::function<bool()>& condition, double seconds)
{
    for (int frames = 0; !condition(); ++frames) {
        if (frames == framesIn(seconds))
            throw Failure("still waiting after {} seconds of game time", seconds);
        runFrames(1);
    }
}

void Session::checkMisses()
{
    std::string report;
    for (const engine::Miss& miss : engine::Misses::take()) {
        if (!_optionalLookups.allows(miss))
            report += fmt::format("\n    {} \"{}\"", miss.kind, miss.name);
    }
    if (!report.empty())
        throw Failure("the game looked in vain for:{}", report);
}

void Session::saveShot(const std::string& name) const
{
    engine::Files::createDirectory(_options.outFolder);
    if (!engine::director().capture().savePng(_options.outFolder / (name + ".png")))
        throw Failure("cannot write into {}", _options.outFolder.string());
}

void Session::saveTree(const std::string& name) const
{
    if (!engine::Files::write(_options.outFolder / (name + ".txt"), describeScreen()))
        throw Failure("cannot write into {}", _options.outFolder.string());
}

}  // namespace journey
