/*
 * Loads and unloads the sound sheets and decides which stay in memory for menu, battle and movie.
 * Every load goes through loadAcb, which takes the limits of the sheet's kind from one table and
 * makes room by unloading the oldest. The setup methods combine these loads when the scene
 * changes. Stage music needs more: its sheet also gets players and callbacks that report its
 * blocks to the shared BgmBlockTransitionData.
 */
#include "base/sound/SoundUtils.h"

#include "base/sound/SoundManager.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "sound/Context.h"
#include "sound/Player.h"

#include <algorithm>

namespace {

constexpr const char* MENU_BGM_PACK = "BGM_SYS";
constexpr const char* DEFAULT_MENU_BGM_PACK = "BGM_SYS_DEFAULT";
// Loaded as the same kind as the menu music. That kind allows two sheets, so the movie's can sit
// beside the menu's.
constexpr const char* MOVIE_BGM_PACK = "BGM_MOV";
constexpr int STAGE_BGM_PRIORITY = 1;

// clang-format off
constexpr AcbTypeParam ACB_TYPE_PARAMS[] = {
    // type                    bank   sheets players
    {eAcbType::MenuSe,         false, 1,     16},
    {eAcbType::MenuBgm,        true,  2,     2},
    {eAcbType::MenuVoice,      true,  8,     4},
    {eAcbType::DefaultMenuBgm, true,  1,     0},
    {eAcbType::EventMenuBgm,   true,  1,     0},
    {eAcbType::StageSe,        false, 1,     0},
    {eAcbType::StageBgm,       false, 1,     1},
    {eAcbType::GameVoice,      false, 8,     0},
};
// clang-format on

eAcbType bgmType(bool menu)
{
    return menu ? eAcbType::MenuBgm : eAcbType::StageBgm;
}

eAcbType seType(bool menu)
{
    return menu ? eAcbType::MenuSe : eAcbType::StageSe;
}

eAcbType voiceType(bool menu)
{
    return menu ? eAcbType::MenuVoice : eAcbType::GameVoice;
}

void unload(eAcbType type)
{
    if (SoundManager* manager = SoundManager::getInstance())
        manager->unloadAcbHandleFromAcbType(type);
}

std::vector<std::string> cueNamesOf(const RefAtomAcbHn* sheet)
{
    return sheet ? sheet->getCueNameList() : std::vector<std::string>();
}

// The data is cleared before the callbacks are set, so the new music starts with no old block,
// count or flag, and playback id 0 lets it follow any playback. The listener in onTransition
// survives init.
void followStageMusic(sound::Player& player)
{
    BgmBlockTransitionData* data = SoundUtils::getBgmBlockTransitionData();
    data->init();
    // Both callbacks keep the bare pointer, so the data has to outlive the player and the sound
    // system's use of them. Blocks are reported by this player, events by the system as a whole.
    player.setBlockCallback([data](sound::PlaybackId playback, int block, std::int64_t played) {
        data->noteBlock(playback, block, played);
    });
    sound::Context::system()->setEventCallback([data](sound::PlaybackId playback) { data->noteEvent(playback); });
}

}  // namespace

// Null for a kind without a row in the table. loadAcb then loads nothing, and the player limit
// does not apply.
const AcbTypeParam* SoundUtils::getAcbTypeParam(eAcbType type)
{
    const auto* found = std::ranges::find(ACB_TYPE_PARAMS, type, &AcbTypeParam::type);
    return found == std::end(ACB_TYPE_PARAMS) ? nullptr : found;
}

void SoundUtils::setupMenuMode(const std::string& eventBgmPack, bool keepStageSe)
{
    loadMenuBgmPack();
    loadEventMenuBgmPack(eventBgmPack);
    unloadBgmPack(false);
    // The menu's effects stay loaded but lose their players, and playSe makes each one again when
    // it is first needed.
    loadSePack(true, false);
    removeSePlayers(true);
    if (keepStageSe)
        loadSePack(false, false);
    else
        unloadSePack(false);
    unloadVoicePack(false);
}

