/*
 * Plays a call set by carrying each group from `_waitingEmitter` into `_emitters` and its targets
 * into `_accessors`. An update first ages the emitters and spawns those that are due, then moves
 * the targets, then erases the emptied groups, and last starts new groups. That order matters:
 * `_updateEmitters` zeroes the live counts, `_updateAccessors` fills them again, and both
 * `_updateGroupFinish` and the display limit read them afterwards. Targets already on the board
 * keep moving without a call set, but no group starts then.
 */
#include "battle/engine/chart/player/CTurnPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

using engine::Vec2;

namespace {

/// How long before its start a group is prepared, and its noises announced.
constexpr float LOOK_AHEAD = 5;
/// Ends an update in a chart whose fillers are all due at once and take no room on the board.
constexpr int32_t MAX_GROUPS_PER_UPDATE = 256;
/// A target this far beside or above the board no longer keeps the noises from being cleared.
constexpr float LOST_SIDEWAYS = 80;
constexpr float LOST_ABOVE = 160;

// Emitters beside the set never match, not even for `Any` or `All`.
bool isOfKind(const _TurnGroupEmitter& emitter, eGroupType kind)
{
    return !emitter.isBesideSet() &&
           (kind == eGroupType::Any || kind == eGroupType::All || kind == emitter.groupRecord->kind);
}

// Copies as many weights as both sides can hold. Three weights for an array of five leave the last
// two entries as they were.
template <size_t Count>
void copyWeights(const std::vector<int32_t>& from, std::array<int32_t, Count>& to)
{
    std::copy_n(from.begin(), std::min(from.size(), Count), to.begin());
}

}  // namespace

void CTurnPlayer::init(IPlayerSignalReceiver* receiver)
{
    term();
    _receiver = receiver;
    _touchPosition = {};
    _takenCounts = {};
}

void CTurnPlayer::term()
{
    removeAllEmitterAndAccessor();
    _callSet = nullptr;
}

void CTurnPlayer::setInspArea(int32_t x, int32_t y, int32_t width, int32_t height)
{
    _areaMin = {x, y};
    _areaMax = {x + width, y + height};
}

bool CTurnPlayer::isNearArea(Vec2 point, float margin) const
{
    return point.x > _areaMin.x - margin && point.x < _areaMax.x + margin && point.y > _areaMin.y - margin &&
           point.y < _areaMax.y + margin;
}

// Targets hold plain pointers to their emitters, so they are let go first.
void CTurnPlayer::removeAllEmitterAndAccessor()
{
    _waitingEmitter.reset();
    _accessors.clear();
    _emitters.clear();
}

// Takes ownership. The receiver is told before the emitter joins the list, so a count made inside
// that call does not include the new group.
bool CTurnPlayer::registEmitter(std::unique_ptr<_TurnGroupEmitter> emitter, bool main)
{
    if (!emitter)
        return false;
    if (_receiver)
        _receiver->onRegistEmitter(emitter.get(), main);
    _emitters.push_back(std::move(emitter));
    return true;
}

void CTurnPlayer::setCallSet(CInspCallSetInfo* callSet, bool reset)
{
    _callSet = callSet;
    // The waiting group was built from the previous set. Without `reset` the index and
    // `_groupElapsed` carry on, so the group at that index is prepared again with the right wait:
    // interval 12 with 9 elapsed gives 3.
    _waitingEmitter.reset();
    if (!reset)
        return;
    setGroupIndex(0, true);
    _noiseTimer = 0;
    // A limit of 0 or less leaves the receiver's own limit in force.
    if (_receiver && callSet && callSet->getTargetGroupDispLimit() > 0)
        _receiver->setGroupDispLimit(callSet->getTargetGroupDispLimit());
}

void CTurnPlayer::setGroupIndex(int32_t index, bool resetElapsed)
{
    _nextGroupIndex = index;
    if (resetElapsed)
        _groupElapsed = 0;
}

// A unit of the colour dealer is valid only until the dealer is set up again, so a group that
// outlives its turn must not keep pointing to one.
void CTurnPlayer::onTurnChange()
{
    _takenCounts = {};
    for (const auto& emitter : _emitters)
        emitter->colorDealUnit = nullptr;
}

// A group takes up room until it has spawned everything, and after that while more than
// `minimumAsGroup` targets live. With a minimum of 2, a group of five makes room once two are
// left. From a minimum of 1 upwards noise is left out of the count; at 0 even a last noise target
// holds the place.
int32_t CTurnPlayer::emitterGroupCount(eGroupType kind) const
{
    return static_cast<int32_t>(std::ranges::count_if(_emitters, [kind](const auto& emitter) {
        const int32_t minimum = emitter->groupRecord->minimumAsGroup;
        const int32_t live = minimum >= 1 ? emitter->liveCountWithoutNoise : emitter->liveCount;
        return isOfKind(*emitter, kind) && (!emitter->hasSpawnedAll() || live > minimum);
    }));
}

