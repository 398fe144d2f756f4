/*
 * Builds the battle's gauges and combo counter, and keeps the score, the drop counts and each
 * dancer's skill gauge in line with the controller. _createNode_Gauges makes the nodes and must
 * run before updateUINode has gauges to refresh. Each refresh compares the battle with what was
 * last shown, so rolls and gauge animations start on a change rather than on every frame. A
 * changed number is only handed to addCounter; its digits move when _updateCounterNode advances
 * the list of counters, so both updates have to be called.
 */
#include "base/text/FormatText.h"
#include "battle/engine/controller/StageController.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/text/Label.h"
#include "engine/widgets/LoadingBar.h"
#include "screens/battle/chara/ColorTables.h"
#include "screens/battle/chara/PlayerBoothNode.h"
#include "screens/battle/chara/StageCharaSpriteBase.h"
#include "screens/battle/crowd/PhraseLight.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "screens/battle/hud/FeverGaugeNode.h"
#include "screens/battle/hud/HPGaugeNodeAccessor.h"
#include "screens/battle/hud/UIComboCount.h"
#include "ui/Ui.h"
#include "ui/icons/IconPictures.h"

#include <cmath>
#include <numbers>

using engine::Node;

namespace {

constexpr int32_t Z_PLAYER_GAUGE = 0;  // in the player gauge's own layer
constexpr int32_t Z_ENEMY_GAUGE = 40001;
constexpr int32_t Z_FEVER_GAUGE = 40000;
constexpr int32_t Z_COMBO_COUNT = 3200;
constexpr int32_t Z_PHRASE_LIGHT = 1210;
constexpr int32_t GAUGE_CACHE_PRIORITY = 1234;
// The player's gauge lies under the booths, the enemy's under the status bar, clear of its battery figure.
constexpr engine::Vec2 PLAYER_GAUGE_SPOT{320, 62};
constexpr engine::Vec2 ENEMY_GAUGE_SPOT{320, 998};
// The fever gauge lies under the player's. The combo counter keeps to the left edge, left of where the charts' columns
// of targets run and above the leader's pending attack.
constexpr engine::Vec2 FEVER_GAUGE_SPOT{340, 20};
constexpr engine::Vec2 COMBO_COUNT_SPOT{68, 560};
constexpr float NUMBER_ROLL_SECONDS = 0.5f;
constexpr uint8_t GAUGE_NEUTRAL_TINT = 127;
constexpr int32_t BEATS_PER_BAR = 4;

// NotReady is 0 and is also the state given to new launchers. Held means the points are full and
// no cool time runs, yet the skill cannot be used at the moment.
enum SkillGaugeState : int32_t { GaugeNotReady, GaugeReady, GaugeReserved, GaugeHeld };

// The order of the tests sets the precedence: a reservation wins over being usable. With full
// points but no permission, a cool time of 3 gives GaugeNotReady and one of 0 gives GaugeHeld.
int32_t skillGaugeStateOf(const StageUnitData& unit, bool canUse)
{
    if (unit.isSkillReserved())
        return GaugeReserved;
    if (canUse)
        return GaugeReady;
    if (unit.isSkillPointFull())
        return unit.coolTime > 0 ? GaugeNotReady : GaugeHeld;
    return GaugeNotReady;
}

/// Grey that swells and fades with the beats of each bar, while the skill cools down.
uint8_t coolingGrey(double beat)
{
    const double whole = std::floor(beat);
    // The phase is the beat's place within its bar, and the cosine repeats every two beats. Beat 0
    // gives 255, beat 1 gives 127; beat 5.5 has phase 1.5, a cosine of 0, and so 191.
    const double phase = (beat - whole) + std::fmod(whole, BEATS_PER_BAR);
    const auto grey = static_cast<int32_t>(127 + (0.5 + 0.5 * std::cos(phase * std::numbers::pi)) * 128);
    return static_cast<uint8_t>(grey & 0xFF);
}

}  // namespace

// Rolling numbers

std::string StageLayer_Game::NodeCounter::format(int64_t value, bool separators)
{
    std::string digits = std::to_string(value);
    if (!separators)
        return digits;
    // Skips the minus sign, so that no comma follows it: "-123456" becomes "-123,456", not
    // "-,123,456".
    const size_t first = !digits.empty() && digits.front() == '-' ? 1 : 0;
    // Works from the right, so an inserted comma does not shift the places still to come.
    // "1234567" gets commas at 4 and then 1, giving "1,234,567". The index is signed because it
    // may step below zero.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > static_cast<std::ptrdiff_t>(first); at -= 3)
        digits.insert(static_cast<size_t>(at), 1, ',');
    return digits;
}

