/*
 * Shows what the stage paid in by comparing the user data sent after it with what AccountData
 * still holds. checkShowPage decides whether there is anything to show; _initWork and
 * _createBaseCSB store the old and new figures, and startupAction builds one gated sequence that
 * flies the particles and then counts the labels up. Jewels and experience are animated, while the
 * chip gain is written once with the layout. A level reached during the count pauses the node that
 * runs the actions until the dialog closes. The comparison holds only while AccountData has the
 * old figures.
 */
#include "screens/result/ResultLayer_Experience.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/chart/ChartTypes.h"
#include "chrome/StatusBarNode.h"
#include "data/account/AccountData.h"
#include "data/master/AssetObjectData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/services/Random.h"
#include "parts/result/ResultSettingData.h"
#include "screens/result/DialogPlayerLevelUp.h"
#include "screens/result/ResultLayer.h"
#include "screens/result/ResultSettingJson.h"
#include "ui/Ui.h"
#include "ui/actions/GatedActions.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/pemo/text/Formats.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace engine::act;

namespace {

constexpr const char* JEWEL_PARTICLE_LAYOUT = "menu/06_result/csd/ui_06_anime_Jewel.csb";
constexpr const char* JEWEL_PARTICLE_PICTURE = "menu/06_result/particle/ui_06_particle03_%02d.png";
constexpr const char* EXP_PARTICLE_LAYOUT = "menu/06_result/csd/ui_06_particle_move.csb";
constexpr int32_t Z_PARTICLE = 1800;
// The jewel curve bends at a fifth of the way. Its random spread grows by SPREAD_STEP with each
// particle, up to MOST_SPREAD.
constexpr float CURVE_SHARE = 0.2f;
constexpr float SPREAD_STEP = 20;
constexpr float MOST_SPREAD = 200;
constexpr float EXP_WANDER = 50;
constexpr float EXP_WANDER_AT_START = 5;
constexpr float EXP_COUNT_SECONDS = 1.0f;

/// The timings when a page was given none.
const ResultSettingJson UNTIMED{.common_delay = 0.5, .count_unit_exp = 1.0, .jewel_move = 0.75, .jewel_delay = 0.02};

struct UserFigures {
    int32_t level = 0;
    int32_t exp = 0;
    int32_t chips = 0;
};

/// "u_user" of the user data; nothing when it cannot be read.
std::optional<UserFigures> readUser(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    // Assigned only after all three values have been read, so a read that throws leaves it empty
    // and callers never see half a record.
    std::optional<UserFigures> figures;
    json::attempt([&] {
        const json::Document document(text);
        const json::Value user = document.root()["u_user"];
        figures = UserFigures{user.get<int32_t>("level"), user.get<int32_t>("total_exp"), user.get<int32_t>("chips")};
    });
    return figures;
}

/// The jewels by colour 1 to 4 that "unit_exp" of the user data lists; none when the list cannot be read whole.
std::array<int32_t, ResultLayer_Experience::JEWEL_COLORS> readJewels(const std::string& text)
{
    std::array<int32_t, ResultLayer_Experience::JEWEL_COLORS> jewels{};
    const bool isWhole = json::attempt([&] {
        const json::Document document(text);
        for (const json::Value stack : document.root()["unit_exp"].elements()) {
            // The data id wins when a stack carries both ids.
            const int32_t color =
                stack.has("m_item_data_id") ? stack.get<int32_t>("m_item_data_id") : stack.get<int32_t>("m_item_id");
            // Ids outside 1 to 4 are no jewel colours and are passed over. Stacks of one colour
            // add up: 30 and 12 of colour 2 give 42 at index 1.
            if (color >= 1 && color <= ResultLayer_Experience::JEWEL_COLORS)
                jewels[static_cast<size_t>(color - 1)] += stack.get<int32_t>("num");
        }
    });
    // A list that breaks off partway would hold sums that are too low, so it is replaced by zeros,
    // which count as no gain.
    return isWhole ? jewels : decltype(jewels){};
}

int32_t heldJewels(int32_t color)
{
    return AccountData::getInstance()->getJewel(static_cast<eColorIndex>(color));
}

int32_t jewelLimit()
{
    const MGameBasicInfo* constants = ConstData::getInstance()->getMGameBasicInfo(MGameBasicInfo::MainId);
    // Without the constants the limit is the largest int32_t, so the std::min calls on the labels
    // change nothing.
    return constants ? constants->asset_limit_jewel_num : std::numeric_limits<int32_t>::max();
}

std::string amount(int64_t value)
{
    // The sign travels as a flag beside the magnitude. Since the parameter is 64 bits wide,
    // negating even the lowest int32_t does not overflow.
    return value < 0 ? Pemo::getAmountOfPropertyString(static_cast<uint64_t>(-value), true)
                     : Pemo::getAmountOfPropertyString(static_cast<uint64_t>(value));
}

float animationSeconds(const Timeline* timeline, std::string_view animation)
{
    // A missing timeline or animation counts as 0 seconds, so a delay built from it adds no wait.
    // Otherwise the frames are divided by the frame rate: frames 10 to 40 give 30 /
    // FRAMES_PER_SECOND.
    if (!timeline || !timeline->hasAnimation(animation))
        return 0;
    const FrameRange range = timeline->getAnimation(animation);
    return static_cast<float>(range.end - range.start) / engine::Timeline::FRAMES_PER_SECOND;
}

Vec2 worldPositionOf(const ui::Element& node)
{
    return node ? node->getWorldPosition() : Vec2();
}

}  // namespace

