#include "base/sound/SoundUtils.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/StageTeamData.h"
#include "engine/services/Files.h"
#include "journeys/runner/Step.h"
#include "screens/battle/host/StageLayer.h"
#include "screens/battle/host/StageLayer_Game.h"

#include <malloc.h>
#include <sqlite3.h>

#include <fstream>
#include <numeric>

namespace journey {
namespace {

constexpr int32_t endlessHp = 1'000'000'000;

struct Figures {
    FrameMeter frames;
    std::optional<double> memoryAtStart;  ///< megabytes in the game's use
    /// Where the battle and the mixer had the song, in milliseconds, when the drift began to be measured.
    std::optional<std::pair<double, int64_t>> clocksAtStart;
};

Figures& figures()
{
    static Figures kept;
    return kept;
}

StageController& runningBattle()
{
    if (engine::Scene* scene = engine::director().getRunningScene())
        for (engine::Node* child : scene->getChildren())
            if (auto* stage = dynamic_cast<StageLayer*>(child); stage && stage->getController())
                return *stage->getController();
    throw Failure("no battle is on screen");
}

/// Where the battle has the song, and what the mixer has played of it. The battle's elapsed time is no measure of
/// this: it stands while a presentation holds the beat clock, and the music plays on; the song position follows the
/// music's blocks.
std::pair<double, int64_t> clocksNow()
{
    const int64_t music = SoundUtils::getBgmTime(SoundUtils::getBgmPlayer(BGM_STG));
    if (music <= 0)
        throw Failure("the battle's music is not playing");
    const StageController& battle = runningBattle();
    return {battle.getCurrentBeat() * battle.getSecPerBeat() * 1000, music};
}

constexpr double bytesPerMegabyte = 1024.0 * 1024.0;

/// A line of /proc/self/status, such as "VmRSS", in megabytes.
double residentMegabytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == key + ":") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
    throw Failure("the system does not tell the process's {}", key);
}

// What the battle's frames cost, and how its clock keeps to the music, for `./run bench`: it reads figures.txt from
// the journey's folder.
const Step measureFrames("measure frames", [](Session& session, const Arguments&) {
    figures().frames = {};
    session.measureFrames(&figures().frames);
});

const Step unevenFrames("uneven frames", [](Session& session, const Arguments&) { session.makeFramesUneven(); });

/// Runs the frames up to the first one in which the battle enters a block of the music with its beat clock moving:
/// there it takes the song's position from the blocks that the mixer has played. Inside a block the position may
/// fall behind for a while, because it stands while a presentation holds the beat clock and the music plays on; the
/// next block takes it back, so that is no drift.
void awaitBlockStart(Session& session)
{
    constexpr double longestBlocks = 30;  // seconds: the fever block and a presentation around it
    double lastChange = runningBattle().getBlockChangeTime();
    session.waitUntil(
        [&lastChange] {
            const StageController& battle = runningBattle();
            const bool moves = (battle.progress.updateFlags & UpdateFlags::BeatClock) != 0;
            const bool entered = battle.getBlockChangeTime() != std::exchange(lastChange, battle.getBlockChangeTime());
            return moves && entered;
        },
        longestBlocks);
}

const Step measureDrift("measure drift", [](Session& session, const Arguments&) {
    awaitBlockStart(session);
    figures().clocksAtStart = clocksNow();
});

/// How far the battle's place in the song is ahead of what the mixer has played, in milliseconds.
double beatAheadOfMusic()
{
    const auto [battle, music] = clocksNow();
    return battle - static_cast<double>(music);
}

