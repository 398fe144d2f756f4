/*
 * Shows two dialogs around one awakening step of a dancer: a confirm with the cost and the values
 * to come, and a result with the values reached. Each is filled by its setAwakeUnitParam, which
 * picks a layout from KINDS by the type of step, builds the paper, and hands over to the setup
 * function for that type. The confirm works forward, calculating a preview of the unit after the
 * step, while the result works backward, with unitBefore rebuilding the unit as it was. An
 * awakeType of -1 means the needed data was missing and nothing was built. The result's effects
 * start when openDialog runs, so it has to be filled first.
 */
#include "screens/strengthen/DialogCharaAwake.h"

#include "base/logic/GameLogic.h"
#include "base/sound/SoundUtils.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/UnitRecords.h"
#include "engine/widgets/Text.h"
#include "parts/dancers/CharaSprite.h"
#include "screens/strengthen/LevelUpCost.h"
#include "ui/CommonMessages.h"
#include "ui/Ui.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/rewards/AccessoryIcon.h"

#include <fmt/format.h>

#include <cstdlib>

using namespace engine;
using namespace engine::act;
using namespace nsDialogCharaAwake;

namespace {

constexpr Rgb RAISED{0, 180, 237};
constexpr Rgb SHORT_COLOR{206, 0, 13};
// Caps the displayed count of owned pieces; the check against the cost uses the real count.
constexpr int32_t PIECES_SHOWN_MOST = 999;
constexpr float SOUL_ICON_SCALE = 0.28f;
constexpr float BLINK_DELAY = 1.0f;
constexpr float CHARA_SCALE = 2;
constexpr Vec2 CHARA_LIFT{0, 40};
constexpr int32_t ACCESSORY_SLOTS = 5;
constexpr const char* DONE = "完了";

constexpr int32_t FIRST_LINE = 50485;
constexpr int32_t FIRST_LINE_SOULS = 50426;
constexpr int32_t FIRST_LINE_CHIPS = 50423;
constexpr int32_t FIRST_LINE_BOTH = 50447;
// Indexed by the type of step, in the same order as the KINDS tables. The first id of a pair is
// used when nothing is short, the second when pieces or chips are lacking.
constexpr std::array<std::pair<int32_t, int32_t>, 6> SECOND_LINES = {
    {{50491, 50463}, {50492, 50465}, {50493, 50468}, {50494, 50466}, {50495, 50467}, {50496, 50464}}};

const UnitDataBase* masterOf(int32_t unitId)
{
    return ConstData::getInstance()->getUnitBase(unitId);
}

// The star count is the tens part of the rarity: 45 gives 4, as the division drops the rest. A
// missing master counts as 0 stars.
int32_t stars(const UnitDataBase* master)
{
    return master ? master->rarity / 10 : 0;
}

std::string smallStar(int32_t count)
{
    // Counts other than 3, 4 and 5 share the picture for two stars, so a 0 from a missing master
    // still yields a valid path.
    switch (count) {
    case 3: return "menu/00_common/ui_00_common/00_RareBg_b03.png";
    case 4: return "menu/00_common/ui_00_common/00_RareBg_b04.png";
    case 5: return "menu/00_common/ui_00_common/00_RareBg_b05.png";
    default: return "menu/00_common/ui_00_common/00_RareBg_b02.png";
    }
}

std::string bigStar(int32_t count)
{
    switch (count) {
    case 3: return "menu/00_common/ui_00_common/00_RareBg_Big03.png";
    case 4: return "menu/00_common/ui_00_common/00_RareBg_Big04.png";
    case 5: return "menu/00_common/ui_00_common/00_RareBg_Big05.png";
    default: return "menu/00_common/ui_00_common/00_RareBg_Big02.png";
    }
}

/// The form before this one: the first master that evolves into it.
const UnitDataBase* formBefore(const UnitDataBase& master)
{
    // evolution_ubid points forward, so going back takes a search through the whole table. A form
    // that nothing evolves into gives null, which unitBefore has to allow for.
    for (const UnitDataBase& other : ConstData::getInstance()->tables().units) {
        if (other.evolution_ubid == master.unit_id)
            return &other;
    }
    return nullptr;
}

/// An unchanged value keeps the ink of the paper, on which white would not show.
void colourAgainst(const ui::Element& text, int32_t value, int32_t compared)
{
    text.setTextColor(value == compared ? Rgba(colors::black) : DialogBase::getParameterTextColor(value, compared));
}

}  // namespace

// The confirm

const std::array<DialogCharaAwakeConfirm::Kind, 6> DialogCharaAwakeConfirm::KINDS = {{
    {"menu/07_chara/ui_07_DialogAwakeConfirm_1_0.csb", "pq_ScrollFrame_L", ScrollFrameParts::FRAME_L},
    {"menu/07_chara/ui_07_DialogAwakeConfirm_2_0.csb", "pq_ScrollFrame_S", ScrollFrameParts::FRAME_M},
    {"menu/07_chara/ui_07_DialogLuckUpConfirm.csb", "pq_ScrollFrame_XS", ScrollFrameParts::FRAME_XS},
    {"menu/07_chara/ui_07_DialogAwakeConfirm_1_0.csb", "pq_ScrollFrame_L", ScrollFrameParts::FRAME_L},
    {"menu/07_chara/ui_07_DialogAwakeConfirm_1_0.csb", "pq_ScrollFrame_L", ScrollFrameParts::FRAME_L},
    {"menu/07_chara/ui_07_DialogAwakeConfirm_1_0.csb", "pq_ScrollFrame_L", ScrollFrameParts::FRAME_L},
}};

