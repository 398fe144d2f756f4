/*
 * Finds, makes, starts and limits the players of cues. Players live in the SoundManager under a
 * string key: the cue name for music and effects, the voice id and the cue name for voices. A play
 * call looks for the key first, makes a player from a loaded sheet if there is none, requests the
 * play and then deletes surplus players of the same kind. No list of players is kept here, so each
 * step asks the manager again.
 */
#include "base/sound/SoundUtils.h"

#include "base/sound/SoundManager.h"
#include "engine/services/Misses.h"

#include <algorithm>

#include <fmt/format.h>

namespace {

const std::vector<eAcbType> BGM_TYPES = {eAcbType::MenuBgm, eAcbType::StageBgm};

// Looks through players of every kind, since the key alone decides. A music cue and an effect cue
// of the same name would share one player.
SoundPlayer* findPlayer(const std::string& key)
{
    const SoundManager* manager = SoundManager::getInstance();
    return manager ? manager->getPlayer(key) : nullptr;
}

std::vector<SoundPlayer*> playersOf(const std::vector<eAcbType>& types)
{
    const SoundManager* manager = SoundManager::getInstance();
    return manager ? manager->getPlayerListFromAcbType(types) : std::vector<SoundPlayer*>();
}

/// With no sheet loaded at all, as during boot, an absent cue is no miss.
RefAtomAcbHn* firstSheetWithCue(std::vector<RefAtomAcbHn*> sheets, const std::string& cue)
{
    // The list is taken by value so that sheets that are not loaded can be dropped from it here.
    // The order of the rest decides which sheet wins when several have the cue.
    std::erase(sheets, nullptr);
    for (RefAtomAcbHn* sheet : sheets) {
        if (sheet->checkIsExistCueFromName(cue))
            return sheet;
    }
    if (!sheets.empty() && !cue.empty())
        engine::Misses::record("cue", cue);
    return nullptr;
}

// Voice 12 with the cue vc_sys_get gives "12_vc_sys_get". The id keeps the same cue of two voices
// apart.
std::string voiceKey(int32_t voiceId, const std::string& cue)
{
    return fmt::format("{}_{}", voiceId, cue);
}

}  // namespace

SoundPlayer* SoundUtils::playBgm(const std::string& name, bool restart, bool stopOthers, int32_t startMs)
{
    SoundPlayer* player = getBgmPlayer(name, true);
    if (!player)
        return nullptr;
    // A restart works through the second isPlaying: once the stop has taken effect, the music
    // starts anew at startMs. Music that goes on ignores startMs and only gets a fresh timestamp,
    // which keeps it ahead of idle and older players in the limit check.
    if (player->isPlaying() && restart)
        player->requestStop();
    if (player->isPlaying())
        player->updateTimestamp();
    else
        player->requestPlay(startMs);

    // Comes before the list below is fetched, because it may delete players and the loop must not
    // meet a deleted one.
    _soundPlayerLimitCheck(player->getAcbType());
    for (SoundPlayer* other : playersOf(BGM_TYPES)) {
        if (stopOthers && other != player)
            other->requestStop();
    }
    return player;
}

SoundPlayer* SoundUtils::playBgm(eBGM_INDEX index, bool restart, bool stopOthers, int32_t startMs)
{
    const char* name = BGM_INDEX2NAME(index);
    return name ? playBgm(name, restart, stopOthers, startMs) : nullptr;
}

SoundPlayer* SoundUtils::playSe(const std::string& name, int32_t startMs)
{
    SoundPlayer* player = getSePlayer(name, true);
    if (!player)
        return nullptr;
    player->requestPlay(startMs);
    _soundPlayerLimitCheck(player->getAcbType());
    return player;
}

SoundPlayer* SoundUtils::playSe(eSE_INDEX index, int32_t startMs)
{
    const char* name = SE_INDEX2NAME(index);
    return name ? playSe(name, startMs) : nullptr;
}

