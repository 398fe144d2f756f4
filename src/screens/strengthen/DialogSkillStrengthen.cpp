/*
 * Asks whether to spend tickets on a dancer's skill or leader skill, and shows the result.
 * `DialogSkillStrengthenConfirm` owns one page for each kind; the pager moves empty anchor nodes,
 * and `update` places the pages on them every frame. The order is `setup` once, then `renew` and
 * `openDialog` for each opening, since closing throws the pager away. The Yes button hands the
 * stored ticket id and count, with the kind of page, to the callback given at setup.
 * `DialogSkillStrengthenResult` then reads the raised level from the account and compares it with
 * the previous level it is given.
 */
#include "screens/strengthen/DialogSkillStrengthen.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "base/text/StringFormatter.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ItemRecords.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/TextRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Text.h"
#include "net/requests/UnitRequests.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/icons/objects/ItemIconNode.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/text/FittedText.h"
#include "ui/widgets/HolizontalLoopPageController.h"

#include <fmt/format.h>

#include <algorithm>

using namespace engine;
using namespace engine::act;

using Base = DialogSkillStrengthenConfirmBase;
using Active = DialogActiveSkillStrengthenConfirm;
using Passive = DialogPassiveSkillStrengthenConfirm;

const std::string Base::NODE_NAME_NODE_SCROLL_FRAME = "pq_ScrollFrame_S";
const std::string Base::NODE_NAME_NODE_FADE = "fade";
const std::string Base::NODE_NAME_TAP_SWALLOW = "Panel";
const std::string Base::NODE_NAME_TEXT_INROFMATION = "pq_InfoText";
const std::string Base::NODE_NAME_NODE_OWN_ITEM_ICON_PARENT = "OwnNode/pq_TicketIcon";
const std::string Base::NODE_NAME_NODE_PAY_ITEM_ICON_PARENT = "PayNode/pq_TicketIcon";
const std::string Base::NODE_NAME_TEXT_OWN_ITEM_COUNT = "OwnNode/pq_TicketNum";
const std::string Base::NODE_NAME_TEXT_PAY_ITEM_COUNT = "PayNode/pq_TicketNum";
const std::string Base::NODE_NAME_BUTTON_LEFT_PAGE = "ListButton_L/L_Button/pq_Button";
const std::string Base::NODE_NAME_BUTTON_RIGHT_PAGE = "ListButton_R/R_Button/pq_Button";
const std::string Base::NODE_NAME_NODE_LEFT_PAGE_BUTTON = "ListButton_L";
const std::string Base::NODE_NAME_NODE_RIGHT_PAGE_BUTTON = "ListButton_R";
const std::string Base::NODE_NAME_NODE_YES_BUTTON = "pq_YesButton";
const std::string Base::NODE_NAME_NODE_NO_BUTTON = "pq_NoButton";
const std::string Base::NODE_NAME_NODE_OK_BUTTON = "pq_OKButton";
const std::string Base::NODE_NAME_BUTTON_YES = "pq_YesButton/Button";
const std::string Base::NODE_NAME_BUTTON_NO = "pq_NoButton/Button";
const std::string Base::NODE_NAME_BUTTON_OK = "pq_OKButton/Button";
// This and the next three are joined to a page's level root, as in "SkillLevelNode/" + "pq_Num",
// so they carry no root of their own.
const std::string Base::NODE_NAME_TEXT_SKILL_LEVEL = "pq_Num";
const std::string Base::NODE_NAME_TEXT_SKILL_LEVEL_MAX = "pq_MAXNum";
const std::string Base::NODE_NAME_NODE_SKILL_LEVEL_BALLOON = "pq_ParameterBalloon_Skill";
const std::string Base::NODE_NAME_TEXT_SKILL_LEVEL_BALLOON = "pq_ParameterBalloon_Skill/pq_Number";
const std::string Base::ACTION_NAME_MAXIMUM_TEXT_BLINK = "ActionNameMaximumTextBlink";

