/*
 * Loads the comparison layout, fills its two columns and closes it again on a button, the shade or
 * the back key. setup hangs _onBuild and onClosing on the scroll machine, which update then drives
 * frame by frame. _onBuild loads the layout the first time only, but asks units() and refills both
 * columns on each run. The columns are therefore reused, and _fill has to set everything that an
 * earlier pair of units may have left behind.
 */
#include "parts/swap/DialogSwapCharaBase.h"

#include "base/text/StringFormatter.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Text.h"
#include "ui/Ui.h"
#include "ui/dialogs/GeneratedLayout.h"
#include "ui/dialogs/ScrollDialogSteps.h"
#include "ui/icons/chara/CharaIconNode.h"
#include "ui/pemo/text/Names.h"
#include "ui/text/FittedText.h"

#include <string>

using namespace engine;

namespace {

constexpr const char* NAMELESS = "namelessNode";
// In the order of units(): its element 0 fills the first of these nodes, element 1 the second.
constexpr const char* COLUMNS[] = {"pq_DeatilNode01", "pq_DeatilNode02"};

enum TextScreen : int32_t { SKILL_NAME = 13, SKILL_TEXT = 14, LEADER_NAME = 15, LEADER_TEXT = 16 };

}  // namespace

void DialogSwapCharaBase::setup()
{
    scheduleUpdate();
    _root = ui::addDialogRoots(*this, _content).root;
    _scroll.onBuild([this] { _onBuild(); });
    _scroll.onClosing([this] { onClosing(); });
    setName(dialogName());
    // closeSomething returns false while the root is hidden, so the back key does nothing before
    // the dialog appears.
    _root->setVisible(false);
    onBackKey([this] { closeSomething(); });
}

// Returns whether there was something to close; true means that the closing was asked for, not
// that it has finished.
bool DialogSwapCharaBase::closeSomething()
{
    if (!_root || !_root->isVisible())
        return false;
    // Names the base class on purpose: this class's own closeDialog calls closeSomething, so an
    // unqualified call would recurse without end.
    DialogBase::closeDialog(false);
    return true;
}

void DialogSwapCharaBase::_build()
{
    // If the layout can't be loaded, _layout stays null and _onBuild tries again on its next run.
    _layout = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME);
    if (!_layout)
        return;
    _root->addChild(_layout);
    _layout->setVisible(false);
    ui::Element(Pemo::findNodeByName(_layout, "TitleText", &_nodes)).setMessage(MESSAGE_TITLE);
    for (size_t i = 0; i < _columns.size(); ++i)
        _findColumn(_columns[i], COLUMNS[i]);
    _wireButtons();
    // Comes after the lookups above, so that their paths are resolved in the tree as it was
    // loaded.
    ui::moveIntoGeneratedLayout(_layout, _nodes, {"fade", NODE_NAME_FRAME, "Panel"},
                                "/Node/pq_ScrollFrame_XL/Panel/Node");
}

