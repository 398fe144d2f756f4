/*
 * Checks the JSON library from both ends: records read from text, and text written from them. The
 * records describe their members once, in a serialize that the archive can run for reading and for
 * writing, so a round trip tests the two directions against each other. json::read answers false
 * on text that does not fit, while Document and get throw json::Error, and json::attempt turns
 * such an error into a false.
 */
#include "data/json/Json.h"
#include "data/json/Nesting.h"
#include "data/json/Tables.h"
#include "support/EdgeNumbers.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>

namespace {

using testing::ElementsAre;

enum class Colour { Red = 1, Blue = 2 };

struct Gem {
    int32_t id = 0;
    std::string name = "unnamed";
    float weight = 1;
    int32_t cuts = 3;

    bool operator==(const Gem&) const = default;

    void serialize(json::Archive& ar)
    {
        // These three must be in the text or the read fails; cuts may be missing and then keeps
        // its 3.
        JSON_FIELDS(ar, id, name, weight);
        JSON_OPTIONAL(ar, cuts);
    }
};

struct Chest {
    int64_t serial = 0;
    int8_t flag = 0;
    bool locked = false;
    Colour colour = Colour::Red;
    std::array<uint32_t, 2> size{};
    std::vector<std::vector<Gem>> trays;
    std::map<int32_t, std::pair<int32_t, std::string>> log;

