/*
 * Recomputes the keyed tag of each object in a battle's turn data, an array of arrays of objects.
 * `taggedText` flattens an object to sorted text, and the comparison with the object's own "hash"
 * decides whether the battle's record is accepted. One failure refuses the whole record.
 */
#include "server/areas/stages/TurnTags.h"

#include "base/crypto/Hex.h"
#include "base/crypto/SHA256.h"
#include "base/crypto/hmac.h"
#include "data/json/Json.h"
#include "server/frame/Refusal.h"

#include <fmt/format.h>

#include <algorithm>

namespace server::stages {

namespace {

constexpr std::string_view HASH_MEMBER = "hash";
// Bounds the recursion: the tagged object is depth 0, and a value at depth 3 is refused, whatever
// its kind.
constexpr int DEEPEST_OBJECT = 2;

[[noreturn]] void refuseRecords()
{
    refuse(ResultCode::BadArgument, "The record of this battle is damaged.");
}

/// The members but the tag, sorted by name, without braces or quotes.
std::string taggedText(json::Value value, int depth)
{
    if (depth > DEEPEST_OBJECT || value.isArray())
        refuseRecords();
    if (!value.isObject()) {
        std::string text = value.text();
        std::erase_if(text, [](char c) { return c == '{' || c == '}' || c == '"'; });
        return text;
    }

    std::map<std::string_view, std::string> members;
    // {"b":1,"a":{"c":"x"},"hash":"..."} becomes "a:c:x,b:1". A repeated name is refused, because
    // the map could hold only one of its values.
    for (const auto& [name, member] : value.members()) {
        if (name != HASH_MEMBER && !members.emplace(name, taggedText(member, depth + 1)).second)
            refuseRecords();
    }
    std::string text;
    for (const auto& [name, member] : members)
        text += fmt::format("{}{}:{}", text.empty() ? "" : ",", name, member);
    return text;
}

}  // namespace

int32_t verifyTurnRecords(const std::string& turnData, int64_t beginNonce, int64_t userId)
try {
    const std::string key = fmt::format("{}{}", beginNonce, userId);
    const json::Document document(turnData);
    if (!document.root().isArray())
        refuseRecords();

    int32_t lastTurn = 0;
    for (const json::Value record : document.root().elements()) {
        const std::vector<json::Value> objects = record.elements();
        const auto isTagged = [&key](json::Value object) {
            return equalInConstantTime(object.get<std::string>(HASH_MEMBER), hmac<SHA256>(taggedText(object, 0), key));
        };
        // Refusing an empty record also makes `front()` below valid. The turn is read from the
        // first object alone.
        if (objects.empty() || !std::ranges::all_of(objects, isTagged))
            refuseRecords();
        lastTurn = std::max(lastTurn, objects.front().get<int32_t>("turn"));
    }
    return lastTurn;
} catch (const json::Error&) {
    refuseRecords();
}

}  // namespace server::stages
