/*
 * Turns the strokes of one finger into chains of targets, skill launches and noise damage, and
 * builds, ages and draws the targets. The touch callbacks record the finger's path in _touch;
 * updateTouchParam then tests that path against the targets and moves the touch state on, and
 * lifting the finger hands a Selecting chain over as an action queue. _touch holds target ids
 * rather than pointers, so a target that has left _board->inspirations is just not found any more.
 * Targets join that list on an Appear event and are erased by updateInspirationTime once their
 * action has finished.
 */
#include "base/sound/SoundPlayer.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/chart/TargetKinds.h"
#include "battle/engine/chart/TurnDataManager.h"
#include "battle/engine/chart/player/TurnDataAccessor.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageEvent.h"
#include "battle/engine/records/DropListManager.h"
#include "battle/engine/records/StageSkillData.h"
#include "battle/engine/records/StageTeamData.h"
#include "battle/engine/records/StageUnitData.h"
#include "data/master/records/SkillRecords.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RenderTarget.h"
#include "engine/text/Label.h"
#include "engine/widgets/Panel.h"
#include "screens/battle/board/CommonColor.h"
#include "screens/battle/board/InspirationNode.h"
#include "screens/battle/board/StageBoard.h"
#include "screens/battle/chara/ColorTables.h"
#include "screens/battle/crowd/BgmEqualizerManager.h"
#include "screens/battle/host/StageLayer_Game.h"
#include "screens/battle/view/EffectManager.h"
#include "sound/Player.h"
#include "ui/nodes/LayoutCache.h"

#include <fmt/format.h>

using engine::Vec2;

namespace {

// The layers under _root, from back to front: the shadow lies below the targets, the chain counter
// above them, and the noise effect on top of these.
constexpr int32_t Z_INSPIRATION_SHADOW = 2100;
constexpr int32_t Z_INSPIRATIONS = 2300;
constexpr int32_t Z_SELECT_COUNT = 2600;
constexpr int32_t Z_NOISE_EFFECT = 2900;
constexpr int32_t NOISE_EFFECT_TAG = 10000;
// Handed to setBanTime for each target that a noise touch knocks out of the chain.
constexpr float BAN_SECONDS = 2;
constexpr const char* NOISE_EFFECT = "stage/noise_ef.csb";
constexpr const char* SUMMON_EFFECT = "stage/inspiration_summon_ef.csb";
constexpr int32_t SUMMON_CACHE_PRIORITY = 1234;

constexpr uint8_t SELECT_COUNT_OPACITY = 172;
constexpr float SELECT_COUNT_SCALE = 1.5f;
constexpr float SELECT_COUNT_RISE = 80;
constexpr int32_t SELECT_COUNT_MAX = 999;

constexpr uint8_t SHADOW_OPACITY = 64;
constexpr Vec2 SHADOW_OFFSET{20, -20};

constexpr float SELECT_LINE_WIDTH = 12;
constexpr uint8_t SELECT_LINE_OPACITY = 200;

// The selector and AISAC controls of the selection sounds.
constexpr const char* COLOR_SELECTOR = "Color";
// The level controls run from 13 to 18. _playSelectSe picks one of them by BGM level and holds the
// others at 1.
constexpr int32_t FIRST_LEVEL_CONTROL = 13;
constexpr int32_t LEVEL_CONTROL_COUNT = 6;
constexpr int32_t CHAIN_CONTROL = 11;

// Skills that fever would make pointless.
constexpr std::array SKILLS_BARRED_IN_FEVER{10002, 10032, 10033};

/// The selector label of each colour, from rainbow to heart.
constexpr std::array<const char*, 6> COLOR_LABELS{"Rainbow", "Blue", "Green", "Red", "Yellow", "Heart"};

void setControlIfChanged(sound::Player& player, int32_t control, float value)
{
    // The comparison is exact, so the write is skipped only when the control already holds this
    // very value.
    if (player.control(control) != value)
        player.setControl(control, value);
}

}  // namespace

// Launchers

