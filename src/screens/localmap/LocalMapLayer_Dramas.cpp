// The dramas that the map plays, and which of them the player has seen.

#include "screens/localmap/LocalMapLayer.h"

#include "base/app/GameApp.h"
#include "base/logic/ContentsOpen.h"
#include "base/platform/UserPreferences.h"
#include "base/sound/SoundPlayer.h"
#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "data/saves/SaveParams.h"
#include "engine/actions/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/widgets/Widget.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/drama/CharaGekiLayer.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/nodes/LayoutCache.h"

#include <algorithm>
#include <charconv>

using namespace engine;
using namespace engine::act;

namespace {

// Keeps two sets of per-stage played flags, for opening and closing dramas, in memory and as
// comma-separated text in the preferences, and runs dramas as layers on top of the map. The flags
// must be loaded once the area and difficulty are set, because both are part of the preference
// key. Map dramas go through a shared wrapper that, at the end, marks the current stage, saves
// that set and then calls the caller's follow-up. Unlock dramas skip the wrapper and run one after
// another without touching the flags.
constexpr const char* DEFAULT_FLAGS = "0,0,0,0,0,0,0,0,0,0";
constexpr int32_t UNIT_AWAKE_DRAMAS[] = {530, 531, 532};
constexpr int32_t UNIT_POWERUP_DRAMAS[] = {540, 541, 542};

}  // namespace

// Played flags

std::array<int32_t, LocalMapLayer::DRAMA_SLOTS> LocalMapLayer::parsePlayedFlags(const std::string& text)
{
    std::array<int32_t, DRAMA_SLOTS> flags{};
    size_t slot = 0;
    size_t begin = 0;
    while (begin <= text.size() && slot < flags.size()) {
        const size_t end = std::min(text.find(',', begin), text.size());
        int32_t value = 0;
        // A piece that does not start with a number is skipped without using up a slot, so later
        // values move forward: "1,x,1" gives 1,1 and then eight zeros.
        const char* first = text.data() + begin;
        const char* last = text.data() + end;
        if (const auto [ptr, error] = std::from_chars(first, last, value); error == std::errc() && first != last)
            flags[slot++] = value;
        // After the last piece this becomes size + 1, which ends the loop; empty text therefore
        // gives ten zeros.
        begin = end + 1;
    }
    return flags;
}

std::string LocalMapLayer::joinPlayedFlags(const std::array<int32_t, DRAMA_SLOTS>& flags)
{
    std::string text;
    for (size_t slot = 0; slot < flags.size(); ++slot)
        text += (slot ? "," : "") + std::to_string(flags[slot]);
    return text;
}

std::string LocalMapLayer::playedFlagsKey(int32_t area, int32_t level, bool start)
{
    // Area 3 at level 2 with start set gives "area_3_h_stg_start_chara_geki_played"; every level
    // other than 1 shares the "h" key.
    return formatText(start ? "area_%d_%s_stg_start_chara_geki_played" : "area_%d_%s_stg_end_chara_geki_played", area,
                      level == 1 ? "n" : "h");
}

void LocalMapLayer::loadCharaGekiLocalData()
{
    UserPreferences* preferences = UserPreferences::getInstance();
    // Replaces both sets in memory, so marks not yet saved are lost. With nothing stored, the
    // default text reads as no drama played.
    startDramaPlayed =
        parsePlayedFlags(preferences->getStringForKey(playedFlagsKey(areaId, difficulty, true), DEFAULT_FLAGS));
    endDramaPlayed =
        parsePlayedFlags(preferences->getStringForKey(playedFlagsKey(areaId, difficulty, false), DEFAULT_FLAGS));
}

void LocalMapLayer::saveCharaGekiLocalData(bool start)
{
    UserPreferences::getInstance()->setStringForKey(playedFlagsKey(areaId, difficulty, start),
                                                    joinPlayedFlags(start ? startDramaPlayed : endDramaPlayed));
}

void LocalMapLayer::setCurrentCharaStageNumCharagekiPlayFlag(bool start)
{
    // Changes memory only; saveCharaGekiLocalData must follow for the mark to last. Stages from
    // the eleventh on have no slot and are left unmarked.
    if (currentStageIndex >= 0 && currentStageIndex < DRAMA_SLOTS)
        (start ? startDramaPlayed : endDramaPlayed)[static_cast<size_t>(currentStageIndex)] = 1;
}

bool LocalMapLayer::isCurrentCharaStageNumCharagekiPlayed(bool start)
{
    return isStageNumCharagekiPlayed(currentStageIndex, start);
}

bool LocalMapLayer::isStageNumCharagekiPlayed(int32_t index, bool start)
{
    // An index without a slot reads as not played, however often its drama has run.
    if (index < 0 || index >= DRAMA_SLOTS)
        return false;
    return (start ? startDramaPlayed : endDramaPlayed)[static_cast<size_t>(index)] == 1;
}

