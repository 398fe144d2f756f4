// Shared pictures, and the ways in which a parameter shows that it has changed.

#include "ui/nodes/NodeUtils.h"

#include "base/text/StringFormatter.h"
#include "base/text/SystemMessage.h"
#include "data/master/records/SkillRecords.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/services/Clock.h"
#include "engine/widgets/Text.h"
#include "ui/nodes/Element.h"
#include "ui/pemo/nodes/NodeHelpers.h"

using namespace engine;

namespace {

constexpr const char* SKILL_ICON_SHEET = "skill/icon/skill_icons.plist";
constexpr Rgb GAIN_COLOR{0, 180, 237};
constexpr Rgb LOSS_COLOR{206, 0, 13};
constexpr const char* BLINK_SCHEDULE = "count_direction_blink";
constexpr int32_t MESSAGE_NO_LEADER_SKILL = 50300;
constexpr int32_t MESSAGE_NO_LEADER_SKILL_DESCRIPTION = 50301;

// A balloon without the number text is left untouched, its visibility included.
void fillBalloon(Node* balloon, const std::string& number, bool shown)
{
    Text* text = NodeUtils::findChild<Text>(balloon, "pq_Number");
    if (!text)
        return;
    text->setString(number);
    balloon->setVisible(shown);
}

// A screenId of 0 keeps the font size that the widget already has.
void fitFontSize(Text* text, int32_t screenId, const std::string& string)
{
    if (screenId != 0)
        Pemo::setSuitableFontSize(text, screenId, string);
}

}  // namespace

Texture* NodeUtils::loadAbilityIcon(int32_t id)
{
    // The id is padded to four digits: 12 gives "Ability/icon/ability_0012.png".
    return textures().load(formatText("Ability/icon/ability_%04d.png", id));
}

Texture* NodeUtils::loadSkillIcon(int32_t id)
{
    return textures().load(formatText("skill/icon/m%04d.png", id));
}

SpriteFrame* NodeUtils::loadSkillIconFrame(int32_t id)
{
    // The sheet is loaded first, so that its frames are there when the name is resolved.
    spriteFrames().loadSheet(SKILL_ICON_SHEET);
    return spriteFrames().resolve(formatText("skill/icon/m%04d.png", id));
}

Texture* NodeUtils::loadItemIcon(int32_t id)
{
    return textures().load(formatText("item/icon/%05d.png", id));
}

// Null outside 1 to 5. Rarities 1 and 2 share a picture: both give 00_RareBg_b02.png.
SpriteFrame* NodeUtils::getRarityStarSprite(int32_t rarity)
{
    if (rarity < 1 || rarity > 5)
        return nullptr;
    return spriteFrames().resolve(formatText("menu/00_common/ui_00_common/00_RareBg_b%02d.png", std::max(rarity, 2)));
}

// The path is empty for any other kind, so callers have to check it.
std::string NodeUtils::getCostIconImagePath(int32_t kind)
{
    switch (kind) {
    case 7: return "menu/00_common/ui_00_common/00_OkomeKey.png";
    case 8: return "menu/00_common/ui_00_common/00_MaterialKey.png";
    case 9: return "menu/00_common/ui_00_common/00_OvalKey.png";
    default: return {};
    }
}

Rgb NodeUtils::getParameterTextColor(int32_t change)
{
    if (change == 0)
        return colors::white;
    return change > 0 ? GAIN_COLOR : LOSS_COLOR;
}

void NodeUtils::setParameterTextColor(Node* node, int32_t change)
{
    if (node)
        node->setColor(getParameterTextColor(change));
}

// A change of 0 hides the balloon even if visible is true.
void NodeUtils::initParameterBalloon(Node* balloon, int32_t change, bool visible)
{
    fillBalloon(balloon, intToStringWithSign(change), visible && change != 0);
}

void NodeUtils::initParameterBalloonUpDown(Node* balloon, int32_t change, bool visible)
{
    // A change of 0 takes the down arrow, which is not seen because the balloon is then hidden.
    fillBalloon(balloon, (change > 0 ? "↑" : "↓") + intToStringWithUnsign(change), visible && change != 0);
}

// Counted on a steady clock, so the values are good for measuring spans and not for telling the
// time of day.
int64_t NodeUtils::getMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::steady()).count();
}

// Shows the change at once and then blinks it until stopped. Parameters given the same startMs
// blink in step; it must come from getMilliseconds, and 0 means now.
void NodeUtils::startParameterBalloonBlink(Node* text, Node* balloon, int32_t change, int64_t startMs)
{
    if (!text || !balloon)
        return;
    // Comes before the exit for a change of 0, or an earlier blink would go on repainting the text
    // with its old change.
    stopParameterBalloonBlink(text);
    initParameterBalloon(balloon, change, true);
    setParameterTextColor(text, change);
    if (change == 0)
        return;

    const int64_t start = startMs != 0 ? startMs : getMilliseconds();
    text->schedule(BLINK_SCHEDULE, 0.1f, [text, balloon = ui::Element(balloon), change, start] {
        const int64_t second = (getMilliseconds() - start) / 1000;
        // Lit for the first two seconds, then dark and lit by turns. At 1900 ms the second is 1
        // and lit, at 2500 ms it is 2 and dark, at 3200 ms it is 3 and lit.
        const bool lit = second < 2 || second % 2 == 1;
        // In the dark phase the text turns white, the colour of no change, while the balloon is
        // hidden.
        setParameterTextColor(text, lit ? change : 0);
        balloon.setVisible(lit);
    });
}

// Colour and visibility stay as the last tick left them, so a blink stopped in a dark phase leaves
// the balloon hidden until it is set up again.
void NodeUtils::stopParameterBalloonBlink(Node* text)
{
    if (text)
        text->unschedule(BLINK_SCHEDULE);
}

// A null ability shows the messages for having no leader skill. Each of the two texts is optional
// and is skipped if the frame lacks it.
void NodeUtils::setParamToLeaderSkillFrame(Node* frame, const AbilityDataBase* ability, int32_t level,
                                           int32_t nameScreenId, int32_t descriptionScreenId)
{
    if (Text* name = findChild<Text>(frame, "//pq_SkillName")) {
        const std::string string = ability ? ability->getName(level) : messageText(MESSAGE_NO_LEADER_SKILL);
        fitFontSize(name, nameScreenId, string);
        name->setString(string);
    }
    if (Text* description = findChild<Text>(frame, "//pq_SkillDescription")) {
        // The formatter that replaces the text also formats the letters, so it has to last for the
        // whole block. The string goes into the widget before the letters are formatted.
        StringFormatter formatter;
        const std::string string = ability ? formatter.replaceAbilityText(ability, level)
                                           : formatter.replace(messageText(MESSAGE_NO_LEADER_SKILL_DESCRIPTION));
        fitFontSize(description, descriptionScreenId, string);
        description->setString(string);
        formatter.setFontColor(colors::white);
        formatter.setLetterFormat(description);
    }
}