bool StageLayer_Game::LauncherParam::canUseSkill() const
{
    // The null checks come first because the later terms dereference the unit. A skill that is
    // already reserved doesn't count as usable, so a second tap can't queue it again while the
    // first is waiting.
    return unit && unit->getSkillBase() && unit->coolTime <= 0 && !unit->isSkillReserved() &&
           unit->skillPoint >= unit->getSkillPointMax();
}

float StageLayer_Game::LauncherParam::getSkillPointPercent() const
{
    if (!unit || !unit->getSkillBase())
        return 0;
    // The rate is scaled to percent, so 0.5 gives 50. A launcher without a unit or a skill reads
    // as 0.
    return static_cast<float>(unit->getSkillPointRate() * 100);
}

bool StageLayer_Game::LauncherParam::containsPointBooth(const Vec2& screenPoint) const
{
    if (!booth)
        return false;
    const engine::Node* area = booth->tryFind("//pq_collision");
    if (!area)
        return false;
    // The point arrives in screen coordinates and is compared in the area's own space, where the
    // rectangle starts at the origin.
    const Vec2 local = area->toLocal(screenPoint);
    return engine::Rect({}, area->getBoundingBox().size).contains(local);
}

engine::Rect StageLayer_Game::LauncherParam::getCollisionRect(const Vec2& offset) const
{
    if (!booth)
        return {};
    const engine::Node* area = booth->tryFind("//pq_collision");
    if (!area)
        return {};
    engine::Rect rect = area->getBoundingBox();
    // The box keeps its size but is moved to the world position less the offset: an area at (300,
    // 40) with offset (100, 0) gives an origin of (200, 40). Without a booth or a collision area
    // the rectangle is empty.
    rect.origin = area->getWorldPosition() - offset;
    return rect;
}

bool StageLayer_Game::checkCanUseSkill(const LauncherParam* launcher) const
{
    if (!launcher || !launcher->canUseSkill())
        return false;
    // The skill can be dereferenced here without a check because canUseSkill has already required
    // both the unit and its skill. The bar goes by effect type, not by skill id.
    if (_controller->checkIsFever())
        if (const SkillDataBase* skill = launcher->unit->getSkillBase();
            std::ranges::find(SKILLS_BARRED_IN_FEVER, skill->ef_type) != SKILLS_BARRED_IN_FEVER.end())
            return false;
    return true;
}

// The finger

bool StageLayer_Game::onTouchBegan(const engine::Touch& touch)
{
    // Only the touch with id 0 is followed; the moved and ended callbacks ignore the others too,
    // so a second finger can't disturb a running chain.
    if (touch.id != 0)
        return false;
    // The reset must come first, since it zeroes controlId and clears the trace that the next
    // lines fill.
    touchParamInit(&_touch);
    _touch.controlId = static_cast<uint32_t>(genObjectID());
    _touch.state = TouchParam::Began;
    // Touch positions are kept relative to the design rectangle, the space the targets are
    // compared in. updateTouchParam adds the origin back for the booths, which are tested in
    // screen coordinates.
    _touch.position = touch.location - _designRect.origin;
    _touch.tracePoints.push_back(_touch.position);
    return true;
}

void StageLayer_Game::onTouchMoved(const engine::Touch& touch)
{
    if (touch.id != 0)
        return;
    // Points are only collected here. They are tested together in the next updateTouchParam, so
    // several moves between two updates lose no part of the path.
    _touch.tracePoints.push_back(touch.location - _designRect.origin);
}

void StageLayer_Game::onTouchEnded(const engine::Touch& touch)
{
    if (touch.id != 0)
        return;
    // The queue has to be built before the reset, which clears the selected ids. In any other
    // state there is no chain to act on, and the touch is simply dropped.
    if (_touch.state == TouchParam::Selecting)
        createActionQueue_FromTouchParam(&_touch, _controller->checkIsFever(), false);
    touchParamInit(&_touch);
}

void StageLayer_Game::touchParamInit(TouchParam* touch)
{
    // Borrows the chain clean-up of the noise state and then overwrites that state with Idle, so
    // the order of these two lines matters.
    touchParamSetPendingNoise(touch);
    touch->state = TouchParam::Idle;
    touch->tracePoints.clear();
    touch->position = {};
}

