/*
 * Fills one icon layout with a character's face, attribute, stars and one chosen value. Building
 * comes first: it loads the layout, looks up its parts and wires the button. The fill methods then
 * read master data by unit id, and the player's or a given unit's data for levels and other
 * values. Larger setups are chains of the single-part methods, with the current unit id as shared
 * state, so the face is set before anything that reads that id.
 */
#include "ui/icons/chara/CharaIconNode.h"

#include "battle/engine/chart/ChartTypes.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/services/Utf.h"
#include "ui/Ui.h"
#include "ui/icons/IconPictures.h"
#include "ui/pemo/text/PicturePaths.h"

using namespace engine;

namespace {

constexpr int32_t MESSAGE_NO_SKILL = 50302;
constexpr size_t MAX_NAME_LENGTH = 5;
constexpr int32_t MAX_ACCESSORY_SLOTS = std::tuple_size_v<AccessorySlots>;

const UnitDataBase* findUnit(int32_t unitId)
{
    return ConstData::getInstance()->getUnitBase(unitId);
}

std::string shorten(const std::string& name)
{
    // Five characters stay as they are, while six are cut to four and the ellipsis: "abcdef"
    // becomes "abcd…". Lengths count characters, not bytes.
    return utf::length(name) > MAX_NAME_LENGTH ? std::string(utf::prefix(name, MAX_NAME_LENGTH - 1)) + "…" : name;
}

/// Keeps the caption and the number together in the middle, whatever the number's length.
float getLevelX(const std::string& level)
{
    const int32_t value = std::atoi(level.c_str());
    // The shorter the number, the further right the group moves: "7" gives 17, "42" gives 9 and
    // "100" gives 0.
    return value < 10 ? 17 : value < 100 ? 9 : 0;
}

std::string getLevelText(bool exists, int32_t level)
{
    return exists ? std::to_string(level) : "-";
}

// The number of slots depends on how far the unit is awakened. Without master data or an awakening
// entry, the full count is used.
int32_t countAccessorySlots(const UnitData& unit)
{
    const UnitDataBase* base = findUnit(unit.m_unit_id);
    const UnitAwakenInfo* awakening = base ? ConstData::getInstance()->getUnitAwakenInfo(base, unit.phase) : nullptr;
    return awakening ? awakening->equip_num : MAX_ACCESSORY_SLOTS;
}

}  // namespace

bool CharaIconNode::initSetup()
{
    if (!loadAnimatedLayout(CSB_FILE_NAME))
        return false;
    // Looked up again at each build, since the parts of an earlier layout are gone once it is
    // replaced.
    _findParts();
    _teamMark.hide().setPicture(icons::commonFrame("00_IconTeam"));
    for (const ui::Element& part : {_nameNode, _skillLevel.node, _abilityLevel.node})
        part.hide();
    if (!_hasEditTarget)
        wireButton();

    // The type icon works on the layout's own sprite; when the layout has none, it makes one
    // itself.
    _typeIcon = CharaTypeIcon::create(_options.find<Sprite>("TypeIcon"));
    _typeIcon->setup(_unitId);
    // The old effective icon was tied to the bonus mark of the previous layout. Dropping it lets
    // setupEffectiveIconOnly make one for the new layout.
    removeChild(std::exchange(_effectiveIcon, nullptr));
    return true;
}

void CharaIconNode::_findParts()
{
    _base = _layout["CharabaseNode"];
    _chara = _base["chara"];
    _frame = _base["frame"];
    _background = _base["background"];
    _shadow = _layout["Sprite_Shadow"];
    _choiceMark = _layout["CenterNode"];

    _options = _layout["OptionNode"];
    _attribute = _options["Atribute"];
    _star = _options["Star"];
    _rarity = _options["RareNum"];
    _parameter = _options["ParaNum"];
    _bonusMark = _options["SpecialIcon"];
    _awakeningMark = _options["AwakeningIcon"];
    _teamMark = _options["New"];
    _newMark = _options["New_Move"];

    _levelInfo = _options["LvInfoNode"];
    _levelImage = _levelInfo["LvImage"];
    _level = _levelInfo["LvNum"];

    _nameNode = _options["Skill_NameNode"];
    _name = _nameNode["pq_SkillName"];
    _skillIcon = _nameNode["pq_SkillIcon"];
    _skillBackground = _nameNode["SkillBg"];
    _nameFrame = _nameNode["//bg_PlameterFrame"];

    // The kind is the common stem of three names: "Skill" finds SkillLvNode, and in it
    // pq_SkillLvNum and SkillLvText.
    const auto findLine = [&](const std::string& kind) {
        const ui::Element node = _options[kind + "LvNode"];
        return LevelLine{node, node["pq_" + kind + "LvNum"], node[kind + "LvText"]};
    };
    _skillLevel = findLine("Skill");
    _abilityLevel = findLine("LeaderSkill");
}