const std::string Active::CSB_FILE_NAME = "menu/07_chara/ui_07_DialogStrengthenTicketConfirm_1.csb";
const std::string Active::NODE_NAME_TEXT_SKILL_NAME = "SkillNode_After/pq_SkillName";
// Hides the base constant of the same name. In this class the plain name means the level beside
// the skill; in `Base::setup` it means the one under the level root.
const std::string Active::NODE_NAME_TEXT_SKILL_LEVEL = "SkillNode_After/pq_SkillLevel";
const std::string Active::NODE_NAME_TEXT_SKILL_LEVEL_MAX = "SkillNode_After/pq_SkillLevelMAX";
const std::string Active::NODE_NAME_TEXT_SKILL_CHARGE = "SkillNode_After/pq_Charge";
const std::string Active::NODE_NAME_TEXT_SKILL_DESCRIPTION = "SkillNode_After/pq_SkillDiscription";
const std::string Active::NODE_NAME_SPRITE_INSPIRATION = "SkillNode_After/pq_inspiration";
const std::string Active::NODE_NAME_SPRITE_SKILL_ICON = "SkillNode_After/SkillIconNode/pq_SkillIcon";
const std::string Active::NODE_NAME_NODE_ACTIVE_SKILL_LEVEL_BALLOON = "SkillNode_After/pq_ParameterBalloon_Level";
const std::string Active::NODE_NAME_TEXT_ACTIVE_SKILL_LEVEL_BALLOON =
    "SkillNode_After/pq_ParameterBalloon_Level/pq_Number";
const std::string Active::NODE_NAME_NODE_ACTIVE_SKILL_CHARGE_BALLOON = "SkillNode_After/pq_ParameterBalloon_Charge";
const std::string Active::NODE_NAME_TEXT_ACTIVE_SKILL_CHARGE_BALLOON =
    "SkillNode_After/pq_ParameterBalloon_Charge/pq_Number";
// The slash at the end is needed, as the root is joined to the node names by plain concatenation.
const std::string Active::NODE_NAME_SKILL_LEVEL_ROOT = "SkillLevelNode/";

const std::string Passive::CSB_FILE_NAME = "menu/07_chara/ui_07_DialogStrengthenTicketConfirm_2.csb";
const std::string Passive::NODE_NAME_TEXT_SKILL_NAME = "LeaderSkillNode_After/pq_SkillName";
const std::string Passive::NODE_NAME_TEXT_SKILL_LEVEL = "LeaderSkillNode_After/pq_SkillLevel";
const std::string Passive::NODE_NAME_TEXT_SKILL_LEVEL_MAX = "LeaderSkillNode_After/pq_SkillLevelMAX";
const std::string Passive::NODE_NAME_TEXT_SKILL_DESCRIPTION = "LeaderSkillNode_After/pq_SkillDiscription";
const std::string Passive::NODE_NAME_SPRITE_SKILL_ICON = "LeaderSkillNode_After/SkillIconNode/pq_LeaderSkillIcon";
// The node is named for a charge, but this page shows the gain in level in it.
const std::string Passive::NODE_NAME_NODE_PASSIVE_SKILL_LEVEL_BALLOON =
    "LeaderSkillNode_After/pq_ParameterBalloon_Charge";
const std::string Passive::NODE_NAME_TEXT_PASSIVE_SKILL_LEVEL_BALLOON =
    "LeaderSkillNode_After/pq_ParameterBalloon_Charge/pq_Number";
const std::string Passive::NODE_NAME_SKILL_LEVEL_ROOT = "LeaderSkillLevelNode/";

const std::string DialogSkillStrengthenResult::CSB_FILE_TEXT_ANIMATION = "menu/07_chara/ui_07_StrengthenResultEf_B.csb";
const std::string DialogSkillStrengthenResult::CSB_FILE_EFFECT_ANIMATION = "menu/07_chara/ui_07_AwakeResultEf_F.csb";
const std::string DialogSkillStrengthenResult::NODE_NAME_NODE_FADE = "fade";
const std::string DialogSkillStrengthenResult::NODE_NAME_NODE_TEXT_ANIMATION = "pq_StrengthenResultEf_B";
const std::string DialogSkillStrengthenResult::NODE_NAME_NODE_EFFECT_ANIMATION = "pq_AwakeResultEf_F";
const std::string DialogSkillStrengthenResult::NODE_NAME_BUTTON_OK = "OKButton/Button";
const std::string DialogSkillStrengthenResult::ANIMATION_NAME_TEXT_PLAY = "text";
const std::string DialogSkillStrengthenResult::ANIMATION_NAME_EFFECT_PLAY = "text";

