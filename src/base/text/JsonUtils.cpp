/*
 * Loads JSON files and reads members from them without failing on an unexpected shape. Loading
 * goes from file to text to document, and the typed getters all look members up through one helper
 * that accepts any kind of value. A missing member or one of the wrong type gives the caller's
 * fallback.
 */
#include "base/text/JsonUtils.h"

#include "engine/services/Files.h"
#include "engine/services/Value.h"

namespace {

// The type is tested first because RapidJSON asserts when a member is sought in anything but an
// object.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* name)
{
    if (!object.IsObject())
        return nullptr;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

}  // namespace

bool JsonUtils::loadToString(std::string& out, const std::string& path)
{
    std::string content = engine::Files::readText(path);
    if (content.empty())
        return false;
    out = std::move(content);
    return true;
}

bool JsonUtils::loadToJsonDoc(rapidjson::Document& document, const std::string& path)
{
    // Cleared first, so that a failed load does not leave the previous file's content behind.
    document.SetNull();
    std::string text;
    if (!loadToString(text, path))
        return false;
    // The iterative parser keeps deep nesting off the call stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    return true;
}

const rapidjson::Value* JsonUtils::getEntryValue(const rapidjson::Document* document)
{
    if (!document || document->HasParseError() || !document->IsObject())
        return nullptr;
    // The first member that is an object with an "entry" wins, in file order.
    for (const auto& member : document->GetObject()) {
        if (const auto* entry = findMember(member.value, "entry"))
            return entry;
    }
    return nullptr;
}

int32_t JsonUtils::getInteger(const rapidjson::Value& object, const char* name, int32_t fallback)
{
    const auto* member = findMember(object, name);
    return member && member->IsNumber() ? engine::Value(member->GetDouble()).asInt() : fallback;
}

float JsonUtils::getFloat(const rapidjson::Value& object, const char* name, float fallback)
{
    const auto* member = findMember(object, name);
    return member && member->IsNumber() ? static_cast<float>(member->GetDouble()) : fallback;
}

const char* JsonUtils::getString(const rapidjson::Value& object, const char* name, const char* fallback)
{
    const auto* member = findMember(object, name);
    // The characters belong to the JSON value, so they must not be used after its document is
    // gone.
    return member && member->IsString() ? member->GetString() : fallback;
}
