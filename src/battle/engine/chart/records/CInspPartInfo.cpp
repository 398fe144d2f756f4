/*
 * Holds the turns of a part and picks which one follows the current one. Names, set links, part
 * changes and the fever flag are passed down to the turns in order. The choice has two steps:
 * _collectNextTurns lists the turns that may come next, and getNextTurnIdx draws one of them by
 * weight.
 */
#include "battle/engine/chart/records/CInspPartInfo.h"

#include <algorithm>
#include <utility>

void CInspPartInfo::init()
{
    term();
    _part = {};
}

void CInspPartInfo::copy(const CInspPartInfo& other)
{
    term();
    _part = other._part;
    // _newTurnInfo is virtual, so a derived part fills its copy with its own kind of turn.
    for (const auto& turn : other._turns)
        _turns.emplace_back(_newTurnInfo())->copy(*turn);
}

void CInspPartInfo::linkCallSet(const chart::Owned<CInspSetInfo>& sets)
{
    for (const auto& turn : _turns)
        turn->linkCallSet(sets);
}

CInspTurnInfo* CInspPartInfo::getTurnInfoByName(std::string_view name) const
{
    for (const auto& turn : _turns)
        if (!name.empty() && turn->getTurn().name == name)
            return turn.get();
    return nullptr;
}

void CInspPartInfo::onPartChange()
{
    for (const auto& turn : _turns)
        turn->onPartChange();
}

void CInspPartInfo::setFeverFlgToTurn(bool on)
{
    for (const auto& turn : _turns)
        turn->setFeverFlg(on);
}

int32_t CInspPartInfo::getNextTurnIdx(const char* currentName, int32_t current, float time, bool feverMode,
                                      int32_t loopCount) const
{
    if (_turns.size() < 2)
        return _turns.empty() ? current : 0;
    const std::vector<int32_t> candidates = _collectNextTurns(std::max(current, -1), time, feverMode, loopCount);
    // A lone candidate is taken without looking at its name or rate, and with none the turn stays
    // at current.
    if (candidates.size() < 2)
        return candidates.empty() ? current : candidates.front();

    std::vector<int32_t> weights;
    for (const int32_t index : candidates) {
        const st_insp_turn& turn = _turns[index]->getTurn();
        // Weight 0 keeps the turn named currentName out of the draw. If the draw yields nothing,
        // the first candidate is used.
        weights.push_back(currentName && turn.name == currentName ? 0 : turn.randomRate);
    }
    return candidates[chart::drawWeighted(weights).value_or(0)];
}

std::vector<int32_t> CInspPartInfo::_collectNextTurns(int32_t current, float time, bool feverMode,
                                                      int32_t loopCount) const
{
    const int32_t count = chart::countOf(_turns);
    // A current of -1 gives index 0 at step 1, and later indexes wrap round. The division needs at
    // least one turn, which the caller has checked.
    const auto indexAt = [&](int32_t step) { return (current % count + step) % count; };
    // Turn 0 is a main turn even when marked randomSub, so the cycle has a fixed start.
    const auto isAlternative = [&](int32_t index) { return index != 0 && _turns[index]->getTurn().randomSub; };

    int32_t step = 1;
    // Passes over the current turn's own alternatives. With main turns 0 and 3 and alternatives 1,
    // 2 and 4, going on from 0 starts at 3 and collects 3 and 4.
    while (step < count && isAlternative(indexAt(step)))
        ++step;

    std::vector<int32_t> candidates;
    bool looped = loopCount > 0;
    bool sawMainTurn = false;
    for (; step < count; ++step) {
        const int32_t index = indexAt(step);
        const CInspTurnInfo& turn = *_turns[index];
        // Coming round to turn 0 starts a new lap, where only turns marked loop may play.
        looped = looped || (current >= 0 && index == 0);
        if (looped && !turn.getTurn().loop)
            continue;
        // A main turn closes the list once something is in it. In normal mode, main turns without
        // call sets are passed over until one fits; in fever mode the search ends at the second
        // main turn, even with nothing found.
        if (!isAlternative(index) && (!candidates.empty() || (feverMode && std::exchange(sawMainTurn, true))))
            break;
        const float opening = turn.getFirstFixSetDelta();
        if (turn.getCallSetCount() > 0 && (!feverMode || (opening != 0 && opening <= time)))
            candidates.push_back(index);
    }
    return candidates;
}