// A skill's cut-in holds the music and the beat clock together, and lets them go together. It begins where the battle
// enters a block, so that no block ends in the few frames in which the music plays, and the skill goes the way of a
// touch on the dancer's booth: into the queue that the frame serves.
const Step beatOverCutin("expect beat kept over a skill cut-in", [](Session& session, const Arguments&) {
    constexpr double mostSkew = 2;      // milliseconds: the mixer's time comes in whole milliseconds
    constexpr double longestCutin = 5;  // seconds
    constexpr int framesAfter = 10;
    awaitBlockStart(session);
    const double before = beatAheadOfMusic();
    StageUnitData* unit = runningBattle().getUnitData(TeamIndex::Player, 0);
    if (!unit || !unit->getSkillBase())
        throw Failure("the first dancer has no skill");
    for (engine::Node* child : engine::director().getRunningScene()->getChildren())
        if (auto* stage = dynamic_cast<StageLayer*>(child); stage && stage->getGameLayer())
            stage->getGameLayer()->pushSkillQueue_UsePlayer(unit);  // as a touch on its booth would
    const auto clockMoves = [] { return (runningBattle().progress.updateFlags & UpdateFlags::BeatClock) != 0; };
    session.waitUntil([&] { return !clockMoves(); }, longestCutin);
    session.waitUntil(clockMoves, longestCutin);
    session.runFrames(framesAfter);
    if (const double after = beatAheadOfMusic(); std::abs(after - before) > mostSkew)
        throw Failure("the beat was {:.1f} ms ahead of the music before the cut-in and {:.1f} ms after it", before,
                      after);
});

// Neither side can fall, so that a battle lasts as long as the measurement needs.
const Step endless("battle endless", [](Session& session, const Arguments&) {
    for (StageTeamData* team : {runningBattle().getPlayerTeam(), runningBattle().getEnemyTeam()})
        if (team)
            team->hp = team->maxHp = endlessHp;
    session.runFrames(1);
});

/// What the game itself has allocated and not given back. Resident pages would also count what the allocator keeps
/// for later and the local server's store, whose cache fills as the battles are written down; both share the process
/// here, and neither is the game's growth.
double gameMegabytes()
{
    const struct mallinfo2 heap = mallinfo2();
    const double inUse = static_cast<double>(heap.uordblks + heap.hblkhd);
    return (inUse - static_cast<double>(sqlite3_memory_used())) / bytesPerMegabyte;
}

const Step measureMemory("measure memory",
                         [](Session&, const Arguments&) { figures().memoryAtStart = gameMegabytes(); });

/// One line for each measured frame, longest first: its number, milliseconds of processor time, where it began and
/// ended on the monotonic clock (nanoseconds) and the scene that it ran in.
std::string frameLines(const FrameMeter& frames)
{
    std::vector<size_t> order(frames.seconds.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater{}, [&frames](size_t frame) { return frames.seconds[frame]; });
    std::string lines;
    for (const size_t frame : order)
        lines += fmt::format("{} {:.3f} {} {} {}\n", frame, frames.seconds[frame] * 1000, frames.spans[frame].first,
                             frames.spans[frame].second, frames.places[frame]);
    return lines;
}

const Step saveFigures("save figures", [](Session& session, const Arguments&) {
    session.measureFrames(nullptr);
    std::string lines;
    if (std::vector<double> seconds = figures().frames.seconds; !seconds.empty()) {
        std::ranges::sort(seconds);
        constexpr double percentile = 0.99;
        const double slowest = seconds[static_cast<size_t>(percentile * static_cast<double>(seconds.size() - 1))];
        lines += fmt::format("battle_frame_share {}\nbattle_draw_calls {}\nlongest_frame_share {}\n",
                             slowest / Session::frameTime, figures().frames.mostDrawCalls,
                             seconds.back() / Session::frameTime);
        // The same under names of their own, for the measurements of other screens than a battle.
        lines += fmt::format("frame_share {}\ndraw_calls {}\n", slowest / Session::frameTime,
                             figures().frames.mostDrawCalls);
    }
    if (const auto start = figures().clocksAtStart) {
        awaitBlockStart(session);
        const auto [battle, music] = clocksNow();
        const double drift = std::abs((battle - start->first) - static_cast<double>(music - start->second));
        lines += fmt::format("beat_drift_ms {}\n", drift);
    }
    if (const auto start = figures().memoryAtStart) {
        lines += fmt::format("peak_memory_mb {}\n", residentMegabytes("VmHWM"));
        lines += fmt::format("memory_growth_mb {}\n", gameMegabytes() - *start);
    }
    if (lines.empty())
        throw Failure("nothing was measured");
    engine::Files::createDirectory(session.outFolder());
    if (!engine::Files::write(session.outFolder() / "figures.txt", lines) ||
        !engine::Files::write(session.outFolder() / "frames.txt", frameLines(figures().frames)))
        throw Failure("cannot write into {}", session.outFolder().string());
});

}  // namespace
}  // namespace journey
