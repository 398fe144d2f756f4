/*
 * Answers what a target is and settles its colour and its end. `_colorFlags` holds the colours it
 * may take and `_currentColorFlags` its own current ones, while a follower that takes its leader's
 * colour reads it through `_traceParent`. `setNotification` records how the target ended and makes
 * it `Finished`, the state that lets the player erase it.
 */
#include "battle/engine/chart/player/InspirationDataAccessor.h"

#include "battle/engine/chart/player/TurnDataAccessor.h"
#include "engine/services/Random.h"

#include <limits>
#include <numeric>

namespace {

// Answers a position in the list, not a colour, and needs at least one weight. If the weights add
// up to 0, each position can be drawn.
int32_t drawPosition(std::span<const int32_t> weights)
{
    if (std::accumulate(weights.begin(), weights.end(), int64_t{0}) == 0)
        return engine::Random::shared().integer(0, std::numeric_limits<int32_t>::max()) % chart::countOf(weights);
    return weights.size() == 1 ? 0 : chart::drawWeighted(weights).value_or(0);
}

// Keeps the shared bits, or falls back on everything allowed: 1010 within 0110 gives 0010, but
// 1000 gives 0110. The result is thus empty only if `allowed` is.
uint32_t narrowedTo(uint32_t flags, uint32_t allowed)
{
    return flags & allowed ? flags & allowed : allowed;
}

}  // namespace

void InspirationDataAccessor::init()
{
    motion = {};
    _origin = {};
    _life = {};
    _traceParent = nullptr;
    setColorFlgs(0);
}

eInspirationType InspirationDataAccessor::getInspirationType() const
{
    if (!_origin.header)
        return eInspirationType::None;
    return CInspHeaderInfo::convertInspirationType(_origin.header->type, _origin.header->noiseType);
}

int32_t InspirationDataAccessor::getColorPercent(int32_t color) const
{
    return chart::hasIndex(_origin.colorWeights, color) ? _origin.colorWeights[color] : 0;
}

int32_t InspirationDataAccessor::getTypePercent(int32_t type) const
{
    return chart::hasIndex(_origin.typeWeights, type) ? _origin.typeWeights[type] : 0;
}

// Goes up the chain of leaders. Once the leader is let go, the target's own flags answer.
uint32_t InspirationDataAccessor::getCurrentColorFlgs() const
{
    if ((_colorFlags & ColorFlags::FromTraceParent) && _traceParent)
        return _traceParent->getCurrentColorFlgs();
    return _currentColorFlags;
}

eColorIndex InspirationDataAccessor::choiceColorIndexFromFlgs()
{
    uint32_t flags =
        narrowedTo(_colorFlags & ColorFlags::FromTraceParent ? getCurrentColorFlgs() : _colorFlags, ColorFlags::All);
    if (getNoiseType() != eNoiseType::None)
        flags = narrowedTo(flags, ColorFlags::Attributes);

    std::vector<eColorIndex> colors;
    std::vector<int32_t> weights;
    for (int32_t index = 0; index < COLOR_INDEX_COUNT; ++index) {
        if (flags & flagOf(static_cast<eColorIndex>(index))) {
            colors.push_back(static_cast<eColorIndex>(index));
            weights.push_back(getColorPercent(index));
        }
    }
    // Both lists have the same order: with colours 1 and 4 possible, position 1 means colour 4.
    const eColorIndex color = colors[drawPosition(weights)];
    setCurrentColorFlgsFromColorIndex(color);
    return color;
}

bool InspirationDataAccessor::isPriorityToColorFix() const
{
    const CInspGroupInfo* group = getInspGroupPtr();
    return getSupportCount() > 0 || (getIndexInGroup() == 0 && group && !group->isSubGroup(true));
}

// A follower leaves by its leader's time, so the two stay together.
float InspirationDataAccessor::getDisappearTime() const
{
    return _traceParent ? _traceParent->motion.routeTime : motion.routeTime;
}

float InspirationDataAccessor::getMoveDistance(float dt) const
{
    const bool keepsPace = _traceParent && _origin.header && _origin.header->speedTrace;
    return dt * (keepsPace ? _traceParent->motion.speed : motion.speed);
}

void InspirationDataAccessor::setNotification(InspirationDataNotification notification,
                                              const un_inspiration_data_notification_parameter* parameter)
{
    using enum InspirationDataNotification;
    switch (notification) {
    case None: return;
    case BrokenByChain:
    case BrokenByExplosion:
        // Without a parameter the target still finishes, but its chain value stays as it was.
        if (parameter) {
            _life.chainValue = parameter->chainValue;
            if (_origin.emitter)
                _origin.emitter->setChainPos(motion.position);
        }
        // Adds to what an earlier release recorded, so a target released before it broke still
        // counts as taken.
        _life.countedAsTaken |= _life.selected;
        _life.state = State::Finished;
        return;
    case Selected: _life.selected = true; return;
    case Released:
        _life.countedAsTaken |= _life.selected;
        _life.selected = false;
        return;
    default: _life.chainValue = NO_CHAIN; _life.state = State::Finished;
    }
}