void DialogCharaAwakeConfirm::setup()
{
    setVisible(false);
    scheduleUpdate();
}

// Takes the new value first and the old one second; callers append the absolute difference. 120
// against 100 gives "+" and so "+20", 100 against 120 gives "-20", and equal values give no sign.
std::string DialogCharaAwakeConfirm::getAddParamPrefix(int32_t a, int32_t b)
{
    if (a == b)
        return "";
    return b < a ? "+" : "-";
}

// Gathers the present and next step, calculates the preview, then builds the layout and fills it.
// The setup functions and setMessageText write to _paper, so they have to come after setupFrame.
void DialogCharaAwakeConfirm::setAwakeUnitParam(int32_t unitId, eAssetShortageType shortage)
{
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
    const UnitDataBase* master = masterOf(unitId);
    // Phase 0 merely keeps this lookup valid when the unit is missing; the check below then gives
    // up anyway.
    const UnitAwakenInfo* current =
        master ? ConstData::getInstance()->getUnitAwakenInfo(master, unit ? unit->phase : 0) : nullptr;
    const UnitAwakenInfo* next = GameLogic::getUnitNextAwakeInfo(unitId);
    if (!unit || !master || !current || !next) {
        awakeType = -1;
        return;
    }

    // The dancer after the step: the next phase of this form, or the first of the next form.
    UnitData preview = *unit;
    // Equal rarity means the step stays within this form, so phase 2 becomes 3. Otherwise the
    // phases start again at 0 in the form that has the same base id and the next rarity; if the
    // search finds none, the preview keeps its present id.
    if (current->rarity == next->rarity) {
        preview.phase = unit->phase + 1;
    } else {
        preview.phase = 0;
        for (const UnitDataBase& other : ConstData::getInstance()->tables().units) {
            if (other.base_m_unit_id == master->base_m_unit_id && other.rarity == next->rarity) {
                preview.m_unit_id = other.unit_id;
                break;
            }
        }
    }
    // Recalculates the copy's values from the id and phase just set, so it has to follow both. The
    // account's own unit is not touched.
    GameLogic::calcUnitData(&preview, false, true);

    awakeType = typeOf(*current, *next);
    const Kind& kind = KINDS[static_cast<size_t>(awakeType)];
    // Each setup function wires its buttons anew, so the wiring from an earlier call is dropped
    // before the layout is set up.
    _buttons.clear();
    setupFrame(kind.layout, kind.frame, messageText(MESSAGE_WINDOW_TITLE));
    switch (awakeType) {
    case EquipSlotUp: setupDialog_EquipSlotUp(*unit, *current, *next); break;
    case LuckUp: setupDialog_LuckUp(*unit, preview, *current, *next); break;
    // Rises of the parameters, the level cap and the rarity share one paper and differ in which
    // values turn out to have changed.
    default: setupDialog_ParamAndLvCapAndRarityUp(*unit, preview, *current, *next); break;
    }
    setMessageText(awakeType, shortage, paramPercent(*current, *next));
}

// Shows the awakening count after the step and, when the step is the last one possible, the mark
// for the maximum. The count covers the dancer's whole line of forms, not just the present one.
void DialogCharaAwakeConfirm::setParam_AwakeCount(const UnitData& unit, const UnitAwakenInfo& current,
                                                  const UnitAwakenInfo& next)
{
    const ui::Element point = _paper["pq_AwakePoint"];
    const int32_t count = GameLogic::getUnitGenealogyCurrentAwakeCount(&unit);
    const ui::Element text = point["pq_AwakeningPoint"];
    text.setText(count + 1).setTextColor(RAISED);
    point["pq_ParameterBalloon/pq_Number"].setText("+1");
    point["pq_ParameterBalloon"].show();

    const UnitDataBase* master = unit.getUnitBase();
    bool last = false;
    // Phases count from 0, so a form with 5 steps ends at phase 4 and the test is 4 + 1 == 5.
    // Within one form the step is the last only if no further evolution exists.
    if (master && current.rarity == next.rarity)
        last = master->evolution_ubid == 0 && GameLogic::getUnitCurrentMaxAwakeCount(unit.m_unit_id) == next.phase + 1;
    else if (master && next.rarity > current.rarity && masterOf(master->evolution_ubid))
        last = GameLogic::getUnitCurrentMaxAwakeCount(master->evolution_ubid) == next.phase + 1;
    const ui::Element mark = point["MaxText"];
    if (last) {
        mark.show().setTextColor(RAISED);
        point.play("MAX");
    }
    // The count takes turns with the one it becomes.
    const ui::Element balloon = point["pq_ParameterBalloon"];
    // With a count of 7 the text shows 8 beside the "+1" balloon, then a white 7 without it, a
    // second each. Fades of zero length make the change abrupt, and the text is swapped while it
    // is invisible. The balloon, and the mark if shown, run on the same beat, so they appear
    // together with the raised number.
    point.runAction(sequence(
        {delay(BLINK_DELAY), call([text, mark, balloon, count, last] {
             const auto swap = [text](int32_t value, Rgb colour) {
                 return call([text, value, colour] { text.setText(value).setTextColor(colour); });
             };
             text.runAction(forever(sequence({delay(1), fadeTo(0, 0), swap(count, colors::white), fadeTo(0, 255),
                                              delay(1), fadeTo(0, 0), swap(count + 1, RAISED), fadeTo(0, 255)})));
             const auto blink = [] { return forever(sequence({delay(1), fadeTo(0, 0), delay(1), fadeTo(0, 255)})); };
             if (last)
                 mark.runAction(blink());
             balloon.runAction(blink());
         })}));
}