namespace {

/// What sets a result's layout apart from the other's.
struct ResultLayout {
    const char* file;
    const char* frame;
    const char* levelNode;  ///< the level at the bottom
    const char* skillNode;  ///< the skill at its new level
};

// Both layouts are static, so the returned reference stays valid after the call. A kind other than
// `Skill` gets the leader skill's layout.
const ResultLayout& layoutOf(DialogSkillStrengthenResult::Kind kind)
{
    static const ResultLayout SKILL{"menu/07_chara/ui_07_DialogStrengthenTicketResult_1.csb", "pq_ScrollFrame_S",
                                    "SkillLevelNode/", "SkillNode_After/"};
    static const ResultLayout LEADER_SKILL{"menu/07_chara/ui_07_DialogStrengthenTicketResult_2.csb", "pq_ScrollFrame_M",
                                           "LeaderSkillLevelNode/", "LeaderSkillNode_After/"};
    return kind == DialogSkillStrengthenResult::Kind::Skill ? SKILL : LEADER_SKILL;
}

}  // namespace

namespace {

constexpr int32_t TITLE_CONFIRM = 50469;
constexpr int32_t ENOUGH = 50470;
constexpr int32_t NOT_ENOUGH = 50471;
constexpr int32_t TITLE_RESULT = 50472;
// Limits the displayed count alone: 1200 tickets read as 999, while the test for having enough
// uses the full number.
constexpr int32_t TICKETS_SHOWN_MOST = 999;
constexpr float TICKET_ICON_SCALE = 0.35f;
constexpr Rgb SHORT_COLOUR{206, 0, 13};
constexpr float BLINK_DELAY = 1.0f;
// Text sizes by screen: the skill's name and text on the confirm, the leader skill's, and both on the results.
constexpr int32_t SKILL_NAME_SCREEN = 27;
constexpr int32_t SKILL_TEXT_SCREEN = 28;
constexpr int32_t LEADER_NAME_SCREEN = 29;
constexpr int32_t LEADER_TEXT_SCREEN = 30;
constexpr int32_t SKILL_NAME_RESULT = 31;
constexpr int32_t SKILL_TEXT_RESULT = 32;
constexpr int32_t LEADER_NAME_RESULT = 33;
constexpr int32_t LEADER_TEXT_RESULT = 34;

/// Shows the next level's text, and after a while takes turns between this level's and the next's, a second each.
void alternateText(const ui::Element& description, int32_t screen, const std::string& now, const std::string& then)
{
    // Without this, the loop of an earlier `renew` would go on beside the new one and both would
    // write to the same text.
    description->stopAllActions();
    ui::formatInto(description, screen, then);
    // The next level's text stands for two seconds at first: one for this delay and one for the
    // first delay in the loop. This level's text comes at second 2, the next level's at second 3,
    // and so on. The texts are captured by value because the calls run after this function has
    // returned.
    description.runAction(
        sequence({delay(BLINK_DELAY), call([description, screen, now, then] {
                      description.runAction(forever(sequence({
                          delay(1),
                          call([description, screen, now] { ui::formatInto(description, screen, now); }),
                          delay(1),
                          call([description, screen, then] { ui::formatInto(description, screen, then); }),
                      })));
                  })}));
}

// A rise needs its plus added, while a fall brings its own minus: 2 gives "+2", 0 gives "0" and -5
// gives "-5".
std::string signedChange(int32_t change)
{
    return change > 0 ? fmt::format("+{}", change) : std::to_string(change);
}

Rgba changeColour(int32_t change)
{
    return NodeUtils::getParameterTextColor(change);
}

// Null passes through, so a result that is not null also proves that `unit` is not null. The
// `renew` methods rely on this when they read the unit's level after checking just the record
// found through it.
const UnitDataBase* masterOf(const UnitData* unit)
{
    return unit ? unit->getUnitBase() : nullptr;
}

}  // namespace

// A page

