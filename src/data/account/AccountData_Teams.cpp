/*
 * Finds teams, friends and helpers in the account's lists and keeps the helper chosen for a team
 * slot. The lookups that return non-const pointers give access to the stored entries themselves,
 * so edits take effect at once, but the pointers must not be kept across a change of the list. A
 * team's number is a field of its own and need not follow from its index.
 */
#include "data/account/AccountData.h"

#include "base/platform/UserPreferences.h"
#include "data/master/TableSearch.h"

namespace {

/// Whether one of the players is not among the comma-separated ids under a preference key.
bool isAnyNotShown(const std::vector<FriendData>& players, const char* shownIdsKey)
{
    std::istringstream text(UserPreferences::getInstance()->getStringForKey(shownIdsKey));
    std::set<int32_t> shown;
    for (std::string piece; std::getline(text, piece, ',');) {
        // Pieces that don't start with a number are skipped: "12,,x,7" gives 12 and 7. An empty
        // text gives an empty set, so any player then counts as not shown.
        if (int32_t auid = 0; std::istringstream(piece) >> auid)
            shown.insert(auid);
    }
    return std::ranges::any_of(players, [&](const FriendData& player) { return !shown.contains(player.auid); });
}

}  // namespace

TeamData* AccountData::getTeamDataPtr(int32_t teamNo)
{
    return table::findToChange(_teams, &TeamData::team_no, teamNo);
}

int32_t AccountData::getTeamIndexFromTeamNo(int32_t teamNo) const
{
    const TeamData* team = table::find(_teams, &TeamData::team_no, teamNo);
    // The distance from the start of the vector is the index: with teams numbered 1, 3 and 4,
    // number 3 gives 1.
    return team ? static_cast<int32_t>(team - _teams.data()) : -1;
}

int32_t AccountData::getTeamNoFromTeamIndex(int32_t index) const
{
    return index >= 0 && index < std::ssize(_teams) ? _teams[index].team_no : -1;
}

TeamData* AccountData::getCurrentTeam()
{
    // Falls back to the first team when the current number matches none, and creates team 1 if the
    // list is empty, so the result is never null. _currentTeamNo itself is not corrected.
    if (TeamData* team = getTeamDataPtr(_currentTeamNo))
        return team;
    if (_teams.empty())
        _teams.push_back({.team_no = 1});
    return &_teams.front();
}

FriendData* AccountData::getFriendDataFromAUID(int32_t auid)
{
    return table::findToChange(_friends, &FriendData::auid, auid);
}

FriendData* AccountData::getFriendDataFromUserID(int32_t userId)
{
    return table::findToChange(_friends, &FriendData::friend_u_user_id, userId);
}

bool AccountData::isFriendNewArrivalInfo() const
{
    return isAnyNotShown(_friends, "friendListNewDrawnId") ||
           isAnyNotShown(_friendRequests, "friendComeRequestListNewDrawnId");
}

HelperUserData* AccountData::getHelperUserDataPtr(int32_t auid)
{
    return table::findToChange(_helpers, &HelperUserData::auid, auid);
}

bool AccountData::setSelectHelperUser(int32_t teamIndex, const HelperUserData* helper, int32_t position)
{
    if (!helper || position < 0 || position >= TeamData::SlotCount)
        return false;
    const HelperUserData* listed = getHelperUserDataPtr(helper->auid);
    // The helper is stored by value, so the choice survives a new helper list. One that is not
    // listed gets list position 0, the same as the first listed.
    _chosen = {*helper, teamIndex, position, listed ? static_cast<int32_t>(listed - _helpers.data()) : 0};
    return true;
}

void AccountData::resetSelectHelperUser()
{
    // Team, slot and list position return to their defaults, while the helper keeps its values
    // except the two zeroed below.
    _chosen = {.helper = _chosen.helper};
    _chosen.helper.auid = 0;
    _chosen.helper.is_ghost = 0;
}

HelperUserData* AccountData::getSelectHelperUserDataPtr()
{
    return _hasChosenHelper() ? &_chosen.helper : nullptr;
}