void StageLayer_Game::touchParamSetPendingNoise(TouchParam* touch)
{
    touch->state = TouchParam::PendingNoise;
    // The nodes are looked up through selectedIds, so they must be deselected before the ids are
    // cleared; otherwise they would stay marked as selected with no chain owning them.
    for (InspirationNode* node : getInspirationNodeFromIDs(touch->selectedIds))
        node->setSelected(false);
    touch->selectedIds.clear();
    touch->chainColor = -1;
    touch->selectedCount = 0;
    touch->controlId = 0;
}

void StageLayer_Game::touchParamAddSelectTarget(TouchParam* touch, InspirationNode* node)
{
    // Makes adding idempotent: the hit list can name the same target more than once, when several
    // pieces of the path cross it, and the chain must count it once.
    if (node->isSelected() || touch->isSelected(node->getID()))
        return;
    node->setSelected(true);
    node->setActionID(static_cast<int32_t>(touch->controlId));
    touch->selectedIds.push_back(node->getID());
    // The first target sets the chain's colour, and a rainbow chain takes over the colour of the
    // next target added. Any other chain keeps the colour it has.
    if (touch->selectedCount < 1 || touch->chainColor == static_cast<int32_t>(eColorIndex::Rainbow))
        touch->chainColor = static_cast<int32_t>(node->getColorIndex());
    ++touch->selectedCount;
}

void StageLayer_Game::touchParamCalcSelectColor(TouchParam* touch)
{
    // The result is the colour of the last target found, except that the first one beyond Yellow
    // in the enum ends the search and wins. An empty chain gives -1, meaning no colour yet.
    touch->chainColor = -1;
    for (const InspirationNode* node : getInspirationNodeFromIDs(touch->selectedIds)) {
        touch->chainColor = static_cast<int32_t>(node->getColorIndex());
        if (node->getColorIndex() > eColorIndex::Yellow)
            break;
    }
}

void StageLayer_Game::touchParamCancelAll()
{
    touchParamInit(&_touch);
}

void StageLayer_Game::updateTouchParam()
{
    // Targets that are gone or can no longer be touched drop out before anything uses the chain.
    // selectedCount is left as it is, so it counts the targets taken since the chain began rather
    // than those still held.
    std::erase_if(_touch.selectedIds, [this](uint32_t id) {
        const InspirationNode* node = getInspirationNodeFromID(id);
        return !node || !node->canTouchTest(false);
    });
    // Label and line are drawn from the position left by the previous pass, before the new trace
    // points are read.
    _updateSelectCount(0);
    // An empty trace means that no touch has been recorded since the last reset, so the turn data
    // keeps the last position it was given.
    if (!_touch.tracePoints.empty()) {
        _touch.position = _touch.tracePoints.back();
        _controller->getTurnDataManager().setTouchPosition(_touch.position);
    }
    const Vec2 screenPoint = _touch.position + _designRect.origin;

    const uint32_t flags = getUpdateFlags();
    const bool targets = flags & UpdateFlags::TargetTouches;
    const bool booths = flags & UpdateFlags::BoothTouches;
    switch (_touch.state) {
    case TouchParam::Began:
        if (targets)
            touchTestToInspiration(&_touch, false);
        // Targets take precedence over booths: once the hit test has started a chain or hit noise,
        // the state is no longer Began and no skill is launched by the same tap.
        if (_touch.state == TouchParam::Began && booths)
            for (LauncherParam& launcher : _launchers)
                if (launcher.containsPointBooth(screenPoint) && checkCanUseSkill(&launcher)) {
                    pushSkillQueue_UsePlayer(launcher.unit);
                    // The state becomes Idle, so the check after the loop doesn't turn this touch
                    // into a trace, and sliding on from the booth selects nothing.
                    touchParamInit(&_touch);
                    break;
                }
        // Without TargetTouches the touch stays Began, so a finger put down while targets are
        // locked is still tested as a fresh touch once they open.
        if (targets && _touch.state == TouchParam::Began)
            _touch.state = TouchParam::Tracing;
        break;
    case TouchParam::PendingNoise:
        // After a noise hit the finger is immune to noise until it picks up a target, which makes
        // the state Selecting again. Without this, a finger resting on the noise would be hurt at
        // each update.
        if (targets)
            touchTestToInspiration(&_touch, true);
        break;
    case TouchParam::Tracing:
    case TouchParam::Selecting:
        if (targets)
            touchTestToInspiration(&_touch, false);
        break;
    default: break;
    }

    // The last point is kept as the start of the next segment, so the path has no gap between
    // updates: after A, B, C only C stays, and a move to D then tests C-D. The check is needed
    // because a reset above may have emptied the trace.
    if (!_touch.tracePoints.empty()) {
        _touch.position = _touch.tracePoints.back();
        _touch.tracePoints.erase(_touch.tracePoints.begin(), _touch.tracePoints.end() - 1);
    }
}

