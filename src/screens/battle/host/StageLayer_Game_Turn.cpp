// The banners of the turns, the player's attack, and the cut-ins of skills on both sides, with the spot lights and the
// shades that frame them.

#include "base/sound/SoundPlayer.h"
#include "base/text/StringFormatter.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageEvent.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/actions/Actions.h"
#include "parts/dancers/CharaSprite.h"
#include "screens/battle/chara/EnemyCharaSprite.h"
#include "screens/battle/host/BattleSceneTables.h"
#include "screens/battle/host/ProductSteps.h"
#include "screens/battle/host/StageDirectionMusic.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "screens/battle/hud/UIComboCount.h"
#include "screens/battle/visualizer/StageBackdrop.h"
#include "screens/battle/visualizer/VisualizerNode.h"
#include "session/NetworkLogic.h"
#include "ui/Ui.h"
#include "ui/pemo/nodes/NodeHelpers.h"

#include <fmt/format.h>

using engine::Node;

namespace {

// The nodes go under _root by these names, and later calls find them again only that way. A
// guest's cut-in uses PLAYER_CUTIN_NAME with the team index appended, so it has a name of its own
// beside the player's.
constexpr const char* PLAYER_CUTIN_NAME = "name_player_cutin";
constexpr const char* PLAYER_CUTIN_TITLE_NAME = "name_player_cutin_title";
constexpr const char* ENEMY_CUTIN_NAME = "name_enemy_cutin";
constexpr const char* ENEMY_SKILL_FADE = "name_enemy_skill_fade";

// Depths among the children of _root, where a higher one covers a lower one: the skill's backdrop
// (700) lies under the enemy's shade (800), the skill screens (3000) lie over both, and the titles
// and enemy cut-ins stay above everything else here.
constexpr int32_t Z_GO = 3700;
constexpr int32_t Z_PLAYER_CUTIN = 1300;
constexpr int32_t Z_PLAYER_CUTIN_TITLE = 41000;
constexpr int32_t Z_ENEMY_CUTIN = 42000;
constexpr int32_t Z_GUEST_CUTIN = 1250;
constexpr int32_t Z_SKILL_VISUALIZER = 700;
constexpr int32_t Z_SKILL_SCREEN = 3000;
constexpr int32_t Z_SKILL_FADE = 800;
constexpr int32_t Z_ATTACK_SHADE = 3100;
constexpr int32_t Z_COMBO_BONUS = 3200;
constexpr int32_t Z_MISS = 40050;
// Shared by the skill backdrop and by every plain shade, so several nodes can carry it at once and
// it does not single out one of them.
constexpr int32_t EFFECT_TAG = 10000;

// These three go to Pemo::setSuitableFontSize as its screen argument; they are not font sizes
// themselves.
constexpr int32_t TEXT_SIZE_SKILL_TITLE = 8;
constexpr int32_t TEXT_SIZE_SKILL_COMMENT = 9;
constexpr int32_t TEXT_SIZE_ENEMY_SKILL = 10;
constexpr int32_t PINCH_PERCENT = 30;

constexpr int32_t ATTACK_SKILL_FIRST = 10020;
constexpr int32_t ATTACK_SKILL_LAST = 10023;
constexpr uint8_t SKILL_SHADE = 200;
// Used both as the length of the fade and as the time the enter and exit steps of the enemy's
// skill wait, so a change keeps the two together.
constexpr float SKILL_SHADE_TIME = 0.5f;
constexpr uint8_t ATTACK_SHADE = 127;
constexpr float ATTACK_SHADE_IN = 0.2f;
constexpr float ATTACK_SHADE_HOLD = 0.5f;
constexpr float ATTACK_TURN_END = 2;
constexpr float ATTACK_FLY_FIRST = 0.2f;
constexpr float ATTACK_JUMP_DELAY = 1.1f;  // the dancers jump as the combo's bonus ends
// Each further attacker's number flies a little longer than the one before: slot 0 takes 0.2 s,
// slot 1 takes 0.3 s, slot 4 takes 0.6 s.
constexpr float ATTACK_FLY_STEP = 0.1f;
constexpr float ATTACK_NUMBER_RISE = 180;
constexpr float SPOTLIGHT_FADE = 0.1f;

// Both ends of the range count, so 10020 and 10023 are attack skills and 10024 is not. A null
// skill is not one either.
bool isAttackSkill(const SkillDataBase* skill)
{
    return skill && skill->ef_type >= ATTACK_SKILL_FIRST && skill->ef_type <= ATTACK_SKILL_LAST;
}

// Length of an animation in seconds. The cast comes before the division, so part seconds are kept:
// 90 frames at a rate of 60 would give 1.5. Callers check hasAnimation first.
float lengthOf(const engine::Timeline* timeline, const std::string& animation)
{
    const engine::FrameRange range = timeline->getAnimation(animation);
    return static_cast<float>(range.end - range.start) / engine::Timeline::FRAMES_PER_SECOND;
}

// Sets the text on every label the path matches, then fits the font size to that same text label
// by label.
void setSizedText(Node* root, std::string_view path, int32_t screen, const std::string& text)
{
    for (auto* label : NodeUtils::findChildren<engine::Text>(root, path)) {
        label->setString(text);
        Pemo::setSuitableFontSize(label, screen, text);
    }
}

}  // namespace

