// The record of each turn that the server is sent, and the tag by which it knows that this battle made it.

#include "base/crypto/SHA256.h"
#include "base/crypto/hmac.h"
#include "battle/engine/controller/StageController.h"
#include "data/account/AccountData.h"
#include "data/json/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace {

// canonicalText leaves this member out at every depth, so a tag never enters the text it is made
// from, while untaggedText drops it only from the outermost object.
constexpr std::string_view TAG_NAME = "hash";

/// The JSON text of a name.
std::string jsonString(std::string_view name)
{
    std::string text = "\"";
    for (const char c : name) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass for control characters below; the cast prevents that.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            text += '\\';
        if (byte < 0x20)
            text += fmt::format("\\u{:04x}", byte);
        else
            text += c;
    }
    return text + "\"";
}

/// Compact, with the members of every object sorted by name and the tag left out.
std::string canonicalText(const json::Value& value)
{
    if (value.isArray()) {
        std::string text = "[";
        // A size of 1 means that only the opening bracket is there, so the first element gets no
        // comma. Elements keep their order, since it is part of an array's value.
        for (const json::Value& element : value.elements())
            text += (text.size() > 1 ? "," : "") + canonicalText(element);
        return text + "]";
    }
    if (!value.isObject())
        return value.text();
    auto members = value.members();
    // Sorting makes the tag independent of the order in which members were put:
    // {"b":1,"a":[2,{"hash":"x"}]} gives {"a":[2,{}],"b":1}.
    std::ranges::sort(members, {}, [](const auto& member) { return member.first; });
    std::string text = "{";
    for (const auto& [name, member] : members) {
        if (name == TAG_NAME)
            continue;
        text += (text.size() > 1 ? "," : "") + jsonString(name) + ":" + canonicalText(member);
    }
    return text + "}";
}

/// The object's own text without its tag, members in their order.
std::string untaggedText(const json::Value& object)
{
    std::string text = "{";
    for (const auto& [name, member] : object.members()) {
        if (name != TAG_NAME)
            text += (text.size() > 1 ? "," : "") + jsonString(name) + ":" + member.text();
    }
    return text + "}";
}

/// Appends the tag as the object's last member.
std::string withTag(std::string object, const std::string& tag)
{
    // The text must end in its closing brace, which is taken off here and put back after the tag.
    // {"a":1} becomes {"a":1,"hash":"..."}, and {} becomes {"hash":"..."} without a comma.
    object.pop_back();
    return object + (object.size() > 1 ? "," : "") + jsonString(TAG_NAME) + ":" + jsonString(tag) + "}";
}

/// The skill uses as "id:count" joined by "|", in ascending id.
std::string skillText(const SkillUseCounts& uses)
{
    // Uses of skill 3 twice and skill 7 once give "3:2|7:1"; no uses give an empty text.
    std::string text;
    for (const auto& [skillId, count] : uses)
        text += (text.empty() ? "" : "|") + std::to_string(skillId) + ":" + std::to_string(count);
    return text;
}

}  // namespace

std::string StageController::_saveTurnInfo_makeHash(const json::Value& object, int64_t nonce) const
{
    std::string text = canonicalText(object);
    // Braces and quotes go, but brackets, colons and commas stay: {"b":1,"a":"x"} is hashed as
    // a:x,b:1. Any change to this form changes every tag.
    std::erase_if(text, [](char c) { return c == '{' || c == '}' || c == '"'; });
    // Built afresh for every tag, so that nothing of the key stays in memory.
    const AccountData* account = AccountData::getInstance();
    // The two numbers are joined as decimal text, so nonce 12 and user 345 give "12345". Without
    // an account the id counts as 0.
    const std::string key = std::to_string(nonce) + std::to_string(account ? account->getUserData().id : 0);
    return hmac<SHA256>(text, key);
}

