/*
 * Turns values into bytes and back. Writing appends to one string, recursing into tables; reading
 * moves a single position through the bytes and gives up with null at the first thing that does
 * not fit. Messages put an operation byte before an encoded table.
 */
#include "rooms/Wire.h"

namespace rooms::wire {

namespace {

void putUnsigned(std::string& out, uint64_t value, int bytes)
{
    // The highest byte goes first: 258 in four bytes starts at shift 24 and gives 0, 0, 1, 2.
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void put(std::string& out, const Value& value)
{
    // The kind byte is the enumerator's number, so reordering `Kind` changes the encoding.
    out.push_back(static_cast<char>(value.kind()));
    switch (value.kind()) {
    case Value::Kind::Null: return;
    case Value::Kind::Byte: return putUnsigned(out, *value.asByte(), 1);
    case Value::Kind::Int: return putUnsigned(out, static_cast<uint32_t>(*value.asInt()), 4);
    case Value::Kind::Long: return putUnsigned(out, static_cast<uint64_t>(*value.asLong()), 8);
    case Value::Kind::Text:
        putUnsigned(out, value.asText()->size(), 4);
        out += *value.asText();
        return;
    case Value::Kind::Table:
        putUnsigned(out, value.asTable()->size(), 2);
        for (const auto& [key, member] : *value.asTable()) {
            put(out, key);
            put(out, member);
        }
        return;
    }
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}

    bool atEnd() const { return _at == _bytes.size(); }

    std::optional<Value> value(int depth)
    {
        const auto kind = unsignedOf(1);
        if (!kind)
            return std::nullopt;
        // A byte that matches no kind passes through the switch to the null below.
        switch (static_cast<Value::Kind>(*kind)) {
        case Value::Kind::Null: return Value();
        case Value::Kind::Byte: return mapped(1, [](uint64_t v) { return Value::byte(static_cast<uint8_t>(v)); });
        case Value::Kind::Int:
            return mapped(4, [](uint64_t v) { return Value(static_cast<int32_t>(static_cast<uint32_t>(v))); });
        case Value::Kind::Long: return mapped(8, [](uint64_t v) { return Value(static_cast<int64_t>(v)); });
        case Value::Kind::Text: return text();
        case Value::Kind::Table: return table(depth);
        }
        return std::nullopt;
    }

private:
    std::optional<uint64_t> unsignedOf(int bytes)
    {
        // `_at` never passes the end, so the subtraction cannot wrap.
        if (_bytes.size() - _at < static_cast<size_t>(bytes))
            return std::nullopt;
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | static_cast<uint8_t>(_bytes[_at++]);
        return value;
    }

    template <class Make>
    std::optional<Value> mapped(int bytes, Make make)
    {
        const auto raw = unsignedOf(bytes);
        return raw ? std::optional(make(*raw)) : std::nullopt;
    }

    std::optional<Value> text()
    {
        const auto length = unsignedOf(4);
        // The length is compared with what remains before anything is copied, so a false length
        // allocates nothing.
        if (!length || *length > _bytes.size() - _at)
            return std::nullopt;
        std::string content(_bytes.substr(_at, *length));
        _at += *length;
        return Value(std::move(content));
    }

    std::optional<Value> table(int depth)
    {
        const auto count = unsignedOf(2);
        // The outermost table has depth 0, so the sixteenth nested one, at depth 15, is the last
        // accepted. This also bounds the recursion.
        if (!count || depth >= DEEPEST || *count > MOST_ENTRIES)
            return std::nullopt;
        Table table;
        for (uint64_t i = 0; i < *count; ++i) {
            auto key = value(depth + 1);
            if (!key || key->isNull() || key->asTable())
                return std::nullopt;
            auto member = value(depth + 1);
            if (!member)
                return std::nullopt;
            // A repeated key keeps its first position and takes the later value, so the table may
            // end up smaller than its count.
            table.set(*key, std::move(*member));
        }
        return Value(std::move(table));
    }

    std::string_view _bytes;
    size_t _at = 0;
};

}  // namespace

std::string encode(const Value& value)
{
    std::string out;
    put(out, value);
    return out;
}

std::optional<Value> decode(std::string_view bytes)
{
    Reader reader(bytes);
    auto value = reader.value(0);
    // Bytes left over after the value refuse the whole input.
    if (!value || !reader.atEnd())
        return std::nullopt;
    return value;
}

std::string encodeMessage(uint8_t op, const Table& members)
{
    // An empty table gives four bytes: the operation, kind 5 and a count of two zero bytes.
    std::string out(1, static_cast<char>(op));
    put(out, Value(members));
    return out;
}

std::optional<Message> decodeMessage(std::string_view bytes)
{
    if (bytes.empty())
        return std::nullopt;
    // A lone operation byte leaves nothing to decode, which is refused for want of a kind byte.
    auto members = decode(bytes.substr(1));
    if (!members || !members->asTable())
        return std::nullopt;
    return Message{static_cast<uint8_t>(bytes[0]), *members->asTable()};
}

}  // namespace rooms::wire
