/*
 * Provides what result pages share: a fixed order of set-up, skipping, the page's end, and two
 * ways to play a page. A page either adds ResultDirection steps, which update starts and runs one
 * after another, or fills _actionQueue, whose front sequence runs on a node of its own. The
 * scene's skip callback and the back key set the flags that cut either short. The OK button and
 * the back key end the page through the same callback, which is cleared so that it runs once. The
 * rest are helpers for icons, treasure flights, room players and the dancing team.
 */
#include "screens/result/ResultLayer_Base.h"

#include "base/text/FormatText.h"
#include "battle/engine/controller/StageController.h"
#include "data/account/AccountData.h"
#include "data/events/AdventEventRecords.h"
#include "data/events/EndContentsRecords.h"
#include "data/events/LiveEventRecords.h"
#include "data/master/records/MissionRecords.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/services/Random.h"
#include "net/responses/ResponseDropList.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/result/ResultSettingData.h"
#include "screens/result/ResultLayer.h"
#include "screens/result/ResultSettingJson.h"
#include "session/MultiDataManager.h"
#include "ui/Ui.h"
#include "ui/actions/GatedActions.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/icons/objects/ItemIconSmallNode.h"
#include "ui/icons/objects/RewardIconNode.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace engine::act;

namespace {

constexpr const char* TREASURE_PARTICLE_LAYOUT = "menu/06_result/csd/ui_06_anime_Treasure.csb";
constexpr const char* TREASURE_PICTURE = "menu/06_result/particle/ui_06_particle04_01.png";
constexpr const char* RARE_TREASURE_PICTURE = "menu/06_result/particle/ui_06_particle04_02.png";
constexpr const char* CHARA_JUMP_LAYOUT = "menu/06_result/csd/ui_06_CharaJump.csb";
constexpr int32_t EVENT_POINT_TYPE = 21;
constexpr float CURVE_SHARE = 0.2f;
// The sideways reach grows with the index until MOST_SPREAD caps it: 20 for index 0, 100 for index
// 4, and 200 from index 9 on.
constexpr float SPREAD_STEP = 20;
constexpr float MOST_SPREAD = 200;
constexpr int32_t DANCERS = 4;

/// The timings when a page was given none.
const ResultSettingJson UNTIMED{.treasure_move = 0.02, .treasure_delay = 0.02};

float animationSeconds(const Timeline* timeline, std::string_view animation)
{
    if (!timeline || !timeline->hasAnimation(animation))
        return 0;
    const FrameRange range = timeline->getAnimation(animation);
    return static_cast<float>(range.end - range.start) / engine::Timeline::FRAMES_PER_SECOND;
}

}  // namespace

// Building and ending

ResultLayer_Base::~ResultLayer_Base() = default;

// The hooks run in a fixed order: _initWork can prepare data for _createBaseCSB, and by the time
// of _createNodes and _initCSB the base node is made and attached. _settingData is stored first
// because the hooks read it.
void ResultLayer_Base::setup(ResultSettingData* setting)
{
    _settingData = setting;
    _initWork();
    _baseNode = _createBaseCSB();
    if (_baseNode && !_baseNode->getParent())
        addChild(_baseNode);
    _createNodes();
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    _setBaseCallbacks(controller && controller->isMultiPlayMode());
    _initCSB();
}

void ResultLayer_Base::_setBaseCallbacks(bool)
{
    if (_parentLayer) {
        _parentLayer->setCallbackButtonOK([this] { return _setPageEnd(); });
        _parentLayer->setCallbackDirectionSkip([this] {
            // The answer is true for the first request and false for repeats, until the flag is
            // cleared for the next queued sequence.
            const bool wasRequested = _skipRequested;
            _skipRequested = true;
            return !wasRequested;
        });
    }
    _setBackKeyListener();
}

