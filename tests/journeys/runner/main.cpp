/*
 * Reads the command line, then plays either a journey from a file or a random run, and turns the
 * result into the exit code. Both ways end in the same play call: the random run is written as a
 * short script first. Exceptions from reading or playing are printed to stderr and count as
 * failure.
 */
#include "journeys/runner/Runner.h"

#include <CLI/CLI.hpp>
#include <execinfo.h>
#include <unistd.h>

#include <csignal>

namespace {

/// The sanitizers have a better report of their own.
void printCallsOnCrash()
{
#ifndef __SANITIZE_ADDRESS__
    for (const int crash : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) {
        std::signal(crash, [](int signal) {
            // A fixed buffer, and a writer that goes straight to the descriptor, avoid the heap,
            // which may be broken by now.
            std::array<void*, 24> calls;
            backtrace_symbols_fd(calls.data(), backtrace(calls.data(), calls.size()), STDERR_FILENO);
            // With the default action back, raising the signal again ends the process by that
            // signal instead of entering this handler once more.
            std::signal(signal, SIG_DFL);
            std::raise(signal);
        });
    }
#endif
}

std::vector<journey::Line> monkeyScript(const std::string& account, uint32_t frames)
{
    std::vector<journey::Line> lines;
    // For "new" and 600 frames the lines are "account new" and "monkey 600", in that order.
    for (const std::string& text : {"account " + account, fmt::format("monkey {}", frames)})
        lines.push_back({"monkey", text, journey::splitWords(text)});
    return lines;
}

}  // namespace

int main(int argc, char** argv)
{
    std::filesystem::path file;
    std::filesystem::path out = "out";
    uint32_t seed = 1;
    uint32_t frames = 0;
    std::string account = "new";

    CLI::App app("Plays ORVN without a display.");
    app.require_subcommand(1);
    CLI::App* play = app.add_subcommand("play", "Play one journey");
    play->add_option("file", file, "The journey")->required();
    CLI::App* monkey = app.add_subcommand("monkey", "Play at random");
    monkey->add_option("--frames", frames, "How long to play")->required();
    monkey->add_option("--account", account, "The server's fixture to play with");
    for (CLI::App* command : {play, monkey}) {
        command->add_option("--seed", seed, "The seed of every chance")->envname("ORVN_JOURNEY_SEED");
        command->add_option("--out", out, "The folder for screenshots and node trees");
    }
    // Returns from main on a bad command line or a request for help.
    CLI11_PARSE(app, argc, argv);

    printCallsOnCrash();
    try {
        // Exactly one subcommand was parsed, so not monkey means play.
        const bool passed = *monkey ? journey::play(monkeyScript(account, frames), seed, out, "monkey " + account)
                                    : journey::play(journey::readScript(file), seed, out, file.filename().string());
        if (!passed)
            return EXIT_FAILURE;
        if (*play)
            fmt::print("{} passed\n", file.filename().string());
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