// Writes the price and the holdings. A price turns red when the holding is below it, so having
// exactly enough stays white. A holding of 1234 pieces is shown as 999.
void DialogCharaAwakeConfirm::setAssetText(int32_t cost, int32_t pieces, int32_t chipCost, int32_t chips,
                                           int32_t unitId)
{
    _paper["PayNode/pq_SoulNum"].setText(cost).setTextColor(pieces < cost ? SHORT_COLOR : colors::white);
    _paper["PayNode/pq_OvalNum"]
        .setText(LevelUpCost::grouped(chipCost))
        .setTextColor(chips < chipCost ? SHORT_COLOR : colors::white);
    _paper["OwnNode/pq_SoulNum"].setText(std::min(pieces, PIECES_SHOWN_MOST)).setTextColor(colors::white);
    _paper["OwnNode/pq_OvalNum"].setText(LevelUpCost::grouped(chips)).setTextColor(colors::white);
    const UnitDataBase* master = masterOf(unitId);
    for (const char* place : {"PayNode/pq_SoulIconNode", "OwnNode/pq_SoulIconNode"}) {
        const ui::Element holder = _paper.optional(place);
        if (!holder)
            continue;
        // The paper may already hold an icon in this place, so the holder is emptied before a new
        // one goes in.
        holder.removeAllChildren();
        const ui::Element icon(LayoutCache::createNode("menu/00_common/ui_00_KakeraIcon.csb"));
        holder.addChild(icon);
        icon.setScale(SOUL_ICON_SCALE);
        // Sprite id 52 gives chara_icon_0052.png. Without a master the picture of id 1 is used, so
        // the path is still complete.
        icon["pq_CharaIconNode/chara_icon_0001_1"].setPicture(
            fmt::format("chara/icon/chara_icon_{:04}.png", master ? master->unitsprite_id : 1));
        icon.optional("pq_Num").hide();
        icon.optional("New").hide();
    }
}

// Gives the player a second to see the new values before they start to alternate. The action runs
// on the layout that holds the nodes it will blink, and the callbacks capture what they need by
// value, as the setup function has long returned by then.
void DialogCharaAwakeConfirm::_blinkLater(const std::function<void()>& blink)
{
    _layout.runAction(sequence({delay(BLINK_DELAY), call(blink)}));
}

void DialogCharaAwakeConfirm::setupDialog_LuckUp(const UnitData& unit, const UnitData& preview,
                                                 const UnitAwakenInfo& current, const UnitAwakenInfo& next)
{
    setParam_AwakeCount(unit, current, next);
    setAssetText(next.cost, unit.piece_num, next.awaken_chip_cost, AccountData::getInstance()->getUserData().chips,
                 unit.m_unit_id);
    // The present unit is recalculated with the same flags as the preview, so the difference comes
    // from the step alone: luck of 12 becoming 15 shows "+3".
    UnitData shown = unit;
    GameLogic::calcUnitData(&shown, false, true);
    const ui::Element luck = _paper["LuckNode/pq_LuckCountText"];
    luck.setText(preview.luck).setTextColor(RAISED);
    const ui::Element balloon = _paper["LuckNode/pq_ParameterBalloon"];
    balloon.show();
    balloon["pq_Number"].setText(fmt::format("+{}", preview.luck - shown.luck));
    const int32_t before = shown.luck;
    const int32_t after = preview.luck;
    _blinkLater([luck, balloon, before, after] {
        DialogBase::runBalloonBlinkAnimation(balloon);
        DialogBase::runBlinkAnimation(luck.as<Text>(), before, after, 0);
    });
    initTouchEventListener();
}

// Fills a skill's level limit and its balloon. A dancer without that skill gets "-" in place of a
// number. A limit going from 3 to 5 shows 5 with "+2"; an unchanged one hides the balloon.
void DialogCharaAwakeConfirm::setupSkillText(const ui::Element& text, const ui::Element& balloon, int32_t current,
                                             int32_t next, bool has)
{
    balloon.setVisible(current != next);
    text.setText(has ? std::to_string(next) : std::string("-"));
    // The helper wants the new value first, while this function receives the old one first, hence
    // the swapped order.
    balloon["pq_Number"].setText(getAddParamPrefix(next, current) + std::to_string(std::abs(next - current)));
    colourAgainst(text, next, current);
}