ResultLayer_Experience* ResultLayer_Experience::create()
{
    return make<ResultLayer_Experience>();
}

bool ResultLayer_Experience::checkShowPage(const ResultSettingData* setting)
{
    if (!setting)
        return false;
    // Unreadable user data means no page, since there is nothing to compare with.
    const std::optional<UserFigures> figures = readUser(setting->freqUsedUserData);
    if (!figures)
        return false;
    const UserData& user = AccountData::getInstance()->getUserData();
    // A difference in either direction counts here, while jewels below count only when they grow:
    // with 10 held, a listed 12 shows the page and a listed 8 does not.
    if (figures->level != static_cast<int32_t>(user.level) || figures->exp != static_cast<int32_t>(user.total_exp) ||
        figures->chips != user.chips)
        return true;
    const auto jewels = readJewels(setting->freqUsedUserData);
    for (int32_t color = 1; color <= JEWEL_COLORS; ++color)
        if (jewels[static_cast<size_t>(color - 1)] - heldJewels(color) > 0)
            return true;
    return false;
}

void ResultLayer_Experience::setup(ResultSettingData* setting, StatusBarNode* statusBar)
{
    _statusBar = statusBar;
    // Taken once, as the target of the experience particles; they do not follow the status bar if
    // it moves later. Without a level node the target is the default Vec2.
    _levelPosition = statusBar && statusBar->getLevelNode() ? statusBar->getLevelNode()->getWorldPosition() : Vec2();
    ResultLayer_Base::setup(setting);
}

// The work

void ResultLayer_Experience::_initWork()
{
    const AccountData& account = *AccountData::getInstance();
    // Old, shown and new figures all start from the account. If the user data cannot be read,
    // _analysisJson leaves them alone, the gains stay 0 and the experience steps are not queued.
    _player.oldLevel = _player.level = _player.newLevel = account.getLevel();
    _player.oldExp = _player.exp = _player.newExp = account.getExp();
    _analysisJson(_settingData ? _settingData->freqUsedUserData : std::string());
}

void ResultLayer_Experience::_analysisJson(const std::string& text)
{
    const std::optional<UserFigures> figures = readUser(text);
    if (!figures)
        return;
    _player.newLevel = figures->level;
    _player.newExp = figures->exp;
    // Looked up for the final experience; _updatePlayerWork replaces it with the record for the
    // shown experience as the count runs.
    _player.record = ConstData::getInstance()->getPlayerExperienceInfoFromExp(_player.newExp);
    _expGain = _player.newExp - _player.oldExp;
    _chipGain = figures->chips - static_cast<int32_t>(AccountData::getInstance()->getGameMoney());
}