void ResultLayer_Base::_setBackKeyListener()
{
    NodeUtils::addEventListenerBackKey(
        this,
        [this] {
            // While steps are left, the key asks for a skip and leaves the page open. A page that
            // adds no steps counts as finished from the start.
            if (!_isDirectionFinished()) {
                _skipping = true;
                return true;
            }
            // Taken out of the member before the call, so a callback that leads back here, or the
            // OK button later, finds it empty and cannot run it twice.
            if (const std::function<void()> onEnd = std::exchange(_pageEndCallback, {}))
                onEnd();
            _pageEnded = true;
            return true;
        },
        SE_SYS_OK);
}

bool ResultLayer_Base::_setPageEnd()
{
    // Runs a copy, because the callback may replace or clear the member while it runs. _pageEnded
    // is tested afterwards, so the answer is false when the back key, or the callback itself, has
    // already ended the page.
    if (const std::function<void()> onEnd = _pageEndCallback)
        onEnd();
    if (_pageEnded)
        return false;
    _pageEndCallback = {};
    _pageEnded = true;
    return true;
}

bool ResultLayer_Base::_isDirectionFinished() const
{
    return _directionIndex >= static_cast<int32_t>(_directions.size());
}

void ResultLayer_Base::onEnterTransitionFinished()
{
    Node::onEnterTransitionFinished();
    scheduleUpdate();
}

// The step machine

void ResultLayer_Base::update(float dt)
{
    if (_isPause())
        return;
    // _skipping is not reset here, so one request carries through the later steps as well as the
    // current one.
    if (_skipRequested && !_skipping)
        _skipping = true;

    if (_directionIndex < static_cast<int32_t>(_directions.size())) {
        // The step lives behind a unique_ptr, so this reference stays good even if a callback adds
        // steps and the vector grows.
        ResultDirection& step = *_directions[static_cast<size_t>(_directionIndex)];
        if (_directionPhase == DirectionPhase::Start) {
            if (step.onStart)
                step.onStart();
            _directionPhase = DirectionPhase::Run;
            // onUpdate begins on the next frame, so a step takes at least two. Under a skip
            // onStart still runs, and onSkip stands in for onUpdate.
            return;
        }
        if (_directionPhase == DirectionPhase::Run) {
            if (_skipping) {
                if (step.onSkip)
                    step.onSkip();
            } else if (step.onUpdate && !step.onUpdate(dt)) {
                return;
            }
        }
        ++_directionIndex;
        _directionPhase = DirectionPhase::Start;
        return;
    }
    // Reached on each frame once the steps are used up. A page that has just added more answers
    // false, which keeps the skip layout as it is.
    if (_setDirectionNextStep())
        _setSkipLayoutEnabled(false);
}

// The action queue

void ResultLayer_Base::_startActionQueue()
{
    // A separate runner lets pauseActions hold the queue without stopping other actions on the
    // page. The page holds it as a child, and _actionNode is just a weak link.
    Node* runner = engine::create<Node>();
    addChild(runner);
    _actionNode = runner;
    if (!_actionQueue.empty())
        runner->runAction(_actionQueue.front());
}

void ResultLayer_Base::_updateActionQueue()
{
    if (_actionQueue.empty()) {
        unscheduleUpdate();
        return;
    }
    // update can still be called while the runner is paused, so the flag is what keeps the queue
    // from moving on.
    if (_actionsPaused || !_actionQueue.front()->isDone())
        return;
    _actionQueue.erase(_actionQueue.begin());
    // A skip request ends with the sequence it hit, so the following one plays in full unless a
    // new request comes or _skipping is set.
    _skipRequested = false;
    if (Node* runner = _actionNode.get(); runner && !_actionQueue.empty())
        runner->runAction(_actionQueue.front());
}

void ResultLayer_Base::pauseActions()
{
    _actionsPaused = true;
    if (Node* runner = _actionNode.get())
        runner->pauseActions();
}

void ResultLayer_Base::resumeActions()
{
    _actionsPaused = false;
    if (Node* runner = _actionNode.get())
        runner->resumeActions();
}

// Helpers

void ResultLayer_Base::addChildPopupNode(Node* node, int32_t zOrder)
{
    if (_parentLayer)
        _parentLayer->addChildPopupNode(node, zOrder);
    else
        addChild(node, zOrder);
}