// Cut-ins

float StageLayer_Game::showSkillCutin(int32_t ubid, const SkillDataBase* skill, int32_t level, const std::string& text,
                                      bool player)
{
    // The result is the time in seconds that the cut-in asks the caller to wait. The enemy's step
    // adds it to its waitUntil; the player's step ignores it and holds for skill_pause_time
    // instead. Level matters only on the player's side.
    return player ? showPlayerSkillCutin(ubid, skill, level, text) : showEnemySkillCutin(ubid, skill, text);
}

// Puts up three independent parts: the character, the title banner and a moving backdrop. Each one
// is skipped if it can't be made, without stopping the others. Only the character's animation sets
// the returned duration, so without it the result is 0 even though a banner may be on the stage.
float StageLayer_Game::showPlayerSkillCutin(int32_t ubid, const SkillDataBase* skill, int32_t level,
                                            const std::string& text)
{
    if (!skill)
        return 0;
    // A text from the caller wins over the skill's own name, which depends on the level.
    const std::string title = text.empty() ? skill->getName(level) : text;

    float duration = 0;
    if (Node* cutin = LayoutCache::createNodeAndTimeline("skill/skill_cutin_player.csb")) {
        engine::Timeline* timeline = LayoutCache::getTimelineFromNode(cutin);
        if (timeline && timeline->hasAnimation("play")) {
            StageDirectionMusic::setCharaFrames(cutin, "//pq_chara", ubid, "catch_00");
            _root->addChild(cutin, Z_PLAYER_CUTIN, PLAYER_CUTIN_NAME);
            StageDirectionMusic::removeWhenEnds(cutin, "play");
            timeline->play("play", false);
            duration = lengthOf(timeline, "play");
        }
    }

    if (Node* banner = LayoutCache::createNodeAndTimeline("skill/skill_cutin_player_title.csb")) {
        engine::Timeline* timeline = LayoutCache::getTimelineFromNode(banner);
        if (timeline) {
            banner->setName(PLAYER_CUTIN_TITLE_NAME);
            setSizedText(banner, "//pq_text", TEXT_SIZE_SKILL_TITLE, title);
            StringFormatter formatter(skill, level, _controller->isMultiPlayConnecting());
            setSizedText(banner, "//pq_explanation", TEXT_SIZE_SKILL_COMMENT, formatter.replace(skill->simple_comment));
            const double showTime = _controller->getSetting().skillname_show_time;
            // Two kinds of banner layout are handled. With "in" and "out" and a show time of at
            // least one second, the delay starts together with "in", so a show time of 2 begins
            // "out" two seconds after the banner appears, not two seconds after "in" has finished.
            // Otherwise a single "play" runs through, and a layout with neither is never attached.
            if (timeline->hasAnimation("in") && timeline->hasAnimation("out") && showTime >= 1) {
                _root->addChild(banner, Z_PLAYER_CUTIN_TITLE, PLAYER_CUTIN_TITLE_NAME);
                // Tied to "out" and not to "in", or the banner would vanish as soon as it had come
                // in.
                StageDirectionMusic::removeWhenEnds(banner, "out");
                timeline->play("in", false);
                banner->runAction(
                    engine::act::sequence({engine::act::delay(static_cast<float>(showTime)),
                                           engine::act::call([timeline] { timeline->play("out", false); })}));
            } else if (timeline->hasAnimation("play")) {
                _root->addChild(banner, Z_PLAYER_CUTIN_TITLE, PLAYER_CUTIN_TITLE_NAME);
                StageDirectionMusic::removeWhenEnds(banner, "play");
                timeline->play("play", false);
            }
        }
    }

    if (VisualizerNode* backdrop = VisualizerNode::create()) {
        backdrop->setTag(EFFECT_TAG);
        backdrop->setBpm(SoundUtils::getBgmBpm(SoundUtils::getBgmPlayer(BGM_STG, false)));
        if (backdrop->changeType(eVisualizerType::Skill)) {
            // The backdrop must go when the character's cut-in ends. If its own delayed callback
            // is refused, a plain one-time timer with the same duration does the removal.
            if (!backdrop->setCallbackDelay(duration, [backdrop] { backdrop->removeFromParent(); }))
                backdrop->scheduleOnce("skill_bg", duration, [backdrop] { backdrop->removeFromParent(); });
            backdrop->scheduleUpdate(1);
            _root->addChild(backdrop, Z_SKILL_VISUALIZER);
        }
    }
    return duration;
}

