#include "journeys/runner/Runner.h"

#include "journeys/runner/Lockstep.h"
#include "journeys/runner/Step.h"
#include "server/LocalServer.h"
#include "server/frame/Call.h"
#include "support/Paths.h"

#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace journey {
namespace {

void report(const Line& line, const std::string& problem, const std::string& player = "")
{
    fmt::print(stderr, "{}{}: {}\n  {}\n", player, line.place, line.text, problem);
}

std::string nameOf(int player)
{
    return std::string(1, static_cast<char>('A' + player));
}

bool areAllSteps(const std::vector<Line>& lines)
{
    return std::ranges::all_of(lines, [](const Line& line) {
        try {
            Step::find(line.words);
            return true;
        } catch (const Failure& failure) {
            report(line, failure.what());
            return false;
        }
    });
}

int threadCount()
{
    std::error_code error;
    const std::filesystem::directory_iterator tasks("/proc/self/task", error);
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

/// Ends a game's process. The threads that the game's end let go are given time to finish, and the leaks are looked
/// for then, while nothing starts or ends and before the static destructors run.
[[noreturn]] void endProcess(bool passed)
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    for (auto [count, since] = std::pair(threadCount(), std::chrono::steady_clock::now());
         count > 1 && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(5ms);
        if (const int now = threadCount(); now != count)
            std::tie(count, since) = std::pair(now, std::chrono::steady_clock::now());
        else if (std::chrono::steady_clock::now() - since > 100ms)
            break;
    }
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::exit(passed ? EXIT_SUCCESS : EXIT_FAILURE);
}

void explainFailure(Session& session, const std::filesystem::path& outFolder)
{
    if (!session.isLaunched())
        return;
    try {
        session.saveTree("failure");
        session.saveShot("failure");
        fmt::print(stderr, "  see failure.png and failure.txt in {}\n", outFolder.string());
        session.checkMisses();
    } catch (const Failure& further) {
        fmt::print(stderr, "  {}\n", further.what());
    }
}

/// Takes the settings so far again, and plays on until the end, a failure or a kill.
bool playOn(const std::vector<Line>& lines, const Session::Options& options, Progress& progress)
{
    Session session(options, progress);
    const size_t resumeAt = progress.nextLine;
    for (size_t index = 0; index < lines.size(); ++index) {
        const Step& step = Step::find(lines[index].words);
        if (index < resumeAt && step.kind() != Step::Kind::Setting)
            continue;
        progress.nextLine = std::max(index + 1, resumeAt);
        try {
            session.traceLine(lines[index].place);
            step.take(session, lines[index].words);
            session.checkMisses();
        } catch (const std::exception& failure) {
            report(lines[index], failure.what());
            explainFailure(session, options.outFolder);
            return false;
        }
    }
    return true;
}

// Several games

/// The clock of the server's process: the games' own, as of their last frame.
class SharedClock : public engine::Clock::Source {
public:
    explicit SharedClock(const Lockstep& lockstep) : _lockstep(lockstep) {}
    engine::Clock::Duration steady() const override { return engine::Clock::Duration(_lockstep.steadyNanoseconds()); }
    engine::Clock::Duration wall() const override { return engine::Clock::Duration(_lockstep.wallNanoseconds()); }

private:
    const Lockstep& _lockstep;
};

std::vector<std::string> splitRequest(const std::string& request)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = request.find('\x1f', start)) != std::string::npos; start = end + 1)
        parts.push_back(request.substr(start, end - start));
    parts.push_back(request.substr(start));
    return parts;
}

/// The account of each game for which the server's process has armed a kill, or 0.
using ArmedKills = std::array<int64_t, MOST_PLAYERS>;

/// The game's next request for the target is watched for, and held where the kill comes before it is carried out.
void armKill(server::LocalServer& server, Lockstep& lockstep, ArmedKills& armed, const std::vector<std::string>& parts)
{
    const int player = std::stoi(parts.at(1));
    const std::string& device = parts.at(2);
    const std::string& target = parts.at(3);
    int64_t account = 0;
    server.withAccount(device, [&account](server::Context& context) { account = context.userId; });
    if (armed[player] != 0)
        server.faults().forget(armed[player]);
    armed[player] = account;
    lockstep.clearKillDue(player);
    if (parts.at(4) == "hold")
        server.faults().hold(target, account);
    server.faults().watch(target, account, [&lockstep, player] { lockstep.markKillDue(player); });
}