// Writes the value for the time left and returns false when the roll is over. From 100 to 200 in
// 0.5 seconds, a step of 0.125 leaves a share of 0.75 and shows 125. Once the time is used up the
// share is 0, so the last text is exactly the target.
bool StageLayer_Game::NodeCounter::advance(float dt)
{
    remaining -= dt;
    // A roll without length lands on its end at once.
    const double share = duration > 0 ? std::max(remaining / duration, 0.f) : 0.0;
    current = static_cast<int64_t>(static_cast<double>(to) + share * static_cast<double>(from - to));
    if (node)
        ui::Element(node.get()).setText(format(current, separators));
    return remaining > 0;
}

// Starts a roll, or redirects the one already running on this node. A running roll goes on from
// the number now on screen and ignores the given start: at 125 on the way to 200, a new target of
// 300 rolls from 125 over the full duration.
void StageLayer_Game::addCounter(Node* node, int64_t from, int64_t to, float duration, bool separators)
{
    if (!node)
        return;
    // One counter per node; two would write different numbers into the same text on each update.
    const auto found = std::ranges::find_if(
        _counters, [node](const engine::Ref<NodeCounter>& counter) { return counter->node.get() == node; });
    NodeCounter* counter = nullptr;
    if (found != _counters.end()) {
        counter = found->get();
        counter->from = counter->current;
    } else {
        counter = _counters.emplace_back(engine::make<NodeCounter>()).get();
        counter->from = counter->current = from;
    }
    counter->node = node;
    counter->remaining = counter->duration = duration;
    counter->to = to;
    counter->separators = separators;
}

void StageLayer_Game::_updateCounterNode(float dt)
{
    // The test itself advances each counter, and a finished one is dropped after writing its
    // target.
    std::erase_if(_counters, [dt](const engine::Ref<NodeCounter>& counter) { return !counter->advance(dt); });
}

// Gauges

std::unique_ptr<HPGaugeNodeAccessor> StageLayer_Game::createHPGaugeNodeAccessor(int32_t)
{
    // The accessor starts empty, whichever team is asked for; init then gives it the team's data
    // and its nodes.
    return std::make_unique<HPGaugeNodeAccessor>(nullptr, nullptr, nullptr, false);
}

void StageLayer_Game::_createNode_Gauges()
{
    _hpGauges.clear();
    _playerGauge = _createNode_PlayerHPGauge();
    if (_playerGauge) {
        _playerGauge->setPosition(PLAYER_GAUGE_SPOT);
        _layerPlayerGauge->addChild(_playerGauge, Z_PLAYER_GAUGE);
        auto accessor = createHPGaugeNodeAccessor(TeamIndex::Player);
        accessor->init(_controller->getUserDataSet(TeamIndex::Player), _playerGauge, _root, true);
        // A team gets an entry only if its gauge could be made, which is why lookups go through
        // getHPGaugeNodeAccessor.
        _hpGauges[TeamIndex::Player] = std::move(accessor);
    }
    LayoutCache::loadData("stage/ui_05_stage_ui_enemy3.csb", GAUGE_CACHE_PRIORITY);
    _enemyGauge = LayoutCache::createNodeAndTimeline("stage/ui_05_stage_ui_enemy3.csb");
    if (_enemyGauge) {
        _enemyGauge->setPosition(ENEMY_GAUGE_SPOT);
        _root->addChild(_enemyGauge, Z_ENEMY_GAUGE, "enemy_gauge");
        auto accessor = createHPGaugeNodeAccessor(TeamIndex::Enemy);
        accessor->init(_controller->getUserDataSet(TeamIndex::Enemy), _enemyGauge, _root, false);
        _hpGauges[TeamIndex::Enemy] = std::move(accessor);
    }
    _feverGauge = FeverGaugeNode::create();
    _feverGauge->setup(_controller.get());
    _feverGauge->setPosition(FEVER_GAUGE_SPOT);
    _root->addChild(_feverGauge, Z_FEVER_GAUGE);
    _comboCount = UIComboCount::create();
    _comboCount->setup(_controller.get());
    _comboCount->setPosition(COMBO_COUNT_SPOT);
    _root->addChild(_comboCount, Z_COMBO_COUNT);

    // Applies to the bars named "slider_" and something more, in both teams' gauges.
    for (Node* gauge : {_enemyGauge, _playerGauge})
        for (engine::LoadingBar* bar : NodeUtils::findChildren<engine::LoadingBar>(gauge, "//slider_.*")) {
            if (engine::NineSlice* picture = bar->getRenderer())
                picture->useProgram("color2");
            bar->setColor({GAUGE_NEUTRAL_TINT, GAUGE_NEUTRAL_TINT, GAUGE_NEUTRAL_TINT});
        }
    // Hearts fly to the player's gauge.
    if (const Node* anchor = _playerGauge ? _playerGauge->tryFind("root") : nullptr)
        _playerHpAnchor = anchor->getWorldPosition() - _designRect.origin;
}

