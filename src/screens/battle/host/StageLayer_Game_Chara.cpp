/*
 * Puts the player's dancers and the enemy on the battle stage, runs the dancers' motions and plays
 * the team's voice lines. Setup gives each launcher a booth, a dancer and two stored positions,
 * and the motion and position methods later look a unit up in that same list. A unit's isOnStage
 * flag gates the motions: entering needs it clear and sets it, leaving needs it set and clears it,
 * and jumps and damage skip a unit without it. Player and enemy spots come from one stage plan,
 * loaded by whichever side asks first.
 */
#include "base/sound/SoundUtils.h"
#include "base/text/FormatText.h"
#include "battle/engine/controller/StageController.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/services/Random.h"
#include "screens/battle/chara/ColorTables.h"
#include "screens/battle/chara/EnemyCharaSprite.h"
#include "screens/battle/chara/PlayerBoothNode.h"
#include "screens/battle/chara/StageCharaSprite.h"
#include "screens/battle/crowd/PhraseLight.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "ui/nodes/LayoutCache.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr const char* STAGE_PLAN = "stage/ui_05_stage.csb";
constexpr const char* DANCER_LAYOUT = "stage/ui_05_pchara.csb";
constexpr const char* ENEMY_BOOTH = "stage/ui_05_ebooth.csb";
constexpr int32_t CACHE_PRIORITY = 10000;
// Shared by the dancers and the enemy sprite, so one tag covers both sides. It matches
// CACHE_PRIORITY in number only; the two are unrelated and can change separately.
constexpr int32_t PAUSED_BY_SKILLS_TAG = 10000;
// Z_BOOTH and Z_DANCER order children of _layerPlayer, while Z_ENEMY and Z_PHRASE_LIGHT order
// children of _root, so values from the two pairs don't compare directly.
constexpr int32_t Z_BOOTH = 20;
constexpr int32_t Z_DANCER = 10;
constexpr int32_t Z_ENEMY = 900;
constexpr int32_t Z_PHRASE_LIGHT = 1210;
/// The dancers' layout draws their pictures at half size, about the middle.
constexpr float DANCER_SCALE = 0.5f;
constexpr int32_t LOW_HP_PERCENT = 30;
constexpr int32_t LONG_CHAIN = 31;

// The list must not be empty, since there would be no valid index to draw; callers check that
// first. The result refers into the list and lasts only as long as that element does.
template <class T>
const T& pickUniformly(const std::vector<T>& items)
{
    return items[engine::Random::shared().below(static_cast<uint32_t>(items.size()))];
}

}  // namespace

// Booths and dancers

void StageLayer_Game::_setupPlayerBooths()
{
    // The plan has its own set of spots for each team size, so this counts every launcher, even
    // one whose booth can't be created and is skipped below.
    const auto count = static_cast<int32_t>(_launchers.size());
    for (LauncherParam& launcher : _launchers) {
        PlayerBoothNode* booth = PlayerBoothNode::create(launcher.unit);
        if (!booth)
            continue;
        booth->setPosition(_calcPlayerUnitEntryPosition(count, launcher.index + 1));
        // The booth is placed and attached before its inner nodes are measured, because their
        // world positions depend on the booth's own position and parent.
        _layerPlayer->addChild(booth, Z_BOOTH);
        launcher.booth = booth;

        // The dancer is a sibling of the booth, not its child, so the spot is converted into
        // _layerPlayer's space. The fallback, the booth's own position, is already in that space.
        const auto spotOf = [this, booth](const char* path) {
            const Node* node = booth->tryFind(path);
            return node ? _layerPlayer->toLocal(node->getWorldPosition()) : booth->getPosition();
        };
        const int32_t unitId = launcher.unit->getUBID();
        launcher.charaPosition = spotOf("//pq_chara");
        // The foot offset is in full-size picture units and has to shrink with the picture: a
        // foot_y of 40 takes 20 off y.
        if (const UnitSpriteInfo* sprite = ConstData::getInstance()->getUnitSpriteInfoFromUBID(unitId))
            launcher.charaPosition.y -= static_cast<float>(sprite->foot_y) * DANCER_SCALE;
        launcher.lightPosition = spotOf("//pq_light");

        StageCharaSprite* dancer = StageCharaSprite::create();
        dancer->setTag(PAUSED_BY_SKILLS_TAG);
        dancer->setup(_controller.get(), unitId, DANCER_LAYOUT);
        dancer->playAnime("init", false);
        dancer->setPosition(launcher.charaPosition);
        _layerPlayer->addChild(dancer, Z_DANCER);
        launcher.chara = dancer;
        updateCharaSpriteFrameFromUBID(booth, static_cast<uint32_t>(unitId), "//pq_chara", "", true);
    }
}