// Resolves the elements of one column once, for _fill to reuse. The paths are relative to the
// column's node, so the same "HpNode/pq_HpCountText" gives the first or the second character's HP
// depending on the path passed in.
void DialogSwapCharaBase::_findColumn(Column& column, const std::string& path)
{
    const ui::Element node = Pemo::findNodeByName(_layout, path, &_nodes);
    column.power = node["PowerNode/pq_PowerCountText"];
    column.hp = node["HpNode/pq_HpCountText"];
    column.heart = node["HeartNode/pq_HeartCountText"];
    column.luck = node["LuckNode/pq_LuckCountText"];
    column.skillIcon = node["SkillNode/SkillIconNode/pq_SkillIcon"];
    column.skillName = node["SkillNode/pq_SkillName"];
    column.skillCharge = node["SkillNode/pq_Charge"];
    column.skillText = node["SkillNode/pq_SkillDiscription"];
    column.skillLevel = node["SkillNode/pq_SkillLevel"];
    column.skillLevelMax = node["SkillNode/pq_SkillLevelMAX"];
    column.leaderName = node["LeaderSkillNode/pq_SkillName"];
    column.leaderText = node["LeaderSkillNode/pq_SkillDiscription"];
    column.leaderLevel = node["LeaderSkillNode/pq_SkillLevel"];
    column.leaderLevelMax = node["LeaderSkillNode/pq_SkillLevelMAX"];
    column.noSkillText = node["NoSkillNode/pq_SkillDiscription"];
    column.noLeaderText = node["NoLeaderSkillNode/pq_SkillDiscription"];
    column.noSkill = node["NoSkillNode"];
    column.noLeader = node["NoLeaderSkillNode"];
    column.skill = node["SkillNode"];
    column.leader = node["LeaderSkillNode"];
    // The stand-in gives its place to a holder of a real icon.
    Node* standIn = node["pq_charaIcon"];
    if (!standIn)
        return;
    Node* holder = Node::create();
    holder->setName(NAMELESS);
    holder->setPosition(standIn->getPosition());
    holder->setAnchorPoint(standIn->getAnchorPoint());
    holder->setScale(standIn->getScaleX(), standIn->getScaleY());
    holder->setRotation(standIn->getRotation());
    holder->setLocalZOrder(standIn->getLocalZOrder());
    holder->setOpacity(standIn->getOpacity());
    standIn->getParent()->addChild(holder);
    standIn->setVisible(false);
    column.icon = CharaIconNode::create();
    column.icon->initSetup();
    holder->addChild(column.icon);
}

void DialogSwapCharaBase::_wireButtons()
{
    // Takes the callback by pointer, so a press runs whatever the member holds at that moment,
    // even if it was set after the layout was built. An empty animated name means that no node is
    // handed over to grow with the press.
    const auto wire = [this](const std::string& path, const std::string& animated, Callback* callback, bool sounds) {
        auto* button = Pemo::findNodeByName<Widget>(_layout, path, &_nodes);
        if (!button)
            return;
        Node* grows = animated.empty() ? nullptr : Pemo::findNodeByName(_layout, animated, &_nodes);
        NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(
            button, grows, nullptr, [this, callback, sounds](Widget*, TouchPhase phase) {
                // Presses count only while the scroll machine reports the window open, so a second
                // press during the closing can't run a callback again.
                if (!_scroll.isOpen())
                    return false;
                if (phase == TouchPhase::Ended)
                    _close(*callback, sounds);
                return true;
            });
    };
    wire("OkButton/BgButton", "OkButton", &_onDecided, false);
    wire("NoButton/BgButton", "NoButton", &_onCanceled, false);
    wire("CloseButton", {}, &_onClose, playsCloseSound());
    wire("fade", {}, &_onClose, playsCloseSound());
}

// Runs the callback first, while the dialog is still up, then the sound and the closing. Members
// are used after the callback, so it must leave the dialog alive. An empty callback still lets the
// dialog close.
void DialogSwapCharaBase::_close(const Callback& callback, bool sounds)
{
    if (callback)
        callback();
    if (sounds)
        SoundUtils::playSe(SE_SYS_CANSEL);
    DialogBase::closeDialog(false);
}

