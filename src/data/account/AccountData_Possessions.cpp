/*
 * Answers how much the player owns and applies local changes to it. The setters take whole lists
 * from the server, and those for items, units and accessories also mark the histories.
 * getAssetHaveNum and decrementAsset accept an object type and an id; types with a plain stored
 * number share _findCount, which yields the address of that number. Stamina is stored as of a
 * recovery time, and getStamina works out the present value from the server clock at each call.
 */
#include "data/account/AccountData.h"
#include "data/account/records/ValueRanges.h"

#include "base/app/ServerClock.h"
#include "base/logic/GameLogic.h"
#include "base/platform/NativeBridge.h"
#include "base/text/SystemMessage.h"
#include "data/master/ConstData.h"
#include "data/master/TableSearch.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/UnitRecords.h"
#include "data/saves/OptionSetting.h"

namespace {

constexpr int32_t staminaFullMessage = 1000;

const MGameBasicInfo* gameConstants()
{
    // The constants are row 1 of their table. The result can be null, and each caller chooses its
    // own answer for that.
    return ConstData::getInstance()->getMGameBasicInfo(1);
}

int64_t secondsPerStaminaPoint()
{
    const MGameBasicInfo* constants = gameConstants();
    // Zero when the constants are missing, so whoever divides by this must test it first.
    return constants ? int64_t{constants->stamina_recover_minutes} * 60 : 0;
}

int64_t secondsToRefill(const UserData& user)
{
    // Counts from the stored stamina, not the recovered one, so the result must be added to the
    // recovery time and not to the present. With 12 of 20 points and 5 minutes a point, it gives 8
    // * 300 = 2400 seconds.
    return (int64_t{user.stamina_max} - user.stamina) * secondsPerStaminaPoint();
}

int32_t countOf(const std::map<int32_t, int32_t>& counts, int32_t id)
{
    // Looks up without inserting, so asking about an unknown id leaves the map as it was.
    const int32_t* count = table::findGroup(counts, id);
    return count ? *count : 0;
}

}  // namespace

void AccountData::setUserData(const UserData& user, bool withLevelExp)
{
    // Must come first: getLevel and getExp below read the record just stored.
    _user = user;
    const PlayerExperienceInfo* level = withLevelExp ? ConstData::getInstance()->getPlayerExp(getLevel()) : nullptr;
    // With 1250 experience in all and a level that starts at 1000, this gives 250. Without the
    // flag or a row for the level, the value that came with the record stays.
    if (level)
        _user.expInLevel = getExp() - level->total_exp;
}

const PlayerTitleInfo* AccountData::getTitleInfo() const
{
    return ConstData::getInstance()->getPlayerTitle(_user.degree);
}

int32_t AccountData::getExpMax() const
{
    return GameLogic::playerGetNextExperience(getLevel());
}

bool AccountData::isHaveTitle(int32_t titleId) const
{
    return std::ranges::count(_titleIds, titleId) > 0;
}

int32_t AccountData::getStamina() const
{
    // At or above the maximum nothing recovers with time, so the held amount is returned without a
    // look at the clock.
    const int32_t held = _user.stamina + _user.stamina_over_flow;
    if (held >= _user.stamina_max)
        return held;
    if (!gameConstants())
        return 0;

    const int64_t now = ServerClock::current()->nowClamped();
    // A clock behind the recovery time counts as no time passed, so stamina cannot drop because of
    // it.
    const int64_t elapsed = std::max<int64_t>(0, now - _user.recoverUnixTime);
    // Whole points only: at 300 seconds a point, 950 seconds give 3. The test also prevents a
    // division by zero.
    const int64_t recovered = secondsPerStaminaPoint() > 0 ? elapsed / secondsPerStaminaPoint() : 0;
    // Recovery stops here: with 18 held, 3 recovered, a maximum of 20 and no overflow, the result
    // is 20 and not 21.
    const int64_t cap = _user.stamina_max + _user.stamina_over_flow;
    return static_cast<int32_t>(std::max<int64_t>(0, std::min(held + recovered, cap)));
}

