/*
 * Handles targets and the groups that produce them while a chart plays. The call methods find a
 * group by name and pass it to _startGroup, which wraps it in an emitter and gives that to the
 * player. New targets wait in _appearNotices until calcAppearNotice reports them through the event
 * callback. The remaining handlers settle a target's colour, start position and route, and pass
 * colour and position on to the groups that follow in the playing set.
 */
#include "battle/engine/chart/TurnDataManager.h"

#include "battle/engine/chart/TargetKinds.h"
#include "battle/engine/chart/player/TurnDataAccessor.h"
#include "battle/engine/chart/records/CInspHeaderInfo.h"

#include <algorithm>

namespace {

/// A target this close to the board is announced at once.
constexpr float ANNOUNCE_MARGIN = 40;
/// Targets further off wait, so that a large group does not make all its nodes in one frame.
constexpr int32_t ANNOUNCEMENTS_PER_UPDATE = 16;

// Indexed by the kind given to callBossSkillByName: 1 is a restored skill, 0 and 2 to 4 are
// ordinary ones. A kind outside 0 to 4 becomes Set there.
constexpr eEmitterKind BOSS_SKILL_KINDS[] = {eEmitterKind::BossSkill, eEmitterKind::RestoredBossSkill,
                                             eEmitterKind::BossSkill, eEmitterKind::BossSkill, eEmitterKind::BossSkill};

// A target without noise takes any top colour, one with Color noise takes any but Pink, and one
// with another noise keeps the colour it has.
bool canTakeTopColor(const TurnDataAccessor& target, eColorIndex top)
{
    const eNoiseType noise = target.getNoiseType();
    return top != eColorIndex::None &&
           (noise == eNoiseType::None || (noise == eNoiseType::Color && top != eColorIndex::Pink));
}

}  // namespace

void TurnDataManager::removeAllEmitterAndAccessor()
{
    // The list holds bare pointers to targets that the player is about to remove, so it has to be
    // emptied along with them.
    _appearNotices.clear();
    _player.removeAllEmitterAndAccessor();
}

bool TurnDataManager::callEventFunc(InspirationDataEvent event, void* payload)
{
    if (!_eventCallback)
        return false;
    _eventCallback(event, payload);
    return true;
}

void TurnDataManager::addAppearNotice(TurnDataAccessor* accessor)
{
    accessor->setNeedAppearNotice(true);
    _appearNotices.push_back(accessor);
}

void TurnDataManager::removeFromAppearNoticeAry(TurnDataAccessor* accessor)
{
    std::erase(_appearNotices, accessor);
}

bool TurnDataManager::calcAppearNotice()
{
    // The scene has had the last word on a target that left unannounced; a node made now would never go.
    std::erase_if(_appearNotices,
                  [](const TurnDataAccessor* target) { return target->getState() != TurnDataAccessor::State::Acting; });

    int32_t announced = 0;
    // _announce erases the entry at i and the next one moves into its place, so the index advances
    // only past a target that goes on waiting. This pass has no limit of its own.
    for (size_t i = 0; i < _appearNotices.size();) {
        TurnDataAccessor* target = _appearNotices[i];
        const engine::Vec2 at = target->motion.position;
        if (_player.isNearArea(at, ANNOUNCE_MARGIN) || target->isPriorityToColorFix()) {
            _announce(target);
            ++announced;
        } else {
            ++i;
        }
    }
    // Targets announced above use up the allowance: after 5 of them up to 11 waiting ones follow,
    // oldest first, and after 20 none do.
    for (; announced < ANNOUNCEMENTS_PER_UPDATE && !_appearNotices.empty(); ++announced)
        _announce(_appearNotices.front());
    return _appearNotices.empty();
}

void TurnDataManager::_announce(TurnDataAccessor* accessor)
{
    // The target leaves the list whether or not a callback is set, so it is announced at most once
    // for each time it was added.
    removeFromAppearNoticeAry(accessor);
    accessor->setNeedAppearNotice(false);
    callEventFunc(InspirationDataEvent::Appear, accessor);
}

const chart::Owned<CInspGroupInfo>& TurnDataManager::_skillGroups() const
{
    return _isFeverTurnPlaying() ? _chart.fever.groups : _chart.stage.groups;
}

// Returns the group's header count. A result of 0 means either no group or a group without
// headers; in the second case the emitter is registered all the same.
int32_t TurnDataManager::_startGroup(CInspGroupInfo* group, eEmitterKind kind, TurnDataAccessor* source, float delay)
{
    if (!group)
        return 0;
    auto emitter = std::make_unique<_TurnGroupEmitter>(*group, kind);
    emitter->source = source;
    emitter->delay = delay;
    if (source)
        source->addSupport();
    _player.registEmitter(std::move(emitter), false);
    return group->getInspHeaderCount();
}

