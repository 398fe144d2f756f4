/*
 * Builds the list of keys and values that a request record sends. toPostDataKVS empties _pairs and
 * lets the virtual addPairs refill it through the add helpers, so the pairs stand in the order of
 * the calls. PostDataKVS_EncryptInterface puts the player's id and shard in front. The join
 * helpers flatten lists into single text values.
 */
#include "net/requests/PostDataKVS.h"

#include "base/text/Encoding.h"
#include "data/account/AccountData.h"
#include "net/connection/HttpContext.h"

namespace {

template <class Item, class AsText>
std::string joinAs(const std::vector<Item>& items, char separator, AsText asText)
{
    std::string text;
    for (const Item& item : items) {
        // Tests the text, not the position: {"", "a"} gives "a", but {"a", "", "b"} gives "a,,b".
        if (!text.empty())
            text += separator;
        text += asText(item);
    }
    return text;
}

}  // namespace

const PostPairs* PostDataKVS_Interface::toPostDataKVS()
{
    // Without this, building the same record a second time would send each pair twice.
    _pairs.clear();
    addPairs();
    return _pairs.empty() ? nullptr : &_pairs;
}

void PostDataKVS_Interface::addBase64(std::string_view key, const std::string& text)
{
    add(key, Encoding::base64Encode(text));
}

void PostDataKVS_Interface::addUnlessEmpty(std::string_view key, const std::string& value)
{
    if (!value.empty())
        add(key, value);
}

void PostDataKVS_Interface::addUnlessZero(std::string_view key, int32_t value)
{
    if (value != 0)
        add(key, value);
}

void PostDataKVS_Interface::addIfPositive(std::string_view key, int32_t value)
{
    if (value > 0)
        add(key, value);
}

// Cuts the next name off the front: "event_id, is_top" yields "event_id" and leaves ", is_top",
// whose separators the next call skips. At least one name must remain, and an argument with a
// comma inside would shift the names after it.
std::string_view PostDataKVS_Interface::_takeName(std::string_view& names)
{
    names.remove_prefix(names.find_first_not_of(", "));
    const std::string_view name = names.substr(0, names.find_first_of(", "));
    names.remove_prefix(name.size());
    return name;
}

std::string PostDataKVS_Interface::join(const std::vector<int32_t>& values, char separator)
{
    return joinAs(values, separator, [](int32_t value) { return std::to_string(value); });
}

std::string PostDataKVS_Interface::join(const std::vector<std::string>& items, char separator)
{
    return joinAs(items, separator, std::identity());
}

std::string PostDataKVS_Interface::join(const std::vector<std::vector<int32_t>>& groups)
{
    return joinAs(groups, '|', [](const std::vector<int32_t>& group) { return join(group); });
}

std::vector<int32_t> PostDataKVS_Interface::positiveOnly(std::vector<int32_t> values)
{
    // {0, 5, -1} becomes {5}; the argument is a copy, so the caller's list stays whole.
    std::erase_if(values, [](int32_t value) { return value <= 0; });
    return values;
}

const PostPairs* PostDataKVS_EncryptInterface::toPostDataKVS()
{
    _pairs.clear();
    add("u_user_id", AccountData::getInstance()->getUserData().id);
    add("shard", HttpContext::getInstance()->getShard());
    addPairs();
    // Never null, unlike the base's result, since two pairs are already in.
    return &_pairs;
}
