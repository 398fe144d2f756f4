#include "Figures.h"
#include "support/Paths.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

/// The budgets hold for a machine of this many cores.
constexpr int BUDGET_CORES = 8;
/// What a developer edits most: one screen's source, in the middle of the game.
constexpr const char* ORDINARY_SOURCE = "src/screens/home/HomeLayer.cpp";
constexpr double SECONDS_PER_MINUTE = 60;
/// How much of a failed command's output to show.
constexpr int LOG_LINES = 30;

/// Keeps this process, and every one that it starts, to the budget's cores where the machine has more.
void useBudgetCores()
{
    cpu_set_t available;
    if (sched_getaffinity(0, sizeof available, &available) != 0 || CPU_COUNT(&available) <= BUDGET_CORES)
        return;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < BUDGET_CORES; ++cpu) {
        if (CPU_ISSET(cpu, &available)) {
            CPU_SET(cpu, &chosen);
            ++taken;
        }
    }
    if (sched_setaffinity(0, sizeof chosen, &chosen) != 0)
        throw std::runtime_error("cannot keep the build to eight cores");
}

/// This process's environment with some variables replaced, and those given no value removed.
class Environment {
public:
    Environment& set(const std::string& name, std::optional<std::string> value)
    {
        _changes[name] = std::move(value);
        return *this;
    }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> result;
        for (char** entry = environ; *entry; ++entry) {
            const std::string_view text(*entry);
            if (!_changes.contains(std::string(text.substr(0, text.find('=')))))
                result.emplace_back(text);
        }
        for (const auto& [name, value] : _changes) {
            if (value)
                result.push_back(name + "=" + *value);
        }
        return result;
    }

private:
    std::map<std::string, std::optional<std::string>> _changes;
};

void showEnd(const fs::path& log)
{
    std::ifstream stream(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);)
        lines.push_back(std::move(line));
    const size_t first = lines.size() > LOG_LINES ? lines.size() - LOG_LINES : 0;
    for (size_t index = first; index < lines.size(); ++index)
        std::cerr << lines[index] << '\n';
}

/// Runs a program in a folder, its output added to a log, and fails with the log's end unless the program succeeds.
void run(std::vector<std::string> arguments, const fs::path& folder, const Environment& environment,
         const fs::path& log)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> entries = environment.entries();
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    int status = 0;
    const bool spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (spawned && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return;
    showEnd(log);
    throw std::runtime_error(fmt::format("{} failed in {}", arguments[0], folder.string()));
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A clone of this checkout's last commit, in a folder of its own that goes with it, beside a copy of the shared
/// folder where the checkout has one. Nothing that this checkout has built reaches it.
class ScratchClone {
public:
    ScratchClone()
    {
        const fs::path source = support::projectRoot();
        const Environment plain;
        run({"git", "clone", "--quiet", "--no-checkout", source.string(), root().string()}, _folder.path(), plain,
            log());
        const fs::path head = _folder.path() / "head";
        run({"git", "-C", source.string(), "rev-parse", "HEAD"}, _folder.path(), plain, head);
        std::string commit;
        std::ifstream(head) >> commit;
        run({"git", "checkout", "--quiet", commit}, root(), plain, log());
        if (const fs::path shared = source.parent_path() / "shared"; fs::is_directory(shared))
            fs::copy(shared, _folder.path() / "shared", fs::copy_options::recursive);
    }

    fs::path root() const { return _folder.path() / "orvn"; }
    fs::path build() const { return root() / "build/release"; }
    fs::path log() const { return _folder.path() / "log.txt"; }
    /// A place for caches and saved data that no other run has filled.
    fs::path empty(const std::string& name) const { return _folder.path() / name; }

    void configure(const Environment& environment) const
    {
        run({"cmake", "--preset", "release", "--log-level=WARNING"}, root(), environment, log());
    }

    void make(const Environment& environment) const
    {
        run({"ninja", "-C", build().string(), "-j", std::to_string(BUDGET_CORES)}, root(), environment, log());
    }

private:
    support::TemporaryFolder _folder;
};

Environment withoutCompilerCache()
{
    return Environment().set("CCACHE_DISABLE", "1");
}

/// Configures and builds everything of the release preset in a fresh clone, compiling every source.
double measureColdBuild()
{
    useBudgetCores();
    const ScratchClone clone;
    const Environment environment = withoutCompilerCache();
    return secondsOf([&] {
               clone.configure(environment);
               clone.make(environment);
           }) /
           SECONDS_PER_MINUTE;
}

/// Builds a clone, then times the build after one ordinary source file of the game has changed.
double measureOneFileBuild()
{
    useBudgetCores();
    const ScratchClone clone;
    // The first build only sets the scene, so the compiler cache may speed it up.
    const Environment cached = Environment()
                                   .set("CCACHE_BASEDIR", clone.root().string())
                                   .set("CCACHE_NOHASHDIR", "1")
                                   .set("CCACHE_SLOPPINESS", "pch_defines,time_macros,include_file_mtime,"
                                                             "include_file_ctime");
    clone.configure(cached);
    clone.make(cached);

    const fs::path source = clone.root() / ORDINARY_SOURCE;
    std::ofstream(source, std::ios::app) << "// changed\n";
    return secondsOf([&] { clone.make(withoutCompilerCache()); });
}

/// Everything that CI does, from a fresh clone on a machine whose caches are empty.
double measureColdCi()
{
    useBudgetCores();
    const ScratchClone clone;
    Environment environment;
    environment.set("CI", "true")
        .set("XDG_CACHE_HOME", clone.empty("cache").string())
        .set("XDG_DATA_HOME", clone.empty("data").string());
    for (const char* chosen : {"ORVN_JOBS", "ORVN_TEST_JOBS", "ORVN_PRESET", "CCACHE_DIR", "CCACHE_DISABLE"})
        environment.set(chosen, std::nullopt);
    return secondsOf([&] { run({"bash", ".ci/run"}, clone.root(), environment, clone.log()); }) / SECONDS_PER_MINUTE;
}

const bench::Figure coldBuild("cold_build_minutes", bench::atMost(12), measureColdBuild);
const bench::Figure oneFileBuild("one_file_build_seconds", bench::atMost(10), measureOneFileBuild);
const bench::Figure coldCi("cold_ci_minutes", bench::atMost(45), measureColdCi);

}  // namespace