// Hit tests

void StageLayer_Game::makeInspirationTouchList(TouchParam* touch, std::vector<InspirationNode*>& list) const
{
    list.clear();
    if (!engine::Rect({}, _designRect.size).contains(touch->position))
        return;
    const std::vector<Vec2>& points = touch->tracePoints;
    for (const engine::Ref<InspirationNode>& node : _board->inspirations) {
        if (!node || !node->canTouchTest(true))
            continue;
        // The radius depends on the length of the chain so far; zero or less makes the target
        // untouchable.
        const float radius = node->getTouchRadius(static_cast<int32_t>(touch->selectedIds.size()));
        if (radius <= 0)
            continue;
        const Vec2 at = node->getPosition();
        // A single point forms no segment, so the plain distance to it decides.
        if (points.size() < 2) {
            const Vec2 from = points.empty() ? touch->position : points.front();
            if (from.distance(at) <= radius)
                list.push_back(node.get());
            continue;
        }
        // Whole segments are tested rather than points, so a quick swipe from (0, 0) to (200, 0)
        // still catches a target at (100, 10) with a radius of 20. A target near two segments is
        // listed twice.
        for (size_t i = 1; i < points.size(); ++i)
            if (distance_ls_p(points[i], points[i - 1], at) <= radius)
                list.push_back(node.get());
    }
    const Vec2 finger = touch->position;
    // The farthest target comes first and the one nearest the finger last, so a chain made in one
    // pass runs towards the finger.
    std::ranges::sort(list, [finger](const InspirationNode* a, const InspirationNode* b) {
        return a->getPosition().distance(finger) > b->getPosition().distance(finger);
    });
}

int32_t StageLayer_Game::touchTestToInspirationSub(const TouchParam* touch, const InspirationNode* node) const
{
    // The answer is 2 for noise, 1 for a target that may join the chain and 0 for one to ignore.
    // Noise is checked first, so it counts whatever the chain's colour; souls can't be chained by
    // touch.
    const eInspirationType type = node->getInspirationType();
    if (checkTypeIsNoise(type))
        return 2;
    if (checkTypeIsSoul(type))
        return 0;
    return touch->chainColor == -1 || touch->chainColor == static_cast<int32_t>(node->getColorIndex()) ? 1 : 0;
}

