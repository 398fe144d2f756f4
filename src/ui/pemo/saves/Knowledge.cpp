/*
 * Remembers which accessories and rewards have been seen, as entries in memory and as a text with
 * one line for each. Reading fills _text from the saved JSON and parses it into _entries; writing
 * goes the other way, through toString. Seeing and forgetting touch _entries alone, so _text lags
 * behind until the next write. A seen entry turns known in fix, which toString calls, and saving
 * needs the dirty flag as well as a key from readUp.
 */
#include "ui/pemo/saves/Knowledge.h"

#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/json/Json.h"
#include "ui/pemo/saves/IdLists.h"

#include <algorithm>
#include <charconv>

namespace Pemo {
namespace {

constexpr char LINE_SEPARATOR = '\n';

/// The fields of a line; one that is no number counts as 0.
std::vector<int32_t> numbersOf(const std::string& line)
{
    std::vector<int32_t> numbers;
    // Each field starts as the 0 that emplace_back adds, and from_chars leaves it so when it can
    // read no number.
    for (const std::string& field : split(line, ':'))
        std::from_chars(field.data(), field.data() + field.size(), numbers.emplace_back());
    return numbers;
}

std::string textOf(AccessoryIdentifier accessory)
{
    return std::to_string(accessory.id);
}

std::string textOf(KnownRewardIdentifier reward)
{
    return std::to_string(reward.type) + ':' + std::to_string(reward.id);
}

void addEntry(const std::vector<int32_t>& fields, std::vector<AccessoryKnowledge::Remembrance>& entries)
{
    // "12:1" becomes accessory 12, known. A line with another number of fields still adds an
    // entry, with id 0 and not known, whereas the reward overload drops it.
    if (fields.size() == 2)
        entries.push_back({{fields[0]}, fields[1] != 0});
    else
        entries.emplace_back();
}

void addEntry(const std::vector<int32_t>& fields, std::vector<RewardKnowledge::KnownReward>& entries)
{
    // "5:30:1" becomes type 5, id 30, known. Type 0 is dropped, as it means a type that has no new
    // mark.
    if (fields.size() == 3 && fields[0] != 0)
        entries.push_back({{fields[0], fields[1]}, fields[2] != 0});
}

}  // namespace

int32_t KnownRewardIdentifier::getKnownRewardIdentifierTypeFromMissionRewardDataRewardType(int32_t rewardType)
{
    constexpr std::array TYPES{1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 30, 31};
    // The search needs TYPES in ascending order. Type 10 is not listed, so it gives 0.
    return std::ranges::binary_search(TYPES, rewardType) ? rewardType : 0;
}

template <class Identifier>
bool Knowledge<Identifier>::readUp(const std::string& key)
{
    // The base class fills _text through serialize, so the entries can be parsed only after this
    // call.
    const bool isRead = NonvolatileParameters::readUp(key);
    fromString(_text);
    return isRead;
}

template <class Identifier>
bool Knowledge<Identifier>::writeDown()
{
    // toString also fixes the entries, so what was seen becomes known here even when the set is
    // not dirty and nothing is saved.
    _text = toString();
    return NonvolatileParameters::writeDown();
}

template <class Identifier>
bool Knowledge<Identifier>::knows(Identifier identifier) const
{
    // Searches from the end, so of several entries for one identifier the last decides.
    const auto last = std::ranges::find(_entries.rbegin(), _entries.rend(), identifier, &Entry::identifier);
    return last != _entries.rend() && last->known;
}

template <class Identifier>
bool Knowledge<Identifier>::see(Identifier identifier)
{
    bool isNew = true;
    for (Entry& entry : _entries) {
        if (entry.identifier == identifier) {
            entry.seen = true;
            isNew = false;
        }
    }
    if (isNew)
        _entries.push_back({identifier, false, true});
    return isNew;
}

template <class Identifier>
void Knowledge<Identifier>::forget(Identifier identifier)
{
    for (Entry& entry : _entries) {
        // Both flags must go, or the next fix would make the entry known again. The set is not
        // marked dirty here.
        if (entry.identifier == identifier)
            entry.known = entry.seen = false;
    }
}

template <class Identifier>
void Knowledge<Identifier>::fix()
{
    for (Entry& entry : _entries)
        entry.known = entry.known || entry.seen;
}

template <class Identifier>
std::string Knowledge<Identifier>::toString()
{
    fix();
    std::string text;
    for (const Entry& entry : _entries) {
        if (!text.empty())
            text += LINE_SEPARATOR;
        text += textOf(entry.identifier) + (entry.known ? ":1" : ":0");
    }
    return text;
}

template <class Identifier>
void Knowledge<Identifier>::fromString(const std::string& text)
{
    _entries.clear();
    for (const std::string& line : split(text, LINE_SEPARATOR))
        addEntry(numbersOf(line), _entries);
}

// The template's members are defined in this source, so each identifier type needs its line here,
// along with its own textOf and addEntry.
template class Knowledge<AccessoryIdentifier>;
template class Knowledge<KnownRewardIdentifier>;

void AccessoryKnowledge::cognize(AccessoryIdentifier accessory)
{
    see(accessory);
    setDirty();
}

void AccessoryKnowledge::reconstructCognision(const std::vector<AccessoryIdentifier>& accessories)
{
    _entries.clear();
    for (const AccessoryIdentifier accessory : accessories)
        cognize(accessory);
    // An empty list is saved too, so that sold accessories are forgotten.
    setDirty();
}

void AccessoryKnowledge::serialize(json::Archive& ar)
{
    ar("_string", _text);
}

AccessoryKnowledge AccessoryKnowledge::readSaved()
{
    // Reads a copy of its own, which lacks what another set has seen but not yet written. With
    // nothing saved it is empty, and countNewOwned then counts every accessory.
    AccessoryKnowledge knowledge;
    knowledge.readUp(KEY);
    return knowledge;
}

int32_t AccessoryKnowledge::countNewOwned() const
{
    const auto& owned = AccountData::getInstance()->getAccessories();
    return static_cast<int32_t>(std::ranges::count_if(
        owned, [&](const AccessoryData& accessory) { return !isKnown({accessory.user_accessory_id}); }));
}

std::vector<AccessoryIdentifier> AccessoryKnowledge::knownOwned() const
{
    std::vector<AccessoryIdentifier> known;
    for (const AccessoryData& accessory : AccountData::getInstance()->getAccessories()) {
        if (isKnown({accessory.user_accessory_id}))
            known.push_back({accessory.user_accessory_id});
    }
    return known;
}

bool RewardKnowledge::isKnown(KnownRewardIdentifier reward, bool peek)
{
    if (!peek) {
        // This sets only the seen flag, so a first question gets false, and so do later ones until
        // the set is fixed or written.
        cognize(reward);
        setDirty();
    }
    return knows(reward);
}

void RewardKnowledge::serialize(json::Archive& ar)
{
    ar("_knowledge", _text);
}

}  // namespace Pemo
