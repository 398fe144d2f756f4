#include "Figures.h"
#include "support/BattleDriver.h"
#include "support/LoadedAccount.h"

namespace {

constexpr float GAME_SECONDS = 600;

/// Game time over processor time for a battle without a screen, chains and all.
double measureRules()
{
    support::LoadedAccount game;
    support::giveSampleTeam(*game.account.get());
    engine::Ref<StageController> stage = support::startSampleBattle(104);
    if (!stage)
        throw std::runtime_error("The sample stage does not start");
    StageTeamData& enemy = *stage->getEnemyTeam();
    enemy.hp = enemy.maxHp = 1'000'000'000;  // so that every run plays its whole span
    support::BattleDriver driver(stage);
    const double seconds =
        bench::bestSeconds([&] { driver.play(static_cast<float>(driver.playedSeconds()) + GAME_SECONDS); }, 3);
    return GAME_SECONDS / seconds;
}

const bench::Figure figure("rules_vs_realtime", bench::atLeast(500), measureRules);

}  // namespace
