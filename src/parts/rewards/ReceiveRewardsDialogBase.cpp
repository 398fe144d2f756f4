/*
 * Runs the shared reward dialog, from its hidden roots to the icons in the scroll. setup registers
 * the callbacks, setArg stores what to show, and the scroll machine, driven by update, calls
 * _build when the contents are due. _build loads the layout once, fills in the texts and sizes the
 * list, then _buildIcons replaces the icons and tells the derived dialog through the hooks. The
 * touchpad state feeds both the row hook and the detail popups, which need to know whether the
 * list is moving.
 */
#include "parts/rewards/ReceiveRewardsDialogBase.h"

#include "base/platform/UserPreferences.h"
#include "chrome/MenuNode.h"
#include "engine/layout/Timeline.h"
#include "ui/Ui.h"
#include "ui/dialogs/GeneratedLayout.h"
#include "ui/dialogs/ScrollDialogSteps.h"
#include "ui/pemo/nodes/NodeHelpers.h"
#include "ui/pemo/rewards/Rewards.h"
#include "ui/pemo/saves/Knowledge.h"
#include "ui/pemo/touch/TouchCovers.h"

#include <cmath>

using namespace engine;

namespace {

constexpr const char* NAMELESS = "namelessNode";
constexpr Vec2 PLAIN_FIRST_TEXT_POSITION{320, 725};

}  // namespace

void ReceiveRewardsDialogBase::setup()
{
    scheduleUpdate();
    _contentNode = ui::addDialogRoots(*this, _content).root;
    setName(_grid.setsSecondText ? "DialogReceiveRewards" : "DialogLargeReceiveRewards");
    // Stays hidden until the dialog is shown; closeSomething takes a hidden content node to mean
    // that there is nothing to close.
    _contentNode->setVisible(false);
    _scroll.onBuild([this] { _build(); });
    _scroll.onClosing([this] {
        // Calls a copy, so the callback may replace closedFunc or release the dialog while it is
        // still running.
        if (const auto closed = closedFunc)
            closed();
    });
    _scroll.setSound(_grid.soundsOnOpening);

    const ui::Element conductor = LayoutCache::createNodeAndTimeline(CONDUCTOR_FILE);
    if (conductor) {
        conductor.hide();
        addChild(conductor);
        // The looping timeline of this hidden node leads the conductor that _buildIcons hands to
        // the reward icons.
        if (Timeline* leader = LayoutCache::getTimelineFromNode(conductor.optional("Node"))) {
            leader->play("loop", true);
            _conductor.setLeader(leader);
        }
    }
}

void ReceiveRewardsDialogBase::setArg(Mode mode, const std::vector<MissionRewardData>& rewards, ServerAPICall* call)
{
    _arg.isSet = true;
    _arg.mode = mode;
    _arg.rewards = rewards;
    setServerAPICall(call);
}

void ReceiveRewardsDialogBase::setArgWithText(Mode mode, const std::vector<MissionRewardData>& rewards,
                                              const std::string& title, const std::string& text1,
                                              const std::string& text2, ServerAPICall* call)
{
    // Stores the common part first; the texts are kept apart and applied in _build only when
    // withText is set.
    setArg(mode, rewards, call);
    _arg.withText = true;
    _arg.title = title;
    _arg.text1 = text1;
    _arg.text2 = text2;
}

// Works from the top down: an open detail popup goes first, and the dialog itself only on a later
// call. True means that the request was used up here, false that the content is not showing.
bool ReceiveRewardsDialogBase::closeSomething()
{
    if (_details.closeSomething())
        return true;
    if (isSomethingBusy())
        return true;
    if (!_contentNode || !_contentNode->isVisible())
        return false;
    // Names the base explicitly, because this class's own closeDialog does nothing and the dialog
    // would stay open.
    DialogBase::closeDialog(false);
    return true;
}

void ReceiveRewardsDialogBase::closeDialog(bool /*force*/) {}