bool LocalMapLayer::isStageNumStartCharagekiExist(int32_t index)
{
    if (index < 0 || index >= DRAMA_SLOTS || index >= static_cast<int32_t>(stages.size()))
        return false;
    return stages[static_cast<size_t>(index)]->chara_geki_stg_start > 0;
}

// Dramas

CharaGekiLayer* LocalMapLayer::_playDrama(int32_t dramaId, std::function<void(int32_t, const void*)> onTrigger)
{
    // With no drama to play, onTrigger is never called, so a follow-up that waits for the end does
    // not run either.
    if (dramaId <= 0)
        return nullptr;
    CharaGekiLayer* drama = CharaGekiLayer::create();
    addChild(drama, 1000);
    // The callback holds the layer weakly because onTrigger runs first and may already have led to
    // its removal.
    Weak<CharaGekiLayer> weak(drama);
    drama->setTriggerCallback([onTrigger, weak](nsCharaGeki::TriggerType type, const void* data) {
        onTrigger(static_cast<int32_t>(type), data);
        if (type == nsCharaGeki::TriggerType::Finished) {
            if (CharaGekiLayer* layer = weak.get())
                layer->removeFromParent();
        }
    });
    drama->load(dramaId);
    return drama;
}

void LocalMapLayer::_playMapDrama(int32_t dramaId, bool start, std::function<void()> onFinished,
                                  std::function<void(const std::string&)> onText)
{
    const bool played = _playDrama(dramaId, [this, start, onFinished = std::move(onFinished),
                                             onText = std::move(onText)](int32_t trigger, const void* data) {
        if (trigger == static_cast<int32_t>(nsCharaGeki::TriggerType::Pan))
            return onTutorialCameraPan(data);
        if (trigger == static_cast<int32_t>(nsCharaGeki::TriggerType::Trigger)) {
            // The data is read as a string for this trigger type only; a drama without a text
            // handler ignores it.
            if (onText && data)
                onText(*static_cast<const std::string*>(data));
            return;
        }
        if (trigger != static_cast<int32_t>(nsCharaGeki::TriggerType::Finished))
            return;
        // The mark goes to the stage that is current when the drama ends, so currentStageIndex
        // must not change while it plays.
        setCurrentCharaStageNumCharagekiPlayFlag(start);
        saveCharaGekiLocalData(start);
        // Cleared before onFinished, so that whatever the follow-up starts already finds the drama
        // over.
        dramaPlaying = false;
        onFinished();
    });
    if (played)
        dramaPlaying = true;
}

void LocalMapLayer::playCharagekiStageStart(int32_t dramaId)
{
    _playMapDrama(
        dramaId, true,
        [this] {
            openSetup(false);
            onCharagekiStageStartFinish();
        },
        [this](const std::string& text) {
            // The drama can open the set-up while it is still playing; its end calls openSetup
            // again.
            if (text == "open_stage_detail")
                openSetup(false);
        });
}

void LocalMapLayer::playCharagekiStageEnd(int32_t dramaId)
{
    _playMapDrama(dramaId, false, [this] { onCharagekiStageEndFinish(); });
}

void LocalMapLayer::playCharagekiAreaClear(int32_t dramaId)
{
    _playMapDrama(dramaId, false, [this] {
        // Set before the check, so that the check already sees the area's clear as started.
        areaClearState = AreaClearStep::Start;
        checkNextStageEffectStart();
    });
}

void LocalMapLayer::_playUnlockChain(std::vector<int32_t> ids)
{
    if (ids.empty())
        return;
    const int32_t first = ids.front();
    ids.erase(ids.begin());
    // Each end starts the next: 530 leaves {531, 532}, and the empty list after 532 stops the
    // chain. The next layer is added before the finished one is removed, since _playDrama removes
    // it only after this callback returns.
    _playDrama(first, [this, rest = std::move(ids)](int32_t trigger, const void*) {
        if (trigger == static_cast<int32_t>(nsCharaGeki::TriggerType::Finished))
            _playUnlockChain(rest);
    });
}

void LocalMapLayer::startContentsOpenChargeki_UnitAwake()
{
    // Called before the first drama, so it does not depend on the player seeing the chain to its
    // end.
    ContentsOpen::setOpenFlagContents(ContentsOpen::OPEN_UNIT_AWAKE);
    _playUnlockChain({std::begin(UNIT_AWAKE_DRAMAS), std::end(UNIT_AWAKE_DRAMAS)});
}

void LocalMapLayer::startContentsOpenChargeki_UnitPowerup()
{
    ContentsOpen::setOpenFlagContents(ContentsOpen::OPEN_UNIT_POWER_UP);
    _playUnlockChain({std::begin(UNIT_POWERUP_DRAMAS), std::end(UNIT_POWERUP_DRAMAS)});
}