int32_t AccountData::getStaminaMax() const
{
    return GameLogic::playerGetMaxStamina(getLevel());
}

int64_t AccountData::getStaminaMaxTime() const
{
    // If the refill ends 2400 seconds after the recovery time and 600 have passed, 1800 seconds
    // remain, returned as 1800000 milliseconds. A moment already past gives 0.
    const int64_t full = _user.recoverUnixTime + secondsToRefill(_user);
    return std::max<int64_t>(0, full - ServerClock::current()->nowClamped()) * 1000;
}

void AccountData::requestStaminaNotify() const
{
    if (!OptionSetting::getInstance()->getParam().mPushNotify_Stamina)
        return;
    // At least two points must be missing and no overflow held; otherwise 0 is passed in place of
    // the time.
    const bool isWorthTelling = _user.stamina + 1 < _user.stamina_max && _user.stamina_over_flow <= 0;
    const int64_t full = ConstData::serverTimeToUnixTime(_user.recover_time) + secondsToRefill(_user);
    NativeBridge::setStaminaNotifiy(isWorthTelling ? full : 0, messageText(staminaFullMessage));
}

void AccountData::setUserExpData(const std::vector<ItemData>& jewels)
{
    _jewels.clear();
    // Entries with the same id add up: 10 and then 5 make 15. The sum is made in 64 bits, so it
    // cannot overflow before bounds::count receives it.
    for (const ItemData& jewel : jewels)
        _jewels[jewel.id] = bounds::count(int64_t{_jewels[jewel.id]} + jewel.num);
}

int32_t AccountData::getJewel(eColorIndex color) const
{
    return countOf(_jewels, static_cast<int32_t>(color));
}

void AccountData::setItemData(const std::vector<ItemData>& items)
{
    _items.clear();
    for (const ItemData& item : items) {
        _items[item.id] = bounds::count(int64_t{_items[item.id]} + item.num);
        // Owning an item marks it in the history. The mark stays when a later list lacks the item,
        // since only _items is cleared.
        _itemHistory[item.id].h = 1;
    }
}

int32_t AccountData::getItemHaveNum(int32_t itemId) const
{
    return countOf(_items, itemId);
}

void AccountData::setUnitData(std::vector<UnitData> units)
{
    // The history is marked before the move below, which takes the contents of the parameter.
    // Units without a base have no zukan_id and are passed over.
    for (const UnitData& unit : units) {
        if (const UnitDataBase* base = unit.getUnitBase())
            _unitHistory[base->zukan_id].h = 1;
    }
    _units = std::move(units);
}

UnitData* AccountData::getUnitDataFromUBID(int32_t unitId)
{
    return unitId > 0 ? table::findToChange(_units, &UnitData::m_unit_id, unitId) : nullptr;
}

UnitData* AccountData::getUnitDataFromBaseUBID(int32_t baseUnitId)
{
    const auto found = std::ranges::find(_units, baseUnitId, &UnitData::getBaseUBID);
    // Ids below 1 match nothing, even if a unit's base id should equal them.
    return baseUnitId > 0 && found != _units.end() ? &*found : nullptr;
}

bool AccountData::isAnyUnitPieseUpperLimitFull(bool ignoreAwakening) const
{
    const MGameBasicInfo* constants = gameConstants();
    // Missing constants count as full. With constants but no units the answer is false.
    return !constants || std::ranges::any_of(_units, [&](const UnitData& unit) {
        return unit.piece_num >= constants->asset_limit_chara_soul &&
               (ignoreAwakening || !GameLogic::getUnitNextAwakeInfo(unit.m_unit_id));
    });
}

void AccountData::setAccessoryData(std::vector<AccessoryData> accessories)
{
    for (const AccessoryData& accessory : accessories)
        _accessoryHistory[accessory.m_accessory_id].h = 1;
    _accessories = std::move(accessories);
}