// Fills the paper for parameters, level cap, rarity and skill limits, and collects the values that
// grow in rises, so that one delayed callback can blink them all together.
void DialogCharaAwakeConfirm::setupDialog_ParamAndLvCapAndRarityUp(const UnitData& unit, const UnitData& preview,
                                                                   const UnitAwakenInfo& current,
                                                                   const UnitAwakenInfo& next)
{
    setParam_AwakeCount(unit, current, next);
    UnitData shown = unit;
    GameLogic::calcUnitData(&shown, false, true);

    struct Rise {
        ui::Element text, balloon;
        int32_t before, after;
    };
    std::vector<Rise> rises;
    // The new value comes before the old one here. A fall still gets its balloon, with a minus
    // sign, but only a rise is recorded for blinking.
    const auto value = [&](const ui::Element& node, const char* text, int32_t after, int32_t before) {
        const ui::Element shownText = node[text];
        shownText.setText(after);
        colourAgainst(shownText, after, before);
        const ui::Element balloon = node["pq_ParameterBalloon"];
        balloon.setVisible(after != before);
        balloon["pq_Number"].setText(getAddParamPrefix(after, before) + std::to_string(std::abs(after - before)));
        if (after > before)
            rises.push_back({shownText, balloon, before, after});
    };

    const UnitDataBase* master = unit.getUnitBase();
    const UnitDataBase* previewMaster = preview.getUnitBase();
    const ui::Element rarity = _paper["RarityNode"];
    const int32_t starsBefore = stars(master);
    const int32_t starsAfter = stars(previewMaster);
    value(rarity, "pq_RarityNum", starsAfter, starsBefore);
    // Outside 1 to 5 stars, as with a missing master, the icon keeps the picture of the layout.
    if (starsAfter >= 1 && starsAfter <= 5)
        rarity["pq_RarityIcon"].setPicture(smallStar(starsAfter));
    value(_paper["MaxLevelNode"], "pq_CurrentLevel", previewMaster ? previewMaster->getMaxLv() : 0,
          master ? master->getMaxLv() : 0);
    const ui::Element values = _paper["ParameterNode/ParameterNode"];
    value(values["PowerNode"], "pq_PowerCountText", preview.attack, shown.attack);
    value(values["HpNode"], "pq_HpCountText", preview.hp, shown.hp);
    value(values["HeartNode"], "pq_HeartCountText", preview.heal, shown.heal);

    const ConstData* data = ConstData::getInstance();
    const bool hasAbility = master && data->getAbilityBase(master->ability_id);
    const bool hasSkill = master && data->getSkillBase(master->skill_id);
    const ui::Element leader = _paper["SkillLimitNode/LeaderSkillNode"];
    const ui::Element skill = _paper["SkillLimitNode/SkillNode"];
    setupSkillText(leader["pq_LeaderLimitCountText"], leader["pq_ParameterBalloon"], current.ability_lv,
                   next.ability_lv, hasAbility);
    setupSkillText(skill["pq_SkillLimitCountText"], skill["pq_ParameterBalloon"], current.skill_lv, next.skill_lv,
                   hasSkill);
    // setupSkillText does not record rises, so the two skill limits are added to the list here.
    if (next.ability_lv > current.ability_lv)
        rises.push_back(
            {leader["pq_LeaderLimitCountText"], leader["pq_ParameterBalloon"], current.ability_lv, next.ability_lv});
    if (next.skill_lv > current.skill_lv)
        rises.push_back(
            {skill["pq_SkillLimitCountText"], skill["pq_ParameterBalloon"], current.skill_lv, next.skill_lv});

    const ui::Element starIcon = rarity["pq_RarityIcon"];
    // The list is copied into the callback, since the local one is gone when the delay ends. The
    // star icon has a blink of its own, started only if the star count grows.
    _blinkLater([rises, starIcon, starsBefore, starsAfter] {
        for (const Rise& rise : rises) {
            DialogBase::runBalloonBlinkAnimation(rise.balloon);
            DialogBase::runBlinkAnimation(rise.text.as<Text>(), rise.before, rise.after, 0);
        }
        if (starsAfter > starsBefore)
            DialogBase::runStarBlinkAnimation(starIcon.as<Sprite>(), starsBefore, starsAfter);
    });
    setAssetText(next.cost, unit.piece_num, next.awaken_chip_cost, AccountData::getInstance()->getUserData().chips,
                 unit.m_unit_id);
    initTouchEventListener();
}