void Base::setup(const std::string& layout, const std::string& levelRoot, Decided decided, Page page)
{
    _content = ui::load(layout);
    // Looked up as optional, so a layout without this panel passes too.
    _content.optional(NODE_NAME_TAP_SWALLOW).remove();
    setupScrollWindow(ScrollFrameParts::FRAME_M, NODE_NAME_NODE_SCROLL_FRAME, NODE_NAME_NODE_FADE,
                      messageText(TITLE_CONFIRM), false, false);
    _info = _content[NODE_NAME_TEXT_INROFMATION];
    _level = _content[levelRoot + NODE_NAME_TEXT_SKILL_LEVEL];
    _levelMax = _content[levelRoot + NODE_NAME_TEXT_SKILL_LEVEL_MAX];
    _levelBalloon = _content[levelRoot + NODE_NAME_NODE_SKILL_LEVEL_BALLOON];
    _levelBalloonText = _content[levelRoot + NODE_NAME_TEXT_SKILL_LEVEL_BALLOON];
    _ownCount = _content[NODE_NAME_TEXT_OWN_ITEM_COUNT];
    _payCount = _content[NODE_NAME_TEXT_PAY_ITEM_COUNT];
    _yes = _content[NODE_NAME_NODE_YES_BUTTON];
    _no = _content[NODE_NAME_NODE_NO_BUTTON];
    _ok = _content[NODE_NAME_NODE_OK_BUTTON];
    _left = _content[NODE_NAME_NODE_LEFT_PAGE_BUTTON];
    _right = _content[NODE_NAME_NODE_RIGHT_PAGE_BUTTON];
    _levelAt = _level ? _level->getPosition() : Vec2{};

    // The icons are first set up with an item from this table; `renew` later switches them to the
    // dancer's ticket.
    const std::vector<ItemDataBase>& items = ConstData::getInstance()->tables().items;
    if (items.empty())
        return;
    // The loop goes over pointers to the two members, so that the icons it makes are stored in
    // them.
    for (auto [icon, place] : {std::pair{&_ownIcon, NODE_NAME_NODE_OWN_ITEM_ICON_PARENT},
                               std::pair{&_payIcon, NODE_NAME_NODE_PAY_ITEM_ICON_PARENT}}) {
        *icon = ItemIconNode::create();
        _content[place].addChild(*icon);
        (*icon)->setup(ServerObjectType_Item, items.front().item_id);
        (*icon)->setEnableBackground(false);
        (*icon)->setScale(TICKET_ICON_SCALE);
    }
    // Wired once, but `_itemId` and `_need` are read at the press, so the callback gets what the
    // last `renew` stored.
    setupButton(NODE_NAME_BUTTON_YES, [this, decided = std::move(decided)] {
        SoundUtils::playSe(SE_SYS_OK);
        if (decided)
            decided(_itemId, _need);
    });
    // No and OK do the same here. They are two buttons because No stands beside Yes, while OK
    // stands alone when the tickets fall short.
    for (const std::string& button : {NODE_NAME_BUTTON_NO, NODE_NAME_BUTTON_OK}) {
        setupButton(button, [this] {
            SoundUtils::playSe(SE_SYS_CANSEL);
            closeScrollDialog();
        });
    }
    // The page does not know its neighbour; it passes on the direction, true for left, and the
    // owner of the pages scrolls.
    setupButton(NODE_NAME_BUTTON_LEFT_PAGE, [page] {
        if (page)
            page(true);
    });
    setupButton(NODE_NAME_BUTTON_RIGHT_PAGE, [page] {
        if (page)
            page(false);
    });
    _beat.addNodesByRoot(_left, "rhythm", true);
    _beat.addNodesByRoot(_right, "rhythm", true);
}

void Base::runMaximumTextBlinkAction(const ui::Element& text, const ui::Element& balloon, int32_t from, int32_t to)
{
    // A blink from the last `renew` may have been stopped halfway, so the actions end first and
    // the lines below bring text, colour and opacity back to a known state.
    text->stopAllActions();
    balloon->stopAllActions();
    text.setText(to).setTextColor(changeColour(to - from)).setOpacity(255);
    balloon.setVisible(from != to).setOpacity(255);
    // At the top level there is nothing to compare: level 10 of 10 gives 10 for both, so the
    // number stays white and still and the balloon is hidden.
    if (from == to) {
        text.setTextColor(colors::white);
        return;
    }
    // The new value stands still for the length of the delay before the blink between old and new
    // begins.
    text.runAction(sequence({delay(BLINK_DELAY), call([text, balloon, from, to] {
                                 DialogBase::runBlinkAnimation(text.as<Text>(), from, to, 0);
                                 DialogBase::runBalloonBlinkAnimation(balloon);
                             })}));
}