Node* ResultLayer_Experience::_createBaseCSB()
{
    const ui::Element layout = ui::load(CSB_FILE_NAME);
    if (!layout)
        return nullptr;
    // The page is not on the scene yet: world positions are taken as if it stood at the origin, as it will.
    layout->setPosition(GameApp::getDesignRect().origin);
    const std::string text = _settingData ? _settingData->freqUsedUserData : std::string();
    const auto listed = readJewels(text);
    const int32_t limit = jewelLimit();
    for (int32_t color = 1; color <= JEWEL_COLORS; ++color) {
        JewelWork& jewel = _jewels[static_cast<size_t>(color - 1)];
        const std::string held = fmt::format("root/my_jewel/{:02}", color);
        jewel.label = layout[held + "/num"];
        jewel.heldIcon = worldPositionOf(layout[held + "/icon"]);
        jewel.before = heldJewels(color);
        // A listed amount below the held one counts as no gain: 10 held and 8 listed stay at 10,
        // while 15 listed gives 15. So after is not below before, and the label does not count
        // down.
        jewel.after = jewel.before + std::max(listed[static_cast<size_t>(color - 1)] - jewel.before, 0);
        _isAnyJewelGained = _isAnyJewelGained || jewel.after > jewel.before;
    }
    // Writes the old amounts into the labels of every colour, so it has to wait until the loop
    // above has found all of them.
    _updateJewelUI(0);
    for (int32_t color = 1; color <= JEWEL_COLORS; ++color) {
        JewelWork& jewel = _jewels[static_cast<size_t>(color - 1)];
        const std::string gained = fmt::format("root/get_jewel/{:02}", color);
        layout[gained + "/num"].setText(amount(std::min(jewel.after - jewel.before, limit)));
        jewel.gainedIcon = worldPositionOf(layout[gained + "/icon"]);
    }
    layout["root/chip/num"].setText(amount(_chipGain));
    layout["root/player_exp/num"].setText(amount(_expGain));
    _expLabelPosition = worldPositionOf(layout["root/player_exp"]);
    return layout;
}

// Counting up

void ResultLayer_Experience::_updateJewelUI(float progress)
{
    const int32_t limit = jewelLimit();
    for (const JewelWork& jewel : _jewels) {
        // Cuts towards zero, so the full amount appears only at the end: from 10 to 15, progress
        // 0.5 gives 12.5 and shows 12.
        const auto value = static_cast<int32_t>(std::trunc(
            static_cast<double>(jewel.before) + (jewel.after - jewel.before) * static_cast<double>(progress)));
        ui::Element label(jewel.label);
        label.setText(amount(std::min(value, limit)));
        // The colour follows the gain so far, 2 in a count from 10 that has reached 12, and not
        // the label's capped number. At progress 0 it gets 0, as for no change.
        NodeUtils::setParameterTextColor(jewel.label, progress > 0 ? value - jewel.before : 0);
    }
}

void ResultLayer_Experience::_updatePlayerWork(float progress)
{
    // Only forward steps pass. Repeated or smaller values are dropped, and so is NaN, because the
    // comparison is negated rather than turned round.
    if (!(progress > _player.progress))
        return;
    progress = std::clamp(progress, 0.f, 1.f);
    _player.progress = progress;
    // Calculated in double, which holds every int32_t exactly; float would lose single points in
    // large totals. At progress 1 the result is exactly newExp.
    const auto exp = static_cast<int32_t>(std::trunc(
        static_cast<double>(_player.oldExp) + static_cast<double>(progress) * (_player.newExp - _player.oldExp)));
    const PlayerExperienceInfo* record = ConstData::getInstance()->getPlayerExperienceInfoFromExp(exp);
    if (!record)
        return;
    // Compared with the level shown so far, so one step can cross several levels: from 5 to 7
    // gives levelsGained 2. The next rise overwrites that number, so _openLevelUp has to run after
    // each step to use it.
    if (record->lv > _player.level) {
        _player.levelsGained = record->lv - _player.level;
        _player.isLevelUpPending = true;
    }
    _player.exp = exp;
    _player.level = record->lv;
    _player.record = record;
}

