#include "engine/services/ValueJson.h"

// A private namespace keeps this copy of the parser apart from the game's, which is configured to throw.
#define RAPIDJSON_NAMESPACE engine_value_json
#define RAPIDJSON_HAS_STDSTRING 1
#include <rapidjson/document.h>
#include <rapidjson/writer.h>

namespace engine {

namespace {

namespace json = engine_value_json;
using Writer = json::Writer<json::StringBuffer>;

constexpr int MAX_DEPTH = 128;

std::string textOf(const json::Value& node)
{
    return {node.GetString(), node.GetStringLength()};
}

Value convert(const json::Value& node, int depth)
{
    if (node.IsBool())
        return node.GetBool();
    if (node.IsInt64())
        return node.GetInt64();
    if (node.IsNumber())
        return node.GetDouble();
    if (node.IsString())
        return textOf(node);
    if (node.IsNull() || depth > MAX_DEPTH)
        return {};
    if (node.IsArray()) {
        ValueVector elements;
        for (const auto& element : node.GetArray())
            elements.push_back(convert(element, depth + 1));
        return elements;
    }
    ValueMap members;
    for (const auto& member : node.GetObject())
        members[textOf(member.name)] = convert(member.value, depth + 1);
    return members;
}

void write(Writer& writer, const Value& value)
{
    switch (value.getType()) {
    case Value::Type::Null: writer.Null(); break;
    case Value::Type::Bool: writer.Bool(value.asBool()); break;
    case Value::Type::Integer: writer.Int64(value.asInt64()); break;
    case Value::Type::Real: writer.Double(value.asDouble()); break;
    case Value::Type::String: writer.String(value.asString()); break;
    case Value::Type::Vector:
        writer.StartArray();
        for (const auto& element : value.asVector())
            write(writer, element);
        writer.EndArray();
        break;
    case Value::Type::Map:
        writer.StartObject();
        for (const auto& [key, member] : value.asMap()) {
            writer.String(key);
            write(writer, member);
        }
        writer.EndObject();
        break;
    }
}

}  // namespace

std::optional<Value> parseJsonValue(std::string_view text)
{
    json::Document document;
    document.Parse<json::kParseIterativeFlag | json::kParseFullPrecisionFlag>(std::string(text));
    if (document.HasParseError())
        return std::nullopt;
    return convert(document, 0);
}

std::string toJsonText(const Value& value)
{
    json::StringBuffer buffer;
    Writer writer(buffer);
    write(writer, value);
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace engine
