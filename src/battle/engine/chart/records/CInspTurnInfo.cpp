/*
 * Runs one turn: it reads and writes the turn's settings by key, chooses which call set comes next
 * and hands out its treasures. Call sets are either main sets, played in order, or fillers
 * (isCallSubSet), drawn at random when no later main set fits the time. Sums over the turn go
 * through the call sets to the sets they target. fixTreasure must run before takeTreasureInfo has
 * anything to give.
 */
#include "battle/engine/chart/records/CInspTurnInfo.h"

#include "engine/services/Random.h"

#include <algorithm>

namespace {

constexpr int32_t TREASURE_LIMIT = 99;

}  // namespace

void CInspTurnInfo::init()
{
    term();
    _turn = {};
    _treasureCount = _realTreasureCount = _treasuresHandedOut = _playCount = 0;
    _isFever = false;
}

// Clears the lists but leaves the settings and counters; init resets those as well.
void CInspTurnInfo::term()
{
    _callSets.clear();
    _enemyActions.clear();
    _treasures.clear();
}

// The treasures drawn and the play count are not carried over, so the copy starts unplayed and
// draws its own.
void CInspTurnInfo::copy(const CInspTurnInfo& other)
{
    init();
    _turn = other._turn;
    _isFever = other._isFever;
    for (const auto& callSet : other._callSets)
        _callSets.emplace_back(std::make_unique<CInspCallSetInfo>())->copy(*callSet);
    for (const auto& action : other._enemyActions)
        _enemyActions.emplace_back(std::make_unique<CInspEnemyActionInfo>())->copy(*action);
}

void CInspTurnInfo::linkCallSet(const chart::Owned<CInspSetInfo>& sets)
{
    for (const auto& callSet : _callSets)
        callSet->link(sets);
}

// A template so that getValue gets a const pointer and setValue a writable one from the same
// mapping. Its return type is deduced, so the definition must stay above both callers.
template <class Turn>
auto* CInspTurnInfo::_weightOf(Turn& turn, eTurnValueKey key)
{
    using enum eTurnValueKey;
    const auto past = [key](eTurnValueKey first) { return static_cast<int32_t>(key) - static_cast<int32_t>(first); };
    if (key == RainbowPercent)
        return &turn.colorWeights[static_cast<size_t>(eColorIndex::Rainbow)];
    // The keys from BluePercent to PinkPercent must run in the same order as the colour indexes
    // from Blue: the key two past BluePercent reaches the weight two past Blue.
    if (key >= BluePercent && key <= PinkPercent)
        return &turn.colorWeights[static_cast<int32_t>(eColorIndex::Blue) + past(BluePercent)];
    return key >= TypePercent && past(TypePercent) < INSPIRATION_TYPE_COUNT ? &turn.typeWeights[past(TypePercent)]
                                                                            : nullptr;
}

int32_t CInspTurnInfo::getValue(eTurnValueKey key, int32_t fallback) const
{
    using enum eTurnValueKey;
    switch (key) {
    case Marker: return _turn.marker;
    // A requirement of 0 means none was set, and the number of chains in the turn's call sets
    // stands in for it.
    case ChainRequirement: return _turn.chainRequirement != 0 ? _turn.chainRequirement : _getChainCount();
    case CallSetCount: return getCallSetCount();
    case EnemyActionCount: return getEnemyActionCount();
    case ChainCount:
    case ChainCountWithoutSubset: return _getChainCount();  // a filler counts no chains either way
    case Loop: return _turn.loop;
    case ColorDeal: return _turn.colorDeal;
    case ColorDealFlags: return static_cast<int32_t>(_turn.colorDealFlags);
    case RandomSub: return _turn.randomSub;
    case RandomRate: return _turn.randomRate;
    case TempoChange: return _turn.tempoChange;
    case TreasureMax: return _turn.treasureMax;
    case TreasureCount: return _treasureCount;
    default: break;
    }
    const int32_t* weight = _weightOf(_turn, key);
    return weight ? *weight : fallback;
}