SoundPlayer* SoundUtils::playSe_GCHA_HANDSUP(int32_t kind)
{
    constexpr int32_t FIRST_KIND = 2;
    constexpr const char* LABELS[] = {"1_Hazure", "2_Gyakuten", "3_Chance", "4_Kakutei"};
    // Kinds 2 to 5 map to the labels 0 to 3, so kind 4 selects "3_Chance". Other kinds return
    // before anything is played.
    if (kind < FIRST_KIND || kind >= FIRST_KIND + std::ssize(LABELS))
        return nullptr;
    SoundPlayer* player = playSe(SE_SYS_GCHA_HANDSUP);
    if (player)
        player->setSelector("GCHA", LABELS[kind - FIRST_KIND], true);
    return player;
}

SoundPlayer* SoundUtils::playVoice(const std::string& name, int32_t voiceId, int32_t startMs)
{
    // An unknown name gives index 0 and is still passed on, because a player that exists already
    // and the cues of the narration and the mascot do not need an index.
    return _playVoice(name, VOICE_NAME2INDEX(name), voiceId, startMs);
}

SoundPlayer* SoundUtils::playVoice(eVOICE_INDEX index, int32_t voiceId, int32_t startMs)
{
    const char* name = VOICE_INDEX2NAME(index);
    return name ? _playVoice(name, index, voiceId, startMs) : nullptr;
}

SoundPlayer* SoundUtils::_playVoice(const std::string& name, eVOICE_INDEX index, int32_t voiceId, int32_t startMs)
{
    if (voiceId < 1 || name.empty() || !SoundManager::getInstance())
        return nullptr;
    // The key does not say whether the menu or the battle sheet supplied the player, so one made
    // from either is used again, without loading a sheet.
    if (SoundPlayer* player = getVoicePlayer(name, voiceId)) {
        player->requestPlay(0);
        return player;
    }

    const bool isCharacter = voiceId != VOICE_ID_NARRATION && voiceId != VOICE_ID_MASCOT;
    // Without an index there is no telling which of a character's two sheets has the cue, so it is
    // recorded as a miss.
    if (isCharacter && index == VC_NONE) {
        engine::Misses::record("cue", voiceKey(voiceId, name));
        return nullptr;
    }
    // A character's cues up to VC_SYS_HOME_C come from the menu sheet and later ones from the
    // battle sheet. The mascot uses its menu sheet and the narration its battle sheet, whatever
    // the cue.
    const bool menu = isCharacter ? index <= VC_SYS_HOME_C : voiceId == VOICE_ID_MASCOT;
    // Passes false so that only the wanted cue gets a player, not the whole sheet.
    RefAtomAcbHn* sheet = loadVoicePackFromVoiceID(menu, voiceId, false);
    SoundPlayer* player = _createOverlappingPlayer(voiceKey(voiceId, name), sheet, name);
    if (!player)
        return nullptr;
    player->requestPlay(startMs);
    _soundPlayerLimitCheck(player->getAcbType());
    return player;
}

SoundPlayer* SoundUtils::getBgmPlayer(const std::string& name, bool create)
{
    const SoundManager* manager = SoundManager::getInstance();
    SoundPlayer* player = findPlayer(name);
    if (player || !create || !manager)
        return player;
    // Searches sheets of the kinds MenuBgm and StageBgm only. The default and event sheets have
    // kinds of their own and are not looked at.
    return _createPlayer(name, firstSheetWithCue(manager->getAcbHandleListFromAcbType(BGM_TYPES), name), name);
}

SoundPlayer* SoundUtils::getBgmPlayer(eBGM_INDEX index, bool create)
{
    const char* name = BGM_INDEX2NAME(index);
    return name ? getBgmPlayer(name, create) : nullptr;
}

SoundPlayer* SoundUtils::getSePlayer(const std::string& name, bool create)
{
    const SoundManager* manager = SoundManager::getInstance();
    SoundPlayer* player = findPlayer(name);
    if (player || !create || !manager)
        return player;
    // The menu sheet comes first, so it supplies a cue that both sheets have.
    RefAtomAcbHn* sheet = firstSheetWithCue(
        {manager->getAcbHandleFromName(MENU_SE_PACK), manager->getAcbHandleFromName(STAGE_SE_PACK)}, name);
    return _createOverlappingPlayer(name, sheet, name);
}

SoundPlayer* SoundUtils::getSePlayer(eSE_INDEX index, bool create)
{
    const char* name = SE_INDEX2NAME(index);
    return name ? getSePlayer(name, create) : nullptr;
}

