/*
 * Remembers what the player has seen: the new marks of events, the unit, item and accessory
 * histories, and the login bonuses waiting to be shown. Each group is kept in memory and stored as
 * JSON under its own preference key. The history and bonus lambdas at the top describe the stored
 * shape, and the histories use the same one for saving and loading. The update methods for
 * histories change memory only, so saveHistory has to follow before the change is kept.
 */
#include "data/account/AccountData.h"

#include "base/platform/UserPreferences.h"
#include "data/master/TableSearch.h"
#include "data/saves/SavedJson.h"

namespace {

constexpr const char* eventKey = "eventdata";
constexpr const char* unitHistoryKey = "history_unit";
constexpr const char* itemHistoryKey = "history_item";
constexpr const char* accessoryHistoryKey = "history_accessory";
constexpr const char* loginBonusKey = "loginBonusData";

// The lambda refers to the caller's map instead of owning it, so it must be used while that map
// still exists.
auto historyMembers(std::map<int32_t, HistoryData>& history)
{
    return [&](json::Archive& ar) { ar.first("value0", history); };
}

/// Bought bonuses follow the ordinary ones.
auto loginBonusMembers(std::vector<ResponseUpdateLogin>& bonuses)
{
    return [&](json::Archive& ar) {
        std::vector<ResponseUpdateLoginSpecial> bought;
        ar("login_bonus_data", bonuses);
        // Optional, because a text may hold ordinary bonuses alone, as the one written by
        // clearUpdateLoginData does.
        ar.optional("sp_login_bonus_data", bought);
        for (const ResponseUpdateLoginSpecial& bonus : bought)
            bonuses.push_back({bonus.m_sp_login_bonus_id, bonus.day});
    };
}

}  // namespace

bool AccountData::_isNew(const NewFlags& flags, int32_t id)
{
    // An id without an entry counts as new, so only a stored entry whose flag is off gives false.
    const EventSaveParam* param = table::findGroup(flags, id);
    return !param || param->isNew();
}

void AccountData::_setNew(EventSaveParam& param, bool isNew, bool save)
{
    // Has to be taken before setFlagNew, which would otherwise hide the difference and the save
    // would be skipped.
    const bool changes = param.isNew() != isNew;
    param.setFlagNew(isNew);
    if (save && changes)
        saveEventSaveData();
}

void AccountData::saveEventSaveData()
{
    // Names and maps are paired by position, so loadEventSaveData must list them in the same
    // order.
    saveJson(eventKey, [&](json::Archive& ar) { ar.fields("hi, mu, ev", {_hirateFlags, _multiFlags, _eventFlags}); });
}

bool AccountData::loadEventSaveData()
{
    return loadSavedJson(eventKey, [&](json::Archive& ar) {
        ar.fields("hi, mu, ev", {_hirateFlags, _multiFlags, _eventFlags});
    });
}

const HistoryData* AccountData::getUnitHistoryFromID(int32_t zukanId) const
{
    return table::findGroup(_unitHistory, zukanId);
}

const HistoryData* AccountData::getItemHistoryFromID(int32_t itemId) const
{
    return table::findGroup(_itemHistory, itemId);
}

const HistoryData* AccountData::getAccessoryHistoryFromID(int32_t accessoryId) const
{
    return table::findGroup(_accessoryHistory, accessoryId);
}

void AccountData::updateUnitHistory(int32_t zukanId, const HistoryData* record)
{
    // A null record leaves an existing entry alone; any other adds the id or overwrites what it
    // had.
    if (record)
        _unitHistory[zukanId] = *record;
}

void AccountData::updateItemHistory(int32_t itemId, const HistoryData* record)
{
    if (record)
        _itemHistory[itemId] = *record;
}

void AccountData::updateAccessoryHistory(int32_t accessoryId, const HistoryData* record)
{
    if (record)
        _accessoryHistory[accessoryId] = *record;
}

void AccountData::saveHistory(bool units, bool items, bool accessories)
{
    if (units)
        saveJson(unitHistoryKey, historyMembers(_unitHistory));
    if (items)
        saveJson(itemHistoryKey, historyMembers(_itemHistory));
    if (accessories)
        saveJson(accessoryHistoryKey, historyMembers(_accessoryHistory));
    // One flush covers up to three writes, and none happens when no history was chosen.
    if (units || items || accessories)
        UserPreferences::getInstance()->flush();
}

void AccountData::loadHistory(bool units, bool items, bool accessories)
{
    if (units)
        loadSavedJson(unitHistoryKey, historyMembers(_unitHistory));
    if (items)
        loadSavedJson(itemHistoryKey, historyMembers(_itemHistory));
    if (accessories)
        loadSavedJson(accessoryHistoryKey, historyMembers(_accessoryHistory));
}

void AccountData::setUpdateLoginDataList(const std::string& answer)
{
    // A local list that only tests the answer. One that can't be read or holds no bonus leaves the
    // stored text untouched, and _loginBonuses changes only when getUpdateLogin reads the text
    // back.
    std::vector<ResponseUpdateLogin> bonuses;
    if (!json::read(answer, loginBonusMembers(bonuses)) || bonuses.empty())
        return;

    json::Document document(answer);
    document.removeMember("tag_name");
    UserPreferences::getInstance()->setStringForKey(loginBonusKey, document.root().text());
    UserPreferences::getInstance()->flush();
}

const std::vector<ResponseUpdateLogin>& AccountData::getUpdateLogin()
{
    loadSavedJson(loginBonusKey, loginBonusMembers(_loginBonuses));
    // The reference is to the member itself, so clearUpdateLoginData empties the list a caller
    // still holds.
    return _loginBonuses;
}

void AccountData::clearUpdateLoginData()
{
    UserPreferences::getInstance()->setStringForKey(loginBonusKey, R"({"login_bonus_data":[]})");
    _loginBonuses.clear();
}
