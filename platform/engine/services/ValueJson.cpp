/*
 * Turns JSON text into a tree of values and back. Reading takes two passes: the parser's events go
 * through `TreeBuilder` into a RapidJSON document, which `convert` then copies into values.
 * Writing needs no document, as `write` walks the values and feeds the writer directly.
 */
#include "engine/services/ValueJson.h"

#include "engine/services/JsonNumber.h"

// A private namespace keeps this copy of the parser apart from the game's, which is configured to throw.
#define RAPIDJSON_NAMESPACE engine_value_json
// Lets the writer take a `std::string`; like the namespace, it must be defined before the
// RapidJSON headers.
#define RAPIDJSON_HAS_STDSTRING 1
#include <rapidjson/document.h>
#include <rapidjson/writer.h>

namespace engine {

namespace {

namespace json = engine_value_json;
using Writer = json::Writer<json::StringBuffer>;

// The parse iterates but `convert` recurses, so this bounds its use of the stack.
constexpr int MAX_DEPTH = 128;

std::string textOf(const json::Value& node)
{
    // Passing the length keeps zero characters inside the string.
    return {node.GetString(), node.GetStringLength()};
}

Value convert(const json::Value& node, int depth)
{
    if (node.IsBool())
        return node.GetBool();
    // Must come before the general number test, or integers would turn into reals. An unsigned
    // 2^63 does not fit and becomes a real.
    if (node.IsInt64())
        return node.GetInt64();
    if (node.IsNumber())
        return node.GetDouble();
    if (node.IsString())
        return textOf(node);
    // The root has depth 0, so an array or object at depth 129 becomes null, while flags, numbers
    // and strings there were already converted above.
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

/// Builds the document from the parser's events, reading each number from its text with our own exact conversion.
class TreeBuilder {
public:
    explicit TreeBuilder(json::Document& tree) : _tree(tree) {}

    bool Null() { return _tree.Null(); }
    bool Bool(bool value) { return _tree.Bool(value); }
    bool Int(int value) { return _tree.Int(value); }
    bool Uint(unsigned value) { return _tree.Uint(value); }
    bool Int64(int64_t value) { return _tree.Int64(value); }
    bool Uint64(uint64_t value) { return _tree.Uint64(value); }
    bool Double(double value) { return _tree.Double(value); }
    // Calls back into this object's `Int`, `Uint`, `Double` and the like. A number too large for a
    // double, such as 1e999, returns false, which ends the whole parse as an error. The copy flag
    // can be ignored because the text is used up before the call returns.
    bool RawNumber(const char* text, json::SizeType length, bool) { return readJsonNumber({text, length}, *this); }
    bool String(const char* text, json::SizeType length, bool copy) { return _tree.String(text, length, copy); }
    bool Key(const char* text, json::SizeType length, bool copy) { return _tree.Key(text, length, copy); }
    bool StartObject() { return _tree.StartObject(); }
    bool EndObject(json::SizeType members) { return _tree.EndObject(members); }
    bool StartArray() { return _tree.StartArray(); }
    bool EndArray(json::SizeType elements) { return _tree.EndArray(elements); }

private:
    json::Document& _tree;
};

/// Parses a text that ends with a zero into the tree that calls it, as `Document::Populate` asks. The parse iterates,
/// so that no nesting runs the stack out, and hands over numbers as their text.
struct Parse {
    const char* text;
    // `Populate` returns the document and not the outcome, so the outcome is kept here for the
    // caller.
    bool isParsed = false;

    bool operator()(json::Document& tree)
    {
        TreeBuilder builder(tree);
        json::StringStream stream(text);
        json::Reader reader;
        isParsed =
            !reader.Parse<json::kParseIterativeFlag | json::kParseNumbersAsStringsFlag>(stream, builder).IsError();
        // True makes `Populate` take the finished root from the document's stack; on false the
        // document gets no root.
        return isParsed;
    }
};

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
            // The writer tells keys from values by their position, so exactly one value must
            // follow each key.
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
    // A view need not end with a zero, which the stream relies on to find the end; the copy adds
    // one and must outlive the parse.
    const std::string terminated(text);
    json::Document document;
    Parse parse{terminated.c_str()};
    document.Populate(parse);
    if (!parse.isParsed)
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