// Returns 0 both when nothing is shown and when an attack skill's cut-in is playing, so a result
// of 0 does not mean that the stage has no cut-in.
float StageLayer_Game::showEnemySkillCutin(int32_t ubid, const SkillDataBase* skill, const std::string& text)
{
    if (!skill)
        return 0;
    const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(ubid);
    const bool collab = unit && unit->is_collabo != 0;
    const bool attack = isAttackSkill(skill);
    const std::string animation = attack ? "attack" : "play";
    std::string shown = skill->name;
    // An ordinary skill shows its name and ignores the text. An attack skill shows the text; if
    // that is empty, a normal enemy falls back to the skill's name, while a collabo unit keeps the
    // empty text and so gets no cut-in at all.
    if (attack)
        shown = text.empty() && !collab ? skill->name : text;
    if (shown.empty())
        return 0;

    Node* cutin = LayoutCache::createNodeAndTimeline("skill/skill_cutin_enemy.csb");
    engine::Timeline* timeline = LayoutCache::getTimelineFromNode(cutin);
    if (!timeline || !timeline->hasAnimation(animation))
        return 0;
    StageDirectionMusic::setCharaFrames(cutin, "//pq_chara", ubid, "");
    setSizedText(cutin, "//pq_text", TEXT_SIZE_ENEMY_SKILL, shown);
    StageDirectionMusic::removeWhenEnds(cutin, animation);
    timeline->play(animation, false);
    _root->addChild(cutin, Z_ENEMY_CUTIN, ENEMY_CUTIN_NAME);
    // An attack's cut-in plays alongside the skill, so the caller is told not to wait for it; any
    // other skill holds for the whole animation.
    return attack ? 0 : lengthOf(timeline, animation);
}

// Shows a small icon for a skill used by one of the three guest teams, FirstGuest to FirstGuest +
// 2; other teams are ignored. Since the name holds the team index, guests can have cut-ins side by
// side, while a new one replaces the older one of the same team.
void StageLayer_Game::showOtherPlayerSkillCutin(const SkillDataBase* skill, int32_t, const StageUnitData* unit)
{
    if (!unit || !skill)
        return;
    const int32_t team = unit->teamIndex;
    if (team < TeamIndex::FirstGuest || team > TeamIndex::FirstGuest + 2)
        return;
    const std::string name = fmt::format("{}{}", PLAYER_CUTIN_NAME, team);
    // Done before the checks below, so the team's old cut-in goes even when the new one can't be
    // shown.
    _root->removeChildByName(name);
    const engine::Vec2 position = getOtherPlayerSkillCutinPosition(team);
    // A position of exactly (0, 0) is taken to mean that this team has no place on the screen.
    if (position.x == 0 && position.y == 0)
        return;
    Node* cutin = LayoutCache::createNodeAndTimeline("skill/skill_cutin_multi.csb");
    auto* icon = NodeUtils::findChild<engine::Sprite>(cutin, "root/pq_icon");
    engine::SpriteFrame* picture = NodeUtils::loadSkillIconFrame(skill->skill_icon);
    engine::Timeline* timeline = LayoutCache::getTimelineFromNode(cutin);
    if (!icon || !picture || !timeline)
        return;
    icon->setFrame(picture);
    StageDirectionMusic::removeWhenEnds(cutin, "play");
    timeline->play("play", false);
    cutin->setPosition(position);
    _root->addChild(cutin, Z_GUEST_CUTIN, name);
}

