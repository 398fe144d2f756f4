/*
 * Checks how the formatter fills bracketed tokens and colour tags, from short strings to the skill
 * and accessory descriptions of the game tables. A token is registered with a function whose
 * result takes its place, while colour tags vanish from the text and turn into letter colours when
 * a widget is given. The formatter keeps its tokens, font colour, skill and effect value between
 * calls, so later steps of a test build on earlier ones.
 */
#include "base/text/StringFormatter.h"
#include "base/text/SystemMessage.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "engine/widgets/Text.h"
#include "support/GameTest.h"

using engine::Rgb;
using namespace engine::colors;

namespace {

class Formatter : public support::GameTest {
protected:
    std::vector<Rgb> lettersOf(const std::string& markup)
    {
        auto* widget = engine::Text::create("", "fonts/FGFont.ttf", 24);
        formatter.replaceAndSetLetterFormat(widget, markup);
        std::vector<Rgb> colors;
        for (int32_t i = 0; i < widget->getStringLength(); ++i) {
            // A line break takes up an index but has no letter, so it adds no colour to the
            // result.
            if (const auto* letter = widget->getRenderer()->getLetter(i))
                colors.push_back(letter->getColor());
        }
        return colors;
    }

    StringFormatter formatter;
};

}  // namespace

TEST_F(Formatter, ReplacesKnownTokensAndDropsColourTags)
{
    // The replacement has brackets of its own, which must come out as they are and not be taken
    // for another token.
    formatter.add("[A]", [] { return "[12]"; });
    // An unknown token stays, a surplus closing tag and a colour tag without a value are dropped,
    // and a tag that is never closed by a bracket stays as text.
    const std::pair<const char*, const char*> cases[] = {
        {"up [A][A] [B]", "up [12][12] [B]"},
        {"[color 00FF00]祭[/color][/color]!", "祭!"},
        {"[color]a", "a"},
        {"a [color FF0000 b", "a [color FF0000 b"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(formatter.replace(text), shown);
}

TEST_F(Formatter, ColoursNestAndCountLettersAcrossLines)
{
    formatter.add("[A]", [] { return "x"; });
    // The letters are 祭, a, b, c, x and d. Closing the blue tag brings red back for c, but the x
    // put in for the token is white even inside the red tag.
    EXPECT_EQ(lettersOf("祭\n[color FF0000]a[color 0000FF]b[/color]c[A][/color]d"),
              (std::vector{white, red, blue, red, white, white}));

    formatter.setFontColor(yellow);
    // Three digits are read as a plain hexadecimal number, so F00 is 0x000F00, a green, and not a
    // short form of red.
    EXPECT_EQ(lettersOf("a[color F00]b"), (std::vector{yellow, Rgb::hex(0x000F00)}));
}

TEST_F(Formatter, APronounBringsItsColour)
{
    const PronounInfo& pronoun = ConstData::getInstance()->tables().pronouns.front();
    formatter.add(pronoun.id, [] { return "M"; });
    EXPECT_EQ(lettersOf(pronoun.text), std::vector{Rgb(pronoun.color_r, pronoun.color_g, pronoun.color_b)});
}

TEST_F(Formatter, DescribesASkillAndItsLinkedRecord)
{
    SkillDataBase skill = ConstData::getInstance()->tables().skills.front();
    SkillDataBase extra = skill;
    skill.exSkillBase = extra.exSkillBase = &extra;  // a chain without an end
    skill.ef_durability_bit = 1;
    skill.ef_color = 6;
    skill.ef_condition = 1;
    // The judges 1 and 3 appear below as messages 25001 and 25003, joined by 25012; the 0 and the
    // 7 add nothing.
    std::tie(skill.ef_judge1, skill.ef_judge2, skill.ef_judge3, skill.ef_judge4) = std::tuple(1, 0, 7, 3);
    extra.ef_color = 2;
    extra.ef_condition = 0;
    extra.ef_judge1 = 1;
    formatter.setSkillText(&skill, 1, false);

    // The message of such a key is itself the token, so formatting it alone yields the bare value.
    const auto valueOf = [&](int32_t key) { return formatter.replace(messageText(key)); };
    EXPECT_EQ(valueOf(25009), std::to_string(std::abs(int(skill.getValue(1, false)))));
    EXPECT_EQ(valueOf(25006), formatMessage(25007, int(skill.getDurability(1))));
    EXPECT_EQ(valueOf(25010), "");
    EXPECT_EQ(valueOf(25011), messageText(25001) + messageText(25012) + messageText(25003));
    EXPECT_EQ(valueOf(25015), messageText(25002));
    EXPECT_EQ(valueOf(25016), "");

    formatter.setEffectValue(-30, 1);
    EXPECT_EQ(valueOf(25013), "30");
}

TEST_F(Formatter, DescribesAnAccessoryByItsOwnValue)
{
    AbilityDataBase ability;
    ability.name = "Luck " + messageText(25009);
    ability.comment = "By " + messageText(25009);
    AccessoryDataBase master;
    master.abilityBase = &ability;
    AccessoryData accessory;
    EXPECT_EQ(formatter.replaceAbilityTextFromAccessory(&accessory), "");

    accessory.accessoryBase = &master;
    // The value is cut to a whole number and loses its sign: -7.9 shows as 7, not as 8 or -7.
    accessory.abilityValue = -7.9f;
    EXPECT_EQ(formatter.replaceAbilityTextFromAccessory(&accessory), "By 7");
    EXPECT_EQ(accessory.getAbilityName(), "Luck 7");
}

TEST_F(Formatter, EverySampleDescriptionIsFilledIn)
{
    const auto& tables = ConstData::getInstance()->tables();
    for (const auto& skill : tables.skills)
        EXPECT_EQ(formatter.replaceSkillText(&skill, 1, false).find('['), std::string::npos) << skill.comment;
    for (const auto& ability : tables.abilities)
        EXPECT_EQ(formatter.replaceAbilityText(&ability, 1).find('['), std::string::npos) << ability.comment;
}
