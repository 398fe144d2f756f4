/*
 * Joins the unlock rules from the master data with a list of announced unlocks that is kept as
 * JSON in the preferences. `loadData` has to run first, since the queries only search the two
 * static lists it fills. Announcing an unlock changes the list in memory and writes it out at
 * once. The text and hash functions work on the stored JSON and not on the list in memory, so a
 * change counts for them only after `saveOpenedData`.
 */
#include "base/logic/ContentsOpen.h"

#include "base/crypto/SHA256.h"
#include "base/logic/GameLogic.h"
#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "data/json/Json.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"

#include <algorithm>

std::vector<ContentsOpen::OpenContainer> ContentsOpen::contentsOpenDataList;
std::vector<ContentsOpen::OpenContainerSaveParam> ContentsOpen::contentsOpenedList;

// Found by the archive through the record's namespace.
static void serialize(json::Archive& ar, ContentsOpen::OpenContainerSaveParam& param)
{
    // These names end up in the stored text and so in the hash; renaming one would make older
    // saved lists unreadable or change their hash.
    ar("isOpened", param.isOpened);
    ar("openType", param.openType);
}

namespace {

// Serves both as the preferences key and as the member name in the text of `toString` and
// `fromString`.
constexpr const char* LIST_KEY = "opened_contents_list";
constexpr const char* HASH_KEY = "opened_contents_hash";

// Holds a pointer, so that one `serialize` can write the live list and also fill a temporary one.
struct SavedList {
    std::vector<ContentsOpen::OpenContainerSaveParam>* list;

    void serialize(json::Archive& ar) { ar.first("open_data", *list); }
};

UserPreferences& preferences()
{
    return *UserPreferences::getInstance();
}

bool hasCurrency(const UserData& user)
{
    return user.currency_bronze > 0 || user.currency_silver > 0 || user.currency_gold > 0;
}

}  // namespace

void ContentsOpen::loadData()
{
    contentsOpenDataList.clear();
    const auto& rules = ConstData::getInstance()->tables().contentsOpens;
    for (const ContentsOpenData& rule : rules)
        contentsOpenDataList.push_back({rule.judge_type, rule.judge_stage_id, rule.open_contents_type});

    // Must come before the loop, because a successful load replaces the whole list and would drop
    // the entries added there. Those entries mark each kind from 0 to 8 that has no rule as
    // opened, which is how `isOpenedContents` comes to accept it.
    loadOpenedData();
    for (int32_t type = 0; type < OPEN_NONE; ++type) {
        const bool hasRule = std::ranges::any_of(rules, [type](auto& rule) { return rule.open_contents_type == type; });
        if (!hasRule)
            contentsOpenedList.push_back({1, type});
    }
}

bool ContentsOpen::OpenContainer::isEnableOpen() const
{
    AccountData& account = *AccountData::getInstance();
    switch (judgeType) {
    case JUDGE_STAGE_CLEARED: {
        const auto* stage = account.getResponseStageInfoFromStageID(judgeStageId);
        return stage && stage->clear_count > 0;
    }
    case JUDGE_CAN_TRADE_MEDALS:
        // Any currency is enough. Failing that, one character with pieces to spare will do,
        // meaning one that has no further awakening to spend them on.
        return hasCurrency(account.getUserData()) || std::ranges::any_of(account.getUnits(), [](const UnitData& unit) {
                   return !GameLogic::isCanUnitAwaken(unit.m_unit_id) && unit.piece_num > 0;
               });
    default: return false;
    }
}

const ContentsOpen::OpenContainer* ContentsOpen::findOpenData(eOPEN_TYPE type)
{
    const auto found = std::ranges::find(contentsOpenDataList, type, &OpenContainer::openType);
    return found == contentsOpenDataList.end() ? nullptr : &*found;
}

// The pointer leads into the vector, so it must not be kept across a call that adds an entry or
// loads the list again. The first entry of a kind is the one that counts.
ContentsOpen::OpenContainerSaveParam* ContentsOpen::findOpenSaveParamData(eOPEN_TYPE type)
{
    const auto found = std::ranges::find(contentsOpenedList, type, &OpenContainerSaveParam::openType);
    return found == contentsOpenedList.end() ? nullptr : &*found;
}

bool ContentsOpen::isOpenedContents(eOPEN_TYPE type)
{
    if (type >= OPEN_NONE)
        return false;
    const OpenContainerSaveParam* saved = findOpenSaveParamData(type);
    return saved && saved->isOpened == 1;
}

bool ContentsOpen::isOpenContents(eOPEN_TYPE type)
{
    if (type > OPEN_BINGO)
        return false;
    const OpenContainer* rule = findOpenData(type);
    if (!rule)
        return false;
    const OpenContainerSaveParam* saved = findOpenSaveParamData(type);
    // A missing entry counts as not yet announced. Once the flag is 1 the answer stays false, even
    // though the rule's condition still holds.
    return (!saved || saved->isOpened == 0) && rule->isEnableOpen();
}

bool ContentsOpen::setOpenFlagContents(eOPEN_TYPE type)
{
    OpenContainerSaveParam* saved = findOpenSaveParamData(type);
    // Read before the flag is set, as the return value depends on the old state: a first call
    // gives true, a repeated one false.
    const bool wasOpened = saved && saved->isOpened == 1;
    if (saved)
        saved->isOpened = 1;
    else
        contentsOpenedList.push_back({1, type});
    saveOpenedData();
    return !wasOpened;
}

void ContentsOpen::saveOpenedData()
{
    std::string text;
    // If writing fails, the text stored earlier stays in place.
    const bool written = json::attempt([&] { text = json::write(SavedList{&contentsOpenedList}); });
    if (written && !text.empty())
        preferences().setStringForKey(LIST_KEY, text);
    preferences().flush();
}

void ContentsOpen::loadOpenedData()
{
    const std::string text = preferences().getStringForKey(LIST_KEY);
    if (text.empty())
        return;
    // Reading goes into a separate vector, so text that cannot be parsed leaves the current list
    // untouched.
    std::vector<OpenContainerSaveParam> read;
    SavedList saved{&read};
    if (json::read(text, saved))
        contentsOpenedList = std::move(read);
}

std::string ContentsOpen::toString()
{
    // The stored JSON is wrapped as a string value inside another JSON object, not nested as a
    // list, and `fromString` unwraps it the same way.
    std::string list = preferences().getStringForKey(LIST_KEY);
    return json::write([&](json::Archive& ar) { ar(LIST_KEY, list); });
}

std::string ContentsOpen::toHash()
{
    return SHA256()(toString());
}

void ContentsOpen::saveHash()
{
    preferences().setStringForKey(HASH_KEY, toHash());
    preferences().flush();
}

bool ContentsOpen::checkHashMatch()
{
    // The hash is computed afresh from the stored list, so a change to that list since the last
    // `saveHash` shows up as a mismatch.
    return preferences().getStringForKey(HASH_KEY) == toHash();
}

bool ContentsOpen::fromString(const std::string& text)
{
    preferences().deleteValueForKey(LIST_KEY);
    std::string list;
    if (!json::read(text, [&](json::Archive& ar) { ar(LIST_KEY, list); }))
        return false;
    preferences().setStringForKey(LIST_KEY, list);
    preferences().flush();
    loadOpenedData();
    return true;
}