void StageLayer_Game::touchTestToInspiration(TouchParam* touch, bool noiseImmune)
{
    std::vector<InspirationNode*> candidates;
    makeInspirationTouchList(touch, candidates);
    if (candidates.empty())
        return;

    // Sounds are gathered over the loop and played once after it, so a swipe across five targets
    // doesn't start five sounds.
    int32_t firstCount = 0;
    int32_t firstColor = 0;
    int32_t chainCount = 0;
    int32_t lineColor = 0;
    int32_t noiseHits = 0;
    Vec2 noisePosition;
    const auto playNoiseEffect = [this](Vec2 at) {
        if (engine::Node* effect = EffectManager::playDisposable(NOISE_EFFECT, "play", _root, Z_NOISE_EFFECT)) {
            effect->setTag(NOISE_EFFECT_TAG);
            effect->setAnchorPoint({0.5f, 0.5f});
            effect->setPosition(at);
        }
    };

    for (InspirationNode* node : candidates) {
        switch (touchTestToInspirationSub(touch, node)) {
        case 1:
            touch->state = TouchParam::Selecting;
            // This may change chainColor, and the next candidate is judged by the new value. With
            // no chain yet, a blue target followed by a red one in the same pass selects only the
            // blue.
            touchParamAddSelectTarget(touch, node);
            if (touch->selectedCount == 1) {
                ++firstCount;
                if (firstColor == 0)
                    firstColor = touch->chainColor;
            } else if (touch->selectedCount > 1) {
                chainCount = touch->selectedCount;
                if (lineColor == 0)
                    lineColor = touch->chainColor;
            }
            break;
        case 2:
            if (noiseImmune)
                break;
            // Each target of the broken chain is released and banned for a while. This has to
            // precede touchParamSetPendingNoise, which clears the ids the lookup needs.
            for (InspirationNode* released : getInspirationNodeFromIDs(touch->selectedIds)) {
                released->setSelected(false);
                released->setBanTime(BAN_SECONDS);
                released->resetActionID();
                playNoiseEffect(released->getPosition());
            }
            playNoiseEffect(node->getPosition());
            touchParamSetPendingNoise(touch);
            ++noiseHits;
            noisePosition = node->getPosition();
            break;
        default: break;
        }
    }

    _playSelectSe(SE_GAME_TOUCH, firstCount, firstColor);
    _playSelectSe(SE_GAME_LINE, chainCount, lineColor);
    // The penalty is applied once per pass however many noises were hit, and the damage is shown
    // at the last one.
    if (noiseHits == 0)
        return;
    _controller->playSeInGame(SoundUtils::SE_INDEX2NAME(SE_GAME_NTOUCH));
    _controller->addNoiseTouchLevelDrop();
    _controller->updateCurrentBGMLevelNoiseTouch(true);
    // The level is read after the noise update, so the event carries the level that results from
    // it.
    StageEvent::sendEvent_setBgmLevel(_controller->getCurrentBGMLevel(), true);
    const int32_t damage = _controller->calcPlayerHpDamageFromNoiseTouch();
    createAction_PlayerHpDamage(damage, noisePosition, eColorIndex::None, true);
    playMotion_PlayerDamage(damage, true);
    _controller->addRecord_NoiseTouch(1, damage);
}

// What the chain shows and sounds like

void StageLayer_Game::_updateSelectCount(int32_t index)
{
    // Only index 0 has a label. Returning here skips the line as well.
    if (index != 0 || !_selectCountLabel)
        return;
    engine::Label* label = _selectCountLabel.get();
    if (_touch.selectedCount < 1 || _controller->checkIsFever()) {
        // The label is only detached; _selectCountLabel keeps it, and it is attached again for the
        // next chain. In fever the count is hidden, while the line below is still drawn.
        if (label->getParent())
            label->removeFromParent();
    } else {
        if (!label->getParent()) {
            _root->addChild(label, Z_SELECT_COUNT);
            label->setVisible(true);
            label->setOpacity(SELECT_COUNT_OPACITY);
            label->setScale(SELECT_COUNT_SCALE);
        }
        label->setPosition(_touch.position + Vec2{0, SELECT_COUNT_RISE});
        // The display stops at 999, though the count itself goes on: 1200 selected targets show as
        // 999.
        label->setString(fmt::format("{}", std::min(_touch.selectedCount, SELECT_COUNT_MAX)));
        label->setTextColor(colorIndexToCommonTextColor(static_cast<eColorIndex>(_touch.chainColor)));
    }

    if (!_selectLine)
        return;
    auto* line = static_cast<engine::DrawNode*>(_selectLine);
    line->clear();
    const std::vector<InspirationNode*> chain = getInspirationNodeFromIDs(_touch.selectedIds);
    if (chain.empty() || _touch.chainColor < 0)
        return;
    engine::Rgba color = colorIndexToCommonColor(static_cast<eColorIndex>(_touch.chainColor));
    color.a = SELECT_LINE_OPACITY;
    for (size_t i = 1; i < chain.size(); ++i)
        line->drawLine(chain[i - 1]->getPosition(), chain[i]->getPosition(), SELECT_LINE_WIDTH, color);
    // The last stretch runs from the newest target still held to the finger, so even a chain of
    // one shows a line.
    line->drawLine(chain.back()->getPosition(), _touch.position, SELECT_LINE_WIDTH, color);
}