int32_t TurnDataManager::callBossSkillByName(const char* name, int32_t kind)
{
    if (!name)
        return 0;
    CInspGroupInfo* group = chart::findGroup(_chart.bossSkill.groups, name);
    // The name is recorded even when no group bears it.
    _play.calledBossSkills.emplace_back(name);
    return _startGroup(group,
                       kind >= 0 && kind < std::ssize(BOSS_SKILL_KINDS) ? BOSS_SKILL_KINDS[kind] : eEmitterKind::Set);
}

int32_t TurnDataManager::callSkill(const char* name)
{
    return name ? _startGroup(chart::findGroup(_skillGroups(), name), eEmitterKind::Skill) : 0;
}

int32_t TurnDataManager::callEnemySkill(const st_cmd_skill* skill, TurnDataAccessor* caller)
{
    // A target whose own emitter has a source may not call a skill, which keeps such calls one
    // level deep instead of letting them chain.
    if (!skill || !caller || caller->getEmitter()->source)
        return 0;
    const auto& groups = caller->getInspGroupPtr()->isBossSkill() ? _chart.bossSkill.groups : _skillGroups();
    return _startGroup(chart::findGroup(groups, skill->name), eEmitterKind::CalledByTarget, caller,
                       static_cast<float>(skill->delay));
}

bool TurnDataManager::onRegistEmitter(_TurnGroupEmitter* emitter, bool main)
{
    emitter->colorDealUnit = nullptr;
    const CInspTurnInfo* turn = getCurrentTurnInfo();
    if (!turn)
        return false;
    // Main emitters take the dealer's units one after another, which relies on both following the
    // same group order. The counter stays where it is when no unit is left. Emitters registered
    // during fever or as extras get no unit and use none up.
    if (main && !_play.fever && turn->getTurn().colorDeal) {
        emitter->colorDealUnit = _colorDealer.getColorDealUnit(_play.nextColorDealUnit);
        _play.nextColorDealUnit += emitter->colorDealUnit != nullptr;
    }
    return true;
}

eColorIndex TurnDataManager::onColorFix(TurnDataAccessor* accessor, eColorIndex color)
{
    const CInspGroupInfo* group = accessor ? accessor->getInspGroupPtr() : nullptr;
    if (!group)
        return color;

    // The order of the steps matters. A dealt colour replaces the given one only where the header
    // leaves several colours open, and a top colour then overrides either.
    const CColorDealUnit* unit = accessor->getEmitter()->colorDealUnit;
    if (unit && unit->dealtColor != eColorIndex::None &&
        accessor->getInspHeaderInfo()->getColorDealType(eTraceStatus::Traced, unit->dealColors) ==
            eColorDealType::Several)
        color = unit->dealtColor;
    if (group->isUseTopColor(true) && canTakeTopColor(*accessor, group->getTopColor()))
        color = group->getTopColor();

    // Only the first target of a main group passes its colour on, and it does so last, so that the
    // followers receive the colour finally chosen.
    const bool leadsGroup = accessor->getIndexInGroup() == 0 && checkTypeIsInspiration(accessor->getInspirationType());
    if (leadsGroup && !group->isSubGroup(true) && color != eColorIndex::None)
        _handOnTopColor(group, color);
    return color;
}

void TurnDataManager::_handOnTopColor(const CInspGroupInfo* top, eColorIndex color)
{
    const CInspSetInfo* set = _player.getPlayingSet();
    if (!set)
        return;
    // The walk ends at the next main group in use. For a top group followed by sub group B, a
    // commented-out main group, sub group D and main group E, the colour can reach B and D but not
    // E.
    for (CInspGroupInfo* next = set->getNextInspGroupInfo(top); next; next = set->getNextInspGroupInfo(next)) {
        if (!next->isCommentOut() && !next->isSubGroup(true))
            return;
        if (next->isUseTopColor(true))
            next->setTopColor(color);
    }
}

void TurnDataManager::onAppearRandFix(TurnDataAccessor* accessor, float x, float y)
{
    const CInspSetInfo* set = _player.getPlayingSet();
    if (!set || !accessor || accessor->getIndexInGroup() != 0)
        return;
    // Commented-out groups are passed over, so that the position reaches the next group in use.
    CInspGroupInfo* next = set->getNextInspGroupInfo(accessor->getInspGroupPtr());
    while (next && next->isCommentOut())
        next = set->getNextInspGroupInfo(next);
    if (next)
        next->setPrevAppearRand(x, y);
}

void TurnDataManager::_fixInspirationRoute(TurnDataAccessor* accessor)
{
    if (!accessor)
        return;
    if (const CInspHeaderInfo* inspiration = accessor->getInspHeaderInfo())
        accessor->motion.routeTime = inspiration->fixInspirationRoute(accessor);
}
