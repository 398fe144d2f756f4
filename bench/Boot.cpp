#include "Figures.h"
#include "screens/boot/BootLoads.h"
#include "support/EngineTest.h"
#include "support/InstalledGame.h"
#include "support/TemporaryProfile.h"
#include "top/MainGameApp.h"

#include <time.h>

#include <stdexcept>

namespace {

/// How long the splash stands while the boot loads behind it.
constexpr double splashSeconds = 5;

/// What every thread of the process has run.
double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The processor time of the boot's loading, as after a full download: the bundled data, mounting the packs, then
/// the messages, master tables and the account's saves, over the time that the splash hides.
double measureBoot()
{
    const support::TemporaryProfile profile;
    const support::HeadlessEngine headless(GameApp::getDesignSize());
    MainGameApp app;
    app.prepare();

    const double start = processorSeconds();
    BootLoads::loadFirstData();
    support::installAllPacks();
    if (!BootLoads::loadGameData())
        throw std::runtime_error("the built content lacks a master table");
    return (processorSeconds() - start) / splashSeconds;
}

const bench::Figure figure("boot_load_share", bench::atMost(0.1), measureBoot);

}  // namespace