// Every enemy unit maps to the single enemy sprite, whatever its position. The result is null for
// no unit, for any other team, for a player unit not in _launchers, and for one whose dancer was
// never created, so callers must check it.
StageCharaSpriteBase* StageLayer_Game::getCharaSprite(const StageUnitData* unit) const
{
    if (!unit)
        return nullptr;
    if (unit->teamIndex == TeamIndex::Enemy)
        return _enemySprite.get();
    if (unit->teamIndex != TeamIndex::Player)
        return nullptr;
    for (const LauncherParam& launcher : _launchers)
        if (launcher.unit == unit)
            return dynamic_cast<StageCharaSpriteBase*>(launcher.chara);
    return nullptr;
}

void StageLayer_Game::updateUnitSpriteTime(float dt)
{
    for (const LauncherParam& launcher : _launchers)
        if (launcher.chara)
            launcher.chara->update(dt);
    if (_enemySprite)
        _enemySprite->update(dt);
}

void StageLayer_Game::updateCharaSpriteFrameFromUBID(Node* node, uint32_t ubid, const std::string& path,
                                                     const std::string& frame, bool centersFace)
{
    // Does nothing when the node is null or the path doesn't lead to a sprite.
    if (auto* sprite = node ? node->tryFind<engine::Sprite>(path) : nullptr)
        CharaSprite::setCharaSpriteFrameOnSprite(sprite, static_cast<int32_t>(ubid), frame, centersFace);
}

// Motions

bool StageLayer_Game::checkPlayMotionReturn_PlayerEnter(const StageUnitData* unit) const
{
    return unit && unit->teamIndex == TeamIndex::Player && getCharaSprite(unit) && !unit->isOnStage;
}

bool StageLayer_Game::checkPlayMotionReturn_PlayerExit(const StageUnitData* unit) const
{
    return unit && unit->teamIndex == TeamIndex::Player && getCharaSprite(unit) && unit->isOnStage;
}

// Every refusal comes before the first change, so false means no light, no sound and an untouched
// flag. A light that can't be created doesn't stop the entrance.
bool StageLayer_Game::playMotion_PlayerEnter(StageUnitData* unit)
{
    if (!checkPlayMotionReturn_PlayerEnter(unit))
        return false;
    auto* dancer = dynamic_cast<StageCharaSprite*>(getCharaSprite(unit));
    if (!dancer)
        return false;
    const engine::Rgb color = colorIndexToPhraseLightColor(static_cast<eColorIndex>(unit->getAttribute()));
    if (Node* light = PhraseLight::createPhraseLightNode(color, false, _controller->getTempoRatio())) {
        PhraseLight::setPhraseLightAction(light, "stage_in", true);
        light->setPosition(_getPhraseLightRootPosition(unit));
        _root->addChild(light, Z_PHRASE_LIGHT);
    }
    dancer->playMotionToIdle("in");
    _controller->playSeInGame(SoundUtils::SE_INDEX2NAME(SE_GAME_SEAT));
    unit->isOnStage = true;
    return true;
}