// Fills what both kinds of page share, and is called last by each page's own `renew`. `step` is 1
// below the top level and 0 at it. The ticket id and the count are stored here for the Yes button.
void Base::renew(int32_t level, int32_t step, int32_t maxLevel, int32_t have, int32_t need, int32_t itemId,
                 bool showPageButtons)
{
    _itemId = itemId;
    _need = need;
    // With 2 tickets held and 3 needed the page is short: the count turns red and OK is the one
    // button left of the three. With 3 held it is not, and Yes and No show instead.
    const bool isShort = have < need;
    _info.setMessage(isShort ? NOT_ENOUGH : ENOUGH);
    _levelMax.setText(fmt::format("{}", maxLevel));
    runMaximumTextBlinkAction(_level, _levelBalloon, level, level + step);
    // At a step of 0 the balloon keeps its old text, which does not show because the call above
    // has hidden it.
    if (step > 0)
        _levelBalloonText.setText(fmt::format("{}{}", "+", step));
    // An id without an item record hides both icons, while the counts are still written.
    const bool known = ConstData::getInstance()->getItemBase(itemId) != nullptr;
    for (ItemIconNode* icon : {_ownIcon, _payIcon}) {
        // `setup` makes no icons when the item table is empty.
        if (!icon)
            continue;
        icon->setupIconOnly(ServerObjectType_Item, itemId);
        icon->setVisible(known);
    }
    _ownCount.setText(std::min(have, TICKETS_SHOWN_MOST));
    // On the paper the count that suffices stays in the ink of the page.
    _payCount.setText(need).setTextColor(isShort ? Rgba(SHORT_COLOUR) : Rgba(colors::black));
    _yes.setVisible(!isShort);
    _no.setVisible(!isShort);
    _ok.setVisible(isShort);
    _left.setVisible(showPageButtons);
    _right.setVisible(showPageButtons);
}

void Active::renew(int32_t unitId, bool showPageButtons)
{
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
    const UnitDataBase* master = masterOf(unit);
    const ConstData* data = ConstData::getInstance();
    const SkillDataBase* skill = master ? data->getSkillBase(master->skill_id) : nullptr;
    const SkillLevelInfo* info = skill ? data->getSkillLevelInfoFromLevel(skill, unit->skill_level, true) : nullptr;
    // One test covers the whole chain, since a missing unit, record or skill ends in a null
    // `info`. The page then keeps its earlier contents.
    if (!info)
        return;
    const int32_t ticket = NodeUtils::getSkillLevelUpItemId(unitId);
    const int32_t have = AccountData::getInstance()->getItemHaveNum(ticket);
    const int32_t current = unit->skill_level;
    const int32_t top = unit->getMaxSkillLv();
    // Capped at the top: level 4 of 5 aims at 5, and level 5 of 5 stays at 5, which makes all the
    // changes below 0.
    const int32_t next = std::min(current + 1, top);

    ui::fitText(_content[NODE_NAME_TEXT_SKILL_NAME], SKILL_NAME_SCREEN, skill->getName(0));
    // If no icon loads, the sprite keeps the texture it has.
    if (Texture* icon = NodeUtils::loadSkillIcon(skill->skill_icon)) {
        if (auto* sprite = _content[NODE_NAME_SPRITE_SKILL_ICON].as<Sprite>())
            sprite->setTexture(icon);
    }
    _content[NODE_NAME_TEXT_ACTIVE_SKILL_LEVEL_BALLOON].setText(signedChange(next - current));
    // The charge may fall as the level rises: costs of 20 now and 18 next show "-2".
    _content[NODE_NAME_TEXT_ACTIVE_SKILL_CHARGE_BALLOON].setText(
        signedChange(skill->getCost(next) - skill->getCost(current)));
    runMaximumTextBlinkAction(_content[NODE_NAME_TEXT_SKILL_LEVEL], _content[NODE_NAME_NODE_ACTIVE_SKILL_LEVEL_BALLOON],
                              current, next);
    runMaximumTextBlinkAction(_content[NODE_NAME_TEXT_SKILL_CHARGE],
                              _content[NODE_NAME_NODE_ACTIVE_SKILL_CHARGE_BALLOON], skill->getCost(current),
                              skill->getCost(next));
    _content[NODE_NAME_TEXT_SKILL_LEVEL_MAX].setText(fmt::format("{}", top));

    // The text takes turns between this level's and the next's.
    alternateText(_content[NODE_NAME_TEXT_SKILL_DESCRIPTION], SKILL_TEXT_SCREEN,
                  StringFormatter().replaceSkillText(skill, current, false),
                  StringFormatter().replaceSkillText(skill, next, false));
    // The qualified name is needed because this class's own `renew` hides the one in the base. The
    // number of tickets comes from the record looked up with the present level.
    Base::renew(current, next - current, top, have, info->need_ticket_num, ticket, showPageButtons);
}