ui::ListGrid ReceiveRewardsDialogBase::_listGrid() const
{
    return {.lines = _grid.columns,
            .pitch = {_grid.columnWidth, _grid.rowHeight},
            .first = {_grid.firstX, _grid.topOffset},
            .extra = _grid.innerBase};
}

float ReceiveRewardsDialogBase::innerHeightFor(size_t count) const
{
    return _listGrid().lengthFor(static_cast<int32_t>(count), 0);
}

Vec2 ReceiveRewardsDialogBase::iconPosition(size_t index, float innerHeight) const
{
    return _listGrid().position(static_cast<int32_t>(index), innerHeight, 0);
}

Node* ReceiveRewardsDialogBase::_find(const std::string& name)
{
    return Pemo::findNodeByName(_layout, name, &_nodes);
}

void ReceiveRewardsDialogBase::_buildLayout()
{
    _layout = LayoutCache::createNodeAndTimeline(_grid.layout);
    if (!_layout)
        return;
    _contentNode->addChild(_layout);
    // The callback reads _wasAtRest when it is called, so it reports the list's movement as of the
    // latest update.
    _details.setup(_contentNode, &_detailLock, getServerAPICall(), [this] { return !_wasAtRest; }, {});
    ui::moveIntoGeneratedLayout(_layout, _nodes, {"fade", _grid.frameName, "Panel"}, "Panel/Node");

    // Null when the node is absent or not a ScrollView; then no icon container is made and
    // _buildIcons stops early.
    _list = dynamic_cast<ScrollView*>(_find("pq_ScrollView"));
    if (_list) {
        _touchpad.setUiParts(_list);
        _touchpad.vertical = true;
        _touchpad.reversed = true;  // row 0 at the top
        _touchpad.engineInertia = true;
        _touchpad.stepSize = _grid.rowHeight;
        // Scrolling is held back while the list or the dialog is hidden, or while the menu window
        // is drawn over it. The menu is optional.
        _touchpad.blocked = [this] {
            return !_list->isVisible() || !isVisible() || (_menu && _menu->isDrawMenuWindow());
        };
        Pemo::setupScrollbar(_list, {0, 0});
        _list->setInnerSize(_list->getContentSize());
        // The icons get a container of their own, so that a new showing can remove them without
        // touching the list's other children.
        _iconContainer = Node::create();
        _iconContainer->setName(NAMELESS);
        _list->addChild(_iconContainer);
    }

    if (auto* ok = dynamic_cast<Widget*>(_find("Button"))) {
        NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(ok, _find("pq_OKButton"), nullptr,
                                                                          [this](Widget*, TouchPhase phase) {
                                                                              // A touch is refused until the scroll is fully open,
                                                                              // so OK cannot close a dialog that is still opening
                                                                              // or is already closing.
                                                                              if (!_scroll.isOpen())
                                                                                  return false;
                                                                              if (phase == TouchPhase::Ended) {
                                                                                  SoundUtils::playSe(SE_SYS_OK);
                                                                                  _scroll.close();
                                                                              }
                                                                              return true;
                                                                          });
    }
    // Removing the layout's close button leaves OK and closeSomething as the ways out; a layout
    // without one is accepted.
    if (Node* close = Pemo::tryFindNodeByName(_layout, "CloseButton"))
        close->removeFromParent();
}