// The player's cut-in is two nodes and both must go. The backdrop behind it is not touched here:
// it has no name and leaves on its own timer.
void StageLayer_Game::removeSkillCutin(bool player)
{
    if (player) {
        _root->removeChildByName(PLAYER_CUTIN_NAME);
        _root->removeChildByName(PLAYER_CUTIN_TITLE_NAME);
        return;
    }
    _root->removeChildByName(ENEMY_CUTIN_NAME);
}

// Lights and shades

void StageLayer_Game::_playSpotLightMotion(const std::string& name, const std::function<void()>&)
{
    // The motion name picks the light. "no" hides the battle light and plays the motion on both;
    // the three boss motions fade the battle light out and play on the talk light; any other name
    // fades the battle light in and plays there. Nothing happens unless both nodes and both
    // timelines exist.
    Node* light = _root->getChildByName(StageBackdrop::SPOTLIGHT_NAME);
    Node* talk = _root->getChildByName(StageBackdrop::TALK_SPOTLIGHT_NAME);
    engine::Timeline* lightTimeline = LayoutCache::getTimelineFromNode(light);
    engine::Timeline* talkTimeline = LayoutCache::getTimelineFromNode(talk);
    if (!light || !talk || !lightTimeline || !talkTimeline)
        return;
    if (name == "no") {
        light->setOpacity(0);
        lightTimeline->play(name, false);
        talkTimeline->play(name, false);
        return;
    }
    if (name == "boss_take_in" || name == "boss_take_out" || name == "boss_skill") {
        light->runAction(engine::act::fadeTo(SPOTLIGHT_FADE, 0));
        talk->setOpacity(255);  // made transparent with the backdrop; its own timeline lights it
        talkTimeline->play(name, false);
        return;
    }
    light->runAction(engine::act::fadeTo(SPOTLIGHT_FADE, 255));
    // Only "boss_battle" loops, as it stays on during the fight; the other motions run once.
    lightTimeline->play(name, name == "boss_battle");
}

// Builds a shade as large as the design rectangle and centred on it, without attaching it. A shade
// with an empty name can't be found by removeFadeSprite, so its creator has to see to its removal,
// as the player's attack does with removeSelf.
engine::Sprite* StageLayer_Game::_createFadeSprite(const std::string& name, engine::Rgb color, uint8_t opacity)
{
    engine::Sprite* sprite = engine::Sprite::createPlain(_designRect.size, color);
    sprite->setTag(EFFECT_TAG);
    sprite->setOpacity(opacity);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition({_designRect.size.width / 2, _designRect.size.height / 2});
    if (!name.empty())
        sprite->setName(name);
    return sprite;
}

// At most one shade per name: if one is already there, it stays as it is and the result is
// nullptr. That includes a shade still fading out, which keeps its name until it is gone. With
// seconds above 0 the shade starts transparent and fades to the opacity; otherwise it has it at
// once.
engine::Sprite* StageLayer_Game::setFadeSprite(const std::string& name, engine::Rgb color, uint8_t opacity,
                                               int32_t zOrder, float seconds)
{
    if (!name.empty() && _root->getChildByName(name))
        return nullptr;
    engine::Sprite* sprite = _createFadeSprite(name, color, seconds > 0 ? 0 : opacity);
    if (seconds > 0)
        sprite->runAction(engine::act::fadeTo(seconds, opacity));
    _root->addChild(sprite, zOrder);
    return sprite;
}

void StageLayer_Game::removeFadeSprite(const std::string& name, float seconds)
{
    Node* sprite = _root->getChildByName(name);
    if (!sprite)
        return;
    if (seconds <= 0) {
        sprite->removeFromParent();
        return;
    }
    // A fade-in may still be running, and it would pull the opacity the other way during the
    // fade-out.
    sprite->stopAllActions();
    sprite->runAction(engine::act::sequence({engine::act::fadeOut(seconds), engine::act::removeSelf()}));
}

// The turns

