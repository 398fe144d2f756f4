/*
 * Lets the player change a team by dragging dancers between the pager and the strip, by taking an
 * automatic proposal or by typing a name. Drag and name edits go straight into the account's team
 * list through changeCurrentTeam, and isCurrentTeamEditing finds them by comparing that list with
 * temporaryTeamData. A drag begins in onDragFromTeam or onDragFromList, follows the finger in
 * onTouchNodeMoved and is settled in onTouchNodeEnded, which may leave the outcome to a swap
 * dialog. The touch manager and the sort dialog must be set before setup, which hands them to the
 * parts it builds.
 */
#include "screens/organization/TeamOrganizationNode.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "base/text/StringFormatter.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/events/EventDispatcher.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/icons/UnitIconHorizontalScrollParts.h"
#include "parts/sort/DialogSortCharacter.h"
#include "parts/swap/DialogSwapChara.h"
#include "parts/team/TeamSelectParts.h"
#include "screens/organization/DialogOrganizationRequest.h"
#include "shell/guide/DramaTriggers.h"
#include "shell/guide/TutorialOutGame.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/profile/DialogInputText.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/text/FittedText.h"

#include <fmt/format.h>

#include <algorithm>

using namespace engine;

namespace {

using Self = TeamOrganizationNode;

/// The status texts: power by attribute, then the sums over the whole team.
constexpr const char* STATUS_NODES[] = {"FirePowerNode", "WindPowerNode", "WaterPowerNode", "EarthPowerNode",
                                        "HPNode",        "HeartNode",     "LuckNode"};
/// The attribute whose power each of the first four texts shows.
constexpr int32_t POWER_ATTRIBUTES[] = {3, 2, 1, 4};
enum TextScreen : int32_t { LEADER_NAME_SIZE = 21, LEADER_TEXT_SIZE = 22 };
constexpr const char* DRAG_ANIMATION = "jump_2";
constexpr Rgb NAME_COLOR{0, 0, 0};
constexpr Rgb PLACEHOLDER_COLOR{128, 128, 128};
constexpr const char* FONT = "fonts/FGFont.ttf";
/// The automatic organisation found nobody of the chosen attributes.
constexpr const char* NOBODY_TITLE = "確認";
constexpr const char* NOBODY_TEXT = "該当するキャラがいないため\nおまかせ編成できませんでした。";
constexpr const char* NOBODY_BUTTON = "ＯＫ";

// Until the first lesson is done, no dancer can be dragged out of a team, the strip takes no drops
// and the team takes them only at TUTORIAL_SLOT.
bool tutorialEnded()
{
    return TutorialOutGame::isFirstTimeTutorialAllEnded();
}

// Skips empty slots, so positions are lost: slots 7, 0, 9, 0 give 7, 9. Use unit_no itself where
// the slot matters.
std::vector<int32_t> membersOf(const TeamData& team)
{
    std::vector<int32_t> ids;
    for (const int32_t id : team.unit_no) {
        if (id != 0)
            ids.push_back(id);
    }
    return ids;
}

// Gives a pointer into the account's list, or null for an index outside it. Fetch it anew after
// changeCurrentTeam, which hands the account another list and may leave an older pointer dangling.
const TeamData* accountTeam(int32_t index)
{
    const std::vector<TeamData>& teams = AccountData::getInstance()->getTeams();
    return index >= 0 && index < std::ssize(teams) ? &teams[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

TeamOrganizationNode::TeamOrganizationNode() = default;

TeamOrganizationNode::~TeamOrganizationNode()
{
    // The edit box knows this node only by a bare pointer, so the link is cut before the node
    // goes.
    if (editBox)
        editBox->setDelegate(nullptr);
}

bool TeamOrganizationNode::init()
{
    return Node::init();
}

void TeamOrganizationNode::preloadFile()
{
    LayoutCache::loadData(CSB_FILE_NAME, LAYOUT_PRIORITY);
}

void TeamOrganizationNode::setTouchManager(TouchManager* lock)
{
    touchManager = lock;
    buttons.setTouchManager(lock);
}

void TeamOrganizationNode::setDialogSortCharacterPointer(DialogSortCharacter* dialog)
{
    dialogSortCharacter = dialog;
    if (!dialog)
        return;
    // Until an order has been decided, closing the sort dialog does no more than remove this
    // callback.
    dialog->setClosedFunc([dialog] { dialog->setClosedFunc({}); });
    // From the first decided order on, the team's own dancers no longer come first in the strip.
    dialog->setDecidedFunc([this, dialog] {
        // The new condition is taken over at once by renewShowCondition below, but the icons are
        // rebuilt only when the dialog closes.
        dialog->setClosedFunc([this] {
            if (!unitIconScrollParts)
                return;
            unitIconScrollParts->isEnablePriorUnitList = false;
            unitIconScrollParts->initUnitIcon(0);
        });
        if (unitIconScrollParts)
            unitIconScrollParts->renewShowCondition();
    });
}

void TeamOrganizationNode::setup(int32_t teamIndex)
{
    // Set before the pager is built, so that its first onTeamChanged sees no change of team;
    // setTemporaryCurrentUnitData is called further down instead.
    currentTeamIndex = teamIndex;
    preloadFile();
    rootNode = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!rootNode)
        return;
    addChild(rootNode);
    rootNode->setPosition(0, 0);
    const ui::Element root(rootNode);
    // The background panel would otherwise keep touches from whatever lies beneath it.
    if (auto* panel = rootNode->tryFind<Widget>("bg/bg_Panel"))
        panel->setSwallowTouches(false);

    // Comes before the pager, whose set-up already calls onTeamChanged and fills the texts found
    // here.
    setupStatusPanel();
    setupPager(teamIndex);

    // The strip of dancers, the shown team's own first and greyed.
    const TeamData* team = accountTeam(currentTeamIndex);
    const std::vector<int32_t> members = team ? membersOf(*team) : std::vector<int32_t>{};
    setupStrip(members);

    // The automatic organisation.
    Node* dialogs = root["//pq_DialogNode"];
    dialogOrganizationRequest =
        ui::addDialog<DialogOrganizationRequest>(dialogs, ui::DialogLock::onceSetUp(touchManager));
    dialogOrganizationRequest->setDecidedFunc([this] { onOrganizationDecided(); });
    // Removes itself before it closes the dialog again, so the nested close has no callback left
    // to run. A decision replaces it in onOrganizationDecided.
    dialogOrganizationRequest->setClosedFunc([this] {
        dialogOrganizationRequest->setClosedFunc({});
        dialogOrganizationRequest->closeRequestDialog(false);
        dialogOrganizationRequest->setVisible(false);
    });

    dragCharaSprite = CharaSprite::create();
    rootNode->addChild(dragCharaSprite);
    dragCharaSprite->setVisible(false);
    dragCharaSprite->setScale(DRAG_SPRITE_SCALE);

    scheduleUpdate();
    if (team)
        setTemporaryCurrentUnitData(*team);
    setupEditBox();
    setupButtons();
    // Raised above siblings on the default order, such as the carried dancer's sprite, which was
    // added later and would otherwise be drawn over them.
    for (const char* name : {"pq_Menuwindow", "pq_DialogNode"})
        root[name].setZOrder(1);
}

// The status panel: the team's number and name, its totals and the leader's skill.
void TeamOrganizationNode::setupStatusPanel()
{
    const ui::Element root(rootNode);
    if (Node* holder = root["//pq_TeamStatusNode"]) {
        // Clears whatever the layout holds here, so that only the panel built from
        // STATUS_CSB_FILE_NAME is shown.
        holder->removeAllChildren();
        if (Node* status = LayoutCache::createNode(STATUS_CSB_FILE_NAME)) {
            holder->addChild(status);
            const ui::Element panel(status);
            teamNumberText = panel.find<Text>("//TeamNameNode/pq_TeamNumber");
            teamNameText = panel.find<Text>("//TeamNameNode/pq_TeamName");
            // The index is shared with STATUS_NODES and with the sums in onTeamChanged: 0 to 3 are
            // powers, 4 is hp, 5 heal and 6 luck. Changing the order in one place means changing
            // it in all three.
            for (size_t n = 0; n < statusTexts.size(); ++n)
                statusTexts[n] = panel.find<Text>(fmt::format("//{}/value", STATUS_NODES[n]));
            skillNameText = panel.find<Text>("//LeaderSkillFrame/pq_SkillName");
            skillDescriptionText = panel.find<Text>("//LeaderSkillFrame/pq_SkillDescription");
        }
    }
}

// The team pager, whose arrows pulse to the beat and whose members can be dragged out.
void TeamOrganizationNode::setupPager(int32_t teamIndex)
{
    Node* pagerRoot = ui::Element(rootNode)["//pq_TeamInOrganization"];
    teamSelectParts = make<TeamSelectParts>();
    teamSelectParts->setTouchManager(touchManager);
    for (const char* arrow : {"pq_BackButton", "pq_NextButton"})
        ui::Element(pagerRoot)[arrow].loop(ui::RHYTHM_ANIMATION);
    // The callbacks must be in place before initSetup, which already reports the first team
    // through teamChangedCallback.
    teamSelectParts->scrollStartCallback = [this] { onScrollStarted(); };
    teamSelectParts->teamChangedCallback = [this] { onTeamChanged(); };
    teamSelectParts->unitDragCallback = [this](int32_t unitId, int32_t slot) { onDragFromTeam(unitId, slot); };
    teamSelectParts->initSetup(pagerRoot, teamIndex);
    if (pagerRoot)
        animationIntoBeat.addNodesByRoot(pagerRoot, ui::RHYTHM_ANIMATION, false);
}

void TeamOrganizationNode::setupStrip(const std::vector<int32_t>& members)
{
    unitIconScrollParts = make<UnitIconHorizontalScrollParts>();
    unitIconScrollParts->setTouchManager(touchManager);
    unitIconScrollParts->setDialogSortCharacter(dialogSortCharacter);
    unitIconScrollParts->isEnablePriorUnitList = true;
    unitIconScrollParts->setEnableGrayOutSelectUnit(true);
    // One list greys the team's members, the other puts them at the front. Both are set before
    // initSetup, so the strip has them when it is built.
    unitIconScrollParts->setGrayoutUnitIdList(members);
    unitIconScrollParts->setIconOrderPriorUnitList(members);
    if (Node* strip = ui::Element(rootNode)["//pq_CharaListNode"]) {
        unitIconScrollParts->initSetup(strip, EffectiveIconEnable_All);
        animationIntoBeat.addNodesByRoot(strip, ui::RHYTHM_ANIMATION, false);
    }
    unitIconScrollParts->iconSwipedUpFunc = [this](int32_t unitId) { onDragFromList(unitId); };
}

void TeamOrganizationNode::setupEditBox()
{
    Node* nameNode = rootNode->tryFind("//TeamNameNode");
    if (!nameNode)
        return;
    // The box lies where the name label is and stays empty outside editing, so that the label
    // shows the name; editBoxEditingDidBegin hides the label while the player types.
    editBox = EditBox::create(EDIT_BOX_SIZE);
    if (teamNameText) {
        editBox->setAnchorPoint(teamNameText->getAnchorPoint());
        editBox->setPosition(teamNameText->getPosition());
    }
    editBox->setFont(FONT, EDIT_BOX_FONT_SIZE);
    editBox->setMaxLength(EDIT_BOX_MAX_LENGTH);
    editBox->setInputMode(EditBox::InputMode::SingleLine);
    editBox->setPlaceholder(messageText(MESSAGE_NAME_PLACEHOLDER));
    editBox->setTextColor(Rgba(NAME_COLOR, 255));
    editBox->setPlaceholderColor(Rgba(PLACEHOLDER_COLOR, 255));
    editBox->setDelegate(this);
    nameNode->addChild(editBox);
    setEditBox();

    // The brush opens the keyboard; a press that closed it does not open it again.
    if (auto* brush = nameNode->tryFind<Widget>("pq_BrushButton")) {
        buttons.add(brush);
        brush->setOnTouch([this](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Began) {
                // wasEditBoxOpening is the state at the last update. If this very press closed the
                // keyboard, isEditBoxOpening is already false but the older copy is still true, so
                // the press is not valid and its end opens nothing. After the next update a new
                // press works again.
                isBrushTouchValid = !wasEditBoxOpening;
                return;
            }
            if (phase != TouchPhase::Ended)
                return;
            if (isBrushTouchValid && editBox) {
                // The hint belongs to editing only; setEditBox takes it away again so that it does
                // not lie over the label.
                editBox->setPlaceholder(messageText(MESSAGE_NAME_PLACEHOLDER));
                editBox->beginEditing();
                isEditBoxOpening = true;
            }
            isBrushTouchValid = false;
        });
    }
}

void TeamOrganizationNode::setupButtons()
{
    const ui::Element root(rootNode);
    omakaseButton = buttons.wire(root.optional("//pq_OmakaseButton/Button"),
                                 [this] {
                                     events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
                                     if (dialogOrganizationRequest) {
                                         dialogOrganizationRequest->setVisible(true);
                                         dialogOrganizationRequest->openDialog();
                                     }
                                     // During the first-time lesson the team is filled by itself only once.
                                     if (!tutorialEnded() && omakaseButton)
                                         omakaseButton->setEnabled(false);
                                 },
                                 {.sound = SE_NONE, .grow = Grow::Parent});
    buttons.wire(root.optional("//pq_StrengButton/Button"),
                 [this] {
                     if (strengthenButtonFunc)
                         strengthenButtonFunc();
                 },
                 {.sound = SE_SYS_OK, .grow = Grow::Parent});
}

void TeamOrganizationNode::update(float dt)
{
    // Copied once per frame, so that the value lags behind isEditBoxOpening; the brush's press
    // depends on that delay.
    wasEditBoxOpening = isEditBoxOpening;
    if (unitIconScrollParts)
        unitIconScrollParts->updateShowCondition(dt);
    animationIntoBeat.update(dt);
}

// The shown team

void TeamOrganizationNode::refreshLeaderSkill(const TeamData& team)
{
    const ConstData& data = *ConstData::getInstance();
    const UnitData* leader = AccountData::getInstance()->getUnitDataFromUBID(team.unit_no[LEADER_SLOT]);
    const UnitDataBase* master = leader ? data.getUnitBase(leader->m_unit_id) : nullptr;
    // An unknown leader, missing master data or an ability id of 0 leaves this null and brings up
    // the texts for no skill. An ability implies a leader, so leader_skill_level can be read below
    // without another check.
    const AbilityDataBase* ability =
        master && master->ability_id > 0 ? data.getAbilityBase(master->ability_id) : nullptr;
    if (skillNameText)
        skillNameText->setString(ability ? ability->getName(leader->leader_skill_level)
                                         : messageText(MESSAGE_NO_LEADER_SKILL));
    if (skillDescriptionText) {
        if (ability) {
            StringFormatter formatter;
            formatter.replaceAndSetLetterFormat(
                skillDescriptionText, StringFormatter().replaceAbilityText(ability, leader->leader_skill_level));
        } else {
            skillDescriptionText->setString(messageText(MESSAGE_NO_LEADER_SKILL_TEXT));
        }
    }
    // Runs after both strings are set, so that the new texts are the ones fitted.
    ui::fitShownText(skillNameText, LEADER_NAME_SIZE);
    ui::fitShownText(skillDescriptionText, LEADER_TEXT_SIZE);
}

// Brings what surrounds the pager in line with the page it shows: the leader's skill, name,
// number, totals, greyed icons and the account's current team. An index without a team changes
// nothing.
void TeamOrganizationNode::onTeamChanged()
{
    if (!teamSelectParts)
        return;
    const int32_t index = teamSelectParts->getCurrentTeamIndex();
    const TeamData* team = accountTeam(index);
    if (!team)
        return;
    refreshLeaderSkill(*team);
    if (teamNameText)
        teamNameText->setString(team->team_name);
    // Pages count from 0, but the number shown and the account's current team count from 1: page 2
    // appears as 3.
    if (teamNumberText)
        teamNumberText->setString(fmt::format("{}", index + 1));

    std::array<int64_t, 7> sums{};
    for (const int32_t id : membersOf(*team)) {
        const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(id);
        if (!unit)
            continue;
        const UnitDataBase* master = ConstData::getInstance()->getUnitBase(unit->m_unit_id);
        // Attack goes only to the sum of the dancer's own attribute, while hp, heal and luck are
        // added for the whole team. Two dancers of attribute 3 with 120 and 80 and one of
        // attribute 1 with 50 give Fire 200, Water 50, Wind 0 and Earth 0.
        for (size_t n = 0; n < std::size(POWER_ATTRIBUTES); ++n) {
            if (master && master->attribute == POWER_ATTRIBUTES[n])
                sums[n] += unit->attack;
        }
        sums[4] += unit->hp;
        sums[5] += unit->heal;
        sums[6] += unit->luck;
    }
    for (size_t n = 0; n < statusTexts.size(); ++n) {
        // Pads powers to five places and the other sums to four, so a power of 200 gets two
        // leading blanks. Longer numbers are not cut.
        if (statusTexts[n])
            statusTexts[n]->setString(n < 4 ? fmt::format("{:5d}", sums[n]) : fmt::format("{:4d}", sums[n]));
    }

    // Done only when the page really changes, and so before currentTeamIndex is overwritten. Doing
    // it on a refresh of the same page would make an unsaved edit the new reference, and
    // isCurrentTeamEditing would no longer see it.
    if (index != currentTeamIndex)
        setTemporaryCurrentUnitData(*team);
    currentTeamIndex = index;
    // The first call comes while the pager is set up, before the strip exists.
    if (unitIconScrollParts) {
        unitIconScrollParts->setGrayoutUnitIdList(membersOf(*team));
        unitIconScrollParts->updateGrayOutSelectUnit();
    }
    AccountData::getInstance()->setCurrentTeam(index + 1);
}

void TeamOrganizationNode::onScrollStarted()
{
    if (!teamSelectParts || !unitIconScrollParts)
        return;
    // Takes the page from the pager, not from currentTeamIndex, which only onTeamChanged brings up
    // to date.
    const TeamData* team = accountTeam(teamSelectParts->getCurrentTeamIndex());
    const std::vector<int32_t> members = team ? membersOf(*team) : std::vector<int32_t>{};
    unitIconScrollParts->setGrayoutUnitIdList(members);
    unitIconScrollParts->updateGrayOutSelectUnit();
    // Once the player has decided an order in the sort dialog, the members keep their sorted
    // places and only the greying changes.
    if (unitIconScrollParts->isEnablePriorUnitList) {
        unitIconScrollParts->setIconOrderPriorUnitList(members);
        unitIconScrollParts->initUnitIcon(20);
    }
}

// Compares contents and keeps no flag, so an edit taken back by hand, such as two dancers swapped
// and swapped again, no longer counts.
bool TeamOrganizationNode::isCurrentTeamEditing() const
{
    const TeamData* team = accountTeam(currentTeamIndex);
    if (!team)
        return false;
    return team->team_name != temporaryTeamData.team_name || team->unit_no != temporaryTeamData.unit_no;
}

// Works on a copy of all teams and hands the whole list back, so a change reaches the account in
// one piece. With an index outside the list the function passed in is not called.
void TeamOrganizationNode::changeCurrentTeam(const std::function<void(TeamData&)>& change)
{
    std::vector<TeamData> teams = AccountData::getInstance()->getTeams();
    if (currentTeamIndex < 0 || currentTeamIndex >= std::ssize(teams))
        return;
    change(teams[static_cast<size_t>(currentTeamIndex)]);
    AccountData::getInstance()->setTeamData(std::move(teams));
}

void TeamOrganizationNode::refreshStrip()
{
    if (unitIconScrollParts)
        unitIconScrollParts->updateCharaNewIcon(true);
}

// Writes one slot of the shown team, 0 emptying it, and ignores a slot out of range. It does not
// redraw; callers follow it with refreshTeamUI.
void TeamOrganizationNode::setTeamInUnit(int32_t slot, int32_t unitId)
{
    if (slot < 0 || slot >= SLOTS)
        return;
    changeCurrentTeam([&](TeamData& team) { team.unit_no[static_cast<size_t>(slot)] = unitId; });
}

// Puts the carried dancer into the slot dropped on. One write is enough even for a move within the
// team, since onDragFromTeam has already emptied the slot it came from.
void TeamOrganizationNode::execTeamUnitSwap()
{
    setTeamInUnit(dropSlot, dragUnitId);
    if (teamSelectParts)
        teamSelectParts->refreshTeamUI();
    refreshStrip();
}

// Writes both slots in a single change. If 12 is carried from slot 1 onto 30 in slot 3, the call
// is (30, 1, 12, 3): 30 goes to slot 1 and 12 to slot 3.
void TeamOrganizationNode::execTeamUnitSwap(int32_t unitA, int32_t slotI, int32_t unitB, int32_t slotJ)
{
    if (slotI < 0 || slotI >= SLOTS || slotJ < 0 || slotJ >= SLOTS)
        return;
    changeCurrentTeam([&](TeamData& team) {
        team.unit_no[static_cast<size_t>(slotI)] = unitA;
        team.unit_no[static_cast<size_t>(slotJ)] = unitB;
    });
    if (teamSelectParts)
        teamSelectParts->refreshTeamUI();
    refreshStrip();
}

// Puts the carried dancer back where it was taken from. A drag from the strip has written nothing
// to the team yet, so restore is false and there is nothing to undo.
void TeamOrganizationNode::swapCharaDialogExecCanceledFunc(bool restore)
{
    if (!restore)
        return;
    setTeamInUnit(dragFromSlot, dragUnitId);
    if (teamSelectParts)
        teamSelectParts->refreshTeamUI();
}

// Returns the leader to its slot and tells the player why, since the drop would have left the team
// without one.
void TeamOrganizationNode::execTeamSwapMoveLeaderUndo()
{
    setTeamInUnit(dragFromSlot, dragUnitId);
    drawDialogResult(messageText(MESSAGE_LEADER_STAYS_TITLE), messageText(MESSAGE_LEADER_STAYS_TEXT),
                     messageText(MESSAGE_LEADER_STAYS_BUTTON));
    if (teamSelectParts)
        teamSelectParts->refreshTeamUI();
}

void TeamOrganizationNode::drawDialogResult(const std::string& title, const std::string& text,
                                            const std::string& buttonLabel)
{
    // Created on first use and then kept; later messages only change its strings.
    if (!dialogResult) {
        dialogResult = ui::addDialog<DialogResult>(ui::Element(rootNode)["//pq_DialogNode"], touchManager);
        dialogResult->setDecidedFunc([this] { dialogResult->closeDialog(false); });
    }
    dialogResult->setString(title, text, buttonLabel);
    dialogResult->openDialog();
}

// Dragging

void TeamOrganizationNode::showDragSprite(int32_t unitId)
{
    dragCharaSprite->setup(unitId);
    dragCharaSprite->playAnime(DRAG_ANIMATION, false, 1.0f);
    if (Sprite* chara = dragCharaSprite->getCharaSprite())
        chara->setOpacity(DRAG_SPRITE_OPACITY);
}

void TeamOrganizationNode::onDragFromTeam(int32_t unitId, int32_t slot)
{
    // The lesson fills a team from the strip, so taking members out is refused before any state
    // changes.
    if (!tutorialEnded())
        return;
    SoundUtils::playSe(SE_SYS_BSY_SELECT);
    isCharaDragging = true;
    isDragFromTeam = true;
    dragUnitId = unitId;
    dragFromSlot = slot;
    showDragSprite(unitId);
    // The pages hold still under a dancer that is carried, so that the drop lands on the page it was taken from.
    if (teamSelectParts && teamSelectParts->getScrollView())
        teamSelectParts->getScrollView()->setDirection(ScrollView::Direction::None);
    // The slot is emptied in the account as soon as the drag begins. The drop, or the answer to
    // the swap dialog it opens, then has to fill it again or leave the dancer out on purpose.
    setTeamInUnit(slot, 0);
    if (teamSelectParts)
        teamSelectParts->refreshTeamUI();
}

// Leaves the team untouched until the drop. dragFromSlot is not set here and may hold an earlier
// drag's slot, so it counts only together with isDragFromTeam.
void TeamOrganizationNode::onDragFromList(int32_t unitId)
{
    events().dispatch(nsCharaGeki::EVENT_DRAG_BEGAN);
    SoundUtils::playSe(SE_SYS_BSY_SELECT);
    isCharaDragging = true;
    isDragFromList = true;
    dragUnitId = unitId;
    showDragSprite(unitId);
}

void TeamOrganizationNode::onTouchNodeMoved(const Touch& touch)
{
    if (!isCharaDragging)
        return;
    dropPosition = {touch.location.x, touch.location.y - DROP_BELOW_FINGER};
    // dropPosition stays in touch coordinates for the hit tests, while the sprite is placed
    // relative to the design area: with an origin of x = -20, a drop at x = 100 puts it at 120.
    const Vec2 origin = GameApp::getDesignRect().origin;
    dragCharaSprite->setPosition(dropPosition.x - origin.x, dropPosition.y - origin.y);
    // The first move shows the sprite, not the grab, so it does not appear where the last drag
    // left it.
    dragCharaSprite->setVisible(true);
}

void TeamOrganizationNode::openSwapDialog(int32_t firstUnitId, int32_t secondUnitId, std::function<void()> onOk)
{
    if (!dialogSwapChara)
        dialogSwapChara = ui::addDialog<DialogSwapChara>(ui::Element(rootNode)["//pq_DialogNode"], touchManager);
    // The answers act on the drag as it was at the drop: its flags are cleared before the player answers.
    const bool fromTeam = isDragFromTeam;
    const int32_t fromSlot = dragFromSlot;
    const int32_t unitId = dragUnitId;
    // Puts the slot and dancer of this drop back into the members, because
    // swapCharaDialogExecCanceledFunc reads them there and another drag may have changed them. The
    // decided callback does the same before onOk.
    const auto cancel = [this, fromTeam, fromSlot, unitId] {
        dragFromSlot = fromSlot;
        dragUnitId = unitId;
        swapCharaDialogExecCanceledFunc(fromTeam);
    };
    // The dialog is reused, so its callbacks are replaced at each opening; old ones would act on
    // an earlier drop.
    dialogSwapChara->setDecidedFunc([this, fromSlot, unitId, onOk = std::move(onOk)] {
        dragFromSlot = fromSlot;
        dragUnitId = unitId;
        SoundUtils::playSe(SE_SYS_BSY_DECIDE);
        onOk();
    });
    dialogSwapChara->setCanceledFunc([cancel] {
        SoundUtils::playSe(SE_SYS_CANSEL);
        cancel();
    });
    dialogSwapChara->_onClose = cancel;
    dialogSwapChara->setArg(firstUnitId, secondUnitId, EffectiveIconEnable_All);
    dialogSwapChara->openDialog();
}

// Settles a drag in two steps, first against the strip and then against the team. The second runs
// only if the dancer is not in the team, so it is skipped when the first has put the dancer back,
// and also when a dancer from the strip is a member already.
void TeamOrganizationNode::onTouchNodeEnded(const Touch& touch)
{
    if (!isCharaDragging)
        return;
    dropPosition = {touch.location.x, touch.location.y - DROP_BELOW_FINGER};
    const bool ended = tutorialEnded();
    bool swapOpened = false;

    // Back onto the strip.
    int32_t listUnit = -1;
    if (!isDragFromList && unitIconScrollParts &&
        unitIconScrollParts->isUnitIconInBoundingBox(dropPosition, &listUnit) && ended) {
        const TeamData* team = accountTeam(currentTeamIndex);
        const bool inTeam = team && std::ranges::find(team->unit_no, listUnit) != team->unit_no.end();
        // A swap with a member would put the same dancer in two slots, so the carried one simply
        // returns. Its own icon needs a separate test, because its slot was emptied when the drag
        // began and the search cannot find it.
        if (listUnit == dragUnitId || inTeam) {
            setTeamInUnit(dragFromSlot, dragUnitId);
            if (teamSelectParts)
                teamSelectParts->refreshTeamUI();
        } else {
            // Copied, since dragFromSlot may belong to another drag by the time the player
            // answers.
            const int32_t slot = dragFromSlot;
            openSwapDialog(dragUnitId, listUnit, [this, slot, listUnit] {
                setTeamInUnit(slot, listUnit);
                if (teamSelectParts)
                    teamSelectParts->refreshTeamUI();
                refreshStrip();
            });
            // Tells the second step that the empty slot is waiting for the player's answer, so
            // that a leader is not put back while the dialog is still open.
            swapOpened = true;
        }
    }

    // Onto the team.
    if (teamSelectParts && !teamSelectParts->isCurrentTeamInsideUnitUid(dragUnitId)) {
        // Reset so that a slot from an earlier drop cannot pass for this one.
        dropSlot = -1;
        if (teamSelectParts->isCurrentTeamUnitInBoundingBox(dropPosition, &dropSlot)) {
            const TeamData* team = accountTeam(currentTeamIndex);
            const int32_t occupant = team && dropSlot >= 0 ? team->unit_no[static_cast<size_t>(dropSlot)] : 0;
            if (dropSlot < 0 || (!ended && dropSlot != TUTORIAL_SLOT)) {
                events().dispatch(nsCharaGeki::EVENT_DRAG_FAILED);
            } else if (occupant == 0) {
                events().dispatch(nsCharaGeki::EVENT_DRAG_SUCCEEDED);
                SoundUtils::playSe(SE_SYS_BSY_DECIDE);
                // Moving the leader to an empty slot would leave nobody to lead, so it is undone.
                // Moving it onto another dancer is allowed further down, because that dancer takes
                // over the leader's slot.
                if (isDragFromTeam && dragFromSlot == LEADER_SLOT && dropSlot != LEADER_SLOT)
                    execTeamSwapMoveLeaderUndo();
                else
                    execTeamUnitSwap();
            } else {
                // Taken by value because the drag's members are cleared at the end of this method.
                // From the team the two dancers change places; from the strip the carried one
                // replaces the occupant.
                const bool fromTeam = isDragFromTeam;
                const int32_t fromSlot = dragFromSlot;
                const int32_t unitId = dragUnitId;
                const int32_t slot = dropSlot;
                openSwapDialog(occupant, dragUnitId, [this, fromTeam, fromSlot, unitId, slot, occupant] {
                    dropSlot = slot;
                    if (fromTeam)
                        execTeamUnitSwap(occupant, fromSlot, unitId, slot);
                    else
                        execTeamUnitSwap();
                });
            }
        } else if (isDragFromTeam) {
            // Dropping a member away from the team and the strip takes it out, its slot having
            // been emptied at the start of the drag. A leader goes back instead, unless a swap
            // dialog is to settle the matter.
            if (dragFromSlot != LEADER_SLOT || swapOpened)
                refreshStrip();  // the dancer stays out of the team
            else
                execTeamSwapMoveLeaderUndo();
        }
    }

    lastDragFromTeam = isDragFromTeam;
    // Undoes the lock that onDragFromTeam put on the pages; after a drag from the strip it changes
    // nothing.
    if (teamSelectParts && teamSelectParts->getScrollView())
        teamSelectParts->getScrollView()->setDirection(ScrollView::Direction::Horizontal);
    if (unitIconScrollParts)
        unitIconScrollParts->stopAutoScroll();
    isCharaDragging = false;
    isDragFromTeam = false;
    isDragFromList = false;
    dragCharaSprite->setVisible(false);
}

// The automatic organisation

void TeamOrganizationNode::onOrganizationDecided()
{
    // Set only on a decision and run by the close that follows, so the team is filled once the
    // window is gone. The dialog's cancel paths clear the callback and never get there.
    dialogOrganizationRequest->setClosedFunc([this] { onOrganizationClosed(); });
    dialogOrganizationRequest->closeDialog(false);
}

void TeamOrganizationNode::onOrganizationClosed()
{
    events().dispatch(nsCharaGeki::EVENT_BUTTON_TAPPED);
    const std::array<int32_t, 4> ids = dialogOrganizationRequest->getRequestOrganization();
    // Only a proposal without anyone counts as a failure; 12, 0, 0, 0 is still passed on to the
    // pager.
    if (std::ranges::all_of(ids, [](int32_t id) { return id < 1; })) {
        // The dialog is already hidden at this point, so the call returns early and does not run
        // this method again.
        dialogOrganizationRequest->closeRequestDialog(false);
        drawDialogResult(NOBODY_TITLE, NOBODY_TEXT, NOBODY_BUTTON);
        return;
    }
    if (teamSelectParts)
        teamSelectParts->setCurrentTeamUnits(ids);
    refreshStrip();
}

// The team's name

std::string TeamOrganizationNode::eraseStringEmoziAndFrontBehindSpace(const std::string& text)
{
    // Trims last, so that blanks which come to stand at an end when characters are removed
    // disappear too.
    return DialogInputText::trimBlanks(DialogInputText::removeInvalidCharCode(text, NAME_INPUT_KIND, NAME_LENGTH));
}

// Empties the box after each edit, which also marks the typed text as dealt with for
// finishNameEditing.
void TeamOrganizationNode::setEditBox()
{
    if (!editBox)
        return;
    editBox->setText("");
    editBox->setPlaceholder("");
}

void TeamOrganizationNode::editBoxEditingDidBegin(EditBox*)
{
    SoundUtils::playSe(SE_SYS_OK);
    if (teamNameText)
        teamNameText->setVisible(false);
}

void TeamOrganizationNode::editBoxTextChanged(EditBox*, const std::string&) {}

// Runs for both the end of editing and the return callback. Whichever comes second finds the box
// already emptied, so the name is not saved twice. Typing nothing keeps the old name, and so does
// a text of blanks alone, which also brings up a message.
void TeamOrganizationNode::finishNameEditing(bool withSound)
{
    const std::string typed = editBox ? editBox->getText() : std::string();
    if (!typed.empty()) {
        // Checked again after cleaning, because a text that was not empty may have nothing left,
        // and an empty name must not reach the account.
        const std::string name = eraseStringEmoziAndFrontBehindSpace(typed);
        if (!name.empty()) {
            changeCurrentTeam([&name](TeamData& team) { team.team_name = name; });
            if (teamNameText)
                teamNameText->setString(name);
            if (withSound)
                SoundUtils::playSe(SE_SYS_OK);
        } else {
            drawDialogResult(messageText(MESSAGE_EMPTY_NAME_TITLE), messageText(MESSAGE_EMPTY_NAME_TEXT),
                             messageText(MESSAGE_EMPTY_NAME_BUTTON));
            if (withSound)
                SoundUtils::playSe(SE_SYS_CANSEL);
        }
    } else if (withSound) {
        SoundUtils::playSe(SE_SYS_CANSEL);
    }
    // Makes up for editBoxEditingDidBegin, which hid the label; it happens whether or not the name
    // was accepted.
    if (teamNameText)
        teamNameText->setVisible(true);
    setEditBox();
}

void TeamOrganizationNode::editBoxEditingDidEnd(EditBox*)
{
    finishNameEditing(true);
}

void TeamOrganizationNode::editBoxReturn(EditBox*)
{
    finishNameEditing(false);
    // wasEditBoxOpening stays true until the next update, which is how the brush recognises a
    // press that closed the keyboard.
    isEditBoxOpening = false;
}

// The lock

bool TeamOrganizationNode::getTouchAction() const
{
    // The node keeps no lock state of its own: these methods pass on to buttons, which
    // setTouchManager gave the screen's touch manager.
    return buttons.getTouchAction();
}

void TeamOrganizationNode::setTouchAction(bool touching)
{
    buttons.setTouchAction(touching);
}

void TeamOrganizationNode::touchButtonBegan(Node* node)
{
    buttons.touchButtonBegan(node);
}

void TeamOrganizationNode::touchButtonEnd(Node* node)
{
    buttons.touchButtonEnd(node);
}