ui::DialogPlace ResultLayer_Base::popupPlace(int32_t zOrder)
{
    return _parentLayer ? _parentLayer->popupPlace(zOrder) : ui::DialogPlace(this, zOrder);
}

void ResultLayer_Base::_setButtonEnabled(std::string_view name, bool enabled)
{
    if (name == "btn_ok" && _parentLayer)
        _parentLayer->setEnabledButtonOK(enabled);
}

void ResultLayer_Base::_setSkipLayoutEnabled(bool enabled)
{
    if (_parentLayer)
        _parentLayer->setEnabledSkipLayout(enabled);
}

int32_t ResultLayer_Base::calcRate(int32_t value, double rate)
{
    // Written as a negation so that a NaN rate gives 0 too.
    if (!(rate > 0))
        return 0;
    if (rate >= 1)
        return value;
    // Truncation shortens gains and losses alike: 7 at a rate of 0.5 gives 3, and -7 gives -3.
    return static_cast<int32_t>(std::trunc(rate * value));
}

int32_t ResultLayer_Base::_insertEventPointIcon(Node* node, int32_t eventId)
{
    if (!node)
        return 0;
    int32_t placed = 0;
    for (Node* holder : node->findAll("//pq_event_icon")) {
        auto* icon = RewardIconNode::create();
        icon->setLongPressEventEnable(false);
        icon->setup(EVENT_POINT_TYPE, eventId, 0, false);
        icon->setNum(0);
        holder->addChild(icon);
        ++placed;
    }
    for (Node* holder : node->findAll("//pq_event_icon_mini")) {
        auto* sprite = engine::create<Sprite>();
        ItemIconSmallNode::setSpriteFrameInTargetSprite(sprite, static_cast<eServerObjectType>(EVENT_POINT_TYPE),
                                                        eventId);
        holder->addChild(sprite);
        ++placed;
    }
    return placed;
}

Action* ResultLayer_Base::createAction_TreasureBoxParticle(Node*, int32_t zOrder, bool isRare, int32_t index,
                                                           Vec2 start, Vec2 end, std::function<void()> onStart,
                                                           std::function<void()> onEnd)
{
    const ui::Element effect = ui::load(TREASURE_PARTICLE_LAYOUT, this, zOrder);
    if (!effect)
        return nullptr;
    effect->setPosition(start);
    // Hidden until its delay is over, as it already sits at the start point and would otherwise be
    // seen waiting there.
    effect.hide();
    effect["root/sprite_move/pq_sprite"].setPicture(isRare ? RARE_TREASURE_PICTURE : TREASURE_PICTURE);
    auto* particles = effect.find<ParticleSystem>("root/particle_move/particle");
    if (particles)
        particles->setPlacement(ParticleSystem::Placement::Free);

    const ResultSettingJson& timings = _settingJson ? *_settingJson : UNTIMED;
    // With the fallback of 0.02, the treasure of index 5 leaves after 0.1 seconds. Both times are
    // taken now, when the action is made, not when it runs.
    const auto delay = static_cast<float>(timings.treasure_delay * index);
    const auto flight = static_cast<float>(timings.treasure_move);

    const Vec2 way = end - start;
    const Vec2 across = Vec2(CURVE_SHARE * way.y, CURVE_SHARE * way.x).normalized();
    const float spread = std::min(SPREAD_STEP * static_cast<float>(index + 1), MOST_SPREAD);
    const float offset = Random::shared().real(-spread, spread);
    // The bend lies a fifth of the way along, moved by the random offset. From (0, 0) to (400, 0)
    // with index 2, across is (0, 1) and the spread 60, so the control point is (80, y) with y
    // between -60 and 60. It serves as both inner points of the Bezier curve.
    const Vec2 control = start + way * CURVE_SHARE + across * offset;

    Timeline* timeline = effect.getTimeline();
    Node* layout = effect.get();
    // The last delay is as long as the "out" animation, so that removeSelf does not cut it off;
    // onEnd is called on arrival, before that delay.
    Action* flightPath = sequence(act::delay(delay), show(), call([onStart, timeline, particles] {
                                      if (onStart)
                                          onStart();
                                      if (timeline)
                                          timeline->play("loop", true);
                                      if (particles)
                                          particles->restart();
                                  }),
                                  bezierTo(flight, control, control, end), call([onEnd, timeline, particles] {
                                      if (onEnd)
                                          onEnd();
                                      if (timeline)
                                          timeline->play("out", false);
                                      if (particles)
                                          particles->stop();
                                  }),
                                  act::delay(animationSeconds(timeline, "out")), removeSelf());
    return on(layout, CustomSequence::create({flightPath}, [this] { return _isSkipRequestedOrSkipping(); }));
}

