#pragma once

// A request record holds one command's arguments, named like their keys, and lists them once:
//
//     struct PostDataKVS_setTitle : PostRecord<API_NAME::SET_TITLE> {
//         int32_t title_id = 0;
//
//         void addPairs() override { POST_FIELDS(title_id); }
//     };
//
// A record that extends another names it as PostRecord's second argument, and calls its addPairs first.

#include "net/connection/API_NAME.h"
#include "net/connection/PostPairs.h"

#include <cstdint>
#include <string_view>

/// Appends each field under its own name.
#define POST_FIELDS(...) addFields(#__VA_ARGS__, __VA_ARGS__)

class PostDataKVS_Interface {
public:
    virtual ~PostDataKVS_Interface() = default;

    /// Builds the pairs afresh; null when there are none. The list lives as long as the record.
    virtual const PostPairs* toPostDataKVS();
    virtual const std::string& getApiName() const = 0;

protected:
    /// Appends the record's own pairs.
    virtual void addPairs() {}

    void add(std::string_view key, std::string value) { _pairs.emplace_back(key, std::move(value)); }
    void add(std::string_view key, int64_t value) { add(key, std::to_string(value)); }
    void add(std::string_view key, const std::vector<int32_t>& values) { add(key, join(values)); }
    void addBase64(std::string_view key, const std::string& text);
    void addUnlessEmpty(std::string_view key, const std::string& value);
    void addUnlessZero(std::string_view key, int32_t value);
    void addIfPositive(std::string_view key, int32_t value);

    /// See POST_FIELDS.
    template <class... Values>
    void addFields(std::string_view names, const Values&... values)
    {
        (add(_takeName(names), values), ...);
    }

    static std::string join(const std::vector<int32_t>& values, char separator = ',');
    /// An empty item at the front leaves no separator behind.
    static std::string join(const std::vector<std::string>& items, char separator = ',');
    /// Items joined by "," and groups by "|".
    static std::string join(const std::vector<std::vector<int32_t>>& groups);
    static std::vector<int32_t> positiveOnly(std::vector<int32_t> values);

    PostPairs _pairs;

private:
    static std::string_view _takeName(std::string_view& names);
};

/// A record that begins with the player's user id and shard.
class PostDataKVS_EncryptInterface : public PostDataKVS_Interface {
public:
    const PostPairs* toPostDataKVS() override;
};

/// Gives a record its command.
template <const std::string& Command, class Base = PostDataKVS_EncryptInterface>
struct PostRecord : Base {
    const std::string& getApiName() const override { return Command; }
};