bool StageLayer_Game::onProductInspirationTurn(ProductQueueData* step)
{
    using enum GoStep;
    // Polled until it returns true. The first call starts the banner and moves to Showing, later
    // calls answer false, and the banner's end callback moves to Shown, which ends the step.
    if (step->stepAs<GoStep>() != Show)
        return step->stepAs<GoStep>() >= Shown;
    SoundUtils::playVoice(_controller->getCurrentTurnCount() > 1 ? VC_STG_GO_TURN : VC_STG_GO, VOICE_ID_NARRATION);
    if (_controller->isDirectionBossLight(step->value))
        _playSpotLightMotion("boss_battle");
    step->go(Showing);
    Node* go = _createNode_Go();
    if (!go)
        return true;
    _setTurnCountNode(go, 0);
    _setSpeedClearMissionNode(go, _controller->getCurrentTurnCount());
    // If the animation can't be started, no callback will come, so the step ends here instead of
    // waiting forever. The banner joins the stage only once the animation runs.
    if (!StageDirectionMusic::playThen(go, "play", [step, go] {
            step->go(Shown);
            go->removeFromParent();
        }))
        return true;
    _root->addChild(go, Z_GO);
    return false;
}

// Waits for the music to reach the fever part and then does all its work in one call. FeverEnd
// counts too, so a poll that comes after the Fever block has passed still gets through. In a
// connected multiplayer game the music is not waited for.
bool StageLayer_Game::onProductFeverTurn(ProductQueueData*)
{
    const int32_t block = _controller->getSoundBlockIndex();
    if (!_controller->isMultiPlayConnecting() && block != SoundBlock::Fever && block != SoundBlock::FeverEnd)
        return false;
    _controller->updateTurnRemainTime(true, true);
    if (_layerBomb)
        _layerBomb->setVisible(true);
    setFeverLevel(FeverLevel::Fever);
    onAbilityActionFromTurn(1);
    _controller->playSeInGame(SoundUtils::SE_INDEX2NAME(SE_GAME_TRFEV));
    return true;
}

// Has two waits: one for a block of the music in which the turn plate may appear, then one for
// Game0 or PRBreak together with the configured wait time. A connected multiplayer game skips the
// waits for the music but not the one for the time.
bool StageLayer_Game::onProductORVBattleTurn(ProductQueueData* step)
{
    const bool connected = _controller->isMultiPlayConnecting();
    const int32_t block = _controller->getSoundBlockIndex();
    if (step->stepAs<RankedTurnStep>() == RankedTurnStep::AwaitBlock) {
        const bool ready = block == SoundBlock::FeverEnd || block == SoundBlock::GameFill ||
                           block == SoundBlock::PRBreak || block == SoundBlock::PRBreak2;
        if (!connected && !ready)
            return false;
        _controller->updateTurnRemainTime(false, true);
        _createTurnPlate();
        step->go(RankedTurnStep::Hold);
        const StageTeamData* enemy = _controller->getEnemyTeam();
        // The damage the enemy is about to have taken, counting what is still pending. For
        // example, a value of 1200 with 300.5 pending gives 1500 after truncation, and an enemy
        // with 1500 hp counts as beaten.
        const int32_t coming = truncateToInt(step->value + (enemy ? enemy->pendingDamage : 0.0));
        _controller->updateCurrentBGMLevel(coming);
        StageEvent::sendEvent_setBgmLevel(_controller->getCurrentBGMLevel(), true);
        // A finishing blow sends the music to PRBreak, which the second wait also accepts, so the
        // turn goes on whether or not the enemy survives.
        if (enemy && coming >= enemy->hp)
            SoundUtils::changeStageBgmBlock(SoundBlock::PRBreak);
        return false;
    }
    if (!connected && block != SoundBlock::Game0 && block != SoundBlock::PRBreak)
        return false;
    return step->elapsed >= _controller->getSetting().orv_battle_wait_time;
}