AccessoryData* AccountData::getAccessoryData(int32_t userAccessoryId)
{
    return userAccessoryId > 0 ? table::findToChange(_accessories, &AccessoryData::user_accessory_id, userAccessoryId)
                               : nullptr;
}

int32_t AccountData::countAccessoryFromAccessoryBaseID(int32_t masterId) const
{
    // Counts copies by master id, unlike getAccessoryData, which finds a single one by the
    // player's own id for it.
    return masterId < 1
               ? 0
               : static_cast<int32_t>(std::ranges::count(_accessories, masterId, &AccessoryData::m_accessory_id));
}

bool AccountData::isAccessoryUpperLimitFull() const
{
    const MGameBasicInfo* constants = gameConstants();
    // Reaching the limit is already full: 100 accessories with a limit of 100 give true.
    return !constants || std::ssize(_accessories) >= constants->max_accessories;
}

int32_t AccountData::getAssetHaveNum(eServerObjectType type, int32_t id)
{
    // These types need more than a stored number. Units and titles give 1 or 0, stamina includes
    // what has recovered since the last report, and jewels avoid _findCount because it would
    // insert an entry.
    switch (type) {
    case ServerObjectType_Unit: return getUnitDataFromUBID(id) != nullptr;
    case ServerObjectType_Accessory: return countAccessoryFromAccessoryBaseID(id);
    case ServerObjectType_Stamina: return getStamina();
    case ServerObjectType_Title: return isHaveTitle(id);
    case ServerObjectType_Jewel: return countOf(_jewels, id);
    default: break;
    }
    const int32_t* count = _findCount(type, id);
    return count ? *count : 0;
}

bool AccountData::decrementAsset(eServerObjectType type, int32_t id, int32_t amount)
{
    if (type == ServerObjectType_Title) {
        // Titles are held or not, so the size of the amount does not matter, only its sign. The
        // result is true only when a title was added; a second grant adds no duplicate, and a
        // removal returns false.
        const bool isGranted = amount < 0 && !isHaveTitle(id);
        if (isGranted)
            _titleIds.push_back(id);
        else if (amount > 0)
            std::erase(_titleIds, id);
        return isGranted;
    }

    // A first item of its kind needs an entry before _findCount will find it. Adding 3 arrives as
    // -3, so the new 0 becomes 3. Spending an unknown item creates nothing and returns false.
    if (type == ServerObjectType_Item && amount < 0)
        _items.try_emplace(id);
    int32_t* count = _findCount(type, id);
    // Types without a stored number, such as units and accessories, leave everything unchanged and
    // return false.
    if (count)
        *count = bounds::count(int64_t{*count} - amount);
    return count != nullptr;
}

// Gives the address of the stored number, or null if there is none. Use it at once: a piece count
// lies inside _units and is lost when that list is replaced.
int32_t* AccountData::_findCount(eServerObjectType type, int32_t id)
{
    switch (type) {
    case ServerObjectType_Disk: return &_user.disks;
    case ServerObjectType_Chip: return &_user.chips;
    case ServerObjectType_Item: return isKnownItem(id) ? &_items[id] : nullptr;
    // The stored part only, without overflow or recovery, so it can differ from getStamina.
    case ServerObjectType_Stamina: return &_user.stamina;
    // Creates a zero entry for an unknown jewel, so unlike an item it can always be changed.
    case ServerObjectType_Jewel: return &_jewels[id];
    case ServerObjectType_Medal: {
        const std::array medals = {&_user.currency_bronze, &_user.currency_silver, &_user.currency_gold};
        // Medal ids start at 1: id 1 is bronze at index 0 and id 3 is gold at index 2. Others give
        // null.
        return id >= 1 && id <= std::ssize(medals) ? medals[id - 1] : nullptr;
    }
    case ServerObjectType_Piece: {
        UnitData* unit = getUnitDataFromUBID(id);
        return unit ? &unit->piece_num : nullptr;
    }
    default: return nullptr;
    }
}
