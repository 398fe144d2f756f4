#include "screens/battle/host/StageLayer.h"

#include "base/sound/SoundUtils.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageSettingData.h"
#include "battle/engine/records/StageUnitData.h"
#include "chrome/StatusBarNode.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/layout/LayoutPreload.h"
#include "net/call/ServerAPICall.h"
#include "parts/dancers/CharaSprite.h"
#include "screens/battle/chara/PlayerBoothNode.h"
#include "screens/battle/crowd/BgmEqualizerManager.h"
#include "screens/battle/host/BattleSceneTables.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "screens/battle/host/StageLayer_GameBattle.h"
#include "screens/battle/host/StageLayer_GameEvents.h"
#include "screens/battle/host/StageLayer_GameLive.h"
#include "screens/battle/host/StageLayer_GameTutorialZero.h"
#include "ui/nodes/LayoutCache.h"

#include <fmt/format.h>

namespace {

constexpr int32_t PRELOAD_PRIORITY = 1;
constexpr int32_t RESIDENT_PRIORITY = 0;
constexpr int32_t CALL_Z_ORDER = 100000;
constexpr int32_t BACKGROUND_TILE_COUNT = 4;

}  // namespace

StageLayer::~StageLayer() = default;

std::vector<std::string> StageLayer::getPreloadFiles(eGameMode mode, eGameConnectType connection)
{
    const bool coop = connection != eGameConnectType::Single;
    std::vector<std::string> files;
    for (int32_t n = 1; n <= 3; ++n) {
        files.push_back(fmt::format("stage/burst04_{:02d}.csb", n));
        files.push_back(fmt::format("stage/burst05_{:02d}.csb", n));
    }
    for (const char* file : {"stage/ui_05_bust_power2.csb",
                             "stage/inspiration_summon_ef.csb",
                             "stage/inspiration_touch.csb",
                             "stage/inspiration.csb",
                             "stage/noise.csb",
                             "stage/soul.csb",
                             "stage/ui_05_pbooth.csb",
                             "stage/ui_05_pchara.csb",
                             "stage/ui_05_ebooth.csb",
                             "stage/ui_05_edamage.csb",
                             "stage/ui_05_boss_dead.csb",
                             "stage/ui_05_speed_clear_dead2.csb",
                             "stage/ui_05_edead.csb",
                             "stage/ui_05_speed_clear_dead1.csb",
                             "stage/ui_05_speed_clear_cutin.csb",
                             "stage/ui_05_speed_clear_effect.csb",
                             "stage/ui_05_edead02.csb",
                             "stage/ui_05_win.csb",
                             "stage/ui_05_lose01.csb",
                             "stage/ui_05_lose02.csb",
                             "stage/ui_05_pause02.csb",
                             "stage/ui_05_stage.csb"})
        files.emplace_back(file);
    // Any of the four colours may be the stage's; they are small.
    for (int32_t colour = 1; colour <= BACKGROUND_TILE_COUNT; ++colour)
        files.push_back(fmt::format("stage/ui_05_stage_ui_bgtile{:02d}.csb", colour));
    for (const char* file : {"stage/ui_05_speedline.csb", "stage/ui_05_fvaction.csb", "stage/ui_05_fvaction_bg.csb",
                             "stage/ui_05_ef_hit01.csb", "stage/noise_ef.csb", "stage/ui_05_damage_count.csb",
                             "stage/ui_05_damage_count_bg01.csb", "stage/ui_05_damage_count_bg02.csb",
                             "effect/ef001.csb", "effect/ef011.csb"})
        files.emplace_back(file);
    for (int32_t n = 1; n <= 4; ++n)
        files.push_back(fmt::format("stage/ui_05_attackef{:02d}.csb", n));

    if (coop)
        files.emplace_back("stage/ui_05_stage_ui_base_multi.csb");
    else if (mode == eGameMode::EndContents)
        files.emplace_back("stage/ui_05_stage_ui_base_battle.csb");
    else
        files.emplace_back("stage/ui_05_stage_ui_base.csb");
    files.emplace_back("stage/ui_05_stage_ui_enemy3.csb");
    files.emplace_back("skill/skill_cutin_player.csb");
    files.emplace_back("skill/skill_cutin_enemy.csb");

    if (coop)
        files.emplace_back("stage/ui_05_vs_multi.csb");
    else if (mode == eGameMode::EndContents)
        files.emplace_back("stage/ui_05_vs_battle.csb");
    else if (mode == eGameMode::Live)
        files.emplace_back("stage/ui_05_vs_live.csb");
    else
        files.emplace_back("stage/ui_05_vs_single.csb");
    for (const char* file : {"stage/ui_05_stage_ui_combo.csb", "stage/ui_05_burst_chain.csb", "stage/ui_05_go.csb",
                             "stage/ui_05_flash.csb"})
        files.emplace_back(file);

    if (mode == eGameMode::Live) {
        files.emplace_back("stage/ui_05_rensen_encore.csb");
        files.emplace_back("stage/ui_05_rensen_encore_cutin.csb");
    } else {
        files.emplace_back("stage/ui_05_rensen.csb");
        files.emplace_back("stage/ui_05_rensen_cutin.csb");
    }
    return files;
}