// Runs through Attack, AwaitNumbers and Linger. The first call launches every attack or shows the
// miss, the next ones wait until all damage numbers have landed, and the last ones wait for
// ATTACK_TURN_END.
bool StageLayer_Game::onProductPlayerTurn(ProductQueueData* step)
{
    using enum PlayerTurnStep;
    if (step->stepAs<PlayerTurnStep>() == Attack) {
        // Moved on before any work, so the attack can't be launched twice.
        step->go(AwaitNumbers);
        // Counted ahead of the launch loop because each flight needs the total as well as its own
        // slot, and because a count of 0 makes the turn a miss.
        int32_t attackers = 0;
        for (const LauncherParam& launcher : _launchers)
            if (launcher.unit->pendingAttack.damage > 0)
                ++attackers;
        const int32_t combo = _controller->getComboCount(false);
        if (attackers > 0) {
            const StageTeamData* enemy = _controller->getEnemyTeam();
            const double coming = step->value + (enemy ? enemy->pendingDamage : 0);
            // The finishing cut-in takes the place of the ordinary attack voice.
            if (enemy && coming >= enemy->hp) {
                onProductEnemyFinishCutin(step);
            } else {
                _playVoice_playerAttack(combo);
            }
            // Switched on before the first number flies and off again in AwaitNumbers, when the
            // last one is done.
            _setEnemyDamageAccum(true);
            int32_t slot = 0;
            for (const LauncherParam& launcher : _launchers) {
                if (launcher.unit->pendingAttack.damage <= 0)
                    continue;
                playMotion_PlayerJump(launcher.unit, combo > 0 ? ATTACK_JUMP_DELAY : 0.0f);
                // A copy, as the unit's own pendingAttack is cleared a few lines below. It lives
                // only for this pass of the loop, and so does the pointer to it.
                SDamageResult result = launcher.unit->pendingAttack;
                const float flyTime = ATTACK_FLY_FIRST + ATTACK_FLY_STEP * static_cast<float>(slot);
                if (engine::Action* flight = createAction_EnemyHpDamageFromPlayerTurn(
                        &result, launcher.charaPosition + engine::Vec2{0, ATTACK_NUMBER_RISE}, flyTime, slot,
                        attackers))
                    step->actions.emplace_back(flight);
                // Cleared once launched, or the same damage would count again as an attacker next
                // time.
                launcher.unit->pendingAttack = {};
                // Only launchers with damage take a slot: with 500, 0 and 300 the slots are 0 and
                // 1, the flights take 0.2 s and 0.3 s, and the total is 2.
                ++slot;
            }
            if (combo > 0) {
                namespace act = engine::act;
                // The shade lasts 0.2 + 0.5 + 0.2 = 0.9 s, so it is gone before the dancers jump
                // at 1.1 s.
                engine::Sprite* shade = _createFadeSprite("", engine::colors::black, 0);
                shade->runAction(
                    act::sequence({act::fadeTo(ATTACK_SHADE_IN, ATTACK_SHADE), act::delay(ATTACK_SHADE_HOLD),
                                   act::fadeTo(ATTACK_SHADE_IN, 0), act::removeSelf()}));
                _root->addChild(shade, Z_ATTACK_SHADE);
                if (_comboCount)
                    _comboCount->playPlayerTurnComboBonusAction(_root, Z_COMBO_BONUS);
                _controller->resetComboCount();
            }
            hideSumCountNode();
            // Sent only for a turn that deals damage; a miss sends no attack event from here.
            if (_controller->isMultiPlayConnecting())
                if (NetworkLogic* session = NetworkLogic::getInstance())
                    session->sendAttackEvent();
        } else {
            if (Node* miss = LayoutCache::createNodeAndTimeline("stage/ui_05_damage_miss.csb")) {
                if (StageDirectionMusic::playThen(miss, "play", [miss] { miss->removeFromParent(); })) {
                    SoundUtils::playSe(SE_GAME_MISS);
                    _root->addChild(miss, Z_MISS);
                }
            }
            // Without a combo the counter is simply reset; with one, it plays its miss action
            // instead.
            if (combo < 1) {
                _controller->resetComboCount();
            } else {
                if (_comboCount)
                    _comboCount->playPlayerTurnMissAction();
            }
            hideSumCountNode();
        }
        return false;
    }
    if (step->stepAs<PlayerTurnStep>() == AwaitNumbers) {
        // A number taken off the stage before it landed has nothing more to wait for.
        if (!std::ranges::all_of(step->actions, [](const engine::Ref<engine::Action>& flight) {
                // An empty list passes as well, so after a miss this stage is over at the next
                // poll.
                return flight->isDone() || !flight->getTarget();
            }))
            return false;
        _setEnemyDamageAccum(false);
        step->go(Linger);
        return false;
    }
    return step->elapsed >= ATTACK_TURN_END;
}