void StageController::_saveTurnInfo_setTurnBase(json::Archive& object) const
{
    const TurnRecordData& turn = _record.turn;
    const StageTeamData* team = getPlayerTeam();
    // _changeTurn sends the save event before it raises the count, so a record built by a listener
    // of that event carries the number of the turn that is ending.
    object.put("turn", getTotalTurnCount());
    object.put("noise_drop_num", turn.treasureDrops);
    object.put("score", turn.score);
    object.put("skill", skillText(turn.skillUses));
    object.put("continue_num", turn.continues);
    // These two maxima are read from _record itself, so the reset of _record.turn in
    // _beginPlayerTurn does not touch them.
    object.put("turn_max_chain_num", _record.maxChain);
    object.put("turn_max_burst_num", _record.maxBurst);
    object.put("fun_gage", team ? team->getHPPercent() : 0);
    object.put("total_inspiration_burst_num", turn.inspirationBurstsNormal + turn.inspirationBurstsFever);
    object.put("noise_damage", turn.noiseDamage);
    object.put("heart_inspiretion_num", turn.hearts);
    object.put("attack_damage", turn.attackDamage);
    object.put("harm_damage", turn.harmDamage);
}

void StageController::_saveTurnInfo_setTurnContribute(json::Archive& object) const
{
    object.put("contribute", [this](json::Archive& contributions) {
        for (const int32_t teamIndex : TeamIndex::Allies) {
            // An ally without a data set is left out rather than listed with 0.
            if (const StageUserDataSet* set = getUserDataSet(teamIndex))
                contributions.put(std::to_string(set->userId), set->getExactContribution());
        }
    });
}

void StageController::_saveTurnInfo_setTurn(json::Archive& object) const
{
    _saveTurnInfo_setTurnBase(object);
    if (isMultiPlayMode())
        _saveTurnInfo_setTurnContribute(object);
}

void StageController::_saveTurnInfo_setAttack(json::Archive& object, const AttackRecordData* record) const
{
    // Without a record the default values are written, so the object has the same members either
    // way.
    const AttackRecordData blank;
    const AttackRecordData& attack = record ? *record : blank;
    object.put("power", attack.power);
    object.put("chain", attack.chain);
    object.put("attribute", attack.attribute);
    object.put("enem_gurd", attack.enemyGuard);
    object.put("cut_percent", attack.cut);
    object.put("reduction", attack.reduction);
    object.put("anti_attribute", attack.antiAttribute);
    object.put("damage", attack.damage);
}

std::string StageController::makeTurnRecord(int64_t nonce) const
{
    const auto tagged = [this, nonce](const std::string& object) {
        // The finished text is parsed again because the hash works on a JSON value. The temporary
        // document lives until the hash has returned.
        return withTag(object, _saveTurnInfo_makeHash(json::Document(object).root(), nonce));
    };
    std::string record = "[";
    record +=
        tagged(json::write([this](json::Archive& object) { _saveTurnInfo_setTurn(object); }, json::Style::Compact));
    const auto addAttack = [&](const AttackRecordData* attack) {
        const auto fill = [this, attack](json::Archive& object) { _saveTurnInfo_setAttack(object, attack); };
        record += "," + tagged(json::write(fill, json::Style::Compact));
    };
    // A turn without attacks gets one blank attack, so the array holds at least two objects: the
    // turn, then its attacks in order, each with its own tag.
    if (_record.attacks.empty())
        addAttack(nullptr);
    for (const AttackRecordData& attack : _record.attacks)
        addAttack(&attack);
    return record + "]";
}

std::string StageController::updateTurnRecordHash(const std::string& record, int64_t nonce, bool force) const
{
    // Held outside the try block because root, read further down, comes from this document.
    std::optional<json::Document> document;
    try {
        document.emplace(record);
    } catch (const json::Error&) {
        return record;
    }
    const json::Value root = document->root();
    if (!root.isArray())
        return record;
    std::string text = "[";
    for (const json::Value& element : root.elements()) {
        text += text.size() > 1 ? "," : "";
        // Objects that already have a tag are copied as they are unless force is set; elements
        // that are not objects are copied in either case.
        if (!element.isObject() || (element.has(TAG_NAME) && !force)) {
            text += element.text();
            continue;
        }
        // The old tag goes first, as withTag would otherwise add a second one. The other members
        // keep their order and text.
        const std::string object = untaggedText(element);
        text += withTag(object, _saveTurnInfo_makeHash(json::Document(object).root(), nonce));
    }
    return text + "]";
}

bool StageController::updateTurnRecordHash(json::Document& record, int64_t nonce, bool force) const
{
    // Goes through the text form and replaces the whole document. The result is true even when no
    // tag was written.
    record = json::Document(updateTurnRecordHash(record.root().text(), nonce, force));
    return true;
}