// Returns null for a team without a gauge, so callers have to test the result.
HPGaugeNodeAccessor* StageLayer_Game::getHPGaugeNodeAccessor(int32_t key) const
{
    const auto found = _hpGauges.find(key);
    return found == _hpGauges.end() ? nullptr : found->second.get();
}

void StageLayer_Game::setHPGaugeSpeed(double scale)
{
    if (HPGaugeNodeAccessor* accessor = getHPGaugeNodeAccessor(TeamIndex::Player))
        accessor->setDeltaScale(scale);
}

void StageLayer_Game::_setHPGaugeIcon(bool player)
{
    const StageUnitData* leader = _controller->getUnitData(player ? TeamIndex::Player : TeamIndex::Enemy, 0);
    const UnitDataBase* record = leader ? ConstData::getInstance()->getUnitBase(leader->getUBID()) : nullptr;
    if (record) {
        if (engine::Texture* portrait = engine::textures().load(icons::charaPicture(record->unitsprite_id)))
            for (engine::Sprite* sprite :
                 NodeUtils::findChildren<engine::Sprite>(player ? _playerGauge : _enemyGauge, "//pq_chara"))
                sprite->setTexture(portrait);
    }
    // The element icon belongs to the enemy's gauge alone, and is set even if no portrait was
    // found.
    if (!player)
        _setHPGaugeElementIcon();
}

void StageLayer_Game::_setHPGaugeElementIcon()
{
    const StageUnitData* leader = _controller->getEnemyUnit();
    auto* icon = _enemyGauge ? _enemyGauge->tryFind<engine::Sprite>("//zokusei_icon") : nullptr;
    if (!leader || !icon)
        return;
    // The attribute fills two digits, so 3 picks the picture ending in "b03.png". If there is no
    // such frame, the icon keeps its present one.
    const std::string name =
        formatText("menu/00_common/ui_00_common/00_attributeicon_b%02d.png", leader->getAttribute());
    if (engine::SpriteFrame* frame = engine::spriteFrames().find(name))
        icon->setFrame(frame);
}

engine::Label* StageLayer_Game::_createLabel(const std::string& text, int32_t size) const
{
    return engine::Label::create(text, "fonts/Display.ttf", static_cast<float>(size));
}

engine::Label* StageLayer_Game::_createFGLabel(const std::string& text, int32_t size) const
{
    return engine::Label::create(text, "fonts/FGFont.ttf", static_cast<float>(size));
}

// The refresh of every frame

void StageLayer_Game::updateUINode(float dt, bool force)
{
    _updateCounters(force);
    for (const auto& [key, accessor] : _hpGauges)
        accessor->update(dt, _controller->getCurrentBar(), force);
    if (_feverGauge)
        _feverGauge->update(0);

    // Follows the number of launchers, as _updateLauncher uses launcher.index to reach its entry.
    // New entries start as not ready, so a skill usable from the start is still announced as just
    // ready.
    _skillGaugeStates.resize(_launchers.size(), GaugeNotReady);
    const bool fever = _controller->checkIsFever();
    for (const LauncherParam& launcher : _launchers)
        _updateLauncher(launcher, fever);
}

// The score and the drop counters roll to what they count now.
void StageLayer_Game::_updateCounters(bool force)
{
    if (_scoreNode) {
        const int64_t score = _controller->getScore();
        if (force || score != _shownScore) {
            addCounter(_getNodePtr(_scoreNode, "score/pq_num"), _shownScore, score, NUMBER_ROLL_SECONDS, true);
            // Holds the target of the roll, not the digits on screen, which may trail it for up to
            // half a second.
            _shownScore = score;
        }
    }
    if (_dropNode) {
        const auto& drops = _controller->getRecord().treasureDrops;
        for (auto [kind, shown, count, path] : {std::tuple{0, &_shownNormalDrops, drops[0], "drop/pq_num"},
                                                std::tuple{1, &_shownRareDrops, drops[1], "drop2/pq_num"}}) {
            // The mark goes with every refresh, so that a forced one does not leave it for the next.
            if (!takeDropCounterChange(kind) && !force)
                continue;
            addCounter(_getNodePtr(_dropNode, path), *shown, count, NUMBER_ROLL_SECONDS, false);
            *shown = count;
        }
    }
}