bool ResultLayer_Base::isUserResultExistFromRoomIndex(int32_t roomIndex) const
{
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    if (!controller || !controller->isMultiPlayMode())
        return roomIndex == 0;
    const StageUserDataSet* set = controller->getUserDataSetFromRoomIndex(roomIndex);
    if (!set)
        return false;
    // The local player needs no look at the answer. For others the user id has to stand in its
    // reward_affect_user list, and a list that is missing or is no array means false.
    if (set->teamIndex == TeamIndex::Player)
        return true;
    bool exists = false;
    json::attempt([&] {
        const json::Document answer(_settingData->endStageResponse);
        const json::Value users = answer.root().find("reward_affect_user");
        if (!users.isArray())
            return;
        for (const json::Value user : users.elements())
            if (user.isInteger() && user.as<int32_t>() == set->userId)
                exists = true;
    });
    return exists;
}

std::array<int32_t, 4> ResultLayer_Base::roomAccountUserIds(const ResultSettingData* setting)
{
    std::array<int32_t, 4> ids{};
    const StageController* controller = setting ? setting->mController.get() : nullptr;
    const MultiPlay::_MatchingRoom* room = MultiDataManager::getRoomDataPtr();
    for (int32_t index = 0; index < 4 && controller; ++index) {
        const StageUserDataSet* set = controller->getUserDataSetFromRoomIndex(index);
        if (!set)
            continue;
        int32_t& id = ids[static_cast<size_t>(index)];
        if (set->teamIndex == TeamIndex::Player) {
            id = AccountData::getInstance()->getUserData().auid;
            continue;
        }
        id = set->userId;
        // When the matching room is known, the player's mAUID replaces the stage's userId; 0 there
        // counts as unset and keeps the userId.
        if (room)
            for (const MultiPlay::_PlayerData& player : room->mPlayers)
                if (player.mPlayerNr == set->playerNr && player.mAUID != 0)
                    id = player.mAUID;
    }
    return ids;
}

namespace ResultUtil {

Node* createNode_CharaJump(Node* node, const ResultSettingData* setting, bool shown)
{
    const StageController* controller = setting ? setting->mController.get() : nullptr;
    const StageTeamData* team = controller ? controller->getTeamData(TeamIndex::Player) : nullptr;
    if (!team)
        return nullptr;
    if (!node)
        node = LayoutCache::createNodeAndTimeline(CHARA_JUMP_LAYOUT);
    if (!node)
        return nullptr;
    // Held on the first frame until the caller plays the timeline, as ResultLayer_Battle does
    // together with its banner.
    if (Timeline* timeline = LayoutCache::getTimelineFromNode(node))
        timeline->pauseAt(0);
    for (int32_t i = 0; i < DANCERS; ++i) {
        const ui::Element holder = ui::Element(node).optional(fmt::format("chara/pq_chara{:02}", i + 1));
        // A team of fewer than four units leaves the remaining holders without a unit, and they
        // are hidden. Holder names count from 1, so unit 0 goes to pq_chara01.
        const StageUnitData* unit = i < static_cast<int32_t>(team->units.size()) ? team->units[i] : nullptr;
        if (!unit || !shown) {
            holder.hide();
            continue;
        }
        holder.show();
        if (auto* sprite = holder.find<Sprite>("Node/pq_chara"))
            CharaSprite::setCharaSpriteFrameOnSprite(sprite, unit->getUBID(), "catch_00", false);
    }
    return node;
}

}  // namespace ResultUtil

std::string ResultUtil::withCommas(int64_t number)
{
    return groupedDigits(number);
}
