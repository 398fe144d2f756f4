/*
 * Presents what a visit to the map owes the player: opened stages, cleared stages, newly earned
 * stars and the clear of the whole area. Owed effects gather in pendingEffects, are copied to
 * effectQueue and play one by one, the front entry staying queued while it plays. Step variables
 * for opening, clearing and the area clear are advanced by the update methods and by animation and
 * camera callbacks. A chain normally ends through OpenStep::Finish in _finishEffectChain, which
 * saves and unlocks. The area clear waits until the queue is empty and both other steps are None.
 */
#include "screens/localmap/LocalMapLayer.h"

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
#include "shell/intents/WorldMapIntent.h"
#include "shell/scene/Leave.h"
#include "ui/nodes/LayoutCache.h"

#include <algorithm>
#include <charconv>

using namespace engine;
using namespace engine::act;

namespace {

constexpr int32_t LAYOUT_PRIORITY = 1234;
// Compared with the stage number counted from 1, not with an index, so the stage at index 9 is the
// first to get the boss reveal.
constexpr int32_t BOSS_STAGE_FROM = 10;
constexpr float CAMERA_SECONDS = 0.8f;
// Used when the map already stands at its final position, so the chain still ends through a camera
// move and its callback, merely a shorter one.
constexpr float CAMERA_SETTLED_SECONDS = 0.1f;
constexpr float STAR_ONLY_DELAY = 0.3f;
constexpr float OPEN_PAUSE = 0.4f;
constexpr const char* AREA_CLEAR_EFFECT = "animation0";

// A text shorter than the prefix simply does not match, since compare cuts the range at the end of
// the text. With the prefix "start", both "start" and "start_2" match, while "sta" does not.
bool startsWith(const std::string& text, std::string_view prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// Collecting what a visit owes

int32_t LocalMapLayer::countAchievedStars(const ResponseStageInfoList* record)
{
    // A stage without a record counts as having no stars.
    if (!record)
        return 0;
    // Adds up three truth values, so the result lies between 0 and 3 and tells how many stars
    // there are, not which ones. Stars 1 and 3 alone give 2, and the count then selects Mission_2.
    return (record->star1 != 0) + (record->star2 != 0) + (record->star3 != 0);
}

// Compares the saved flags of the stages with their cleared state and returns the effects not
// shown yet. It changes no save data; the flags are set by _saveStageSaveParams once the chain has
// ended. Stages without save data are skipped, and lastPlayedNum stays 0 if no stage carries the
// last played flag.
std::vector<LocalMapLayer::st_cell_effect_info>
LocalMapLayer::collectPendingEffects(const std::vector<const StageInfo*>& stageList, bool& cleared,
                                     int32_t& lastPlayedNum)
{
    AccountData* account = AccountData::getInstance();
    std::vector<st_cell_effect_info> effects;
    cleared = false;
    lastPlayedNum = 0;
    const int32_t count = static_cast<int32_t>(stageList.size());
    for (const StageInfo* stage : stageList) {
        const StageSaveParam* save = account->getStageSaveParamFromStageID(stage->stage_id);
        if (!save)
            continue;
        const int32_t number = stage->area_index;
        if (account->isStageCleared(stage->stage_id)) {
            // The last stage gets no clear effect of its own but reports the area as cleared. In a
            // list of 10, a cleared stage 10 sets the flag, while a cleared stage 4 queues
            // EFFECT_CLEAR unless that was already shown.
            if (number >= count)
                cleared = true;
            else if (!save->isClearEffectEnd())
                effects.push_back({number, EFFECT_CLEAR});
        }
        // The stage heading the list counts as open from the start, so no opening is queued for
        // it. A stage that is both cleared and not yet marked as opened gets two entries.
        if (!save->isOpend() && stage != stageList.front())
            effects.push_back({number, EFFECT_OPEN});
        if (save->isLastPlayed())
            lastPlayedNum = number;
    }
    // The order of play comes from the comparison that st_cell_effect_info defines, so a change to
    // that comparison changes the order of the presentations.
    std::ranges::sort(effects);
    return effects;
}

// Replaces pendingEffects as a whole, so star effects added earlier by _setClearStatusVisible
// would be lost. A null list stands for the layer's own stages. The stage last played is taken
// over into lastOpenStageNum when the area is cleared and such a stage exists.
void LocalMapLayer::_initStageOpenedList(std::vector<const StageInfo*>* stageList,
                                         std::vector<const ResponseStageInfoList*>*)
{
    int32_t lastPlayed = 0;
    pendingEffects = collectPendingEffects(stageList ? *stageList : stages, allCleared, lastPlayed);
    if (lastPlayed > 0 && allCleared)
        lastOpenStageNum = lastPlayed;
}

// Puts the star display of a stage into its resting pose without playing anything. A hidden status
// rests at the start of "Appear", a plain one at its end, and one with stars at the end of the
// animation for the stars already presented.
void LocalMapLayer::_setClearStatusVisible(bool visible, bool applyStars, const ResponseStageInfoList* record,
                                           int32_t stageNum)
{
    const ui::Element holder = _mapNode.optional(formatText("//ClearStatus/%02d", stageNum));
    if (!holder)
        return;
    const ui::Element star = holder["Star"];
    holder.optional("StarRank").hide();
    holder.optional("Sprite_1").show();
    if (!visible) {
        star.pauseAtStart("Appear");
        return;
    }
    if (!applyStars) {
        star.pauseAtEnd("Appear");
        return;
    }
    StageSaveParam* save = _saveOf(stageNum);
    const int32_t shown = save ? save->getMissionStarPlayedCount() : 0;
    const int32_t achieved = countAchievedStars(record);
    std::string animation = shown > 0 ? formatText("Mission_%d", shown) : std::string("Appear");
    // New stars are left for the queue to present. With 1 star shown and 3 achieved, the display
    // rests on Mission_1 and an EFFECT_MISSION entry is added. If the area clear is pending, it
    // goes straight to Mission_3 and the count is stored, so those stars are not presented again.
    if (shown < achieved) {
        if (!areaClearPending) {
            pendingEffects.push_back({stageNum, EFFECT_MISSION});
        } else if (save) {
            animation = formatText("Mission_%d", achieved);
            save->setMissionStarPlayedCount(achieved);
        }
    }
    star.pauseAtEnd(animation);
}

// The queue

void LocalMapLayer::checkNextStageEffectStart()
{
    // Nothing starts during a drama, and pendingEffects is left untouched, so a later call can
    // still start the chain.
    if (pendingEffects.empty() || dramaPlaying)
        return;
    // Locked before the delay, not after it, so that no input gets in between this call and the
    // first effect.
    _lockAll();
    const float wait = pendingEffects.front().type == EFFECT_MISSION ? STAR_ONLY_DELAY : 0;
    Node* host = _mapNode ? _mapNode.get() : this;
    // The list is read when the delay has run out, so entries added to pendingEffects in the
    // meantime are included.
    host->runAction(sequence(delay(wait), call([this] { setupAndStartNextStageEffectAnimation(pendingEffects); })));
}

void LocalMapLayer::setupAndStartNextStageEffectAnimation(const std::vector<st_cell_effect_info>& effects)
{
    // A chain under way must not have its queue replaced, since its callbacks still read and pop
    // the front entry.
    if (openAnimState != OpenStep::None || clearAnimState != ClearStep::None || effects.empty())
        return;
    // Works on a copy, so popping entries does not touch pendingEffects, which is emptied in
    // _finishEffectChain.
    effectQueue.assign(effects.begin(), effects.end());
    startNextStageEffect();
}

// Dispatches the front entry without removing it. The end handlers pop it just before they call
// this again, and the last one stays until the chain is closed, which keeps
// updateAreaClearAnimation waiting.
void LocalMapLayer::startNextStageEffect()
{
    if (effectQueue.empty())
        return;
    // Copied because the default branch pops the entry from the queue.
    const st_cell_effect_info front = effectQueue.front();
    // Stage numbers run from 1 to the size of the list. Later steps index stages with the number
    // minus 1 and rely on this check.
    if (front.stageNum < 1 || front.stageNum > static_cast<int32_t>(stages.size()))
        return _onInvalidEffect();
    switch (front.type) {
    case EFFECT_OPEN: return startNextStageOpenAnimation();
    case EFFECT_CLEAR:
    case EFFECT_MISSION: return startNextStageClearAnimation();
    default: effectQueue.pop_front(); return startNextStageEffect();
    }
}

// Skips an entry whose stage number is out of range. If it was the last one, a step still running
// is closed through OpenStep::Finish; otherwise the lock is released here and the presentation
// state is reset.
void LocalMapLayer::_onInvalidEffect()
{
    if (effectQueue.size() > 1) {
        effectQueue.pop_front();
        return startNextStageEffect();
    }
    if (openAnimState != OpenStep::None || clearAnimState != ClearStep::None) {
        openAnimState = OpenStep::Finish;
        return;
    }
    _unlockAll();
    openAnimState = OpenStep::None;
    clearAnimState = ClearStep::None;
    presentedIcon = nullptr;
    effectQueue.clear();
}

// Opening a stage

void LocalMapLayer::startNextStageOpenAnimation()
{
    _lockAll();
    clearAnimState = ClearStep::None;
    presented = effectQueue.front();
    presentedIcon = _iconOf(presented.stageNum);
    // The progress bar of a path is named after the stage before it, and stage 1 has none, so it
    // skips the camera move and the filling and is revealed at once.
    openAnimState = presented.stageNum == 1 ? OpenStep::Reveal : OpenStep::MoveCamera;
}

// Advances the opening by one step per call. Branches that return are done for this frame, while
// those that break reach the check below, which lets a path that has just filled up be revealed in
// the same frame.
void LocalMapLayer::updateNextStageOpenAnimation(float dt)
{
    switch (openAnimState) {
    case OpenStep::MoveCamera: {
        _lockAll();
        const Vec2 target = _cameraTargetForIcon(presentedIcon.get());
        // The exact comparison works because a finished camera move leaves the map on its target,
        // and the x of the target is derived from the map's own position.
        if (_mapNode && _mapNode->getPosition() == target) {
            openAnimState = OpenStep::StartPath;
            break;
        }
        // Must be set before the camera move. Without a map node _cameraMove calls back
        // immediately, and a later assignment would overwrite StartPath and leave the opening
        // stuck in CameraMoving.
        openAnimState = OpenStep::CameraMoving;
        _cameraMove(target, CAMERA_SECONDS, [this] { openAnimState = OpenStep::StartPath; });
        return;
    }
    case OpenStep::CameraMoving: _lockAll(); return;
    case OpenStep::StartPath:
        // The bar belongs to the path that leads to the stage and carries the number of the stage
        // before it: opening stage 5 fills "04".
        progressBar = progressParent.optional("load").optional(formatText("%02d", presented.stageNum - 1));
        progressPercent = 0;
        progressBar.setPercent(0);
        openAnimState = OpenStep::FillPath;
        return;
    case OpenStep::FillPath:
        // Fills at a rate independent of the frame rate. With progressFillSeconds at 2 and a dt of
        // 0.05, a call adds 2.5 percent and the bar is full after 40 calls. The last addition may
        // pass 100, hence the cap on what is displayed.
        progressPercent += dt / progressFillSeconds * 100;
        progressBar.setPercent(std::min(100.0f, progressPercent));
        if (progressPercent < 100)
            return;
        openAnimState = OpenStep::Reveal;
        break;
    case OpenStep::Reveal: break;  // a first stage has no path to fill
    // Common end of opening and clearing chains, as the clear handlers also set this step. It
    // brings the camera back to the target stage before the chain is closed.
    case OpenStep::Finish: {
        // Leaves Finish before the move starts, so the next frame does not start a second one, and
        // so that an immediate callback can still set the step to None.
        openAnimState = OpenStep::Finishing;
        Vec2 point;
        if (targetStageIndex >= 0 && targetStageIndex < static_cast<int32_t>(charaPositions.size()))
            point = charaPositions[static_cast<size_t>(targetStageIndex)];
        const Vec2 target = _clampMap(_cameraTargetForPoint(point, true));
        const bool settled = _mapNode && _mapNode->getPosition() == target;
        _cameraMove(target, settled ? CAMERA_SETTLED_SECONDS : CAMERA_SECONDS, [this] { _finishEffectChain(); });
        return;
    }
    default: return;
    }
    if (openAnimState != OpenStep::Reveal)
        return;

    // Moves on at once so that the reveal runs a single time; from here the animation callbacks
    // drive the opening.
    openAnimState = OpenStep::Revealing;
    // setupNextStageIcon keeps the balloon hidden while its stage still waits to be opened, and
    // this is where it appears.
    if (nextBalloon && !nextBalloon.isVisible()) {
        nextBalloon.show();
        nextBalloon.play("AppearAnim", [this] { nextBalloonAppeared = true; });
    }
    const int32_t stageNum = presented.stageNum;
    if (stageNum >= BOSS_STAGE_FROM) {
        SoundUtils::playSe(SE_SYS_NEWSTAGE_10);
        setIsStageIconSilhouette(presentedIcon.get(), stageNum, false);
        if (_mapTimeline && _mapTimeline->hasAnimation("BossOpen")) {
            // Walking raises the speed of this same timeline, so it is set back before the boss
            // animation plays.
            _mapTimeline->setSpeed(_mapNormalSpeed);
            _mapTimeline->playThen("BossOpen",
                                   [this, stageNum] { _starsAppear(stageNum, [this] { _onBossOpenAnimationEnd(); }); });
        } else {
            _starsAppear(stageNum, [this] { _onBossOpenAnimationEnd(); });
        }
        return;
    }
    SoundUtils::playSe(SE_SYS_NEWSTAGE);
    const ui::Element smokeHolder = ui::Element(presentedIcon.get()).optional("SmokeNode");
    if (!smokeHolder) {
        setIsStageIconSilhouette(presentedIcon.get(), stageNum, false);
        return _starsAppear(stageNum, [this] { _onOpenAnimationEnd(); });
    }
    const ui::Element smoke = LayoutCache::createNodeAndTimeline(CSB_EFF_SMOKE, LAYOUT_PRIORITY);
    smokeHolder.addChild(smoke);
    // The silhouette is lifted in the middle of the smoke, at the frame that carries the event, so
    // the change is covered. The icon is looked up again by number because presentedIcon may have
    // changed by then.
    smoke.onEvent([this, stageNum](const std::string& name) {
        if (name == "stageIconVisible")
            setIsStageIconSilhouette(_iconOf(stageNum), stageNum, false);
    });
    smoke.play("smoke_00", [this, stageNum, smoke] {
        smoke.remove();
        _starsAppear(stageNum, [this] { _onOpenAnimationEnd(); });
    });
}

// Guarantees that onEnd runs even for a stage without a star display; otherwise the chain would
// wait for an animation that never plays.
void LocalMapLayer::_starsAppear(int32_t stageNum, std::function<void()> onEnd)
{
    const ui::Element star = _mapNode.optional(formatText("//ClearStatus/%02d/Star", stageNum));
    if (!star)
        return onEnd();
    star.play("Appear", std::move(onEnd));
}

void LocalMapLayer::_onOpenAnimationEnd()
{
    Node* host = _mapNode ? _mapNode.get() : this;
    host->runAction(sequence(delay(OPEN_PAUSE), call([this] {
                                 // More than one entry means another effect follows the one just
                                 // shown. A lone entry stays in the queue and is cleared in
                                 // _finishEffectChain.
                                 if (effectQueue.size() > 1) {
                                     effectQueue.pop_front();
                                     openAnimState = OpenStep::None;
                                     startNextStageEffect();
                                 } else {
                                     openAnimState = OpenStep::Finish;
                                 }
                             })));
}

// Unlike _onOpenAnimationEnd, this closes the chain without a pause and without taking a further
// entry from the queue.
void LocalMapLayer::_onBossOpenAnimationEnd()
{
    openAnimState = OpenStep::Finish;
}

// Clearing a stage

void LocalMapLayer::startNextStageClearAnimation()
{
    _lockAll();
    openAnimState = OpenStep::None;
    presented = effectQueue.front();
    presentedIcon = _iconOf(presented.stageNum);
    // A fresh clear runs through camera, fireworks and stars. An entry for new stars alone takes
    // the camera step that leads directly to the stars.
    clearAnimState = presented.type == EFFECT_CLEAR ? ClearStep::Start : ClearStep::MoveCameraForStars;
}

void LocalMapLayer::updateStageClearAnimation(float)
{
    switch (clearAnimState) {
    case ClearStep::Start:
        _lockAll();
        clearAnimState = ClearStep::MoveCamera;
        return;
    case ClearStep::MoveCamera:
    case ClearStep::MoveCameraForStars: {
        _lockAll();
        // Read before the step changes to CameraMoving, because afterwards the two camera steps
        // could no longer be told apart.
        const ClearStep next = clearAnimState == ClearStep::MoveCamera ? ClearStep::Fireworks : ClearStep::Stars;
        const Vec2 target = _cameraTargetForIcon(presentedIcon.get());
        if (_mapNode && _mapNode->getPosition() == target) {
            clearAnimState = next;
            return;
        }
        clearAnimState = ClearStep::CameraMoving;
        _cameraMove(target, CAMERA_SECONDS, [this, next] { clearAnimState = next; });
        return;
    }
    case ClearStep::Fireworks: {
        const ui::Element icon(presentedIcon.get());
        ui::Element target = icon.optional("SmokeNode");
        if (!target)
            target = icon.optional("stageButton");
        // The index is valid because startNextStageEffect has already checked the stage number
        // against the list.
        const StageInfo* stage = stages[static_cast<size_t>(presented.stageNum - 1)];
        const bool buildings = stage->cell_type != 0;
        SoundUtils::playSe(buildings ? JNG_CLEAR_STG3 : JNG_CLEAR_STG);
        Node* holder = Node::create();
        const Vec2 offset = target ? target->getPosition() : Vec2();
        // The holder is a child of the map, so it scrolls along with it. Its place is the icon's
        // position plus the offset of the smoke node, or of the button if there is no smoke node.
        holder->setPosition((icon ? icon->getPosition() : Vec2()) + offset);
        _mapNode.addChild(holder);
        const ui::Element fireworks =
            LayoutCache::createNodeAndTimeline(buildings ? CSB_EFF_FIREWORKS_BUILDINGS : CSB_EFF_FIREWORKS_NORMAL);
        holder->addChild(fireworks);
        clearAnimState = ClearStep::FireworksPlaying;
        // The callback holds its own reference, so the holder still exists when it is removed
        // there.
        const Ref<Node> keep(holder);
        fireworks.play("play", [this, keep] {
            keep->removeFromParent();
            SoundUtils::playSe(SE_SYS_NEWSTAGE);
            const ui::Element icon(presentedIcon.get());
            const ui::Element rupture = LayoutCache::createNodeAndTimeline(CSB_EFF_RUPTURE);
            if (const ui::Element smoke = icon.optional("SmokeNode")) {
                smoke.addChild(rupture);
            } else if (const ui::Element button = icon.optional("stageButton")) {
                button.addChild(rupture);
                rupture.setPosition(button->getContentSize().toVec2() * 0.5f);
            }
            // The fireworks lead to a second burst on the icon, and the stars follow only when
            // that burst has ended.
            rupture.play("play", [this, rupture] {
                rupture.remove();
                clearAnimState = ClearStep::Stars;
            });
        });
        return;
    }
    case ClearStep::Stars: return _playClearStatus();
    default: return;
    }
}

// Plays the star animations not presented yet, one after another. It is called from the Stars step
// and has to leave that step in every case, either to StarsPlaying or through
// _onStageClearAnimEnd, or the next frame would call it again.
void LocalMapLayer::_playClearStatus()
{
    const ui::Element star =
        _mapNode.optional("//ClearStatus").optional(formatText("%02d", presented.stageNum)).optional("Star");
    // A stage number of 0 would wrap around to a huge index here and be caught by the size check.
    const size_t index = static_cast<size_t>(presented.stageNum - 1);
    if (!star || index >= stages.size())
        return _onStageClearAnimEnd();
    const StageSaveParam* save = _saveOf(presented.stageNum);
    const int32_t shown = save ? save->getMissionStarPlayedCount() : 0;
    const int32_t achieved = countAchievedStars(_recordOf(presented.stageNum));
    serialPlayer.setup(star, [this] { _onStageClearAnimEnd(); });
    bool any = false;
    // With 1 star shown and 3 achieved this registers Mission_2 and Mission_3, each with its own
    // sound. With equal counts nothing is registered and the step ends immediately.
    for (int32_t j = shown + 1; j <= achieved; ++j) {
        serialPlayer.registerAnimation(formatText("Mission_%d", j), [] { SoundUtils::playSe(SE_SYS_RES_STAR); });
        any = true;
    }
    if (!any)
        return _onStageClearAnimEnd();
    clearAnimState = ClearStep::StarsPlaying;
    serialPlayer.play();
}

void LocalMapLayer::_onStageClearAnimEnd()
{
    // Records the stars as presented, so that _setClearStatusVisible no longer finds fewer shown
    // than achieved.
    if (StageSaveParam* save = _saveOf(presented.stageNum))
        save->setMissionStarPlayedCount(countAchievedStars(_recordOf(presented.stageNum)));
    clearAnimState = ClearStep::None;
    // The last entry hands over to OpenStep::Finish even though this was a clear, because that
    // step holds the closing camera move.
    if (effectQueue.size() < 2) {
        openAnimState = OpenStep::Finish;
        return;
    }
    effectQueue.pop_front();
    startNextStageEffect();
}

// The end of a visit's presentations

void LocalMapLayer::_finishEffectChain()
{
    // The state is reset and the flags are saved before a tutorial or drama can start. An empty
    // queue with both steps at None is also what lets updateAreaClearAnimation proceed.
    openAnimState = OpenStep::None;
    presentedIcon = nullptr;
    effectQueue.clear();
    pendingEffects.clear();
    _saveStageSaveParams();
    TutorialOutGame::playTutorialOutGameFirstTime(this, getServerAPICall());
    if (TutorialOutGame::isFirstTimeTutorialAllEnded()) {
        // At most one of the two announcements starts per visit; if both are due, UNIT_AWAKE comes
        // first.
        if (ContentsOpen::isOpenContents(ContentsOpen::OPEN_UNIT_AWAKE))
            startContentsOpenChargeki_UnitAwake();
        else if (ContentsOpen::isOpenContents(ContentsOpen::OPEN_UNIT_POWER_UP))
            startContentsOpenChargeki_UnitPowerup();
    }
    // The ending drama is limited to stages 1 to 9: index 8 is stage 9 and passes, index 9 is
    // stage 10 and does not. It plays if it has not been played yet or if a story replay is asked
    // for.
    if (currentStageIndex >= 0 && currentStageIndex < static_cast<int32_t>(stages.size()) &&
        (!isCurrentCharaStageNumCharagekiPlayed(false) || _storyReplay()) && currentStageIndex + 1 <= 9) {
        const int32_t drama = stages[static_cast<size_t>(currentStageIndex)]->chara_geki_stg_end;
        if (drama > 0)
            playCharagekiStageEnd(drama);
    }
    _unlockAll();
}

// Sets the very flags that collectPendingEffects tests, so openings and clears presented now are
// not queued again. The last stage is marked as well, although it had no clear effect of its own.
void LocalMapLayer::_saveStageSaveParams()
{
    AccountData* account = AccountData::getInstance();
    for (const StageInfo* stage : stages) {
        StageSaveParam* save = account->getStageSaveParamFromStageID(stage->stage_id);
        if (!save)
            continue;
        save->setFlagOpened(true);
        if (account->isStageCleared(stage->stage_id) && !save->isClearEffectEnd())
            save->setFlagClearEffectEnd(true);
    }
    account->saveMapSaveData();
}

// The clear of the whole area

void LocalMapLayer::updateAreaClearAnimation(float)
{
    // The area clear comes after the stage effects, so it holds still while any of them is queued
    // or running.
    if (areaClearState == AreaClearStep::None || !effectQueue.empty() || openAnimState != OpenStep::None ||
        clearAnimState != ClearStep::None)
        return;
    const int32_t lastIndex = static_cast<int32_t>(stages.size()) - 1;
    switch (areaClearState) {
    case AreaClearStep::Start:
        _lockAll();
        // An empty stage list would give an index of -1, which is raised to 0.
        targetStageIndex = cameraStageIndex = std::max(0, lastIndex);
        areaClearState = currentStageIndex == targetStageIndex ? AreaClearStep::MoveCamera : AreaClearStep::WalkToLast;
        return;
    case AreaClearStep::WalkToLast:
        selectStageFunc();
        dragging = false;
        _clearPress();
        // Makes the dancer walk the paths one by one to the last stage; with the flag set, the
        // walk would count as arrived after the first path.
        arriveDirectly = false;
        areaClearState = AreaClearStep::Walking;
        updateCharactorMoveAnimation(false);
        return;
    case AreaClearStep::MoveCamera: {
        // Set before the move for the same reason as in the opening: without a map node the
        // callback runs immediately.
        areaClearState = AreaClearStep::CameraMoving;
        presentedIcon = _iconOf(lastIndex + 1);
        const Vec2 target = _cameraTargetForIcon(presentedIcon.get());
        if (_mapNode && _mapNode->getPosition() == target) {
            areaClearState = AreaClearStep::Celebrate;
            break;
        }
        _cameraMove(target, CAMERA_SECONDS, [this] { areaClearState = AreaClearStep::Celebrate; });
        return;
    }
    case AreaClearStep::Celebrate: break;
    case AreaClearStep::Walking:
        // currentStageIndex changes when a path starts to play, not when it ends, so this holds as
        // soon as the last path has begun.
        if (currentStageIndex == targetStageIndex)
            areaClearState = AreaClearStep::MoveCamera;
        return;
    case AreaClearStep::Finish: _finishAreaClear(); return;
    default: return;
    }
    if (areaClearState == AreaClearStep::Celebrate)
        _celebrateAreaClear();
}

// The jingle, the celebration with its basket, and the dancer riding on.
void LocalMapLayer::_celebrateAreaClear()
{
    // Cleared before the jingle starts, as _finishAreaClear waits for this flag, which the
    // jingle's end callback sets.
    areaClearJingleFinished = false;
    if (SoundPlayer* jingle = SoundUtils::playSe(JNG_CLEAR_AREA))
        jingle->setPlayEndCallback([this] { areaClearJingleFinished = true; });
    else
        areaClearJingleFinished = true;  // a jingle that cannot play has nothing to wait for
    const ui::Element effect = LayoutCache::createNodeAndTimeline(CSB_CLEAR_AREA);
    // The holder of the map stays still while the map scrolls in it, so the basket is put where the map's own point
    // now shows; the bars and the title stay over the celebration.
    _root.optional(NN_MAP_NODE).addChild(effect);
    const ui::Element basket = effect.optional("pq_ui_04_AreaClear_Kago");
    const Vec2 mapPosition = _mapNode ? _mapNode->getPosition() : Vec2();
    // Map coordinates are turned into those of the holder by adding the map's scroll. A basket at
    // y 1500 with the map scrolled to -700 appears at 800.
    if (areaInfo)
        basket.setPosition(Vec2(areaInfo->kago_x, areaInfo->kago_y) + mapPosition);
    effect.onEvent([this, basket](const std::string& name) {
        if (startsWith(name, "start")) {
            if (Timeline* timeline = basket.getTimeline())
                timeline->playFrom(0, false);
        } else if (startsWith(name, "RideOn")) {
            _setCharNodeJump();
        }
    });
    areaClearState = AreaClearStep::Celebrating;
    effect.play(AREA_CLEAR_EFFECT, [this] { areaClearState = AreaClearStep::Finish; });
}

// Once the jingle has ended the area's clear is saved as shown, and the map leaves for the world map.
void LocalMapLayer::_finishAreaClear()
{
    // The Finish step is repeated on each update until the jingle has ended, so the scene is left
    // when both the animation and the sound are over.
    if (!areaClearJingleFinished)
        return;
    _lockAll();
    AccountData* account = AccountData::getInstance();
    account->setFlagClearEffectEndToAreaSaveParam(areaId, difficulty);
    if (currentStageIndex >= 0 && currentStageIndex < static_cast<int32_t>(stages.size()))
        account->setFlagClearEffectEndToStageSaveParam({stages[static_cast<size_t>(currentStageIndex)]->stage_id});
    account->saveMapSaveData();
    // Ends the sequence before leaving, so that further updates do not save and leave a second
    // time.
    areaClearState = AreaClearStep::None;
    const Intent intent = WorldMapIntent{.areaClear = true}.toIntent();
    ui::leave(SCENE_WORLD_MAP, &intent);
}

// The next stage's balloon

void LocalMapLayer::setupNextStageIcon()
{
    if (allCleared)
        return;
    AccountData* account = AccountData::getInstance();
    int32_t balloonStage = 0;
    bool waiting = false;
    bool anySave = false;
    for (const StageInfo* stage : stages) {
        const StageSaveParam* save = account->getStageSaveParamFromStageID(stage->stage_id);
        if (!save)
            continue;
        anySave = true;
        if (account->isStageCleared(stage->stage_id))
            continue;
        if (balloonStage == 0 || stage->area_index < balloonStage) {
            balloonStage = stage->area_index;
            waiting = !save->isOpend();
        }
    }
    // Without any save data the player has not started, so the balloon goes to stage 1. With save
    // data but nothing left to clear there is no balloon.
    if (balloonStage == 0) {
        if (anySave)
            return;
        balloonStage = 1;
        waiting = false;
    }
    const ui::Element parent =
        ui::Element(_mapNodeRef.get()).optional(NN_NEXT_STATUS_NODE).optional(formatText(NN_NEXT_NODE, balloonStage));
    if (!parent)
        return;
    nextBalloon = LayoutCache::createNodeAndTimeline(CSB_STAGE_NEXT_BALLOON, LAYOUT_PRIORITY);
    parent.addChild(nextBalloon);
    nextBalloon.hide();
    // Stage 1 is shown right away even if not marked as opened, because the stage heading the list
    // gets no opening effect that could reveal the balloon later.
    if (!waiting || balloonStage == 1) {
        nextBalloon.show();
        nextBalloon.play("AppearAnim", [this] { nextBalloonAppeared = true; });
    }
}