// Draws the accessory slots as they will be after the step and lets the newly opened ones blink
// between closed and open.
void DialogCharaAwakeConfirm::setupDialog_EquipSlotUp(const UnitData& unit, const UnitAwakenInfo& current,
                                                      const UnitAwakenInfo& next)
{
    setParam_AwakeCount(unit, current, next);
    const ui::Element slots = _paper["AccessoryFrame_After"];
    std::vector<ui::Element> opened;
    for (int32_t i = 0; i < ACCESSORY_SLOTS; ++i) {
        const ui::Element slot = slots[fmt::format("pq_AccessoryIconNode_{}", i + 1)];
        slot.removeAllChildren();
        const int32_t worn = unit.equipment_item[static_cast<size_t>(i)];
        // Going from 2 open slots to 3, indices 0 and 1 show what is worn or an empty slot, index
        // 2 is drawn open, and indices 3 and 4 stay closed.
        if (i >= next.equip_num) {
            slot.addChild(LayoutCache::createNode("menu/00_common/ui_00_AccessoryIcon_Unopened.csb"));
        } else if (worn < 1) {
            slot.addChild(LayoutCache::createNode("menu/00_common/ui_00_AccessoryIcon_Unequipped.csb"));
            if (i >= current.equip_num) {
                // The closed picture is laid over the empty one at opacity 0, ready for the blink
                // to bring it in. A slot below current.equip_num was open before, so it gets no
                // such cover.
                const ui::Element unopened = ui::load("menu/00_common/ui_00_AccessoryIcon_Unopened.csb", slot);
                unopened.setOpacity(0);
                opened.push_back(unopened);
            }
        } else {
            auto* icon = Pemo::AccessoryIcon::create();
            icon->initSetup();
            icon->setVisible(true);
            icon->setupAccountAccessory(worn);
            icon->setupNewIconOnly(false);
            icon->setAccIdForLock(worn);
            icon->setupLockUi(Pemo::AccessoryIcon::Mode::ShowLock);
            slot.addChild(icon);
        }
    }
    // With no slot to blink, no delayed action is queued.
    if (!opened.empty()) {
        _blinkLater([opened] {
            for (const ui::Element& slot : opened)
                DialogBase::runEquipSlotBlinkAnimation(slot);
        });
    }
    setAssetText(next.cost, unit.piece_num, next.awaken_chip_cost, AccountData::getInstance()->getUserData().chips,
                 unit.m_unit_id);
    initTouchEventListener();
}

// Composes the two lines of text and chooses the buttons. The type indexes SECOND_LINES, so -1 or
// a value past its end returns before anything is changed.
void DialogCharaAwakeConfirm::setMessageText(int32_t type, int32_t shortage, int32_t percent)
{
    if (type < 0 || type >= static_cast<int32_t>(SECOND_LINES.size()))
        return;
    if (const ui::Element info = _paper.optional("pq_InfoText")) {
        const int32_t first = shortage == Soul          ? FIRST_LINE_SOULS
                              : shortage == Chip        ? FIRST_LINE_CHIPS
                              : shortage == SoulAndChip ? FIRST_LINE_BOTH
                                                        : FIRST_LINE;
        const auto& [plain, short_] = SECOND_LINES[static_cast<size_t>(type)];
        // Only a parameter rise that can be paid for has a percentage to fill in; the other texts
        // are used as they stand.
        const std::string second = type == ParamUp && shortage == None ? formatMessage(plain, percent)
                                                                       : messageText(shortage == None ? plain : short_);
        info.setText(messageText(first) + "\n" + second);
    }
    // With a shortage there is nothing to agree to, so a single OK button takes the place of Yes
    // and No.
    _paper["pq_OKButton"].setVisible(shortage != None);
    _paper["pq_YesButton"].setVisible(shortage == None);
    _paper["pq_NoButton"].setVisible(shortage == None);
}

void DialogCharaAwakeConfirm::initTouchEventListener()
{
    // The owner's callback runs before the "buttonTapped" event is sent, so listeners to the event
    // find whatever the callback has done.
    _buttons.wire(_paper["pq_YesButton/Button"], [this] {
        notify(yesCallback);
        events().dispatch("buttonTapped");
    });
    _buttons.wire(_paper["pq_NoButton/Button"], [this] { notify(noCallback); }, {.sound = SE_SYS_CANSEL});
    // OK reports through noCallback: acknowledging a shortage has the same outcome for the owner
    // as declining.
    if (const ui::Element ok = _paper.optional("pq_OKButton/Button"))
        _buttons.wire(ok, [this] { notify(noCallback); });
}

// The result

const std::array<DialogCharaAwakeResult::Kind, 6> DialogCharaAwakeResult::KINDS = {{
    {"menu/07_chara/ui_07_AwakeStatusResult_0.csb", "OKButton/BgButton", "pq_Ef_TextNode", "pq_Ef_FlashNode",
     "pq_ScrollFrame_M", ScrollFrameParts::FRAME_M, "InfoText", 50498},
    {"menu/07_chara/ui_07_DialogAwakeResult_3.csb", "OKButton/Button", "pq_AwakeResultEf_B", "pq_AwakeResultEf_F",
     "pq_ScrollFrame_M", ScrollFrameParts::FRAME_XS, "text", 50499},
    {"menu/07_chara/ui_07_LuckStatusResult.csb", "OKButton/BgButton", "pq_AwakeResultEf_B", "Panel", "pq_ScrollFrame_M",
     ScrollFrameParts::FRAME_M, "InfoText", 50500},
    {"menu/07_chara/ui_07_DialogAwakeResult_1_0.csb", "OKButton/Button", "pq_AwakeResultEf_B", "pq_AwakeResultEf_F",
     "pq_ScrollFrame_L", ScrollFrameParts::FRAME_L, "text", 50501},
    {"menu/07_chara/ui_07_DialogAwakeResult_1_0.csb", "OKButton/Button", "pq_AwakeResultEf_B", "pq_AwakeResultEf_F",
     "pq_ScrollFrame_L", ScrollFrameParts::FRAME_L, "text", 50502},
    {"menu/07_chara/ui_07_DialogAwakeResult_1_0.csb", "OKButton/Button", "pq_AwakeResultEf_B", "pq_AwakeResultEf_F",
     "pq_ScrollFrame_L", ScrollFrameParts::FRAME_L, "text", 50503},
}};