// Returns false, with nothing changed, for a key that cannot be written or a Marker other than 0
// or 1. Counts such as CallSetCount have no case, because they follow from the turn's contents.
bool CInspTurnInfo::setValue(eTurnValueKey key, int32_t value)
{
    using enum eTurnValueKey;
    switch (key) {
    case Marker:
        if (value != 0 && value != 1)
            return false;
        _turn.marker = value;
        return true;
    case ChainRequirement: _turn.chainRequirement = value; return true;
    case Loop: _turn.loop = value != 0; return true;
    case ColorDeal: _turn.colorDeal = value != 0; return true;
    case ColorDealFlags: _turn.colorDealFlags = static_cast<uint32_t>(value); return true;
    case RandomSub: _turn.randomSub = value != 0; return true;
    case RandomRate: _turn.randomRate = value; return true;
    case TempoChange: _turn.tempoChange = value; return true;
    // Out-of-range values are clamped and still reported as set: 150 is stored as 99 and -1 as 0.
    case TreasureMax: _turn.treasureMax = std::clamp(value, 0, TREASURE_LIMIT); return true;
    default: break;
    }
    int32_t* weight = _weightOf(_turn, key);
    if (weight)
        *weight = value;
    return weight != nullptr;
}

int32_t CInspTurnInfo::getColorPercent(int32_t color) const
{
    return chart::hasIndex(_turn.colorWeights, color) ? _turn.colorWeights[color] : 0;
}

int32_t CInspTurnInfo::getTypePercent(int32_t type) const
{
    return chart::hasIndex(_turn.typeWeights, type) ? _turn.typeWeights[type] : 0;
}

int32_t CInspTurnInfo::_getChainCount() const
{
    int32_t count = 0;
    for (const auto& callSet : _callSets)
        count += callSet->getTargetChainCount();
    return count;
}

float CInspTurnInfo::getInspirationCount(eInspCountType type, float time, bool countPerfect) const
{
    float count = 0;
    float timeLeft = time;
    for (const auto& callSet : _callSets) {
        // A time of 0 or less means no limit. With time 10 and sets of 6, 3 and 4, the first two
        // count and leave 1, so the third ends the sum; a shorter set after it is not tried.
        if (time > 0 && callSet->getTargetSetDelta() > timeLeft)
            break;
        timeLeft -= callSet->getTargetSetDelta();
        count += callSet->getInspirationCount(type, countPerfect);
    }
    return count;
}

void CInspTurnInfo::calcGroupFlgsOnPlay()
{
    for (const auto& callSet : _callSets)
        if (CInspSetInfo* set = callSet->getTargetSet())
            set->calcGroupFlgsOnPlay();
}

// Fillers and call sets without a target are left out. A set called twice contributes its groups
// twice, once for each call.
std::vector<CInspGroupInfo*> CInspTurnInfo::getGroupVecForColorDeal() const
{
    std::vector<CInspGroupInfo*> groups;
    for (const auto& callSet : _callSets)
        if (!callSet->isCallSubSet() && callSet->getTargetSet())
            std::ranges::copy(callSet->getTargetSet()->getGroupVecForColorDeal(), std::back_inserter(groups));
    return groups;
}

// Adds up the groups of the main sets before the given call set: with 3 groups, a filler and 4
// groups, index 2 gives 3 and index 3 gives 7. An index past the end gives the full sum.
int32_t CInspTurnInfo::getGroupIdxForColorDealAtCallSetTop(int32_t callSetIndex) const
{
    int32_t count = 0;
    for (int32_t i = 0; i < std::min(callSetIndex, getCallSetCount()); ++i)
        if (!_callSets[i]->isCallSubSet())
            count += _callSets[i]->getTargetGroupCount();
    return count;
}

