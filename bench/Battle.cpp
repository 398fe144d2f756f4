#include "Figures.h"
#include "support/Paths.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

extern char** environ;

namespace {

constexpr int shownFrames = 5;

/// Plays one of the bench's journeys, in which the runner measures while the game plays, and reads what it wrote down:
/// of a journey of several games, what the named one wrote.
std::map<std::string, double> playMeasuredJourney(const std::string& name, const std::string& player = {})
{
    const support::TemporaryFolder out;
    const std::string program = (support::programFolder() / "orvn-journey").string();
    const std::string journey = (support::projectRoot() / "bench/journeys" / (name + ".journey")).string();
    const std::string folder = out.path().string();
    std::vector<char*> arguments{const_cast<char*>(program.c_str()), const_cast<char*>("play"),
                                 const_cast<char*>(journey.c_str()), const_cast<char*>("--out"),
                                 const_cast<char*>(folder.c_str()),  nullptr};
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0 ||
        waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measured journey did not play through");

    // Where the time went: the longest frames and the scenes that they ran in, beside the figure.
    std::ifstream frames(out.path() / player / "frames.txt");
    size_t number = 0;
    double milliseconds = 0;
    int64_t began = 0;
    int64_t ended = 0;
    std::string place;
    for (int shown = 0; shown < shownFrames && frames >> number >> milliseconds >> began >> ended >> place; ++shown)
        fmt::print(stderr, "  {}: frame {} took {:.2f} ms in scene {}\n", name, number, milliseconds, place);

    std::map<std::string, double> figures;
    std::ifstream lines(out.path() / player / "figures.txt");
    std::string figure;
    double value = 0;
    while (lines >> figure >> value)
        figures[figure] = value;
    return figures;
}

double measuredFigure(const std::string& journey, const std::string& name, const std::string& player = {})
{
    const std::map<std::string, double> figures = playMeasuredJourney(journey, player);
    const auto found = figures.find(name);
    if (found == figures.end())
        throw std::runtime_error("the measured journey wrote no " + name);
    return found->second;
}

const bench::Figure frameShare("battle_frame_share", bench::atMost(0.12),
                               [] { return measuredFigure("battle-fever", "battle_frame_share"); });
const bench::Figure drawCalls("battle_draw_calls", bench::atMost(64),
                              [] { return measuredFigure("battle-fever", "battle_draw_calls"); });
const bench::Figure switchFrame("switch_frame_share", bench::atMost(1.0),
                                [] { return measuredFigure("screen-switch", "longest_frame_share"); });
const bench::Figure bookFrame("book_frame_share", bench::atMost(0.08),
                              [] { return measuredFigure("book-scroll", "battle_frame_share"); });
// One game's most resident memory from its launch through a battle, a gacha show and a four-player battle.
const bench::Figure peakMemory("peak_memory_mb", bench::atMost(150),
                               [] { return measuredFigure("peak-memory", "peak_memory_mb", "A"); });
// Over twenty battles, and over twenty gacha shows, in a row: the larger of the two.
const bench::Figure memoryGrowth("memory_growth_mb", bench::atMost(1), [] {
    return std::max(measuredFigure("battle-memory", "memory_growth_mb"),
                    measuredFigure("gacha-memory", "memory_growth_mb"));
});
const bench::Figure gachaFrameShare("gacha_frame_share", bench::atMost(0.12),
                                    [] { return measuredFigure("gacha-show", "frame_share"); });
const bench::Figure gachaDrawCalls("gacha_draw_calls", bench::atMost(120),
                                   [] { return measuredFigure("gacha-show", "draw_calls"); });
// One player's frames in a four-player battle, in its fever.
const bench::Figure coopFrameShare("coop_frame_share", bench::atMost(0.12),
                                   [] { return measuredFigure("coop-fever", "battle_frame_share", "A"); });
const bench::Figure beatDrift("beat_drift_ms", bench::atMost(3),
                              [] { return measuredFigure("battle-drift", "beat_drift_ms"); });

}  // namespace