void ResultLayer_Experience::_updatePlayerUI()
{
    StatusBarNode* statusBar = _statusBar.get();
    if (!statusBar || !_player.record)
        return;
    // The last two values are the ends of the current level's bar. A record with total_exp 1000
    // and next_exp 200 gives 1000 and 1200.
    statusBar->setDisplayedLevelExp(_player.level, _player.exp, _player.record->total_exp,
                                    _player.record->total_exp + _player.record->next_exp);
}

void ResultLayer_Experience::_openLevelUp()
{
    if (!_player.isLevelUpPending)
        return;
    // Cleared first, so the following steps of the count do not open the dialog again for the same
    // rise.
    _player.isLevelUpPending = false;
    Node* runner = _actionNode.get();
    // Stops the count where it is; the dialog's exit callback resumes it. The callback holds the
    // node weakly, because the page may be gone when the dialog closes.
    if (runner)
        runner->pauseActions();

    // The level before the rise. With level 7 and levelsGained 2 it is 5, and the dialog is given
    // 5 and 7.
    const int32_t from = _player.level - _player.levelsGained;
    ui::addDialog<DialogPlayerLevelUp>(ui::DialogPlace::onceSetUp(popupPlace(0)), nullptr,
                                       ui::setUpWith([&](DialogPlayerLevelUp& made) {
                                           made.setup(from, _player.level);
                                           made.setOnExit([weak = Weak<Node>(runner)] {
                                               if (Node* node = weak.get())
                                                   node->resumeActions();
                                           });
                                       }));

    int32_t refill = 0;
    int32_t most = 0;
    // Each level gained refills its own full stamina, and the starting level is left out. Going
    // from 5 to 7 with maxima of 52 at level 7 and 51 at level 6 gives refill 103 and most 52. A
    // level without a record adds nothing.
    for (int32_t level = _player.level; level > from; --level) {
        const PlayerExperienceInfo* record = ConstData::getInstance()->getPlayerExperienceInfoFromLv(level);
        if (!record)
            continue;
        refill += record->stamina_max;
        most = std::max(most, record->stamina_max);
    }
    if (StatusBarNode* statusBar = _statusBar.get())
        statusBar->setDisplayedStamina(statusBar->getDisplayedStamina() + refill, most);
    // The account gets the refill even when the status bar has gone; the bar only receives figures
    // to display.
    AccountData::getInstance()->incrementAsset(ServerObjectType_Stamina, 0, refill);
}

// Particles

int32_t ResultLayer_Experience::_jewelGainEffectCount(int32_t index) const
{
    const JewelWork& jewel = _jewels[static_cast<size_t>(index)];
    // One particle per jewel up to the cap: gains of 0, 2 and 40 give 0, 2 and 3.
    return std::clamp(jewel.after - jewel.before, 0, MOST_JEWEL_PARTICLES);
}

float ResultLayer_Experience::_jewelGainEffectTime() const
{
    int32_t most = 0;
    for (int32_t index = 0; index < JEWEL_COLORS; ++index)
        most = std::max(most, _jewelGainEffectCount(index));
    const ResultSettingJson& timings = _settingJson ? *_settingJson : UNTIMED;
    // Based on the colour with the most particles, as all colours start together. With the default
    // timings and 3 particles this is 0.75 + 0.02 * 3 = 0.81 seconds. The "in" and "out"
    // animations are not included, so the count can start while particles are still on screen.
    return static_cast<float>(timings.jewel_move + timings.jewel_delay * most);
}

int32_t ResultLayer_Experience::_playerExpEffectCount() const
{
    return std::clamp(_expGain, 0, MOST_EXP_PARTICLES);
}