void StageLayer::preloadFile(const Intent*, engine::Object* setting)
{
    const auto* record = dynamic_cast<const StageSettingData*>(setting);
    const eGameMode mode = record ? record->mGameMode : eGameMode::Normal;
    const eGameConnectType connection = record ? record->mConnectType : eGameConnectType::Single;
    for (const std::string& file : getPreloadFiles(mode, connection)) {
        // The enemy's booth stays for the whole battle, and for the next one.
        const int32_t priority = file == "stage/ui_05_ebooth.csb" ? RESIDENT_PRIORITY : PRELOAD_PRIORITY;
        // One that is not there is left out, here as in the cache.
        if (LayoutCache::loadData(file, priority))
            engine::preloadLayout(file);
    }
    // The battle's first frame builds its status bar, which the battle's own files do not hold.
    engine::preloadLayout(StatusBarNode::CSB_FILE_NAME);
    // It also opens the stage's music, one pack of a few that it draws at random: each of them is read here.
    if (record) {
        const std::vector<std::string> music = BattleSceneTables::readStageMusicNames(record->mStageID);
        SoundUtils::prepareStageBgmPacks(music);
        // And the curves of the lights that follow that music.
        BgmEqualizerManager::prepare(music);
    }
    // And it sets the player's dancers up, each on a sheet of its own. The controller waits in the record, which
    // nothing else reads until the battle is built.
    // Their voices are opened then too.
    if (const StageController* controller = record ? record->mController.get() : nullptr) {
        std::vector<int32_t> voices;
        for (int32_t position = 0; position < UNITS_PER_TEAM; ++position) {
            const StageUnitData* unit = controller->getUnitData(TeamIndex::Player, position);
            if (!unit)
                continue;
            CharaSprite::loadSpriteFrameCache(unit->getUBID());
            if (const UnitDataBase* base = unit->getUnitBase())
                voices.push_back(base->voice_id);
            // Its booth, with the name of its skill.
            const std::string booth = PlayerBoothNode::getLayoutName(unit);
            if (!LayoutCache::loadData(booth, PRELOAD_PRIORITY))
                continue;
            engine::preloadLayout(booth);
            if (const SkillDataBase* skill = unit->getSkillBase())
                engine::preloadNodeTexts(booth, PlayerBoothNode::SKILL_NAME_NODE, {skill->omit_name});
        }
        SoundUtils::prepareGameVoicePacks(voices);
    }
}

bool StageLayer::preinit(const Intent*, engine::Object*)
{
    LayoutCache::setAutoFileCache(true);
    LayoutCache::registSpriteFrameCacheFromFileCache();
    return true;
}

StageLayer_Game* StageLayer::createGameLayer(const StageSettingData& setting)
{
    switch (setting.mGameMode) {
    case eGameMode::Advent: return engine::create<StageLayer_GameAdvent>();
    case eGameMode::Tower: return engine::create<StageLayer_GameTower>();
    case eGameMode::Live: return engine::create<StageLayer_GameLive>();
    case eGameMode::EndContents: return engine::create<StageLayer_GameBattle>();
    case eGameMode::Tutorial: return engine::create<StageLayer_GameTutorialZero>();
    default:
        if (setting.mConnectType != eGameConnectType::Single)
            return engine::create<StageLayer_GameMulti>();
        return engine::create<StageLayer_Game>();
    }
}

bool StageLayer::initWithIntent(const Intent* intent, engine::Object* setting)
{
    // The music packs read ahead and not chosen are not kept, whether or not the battle could be built.
    struct DropsPreparedPacks {
        ~DropsPreparedPacks()
        {
            SoundUtils::dropPreparedPacks();
            BgmEqualizerManager::dropPrepared();
        }
    } const dropsPreparedPacks;
    auto* record = dynamic_cast<StageSettingData*>(setting);
    if (!SceneBaseLayer::initWithIntent(intent, setting) || !record)
        return false;
    StageLayer_Game* game = createGameLayer(*record);
    if (!game)
        return false;
    if (!record->mController)
        record->genStageController();
    // A stage that cannot be played leaves the scene to whoever switched here: the battle needs its rules, and a
    // boss that the unit table does not know has no face, colour or voice to fight.
    const StageUnitData* boss = record->mController ? record->mController->getEnemyUnit() : nullptr;
    if (!boss || !boss->getUnitBase())
        return false;
    _controller = std::move(record->mController);
    record->mController = nullptr;

    if (!game->setup(_controller.get(), intent, record))
        return false;
    game->setServerAPICall(_controller->getServerAPICall(), _controller->getServerApiCallQueue());
    addChild(game);
    _game = game;
    _controller->getTurnDataManager().setEventCallback(
        [game](InspirationDataEvent event, void* payload) { return game->onInspirationEvent(event, payload); });
    _stageEvents = engine::Subscription(
        createStageEventListener(this, [this](engine::CustomEvent& event) { onStageEvent(event); }));
    getServerAPICall()->setParentNode(this, CALL_Z_ORDER);
    return true;
}