    bool operator==(const Chest&) const = default;
};

void serialize(json::Archive& ar, Chest& chest)
{
    // Names and members are matched by position, so both lists have to change together.
    ar.fields("serial, flag, locked, colour, size, trays, log",
              {chest.serial, chest.flag, chest.locked, chest.colour, chest.size, chest.trays, chest.log});
}

TEST(Json, ReadsMembersInAnyOrderAndNullAsEmpty)
{
    Gem gem;
    ASSERT_TRUE(json::read(R"({"weight": 2, "other": [], "name": null, "id": 7})", gem));
    // The unknown member is skipped, a null name becomes empty rather than staying "unnamed", and
    // the missing cuts keeps its default.
    EXPECT_EQ(gem, (Gem{7, "", 2, 3}));

    std::vector<int32_t> list{1};
    ASSERT_TRUE(json::read("null", list));
    EXPECT_TRUE(list.empty());
}

TEST(Json, RefusesWhatDoesNotFit)
{
    // In turn: no text, an object left open, a missing member, a string for a number, a number for
    // a string, a fraction for an integer, 2^32 for an int32_t, a list for an object, and a
    // million open brackets.
    for (const std::string& text :
         {std::string(), std::string(R"({"id": 1, "name": "a")"), std::string(R"({"id": 1, "name": "a"})"),
          std::string(R"({"id": "1", "name": "a", "weight": 1})"), std::string(R"({"id": 1, "name": 2, "weight": 1})"),
          std::string(R"({"id": 1.5, "name": "a", "weight": 1})"),
          std::string(R"({"id": 4294967296, "name": "a", "weight": 1})"), std::string("[1]"),
          std::string(1'000'000, '[')}) {
        Gem gem;
        EXPECT_FALSE(json::read(text, gem)) << text.substr(0, 60);
    }
    // A fixed array needs at least its own number of elements; extra ones do not fail the read.
    std::array<int32_t, 2> pair{};
    EXPECT_FALSE(json::read("[1]", pair));
    EXPECT_TRUE(json::read("[1, 2, 3]", pair));
}

TEST(Json, WhatIsWrittenReadsBackInBothStyles)
{
    // The values show what a round trip could lose: 2^40 needs more than 32 bits, 4'000'000'000
    // more than a signed 32, the name holds characters that need escaping, one tray is empty, and
    // the enum and the float must come back equal.
    const Chest chest{1LL << 40,
                      -3,
                      true,
                      Colour::Blue,
                      {4'000'000'000, 2},
                      {{}, {{1, "a\"\n", 0.1F, 5}}},
                      {{2, {1, "two"}}, {1, {0, ""}}}};
    for (const auto style : {json::Style::Pretty, json::Style::Compact}) {
        Chest copy;
        ASSERT_TRUE(json::read(json::write(chest, style), copy));
        EXPECT_EQ(copy, chest);
    }
}

TEST(Json, WritesTheSavedForms)
{
    std::map<int32_t, float> map{{5, 150}};
    const auto members = [&](json::Archive& ar) {
        ar.first("value0", map);
        ar.put("none", std::vector<int32_t>());
    };
    EXPECT_EQ(json::write(members, json::Style::Compact), R"({"value0":[{"key":5,"value":150.0}],"none":[]})");
    EXPECT_EQ(json::write([](json::Archive& ar) { ar.put("a", 1); }), "{\n    \"a\": 1\n}");
    EXPECT_EQ(json::write(std::vector<int32_t>()), "[]");
    EXPECT_EQ(json::write(std::vector<int32_t>{1, 2}, json::Style::Compact), "[1,2]");

    // The function that wrote the map now reads it. first takes the first member whatever its
    // name, so "anything" fills what was written as "value0", and the old key 5 is gone
    // afterwards. The missing "none" does not fail the read.
    ASSERT_TRUE(json::read(R"({"anything": [{"key": 1, "value": 2}]})", members));
    EXPECT_THAT(map, ElementsAre(std::pair(1, 2.0F)));
}

TEST(Json, CarriesOnAfterAFailureAndRereadsInAnotherShape)
{
    struct Tolerant : Gem {
        void serialize(json::Archive& ar)
        {
            // The error stops here, so what was read before it is kept: the first gem gets its id,
            // finds no name, and ends as id 1 with defaults for the rest.
            json::attempt([&] { Gem::serialize(ar); });
        }
    };
    const json::Document document(R"({"gems": [{"id": 1}, {"id": 2, "name": "b", "weight": 0}]})");
    // The list cannot be read as one Gem. The failed read must leave the document as it was, since
    // the same list is read again below in another shape.
    EXPECT_THROW(document.root().get<Gem>("gems"), json::Error);
    EXPECT_TRUE(document.root()["gems"].isArray());

    const auto gems = document.root().get<std::vector<Tolerant>>("gems");
    EXPECT_THAT(gems, ElementsAre(Gem{1, "unnamed", 1, 3}, Gem{2, "b", 0, 3}));
}

TEST(Json, RefusesTextsNestedDeeperThanTheBound)
{
    // Lists stand at even levels and objects at odd ones: a depth of 3 gives [{"a":[1]}].
    const auto nested = [](size_t depth, const std::string& inside = "") {
        std::string text;
        for (size_t level = 0; level < depth; ++level)
            text += level % 2 ? R"({"a":)" : "[";
        text += inside.empty() ? "1" : inside;
        for (size_t level = depth; level-- > 0;)
            text += level % 2 ? "}" : "]";
        return text;
    };
    const std::string deepest = nested(json::MAX_NESTING);
    EXPECT_EQ(json::Document(deepest).root().text(), deepest);
    EXPECT_THROW(json::Document(nested(json::MAX_NESTING + 1)), json::Error);
    EXPECT_THROW(json::Document(nested(1'000'000)), json::Error);
    // The escaped quote matters: taken for the end of the string, it would make the brackets
    // behind it count and push the text over the bound.
    const std::string quoted = nested(json::MAX_NESTING, R"x("[[[{\"[[[")x");
    EXPECT_EQ(json::Document(quoted).root().text(), quoted) << "brackets inside strings do not count";
}

TEST(Json, NumbersKeepTheirKindAndAreWrittenBackAsTheyWereRead)
{
    const std::string numbers = "[0,-7,999999999,-999999999,1000000000,2147483648,-2147483648,-2147483649,"
                                "9223372036854775807,18446744073709551615,0.1,-2.5,1e-7,3.141592653589793,"
                                "1.7976931348623157e308,5e-324]";
    EXPECT_EQ(json::Document(numbers).root().text(), numbers);
    // These do not keep their spelling: -0 loses its sign, the exponent is written out, and 2^64,
    // one more than an unsigned 64-bit integer holds, becomes a double.
    EXPECT_EQ(json::Document("[-0,12.5e2,18446744073709551616]").root().text(), "[0,1250.0,18446744073709553000.0]");

    std::vector<int32_t> small;
    EXPECT_TRUE(json::read("[-2147483648, 2147483647, -0]", small));
    EXPECT_THAT(small, ElementsAre(INT32_MIN, INT32_MAX, 0));
    EXPECT_FALSE(json::read("[2147483648]", small));
    // Whole in value, but written as a fraction, so it is not taken for an integer.
    EXPECT_FALSE(json::read("[1.0]", small));
    std::vector<int64_t> large;
    EXPECT_TRUE(json::read("[2147483648, -2147483649]", large));
    EXPECT_THAT(large, ElementsAre(2147483648LL, -2147483649LL));
}

TEST(Json, ReadsNumbersAtTheEdgesOfADoubleExactlyInEveryReader)
{
    // An edge number without a value is a text that both readers must refuse.
    for (const auto& [text, value] : support::edgeNumbers()) {
        SCOPED_TRACE(text.substr(0, 60));
        const std::string list = "[" + text + "]";
        const std::string table = R"({"gems": {"entry": [{"weight": )" + text + R"(}], "num_results": 1}})";

        std::vector<double> read;
        EXPECT_EQ(json::read(list, read), value.has_value());
        std::vector<double> rows;
        int32_t count = 0;
        const bool isTable = json::attempt([&] {
            json::readTable(
                std::string(table), "gems", [&](json::Value row) { rows.push_back(row.get<double>("weight")); }, count);
        });
        EXPECT_EQ(isTable, value.has_value());
        if (!value)
            continue;
        ASSERT_EQ(read.size(), 1u);
        // Compared bit by bit, since == would take -0.0 for 0.0.
        EXPECT_EQ(std::bit_cast<uint64_t>(read[0]), std::bit_cast<uint64_t>(*value)) << read[0];
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(std::bit_cast<uint64_t>(rows[0]), std::bit_cast<uint64_t>(*value)) << rows[0];
        EXPECT_EQ(count, 1);
    }
}

TEST(Json, RemovesOneMemberAndKeepsTheOrder)
{
    json::Document document(R"({"a": 1, "tag": "x", "b": 2, "c": 3})");
    document.removeMember("tag");
    document.removeMember("absent");
    EXPECT_EQ(document.root().text(), R"({"a":1,"b":2,"c":3})");
}

/// A record that holds the next one down, each level with its own list of names, read inside the one above it.
struct Level {
    static constexpr int32_t DEPTH = 80;
    static std::vector<int32_t> read;

    int32_t depth = 0;
    int32_t value = -1;

    // Built once and then left unchanged, so the references stay good. Depth 3 gives "inner3,
    // value3".
    static const std::string& names(int32_t depth)
    {
        static const std::vector<std::string> lists = [] {
            std::vector<std::string> made;
            for (int32_t each = 0; each < DEPTH; ++each)
                made.push_back(fmt::format("inner{0}, value{0}", each));
            return made;
        }();
        return lists.at(static_cast<size_t>(depth));
    }

    void serialize(json::Archive& ar)
    {
        if (depth + 1 < DEPTH) {
            Level inner{depth + 1};
            ar.fields(names(depth), {inner, value});
        } else {
            int32_t end = 0;
            ar.fields(names(depth), {end, value});
        }
        // Runs after the inner level is done, so the innermost value is pushed first: 79, 78, down
        // to 0.
        read.push_back(value);
    }
};
std::vector<int32_t> Level::read;

// By the time an outer level is finished, the levels inside it have used their own lists. If a
// shared place then gave back the wrong names, the outer level's value would not be found under
// them.
TEST(Json, ARecordReadsByItsOwnNamesAfterTheRecordsInsideIt)
{
    // More lists are in use at once than the split lists' small table has places, so some of them share a place.
    std::string text;
    for (int32_t depth = 0; depth < Level::DEPTH; ++depth)
        text += fmt::format(R"({{"value{0}": {0}, "inner{0}": )", depth);
    text += "0";
    for (int32_t depth = 0; depth < Level::DEPTH; ++depth)
        text += "}";

    Level::read.clear();
    Level top;
    ASSERT_TRUE(json::read(text, top));
    ASSERT_EQ(Level::read.size(), size_t{Level::DEPTH});
    for (int32_t depth = 0; depth < Level::DEPTH; ++depth)
        EXPECT_EQ(Level::read[static_cast<size_t>(depth)], Level::DEPTH - 1 - depth);
}

}  // namespace
