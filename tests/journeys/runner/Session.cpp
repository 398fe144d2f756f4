#include "journeys/runner/Session.h"

#include "engine/net/OpenUrl.h"

#include "engine/services/Config.h"
#include "engine/services/Files.h"
#include "engine/services/PendingWork.h"
#include "engine/services/Rand48.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "host/desktop/DesktopJava.h"
#include "journeys/runner/Failure.h"
#include "journeys/runner/Screen.h"
#include "server/LocalServer.h"
#include "shell/app/GameApp.h"
#include "support/InstalledGame.h"
#include "support/Paths.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>

using namespace std::chrono_literals;
using engine::PendingWork;

namespace journey {
namespace {

constexpr auto longestBackgroundWork = 120s;  // of real time
/// Frames per second of the uneven frames, in turn; on average a little slower than 60.
constexpr std::array unevenRates{60, 45, 90, 30, 75, 60, 50, 90};

/// What this thread has run, which leaves out the spells in which the shared machine ran something else.
double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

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

    _server = std::make_unique<server::LocalServer>(server::LocalServer::Options{
        .stateFolder = options.stateFolder / "server",
        .contentFolder = support::contentFolder(),
        .port = progress.port,
        .seed = seed,
    });
    _server->pointGameHere();
    progress.port = _server->port();
}

Session::~Session()
{
    _server->faults().up();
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
    _app = std::make_unique<GameApp>();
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
    _progress.date = engine::Clock::unixSeconds();
    _progress.isRestarting = true;
    ++_progress.restarts;
    std::fflush(nullptr);
    _exit(EXIT_SUCCESS);
}

void Session::noteNumber(const std::string& name, double value)
{
    if (name.size() >= NotedNumber{}.name.size())
        throw Failure("\"{}\" is too long a name for a note", name);
    const auto begin = _progress.notes.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(_progress.noteCount);
    auto found = std::find_if(begin, end, [&name](const NotedNumber& note) { return name == note.name.data(); });
    if (found == end) {
        if (_progress.noteCount == _progress.notes.size())
            throw Failure("a journey can note at most {} numbers", _progress.notes.size());
        ++_progress.noteCount;
        std::ranges::fill(found->name, '\0');
        std::ranges::copy(name, found->name.begin());
    }
    found->value = value;
}

std::optional<double> Session::notedNumber(const std::string& name) const
{
    const auto begin = _progress.notes.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(_progress.noteCount);
    const auto found = std::find_if(begin, end, [&name](const NotedNumber& note) { return name == note.name.data(); });
    if (found == end)
        return std::nullopt;
    return found->value;
}

void Session::runFrames(int count)
{
    for (int frame = 0; frame < count; ++frame) {
        const int rate = _isUneven ? unevenRates[_frameNumber++ % unevenRates.size()] : 60;
        const float seconds = 1.f / static_cast<float>(rate);
        _clock.advance(std::chrono::nanoseconds(1s) / rate);
        _awaitBackgroundWork();
        if (_meter) {
            const double start = processorSeconds();
            engine::director().step(seconds);
            const int32_t drawCalls = engine::director().buildDrawList().getDrawCallCount();
            _meter->seconds.push_back(processorSeconds() - start);
            _meter->mostDrawCalls = std::max(_meter->mostDrawCalls, drawCalls);
        } else {
            engine::director().step(seconds);
        }
        _awaitBackgroundWork();
        if (_killWhen && _killWhen())
            kill();
    }
}

void Session::_awaitBackgroundWork()
{
    const auto deadline = std::chrono::steady_clock::now() + longestBackgroundWork;
    while (!PendingWork::waitFor(PendingWork::Kind::Worker, 1ms) ||
           !PendingWork::waitFor(PendingWork::Kind::Request, 1ms, _server->faults().heldRequests())) {
        if (std::chrono::steady_clock::now() > deadline)
            throw Failure("a request or a worker never finished");
    }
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