void DialogCharaAwakeResult::setup()
{
    setVisible(false);
    scheduleUpdate();
}

// Rebuilds the unit as it was before its latest step. From phase 3 it goes back to phase 2 of the
// same form; from phase 0 it goes to the last phase of the form that evolves into this one.
// Returns false, leaving both outputs untouched, when a record is missing or there is no earlier
// step, as for a first form at phase 0.
bool DialogCharaAwakeResult::unitBefore(int32_t unitId, UnitData* before, const UnitAwakenInfo** previousOut)
{
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
    const UnitDataBase* master = masterOf(unitId);
    if (!unit || !master)
        return false;
    const ConstData* data = ConstData::getInstance();
    const UnitAwakenInfo* current = data->getUnitAwakenInfo(master, unit->phase);
    const UnitAwakenInfo* previous = unit->phase > 0 ? data->getUnitAwakenInfo(master, unit->phase - 1) : nullptr;
    const UnitDataBase* earlier = formBefore(*master);
    if (!previous && earlier) {
        // The count is one more than the last phase: an earlier form with 5 steps was left at
        // phase 4.
        const int32_t count = GameLogic::getUnitCurrentMaxAwakeCount(earlier->unit_id);
        previous = data->getUnitAwakenInfo(earlier, count - 1);
    }
    if (!current || !previous)
        return false;
    *before = *unit;
    // The copy's phase, and for a change of form its id, have to be set before calcUnitData, which
    // works out the old values from them.
    if (current->rarity == previous->rarity) {
        before->phase = unit->phase - 1;
    } else if (earlier) {
        before->m_unit_id = earlier->unit_id;
        before->phase = GameLogic::getUnitCurrentMaxAwakeCount(earlier->unit_id) - 1;
    }
    GameLogic::calcUnitData(before, false, true);
    // Callers interested in the values alone, such as isAwakeParamUp, leave this out.
    if (previousOut)
        *previousOut = previous;
    return true;
}

// Compares attack, hp and heal before and after the step. The second argument is ignored, luck is
// not part of the test, and a unit without an earlier step gives false.
bool DialogCharaAwakeResult::isAwakeParamUp(int32_t unitId, int32_t)
{
    UnitData before;
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
    if (!unit || !unitBefore(unitId, &before))
        return false;
    // A copy is recalculated, with the same flags unitBefore uses, so that both sides are
    // comparable and the account's unit keeps its values.
    UnitData after = *unit;
    GameLogic::calcUnitData(&after, false, true);
    return after.attack != before.attack || after.hp != before.hp || after.heal != before.heal;
}

// The step has already been made, so the count is shown as it is, without the confirm's + 1 and
// without a balloon.
void DialogCharaAwakeResult::setParam_AwakeCount(const UnitData& unit, const UnitAwakenInfo& current)
{
    const ui::Element point = _paper["pq_AwakePoint"];
    point["pq_AwakeningPoint"].setText(GameLogic::getUnitGenealogyCurrentAwakeCount(&unit)).setTextColor(RAISED);
    point["pq_ParameterBalloon"].hide();
    const UnitDataBase* master = unit.getUnitBase();
    // The maximum is marked when this form cannot evolve and its last phase is reached: with 5
    // steps, phase 4.
    if (master && master->evolution_ubid == 0 &&
        GameLogic::getUnitCurrentMaxAwakeCount(unit.m_unit_id) == current.phase + 1) {
        point["MaxText"].show().setTextColor(RAISED);
        point.play("MAX");
    }
}

// Replaces the layout's placeholder with a live dancer that takes over its place, scale and tilt.
// All of these, and the parent, have to be read before the placeholder is removed.
void DialogCharaAwakeResult::_placeChara(const ui::Element& placeholder, int32_t unitId, bool rotated)
{
    auto* chara = CharaSprite::create();
    chara->setup(unitId);
    // The placeholder's own scale is doubled: 0.5 in the layout gives 1.0 for the dancer.
    chara->setScale(placeholder->getScale() * CHARA_SCALE);
    // The luck-up's placeholder gives its rotation, the others their skew.
    if (rotated)
        chara->setRotation(placeholder->getRotation());
    else
        chara->setSkew(placeholder->getSkew());
    chara->setPosition(placeholder->getPosition() + CHARA_LIFT);
    placeholder.getParent().addChild(chara);
    placeholder.remove();
    chara->playAnime("wait", true, 1.0f);
}

void DialogCharaAwakeResult::setupDialog_ParamUp(const UnitData& after, const UnitData& before)
{
    const UnitDataBase* master = after.getUnitBase();
    if (!master)
        return;
    const ui::Element status = _paper["status"];
    // Writes a value and colours it by comparison with the old one, so an unchanged value appears
    // in black.
    const auto show = [](const ui::Element& text, int32_t value, int32_t was) {
        text.setText(value);
        colourAgainst(text, value, was);
    };
    show(status["PowerNode/PowerParameter/PowerText_PM"], after.attack, before.attack);
    show(status["HpNode/HpParameter/HpText_PM"], after.hp, before.hp);
    show(status["HeartNode/HeartParameter/HeartText_PM"], after.heal, before.heal);
    const std::string attribute =
        fmt::format("menu/00_common/ui_00_common/00_attributeicon_b{:02}.png", master->attribute);
    // The icon is replaced when its frame exists; otherwise the layout's picture stays. Attribute
    // 3 gives 00_attributeicon_b03.png.
    if (spriteFrames().find(attribute))
        status.optional("PowerNode/PowerParameter/AttributeIcon").setPicture(attribute);
    _placeChara(status["CharaNode/CharaImage"], after.m_unit_id, false);
}