// Has to run before loadStageBgmPack, since it unloads the stage music along with its kind. The
// menu music is only stopped and keeps its sheet, while the event music is unloaded.
void SoundUtils::setupStageMode()
{
    SoundManager* manager = SoundManager::getInstance();
    if (!manager)
        return;
    for (SoundPlayer* player : manager->getPlayerListFromAcbType({eAcbType::MenuBgm}))
        player->requestStop();
    unload(eAcbType::EventMenuBgm);
    unloadBgmPack(false);
    loadSePack(true, false);
    loadSePack(false, false);
    unloadVoicePack(true);
    // The narration gets its players now, so its first line in the battle finds one and need not
    // load a sheet.
    loadNarrationVoicePack(true);
}

void SoundUtils::setupMovieMode()
{
    loadMovieBgmPack();
    unloadBgmPack(false);
    // Only the players of the effects go; both effect sheets stay loaded.
    removeSePlayers(false);
    removeSePlayers(true);
    unloadVoicePack(false);
}

// Loads first and makes room afterwards, so for a moment a kind may hold one sheet more than its
// limit. With a limit of 8 and eight other sheets, the oldest of those goes and eight remain. A
// sheet that fails to load pushes nothing out.
RefAtomAcbHn* SoundUtils::loadAcb(const std::string& name, eAcbType type)
{
    SoundManager* manager = SoundManager::getInstance();
    const AcbTypeParam* param = getAcbTypeParam(type);
    RefAtomAcbHn* sheet = manager && param ? manager->loadAcbFile(name, param->usesStreamBank, type) : nullptr;
    if (!sheet)
        return nullptr;

    // A sheet that came back from the trash box may be the oldest, but it is the one that is wanted now.
    auto others = manager->getAcbHandleListFromAcbType({type});
    std::erase(others, sheet);
    // The limit must be at least 1: the others are then never empty here, which std::ranges::min
    // requires.
    if (std::ssize(others) >= param->maxSheets)
        manager->unloadAcbHandle(std::ranges::min(others, {}, &RefAtomAcbHn::getTimestamp));
    return sheet;
}

// The default sheet is loaded only once the menu's own is there. The result is the default sheet,
// so null can mean that either load failed.
RefAtomAcbHn* SoundUtils::loadMenuBgmPack()
{
    if (!loadAcb(MENU_BGM_PACK, eAcbType::MenuBgm))
        return nullptr;
    return loadAcb(DEFAULT_MENU_BGM_PACK, eAcbType::DefaultMenuBgm);
}

RefAtomAcbHn* SoundUtils::loadEventMenuBgmPack(const std::string& name)
{
    if (name.empty() || !loadAcb(MENU_BGM_PACK, eAcbType::MenuBgm))
        return nullptr;
    return loadAcb(name, eAcbType::EventMenuBgm);
}

RefAtomAcbHn* SoundUtils::loadMovieBgmPack()
{
    return loadAcb(MOVIE_BGM_PACK, eAcbType::MenuBgm);
}

RefAtomAcbHn* SoundUtils::loadStageBgmPack(const std::string& name)
{
    RefAtomAcbHn* sheet = name.empty() ? nullptr : loadAcb(name, eAcbType::StageBgm);
    if (!sheet)
        return nullptr;
    const std::string musicCue = BGM_INDEX2NAME(BGM_STG);
    SoundPlayer* player = _createPlayer(musicCue, sheet, musicCue);
    // A stage sheet without a music player is of no use, so it is unloaded again and the caller
    // gets null, as for a failed load.
    if (!player) {
        SoundManager::getInstance()->unloadAcbHandle(sheet);
        return nullptr;
    }

    player->getHandle()->setPriority(STAGE_BGM_PRIORITY);
    followStageMusic(*player->getHandle());
    // Every stage starts with the arrangement of level 1, whatever level the last one ended on.
    changeStageBgmMusicLevel(1, true);
    const std::string lineCue = BGM_INDEX2NAME(BGM_SE_LINE);
    // The result is not checked: the stage music counts as loaded even if this second cue gets no
    // player.
    _createPlayer(lineCue, sheet, lineCue);
    return sheet;
}