void StageLayer_Game::_playSelectSe(eSE_INDEX se, int32_t count, int32_t color)
{
    if (count <= 0)
        return;
    SoundPlayer* player = SoundUtils::getSePlayer(se, true);
    if (!player || !player->getHandle())
        return;
    sound::Player& handle = *player->getHandle();
    const bool fever = _controller->checkIsFever();
    // Fever overrides the target's colour with the rainbow label. Outside fever, a colour with no
    // label leaves the selector as it was.
    if (fever)
        handle.setSelector(COLOR_SELECTOR, COLOR_LABELS[0]);
    else if (color >= 0 && color < static_cast<int32_t>(COLOR_LABELS.size()))
        handle.setSelector(COLOR_SELECTOR, COLOR_LABELS[static_cast<size_t>(color)]);

    const int32_t level = _controller->getCurrentBGMLevel();
    // Levels 1 to 4 map to controls 14 to 17, and any other level falls back to 13.
    const int32_t levelControl = FIRST_LEVEL_CONTROL + (level >= 1 && level <= 4 ? level : 0);
    // The cast drops the fraction before scaling: a managed time of 123.4 becomes 493.6, then 493,
    // then 0.493.
    const float beat =
        static_cast<float>(static_cast<int32_t>(BgmEqualizerManager::convertManagedTime(_controller.get()) * 4)) *
        0.001f;
    // All six are visited so that the control of an earlier level goes back to 1 when the level
    // changes. In fever every one of them is set to 1.
    for (int32_t control = FIRST_LEVEL_CONTROL; control < FIRST_LEVEL_CONTROL + LEVEL_CONTROL_COUNT; ++control)
        setControlIfChanged(handle, control, !fever && control == levelControl ? beat : 1.0f);
    // In fever the chain's length drives this control, reaching its limit at 100 targets: 25 give
    // 0.25 and 150 give 1. Outside fever it is set back to 0.
    if (se == SE_GAME_LINE)
        setControlIfChanged(handle, CHAIN_CONTROL, fever ? std::min(static_cast<float>(count) * 0.01f, 1.0f) : 0.0f);
    handle.apply();
    player->requestPlay(0);
}

// Targets on the board

InspirationNode* StageLayer_Game::getInspirationNodeFromID(uint32_t id) const
{
    for (const engine::Ref<InspirationNode>& node : _board->inspirations)
        if (node && node->getID() == id)
            return node.get();
    return nullptr;
}

std::vector<InspirationNode*> StageLayer_Game::getInspirationNodeFromIDs(const std::vector<uint32_t>& ids) const
{
    std::vector<InspirationNode*> nodes;
    nodes.reserve(ids.size());
    // Ids without a node are skipped, so the result may be shorter than the input, but it keeps
    // the order of selection that the line drawing relies on.
    for (uint32_t id : ids)
        if (InspirationNode* node = getInspirationNodeFromID(id))
            nodes.push_back(node);
    return nodes;
}