// Shows the stars, the level cap and both skill limits reached, each coloured against its value
// before the step. The stars and the cap come from the masters of the two forms, the limits from
// the two awakening records.
void DialogCharaAwakeResult::setupDialog_LvCapAndRarityUp(const UnitData& after, const UnitData& before,
                                                          const UnitAwakenInfo& current, const UnitAwakenInfo& previous)
{
    const UnitDataBase* master = after.getUnitBase();
    if (!master)
        return;
    const UnitDataBase* beforeMaster = before.getUnitBase();
    const ui::Element rarity = _paper["RarityNode/RarityIcon"];
    const int32_t starsAfter = stars(master);
    rarity["pq_RarityNum"].setText(starsAfter);
    colourAgainst(rarity["pq_RarityNum"], starsAfter, stars(beforeMaster));
    rarity.optional("pq_RarityIcon").setPicture(bigStar(starsAfter));
    const ui::Element maxLevel = _paper["MaxLevelNode/MaxLevelParameter/pq_CurrentLevel"];
    maxLevel.setText(master->getMaxLv());
    colourAgainst(maxLevel, master->getMaxLv(), beforeMaster ? beforeMaster->getMaxLv() : 0);
    _placeChara(_paper["CharaNode/CharaImage"], after.m_unit_id, false);
    const ConstData* data = ConstData::getInstance();
    const ui::Element leader = _paper["SkillLimitNode/LeaderSkillNode"];
    const ui::Element skill = _paper["SkillLimitNode/SkillNode"];
    const bool hasAbility = data->getAbilityBase(master->ability_id) != nullptr;
    const bool hasSkill = data->getSkillBase(master->skill_id) != nullptr;
    leader["pq_LeaderLimitCountText"].setText(hasAbility ? std::to_string(current.ability_lv) : "-");
    colourAgainst(leader["pq_LeaderLimitCountText"], current.ability_lv, previous.ability_lv);
    skill["pq_SkillLimitCountText"].setText(hasSkill ? std::to_string(current.skill_lv) : "-");
    colourAgainst(skill["pq_SkillLimitCountText"], current.skill_lv, previous.skill_lv);
    // The difference is not shown on the result, so the balloons that the layout brings are
    // hidden.
    leader["pq_ParameterBalloon"].hide();
    skill["pq_ParameterBalloon"].hide();
}

// Checks the data, builds the frame, moves the effects out and then fills the contents for the
// type. Unlike the confirm it is told the type rather than working it out, so the type is checked
// before it is used as an index into KINDS.
void DialogCharaAwakeResult::setAwakeUnitParam(int32_t unitId, eAwakeType type)
{
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
    const UnitDataBase* master = masterOf(unitId);
    const UnitAwakenInfo* current =
        unit && master ? ConstData::getInstance()->getUnitAwakenInfo(master, unit->phase) : nullptr;
    UnitData before;
    const UnitAwakenInfo* previous = nullptr;
    if (!current || !unitBefore(unitId, &before, &previous) || type < 0 || type > RarityUp) {
        awakeType = -1;
        return;
    }
    // _showsWhileUnrolling reads awakeType to pick its nodes, so it is set before the layout is
    // built.
    awakeType = type;
    _buttons.clear();
    // The frame is built with the layout, so the effects and the contents find their nodes on its paper.
    setupScrollFrame(type);
    setupDialog_TimelineEffect(type);

    UnitData after = *unit;
    GameLogic::calcUnitData(&after, false, true);
    setParam_AwakeCount(*unit, *current);
    switch (type) {
    case ParamUp: setupDialog_ParamUp(after, before); break;
    case EquipSlotUp: setupDialog_EquipSlotUp(*unit, *current, *previous); break;
    case LuckUp: setupDialog_LuckUp(after, *current, *previous); break;
    default: setupDialog_LvCapAndRarityUp(after, before, *current, *previous); break;
    }
    // The same percentage as on the confirm: the step that was current to next there is previous
    // to current here.
    setMessageText(type, paramPercent(*previous, *current));
    initTouchEventListener(type);
}

void DialogCharaAwakeResult::setupDialog_LuckUp(const UnitData& unit, const UnitAwakenInfo&, const UnitAwakenInfo&)
{
    _paper["status/LuckNode/LuckParameter/LuckText_PM"].setText(unit.luck).setTextColor(RAISED);
    // This layout tilts its placeholder by rotation, hence true where the other results pass
    // false.
    _placeChara(_paper["status/CharaNode/CharaImage"], unit.m_unit_id, true);
}

void DialogCharaAwakeResult::setMessageText(int32_t type, int32_t pct)
{
    const Kind& kind = KINDS[static_cast<size_t>(type)];
    // The type is used as an index without a check of its own and relies on the one in
    // setAwakeUnitParam. Only the text for a parameter rise takes the percentage.
    _paper[kind.messageNode].setText(type == ParamUp ? formatMessage(kind.message, pct) : messageText(kind.message));
}