// index is written only when a main set is found. The 0 returned otherwise is what makes the fever
// check in CInspPartInfo reject the turn.
float CInspTurnInfo::getFirstFixSetDelta(int32_t* index) const
{
    for (int32_t i = 0; i < getCallSetCount(); ++i) {
        if (_callSets[i]->isCallSubSet())
            continue;
        if (index)
            *index = i;
        return _callSets[i]->getTargetSetDelta();
    }
    return 0;
}

bool CInspTurnInfo::isFixSetEnded(int32_t index, float allowance, float rate) const
{
    if (!chart::hasIndex(_callSets, index))
        return false;
    return _callSets[index]->isCallSubSet() ||
           std::any_of(_callSets.begin() + index + 1, _callSets.end(), [&](const auto& callSet) {
               return !callSet->isCallSubSet() && callSet->getTargetSetDelta() < allowance * rate;
           });
}

// index is both the current call set and the answer, and keeps its value when the result is false.
bool CInspTurnInfo::getNextSetIndex(int32_t* index, float allowance, float rate) const
{
    const float limit = allowance * rate;
    if (!index || limit <= 0 || !chart::hasIndex(_callSets, *index))
        return false;

    // Once the fillers have begun, the turn never returns to its main sets.
    const bool filling = _callSets[*index]->isCallSubSet();
    std::vector<int32_t> fillers;
    // While filling, the search restarts at 0, so every filler that fits is in the draw, including
    // the one just played.
    for (int32_t i = filling ? 0 : *index + 1; i < getCallSetCount(); ++i) {
        // The limit itself is excluded: allowance 10 and rate 0.5 give 5, so a set of 5 is passed
        // over and one of 4 fits.
        if (_callSets[i]->getTargetSetDelta() >= limit)
            continue;
        if (_callSets[i]->isCallSubSet()) {
            fillers.push_back(i);
        } else if (!filling) {
            *index = i;
            // A main set that fits is taken at once, even if fillers were gathered on the way to
            // it.
            return true;
        }
    }
    if (fillers.empty())
        return false;
    *index = chart::drawOneOf(fillers);
    return true;
}

bool CInspTurnInfo::fixTreasure(int32_t limit)
{
    // Once the turn has been played, the earlier draw stands and nothing is dealt again.
    if (_playCount > 0)
        return true;
    _treasuresHandedOut = 0;
    _treasures.clear();
    // countTreasure also refreshes _treasureCount, which the limit below reads.
    for (int32_t i = 0, count = countTreasure(); i < count; ++i)
        _treasures.push_back({.index = i});

    // With 5 treasures, a maximum of 3 and a limit of 4, at most 3 are real. A negative limit
    // counts as 0.
    const int32_t eligible = std::min({_treasureCount, _turn.treasureMax, std::max(limit, 0)});
    _realTreasureCount = engine::Random::shared().integer(0, eligible);
    for (int32_t marked = 0; marked < _realTreasureCount; ++marked) {
        // Skips only treasures not yet marked. With 3 eligible and one marked, the skip is 0 or 1,
        // so real treasures fall among the first 3 entries and the search always finds one.
        int32_t toSkip = engine::Random::shared().integer(0, eligible - marked - 1);
        std::ranges::find_if(_treasures, [&](const auto& treasure) { return !treasure.real && toSkip-- == 0; })->real =
            true;
    }
    return true;
}

int32_t CInspTurnInfo::countTreasure()
{
    _treasureCount = 0;
    for (const auto& callSet : _callSets)
        _treasureCount += callSet->getTreasureCount();
    return _treasureCount;
}

// Hands the treasures out in list order and returns null when they run out. The pointer leads into
// _treasures, so it lasts only until that list is cleared.
const st_treasure_info* CInspTurnInfo::takeTreasureInfo()
{
    if (!chart::hasIndex(_treasures, _treasuresHandedOut))
        return nullptr;
    st_treasure_info& treasure = _treasures[_treasuresHandedOut++];
    treasure.taken = true;
    return &treasure;
}