std::string carryOut(Session& session, Lockstep& lockstep, ArmedKills& armed, const std::vector<std::string>& parts)
{
    server::LocalServer& server = session.server();
    const std::string& op = parts.at(0);
    if (op == "arm") {
        armKill(server, lockstep, armed, parts);
        return "";
    }
    if (op == "account")
        return server.createAccount(parts.at(1), parts.at(2)) ? "1" : "0";
    if (op == "value")
        return server.accountValue(parts.at(1), parts.at(2));
    if (op == "set") {
        server.setAccountValue(parts.at(1), parts.at(2), std::stoi(parts.at(3)));
        return "";
    }
    if (op == "lose room") {
        const uint16_t port = lockstep.roomPort(std::stoi(parts.at(1)));
        if (port == 0)
            throw Failure("the game has no room connection to lose");
        server.dropRoomClientsAt(port);
        return "";
    }
    if (op == "count")
        return std::to_string(server.faults().countRequests(parts.at(1)));
    if (op == "step") {
        const std::vector<std::string> words(parts.begin() + 1, parts.end());
        Step::find(words).take(session, words);
        return "";
    }
    throw Failure("the server's process has no request \"{}\"", op);
}

/// How long a round of the relay waits, in real time, for the games' datagrams to come in before it counts them lost.
/// On the loopback a datagram is never lost but to a fault, so it is long enough for any load: a delay taken for a
/// loss would let the relay answer at another frame.
constexpr std::chrono::milliseconds longestRelayWait{2000};

/// The relay's rounds that the barrier asks for: in each the relay answers what the games have sent, and then holds
/// until the next, while the games play a frame.
class RelayRounds {
public:
    explicit RelayRounds(const std::filesystem::path& outFolder) : _trace(playTrace(outFolder, "relay")) {}

    void takeAsked(server::LocalServer& server, Lockstep& lockstep)
    {
        const uint64_t asked = lockstep.relayRoundsAsked();
        if (asked == _taken)
            return;
        const uint64_t sent = lockstep.datagramsSent();
        const uint64_t handled = server.answerRelay(sent - _lost, longestRelayWait);
        _lost = sent - std::min(handled, sent);
        if (_trace && handled != _handled)
            fmt::print(_trace.get(), "round {} took in {} of {}\n", asked, handled, sent);
        _handled = handled;
        _taken = asked;
        lockstep.finishRelayRound(asked);
    }

private:
    TraceFile _trace;
    uint64_t _taken = 0;
    uint64_t _handled = 0;
    /// Datagrams that never reached the relay, which the rounds have stopped waiting for.
    uint64_t _lost = 0;
};