bool CharaIconNode::setup(int32_t unitId, Node* editTarget)
{
    setEditTargetNode(editTarget);
    // Stored before initSetup, which already passes it to the type icon.
    _unitId = unitId;
    if (!initSetup() || !setupIconOnly(unitId))
        return false;
    // Everything but the face is switched off here, though setupIconOnly has filled it, so the
    // options can be shown later without another setup.
    setOptionVisible(false);
    setShadowVisible(false);
    setLevelVisible(false);
    setupNewIconOnly(false);
    return true;
}

bool CharaIconNode::setupIconOnly(int32_t unitId)
{
    return setupIconOnly(unitId, eColorIndex::None);
}

bool CharaIconNode::setupIconOnly(int32_t unitId, eColorIndex color)
{
    const UnitDataBase* unit = findUnit(unitId);
    if (!unit)
        return false;
    // The override reaches the frame and the background. The attribute mark below still shows the
    // unit's own attribute.
    const int32_t attribute = color == eColorIndex::None ? unit->attribute : static_cast<int32_t>(color);
    // The tens digit of a two-digit rarity is the star count: 50 and 55 both give 5.
    const int32_t stars = unit->rarity / 10;
    _chara.setPicture(icons::existingCharaPicture(unit->unitsprite_id));
    _frame.setPicture(icons::attributeFrame(attribute));
    _background.setPicture(icons::attributeBackground(attribute));
    _attribute.setPicture(icons::attributeMark(unit->attribute));
    _rarity.setText(stars);
    _star.setPicture(Pemo::getRarityStarImagePath(stars));
    _unitId = unitId;
    return true;
}

void CharaIconNode::setupAccountChara(int32_t unitId, eSORT_CONDITIONS shown, bool showsType)
{
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
    // An unknown unit leaves the icon as it was, since setupIconOnly changes nothing before its
    // own check.
    if (!unit || !setupIconOnly(unitId))
        return;
    _ownedUnitId = unitId;
    _showValue(*unit, shown, countAccessorySlots(*unit));
    if (showsType)
        setupCharaTypeOnly(unitId);
    updateNewIcon();
}

// Takes the unit's data from the caller, so the player need not own the character. The accessory
// value shows the full slot count, without looking at the awakening.
void CharaIconNode::setupConstChara(const UnitData* unit, eSORT_CONDITIONS shown)
{
    if (!unit || !setupIconOnly(unit->m_unit_id))
        return;
    _ownedUnitId = -1;
    _showValue(*unit, shown, MAX_ACCESSORY_SLOTS);
    setupCharaTypeOnly(_unitId);
    updateNewIcon();
    updateEffectiveIcon();
}

void CharaIconNode::_showValue(const UnitData& unit, eSORT_CONDITIONS shown, int32_t accessorySlots)
{
    const auto showNumber = [this](int32_t value) { setupParamaterOnly(std::to_string(value), false); };
    switch (shown) {
    case SORT_HP: showNumber(unit.hp); break;
    case SORT_ATTACK: showNumber(unit.attack); break;
    case SORT_HEAL: showNumber(unit.heal); break;
    case SORT_LUCK: showNumber(unit.luck); break;
    case SORT_TOTAL_POWER: showNumber(unit.getTotalPower()); break;
    case SORT_ACCESSORIES:
        setupParamaterOnly(formatText("%d/%d", unit.getAccessoryCount(), accessorySlots), false);
        break;
    // The two name cases return early, because the line after the switch would hide the name
    // again.
    case SORT_SKILL: setSkillNameVisible(true); return setupConstCharaSkillNameOnly(&unit);
    case SORT_LEADER_SKILL: setAbilityNameVisible(true); return setupConstCharaAbilityNameOnly(&unit);
    default: setupParamaterOnly(std::to_string(unit.unit_level), true); break;
    }
    // An icon that is filled again may still show a name from an earlier sort order.
    setSkillNameVisible(false);
}