// Unlike `emitterGroupCount`, this ignores the minimum: one live target is enough, noise included.
// A group that is still waiting is not found.
bool CTurnPlayer::isGroupExist(const char* name, eGroupType kind) const
{
    return name && std::ranges::any_of(_emitters, [&](const auto& emitter) {
               return isOfKind(*emitter, kind) && emitter->groupRecord->name == name &&
                      (emitter->liveCount > 0 || !emitter->hasSpawnedAll());
           });
}

int32_t CTurnPlayer::countSelectedInspiration(eColorIndex color) const
{
    return static_cast<int32_t>(std::ranges::count_if(_accessors, [color](const auto& target) {
        return (target->getCurrentColorFlgs() & flagOf(color)) && target->isSelected();
    }));
}

// Broken targets stay in `_accessors` until they can be erased, so they can still be counted here
// by their chain value.
int32_t CTurnPlayer::countExplodingInspiration(eColorIndex color) const
{
    return static_cast<int32_t>(std::ranges::count_if(_accessors, [color](const auto& target) {
        return (target->getCurrentColorFlgs() & flagOf(color)) && target->getChainValue() != NO_CHAIN;
    }));
}

int32_t CTurnPlayer::getTakenInspirationCount(eColorIndex color) const
{
    const auto index = static_cast<int32_t>(color);
    return chart::hasIndex(_takenCounts, index) ? _takenCounts[index] : 0;
}

void CTurnPlayer::updateTime(float dt)
{
    if (!_receiver || dt < 0)
        return;
    _updateEmitters(dt);
    _updateAccessors(dt);
    _receiver->calcAppearNotice();
    _updateGroupFinish();
    // The fever call may itself have made the change, so starting groups is left to a later
    // update.
    if (!_callSet || _receiver->calcSwitchFever())
        return;
    _receiver->calcBossSkillRestore();
    _groupGenerateSub(dt);
    // The remaining groups hold nothing but noise at this point, so the index jumps past them. The
    // check fails without a set, which keeps `_callSet` valid here even if starting a group has
    // changed it.
    if (_checkNoiseAutoDelete(dt, true)) {
        _waitingEmitter.reset();
        _nextGroupIndex = _callSet->getTargetGroupCount();
        _instructNormalAccessorsToDisappear();
    }
}

void CTurnPlayer::_updateEmitters(float dt)
{
    for (const auto& emitter : _emitters) {
        emitter->liveCount = emitter->liveCountWithoutNoise = emitter->endedCount = 0;
        emitter->age += dt;
        // With a delay of 0.5 and steps of 0.2 the group spawns in the third update. From then on
        // the delay stays 0 and later updates are due as well, so `spawned` is what limits the
        // group to one spawning.
        const bool isDue = dt >= emitter->delay;
        emitter->delay = isDue ? 0 : emitter->delay - dt;
        if (isDue && !std::exchange(emitter->spawned, true))
            _spawn(*emitter);
    }
}

void CTurnPlayer::_spawn(_TurnGroupEmitter& emitter)
{
    InspirationDataAccessor::Origin origin{.emitter = &emitter};
    std::vector<int32_t> weights;
    if (_receiver->getColorPercent(&weights))
        copyWeights(weights, origin.colorWeights);
    if (_receiver->getTypePercent(&weights))
        copyWeights(weights, origin.typeWeights);

    // `traceId` counts within the group, so it is added to the group's first position: with
    // `first` at 12, a `traceId` of 2 means `_accessors[14]`. The leader must therefore stand
    // before its followers. The support added to it is given back once the follower has finished.
    const size_t first = _accessors.size();
    for (; !emitter.hasSpawnedAll(); ++emitter.spawnedCount) {
        TurnDataAccessor& target = *_accessors.emplace_back(std::make_shared<TurnDataAccessor>());
        target._inspiration = emitter.group->getInspHeaderInfo(emitter.spawnedCount);
        origin.header = &target._inspiration->getHeader();
        origin.indexInGroup = emitter.spawnedCount;
        target._origin = origin;
        if (target._inspiration->getTraceOrigin()) {
            target._traceParent = _accessors[first + origin.header->traceId].get();
            target._traceParent->addSupport();
            target.motion.route = target._traceParent->motion.route;
        }
        target.motion.routeTime = target._traceParent ? target._traceParent->motion.routeTime
                                                      : target._inspiration->fixInspirationRoute(&target);
    }
}

void CTurnPlayer::_updateGroupFinish()
{
    for (size_t i = 0; i < _emitters.size();) {
        if (_emitters[i]->liveCount > 0 || _emitters[i]->endedCount > 0 || !_emitters[i]->hasSpawnedAll()) {
            ++i;
            continue;
        }
        // The emitter leaves the list before the receiver is called, so that call cannot find the
        // ended group. It stays alive until the end of this pass.
        const auto ended = std::move(_emitters[i]);
        _emitters.erase(_emitters.begin() + static_cast<ptrdiff_t>(i));
        if (ended->source)
            ended->source->removeSupport();
        // A group of one target is never reported as a full chain.
        if (ended->chainValue >= 0 && ended->group->getInspHeaderCount() >= 2)
            _receiver->callEventFunc(InspirationDataEvent::FullChain, ended.get());
    }
}