void SoundUtils::prepareStageBgmPacks(const std::vector<std::string>& names)
{
    const SoundManager* manager = SoundManager::getInstance();
    const AcbTypeParam* param = getAcbTypeParam(eAcbType::StageBgm);
    for (const std::string& name : names) {
        // Passes the same stream bank setting from the table that loadAcb will use for this kind
        // later.
        if (manager && param && !name.empty())
            manager->prepareAcbFile(name, param->usesStreamBank);
    }
}

void SoundUtils::prepareGameVoicePacks(const std::vector<int32_t>& voiceIds)
{
    const SoundManager* manager = SoundManager::getInstance();
    const AcbTypeParam* param = getAcbTypeParam(voiceType(false));
    const ConstData* tables = ConstData::getInstance();
    if (!manager || !param || !tables)
        return;
    for (const int32_t voiceId : voiceIds) {
        const UnitVoiceInfo* voice = tables->getVoiceInfoFromVoiceID(voiceId);
        // Voices without a record or without a battle sheet are skipped, and the others are still
        // prepared.
        if (voice && !voice->game.empty())
            manager->prepareAcbFile(voice->game, param->usesStreamBank);
    }
}

void SoundUtils::dropPreparedPacks()
{
    if (const SoundManager* manager = SoundManager::getInstance())
        manager->dropPreparedAcbFiles();
}

RefAtomAcbHn* SoundUtils::loadSePack(bool menu, bool makePlayers)
{
    RefAtomAcbHn* sheet = loadAcb(menu ? MENU_SE_PACK : STAGE_SE_PACK, seType(menu));
    if (sheet && makePlayers)
        _setupSePlayer(*sheet);
    return sheet;
}

RefAtomAcbHn* SoundUtils::loadVoicePackFromVoiceID(bool menu, int32_t voiceId, bool makePlayers)
{
    const ConstData* tables = ConstData::getInstance();
    const UnitVoiceInfo* voice = tables ? tables->getVoiceInfoFromVoiceID(voiceId) : nullptr;
    // Null without the tables or for an unknown voice. Each voice may have two sheets, and the
    // flag picks both the sheet's name and its kind, so the two kinds fill their limits
    // separately.
    RefAtomAcbHn* sheet = voice ? loadAcb(menu ? voice->menu : voice->game, voiceType(menu)) : nullptr;
    if (sheet && makePlayers)
        _setupVoicePlayer(*sheet, voiceId);
    return sheet;
}

RefAtomAcbHn* SoundUtils::loadMascotVoicePack(bool makePlayers)
{
    return loadVoicePackFromVoiceID(true, VOICE_ID_MASCOT, makePlayers);
}

RefAtomAcbHn* SoundUtils::loadNarrationVoicePack(bool makePlayers)
{
    return loadVoicePackFromVoiceID(false, VOICE_ID_NARRATION, makePlayers);
}

void SoundUtils::unloadBgmPack(bool menu)
{
    unload(bgmType(menu));
}

void SoundUtils::unloadSePack(bool menu)
{
    unload(seType(menu));
}

void SoundUtils::unloadVoicePack(bool menu)
{
    unload(voiceType(menu));
}

// Reads only the first sheet that is loaded already and is empty without one. The effect and voice
// versions below load the sheet they are asked about.
std::vector<std::string> SoundUtils::getCueNameBgm(bool menu)
{
    const SoundManager* manager = SoundManager::getInstance();
    if (!manager)
        return {};
    const auto sheets = manager->getAcbHandleListFromAcbType({bgmType(menu)});
    return cueNamesOf(sheets.empty() ? nullptr : sheets.front());
}

std::vector<std::string> SoundUtils::getCueNameSe(bool menu)
{
    return cueNamesOf(loadSePack(menu, false));
}

// Listing the cues is a real load: asking for a ninth voice of a kind unloads the oldest of the
// other eight.
std::vector<std::string> SoundUtils::getCueNameVoice(bool menu, int32_t voiceId)
{
    return cueNamesOf(loadVoicePackFromVoiceID(menu, voiceId, false));
}
