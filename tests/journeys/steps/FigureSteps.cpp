#include "engine/services/Files.h"
#include "journeys/runner/Step.h"

namespace journey {
namespace {

FrameMeter& meter()
{
    static FrameMeter kept;
    return kept;
}

// What the battle's frames cost, for `./run bench`: it reads figures.txt from the journey's folder.
const Step measureFrames("measure frames", [](Session& session, const Arguments&) {
    meter() = {};
    session.measureFrames(&meter());
});

const Step saveFigures("save figures", [](Session& session, const Arguments&) {
    session.measureFrames(nullptr);
    std::vector<double> seconds = meter().seconds;
    if (seconds.empty())
        throw Failure("no frames were measured");
    std::ranges::sort(seconds);
    constexpr double percentile = 0.99;
    const double slowest = seconds[static_cast<size_t>(percentile * static_cast<double>(seconds.size() - 1))];
    const std::string figures = fmt::format("battle_frame_share {}\nbattle_draw_calls {}\n",
                                            slowest / Session::frameTime, meter().mostDrawCalls);
    engine::Files::createDirectory(session.outFolder());
    if (!engine::Files::write(session.outFolder() / "figures.txt", figures))
        throw Failure("cannot write into {}", session.outFolder().string());
});

}  // namespace
}  // namespace journey
