/*
 * Runs the game in a desktop window. main reads the window's size, a link and a device uuid from
 * the command line and hands them to play, which sets up the window, the Java host, the link and
 * the account before it launches the director. A std::runtime_error on the way ends as one line on
 * stderr and exit code 1.
 */
#include "base/app/AdoptAccount.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/Window.h"
#include "engine/services/SettingsStore.h"
#include "host/desktop/DesktopJava.h"
#include "host/desktop/StoreSheet.h"
#include "top/NativeEntry.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

void play(const engine::Window::Options& options, const std::string& link, const std::string& device)
{
    engine::Window window(options);
    const auto java = std::make_shared<host::DesktopJava>();
    host::Java::install(java);
    // The phone's store asks before it charges; so does its stand-in in the window.
    java->store.setSheet(host::StoreSheet::make());
    if (!link.empty())
        java->openLink(link);
    if (!device.empty())
        adoptAccount(device);

    // Declared after the window, so the application is destroyed before it on every way out,
    // including the throw below.
    const std::unique_ptr<engine::Application> game(orvn_main());
    // The result is kept, not acted on at once, so that a failed launch still passes through the
    // reset and the flush.
    const bool launched = engine::director().launch();
    if (launched)
        window.run();
    // The scenes go first, since they use what the application owns.
    engine::director().reset();
    engine::SettingsStore::flushShared();
    if (!launched)
        throw std::runtime_error("the game could not start");
}

}  // namespace

int main(int argc, char** argv)
{
    engine::Window::Options options{.title = "ORVN"};
    std::string link;
    std::string device;
    // Both ends are allowed: 64 is accepted, 63 is turned away by the parser.
    const CLI::Range pixels(64.f, 8192.f);

    CLI::App commandLine("ORVN in a window. The mouse is the finger and Escape is the back key.");
    commandLine.add_option("--width", options.frameSize.width, "Width of the phone's screen in pixels")->check(pixels);
    commandLine.add_option("--height", options.frameSize.height, "Its height")->check(pixels);
    commandLine
        .add_option("--zoom", options.zoom, "Size of the window against that screen; by default it fits the desktop")
        ->check(CLI::Range(0.1f, 4.f));
    commandLine.add_option("--link", link, "Start as if opened by this link");
    commandLine.add_option("--device", device, "On a first start, take over the account that has this uuid");
    // The macro returns from main on a bad option or --help, so play sees only checked values.
    CLI11_PARSE(commandLine, argc, argv);

    try {
        play(options, link, device);
    } catch (const std::runtime_error& error) {
        std::cerr << "orvn: " << error.what() << '\n';
        return 1;
    }
}
