#include "data/json/Libraries.h"
#include "data/json/Nesting.h"

#include <fmt/format.h>
#include <optional>
#include <sstream>

namespace json {
namespace {

const rapidjson::Value nullNode;

const rapidjson::Value& nodeAt(const void* node)
{
    return *static_cast<const rapidjson::Value*>(node);
}

std::string_view viewOf(const rapidjson::Value& text)
{
    return {text.GetString(), text.GetStringLength()};
}

/// Searches once round the object from `next`, which is left just past the match.
const rapidjson::Value* findMember(const rapidjson::Value& object, std::string_view name, uint32_t& next)
{
    if (!object.IsObject())
        return nullptr;
    const uint32_t count = object.MemberCount();
    const auto members = object.MemberBegin();
    uint32_t index = next;
    for (uint32_t tried = 0; tried < count; ++tried, ++index) {
        if (index >= count)
            index = 0;
        if (viewOf(members[index].name) == name) {
            next = index + 1;
            return &members[index].value;
        }
    }
    return nullptr;
}

const rapidjson::Value* findMember(const rapidjson::Value& object, std::string_view name)
{
    uint32_t next = 0;
    return findMember(object, name, next);
}

[[noreturn]] void throwMissing(std::string_view name)
{
    throw Error(fmt::format("JSON Parsing failed - provided NVP ({}) not found", name));
}

void require(bool isExpectedType)
{
    if (!isExpectedType)
        throw Error("JSON value of the wrong type");
}

template <class T>
void readScalar(const rapidjson::Value& node, T& value)
{
    if (node.IsNull()) {
        value = T{};
    } else if constexpr (std::is_same_v<T, std::string>) {
        require(node.IsString());
        value = viewOf(node);
    } else if constexpr (std::is_floating_point_v<T>) {
        require(node.IsNumber());
        value = static_cast<T>(node.GetDouble());
    } else {
        require(node.Is<T>());
        value = node.Get<T>();
    }
}

/// Takes the first name off a list such as "id, name".
std::string_view takeName(std::string_view& names)
{
    while (names.starts_with(' '))
        names.remove_prefix(1);
    const std::string_view name = names.substr(0, names.find(','));
    names.remove_prefix(std::min(name.size() + 1, names.size()));
    return name;
}

}  // namespace

bool Value::isNull() const
{
    return nodeAt(_node).IsNull();
}

bool Value::isBool() const
{
    return nodeAt(_node).IsBool();
}

bool Value::isNumber() const
{
    return nodeAt(_node).IsNumber();
}

bool Value::isInteger() const
{
    return isNumber() && !nodeAt(_node).IsDouble();
}

bool Value::isString() const
{
    return nodeAt(_node).IsString();
}

bool Value::isArray() const
{
    return nodeAt(_node).IsArray();
}

bool Value::isObject() const
{
    return nodeAt(_node).IsObject();
}

bool Value::has(std::string_view name) const
{
    return findMember(nodeAt(_node), name) != nullptr;
}

Value Value::operator[](std::string_view name) const
{
    const rapidjson::Value* member = findMember(nodeAt(_node), name);
    if (!member)
        throwMissing(name);
    return Value(member);
}

Value Value::find(std::string_view name) const
{
    const rapidjson::Value* member = findMember(nodeAt(_node), name);
    return Value(member ? member : &nullNode);
}

std::vector<Value> Value::elements() const
{
    std::vector<Value> result;
    if (isArray()) {
        for (const auto& element : nodeAt(_node).GetArray())
            result.push_back(Value(&element));
    }
    return result;
}

std::vector<std::pair<std::string_view, Value>> Value::members() const
{
    std::vector<std::pair<std::string_view, Value>> result;
    if (isObject()) {
        for (const auto& member : nodeAt(_node).GetObject())
            result.emplace_back(viewOf(member.name), Value(&member.value));
    }
    return result;
}

void Value::readInto(Field target) const
{
    Archive ar(*this);
    target.transfer(ar);
}

bool Value::optional(std::string_view name, Field target) const
{
    return Archive(*this).optional(name, target);
}

std::string Value::text(Style style) const
{
    rapidjson::StringBuffer buffer;
    if (style == Style::Pretty) {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        nodeAt(_node).Accept(writer);
    } else {
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        nodeAt(_node).Accept(writer);
    }
    return {buffer.GetString(), buffer.GetSize()};
}

struct Document::Tree {
    std::string text;  // parsed in place: the tree's strings point into it
    rapidjson::Document root;
};

namespace {

/// Passes the parser's events on to a document's tree, and stops the parse where the text nests deeper than
/// MAX_NESTING: the walks that write the tree back or read it into records recurse once a level.
class DepthLimit {
public:
    explicit DepthLimit(rapidjson::Document& tree) : _tree(tree) {}

