/*
 * Starts the server from the command line, prints where it can be reached, then sleeps until a
 * stop signal and shuts down by leaving the scope that holds the server. The options begin as
 * defaults, which the flags overwrite. An exception from making the server or the account ends the
 * process with status 1.
 */
#include "server/LocalServer.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <csignal>
#include <random>

namespace {

constexpr int DEFAULT_PORT = 8443;

std::filesystem::path defaultStateFolder()
{
    // An empty XDG_DATA_HOME counts as unset. With HOME unset as well, the folder is relative to
    // the working directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "orvn/server";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/orvn/server";
}

/// Threads that start later inherit the block, so that only `sigwait` sees these signals.
sigset_t blockStopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

}  // namespace

int main(int argc, char** argv)
{
    server::LocalServer::Options options{.stateFolder = defaultStateFolder(),
                                         .contentFolder = "build/content",
                                         .port = DEFAULT_PORT,
                                         .seed = std::random_device()(),
                                         .laysSampleCalendar = true};
    std::string fixture, device;

    CLI::App app("The local account service, game server and resource server of ORVN.");
    app.add_option("--port", options.port, "The port to listen on; 0 for a free one")->check(CLI::Range(0, 65535));
    app.add_option("--state", options.stateFolder, "The folder for the accounts and the certificate");
    app.add_option("--content", options.contentFolder, "The built content");
    app.add_option("--seed", options.seed, "The seed of the game's chances");
    auto* deviceOption = app.add_option("--device", device, "The uuid of the device that --account is for");
    app.add_option("--account", fixture, "A fixture to give the device, unless it has an account")->needs(deviceOption);
    CLI11_PARSE(app, argc, argv);

    // Comes before the server is made: a thread started earlier would leave these signals
    // unblocked, and one of them could then end the process at once instead of waking sigwait.
    const sigset_t stopSignals = blockStopSignals();
    try {
        server::LocalServer server(options);
        if (!fixture.empty())
            server.createAccount(device, fixture);
        fmt::print("address {}\ncertificate {}\nrelay {}\n", server.address(), server.certificate().string(),
                   server.relayAddress());
        // Output to a pipe is buffered, so without this a program waiting for these lines would
        // not see them while the server runs.
        std::fflush(stdout);

        int signal = 0;
        sigwait(&stopSignals, &signal);
    } catch (const std::exception& error) {
        fmt::print(stderr, "orvn-server: {}\n", error.what());
        return 1;
    }
}
