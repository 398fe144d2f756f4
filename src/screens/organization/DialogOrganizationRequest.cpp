/*
 * Builds the window in which the player narrows the account's dancers by attribute, picks one
 * value to order them by and gets a proposal of up to four. The buttons wired in setup write to
 * nallowBitFlagAttribute and requestCondition, and getRequestOrganization reads both. Deciding
 * only tells the owner, who then closes the window. An ordinary close of a visible window runs
 * _closedFunc, while the close button, the fade and the back key clear that callback first, so a
 * cancel never looks like a decision.
 */
#include "screens/organization/DialogOrganizationRequest.h"

#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/widgets/Widget.h"
#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

#include <fmt/format.h>

#include <algorithm>

using namespace engine;

namespace {

using Self = DialogOrganizationRequest;

constexpr Rgb CHOSEN{255, 255, 255};
constexpr Rgb NOT_CHOSEN{180, 180, 180};

// Ties a button's holder node in the layout to its bit in the filter. The bit also becomes the
// button's tag, by which updateNallowBitFlagAttribute finds the node again.
struct Holder {
    const char* name;
    uint32_t tag;
};

constexpr Holder ATTRIBUTES[] = {{"WaterButton", 1}, {"WindButton", 2}, {"FireButton", 4}, {"SoilButton", 8}};
// Indexed by eREQUEST_CONDITIONS, so the order must follow the enum: entry 4 is PowerButton, and
// REQUEST_POWER is 4.
constexpr const char* CONDITIONS[] = {"TotalPowerButton", "RarelityButton", "LevelButton", "HPButton",
                                      "PowerButton",      "HeartButton",    "LuckButton"};

// Turns an attribute from 1 to 4 into its filter bit: 3 gives 1 << 2 = 4, the tag of FireButton.
// Other values give 0, which passes no filter, so such a dancer is not proposed.
uint32_t attributeBit(int32_t attribute)
{
    return attribute >= 1 && attribute <= 4 ? 1u << (attribute - 1) : 0;
}

int64_t orderKey(int32_t condition, const UnitData& unit)
{
    switch (condition) {
    // Whole-number division puts rarities such as 50 and 54 on the same step, 5, and leaves their
    // order to the tie-break in sortUnitList.
    case Self::REQUEST_RARITY: return unit.getUnitBase() ? unit.getUnitBase()->rarity / 10 : 0;
    case Self::REQUEST_LEVEL: return unit.unit_level;
    case Self::REQUEST_POWER: return unit.attack;
    case Self::REQUEST_HEART: return unit.heal;
    case Self::REQUEST_LUCK: return unit.luck;
    default: return unit.getTotalPower();  // the total and, as the total, "HP"
    }
}

}  // namespace

DialogOrganizationRequest::DialogOrganizationRequest() = default;
DialogOrganizationRequest::~DialogOrganizationRequest() = default;

void DialogOrganizationRequest::setup()
{
    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_layout)
        return;
    addChild(_layout);
    ui::Element layout(_layout);

    _frame = ui::buildScrollWindow(*this, {.layout = layout,
                                           .frame = "pq_ScrollFrame_M",
                                           .siblings = ui::FrameSiblings::Stay,
                                           .title = messageText(MESSAGE_TITLE),
                                           .lock = getTouchManager(),
                                           .onClose =
                                               [this] {
                                                   SoundUtils::playSe(SE_SYS_CANSEL);
                                                   // Cleared before the close, because
                                                   // closeRequestDialog would otherwise run it and the
                                                   // owner would take the cancel for a finished choice.
                                                   _closedFunc = nullptr;
                                                   closeRequestDialog(false);
                                               }})
                 .frame;

    setupButtons();
    // Must follow setupButtons, since it lights the choices on the nodes gathered there.
    resetRequestSettingParam();

    onBackKey(
        [this] {
            _closedFunc = nullptr;
            closeRequestDialog(false);
        },
        {.sound = SE_NONE, .ownVisibility = true});
    setVisible(false);
}