// Follows the same path as the skill's page, with the ability's records, level and ticket. There
// is no charge to compare here, so the turns are between two levels and two texts.
void Passive::renew(int32_t unitId, bool showPageButtons)
{
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
    const UnitDataBase* master = masterOf(unit);
    const ConstData* data = ConstData::getInstance();
    const AbilityDataBase* ability = master ? data->getAbilityBase(master->ability_id) : nullptr;
    const AbilityLevelInfo* info =
        ability ? data->getAbilityLevelInfoFromLevel(ability, unit->leader_skill_level, true) : nullptr;
    if (!info)
        return;
    const int32_t ticket = NodeUtils::getLeaderSkillLevelUpItemId(unitId);
    const int32_t have = AccountData::getInstance()->getItemHaveNum(ticket);
    const int32_t current = unit->leader_skill_level;
    const int32_t top = unit->getMaxAbilityLv();
    // The same cap as for the skill, so the step handed to the base is 0 at the top level.
    const int32_t next = std::min(current + 1, top);

    ui::fitText(_content[NODE_NAME_TEXT_SKILL_NAME], LEADER_NAME_SCREEN, ability->getName(0));
    _content[NODE_NAME_TEXT_PASSIVE_SKILL_LEVEL_BALLOON].setText(fmt::format("+{}", next - current));
    runMaximumTextBlinkAction(_content[NODE_NAME_TEXT_SKILL_LEVEL],
                              _content[NODE_NAME_NODE_PASSIVE_SKILL_LEVEL_BALLOON], current, next);
    _content[NODE_NAME_TEXT_SKILL_LEVEL_MAX].setText(fmt::format("{}", top));
    alternateText(_content[NODE_NAME_TEXT_SKILL_DESCRIPTION], LEADER_TEXT_SCREEN,
                  StringFormatter().replaceAbilityText(ability, current),
                  StringFormatter().replaceAbilityText(ability, next));
    Base::renew(current, next - current, top, have, info->need_ticket_num, ticket, showPageButtons);
}

// The pages

void DialogSkillStrengthenConfirm::PageData::updatePosition()
{
    // The anchor is null from closing until the next `renew`, and a dialog without a parent has no
    // coordinates to convert into.
    if (!anchor || !dialog || !dialog->getParent())
        return;
    // The anchor hangs under the pager and the page under another node, so the position has to go
    // through world coordinates.
    dialog->setPosition(dialog->getParent()->toLocal(anchor->getWorldPosition()));
}

void DialogSkillStrengthenConfirm::setup(std::function<void(int32_t, int32_t, eEnhanceApiType)> decided)
{
    // Besides darkening the screen it holds the pager, and `renew` takes a missing `_fade` to mean
    // that `setup` has not run.
    _fade = NodeUtils::createFadeLayout(colors::black, 128);
    addChild(_fade);
    _fade->setVisible(false);
    const auto make = [this](auto* dialog, ePageType type, eEnhanceApiType kind, const auto& decidedFunc) {
        addChild(dialog);
        // The kind is bound to each page here, so one callback serves both and still learns which
        // of the two was confirmed.
        dialog->setup([decidedFunc, kind](int32_t item, int32_t count) { decidedFunc(item, count, kind); },
                      [this](bool left) { scrollPage(left); });
        // Closing either page closes the whole dialog, the other page included.
        dialog->setClosedCallback(guarded(this, [this] { closeDialog(); }));
        _pages[type] = {nullptr, false, dialog};
    };
    make(Active::create(), PAGE_SKILL, eEnhanceApiType::Skill, decided);
    make(Passive::create(), PAGE_LEADER_SKILL, eEnhanceApiType::LeaderSkill, decided);
}

