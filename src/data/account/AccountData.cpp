/*
 * Builds the account object, restores it from the device's saves, and holds the answers whose
 * record types the header only forward-declares. loadData first repoints records into the current
 * master tables, then reads the local saves. Most other methods are plain access to InnerData: a
 * setter replaces a whole answer, and a getter hands out a reference into it, so a reference that
 * is kept shows whatever the next setter stores.
 */
#include "data/account/AccountData.h"

#include "base/app/SingletonSlot.h"
#include "base/platform/UserPreferences.h"
#include "data/account/MailDataManager.h"
#include "data/account/records/GachaData.h"
#include "data/account/records/MissionData.h"
#include "data/account/records/ResponseBingo.h"
#include "data/account/records/ResponseNewsList.h"
#include "data/account/records/ShopData.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"

// Complete before the constructor and destructor below, because the unique_ptr that holds it needs
// the full type to create and delete it.
struct AccountData::InnerData {
    MailDataManager mail;
    std::map<eMissionKind, MissionList> missions;
    ResponseBingoMission bingo;
    ResponseListExchangeableProduct exchangeableProducts;
    ResponseDrawGacha lastDraw;
    std::vector<GachaDetailInfoData> gachas;
    std::vector<ListShopMenuData> shopMenu;
    std::vector<ResponseNewsList> news;
};

namespace {

// loadData reads this key and setTagName writes it; with a changed key, names already stored on
// devices would no longer be found.
constexpr const char* tagNameKey = "tag_name";

void relink(AccessoryData& accessory, const ConstData& master)
{
    // Only a record that already had a base is looked up again; one without stays null.
    if (accessory.accessoryBase)
        accessory.accessoryBase = master.getAccessoryBase(accessory.m_accessory_id);
}

void relink(UnitData& unit, const ConstData& master)
{
    if (!unit.unitBase)
        return;
    // The base comes first, since the skill and ability ids are read from the new row, not the old
    // one. If the tables no longer hold the unit, all three pointers become null.
    unit.unitBase = master.getUnitBase(unit.m_unit_id);
    unit.skillBase = unit.unitBase ? master.getSkillBase(unit.unitBase->skill_id) : nullptr;
    unit.abilityBase = unit.unitBase ? master.getAbilityBase(unit.unitBase->ability_id) : nullptr;
}

// Serves friends and helpers alike: any record with a unit and a list of accessories. It stands
// after the two overloads that it calls.
template <class OtherPlayer>
void relink(OtherPlayer& player, const ConstData& master)
{
    relink(player.unit, master);
    for (AccessoryData& accessory : player.accessories)
        relink(accessory, master);
}

}  // namespace

std::unique_ptr<AccountData> AccountData::createInstance()
{
    return std::make_unique<AccountData>();
}

AccountData* AccountData::getInstance()
{
    return SingletonSlot<AccountData>::current();
}

AccountData::AccountData() : _inner(std::make_unique<InnerData>()) {}

AccountData::~AccountData() = default;

void AccountData::loadData(const ConstData& master)
{
    // Runs before the saves are read, so no record still points into replaced tables when the
    // later steps run.
    _relinkMasterRecords(master);
    // Only the map has a fallback: without a usable save, the default stages are opened.
    if (!loadMapSaveData())
        _openDefaultStages();
    loadEventSaveData();
    _inner->mail.initialize();
    _tagName = UserPreferences::getInstance()->getStringForKey(tagNameKey);
    loadHistory(true, true, true);
    _isLoaded = true;
}

// A reset reloads the master tables while the account keeps its lists.
void AccountData::_relinkMasterRecords(const ConstData& master)
{
    const auto relinkAll = [&](auto& records) {
        for (auto& record : records)
            relink(record, master);
    };
    relinkAll(_units);
    relinkAll(_accessories);
    relinkAll(_friends);
    relinkAll(_friendSearchResults);
    relinkAll(_friendRequests);
    relinkAll(_helpers);
    // The chosen helper is a copy outside _helpers, so the loop over that list does not reach it.
    relink(_chosen.helper, master);
}

bool AccountData::setTagName(const std::string& name)
{
    // An unchanged name costs no write. A new one is flushed at once instead of waiting for some
    // later flush.
    if (name == _tagName)
        return false;
    _tagName = name;
    UserPreferences::getInstance()->setStringForKey(tagNameKey, name);
    UserPreferences::getInstance()->flush();
    return true;
}

MailDataManager* AccountData::getMailDataManager()
{
    return &_inner->mail;
}

MissionList& AccountData::getMissionList(eMissionKind kind)
{
    // The first request for a kind creates its list. Adding another kind does not move it, as map
    // elements stay in place.
    return _inner->missions[kind];
}

void AccountData::invalidateMissionLists(std::initializer_list<eMissionKind> kinds)
{
    // Marks the lists without clearing them, so the old missions can still be read. A kind not
    // asked for before gets a list here, already marked.
    for (const eMissionKind kind : kinds)
        getMissionList(kind).mustFetch = true;
}

void AccountData::setBingoMissionData(const ResponseBingoMission& missions)
{
    _inner->bingo = missions;
}

ResponseBingoMission& AccountData::getBingoMissionData()
{
    return _inner->bingo;
}

void AccountData::setListExchangeableProduct(const ResponseListExchangeableProduct& products)
{
    _inner->exchangeableProducts = products;
}

ResponseListExchangeableProduct& AccountData::getListExchangeableProduct()
{
    return _inner->exchangeableProducts;
}

void AccountData::setDrawGacha(const ResponseDrawGacha& draw)
{
    _inner->lastDraw = draw;
}

ResponseDrawGacha& AccountData::getDrawGacha()
{
    return _inner->lastDraw;
}

void AccountData::setGachaInfoDataList(std::vector<GachaDetailInfoData> gachas)
{
    // Replaces the vector's contents, so pointers to earlier elements must not be used afterwards.
    _inner->gachas = std::move(gachas);
}

std::vector<GachaDetailInfoData>& AccountData::getGachaInfoDataList()
{
    return _inner->gachas;
}

void AccountData::setListShopMenuDataList(std::vector<ListShopMenuData> products)
{
    _inner->shopMenu = std::move(products);
}

std::vector<ListShopMenuData>& AccountData::getListShopMenuDataList()
{
    return _inner->shopMenu;
}

std::vector<ResponseNewsList>& AccountData::getNewsLists()
{
    // There is no setter for the news; the caller fills the list through this reference.
    return _inner->news;
}