void ReceiveRewardsDialogBase::_build()
{
    // Only the first showing loads the layout. If loading fails, _layout stays null and the next
    // build tries again.
    if (!_layout)
        _buildLayout();
    if (!_layout)
        return;

    const ui::Element title(_find("TitleText"));
    if (_arg.mode == MODE_CONGRATULATION) {
        title.setMessage(MESSAGE_CONGRATULATION_TITLE);
        ui::Element(_find("Congratulations_bg")).show();
        if (_grid.setsSecondText)
            ui::Element(_find("Text_2")).setMessage(MESSAGE_CONGRATULATION_TEXT);
    } else if (_arg.mode == MODE_PLAIN && _grid.setsSecondText) {
        ui::Element(_find("Congratulations_bg")).hide();
        ui::Element(_find("Text_1")).setPosition(PLAIN_FIRST_TEXT_POSITION);
    }
    // Comes after the mode's messages, so the caller's title and texts replace them.
    if (_arg.withText) {
        title.setText(_arg.title);
        ui::Element(_find("Text_1")).setText(_arg.text1);
        ui::Element(_find("Text_2")).setText(_arg.text2);
    }
    if (_list) {
        // The height must be set before _buildIcons, which reads it back to place the icons. The
        // list then returns to its start, as an earlier showing may have left it scrolled.
        _list->setInnerSize({_list->getInnerSize().width, innerHeightFor(_arg.rewards.size())});
        _touchpad.setScrollValue(0);
    }
    _buildIcons();
}

void ReceiveRewardsDialogBase::_buildIcons()
{
    Pemo::RewardKnowledge knowledge;
    knowledge.readUp(Pemo::RewardKnowledge::KEY);
    if (!_iconContainer)
        return;
    // The old icons go first and the hook follows at once, so a derived dialog drops its pointers
    // before new icons are placed.
    _iconContainer->removeAllChildren();
    onIconsCleared();
    // A short list stands at the top of a view that is taller than it.
    const float innerHeight = std::max(innerHeightFor(_arg.rewards.size()), _list ? _list->getInnerSize().height : 0.f);
    for (size_t index = 0; index < _arg.rewards.size(); ++index) {
        const MissionRewardData& reward = _arg.rewards[index];
        const Pemo::KnownRewardIdentifier identifier{
            Pemo::KnownRewardIdentifier::getKnownRewardIdentifierTypeFromMissionRewardDataRewardType(reward.objectType),
            reward.objectId};
        // Asked before fix() below, so a reward shown for the first time still gets an icon marked
        // as new.
        const bool wasKnown = knowledge.isKnown(identifier, false);
        Node* icon =
            Pemo::createRewardIconNode(reward.objectType, reward.objectId, reward.num, false, !wasKnown, &_conductor);
        // A reward without an icon is skipped, but its index still counts: its place stays empty
        // and the later icons do not move up.
        if (!icon)
            continue;
        _iconContainer->addChild(icon);
        Pemo::disableAllSwallowers(icon);
        // Once shown it counts as known, also for the popup that the icon opens.
        knowledge.fix();
        const bool isKnown = knowledge.isKnown(identifier, false);
        _details.createTouchableCoverWidget(reward.objectType, reward.objectId, reward.num, !isKnown, icon, true);
        icon->setPosition(iconPosition(index, innerHeight));
        if (_grid.iconScale > 0)
            icon->setScale(_grid.iconScale);
        // Row and column come from the index: with 5 columns, index 7 gives row 1, column 2. The
        // column count must not be 0.
        onIconPlaced(icon, static_cast<int32_t>(index / _grid.columns), static_cast<int32_t>(index % _grid.columns));
    }
    onIconsBuilt();
    // Saves the knowledge once, after the whole list, so that these rewards are no longer new at
    // the next showing.
    knowledge.writeDown();
}

void ReceiveRewardsDialogBase::update(float dt)
{
    // The closed function may take the dialog's owner, and the dialog with it, off the screen.
    const Ref<ReceiveRewardsDialogBase> held = this;
    // The frame's timeline exists only once the layout is loaded; until then the scroll machine is
    // given null.
    Timeline* frame = _layout ? LayoutCache::getTimelineFromNode(_find(_grid.frameName)) : nullptr;
    _scroll.update(dt, _contentNode, _layout, frame);
    if (_list) {
        _touchpad.update(dt);
        // Follows the touchpad's update, so the hook reads the position of this frame and not the
        // one before.
        onListMoved();
        // A finger that has not dragged is still a tap.
        _wasAtRest = !_touchpad.isScrolling() || _touchpad.isTapCandidate();
    }
}