bool StageLayer_Game::playMotion_PlayerExit(StageUnitData* unit)
{
    if (!checkPlayMotionReturn_PlayerExit(unit))
        return false;
    const engine::Rgb color = colorIndexToPhraseLightColor(static_cast<eColorIndex>(unit->getAttribute()));
    if (Node* light = PhraseLight::createPhraseLightNode(color, false, _controller->getTempoRatio())) {
        PhraseLight::setPhraseLightAction(light, "stage_out", true);
        light->setPosition(_getPhraseLightRootPosition(unit));
        _root->addChild(light, Z_PHRASE_LIGHT);
    }
    // The check above has already established that this sprite exists. Unlike the other motions,
    // this one doesn't go through playMotionToIdle, as the dancer is leaving.
    getCharaSprite(unit)->playAnime("out", false, 1.0f);
    _controller->playSeInGame(SoundUtils::SE_INDEX2NAME(SE_GAME_ESCAPE));
    unit->isOnStage = false;
    return true;
}

// Without a delay the result is playMotionToIdle's own; with one, true means only that the motion
// was scheduled. A motion name missing from the dancer's timeline is refused at once.
bool StageLayer_Game::playMotion_PlayerAny(StageUnitData* unit, float delay, const std::string& motion)
{
    if (!unit || !unit->isOnStage)
        return false;
    auto* dancer = dynamic_cast<StageCharaSprite*>(getCharaSprite(unit));
    if (!dancer || !dancer->getTimeline() || !dancer->getTimeline()->hasAnimation(motion))
        return false;
    if (delay <= 0)
        return dancer->playMotionToIdle(motion);
    // The dancer runs its own wait, so that a skill's pause holds it too.
    dancer->runAction(engine::act::after(delay, [dancer, motion] { dancer->playMotionToIdle(motion); }));
    return true;
}

bool StageLayer_Game::playMotion_PlayerJump(StageUnitData* unit, float delay)
{
    return playMotion_PlayerAny(unit, delay, "small_jump");
}

// The amount only decides whether there is a reaction; its size doesn't change the motion.
void StageLayer_Game::playMotion_PlayerDamage(int32_t damage, bool noise)
{
    if (damage <= 0)
        return;
    for (const LauncherParam& launcher : _launchers) {
        if (!launcher.unit || !launcher.unit->isOnStage)
            continue;
        auto* dancer = dynamic_cast<StageCharaSprite*>(launcher.chara);
        if (!dancer)
            continue;
        if (noise) {
            dancer->playMotionToIdle("noise");
            continue;
        }
        // Drawn anew for each dancer, so a single hit can show both variants across the team.
        dancer->playMotionToIdle(engine::Random::shared().below(2) == 0 ? "damage_10" : "damage_11");
        dancer->setFrameChangeRate(100);
    }
}

// Where things stand

Vec2 StageLayer_Game::_getUnitRootPosition(const StageUnitData* unit) const
{
    // Only the enemy at position 0 has a spot of its own. Other enemies, a null unit and players
    // without a launcher get the middle of the design area, for example (640, 360) in a 1280 by
    // 720 one.
    if (unit && unit->teamIndex == TeamIndex::Enemy && unit->position == 0)
        return _enemyRootPosition;
    if (unit && unit->teamIndex == TeamIndex::Player)
        for (const LauncherParam& launcher : _launchers)
            if (launcher.unit == unit)
                return launcher.charaPosition;
    return {_designRect.size.width / 2, _designRect.size.height / 2};
}

Vec2 StageLayer_Game::_getUnitEffectRootPosition(const StageUnitData* unit) const
{
    // Effects on a dancer are centred on the spot that everything aimed at it flies to.
    return _getUnitRootPosition(unit);
}

// A unit without a launcher gets a default Vec2 here, not the middle of the design area as in
// _getUnitRootPosition.
Vec2 StageLayer_Game::_getPhraseLightRootPosition(const StageUnitData* unit) const
{
    if (unit && unit->teamIndex == TeamIndex::Player)
        for (const LauncherParam& launcher : _launchers)
            if (launcher.unit == unit)
                return launcher.lightPosition;
    return {};
}