    bool isTooDeep() const { return _isTooDeep; }

    bool Null() { return _tree.Null(); }
    bool Bool(bool value) { return _tree.Bool(value); }
    bool Int(int value) { return _tree.Int(value); }
    bool Uint(unsigned value) { return _tree.Uint(value); }
    bool Int64(int64_t value) { return _tree.Int64(value); }
    bool Uint64(uint64_t value) { return _tree.Uint64(value); }
    bool Double(double value) { return _tree.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy)
    {
        return _tree.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) { return _tree.String(text, length, copy); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return _tree.Key(text, length, copy); }
    bool StartObject() { return _enter() && _tree.StartObject(); }
    bool EndObject(rapidjson::SizeType members) { return --_depth, _tree.EndObject(members); }
    bool StartArray() { return _enter() && _tree.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return --_depth, _tree.EndArray(elements); }

private:
    bool _enter()
    {
        _isTooDeep = ++_depth > MAX_NESTING;
        return !_isTooDeep;
    }

    rapidjson::Document& _tree;
    int32_t _depth = 0;
    bool _isTooDeep = false;
};

/// Parses the text in place into the tree that calls it, as `rapidjson::Document::Populate` asks.
struct InPlaceParse {
    char* text;
    rapidjson::ParseResult result;
    bool isTooDeep = false;

    bool operator()(rapidjson::Document& tree)
    {
        // In full precision a number is written back as it was read, which the tags of turn records rely on. The
        // parser itself keeps its own stack, so that no text can overflow the program's.
        constexpr unsigned flags =
            rapidjson::kParseInsituFlag | rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag;
        DepthLimit limit(tree);
        rapidjson::InsituStringStream stream(text);
        rapidjson::Reader reader;
        result = reader.Parse<flags>(stream, limit);
        isTooDeep = limit.isTooDeep();
        return !result.IsError();
    }
};

}  // namespace

Document::Document(std::string_view text) : Document(std::string(text)) {}

Document::Document(std::string&& text) : _tree(std::make_unique<Tree>())
{
    _tree->text = std::move(text);
    InPlaceParse parse{_tree->text.data(), {}};
    try {
        _tree->root.Populate(parse);
    } catch (const cereal::RapidJSONException& failure) {
        throw Error(failure.what());
    }
    if (parse.isTooDeep)
        throw Error(fmt::format("JSON nested deeper than {}", MAX_NESTING));
    if (parse.result.IsError()) {
        throw Error(fmt::format("Not JSON at byte {}: {}", parse.result.Offset(),
                                rapidjson::GetParseError_En(parse.result.Code())));
    }
}

Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

Value Document::root() const
{
    return Value(static_cast<const rapidjson::Value*>(&_tree->root));
}

void Document::removeMember(std::string_view name)
{
    uint32_t next = 0;
    if (findMember(_tree->root, name, next))
        _tree->root.EraseMember(_tree->root.MemberBegin() + (next - 1));
}

/// cereal's output archive, driven without its templates. The archive opens the root node by itself.
class Archive::Output {
public:
    Output() { _archive.emplace(_stream); }

