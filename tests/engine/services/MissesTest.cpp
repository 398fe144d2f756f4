// The record of misses is how tests notice what the game could not find; names from outside must not make it grow
// without end.

#include "engine/services/Misses.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

using namespace engine;
using testing::ElementsAre;

TEST(Misses, KeepANameToItsFirstBytesAndNeverCutACharacter)
{
    Misses::take();
    const std::string longest(Misses::LONGEST_NAME, 'a');
    const struct {
        std::string name;
        std::string kept;
    } cases[] = {
        {longest, longest},
        {longest + "b", longest},
        {longest + std::string(64 << 10, 'c'), longest},
        // "ダ" is three bytes: written from byte 255 on, it would end past the bound, and is left out whole.
        {longest.substr(1) + "ダ", longest.substr(1)},
        {longest.substr(3) + "ダ", longest.substr(3) + "ダ"},
    };
    for (const auto& [name, kept] : cases) {
        Misses::record("command", name);
        EXPECT_THAT(Misses::take(), ElementsAre(Miss{"command", kept})) << name.size() << " bytes";
    }
}

TEST(Misses, KeepTheirFirstThousandAndCountTheRestSoThatTheyStillShow)
{
    Misses::take();
    const auto recordNames = [](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            Misses::record("command", fmt::format("unknown{}", i));
    };

    recordNames(0, 1000);
    Misses::record("command", "unknown0");
    std::vector<Miss> misses = Misses::all();
    ASSERT_EQ(misses.size(), 1000u);
    EXPECT_EQ(misses.back(), (Miss{"command", "unknown999"}));

    recordNames(1000, 1001);
    misses = Misses::all();
    ASSERT_EQ(misses.size(), 1001u);
    EXPECT_EQ(misses[999], (Miss{"command", "unknown999"}));
    EXPECT_EQ(misses.back(), (Miss{"misses", "1 more"}));

    recordNames(1001, 6000);
    Misses::record("command", "unknown5");  // kept already, so not counted again
    misses = Misses::take();
    ASSERT_EQ(misses.size(), 1001u);
    EXPECT_EQ(misses.back(), (Miss{"misses", "5000 more"}));

    EXPECT_TRUE(Misses::all().empty());
    Misses::record("command", "unknown5");
    EXPECT_THAT(Misses::take(), ElementsAre(Miss{"command", "unknown5"}));
}

}  // namespace