void DialogOrganizationRequest::setupButtons()
{
    ui::Element layout(_layout);
    _buttons.wire(layout["DecideButton/BgButton"], [this] { decidedFunc(); },
                  {.sound = SE_SYS_BSY_DECIDE, .grow = Grow::Parent});
    _buttons.wire(layout["fade"],
                  [this] {
                      _closedFunc = nullptr;
                      closeRequestDialog(false);
                  },
                  {.sound = SE_SYS_CANSEL, .grow = Grow::None});
    for (const Holder& holder : ATTRIBUTES) {
        Node* node = layout[fmt::format("AttributeNode/{}", holder.name)];
        attributeNodes.push_back(node);
        if (auto* button = node ? node->tryFind<Widget>("Button") : nullptr) {
            button->setTag(static_cast<int32_t>(holder.tag));
            // A press asks for the opposite of what the button shows, so brightness and bit must
            // agree; updateNallowBitFlagAttribute changes both together.
            _buttons.wire(
                button,
                [this, button, bit = holder.tag] { updateNallowBitFlagAttribute(bit, !button->isBright(), true); },
                {.sound = SE_NONE, .grow = Grow::Parent});
        }
    }
    for (int32_t value = 0; value < REQUEST_CONDITION_COUNT; ++value) {
        Node* node = layout[fmt::format("StatusNode/{}", CONDITIONS[value])];
        // Stored even when null, so that a node's position in the list stays equal to its
        // condition value, which updateCondition relies on.
        conditionNodes.push_back(node);
        if (auto* button = node ? node->tryFind<Widget>("Button") : nullptr) {
            button->setTag(value);
            button->setBright(false);
            _buttons.wire(button, [this, value] { updateCondition(value, true); },
                          {.sound = SE_NONE, .grow = Grow::Parent});
        }
    }
    _buttons.wire(layout["ResetButton/BgButton"], [this] { resetRequestSettingParam(); },
                  {.sound = SE_SYS_OK, .grow = Grow::Parent});
}

void DialogOrganizationRequest::openDialog()
{
    // An immediate close resets a dialog that is still open without running _closedFunc.
    closeRequestDialog(true);
    if (!_layout)
        return;
    beginOpening();
    // Only the frame shows while it unrolls. The rest of the layout appears in the callback below,
    // which runs at once when the frame has no timeline.
    for (Node* child : _layout->getChildren())
        child->setVisible(false);
    if (_frame && _frame->getRoot())
        _frame->getRoot()->setVisible(true);
    const auto opened = guarded(this, [this] {
        // A close while the window unrolled has hidden the dialog already; the next opening starts afresh.
        if (_status != STATUS_OPENING)
            return;
        for (Node* child : _layout->getChildren())
            child->setVisible(true);
        finishOpening();
    });
    if (_frame && _frame->getTimeline())
        _frame->playAnim({}, opened);
    else
        opened();
}

// A settled, visible dialog closes by the long way, through closedFunc, and gives true. An
// immediate close, or one during the opening or while the layout has running actions, hides the
// dialog first and so ends in the early return: false, and no callback.
bool DialogOrganizationRequest::closeRequestDialog(bool immediately)
{
    // The window's unrolling runs on the frame, not on the layout: a close while it runs ends the opening at once.
    if (_layout && (immediately || _status == STATUS_OPENING || !_layout->getActions().empty())) {
        _layout->stopAllActions();
        setVisible(false);
        setTouchAction(false);
        if (_status == STATUS_OPENING)
            touchButtonEnd();
    }
    if (!isVisible()) {
        // STATUS_INIT is kept, so a close before the first opening leaves the state as it was.
        if (_status != STATUS_INIT)
            _status = STATUS_CLOSED;
        return false;
    }
    touchButtonBegan();
    closeBeginFunc();
    setVisible(false);
    setTouchAction(false);
    touchButtonEnd();
    // The dialog is hidden and marked closed before the callback runs, so a callback that closes
    // it again meets the early return instead of calling itself without end.
    _status = STATUS_CLOSED;
    closedFunc();
    return true;
}

// Leaves the window open; closing it is up to the owner's callback.
bool DialogOrganizationRequest::decidedFunc()
{
    if (!_onDecided)
        return false;
    _onDecided();
    return true;
}

bool DialogOrganizationRequest::closedFunc()
{
    if (!_layout)
        return false;
    // Calls a copy, because the callback may clear or replace _closedFunc, which would destroy the
    // function while it is still running.
    if (const Callback closed = _closedFunc)
        closed();
    return true;
}