void DialogSwapCharaBase::_fill(Column& column, const UnitData* unit)
{
    // A missing unit and a unit id without a master record both end in a null master, and so in
    // the same empty column.
    const UnitDataBase* master = unit ? ConstData::getInstance()->getUnitBase(unit->m_unit_id) : nullptr;
    const std::array<ui::Element, 4> values = {column.power, column.hp, column.heart, column.luck};
    if (!master) {
        // Nothing to compare with: the column stays empty.
        for (const ui::Element& value : values)
            value.setText("");
        if (column.icon)
            column.icon->setVisible(false);
        column.skill.setVisible(false);
        column.leader.setVisible(false);
        column.noSkill.setVisible(false);
        column.noLeader.setVisible(false);
        return;
    }
    const int32_t id = unit->m_unit_id;
    if (column.icon) {
        column.icon->setVisible(true);
        column.icon->setupIconOnly(id);
        column.icon->setupNewIconOnly(false);
        column.icon->setupParamaterOnly(std::to_string(unit->unit_level), true);
        column.icon->setupEffectiveIconOnly(_effectiveFlag);
        column.icon->showTypeIcon();
        column.icon->setupCharaTypeOnly(id);
    }
    column.power.setText(unit->attack);
    column.hp.setText(unit->hp);
    column.heart.setText(unit->heal);
    column.luck.setText(unit->luck);

    const ConstData& data = *ConstData::getInstance();
    // An id of 0 or less means no skill and is not looked up. The two setVisible calls below then
    // show exactly one of the skill and no-skill nodes.
    const SkillDataBase* skill = master->skill_id > 0 ? data.getSkillBase(master->skill_id) : nullptr;
    column.skill.setVisible(skill != nullptr);
    column.noSkill.setVisible(skill == nullptr);
    if (skill) {
        ui::fitText(column.skillName, SKILL_NAME, Pemo::getDetailedSkillNameStringFromUnitDataBase(master, 0));
        column.skillLevel.setText(unit->skill_level);
        column.skillLevelMax.setText(unit->getMaxSkillLv());
        // The cost is that of the unit's present skill level, not of the highest one.
        column.skillCharge.setText(skill->getCost(unit->skill_level));
        ui::formatInto(column.skillText, SKILL_TEXT,
                       StringFormatter().replaceSkillText(skill, unit->skill_level, false));
        Texture* icon = NodeUtils::loadSkillIcon(skill->skill_icon);
        // Icon 1 stands in for one that can't be loaded. If that fails too, the sprite keeps the
        // texture it has.
        if (!icon)
            icon = NodeUtils::loadSkillIcon(1);
        if (auto* sprite = column.skillIcon.as<Sprite>(); sprite && icon)
            sprite->setTexture(icon);
    } else {
        column.noSkillText.setMessage(MESSAGE_NO_SKILL);
    }
    // Same rule as for the skill above: one of the two leader nodes is shown, chosen by whether a
    // record was found.
    const AbilityDataBase* leader = master->ability_id > 0 ? data.getAbilityBase(master->ability_id) : nullptr;
    column.leader.setVisible(leader != nullptr);
    column.noLeader.setVisible(leader == nullptr);
    if (leader) {
        ui::fitText(column.leaderName, LEADER_NAME, Pemo::getDetailedAbilityNameStringFromUnitDataBase(master, 0));
        column.leaderLevel.setText(unit->leader_skill_level);
        column.leaderLevelMax.setText(unit->getMaxAbilityLv());
        ui::formatInto(column.leaderText, LEADER_TEXT,
                       StringFormatter().replaceAbilityText(leader, unit->leader_skill_level));
    } else {
        column.noLeaderText.setMessage(MESSAGE_NO_LEADER_SKILL);
    }
}

void DialogSwapCharaBase::_onBuild()
{
    if (!_layout)
        _build();
    const std::array<const UnitData*, 2> shown = units();
    for (size_t i = 0; i < _columns.size() && _layout; ++i)
        _fill(_columns[i], shown[i]);
    // Runs even when the layout failed to load, so an override has to cope with a null _layout.
    onOpening();
}

void DialogSwapCharaBase::update(float dt)
{
    // The frame's timeline is looked up on each update, because there is none until _onBuild has
    // loaded the layout.
    Timeline* frame = _layout
                          ? LayoutCache::getTimelineFromNode(Pemo::tryFindNodeByName(_layout, NODE_NAME_FRAME, &_nodes))
                          : nullptr;
    _scroll.update(dt, _root, _layout, frame);
}