void DialogCharaAwakeResult::setupScrollFrame(int32_t type)
{
    const Kind& kind = KINDS[static_cast<size_t>(type)];
    setupFrame(kind.layout, kind.frame, DONE);
    if (_frame)
        _frame->setClippingPanelSizeBigWidth();
}

void DialogCharaAwakeResult::initTouchEventListener(int32_t type)
{
    // The leading "//" looks for the button at any depth of the paper, as in //OKButton/BgButton,
    // since its place differs between the layouts.
    _buttons.wire(_paper[std::string("//") + KINDS[static_cast<size_t>(type)].ok], [this] { notify(okCallback); });
}

bool DialogCharaAwakeResult::_showsWhileUnrolling(const Node* child) const
{
    // With nothing built awakeType is -1, which must not reach the table.
    if (awakeType < 0 || awakeType >= static_cast<int32_t>(KINDS.size()))
        return false;
    // Matches by name the two effect holders that setupDialog_TimelineEffect puts directly under
    // the layout.
    const Kind& kind = KINDS[static_cast<size_t>(awakeType)];
    return child->getName() == kind.effectB || child->getName() == kind.effectF;
}

// The effects play over the whole window, not on its paper.
void DialogCharaAwakeResult::setupDialog_TimelineEffect(int32_t type)
{
    const Kind& kind = KINDS[static_cast<size_t>(type)];
    // Timelines kept from an earlier filling are let go, so openDialog plays those of the present
    // layout.
    _effects.clear();
    for (const char* name : {kind.effectB, kind.effectF}) {
        // The holder is looked for on the paper first and then in the layout; a kind whose layout
        // lacks it goes without that effect.
        ui::Element holder = _paper.optional(name);
        if (!holder)
            holder = _layout[name];
        if (!holder)
            continue;
        // The world position is taken while the holder still hangs in its old parent, and turned
        // into the layout's own coordinates after the move, so the holder stays at the same point
        // of the window.
        const Vec2 at = holder->getWorldPosition();
        if (holder.getParent() != _layout.get()) {
            // Between leaving the old parent and joining the layout the node has no parent to keep
            // it alive; this reference does so.
            const Ref<Node> kept = holder.get();
            kept->removeFromParent();
            _layout.addChild(kept.get());
            kept->setPosition(_layout->toLocal(at));
        }
    }
    const std::array<const char*, 2> effects = {"menu/07_chara/ui_07_AwakeResultEf_B.csb",
                                                "menu/07_chara/ui_07_AwakeResultEf_F.csb"};
    for (size_t i = 0; i < effects.size(); ++i) {
        // Index 0 is the B effect and index 1 the F effect, matching the order of the file names
        // above.
        const ui::Element holder = _layout[i == 0 ? kind.effectB : kind.effectF];
        if (!holder)
            continue;
        holder.removeAllChildren();
        const ui::Element effect = ui::load(effects[i], holder);
        // An effect without a timeline still stands in its holder but is not kept for openDialog
        // to play.
        if (Timeline* timeline = effect.getTimeline())
            _effects.emplace_back(timeline);
    }
}

// The slots after the step: those not yet opened, those empty, and the accessories worn.
void DialogCharaAwakeResult::setupDialog_EquipSlotUp(const UnitData& unit, const UnitAwakenInfo& current,
                                                     const UnitAwakenInfo&)
{
    const ui::Element slots = _paper["AccessoryFrame_After"];
    for (int32_t i = 0; i < ACCESSORY_SLOTS; ++i) {
        const ui::Element slot = slots[fmt::format("pq_AccessoryIconNode_{}", i + 1)];
        slot.removeAllChildren();
        const int32_t worn = unit.equipment_item[static_cast<size_t>(i)];
        // In the result, current is the state after the step, so its own equip_num is the limit:
        // with 3, indices 0 to 2 are open and 3 and 4 are drawn closed.
        if (i >= current.equip_num) {
            slot.addChild(LayoutCache::createNode("menu/00_common/ui_00_AccessoryIcon_Unopened.csb"));
        } else if (worn < 1) {
            slot.addChild(LayoutCache::createNode("menu/00_common/ui_00_AccessoryIcon_Unequipped.csb"));
        } else {
            // A worn accessory is drawn from the player's own copy by its id, and the same id is
            // given for the lock mark.
            auto* icon = Pemo::AccessoryIcon::create();
            icon->initSetup();
            icon->setVisible(true);
            icon->setupAccountAccessory(worn);
            icon->setupNewIconOnly(false);
            icon->setAccIdForLock(worn);
            icon->setupLockUi(Pemo::AccessoryIcon::Mode::ShowLock);
            slot.addChild(icon);
        }
    }
}

// Closes first, so that opening again starts from a closed dialog, then plays the effects gathered
// by setAwakeUnitParam before the base class opens the window. Without that earlier call there are
// no effects to play.
void DialogCharaAwakeResult::openDialog()
{
    closeDialog(true);
    for (const Ref<Timeline>& effect : _effects)
        effect->play("text");
    DialogBase::openDialog();
}
