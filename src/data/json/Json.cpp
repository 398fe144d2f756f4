#include "data/json/Libraries.h"
#include "data/json/Nesting.h"
#include "data/json/Tables.h"
#include "engine/services/JsonNumber.h"

#include <bit>
#include <cstring>
#include <fmt/format.h>
#include <optional>
#include <span>
#include <sstream>
#include <unordered_map>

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

template <class Word>
Word load(const char* bytes)
{
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

/// Whether a member's name is the one looked for: the short names of records are compared a word at a time, without
/// a call per member.
bool isNamed(const rapidjson::Value& key, std::string_view name)
{
    size_t size = name.size();
    if (key.GetStringLength() != size)
        return false;
    const char* ours = key.GetString();
    const char* theirs = name.data();
    if (size >= 8) {
        for (; size > 8; size -= 8, ours += 8, theirs += 8) {
            if (load<uint64_t>(ours) != load<uint64_t>(theirs))
                return false;
        }
        // The last word overlaps what was compared already.
        return load<uint64_t>(ours + size - 8) == load<uint64_t>(theirs + size - 8);
    }
    if (size >= 4)
        return load<uint32_t>(ours) == load<uint32_t>(theirs) &&
               load<uint32_t>(ours + size - 4) == load<uint32_t>(theirs + size - 4);
    for (size_t index = 0; index < size; ++index) {
        if (ours[index] != theirs[index])
            return false;
    }
    return true;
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
        if (isNamed(members[index].name, name)) {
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

/// The names of the lists such as "id, name" that records give, each split once for every thread: a record's list is
/// the same text each time it is read, and splitting it costs more than finding its members. A split, once made, is
/// never changed or moved, because the record that asked for it still reads by it while the records inside it ask
/// for theirs; the small table by address only remembers where the last list of its slot was found.
class NameLists {
public:
    std::span<const std::string_view> of(std::string_view list)
    {
        const auto address = reinterpret_cast<uintptr_t>(list.data());
        const Split*& cached = _recent[(address * 0x9e3779b97f4a7c15U) >> (64 - SLOT_BITS)];
        if (!cached || cached->text != list)
            cached = &splitOf(list);
        return cached->names;
    }

private:
    struct Split {
        std::string text;  // the names are views of it
        std::vector<std::string_view> names;
    };

    const Split& splitOf(std::string_view list)
    {
        auto [found, isNew] = _splits.try_emplace(std::string(list));
        Split& split = found->second;
        if (isNew) {
            split.text = found->first;
            for (std::string_view rest = split.text; !rest.empty();)
                split.names.push_back(takeName(rest));
        }
        return split;
    }

    static constexpr int SLOT_BITS = 6;
    std::array<const Split*, size_t{1} << SLOT_BITS> _recent{};
    std::unordered_map<std::string, Split> _splits;  // its elements stay where they are as it grows
};

thread_local NameLists nameLists;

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

// Numbers come as their text, which the handlers read exactly with engine::readJsonNumber, so that each is written back
// as it was read (the tags of turn records rely on that), and never with the parser's own conversion, which reads far
// outside its tables for some numbers. The parser recurses once a level, which the handlers bound, since they stop the
// parse before a level deeper than MAX_NESTING is entered.
constexpr unsigned parseFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;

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
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        return engine::readJsonNumber({text, length}, *this);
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
        DepthLimit limit(tree);
        rapidjson::InsituStringStream stream(text);
        rapidjson::Reader reader;
        result = reader.Parse<parseFlags>(stream, limit);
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
    const std::span<const std::string_view> split = nameLists.of(names);
    for (size_t index = 0; index < fields.size(); ++index)
        (*this)(index < split.size() ? split[index] : std::string_view(), fields.begin()[index]);
}

void Archive::optionalFields(std::string_view names, std::initializer_list<Field> fields)
{
    const std::span<const std::string_view> split = nameLists.of(names);
    for (size_t index = 0; index < fields.size(); ++index)
        optional(index < split.size() ? split[index] : std::string_view(), fields.begin()[index]);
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

namespace {

/// One parser event, kept until the value that it belongs to is complete.
struct Event {
    enum Kind : uint8_t {
        Null,
        Bool,
        Int,
        Uint,
        Int64,
        Uint64,
        Double,
        String,
        Key,
        StartObject,
        EndObject,
        StartArray,
        EndArray
    };

    Kind kind;
    rapidjson::SizeType size = 0;  // of a text, or the members or elements of an ending container
    union {
        const char* text;
        bool boolean;
        int64_t integer;
        uint64_t unsignedInteger;
        double real;
    };
};

/// A view of a node for a reader outside Value's friends: the node is all that a Value holds.
Value valueOf(const rapidjson::Value& node)
{
    static_assert(sizeof(Value) == sizeof(const void*) && std::is_trivially_copyable_v<Value>);
    return std::bit_cast<Value>(static_cast<const void*>(&node));
}

/// The parser's events of a table, sorted as they come: the records and the record count are gathered one at a time
/// and handed over as trees of their own, and everything else is only checked.
class TableStream {
public:
    TableStream(bool isWrapped, std::string_view name, const std::function<void(Value)>& record, Field numResults)
        : _isWrapped(isWrapped), _name(name), _record(record), _numResults(numResults)
    {}

    bool isTooDeep() const { return _isTooDeep; }
    /// After a parse that stopped early: the reading that failed.
    const std::optional<Error>& failure() const { return _failure; }

    /// After a whole parse: throws for a wrapped table whose member is missing.
    void checkComplete() const
    {
        if (!_isWrapped)
            return;
        if (!_hasTable)
            throwMissing(_name);
        if (!_hasEntry)
            throwMissing("entry");
        if (!_hasNumResults)
            throwMissing("num_results");
    }

    bool Null() { return _scalar({.kind = Event::Null}); }
    bool Bool(bool value) { return _scalar({.kind = Event::Bool, .boolean = value}); }
    bool Int(int value) { return _scalar({.kind = Event::Int, .integer = value}); }
    bool Uint(unsigned value) { return _scalar({.kind = Event::Uint, .unsignedInteger = value}); }
    bool Int64(int64_t value) { return _scalar({.kind = Event::Int64, .integer = value}); }
    bool Uint64(uint64_t value) { return _scalar({.kind = Event::Uint64, .unsignedInteger = value}); }
    bool Double(double value) { return _scalar({.kind = Event::Double, .real = value}); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        return engine::readJsonNumber({text, length}, *this);
    }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        return _scalar({.kind = Event::String, .size = length, .text = text});
    }

    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        if (_isGathering())
            return _keep({.kind = Event::Key, .size = length, .text = text});
        _key = std::string_view(text, length);
        return true;
    }

    bool StartObject() { return _start({.kind = Event::StartObject}, true); }
    bool StartArray() { return _start({.kind = Event::StartArray}, false); }
    bool EndObject(rapidjson::SizeType members) { return _finish({.kind = Event::EndObject, .size = members}); }
    bool EndArray(rapidjson::SizeType elements) { return _finish({.kind = Event::EndArray, .size = elements}); }

private:
    /// What a value is to the table.
    enum class Role : uint8_t {
        Ignored,     // checked, then forgotten
        Root,        // the whole text
        Table,       // the root's member of the table's name
        Entry,       // the table's records
        NumResults,  // the table's record count
        Record,
    };

    /// The role of the value that begins now, from the container that holds it and the member's name.
    Role _roleOfNext()
    {
        if (_roles.empty())
            return Role::Root;
        switch (_roles.back()) {
        case Role::Root:
            if (!_isWrapped)
                return Role::Record;
            if (_key == _name && !_hasTable)
                return _hasTable = true, Role::Table;
            return Role::Ignored;
        case Role::Table:
            if (_key == "entry" && !_hasEntry)
                return _hasEntry = true, Role::Entry;
            if (_key == "num_results" && !_hasNumResults)
                return _hasNumResults = true, Role::NumResults;
            return Role::Ignored;
        case Role::Entry: return Role::Record;
        default: return Role::Ignored;
        }
    }

    bool _isGathering() const { return _gatheredDepth > 0; }

    bool _keep(const Event& event)
    {
        if (_kept == _events.size())
            _events.resize(std::max<size_t>(_events.size() * 2, 64));
        _events[_kept++] = event;
        return true;
    }

    bool _scalar(const Event& event)
    {
        if (_isGathering())
            return _keep(event);
        const Role role = _roleOfNext();
        if (role == Role::Record || role == Role::NumResults)
            return _keep(event) && _handOver(role);
        if (event.kind == Event::Null)
            return true;  // a null table or record list holds no records
        return role == Role::Ignored || _fail(Error("JSON value of the wrong type"));
    }

    bool _start(const Event& event, bool isObject)
    {
        if (++_depth > MAX_NESTING)
            return _isTooDeep = true, false;
        if (_isGathering()) {
            ++_gatheredDepth;
            return _keep(event);
        }
        const Role role = _roleOfNext();
        if (role == Role::Record || role == Role::NumResults) {
            _gatheredRole = role;
            _gatheredDepth = 1;
            return _keep(event);
        }
        // A bare table is an array; a wrapped one is an object whose table is an object holding an array.
        const bool fits = role == Role::Ignored || (role == Role::Root && isObject == _isWrapped) ||
                          (role == Role::Table && isObject) || (role == Role::Entry && !isObject);
        if (!fits)
            return _fail(Error(role == Role::Table ? "JSON Parsing failed - provided NVP (entry) not found"
                                                   : "JSON value of the wrong type"));
        _roles.push_back(role);
        return true;
    }

    bool _finish(const Event& event)
    {
        --_depth;
        if (!_isGathering()) {
            _roles.pop_back();
            return true;
        }
        _keep(event);
        return --_gatheredDepth > 0 || _handOver(_gatheredRole);
    }

    /// Makes the gathered value a tree of its own and reads it.
    bool _handOver(Role role)
    {
        _allocator.Clear();
        _tree.Populate(*this);
        _kept = 0;
        try {
            const Value value = valueOf(_tree);
            if (role == Role::Record)
                _record(value);
            else
                value.readInto(_numResults);
        } catch (const Error& failure) {
            return _fail(failure);
        }
        return true;
    }

    bool _fail(const Error& failure)
    {
        _failure = failure;
        return false;
    }

public:
    /// Replays the gathered events into a tree, as `rapidjson::Document::Populate` asks.
    bool operator()(rapidjson::Document& tree) const
    {
        for (size_t index = 0; index < _kept; ++index) {
            const Event& event = _events[index];
            switch (event.kind) {
            case Event::Null: tree.Null(); break;
            case Event::Bool: tree.Bool(event.boolean); break;
            case Event::Int: tree.Int(static_cast<int>(event.integer)); break;
            case Event::Uint: tree.Uint(static_cast<unsigned>(event.unsignedInteger)); break;
            case Event::Int64: tree.Int64(event.integer); break;
            case Event::Uint64: tree.Uint64(event.unsignedInteger); break;
            case Event::Double: tree.Double(event.real); break;
            case Event::String: tree.String(event.text, event.size, false); break;
            case Event::Key: tree.Key(event.text, event.size, false); break;
            case Event::StartObject: tree.StartObject(); break;
            case Event::EndObject: tree.EndObject(event.size); break;
            case Event::StartArray: tree.StartArray(); break;
            case Event::EndArray: tree.EndArray(event.size); break;
            }
        }
        return true;
    }

private:
    const bool _isWrapped;
    const std::string_view _name;
    const std::function<void(Value)>& _record;
    const Field _numResults;

    std::vector<Role> _roles;  // of the containers around the parse, outermost first, up to the one gathered
    std::string_view _key;     // the last member name outside what is gathered
    bool _hasTable = false, _hasEntry = false, _hasNumResults = false;
    int32_t _depth = 0;
    bool _isTooDeep = false;
    std::optional<Error> _failure;

    std::vector<Event> _events;  // of the value being gathered: the first `_kept`
    size_t _kept = 0;
    int32_t _gatheredDepth = 0;
    Role _gatheredRole = Role::Ignored;
    // Each record's tree takes the place of the one before, mostly in the first chunk.
    alignas(std::max_align_t) char _firstChunk[16 * 1024];
    rapidjson::MemoryPoolAllocator<> _allocator{_firstChunk, sizeof _firstChunk};
    rapidjson::Document _tree{&_allocator};
};

}  // namespace

void readTable(std::string&& text, std::string_view name, const std::function<void(Value)>& record, Field numResults)
{
    const bool isWrapped = text.starts_with('{');
    auto stream = std::make_unique<TableStream>(isWrapped, name, record, numResults);
    rapidjson::InsituStringStream input(text.data());
    rapidjson::Reader reader;
    rapidjson::ParseResult result;
    try {
        result = reader.Parse<parseFlags>(input, *stream);
    } catch (const cereal::RapidJSONException& failure) {
        throw Error(failure.what());
    }
    if (stream->isTooDeep())
        throw Error(fmt::format("JSON nested deeper than {}", MAX_NESTING));
    if (stream->failure())
        throw *stream->failure();
    if (result.IsError())
        throw Error(
            fmt::format("Not JSON at byte {}: {}", result.Offset(), rapidjson::GetParseError_En(result.Code())));
    stream->checkComplete();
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