void DialogSkillStrengthenConfirm::renew(int32_t unitId)
{
    if (!_fade)
        return;
    // Cleared before anything is added. After a dancer with both skills, one without a leader
    // skill would otherwise have the old leader page opened as well.
    for (auto& [type, page] : _pages)
        page.added = false;
    // The pager is built anew for each dancer, so pages added for the last one do not stay in it.
    if (_pager)
        _pager->removeFromParent();
    _pager = HolizontalLoopPageController::create();
    const Size visible = GameApp::getVisibleSize();
    const Size design = GameApp::getDesignSize();
    _fade->addChild(_pager);
    // At least two design widths, and more on a wider screen. With a design width of 640, a
    // visible width of 720 gives 1280 and one of 1400 gives 1400.
    _pager->setup({std::max(visible.width, design.width * 2), design.height});
    // Touch stays off until `openDialog`, so the pager cannot be dragged while the pages are not
    // yet open.
    _pager->setTouchEnabled(false);
    _pager->setPosition(ui::designOrigin());

    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
    const UnitDataBase* master = masterOf(unit);
    if (!master)
        return;
    const ConstData* data = ConstData::getInstance();
    const bool hasSkill = data->getSkillBase(master->skill_id) != nullptr;
    const bool hasLeader = data->getAbilityBase(master->ability_id) != nullptr;
    // The arrows make sense only with a second page to go to, so they show when the dancer has
    // both skills.
    const bool both = hasSkill && hasLeader;
    for (const auto& [type, has] : {std::pair{PAGE_SKILL, hasSkill}, std::pair{PAGE_LEADER_SKILL, hasLeader}}) {
        if (has)
            renewAndAddPage(type, unitId, both);
    }
}

void DialogSkillStrengthenConfirm::renewAndAddPage(ePageType type, int32_t unitId, bool showPageButtons)
{
    PageData& page = _pages[type];
    page.dialog->renew(unitId, showPageButtons);
    page.added = true;
    // The pager gets an empty node to move. The page itself stays a child of this dialog and
    // follows the node through `updatePosition`.
    page.anchor = Node::create();
    _pager->addPage(type, page.anchor);
}

void DialogSkillStrengthenConfirm::openDialog()
{
    for (auto& [type, page] : _pages) {
        // Both pages stay in `_pages` for good; `added` tells which of them the last `renew`
        // filled.
        if (page.added)
            page.dialog->openScrollDialog();
    }
    if (_pager)
        _pager->setTouchEnabled(true);
    _fade->setVisible(true);
    // From here `update` keeps the pages on their anchors, until `closeDialog` ends it.
    scheduleUpdate();
}

void DialogSkillStrengthenConfirm::closeDialog()
{
    // A page's closed callback leads here too, so a second call finds the pager gone and does
    // nothing.
    if (!_pager)
        return;
    for (auto& [type, page] : _pages) {
        if (page.anchor)
            page.anchor->removeFromParent();
        page.anchor = nullptr;
        // The page that was not the one closed is still showing, so both are hidden here.
        page.dialog->setVisible(false);
    }
    _pager->removeFromParent();
    // Marks the dialog as closed. Another opening needs a `renew` first, to make a new pager and
    // new anchors.
    _pager = nullptr;
    _fade->setVisible(false);
    unscheduleUpdate();
}

void DialogSkillStrengthenConfirm::scrollPage(bool left)
{
    if (_pager)
        _pager->scrollPage(left ? HolizontalLoopPageController::eDirection(0)
                                : HolizontalLoopPageController::eDirection(1));
}

void DialogSkillStrengthenConfirm::update(float dt)
{
    for (auto& [type, page] : _pages) {
        if (!page.added)
            continue;
        // Done every frame because the anchors move while the pager scrolls, and the pages would
        // otherwise stay behind.
        page.updatePosition();
        page.dialog->updateBeat(dt);
    }
}

// The results

