/*
 * Keeps a set's groups in play order and answers searches and counts over them, with the name
 * searches for lists of groups and sets at the end. The set owns its groups, so pointers handed
 * out last only until term, init or copy clears the list.
 */
#include "battle/engine/chart/records/CInspSetInfo.h"

#include <algorithm>

void CInspSetInfo::init()
{
    term();
    _set = {};
}

void CInspSetInfo::copy(const CInspSetInfo& other)
{
    term();
    _set = other._set;
    // Groups are made through _newGroupInfo, so a derived set gets its own kind of group.
    for (const auto& group : other._groups)
        _groups.emplace_back(_newGroupInfo())->copy(*group);
}

CInspGroupInfo* CInspSetInfo::getNextInspGroupInfo(const CInspGroupInfo* group) const
{
    // Compares addresses, not names, so groups with equal names stay distinct. A group that is not
    // in this set gives null.
    for (int32_t i = 0; i < getInspGroupCount(); ++i)
        if (_groups[i].get() == group)
            return getInspGroupInfo(i + 1);
    return nullptr;
}

CInspGroupInfo* CInspSetInfo::searchGroupInfoByName(std::string_view name) const
{
    return chart::findGroup(_groups, name);
}

// Commented-out groups stay in the list, so a position in it equals the group's index in the set.
std::vector<CInspGroupInfo*> CInspSetInfo::getGroupVecForColorDeal() const
{
    std::vector<CInspGroupInfo*> groups;
    for (const auto& group : _groups)
        groups.push_back(group.get());
    return groups;
}

// A chain needs two targets: active groups of 1, 2 and 5 targets give 2.
int32_t CInspSetInfo::getChainableGroupCount() const
{
    return static_cast<int32_t>(std::ranges::count_if(
        _groups, [](const auto& group) { return !group->isCommentOut() && group->getInspHeaderCount() >= 2; }));
}

int32_t CInspSetInfo::getTreasureCount() const
{
    int32_t count = 0;
    for (const auto& group : _groups)
        count += group->getTreasureCount();
    return count;
}

float CInspSetInfo::getInspirationCount(eInspCountType type, bool countPerfect) const
{
    // A float because a random target can count as a half.
    float count = 0;
    for (const auto& group : _groups)
        if (!group->isCommentOut())
            count += group->getInspirationCount(type, countPerfect);
    return count;
}

void CInspSetInfo::setHeartTypeGroupFlag(bool on)
{
    for (const auto& group : _groups)
        group->setHeartTypeFlag(on);
}

void CInspSetInfo::calcGroupFlgsOnPlay()
{
    // Goes from first to last, so the previous group handed to each call has already had its own
    // flags worked out.
    for (int32_t i = 0; i < getInspGroupCount(); ++i)
        _groups[i]->calcGroupFlgsOnPlay(getInspGroupInfo(i - 1));
}

CInspGroupInfo* chart::findGroup(const Owned<CInspGroupInfo>& groups, std::string_view name)
{
    for (const auto& group : groups)
        if (!group->isCommentOut() && group->getGroup().name == name)
            return group.get();
    return nullptr;
}

// With duplicate names the first set in the list is the one found.
CInspSetInfo* chart::findSet(const Owned<CInspSetInfo>& sets, std::string_view name)
{
    for (const auto& set : sets)
        if (set->getSet().name == name)
            return set.get();
    return nullptr;
}