void CharaIconNode::setupParamaterOnly(const std::string& text, bool isLevel)
{
    // Level and parameter take turns: showing one always hides the other.
    _parameter.setVisible(!isLevel);
    _levelInfo.setVisible(isLevel);
    (isLevel ? _level : _parameter).setText(text);
    if (isLevel)
        _levelInfo.setPosition({getLevelX(text), 0});
}

void CharaIconNode::_fillName(const std::string* name)
{
    // Hidden first, so the skill and ability methods show it only when they have a picture for it.
    _skillIcon.hide();
    // Null stands for a character without the skill, and a message takes the place of the name.
    _name.setText(name ? shorten(*name) : messageText(MESSAGE_NO_SKILL));
}

std::string CharaIconNode::getShownName() const
{
    const auto* text = _name.as<engine::Text>();
    return text ? text->getString() : std::string();
}

void CharaIconNode::_fillSkillName()
{
    const UnitDataBase* unit = findUnit(_unitId);
    const SkillDataBase* skill = unit ? ConstData::getInstance()->getSkillBase(unit->skill_id) : nullptr;
    _fillName(skill ? &skill->name : nullptr);

    auto* icon = _skillIcon.as<Sprite>();
    // Without a skill, a sprite or a texture, the icon stays hidden as _fillName left it.
    Texture* texture = skill && icon ? NodeUtils::loadSkillIcon(skill->skill_icon) : nullptr;
    if (!texture)
        return;
    // Read before the texture changes and put back afterwards, so the picture keeps the size the
    // layout gives it.
    const Size size = icon->getContentSize();
    icon->setTexture(texture);
    icon->setContentSize(size);
    icon->setVisible(true);
}

void CharaIconNode::_fillAbilityName()
{
    const UnitDataBase* unit = findUnit(_unitId);
    const AbilityDataBase* ability = unit ? ConstData::getInstance()->getAbilityBase(unit->ability_id) : nullptr;
    _fillName(ability ? &ability->name : nullptr);
    if (!ability || !_skillIcon)
        return;
    const Size size = _skillIcon->getContentSize();
    // Every ability shares this one picture. As with the skill icon, the layout's size is restored
    // after the change.
    _skillIcon.setPicture(icons::commonFrame("00_LeaderSkill_icon_")).show()->setContentSize(size);
}

void CharaIconNode::setupSkillNameOnly()
{
    // The name comes from master data, so it appears even for a character the player does not own;
    // then the level text is left unchanged.
    setupConstCharaSkillNameOnly(AccountData::getInstance()->getUnitDataFromUBID(_unitId));
}

void CharaIconNode::setupAbilityNameOnly()
{
    setupConstCharaAbilityNameOnly(AccountData::getInstance()->getUnitDataFromUBID(_unitId));
}

void CharaIconNode::setupConstCharaSkillNameOnly(const UnitData* unit)
{
    // The name follows the icon's current unit id and only the level comes from the argument, so
    // both have to mean the same character.
    _fillSkillName();
    // Shows "-" instead of a number when the unit has no skill.
    if (unit)
        _skillLevel.number.setText(getLevelText(unit->skillBase != nullptr, unit->skill_level));
}

void CharaIconNode::setupConstCharaAbilityNameOnly(const UnitData* unit)
{
    _fillAbilityName();
    if (unit)
        _abilityLevel.number.setText(getLevelText(unit->abilityBase != nullptr, unit->leader_skill_level));
}

void CharaIconNode::setupCharaTypeOnly(int32_t unitId)
{
    // The type icon exists only after initSetup; before that the call does nothing.
    if (_typeIcon)
        _typeIcon->resetUbid(unitId);
}

void CharaIconNode::showTypeIcon()
{
    if (_typeIcon)
        _typeIcon->startUpdate();
}