void CTurnPlayer::_groupGenerateSub(float dt)
{
    _groupElapsed += dt;
    _hurryTimer = _hasGroupLeft() ? 0 : _hurryTimer + dt;
    // `dt` is taken off a waiting group once at most: after a start `_waitingEmitter` is empty,
    // and the next group works out its wait from `_groupElapsed`.
    for (int32_t started = 0; started < MAX_GROUPS_PER_UPDATE; ++started)
        if (!_startNextGroup(dt))
            return;
}

bool CTurnPlayer::_startNextGroup(float dt)
{
    // While this holds, the wait of a prepared group stands still, but `_groupElapsed` runs on, so
    // a group prepared later may start at once.
    if (emitterGroupCount(eGroupType::Chart) >= _receiver->getGroupDispLimit() || _receiver->calcBossSkillWait())
        return false;
    if (!_hasGroupLeft() && !_changeToNextSet())
        return false;
    if (_waitingEmitter)
        _waitingEmitter->wait -= dt;
    else if (!_prepareNextGroup())
        return false;
    // A receiver that answers the noise notice with `setCallSet` has dropped the waiting group.
    if (!_waitingEmitter || _waitingEmitter->wait > 0)
        return false;

    // Read first, because the next call gives the emitter away.
    const bool isMain = !_waitingEmitter->isSub;
    registEmitter(std::move(_waitingEmitter), isMain);
    setGroupIndex(_nextGroupIndex + 1, true);
    return true;
}

// Called once the set has run out of groups. Normally the set's own groups must have left the
// board; a hurried set moves on after its wait even if some remain.
bool CTurnPlayer::_changeToNextSet()
{
    const bool isHurried =
        _callSet->isTargetHurryNextSetOn() && _hurryTimer >= static_cast<float>(_callSet->getTargetHurryNextSetWait());
    if (!isHurried && !std::ranges::all_of(_emitters, &_TurnGroupEmitter::isBesideSet))
        return false;
    if (_receiver->changeNextSet()) {
        _hurryTimer = 0;
        return _callSet != nullptr;
    }
    // There is no further set, so boss skill targets are sent off as soon as only noise is left. A
    // `dt` of 0 keeps the noise timer from advancing twice in an update.
    if (_checkNoiseAutoDelete(0, false))
        _instructAccessorsToDisappear(true);
    return false;
}

bool CTurnPlayer::_prepareNextGroup()
{
    CInspGroupInfo* group = _callSet->getTargetGroupInfo(_nextGroupIndex);
    // A skipped group ends this update's starts, and the next interval counts from here.
    if (!group || group->isCommentOut()) {
        setGroupIndex(_nextGroupIndex + 1, true);
        return false;
    }
    // Interval 12 with 8 elapsed leaves 4, which is below `LOOK_AHEAD`, so the group is prepared
    // now. The result is negative for a group that was held up, which then starts at once.
    const float wait = static_cast<float>(group->getGroup().interval) - _groupElapsed;
    if ((group->isExplosionWait() && _receiver->isWaitExplosion()) || wait >= LOOK_AHEAD)
        return false;

    _waitingEmitter = std::make_unique<_TurnGroupEmitter>(*group, eEmitterKind::Set);
    _waitingEmitter->isSub = _callSet->isCallSubSet();
    _waitingEmitter->wait = wait;
    if (_waitingEmitter->noiseCount > 0)
        _receiver->callEventFunc(InspirationDataEvent::NoiseGroupNotice, _waitingEmitter.get());
    return true;
}

bool CTurnPlayer::_checkNoiseAutoDelete(float dt, bool timed)
{
    // The timer is cleared up front and put back only when the conditions below hold, so one
    // interruption restarts the count.
    const float soFar = std::exchange(_noiseTimer, 0.0f);
    if (!_callSet || !_callSet->isTargetNoiseAutoDeleteOn() || _receiver->isWaitExplosion() ||
        _receiver->calcBossSkillWait() || !_isOnlyNoiseLeft())
        return false;
    _noiseTimer = soFar + dt;
    return !timed || _noiseTimer >= static_cast<float>(_callSet->getTargetNoiseAutoDeleteWait());
}

bool CTurnPlayer::_isOnlyNoiseLeft() const
{
    for (const auto& target : _accessors) {
        const Vec2 at = target->motion.position;
        const bool isLost = target->getState() == State::Acting &&
                            (at.x < _areaMin.x - LOST_SIDEWAYS || at.x >= _areaMax.x + LOST_SIDEWAYS ||
                             at.y >= _areaMax.y + LOST_ABOVE);
        if (target->getState() != State::Finished && !isLost && target->countsAsInspiration())
            return false;
    }
    // The index moves on only when a group starts, so a waiting group is looked at here too.
    for (int32_t index = std::max(_nextGroupIndex, 0); index < _callSet->getTargetGroupCount(); ++index)
        if (_callSet->getTargetGroupInfo(index)->isExistInspirationType(_receiver->getCurrentTurnInfo()))
            return false;
    return true;
}