bool StageLayer_Game::onInspirationEvent(InspirationDataEvent event, void* payload)
{
    // The cast is unchecked, so the sender must pass a TurnDataAccessor or null; a null payload is
    // ignored.
    auto* accessor = static_cast<TurnDataAccessor*>(payload);
    switch (event) {
    case InspirationDataEvent::Appear:
        if (accessor)
            if (InspirationNode* node = createInspirationNodeFromAccessor(*accessor))
                node->onInspirationEvent(event, *accessor);
        break;
    case InspirationDataEvent::DisappearStart:
    case InspirationDataEvent::DisappearEnd:
    case InspirationDataEvent::DisappearSoon: {
        if (!accessor)
            break;
        // A node may leave the list while it takes the event: walk a copy.
        const std::vector<engine::Ref<InspirationNode>> nodes = _board->inspirations;
        // The search stops at the first node that accepts the event, so at most one node handles
        // it.
        const bool taken = std::ranges::any_of(nodes, [&](const engine::Ref<InspirationNode>& node) {
            return node && node->onInspirationEvent(event, *accessor);
        });
        // When no node claims a start or an end, the accessor is told directly that its target is
        // gone. DisappearSoon is only a forewarning and needs no such answer.
        if (!taken && event != InspirationDataEvent::DisappearSoon)
            accessor->setNotification(InspirationDataNotification::Gone, nullptr);
        break;
    }
    default: break;
    }
    return true;
}

InspirationNode* StageLayer_Game::createInspirationNodeFromAccessor(TurnDataAccessor& accessor)
{
    StageController& controller = *_controller;
    engine::Ref<InspirationNode> node = InspirationNode::create();
    node->setup(&controller, &accessor);
    _board->inspirations.push_back(node);

    const int32_t durability = accessor.getDurability();
    eInspirationType type = accessor.getInspirationType();
    // The flags may allow several colours; the turn data manager settles on one, which is written
    // back so that accessor and node agree.
    eColorIndex color = controller.getTurnDataManager().onColorFix(&accessor, accessor.choiceColorIndexFromFlgs());
    accessor.setCurrentColorFlgsFromColorIndex(color);

    // A treasure target needs a treasure to carry. If the drop list yields none, it becomes a
    // normal noise or soul, and this must be settled before the type is used for the mitigation
    // rate and the node.
    if (checkTypeIsTreasure(type)) {
        const std::vector<int32_t> treasures = controller.getDropListManager().appairTreasureNoise(1);
        if (!treasures.empty())
            node->setTreasureID(treasures.front());
        else
            type =
                type == eInspirationType::NoiseTreasure ? eInspirationType::NoiseNormal : eInspirationType::SoulNormal;
    }

    // A mitigation of 30 gives an action rate of 0.7. The clamp keeps 120 from going below 0 and a
    // negative mitigation from going above 1.
    const double mitigation = std::clamp(100.0 - controller.calcNoiseActionMitigationRate(type), 0.0, 100.0);
    node->setActionRate(static_cast<float>(mitigation / 100));
    // A durability of zero or less still gives one hit point.
    node->setMaxHP(std::max(durability, 1));
    node->setHP(std::max(durability, 1));
    node->setColorIndex(color, false);
    node->setInspirationType(type, false);
    if (controller.checkIsFever())
        node->onTransFeverAction(true);

    // The team's running buffs are applied to the newcomer too, after its colour, type and hit
    // points are in place.
    if (const StageTeamData* team = controller.getPlayerTeam())
        for (const engine::Ref<StageSkillBuffData>& buff : team->buffs)
            if (buff)
                controller.applySkillToInspiration(buff->getSkillBase(), node.get());
    apllyBuffIconToInspiration(node.get());

    if (const _TurnGroupEmitter* emitter = accessor.getEmitter(); emitter && emitter->kind == eEmitterKind::BossSkill) {
        LayoutCache::loadData(SUMMON_EFFECT, SUMMON_CACHE_PRIORITY);
        if (engine::Node* summon = LayoutCache::createNodeAndTimeline(SUMMON_EFFECT))
            if (engine::Timeline* timeline = LayoutCache::getTimelineFromNode(summon)) {
                // The timeline keeps its own callback, so it may hold itself.
                timeline->setOnEnd("show", [timeline] { timeline->play("loop", true); });
                timeline->play("show", false);
                node->addChild(summon);
            }
    }
    node->updateTexture();

    _inspirationHolder()->addChild(node.get());
    // The list is not sorted here; updateInspirationTime does that once, however many targets were
    // added in between.
    _isInspirationOrderDirty = true;
    return node.get();
}