Node* ResultLayer_Experience::_effectParent()
{
    // Experience particles go under the parent layer when there is one; jewel particles stay on
    // the page itself.
    return _parentLayer ? static_cast<Node*>(_parentLayer) : this;
}

void ResultLayer_Experience::_showJewelGainEffect()
{
    Node* runner = _actionNode.get();
    if (!runner)
        return;
    const ResultSettingJson& timings = _settingJson ? *_settingJson : UNTIMED;
    const auto gate = [this] { return _isSkipRequestedOrSkipping(); };
    int32_t started = 0;
    for (int32_t color = 1; color <= JEWEL_COLORS; ++color) {
        const JewelWork& jewel = _jewels[static_cast<size_t>(color - 1)];
        for (int32_t particle = 0; particle < _jewelGainEffectCount(color - 1); ++particle) {
            const ui::Element effect = ui::load(JEWEL_PARTICLE_LAYOUT, this, Z_PARTICLE);
            if (!effect)
                continue;
            effect->setPosition(jewel.gainedIcon);
            effect.hide();
            effect["root/sprite_move/pq_sprite"].setPicture(formatText(JEWEL_PARTICLE_PICTURE, color));
            auto* emitter = effect.find<ParticleSystem>("root/particle_move/particle");
            if (emitter)
                emitter->setPlacement(ParticleSystem::Placement::Free);

            // The control point lies a fifth along the way, plus a random shift along the swapped
            // components of way. For a way of (300, 400) that is (60, 80) from the start, shifted
            // along (0.8, 0.6) by at most 20 for the first particle and 60 for the third.
            const Vec2 way = jewel.heldIcon - jewel.gainedIcon;
            const Vec2 across = Vec2(CURVE_SHARE * way.y, CURVE_SHARE * way.x).normalized();
            const float spread = std::min(static_cast<float>(particle + 1) * SPREAD_STEP, MOST_SPREAD);
            const Vec2 control = jewel.gainedIcon + way * CURVE_SHARE + across * Random::shared().real(-spread, spread);
            Timeline* timeline = effect.getTimeline();
            // The later steps use the emitter after this function has returned, so they share
            // ownership of it.
            const Ref<ParticleSystem> heldEmitter = emitter;
            // Each particle stays hidden until its turn, jewel_delay after the one before, and
            // removes its own layout at the end, so no list of effects is kept.
            ActionList steps{delay(static_cast<float>(timings.jewel_delay * particle)),
                             show(),
                             call([timeline] {
                                 if (timeline)
                                     timeline->play("in", false);
                             }),
                             delay(animationSeconds(timeline, "in")),
                             call([timeline, heldEmitter] {
                                 if (timeline)
                                     timeline->play("loop", true);
                                 if (heldEmitter)
                                     heldEmitter->restart();
                             }),
                             bezierTo(static_cast<float>(timings.jewel_move), control, control, jewel.heldIcon),
                             call([timeline, heldEmitter] {
                                 if (timeline)
                                     timeline->play("out", false);
                                 if (heldEmitter)
                                     heldEmitter->stop();
                             }),
                             delay(animationSeconds(timeline, "out")),
                             removeSelf()};
            runner->runAction(on(effect.get(), CustomSequence::create(std::move(steps), gate)));
            ++started;
        }
    }
    // Silent when no layout could be loaded or the player is skipping.
    if (started > 0 && !_isSkipRequestedOrSkipping())
        SoundUtils::playSe(SE_SYS_RES_UEXP);
}