// A booth's skill gauge, its cool time and the dancer's glow in fever.
void StageLayer_Game::_updateLauncher(const LauncherParam& launcher, bool fever)
{
    // A booth without a gauge bar is skipped, and its dancer's fever glow with it.
    auto* bar = dynamic_cast<engine::LoadingBar*>(_getNodePtr(launcher.booth, "//pq_gauge"));
    if (!bar || !launcher.unit)
        return;
    const StageUnitData& unit = *launcher.unit;
    int32_t& shown = _skillGaugeStates[static_cast<size_t>(launcher.index)];
    const int32_t state = skillGaugeStateOf(unit, checkCanUseSkill(&launcher));
    // Only a change plays animations; doing so on every frame would keep restarting them.
    if (state != shown) {
        _showSkillGaugeState(launcher, state, shown);
        shown = state;
    }

    // During the cool time the bar shows the share still to wait, so 2 of 4 gives 50; after it,
    // the skill points.
    if (unit.coolTime > 0) {
        const uint8_t grey = coolingGrey(_controller->getCurrentBeat());
        bar->setColor({grey, grey, grey});
        // A cool time without a length shows as over.
        bar->setPercent(unit.coolTimeTotal > 0 ? static_cast<float>(unit.coolTime * 100 / unit.coolTimeTotal) : 100.f);
    } else {
        // Also clears the grey left over from the cool time.
        bar->setColor(engine::colors::white);
        bar->setPercent(launcher.getSkillPointPercent());
    }

    if (auto* dancer = dynamic_cast<StageCharaSpriteBase*>(launcher.chara)) {
        if (fever)
            dancer->enableEffect(StageCharaSpriteBase::EFFECT_PLAYING);
        else
            dancer->disableEffect(StageCharaSpriteBase::EFFECT_PLAYING);
    }
}

// A gauge's change of state plays on the booth and the gauge; one that has just become ready sounds and lights up.
void StageLayer_Game::_showSkillGaugeState(const LauncherParam& launcher, int32_t state, int32_t shown)
{
    // A booth that is not a PlayerBoothNode has no timelines here. The play helper then does
    // nothing, while the sound, the voice and the light still come.
    const StageUnitData& unit = *launcher.unit;
    const auto* booth = dynamic_cast<const PlayerBoothNode*>(launcher.booth);
    engine::Timeline* boothTimeline = booth ? booth->getBoothTimeline() : nullptr;
    engine::Timeline* gaugeTimeline = booth ? booth->getGaugeTimeline() : nullptr;
    const auto play = [](engine::Timeline* timeline, const char* animation, bool loop) {
        if (timeline)
            timeline->play(animation, loop);
    };
    switch (state) {
    case GaugeReserved:
        play(boothTimeline, "skill_on", false);
        play(gaugeTimeline, "skill_wait", true);
        break;
    case GaugeHeld:
        play(boothTimeline, "skill_on", false);
        play(gaugeTimeline, "skill_off", true);
        break;
    // The gauge has no animation for this state; its timeline stops where it is.
    case GaugeNotReady:
        play(boothTimeline, "skill_off", false);
        if (gaugeTimeline)
            gaugeTimeline->pause();
        break;
    // This is GaugeReady, the one state not named above.
    default:
        play(boothTimeline, "skill_on", false);
        // Coming from reserved or held, the gauge was full before, so it just loops. The chime,
        // the voice and the light are for a gauge that was not ready, such as one whose cool time
        // has just ended.
        if (shown != GaugeNotReady) {
            play(gaugeTimeline, "loop", true);
            break;
        }
        // Ready just now.
        SoundUtils::playSe(SE_GAME_SKL_RDY);
        play(gaugeTimeline, "in", false);
        SoundUtils::playVoice(VC_STG_SKILLCRG, unit.getVoiceID());
        // The light takes its colour from the dancer's attribute.
        const engine::Rgb color = colorIndexToPhraseLightColor(static_cast<eColorIndex>(unit.getAttribute()));
        if (Node* light = PhraseLight::createPhraseLightNode(color, false, _controller->getTempoRatio())) {
            light->setPosition(launcher.lightPosition);
            _root->addChild(light, Z_PHRASE_LIGHT);
            PhraseLight::setPhraseLightAction(light, "skill", true);
        }
        break;
    }
}