void CharaIconNode::setupNewIconOnly(bool isNew)
{
    // Hidden even when the character is not new, so a team mark has to be set after this call, not
    // before.
    _teamMark.hide();
    _newMark.setVisible(isNew);
}

void CharaIconNode::setupTeamSetIconOnly()
{
    _teamMark.show();
    _newMark.hide();
}

void CharaIconNode::setupAwakingPossibleIconOnly(bool possible)
{
    _awakeningMark.setVisible(possible);
}

void CharaIconNode::setupEffectiveIconOnly(eEffectiveIconEnableFlag events)
{
    // Made on first use and then reused, so repeated calls do not add further children.
    if (!_effectiveIcon) {
        _effectiveIcon = add<EffectiveIcon>();
        _effectiveIcon->initialize(_bonusMark.as<Sprite>());
    }
    _effectiveIcon->setup(_unitId, EffectiveIconSize_Small, events);
    // Remembered so that updateEffectiveIcon can repeat the setup for another character.
    _effectiveEvents = events;
    // Without this, update would not be called and the effective icon would never be renewed.
    scheduleUpdate();
}

void CharaIconNode::update(float dt)
{
    // While the icon is hidden, no time is passed on to the effective icon.
    if (isVisible() && _effectiveIcon)
        _effectiveIcon->renew(dt);
}

bool CharaIconNode::getIsCharaNewIcon(int32_t unitId)
{
    const UnitDataBase* unit = findUnit(unitId);
    if (!unit)
        return false;
    const HistoryData* history = AccountData::getInstance()->getUnitHistoryFromID(unit->zukan_id);
    // A character with no history entry counts as new. Entries are kept by zukan_id, so units that
    // share one also share the mark.
    return !history || history->c == 0;
}

void CharaIconNode::setIsCharaNewIcon(int32_t unitId)
{
    // Also returns for an unknown unit, which is why findUnit can be used below without a check. A
    // character already seen causes no needless save.
    if (!getIsCharaNewIcon(unitId))
        return;
    AccountData& account = *AccountData::getInstance();
    const int32_t zukanId = findUnit(unitId)->zukan_id;
    const HistoryData* known = account.getUnitHistoryFromID(zukanId);
    // Starts from a copy of the known entry, so its other values survive the update.
    HistoryData history = known ? *known : HistoryData();
    history.c = 1;
    account.updateUnitHistory(zukanId, &history);
    saveCharaIconLocalData();
}

void CharaIconNode::saveCharaIconLocalData()
{
    AccountData::getInstance()->saveHistory(true, false, false);
}

void CharaIconNode::setEnableColorIcon(bool colored)
{
    for (const ui::Element& part : {_chara, _attribute, _frame, _background, _star, _levelImage, _level, _parameter,
                                    _bonusMark, _name, _skillIcon, _skillBackground, _nameFrame, _skillLevel.number,
                                    _skillLevel.caption, _abilityLevel.number, _abilityLevel.caption})
        part.setColor(colored ? colors::white : DIMMED);
}

void CharaIconNode::setEnableChoiceMark(bool chosen)
{
    // In a layout without the mark nothing changes, and isChoiceMarkEnabled keeps its earlier
    // answer.
    if (!_choiceMark)
        return;
    _isChosen = chosen;
    for (const ui::Element& part : {_options, _base})
        part.setColor(chosen ? colors::gray : colors::white);
    _choiceMark.setVisible(chosen);
}

void CharaIconNode::setLevelVisible(bool visible)
{
    // Affects both value displays at once. To show just one of them, call setupParamaterOnly
    // afterwards.
    _levelInfo.setVisible(visible);
    _parameter.setVisible(visible);
}

void CharaIconNode::setRarityVisible(bool visible)
{
    _star.setVisible(visible);
    _rarity.setVisible(visible);
}

void CharaIconNode::_showName(const LevelLine& shown, const LevelLine& other, bool visible)
{
    // Skill and leader skill share one name line, so only their level lines are swapped. With
    // visible false, all three are hidden.
    _nameNode.setVisible(visible);
    shown.node.setVisible(visible);
    other.node.hide();
}