/// The server's process: the server and its relay, on the games' clock, until the games are done.
bool serve(Lockstep& lockstep, const Session::Options& options)
{
    Progress progress;
    const SharedClock clock(lockstep);
    std::unique_ptr<Session> session;
    try {
        session = std::make_unique<Session>(options, progress);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "the journey's server could not start: {}\n", failure.what());
        lockstep.publishServer(0, "");
        return false;
    }
    engine::Clock::setSource(&clock);
    server::LocalServer& server = session->server();
    // The relay answers in the barrier's rounds only, so that every game hears it at the same frame on every play.
    server.holdRelayTurns();
    lockstep.publishServer(server.port(), server.certificate().string());
    ArmedKills armed{};
    RelayRounds rounds(options.outFolder);
    while (!lockstep.isStoppingServer()) {
        lockstep.publishHeldRequests(server.faults().heldRequests());
        rounds.takeAsked(server, lockstep);
        if (const auto player = lockstep.takeGone()) {
            if (const uint16_t port = lockstep.roomPort(*player); port != 0)
                server.dropRoomClientsAt(port);
            if (armed[*player] != 0)
                server.faults().forget(std::exchange(armed[*player], 0));
        }
        if (const auto request = lockstep.takeRequest()) {
            try {
                lockstep.answer(true, carryOut(*session, lockstep, armed, splitRequest(*request)));
            } catch (const std::exception& failure) {
                lockstep.answer(false, failure.what());
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    session.reset();
    engine::Clock::setSource(nullptr);
    return true;
}

Players everyone(int players)
{
    return (Players{1} << players) - 1;
}

/// One game of several: it takes the lines that name it, in step with the others, and follows the rest.
bool playAs(const std::vector<Line>& lines, int players, const Session::Options& options, Progress& progress)
{
    Lockstep& lockstep = *options.lockstep;
    const int me = options.player;
    const std::string label = nameOf(me) + ": ";
    lockstep.startProcess(me);
    std::unique_ptr<Session> session;
    try {
        session = std::make_unique<Session>(options, progress);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "{}{}\n", label, failure.what());
        lockstep.fail();
        return false;
    }
    const size_t resumeAt = progress.nextLine;
    if (resumeAt > 0)
        lockstep.finishLine(me, resumeAt - 1);
    for (size_t index = 0; index < lines.size(); ++index) {
        const Line& line = lines[index];
        const Step& step = Step::find(line.words);
        const Players actors = line.players == 0 ? everyone(players) : line.players;
        const bool isMine = (actors & (Players{1} << me)) != 0;
        const bool onServer = step.place() == Step::Place::Server;
        if (index < resumeAt) {
            if (isMine && step.kind() == Step::Kind::Setting && !onServer)
                step.take(*session, line.words);
            continue;
        }
        progress.nextLine = std::max(index + 1, resumeAt);
        try {
            if (!isMine) {
                while (lockstep.arrive(me, index, actors) == Lockstep::Arrival::Ran)
                    session->followFrame();
            } else if (onServer) {
                // Once, by the first of the games that the line names.
                if ((actors & ((Players{1} << me) - 1)) == 0)
                    session->takeOnServer(line.words);
                lockstep.finishLine(me, index);
            } else {
                session->traceLine(line.place);
                step.take(*session, line.words);
                session->checkMisses();
                lockstep.finishLine(me, index);
            }
        } catch (const std::exception& failure) {
            if (!lockstep.hasFailed()) {
                report(line, failure.what(), label);
                explainFailure(*session, options.outFolder);
            }
            lockstep.fail();
            lockstep.leave(me);
            return false;
        }
    }
    lockstep.finishLine(me, lines.size());
    lockstep.leave(me);
    return true;
}

/// The players that a journey declares with "players A B ...": their count, or 0 for a journey of one game.
int declaredPlayers(const std::vector<Line>& lines)
{
    for (const Line& line : lines) {
        if (line.words.front() != "players")
            continue;
        if (line.words.size() - 1 > MOST_PLAYERS)
            throw Failure("{}: a journey plays at most {} games", line.place, MOST_PLAYERS);
        for (size_t index = 1; index < line.words.size(); ++index) {
            if (line.words[index] != nameOf(static_cast<int>(index - 1)))
                throw Failure("{}: the players are named A, B, C and D, in that order", line.place);
        }
        return static_cast<int>(line.words.size() - 1);
    }
    for (const Line& line : lines) {
        if (line.players != 0)
            throw Failure("{}: a line names a player, and the journey has no \"players\" line", line.place);
    }
    return 0;
}

/// The server's port for a journey with one game: the same for every play of the journey under a seed from one build,
/// so that what shows the server's address (an invitation's link) looks the same each time. The build's own path goes
/// in, so that checkouts that play the same journeys at once seldom meet; the ports lie below those that the system
/// hands out, and another is taken when the one chosen is in use.
int32_t preferredPort(const std::string& name, uint32_t seed)
{
    constexpr uint32_t lowest = 20000;
    constexpr uint32_t count = 12000;
    std::error_code error;
    const std::string build = std::filesystem::read_symlink("/proc/self/exe", error).string();
    uint32_t hash = 2166136261u ^ seed;  // FNV-1a
    for (const char c : build + '\n' + name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int32_t>(lowest + hash % count);
}

Progress& makeSharedProgress()
{
    void* memory = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw Failure("cannot map shared memory");
    return *new (memory) Progress;
}

bool playTogether(const std::vector<Line>& lines, int players, uint32_t seed, const std::filesystem::path& outFolder)
{
    const support::TemporaryFolder state;
    Lockstep& lockstep = Lockstep::make();
    std::vector<Progress*> progress;
    for (int player = 0; player < players; ++player)
        progress.push_back(&makeSharedProgress());
    Progress& notes = makeSharedProgress();

    // The server's process ends as a game's does, so that the sanitizers look at it too.
    const pid_t serverProcess = fork();
    if (serverProcess == 0)
        endProcess(serve(lockstep, {.seed = seed,
                                    .outFolder = outFolder,
                                    .stateFolder = state.path(),
                                    .lockstep = &lockstep,
                                    .isServerProcess = true}));
    if (serverProcess < 0)
        throw Failure("cannot start the server's process");

    std::map<pid_t, int> games;
    auto start = [&](int player) {
        const pid_t game = fork();
        if (game == 0) {
            const Session::Options options{.seed = seed + static_cast<uint32_t>(player) * 104729,
                                           .outFolder = outFolder / nameOf(player),
                                           .stateFolder = state.path() / ("player-" + nameOf(player)),
                                           .lockstep = &lockstep,
                                           .player = player,
                                           .sharedNotes = &notes};
            endProcess(playAs(lines, players, options, *progress[player]));
        }
        if (game < 0)
            throw Failure("cannot start a game's process");
        games[game] = player;
    };
    // Every game takes part in the frames from the first one, though some start more slowly than others.
    for (int player = 0; player < players; ++player)
        lockstep.join(player);
    for (int player = 0; player < players; ++player)
        start(player);

    bool passed = true;
    while (!games.empty()) {
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        if (ended < 0)
            throw Failure("cannot wait for the games");
        if (ended == serverProcess) {
            fmt::print(stderr, "the journey's server ended while the games played\n");
            lockstep.fail();
            passed = false;
            continue;
        }
        const auto found = games.find(ended);
        if (found == games.end())
            continue;
        const int player = found->second;
        games.erase(found);
        Progress& own = *progress[player];
        if (own.isRestarting && WIFEXITED(status) && !lockstep.hasFailed()) {
            // The relay hears at once that the game has gone, as it would from a phone whose connection broke. The
            // others wait at the barrier for the game's next start, as they did for its first.
            lockstep.reportGone(player);
            own.isRestarting = false;
            start(player);
            continue;
        }
        lockstep.leave(player);
        if (WIFSIGNALED(status)) {
            report(lines[std::max<size_t>(own.nextLine, 1) - 1],
                   fmt::format("the game crashed: {}", strsignal(WTERMSIG(status))), nameOf(player) + ": ");
            lockstep.fail();
        }
        passed = passed && status == 0;
    }
    lockstep.stopServer();
    int status = 0;
    if (waitpid(serverProcess, &status, 0) < 0 || status != 0) {
        fmt::print(stderr, "the journey's server did not end cleanly\n");
        passed = false;
    }
    return passed;
}

}  // namespace

bool play(const std::vector<Line>& lines, uint32_t seed, const std::filesystem::path& outFolder,
          const std::string& name)
{
    if (lines.empty())
        throw Failure("the journey has no steps");
    if (!areAllSteps(lines))
        return false;
    if (const int players = declaredPlayers(lines); players > 0)
        return playTogether(lines, players, seed, outFolder);

    const support::TemporaryFolder state;
    Progress& progress = makeSharedProgress();
    // A game that is killed starts again on its port, which another journey could take meanwhile: any free one is as
    // good as another then.
    const bool restarts = std::ranges::any_of(
        lines, [](const Line& line) { return line.words.front() == "restart" || line.words.front() == "kill"; });
    progress.port = restarts ? 0 : preferredPort(name, seed);
    int status = 0;
    do {
        progress.isRestarting = false;
        const pid_t game = fork();
        if (game == 0)
            endProcess(playOn(lines, {seed, outFolder, state.path()}, progress));
        if (game < 0 || waitpid(game, &status, 0) < 0)
            throw Failure("cannot start the game's process");
    } while (progress.isRestarting);

    if (WIFSIGNALED(status))
        report(lines[std::max<size_t>(progress.nextLine, 1) - 1],
               fmt::format("the game crashed: {}", strsignal(WTERMSIG(status))));
    return status == 0;
}

}  // namespace journey