// Nothing to show or wait for, so it ends at the first poll; the enemy's skills have their own
// steps below.
bool StageLayer_Game::onProductEnemyTurn(ProductQueueData*)
{
    return true;
}

// A player's skill: the whole stage holds its breath for the cut-in, then the skill runs

bool StageLayer_Game::onProductPlayerSkillOnEnter(ProductQueueData* step)
{
    using enum PlayerSkillEntryStep;
    // Both stages are tested one after the other in the same call, so with a pause time of 0 the
    // stage is stopped and released within a single poll.
    if (step->stepAs<PlayerSkillEntryStep>() == CutIn) {
        if (SoundPlayer* music = SoundUtils::getBgmPlayer(BGM_STG, false))
            music->requestPause(true);
        for (SoundPlayer* player : SoundUtils::getEnableSePlayers())
            player->requestPausePlayback(true);
        for (SoundPlayer* player : SoundUtils::getEnableVoicePlayers())
            player->requestPausePlayback(true);
        // The voice and the cut-in's sound are started after this point on purpose of order: the
        // loops above pause what is already playing and would silence them too.
        _skillPause(true);
        if (StageUnitData* unit = step->unit) {
            const StageTeamData* enemy = _controller->getEnemyTeam();
            // Strictly below, so an enemy at exactly 30 percent still gets the normal skill voice.
            const bool pinch = enemy && enemy->getHPPercent() < PINCH_PERCENT;
            SoundUtils::playVoice(pinch ? VC_STG_SKILL_HP : VC_STG_SKILL, unit->getVoiceID());
        }
        // A cut-in left from an earlier skill has the same names, so it must go before the new one
        // is added.
        removeSkillCutin(true);
        if (StageUnitData* unit = step->unit) {
            showSkillCutin(unit->getUBID(), step->skill, unit->getSkillLevel(), "", true);
            if (step->skill && !step->skill->se_cutin.empty())
                _controller->playSeInGame(step->skill->se_cutin);
        }
        step->go(Hold);
    }
    if (step->stepAs<PlayerSkillEntryStep>() == Hold) {
        if (step->elapsed < _controller->getSetting().skill_pause_time)
            return false;
        // The players are asked for again instead of being remembered, so those that came up
        // during the pause are included.
        for (SoundPlayer* player : SoundUtils::getEnableVoicePlayers())
            player->requestPausePlayback(false);
        for (SoundPlayer* player : SoundUtils::getEnableSePlayers())
            player->requestPausePlayback(false);
        if (SoundPlayer* music = SoundUtils::getBgmPlayer(BGM_STG, false))
            music->requestPause(false);
        _skillPause(false);
        // The step stays at the head of its channel for one more frame, in which the music already plays: the beat
        // clock goes on with it, or the battle would fall a frame behind the song at every cut-in.
        step->permission |= UpdateFlags::BeatClock | UpdateFlags::SkillClock;
        step->go(Resumed);
    }
    return true;
}

// Works once and ends in the same call: the effect is applied right away and does not wait for the
// screen's animation, which removes itself when it ends.
bool StageLayer_Game::onProductPlayerSkillRunning(ProductQueueData* step)
{
    if (step->stepAs<PlayerSkillRunStep>() != PlayerSkillRunStep::Run)
        return true;
    step->go(PlayerSkillRunStep::Ran);
    const SkillDataBase* skill = step->unit ? step->unit->getSkillBase() : nullptr;
    if (skill) {
        if (!skill->se_name.empty())
            _controller->playSeInGame(skill->se_name);
        if (!skill->csb_screen.empty())
            if (Node* screen = LayoutCache::createNodeAndTimeline(getCSBName_SkillBase(skill->csb_screen)))
                if (StageDirectionMusic::playThen(screen, "play", [screen] { screen->removeFromParent(); }))
                    _root->addChild(screen, Z_SKILL_SCREEN);
    }
    onSkillAction_UsePlayer(step->unit);
    return true;
}

// The enemy's skills: a shade and a light, then each action with its cut-in and its effect