void ResultLayer_Experience::_showPlayerExpEffect()
{
    Node* runner = _actionNode.get();
    const int32_t count = _playerExpEffectCount();
    if (!runner || count < 1)
        return;
    const ResultSettingJson& timings = _settingJson ? *_settingJson : UNTIMED;
    const auto gate = [this] { return _isSkipRequestedOrSkipping(); };
    const Vec2 from = _expLabelPosition;
    const Vec2 to = _levelPosition;
    Random& random = Random::shared();
    for (int32_t particle = 0; particle < count; ++particle) {
        const ui::Element effect = ui::load(EXP_PARTICLE_LAYOUT, _effectParent(), Z_PARTICLE);
        if (!effect)
            continue;
        auto* emitter = effect.find<ParticleSystem>("Particle");
        if (emitter)
            emitter->setPlacement(ParticleSystem::Placement::Free);
        effect->setPosition(from);
        effect.hide();
        // One random pair shapes both ends of the curve, five times as wide at the start: 10 and
        // -20 move the first control point by (50, -100) and the second by (10, -20). The flight
        // itself still ends exactly at the level display.
        const float r1 = random.real(-EXP_WANDER, EXP_WANDER);
        const float r2 = random.real(-EXP_WANDER, EXP_WANDER);
        const Vec2 first(from.x + EXP_WANDER_AT_START * r1, from.y + EXP_WANDER_AT_START * r2);
        const Vec2 second(to.x + r1, to.y + r2);
        const Ref<ParticleSystem> heldEmitter = emitter;
        const auto flight = static_cast<float>(timings.jewel_move);
        // After the emitter stops, the effect waits for another flight time before it is removed,
        // so its remaining particles are not cut off at once.
        ActionList steps{delay(static_cast<float>(timings.jewel_delay * particle)),
                         show(),
                         sineIn(bezierTo(flight, first, second, to)),
                         call([heldEmitter] {
                             if (heldEmitter)
                                 heldEmitter->stop();
                         }),
                         delay(flight),
                         removeSelf()};
        // Run on the shared node rather than on the effect, so that the pause in _openLevelUp also
        // holds flights still under way when the count begins.
        runner->runAction(on(effect.get(), CustomSequence::create(std::move(steps), gate)));
    }
    if (!_isSkipRequestedOrSkipping())
        SoundUtils::playSe(SE_SYS_RES_UEXP);
}

// The direction

void ResultLayer_Experience::onEnterTransitionFinished()
{
    Node::onEnterTransitionFinished();
    startupAction();
}

void ResultLayer_Experience::startupAction()
{
    const ResultSettingJson& timings = _settingJson ? *_settingJson : UNTIMED;
    const auto pause = static_cast<float>(timings.common_delay);
    ActionList steps;
    if (_isAnyJewelGained) {
        steps.emplace_back(delay(pause));
        steps.emplace_back(call([this] { _showJewelGainEffect(); }));
        // The labels start counting only after the flight time has passed, so the numbers rise as
        // the jewels arrive.
        steps.emplace_back(delay(_jewelGainEffectTime()));
        steps.emplace_back(tween(static_cast<float>(timings.count_unit_exp), 0, 1,
                                 [this](float progress) { _updateJewelUI(progress); }));
    }
    if (_expGain > 0) {
        steps.emplace_back(delay(pause));
        steps.emplace_back(call([this] { _showPlayerExpEffect(); }));
        steps.emplace_back(
            delay(static_cast<float>(timings.jewel_move + timings.jewel_delay * _playerExpEffectCount())));
        // The order matters: the work sets the new level, the status bar shows it, and only then
        // may the dialog open and pause this very tween.
        steps.emplace_back(tween(EXP_COUNT_SECONDS, 0, 1, [this](float progress) {
            _updatePlayerWork(progress);
            _updatePlayerUI();
            _openLevelUp();
        }));
    }
    steps.emplace_back(delay(pause));
    // Reached on every path, even with no gain to animate, so the page can be left. Skipping is
    // turned off as the button comes on.
    steps.emplace_back(call([this] {
        _setSkipLayoutEnabled(false);
        _setButtonEnabled("btn_ok", true);
    }));
    Node* runner = engine::create<Node>();
    addChild(runner);
    // Set before the sequence runs, because the particle steps and _openLevelUp look the node up
    // through _actionNode and would start or pause nothing without it.
    _actionNode = runner;
    runner->runAction(CustomSequence::create(std::move(steps), [this] { return _isSkipRequestedOrSkipping(); }));
}
