/*
 * Checks the text helpers, which are printf-like formatting, system messages, URL and Base64
 * coding and the JSON and XML getters, together with the conversion of seconds into beats. Much of
 * it is about bad input: a helper is expected to leave the text alone, drop the broken part or
 * return the caller's fallback.
 */
#include "base/app/SingletonSlot.h"
#include "base/sound/BpmTime.h"
#include "base/text/Encoding.h"
#include "base/text/JsonUtils.h"
#include "base/text/SystemMessage.h"
#include "base/text/XmlUtils.h"
#include "engine/services/Misses.h"

#include <gmock/gmock.h>
#include <tinyxml2.h>

TEST(FormatText, FillsPlacesLikePrintf)
{
    EXPECT_EQ(formatText("%s: %d%%", std::string("祭"), -5), "祭: -5%");
    EXPECT_EQ(formatText("%02d:%-3d|%+d|%04X", 7, 8, 9, 255), "07:8  |+9|00FF");
    EXPECT_EQ(formatText("%.1fMB x%.2f %.2s", 1.26f, 3, "abc"), "1.3MB x3.00 ab");
    // The argument's own type decides its width, so a plain %d shows 1 << 40 whole.
    EXPECT_EQ(formatText("%d %lld %zd", int64_t{1} << 40, 2, size_t{3}), "1099511627776 2 3");
    EXPECT_EQ(formatText("%2$s %1$d", 1, "two"), "two 1");
    // Text put in by %s is not searched for places again, and the surplus argument is ignored.
    EXPECT_EQ(formatText("%s", "%d", 1), "%d");
}

TEST(FormatText, LeavesWhatItCannotFill)
{
    EXPECT_EQ(formatText("%d %s %05d", 1), "1 %s %05d");
    // A place that does not suit its argument stays as text but still uses the argument up, so the
    // last %d gets the 3.
    EXPECT_EQ(formatText("%s %d %d", 1, "x", 3), "%s %d 3");
    for (const char* hostile : {"%n%p", "%*d", "%999999999d", "%.999999999f", "100%", "%0$d", "%9$d", "%l"})
        EXPECT_EQ(formatText(hostile, 1), hostile);
}

TEST(FormatText, GroupsDigitsInThrees)
{
    // INT64_MIN is the hard case, as its positive counterpart does not fit into 64 bits.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},          {999, "999"},
        {1000, "1,000"},   {132778, "132,778"},
        {-1000, "-1,000"}, {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [number, shown] : cases)
        EXPECT_EQ(groupedDigits(number), shown) << number;
}

TEST(SystemMessage, ReadsBothFormsAndSearchesGroupsInOrder)
{
    SingletonSlot<SystemMessage> table;
    table.emplace();
    // Group 1 is loaded before group 0, yet a search without a group finds group 0 first, so the
    // group number counts and not the order of loading.
    ASSERT_TRUE(table->loadFromString(1, R"([{"sysmes_id":1,"text":"high"},{"sysmes_id":3,"text":"Lv %d"}])"));
    ASSERT_TRUE(table->loadFromString(0, R"({"sysmes":{"num_results":9,"entry":[
        {"sysmes_id":1,"text":"old"},{"sysmes_id":1,"text":"new"},{"sysmes_id":2,"text":null}]}})"));

    // Of two entries with the same id in one group the later one wins.
    EXPECT_STREQ(table->getMessage(1), "new");
    EXPECT_STREQ(table->getMessage(1, 1), "high");
    EXPECT_STREQ(table->getMessage(2), "");
    EXPECT_EQ(formatMessage(3, 12), "Lv 12");
    // Message 3 exists in group 1, where the search above found it, but naming a group confines
    // the search to that group.
    EXPECT_EQ(table->getMessage(3, 0), nullptr);
    // Neither id was loaded: 1000000 still gives an empty text, while the next one gives null, so
    // a caller must be ready for both.
    EXPECT_STREQ(table->getMessage(1000000), "");
    EXPECT_EQ(table->getMessage(1000001), nullptr);

    for (const char* unreadable : {"", "[]", "[{\"sysmes_id\":\"x\"}]", "{\"sysmes\":"})
        EXPECT_FALSE(table->loadFromString(0, unreadable));
    EXPECT_EQ(messageText(2), "");
    EXPECT_THAT(engine::Misses::take(), testing::Contains(engine::Miss{"message", "2"}));
}

TEST(Encoding, Urls)
{
    EXPECT_EQ(Encoding::URLEncode("a b&c~-._あ"), "a+b%26c%7E-._%E3%81%82");
    // Broken escapes stay as they are: in %4%e3 the 4 is followed by no second digit, and decoding
    // resumes at the next percent sign.
    EXPECT_EQ(Encoding::URLDecode("a+%zz%4%e3%81%82"), "a %zz%4あ");
}

TEST(Encoding, Base64)
{
    // The last string is given its length, because its zero byte would otherwise end it after two
    // bytes.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {std::string("\xFF\xFE\0\xFB", 4), "//4A+w=="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Encoding::base64Encode(bytes), text);
        EXPECT_EQ(Encoding::base64Decode(text), bytes);
    }
    // A last group of two characters without padding is dropped, and in the next line decoding
    // ends at the padding.
    EXPECT_EQ(Encoding::base64Decode("YWJjYW"), "abc");
    EXPECT_EQ(Encoding::base64Decode("YQ==YWJj"), "a");
}

TEST(DocumentHelpers, FallBackOnAbsentAndMistypedValues)
{
    rapidjson::Document json;
    json.Parse(R"({"count":1,"stage":{"entry":{"id":7,"rate":2.5,"name":"Lane"}}})");
    // The entry is found inside stage, past the plain number that comes before it.
    const auto& entry = *JsonUtils::getEntryValue(&json);
    EXPECT_EQ(JsonUtils::getInteger(entry, "id", -1), 7);
    EXPECT_EQ(JsonUtils::getInteger(entry, "name", -1), -1);
    EXPECT_EQ(JsonUtils::getFloat(entry, "rate"), 2.5f);
    EXPECT_STREQ(JsonUtils::getString(entry, "id", "none"), "none");

    tinyxml2::XMLDocument xml;
    xml.Parse(R"(<note bar="3" beat="x" name=""/>)");
    EXPECT_EQ(XmlUtils::attributeGetInteger(xml.RootElement(), "bar", -1), 3);
    EXPECT_EQ(XmlUtils::attributeGetFloat(xml.RootElement(), "beat", -1), -1);
    // An empty attribute counts as absent and gives the fallback.
    EXPECT_STREQ(XmlUtils::attributeGetString(xml.RootElement(), "name", "none"), "none");
    EXPECT_EQ(XmlUtils::attributeGetInteger(nullptr, "bar", -1), -1);
}

TEST(BpmTime, WholeMinutesAreExact)
{
    BpmTime time;
    // At 140 beats a minute, 600 seconds are 10 * 140 = 1400 beats, and 60 seconds are 140 * 4 =
    // 560 quarter beats, compared without tolerance.
    time.setBpm(140, 4);
    EXPECT_EQ(time.secToBeat(600), 1400);
    EXPECT_EQ(time.secToQuarterBeat(60), 560);
    // A negative time is divided by the length of a beat as a float, and the expected value
    // repeats that rounding.
    EXPECT_EQ(time.secToBeat(-3), -3 / double(60.0f / 140));

    time.setBpm(150, 4);
    EXPECT_EQ(time.secToBar(60), 37.5);
    // Just short of a whole minute the result must lie close to the exact one, without a jump
    // between them.
    EXPECT_NEAR(time.secToBar(59.9999), 37.5, 1e-3);
}