bool StageLayer_Game::onProductEnemySkillOnEnter(ProductQueueData* step)
{
    // The shade is put up under a fixed name, by which onProductEnemySkillOnExit takes it down
    // again, so the two steps belong together.
    if (step->stepAs<EnemySkillEntryStep>() == EnemySkillEntryStep::Shade) {
        if (_enemySprite)
            _enemySprite->startSkillMotion();
        setFadeSprite(ENEMY_SKILL_FADE, engine::colors::black, SKILL_SHADE, Z_SKILL_FADE, SKILL_SHADE_TIME);
        _playSpotLightMotion("boss_skill");
        step->go(EnemySkillEntryStep::Shaded);
    }
    return step->elapsed > SKILL_SHADE_TIME;
}

bool StageLayer_Game::onProductEnemySkill(ProductQueueData* step)
{
    using enum EnemySkillStep;
    // Two gates hold every stage: the step must have been released by allowUpTo, and the time set
    // by a cut-in must be over. If a cut-in of 1.5 s starts at elapsed 1.0, the Screen stage runs
    // from 2.5.
    if (step->allowedStep < step->step || step->elapsed < step->waitUntil)
        return false;
    const StageUnitData* enemy = _controller->getUnitData(TeamIndex::Enemy, 0);
    const StageTeamData* team = _controller->getEnemyTeam();
    // Pending damage counts, so an enemy that is already beaten but whose bar has not dropped yet
    // does not use its skill.
    if (!team || team->hp - team->pendingDamage <= 0)
        return true;
    switch (step->stepAs<EnemySkillStep>()) {
    case CutIn: {
        // Only the low byte decides: 0x101 shows the cut-in, while 0x100 goes straight on to the
        // screen.
        if ((step->value & 0xFF) != 0) {
            step->waitUntil = step->elapsed;
            const auto shout = step->texts.find("shout_str");
            step->waitUntil +=
                showSkillCutin(enemy ? enemy->getUBID() : 0, step->skill, enemy ? enemy->getSkillLevel() : 0,
                               shout == step->texts.end() ? std::string() : shout->second, false);
        }
        step->allowUpTo(Screen);
        step->go(Screen);
        return false;
    }
    case Screen: {
        if (step->skill && !step->skill->se_name.empty())
            _controller->playSeInGame(step->skill->se_name);
        const std::string layout = step->skill ? getCSBName_SkillBase(step->skill->csb_screen) : std::string();
        Node* screen = layout.empty() ? nullptr : LayoutCache::createNodeAndTimeline(layout);
        engine::Timeline* timeline = LayoutCache::getTimelineFromNode(screen);
        // The step already points at Use, but the gate at the top keeps it shut until
        // allowUpTo(Use). Without a timeline that happens at once; otherwise the "skillover" event
        // or the end of "play" does it, so the effect can land in the middle of the animation.
        step->go(Use);
        if (!timeline) {
            step->allowUpTo(Use);
            return false;
        }
        if (enemy)
            for (auto* sprite : NodeUtils::findChildren<engine::Sprite>(screen, "//pq_chara"))
                if (engine::SpriteFrame* frame = CharaSprite::globalGetSpriteFrameFromIndex(enemy->getUBID(), 0))
                    sprite->setFrame(frame);
        timeline->setOnEvent([step](const engine::FrameEvent& event) {
            if (event.name == "skillover")
                step->allowUpTo(Use);
        });
        timeline->setOnEnd("play", [step, screen] {
            step->allowUpTo(Use);
            screen->removeFromParent();
        });
        timeline->play("play", false);
        _root->addChild(screen, Z_SKILL_SCREEN);
        return false;
    }
    // Any unknown step value also lands here, so the skill still takes effect and the queue moves
    // on.
    case Use:
    default: onSkillAction_UseEnemy(step->skill); return true;
    }
}

// The counterpart of the enter step: ends the enemy's motion, fades the shade out and waits until
// that fade is over.
bool StageLayer_Game::onProductEnemySkillOnExit(ProductQueueData* step)
{
    if (step->stepAs<EnemySkillExitStep>() == EnemySkillExitStep::Unshade) {
        if (_enemySprite)
            _enemySprite->endSkillMotion();
        removeFadeSprite(ENEMY_SKILL_FADE, SKILL_SHADE_TIME);
        step->go(EnemySkillExitStep::Unshaded);
    }
    return step->elapsed > SKILL_SHADE_TIME;
}