void DialogOrganizationRequest::updateNallowBitFlagAttribute(uint32_t bit, bool on, bool withSound)
{
    const auto found = std::ranges::find_if(attributeNodes, [bit](Node* node) {
        const Widget* button = node ? node->tryFind<Widget>("Button") : nullptr;
        return button && static_cast<uint32_t>(button->getTag()) == bit;
    });
    Node* holder = found != attributeNodes.end() ? *found : nullptr;
    Widget* button = holder ? holder->tryFind<Widget>("Button") : nullptr;
    Node* sprite = holder ? holder->tryFind("Sprite") : nullptr;
    if (on) {
        if (withSound)
            SoundUtils::playSe(SE_SYS_KIRIKAE);
        nallowBitFlagAttribute |= bit;
        if (button)
            button->setBright(true);
        if (sprite)
            sprite->setColor(CHOSEN);
        return;
    }
    // With 12 chosen, switching off 4 leaves 8 and goes through; with 4 alone it would leave 0 and
    // is refused.
    if ((nallowBitFlagAttribute & ~bit) == 0) {
        // at least one attribute always stays chosen
        if (withSound)
            SoundUtils::playSe(SE_SYS_CANSEL);
        return;
    }
    if (withSound)
        SoundUtils::playSe(SE_SYS_KIRIKAE);
    nallowBitFlagAttribute &= ~bit;
    if (button)
        button->setBright(false);
    if (sprite)
        sprite->setColor(NOT_CHOSEN);
}

void DialogOrganizationRequest::updateCondition(int32_t value, bool withSound)
{
    if (withSound)
        SoundUtils::playSe(SE_SYS_KIRIKAE);
    // Repaints each node, so the former choice goes dark without having to be remembered.
    for (int32_t index = 0; index < static_cast<int32_t>(conditionNodes.size()); ++index) {
        Node* holder = conditionNodes[index];
        if (!holder)
            continue;
        if (auto* button = holder->tryFind<Widget>("Button"))
            button->setBright(index == value);
        if (Node* text = holder->tryFind("Text"))
            text->setColor(index == value ? CHOSEN : NOT_CHOSEN);
    }
    requestCondition = value;
}

void DialogOrganizationRequest::resetRequestSettingParam()
{
    requestCondition = REQUEST_TOTAL_POWER;
    nallowBitFlagAttribute = ALL_ATTRIBUTES;
    // The mask is already full here; the calls light the buttons and sprites to match it.
    for (const Holder& holder : ATTRIBUTES)
        updateNallowBitFlagAttribute(holder.tag, true, false);
    updateCondition(REQUEST_TOTAL_POWER, false);
}

void DialogOrganizationRequest::sortUnitList(int32_t condition, std::vector<const UnitData*>& units)
{
    // Larger values come first, and equal ones follow by rising zukan_id, 0 standing in for
    // missing master data. The sort is not stable, so dancers equal in both may come out in either
    // order.
    std::ranges::sort(units, [condition](const UnitData* a, const UnitData* b) {
        const int64_t ka = orderKey(condition, *a);
        const int64_t kb = orderKey(condition, *b);
        if (ka != kb)
            return ka > kb;
        const UnitDataBase* ma = a->getUnitBase();
        const UnitDataBase* mb = b->getUnitBase();
        return (ma ? ma->zukan_id : 0) < (mb ? mb->zukan_id : 0);
    });
}

std::array<int32_t, 4> DialogOrganizationRequest::getRequestOrganization() const
{
    std::vector<const UnitData*> candidates;
    std::vector<const UnitData*> leaders;
    for (const UnitData& unit : AccountData::getInstance()->getUnits()) {
        const UnitDataBase* master = unit.getUnitBase();
        if (!master || (attributeBit(master->attribute) & nallowBitFlagAttribute) == 0)
            continue;
        candidates.push_back(&unit);
        if (master->getIsRoleTypeLeader())
            leaders.push_back(&unit);
    }
    sortUnitList(requestCondition, candidates);
    sortUnitList(requestCondition, leaders);

    std::array<int32_t, 4> team{};
    size_t slot = 0;
    // The best dancer with the leader role goes first even when others rank higher: A, B, C with
    // only B a leader gives B, A, C, 0. Without a leader the best candidate opens the team.
    const UnitData* leader = leaders.empty() ? nullptr : leaders.front();
    if (leader)
        team[slot++] = leader->m_unit_id;
    for (const UnitData* unit : candidates) {
        if (slot >= team.size())
            break;
        // Both lists point to the same records, so comparing pointers is enough to keep the leader
        // from being placed twice.
        if (unit != leader)
            team[slot++] = unit->m_unit_id;
    }
    return team;
}
