#include "journeys/runner/Runner.h"

#include "journeys/runner/Step.h"
#include "support/Paths.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace journey {
namespace {

void report(const Line& line, const std::string& problem)
{
    fmt::print(stderr, "{}: {}\n  {}\n", line.place, line.text, problem);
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

Progress& makeSharedProgress()
{
    void* memory = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw Failure("cannot map shared memory");
    return *new (memory) Progress;
}

}  // namespace

bool play(const std::vector<Line>& lines, uint32_t seed, const std::filesystem::path& outFolder)
{
    if (lines.empty())
        throw Failure("the journey has no steps");
    if (!areAllSteps(lines))
        return false;

    const support::TemporaryFolder state;
    Progress& progress = makeSharedProgress();
    int status = 0;
    do {
        progress.isRestarting = false;
        const pid_t game = fork();
        if (game == 0)
            std::exit(playOn(lines, {seed, outFolder, state.path()}, progress) ? EXIT_SUCCESS : EXIT_FAILURE);
        if (game < 0 || waitpid(game, &status, 0) < 0)
            throw Failure("cannot start the game's process");
    } while (progress.isRestarting);

    if (WIFSIGNALED(status))
        report(lines[std::max<size_t>(progress.nextLine, 1) - 1],
               fmt::format("the game crashed: {}", strsignal(WTERMSIG(status))));
    return status == 0;
}

}  // namespace journey