// The targets are drawn into a picture with its shadow where the effects are shown, else into a clipping panel;
// either is made with the first target.
engine::Node* StageLayer_Game::_inspirationHolder()
{
    if (checkOptionShowEffect()) {
        if (!_inspirationTarget) {
            const engine::Size size{std::floor(_designRect.size.width), std::floor(_designRect.size.height)};
            _inspirationTarget = engine::RenderTarget::create(size);
            // Hidden so that the normal scene pass doesn't draw the targets directly.
            // _renderInspiration paints them into the texture, and the two sprites below show it.
            _inspirationTarget->setVisible(false);
            addChild(_inspirationTarget);
            const engine::Rect whole({}, size);
            for (auto [sprite, tint, opacity, offset, zOrder] :
                 {std::tuple{&_inspirationPicture, engine::colors::white, uint8_t{255}, Vec2{}, Z_INSPIRATIONS},
                  std::tuple{&_inspirationShadow, engine::colors::black, SHADOW_OPACITY, SHADOW_OFFSET,
                             Z_INSPIRATION_SHADOW}}) {
                *sprite = engine::Sprite::create(_inspirationTarget->getTexture());
                (*sprite)->setColor(tint);
                (*sprite)->setOpacity(opacity);
                (*sprite)->setFlippedY(true);
                (*sprite)->setAnchorPoint({0, 0});
                (*sprite)->setTextureRect(whole);
                (*sprite)->setPosition(offset);
                _root->addChild(*sprite, zOrder);
            }
        }
        return _inspirationTarget;
    }
    if (!_inspirationPanel) {
        engine::Panel* panel = engine::Panel::create(_designRect.size);
        panel->setClippingEnabled(true);
        _root->addChild(panel, Z_INSPIRATIONS);
        _inspirationPanel = panel;
    }
    return _inspirationPanel;
}

void StageLayer_Game::updateInspirationTime()
{
    StageController& controller = *_controller;
    const uint32_t flags = getUpdateFlags();
    const bool clock = flags & UpdateFlags::BeatClock;
    // During a presentation no new turn begins, but the time of the current one still advances as
    // long as the beat clock runs.
    if (clock && !(flags & UpdateFlags::Presenting)) {
        controller._stepNextTurn();
        controller._changeTurn();
    }
    // With the clock stopped the nodes are still updated, with a step of 0, so finished ones are
    // removed even then.
    const float dt = clock ? static_cast<float>(controller.getDeltaTime()) : 0.0f;
    if (clock)
        controller._updateTurnTime(dt);
    const double now = controller.getElapsedTime();
    controller.getTurnDataManager().setTime(static_cast<float>(now),
                                            static_cast<float>(controller.getBpmTime().secToQuarterBeat(now)), dt <= 0);

    std::vector<engine::Ref<InspirationNode>>& nodes = _board->inspirations;
    // The list must not be changed from inside node->update, since that could invalidate the
    // iterator.
    for (auto it = nodes.begin(); it != nodes.end();) {
        InspirationNode* node = it->get();
        if (node)
            node->update(dt);
        if (!node || node->isActionFinished()) {
            if (node)
                node->removeFromParent();
            it = nodes.erase(it);
        } else {
            ++it;
        }
    }

    if (_isInspirationOrderDirty) {
        // The comparison dereferences both entries unchecked, which holds because the loop above
        // has just erased the null ones. The highest z-order goes first, so lookups and events
        // reach the frontmost targets first.
        std::ranges::sort(nodes, [](const engine::Ref<InspirationNode>& a, const engine::Ref<InspirationNode>& b) {
            return a->getLocalZOrder() > b->getLocalZOrder();
        });
        _isInspirationOrderDirty = false;
    }
}

void StageLayer_Game::_renderInspiration()
{
    if (!_inspirationTarget)
        return;
    _inspirationTarget->paintChildren();
}

void StageLayer_Game::removeAllInspiration()
{
    // Nodes are only marked as finished and stay in the list; updateInspirationTime takes them out
    // once their action is over.
    for (const engine::Ref<InspirationNode>& node : _board->inspirations)
        if (node && node->isAliveStatus())
            node->setStatusFinished(InspirationDataNotification::Gone, 0);
}