    void setNextName(std::string_view name)
    {
        _name = name;
        _archive->setNextName(_name.c_str());
    }

    template <class T>
    void write(const T& value)
    {
        _archive->writeName();
        _archive->saveValue(value);
    }

    void begin(bool isArray)
    {
        if (_depth++ > 0)
            _archive->startNode();
        else
            _isRootArray = isArray;
        if (isArray)
            _archive->makeArray();
    }

    void end()
    {
        if (--_depth > 0)
            _archive->finishNode();
    }

    std::string finish()
    {
        _archive.reset();
        std::string text = _stream.str();
        if (text.empty())
            return _isRootArray ? "[]" : "{}";
        return text;
    }

private:
    std::ostringstream _stream;
    std::optional<cereal::JSONOutputArchive> _archive;
    std::string _name;
    int32_t _depth = 0;
    bool _isRootArray = false;
};

Archive::Archive(Output& output) : _source(&nullNode), _output(&output) {}

void Archive::operator()(std::string_view name, Field field)
{
    if (!optional(name, field))
        throwMissing(name);
}

bool Archive::optional(std::string_view name, Field field)
{
    if (_output) {
        _output->setNextName(name);
        field.transfer(*this);
        return true;
    }
    const rapidjson::Value* member = findMember(nodeAt(_source._node), name, _nextMember);
    if (member)
        Value(member).readInto(field);
    return member != nullptr;
}

void Archive::first(std::string_view name, Field field)
{
    const auto members = _source.members();
    (*this)(members.empty() ? name : members.front().first, field);
}

void Archive::fields(std::string_view names, std::initializer_list<Field> fields)
{
    for (const Field& field : fields)
        (*this)(takeName(names), field);
}

void Archive::optionalFields(std::string_view names, std::initializer_list<Field> fields)
{
    for (const Field& field : fields)
        optional(takeName(names), field);
}

template <class T>
void Archive::_scalar(T& value)
{
    if (_output)
        _output->write(value);
    else
        readScalar(nodeAt(_source._node), value);
}

void Archive::_transfer(bool& value)
{
    _scalar(value);
}

void Archive::_transfer(int32_t& value)
{
    _scalar(value);
}

void Archive::_transfer(uint32_t& value)
{
    _scalar(value);
}

void Archive::_transfer(int64_t& value)
{
    _scalar(value);
}

void Archive::_transfer(uint64_t& value)
{
    _scalar(value);
}

void Archive::_transfer(float& value)
{
    _scalar(value);
}

void Archive::_transfer(double& value)
{
    _scalar(value);
}

void Archive::_transfer(std::string& value)
{
    _scalar(value);
}

void Archive::_beginObject()
{
    if (_output)
        _output->begin(false);
    else
        require(_source.isObject() || _source.isNull());
}

size_t Archive::_beginArray(size_t written)
{
    if (_output) {
        _output->begin(true);
        return written;
    }
    if (_source.isNull())
        return 0;
    require(_source.isArray());
    return nodeAt(_source._node).Size();
}

void Archive::_element(size_t index, Field field)
{
    if (_output)
        return field.transfer(*this);
    const rapidjson::Value& array = nodeAt(_source._node);
    if (!array.IsArray() || index >= array.Size())
        throw Error("JSON array with too few elements");
    Value(&array[static_cast<rapidjson::SizeType>(index)]).readInto(field);
}

void Archive::_end()
{
    if (_output)
        _output->end();
}

bool read(std::string_view text, Field target)
{
    return attempt([&] { Document(text).root().readInto(target); });
}

std::string writeField(Field field, Style style)
{
    Archive::Output output;
    Archive ar(output);
    field.transfer(ar);
    const std::string text = output.finish();
    return style == Style::Pretty ? text : Document(text).root().text(style);
}

}  // namespace json
