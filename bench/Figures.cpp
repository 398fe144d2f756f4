/*
 * Measures the registered figures whose names match the pattern in the first argument, and turns
 * their budgets into the exit status. Figures enter themselves in a shared map as they are
 * constructed, and main walks it in order of name. For each one it forks a child that measures,
 * prints and answers through its exit code.
 */
#include "Figures.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <regex>

namespace bench {
namespace {

// The local static is built on first use, so figures constructed in other sources before main find
// it ready in whatever order they come.
std::map<std::string, const Figure*>& figures()
{
    static std::map<std::string, const Figure*> all;
    return all;
}

bool report(const Figure& figure)
{
    const double value = figure.measure();
    fmt::print("{} {:.4g}\n", figure.name, value);
    // The child leaves through _exit, which does not flush stdio, so an unflushed line could be
    // lost.
    std::fflush(stdout);
    if (figure.budget.allows(value))
        return true;
    fmt::print(stderr, "{} misses its budget of {}\n", figure.name, figure.budget.limit);
    return false;
}

bool reportFromOwnProcess(const Figure& figure)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(report(figure) ? EXIT_SUCCESS : EXIT_FAILURE);
    int status = 0;
    // An exception that escapes the measurement ends the child by a signal, so WIFEXITED is false.
    if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) {
        fmt::print(stderr, "{} could not be measured\n", figure.name);
        return false;
    }
    return WEXITSTATUS(status) == EXIT_SUCCESS;
}

}  // namespace

Figure::Figure(std::string name, Budget budget, std::function<double()> measure)
    : name(std::move(name)), budget(budget), measure(std::move(measure))
{
    // The map keeps a pointer, so the figure must outlive it in place. The parameter of the same
    // name has already been moved from.
    figures()[this->name] = this;
}

double bestSeconds(const std::function<void()>& work, int runs)
{
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

}  // namespace bench

int main(int argc, char** argv)
{
    const std::regex filter(argc > 1 ? argv[1] : "");
    bool allWithinBudget = true;
    for (const auto& [name, figure] : bench::figures()) {
        if (std::regex_search(name, filter))
            allWithinBudget &= bench::reportFromOwnProcess(*figure);
    }
    return allWithinBudget ? EXIT_SUCCESS : EXIT_FAILURE;
}