SoundPlayer* SoundUtils::getVoicePlayer(const std::string& name, int32_t voiceId)
{
    return findPlayer(voiceKey(voiceId, name));
}

SoundPlayer* SoundUtils::getVoicePlayer(eVOICE_INDEX index, int32_t voiceId)
{
    const char* name = VOICE_INDEX2NAME(index);
    return name ? getVoicePlayer(name, voiceId) : nullptr;
}

SoundPlayer* SoundUtils::getLastedBgmPlayer(bool menu)
{
    const auto players = playersOf({menu ? eAcbType::MenuBgm : eAcbType::StageBgm});
    if (players.empty())
        return nullptr;
    // The timestamp counts first and playing only breaks a tie: a stopped player stamped 200 beats
    // a playing one stamped 100. The empty list is handled above because std::ranges::max needs at
    // least one element.
    return std::ranges::max(players, {},
                            [](SoundPlayer* each) { return std::pair(each->getTimestamp(), each->isPlaying()); });
}

std::vector<SoundPlayer*> SoundUtils::getEnableSePlayers()
{
    return playersOf({eAcbType::MenuSe, eAcbType::StageSe});
}

std::vector<SoundPlayer*> SoundUtils::getEnableVoicePlayers()
{
    return playersOf({eAcbType::MenuVoice, eAcbType::GameVoice});
}

void SoundUtils::removeSePlayers(bool menu)
{
    // The loop runs over a list of its own, so deleting players does not disturb it. Without a
    // manager that list is empty and the body is never reached.
    for (SoundPlayer* player : playersOf({menu ? eAcbType::MenuSe : eAcbType::StageSe}))
        SoundManager::getInstance()->deletePlayer(player);
}

// Gives a player only when it makes one. If the key is taken, the player that has it is moved to
// the cue of this sheet and the result is null, so callers look for the key first when they want
// that player.
SoundPlayer* SoundUtils::_createPlayer(const std::string& key, RefAtomAcbHn* sheet, const std::string& cue)
{
    if (!sheet)
        return nullptr;
    if (SoundPlayer* existing = findPlayer(key)) {
        existing->setCueName(sheet, cue);
        return nullptr;
    }
    return SoundManager::getInstance()->createPlayer(key, sheet, cue);
}

// For effects and voices, whose plays may overlap. Music goes through _createPlayer and keeps the
// player's own setting.
SoundPlayer* SoundUtils::_createOverlappingPlayer(const std::string& key, RefAtomAcbHn* sheet, const std::string& cue)
{
    SoundPlayer* player = _createPlayer(key, sheet, cue);
    if (player)
        player->setSinglePlayback(false);
    return player;
}

void SoundUtils::_setupSePlayer(RefAtomAcbHn& sheet)
{
    for (const std::string& cue : sheet.getCueNameList())
        _createOverlappingPlayer(cue, &sheet, cue);
}

void SoundUtils::_setupVoicePlayer(RefAtomAcbHn& sheet, int32_t voiceId)
{
    for (const std::string& cue : sheet.getCueNameList())
        _createOverlappingPlayer(voiceKey(voiceId, cue), &sheet, cue);
}

// Deletes idle players before playing ones and older before newer. With a limit of 4 and six
// players, two of them idle, the two idle ones go. If all six play, the two oldest are cut off.
void SoundUtils::_soundPlayerLimitCheck(eAcbType type)
{
    const AcbTypeParam* param = getAcbTypeParam(type);
    if (!param || param->maxPlayers == 0)
        return;

    // Ranked once beforehand, because asking whether a player plays may run its play-end callback.
    struct Ranked {
        std::pair<bool, int64_t> worth;
        SoundPlayer* player;
    };
    std::vector<Ranked> ranking;
    for (SoundPlayer* player : playersOf({type}))
        ranking.push_back({{player->isPlaying(), player->getTimestamp()}, player});
    // false sorts before true, so idle players lead and the first entries are the least worth
    // keeping. Below the limit the loop's bound is negative and nothing is deleted.
    std::ranges::stable_sort(ranking, {}, &Ranked::worth);
    for (int32_t index = 0; index < std::ssize(ranking) - param->maxPlayers; ++index)
        SoundManager::getInstance()->deletePlayer(ranking[index].player);
}