void DialogSkillStrengthenResult::setup(Kind kind)
{
    // Kept because `renew` and `_showLevel` later choose their node paths and records by it.
    _kind = kind;
    const ResultLayout& layout = layoutOf(kind);
    _content = ui::load(layout.file);
    setupScrollWindow(ScrollFrameParts::FRAME_S, layout.frame, NODE_NAME_NODE_FADE, messageText(TITLE_RESULT), false,
                      true);
    _animations.clear();
    for (const auto& [file, holder] : {std::pair{CSB_FILE_TEXT_ANIMATION, NODE_NAME_NODE_TEXT_ANIMATION},
                                       std::pair{CSB_FILE_EFFECT_ANIMATION, NODE_NAME_NODE_EFFECT_ANIMATION}}) {
        const ui::Element place = _content[holder];
        const ui::Element animation = ui::load(file, place);
        // An animation without a timeline is left out, so `openScrollDialog` can play the list
        // without a check.
        if (Timeline* timeline = animation.getTimeline())
            _animations.emplace_back(timeline);
    }
    setupButton(NODE_NAME_BUTTON_OK, [this] {
        SoundUtils::playSe(SE_SYS_OK);
        closeScrollDialog();
    });
}

void DialogSkillStrengthenResult::openScrollDialog()
{
    // One name starts both timelines, as the constants for the text and the effect hold the same
    // string.
    for (const Ref<Timeline>& animation : _animations)
        animation->play(ANIMATION_NAME_TEXT_PLAY);
    DialogBase::openScrollDialog();
}

void DialogSkillStrengthenResult::_showLevel(int32_t level, int32_t previousLevel, int32_t maxLevel)
{
    const std::string bottom = layoutOf(_kind).levelNode;
    const std::string after = layoutOf(_kind).skillNode;
    // One colour serves both places where the level stands: going from 4 to 5 gives a change of 1.
    const Rgba colour = changeColour(level - previousLevel);
    for (const std::string& path : {bottom + "pq_Num", after + "pq_SkillLevel"})
        _content[path].setText(level).setTextColor(colour);
    for (const std::string& path : {bottom + "pq_MAXNum", after + "pq_SkillLevelMAX"})
        _content[path].setText(maxLevel);
}

// The account has to hold the raised level by now, since the new values are read from it. The old
// level must be passed in, as the record no longer tells it.
void DialogSkillStrengthenResult::renew(int32_t unitId, int32_t previousLevel)
{
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
    const UnitDataBase* master = masterOf(unit);
    const std::string after = layoutOf(_kind).skillNode;
    if (_kind == Kind::LeaderSkill) {
        const AbilityDataBase* ability =
            master ? ConstData::getInstance()->getAbilityBase(master->ability_id) : nullptr;
        // Without a record nothing is written and the layout keeps its texts. A found ability also
        // proves that `unit` is not null.
        if (!ability)
            return;
        const int32_t level = unit->leader_skill_level;
        _showLevel(level, previousLevel, unit->getMaxAbilityLv());
        ui::fitText(_content[after + "pq_SkillName"], LEADER_NAME_RESULT, ability->getName(0));
        ui::formatInto(_content[after + "pq_SkillDiscription"], LEADER_TEXT_RESULT,
                       StringFormatter().replaceAbilityText(ability, level));
        // The leader skill is done here, as it has neither the charge nor the icon that the rest
        // of the method fills.
        return;
    }
    const SkillDataBase* skill = master ? ConstData::getInstance()->getSkillBase(master->skill_id) : nullptr;
    if (!skill)
        return;
    const int32_t level = unit->skill_level;
    _showLevel(level, previousLevel, unit->getMaxSkillLv());
    ui::fitText(_content[after + "pq_SkillName"], SKILL_NAME_RESULT, skill->getName(0));
    ui::formatInto(_content[after + "pq_SkillDiscription"], SKILL_TEXT_RESULT,
                   StringFormatter().replaceSkillText(skill, level, false));
    // Shows the charge at the new level, coloured by its change: 18 after 20 is a change of -2.
    _content[after + "pq_Charge"]
        .setText(skill->getCost(level))
        .setTextColor(changeColour(skill->getCost(level) - skill->getCost(previousLevel)));
    if (Texture* icon = NodeUtils::loadSkillIcon(skill->skill_icon)) {
        if (auto* sprite = _content[after + "SkillIconNode/pq_SkillIcon"].as<Sprite>())
            sprite->setTexture(icon);
    }
}