// Numbers start at 1, hence the index + 1 in the caller: the second of three launchers looks up
// "player_3_2". If the plan can't be created, _stagePlan stays null and the next call tries again.
Vec2 StageLayer_Game::_calcPlayerUnitEntryPosition(int32_t count, int32_t number)
{
    if (!_stagePlan) {
        LayoutCache::loadData(STAGE_PLAN, CACHE_PRIORITY);
        _stagePlan = LayoutCache::createNode(STAGE_PLAN);
    }
    const Node* spot = _stagePlan ? _stagePlan->tryFind(formatText("player_%d_%d", count, number)) : nullptr;
    return spot ? spot->getPosition() : Vec2();
}

Vec2 StageLayer_Game::_calcEnemyUnitEntryPosition()
{
    if (!_stagePlan) {
        LayoutCache::loadData(STAGE_PLAN, CACHE_PRIORITY);
        _stagePlan = LayoutCache::createNode(STAGE_PLAN);
    }
    const Node* spot = _stagePlan ? _stagePlan->tryFind("enemy") : nullptr;
    return spot ? spot->getPosition() : Vec2();
}

// The enemy

void StageLayer_Game::_setupEnemySprite()
{
    // The sprite is created and placed once. Later calls keep it and only set it up again for the
    // current enemy.
    if (!_enemySprite) {
        _enemySprite = EnemyCharaSprite::create();
        _enemySprite->setCascadeOpacity(true);
        _enemySprite->setTag(PAUSED_BY_SKILLS_TAG);
        _enemyRootPosition = _calcEnemyUnitEntryPosition();
        _enemySprite->setPosition(_enemyRootPosition);
        _root->addChild(_enemySprite.get(), Z_ENEMY);
    }
    const StageUnitData* leader = _controller->getEnemyUnit();
    if (!leader)
        return;
    LayoutCache::loadData(ENEMY_BOOTH, CACHE_PRIORITY);
    _enemySprite->setup(_controller.get(), leader->getUBID(), static_cast<eColorIndex>(leader->getAttribute()),
                        ENEMY_BOOTH);
    SoundUtils::loadVoicePackFromVoiceID(false, leader->getVoiceID(), false);
}

void StageLayer_Game::_clearEnemySpriteEffects()
{
    // Only the effects inside the holders are removed; the holders stay in the layout.
    if (Node* layout = _enemySprite ? _enemySprite->getCsbNode() : nullptr)
        for (Node* holder : layout->findAll("//pq_effect_.*"))
            holder->removeAllChildren();
}

// Voices

void StageLayer_Game::_playVoice_playerDamage()
{
    if (_launchers.empty())
        return;
    const StageUnitData* unit = pickUniformly(_launchers).unit;
    const StageTeamData* team = _controller->getPlayerTeam();
    // The bound is exclusive: 29 percent picks the low-HP line, 30 the ordinary one. With no team
    // the ordinary line is used.
    const bool low = team && team->getHPPercent() < LOW_HP_PERCENT;
    SoundUtils::playVoice(low ? VC_STG_DAMAGE_HP : VC_STG_DAMAGE, unit->getVoiceID());
}

void StageLayer_Game::_playVoice_playerAttack(int32_t chain)
{
    if (_launchers.empty())
        return;
    const StageUnitData* unit = pickUniformly(_launchers).unit;
    // A chain of 30 still gets the ordinary attack line; 31 is the first to get the chain one.
    SoundUtils::playVoice(chain < LONG_CHAIN ? VC_STG_ATTACK : VC_STG_ATTACK_CHAIN, unit->getVoiceID());
}

void StageLayer_Game::_playVoice_playerLose()
{
    const StageTeamData* team = _controller->getPlayerTeam();
    if (!team || team->units.empty())
        return;
    // Drawn from the team's own units rather than the launchers. An entry can be null, and drawing
    // one means no voice this time.
    if (const StageUnitData* unit = pickUniformly(team->units))
        SoundUtils::playVoice(VC_STG_LOSE, unit->getVoiceID());
}

void StageLayer_Game::_playVoice_fever(bool plays)
{
    const StageTeamData* team = _controller->getPlayerTeam();
    if (!plays || !team || team->units.empty())
        return;
    if (const StageUnitData* unit = pickUniformly(team->units))
        SoundUtils::playVoice(VC_STG_FEVER, unit->getVoiceID());
}
