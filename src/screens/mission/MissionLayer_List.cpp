// The tabs, the rows in sight and the badges.

#include "engine/widgets/ScrollView.h"
#include "screens/mission/MissionLayer.h"
#include "ui/Ui.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/pemo/rewards/Rewards.h"
#include "ui/pemo/text/Formats.h"
#include "ui/pemo/touch/TouchCovers.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;

namespace {

constexpr Rgba DARK_TEXT{127, 127, 127, 255};
constexpr Rgba LIGHT_TEXT{255, 255, 255, 255};
// Indexed by tab minus one, since TAB_DAILY is 1 and TAB_NONE has no node; the order has to follow
// the Tab enum.
constexpr const char* TAB_NODES[] = {"pq_DailyTab", "pq_SpeedrunTab", "pq_EventTab"};
constexpr const char* BALLOONS[] = {"pq_Balloon_0", "pq_Balloon_1", "pq_Balloon_2"};
constexpr int32_t REWARDS_SHOWN = 3;

// Switches the press and the text colour together, on a holder whose children are named "Button"
// and "Text".
void setButtonLit(const ui::Element& holder, bool lit)
{
    holder["Button"].setUsable(lit);
    holder["Text"].setTextColor(lit ? LIGHT_TEXT : DARK_TEXT);
}

}  // namespace

// The pointer leads into `_sources` itself, so `_shownList` sees each change made to that list.
// TAB_NONE falls to the daily list.
MissionLayer::MissionDataSources::List* MissionLayer::_listOf(int32_t tab)
{
    switch (tab) {
    case TAB_MASTER: return &_sources.master;
    case TAB_EVENT: return &_sources.event;
    default: return &_sources.daily;
    }
}

void MissionLayer::_switchTab()
{
    if (_requestedTab == _shownTab)
        return;
    // Kept so that `_rebuildList` can file the scroll place under the tab being left.
    _previousTab = _shownTab;
    _shownTab = _requestedTab;
    _listChanged = true;
    _shownList = _listOf(_shownTab);
    for (int32_t tab = TAB_DAILY; tab <= TAB_EVENT; ++tab)
        ui::Element(_node(TAB_NODES[tab - 1])).setVisible(tab == _shownTab);
}

void MissionLayer::_rebuildList()
{
    if (!_listChanged || !_list)
        return;
    _listChanged = false;
    // Has to come before the touchpad is moved below, as it still holds the place in the list
    // being left. On the first list there is no previous tab and nothing to keep.
    if (_previousTab != TAB_NONE)
        _savedScroll[static_cast<size_t>(_previousTab - 1)] = _touchpad.getSelectedValue(true);
    _touchpad.stepSize = ROW_HEIGHT;
    const auto count = static_cast<float>(_shownList->size());
    // Five rows, for instance, make an inner height of 5 * 156 + 10 = 790.
    _list->setInnerSize({_list->getContentSize().width, count * ROW_HEIGHT + ROW_MARGIN});
    // Rows are known by index alone, so without this the rows in sight would go on showing the
    // missions of the former list.
    _rebuildRows = true;
    _touchpad.setSelectedValue(_savedScroll[static_cast<size_t>(_shownTab - 1)]);
    _badgesChanged = true;
    _setupReceiveAllButton();
}

void MissionLayer::_setupReceiveAllButton()
{
    setButtonLit(ui::Element(_root)["BlockReceiveButton"], MissionDataSources::getReceivableCount(*_shownList) > 0);
}

// Keeps nodes only for the rows near the view: those out of range go back to the pool first, so
// that the rows coming into sight can take them up again. Does nothing while neither the selected
// row nor the list has changed.
void MissionLayer::_showVisibleRows()
{
    if (!_list)
        return;
    const int32_t selected = _touchpad.getSelectedValue(true);
    if (selected == _lastSelectedValue && !_rebuildRows)
        return;
    _lastSelectedValue = selected;
    // One row above the selected one is kept too. With row 3 selected and a view 700 high, 700 /
    // 156 rounds up to 5, so rows 2 to 7 are kept.
    const int32_t first = selected - 1;
    const int32_t last = selected + static_cast<int32_t>(std::ceil(_list->getContentSize().height / ROW_HEIGHT)) - 1;
    for (auto row = _activeRows.begin(); row != _activeRows.end();) {
        if (!_rebuildRows && row->first >= first && row->first <= last) {
            ++row;
            continue;
        }
        // The node outlives its removal because `_rowNodes` holds a reference to it.
        row->second->removeFromParent(false);
        _pool.push(row->second);
        row = _activeRows.erase(row);
    }
    _rebuildRows = false;

    const float inner = _list->getInnerSize().height;
    const auto count = static_cast<int32_t>(_shownList->size());
    // With row 0 selected `first` is -1, hence the lower bound; the count bounds the end of a
    // short or empty list.
    for (int32_t index = std::max(0, first); index <= last && index < count; ++index) {
        if (_activeRows.contains(index))
            continue;
        Node* row = _pool.pop();
        if (!row) {
            row = LayoutCache::createNodeAndTimeline(CSB_LABEL);
            if (!row)
                continue;
            _rowNodes.emplace_back(row);
            // Added as in use, so that the pool does not hand the same node out again for the next
            // index.
            _pool.add(row);
        }
        _setupRow(row, index);
        // Heights count from the bottom, so row 0 has the greatest. With five rows and an inner
        // height of 790, row 0 is at 780 and row 4 at 156.
        row->setPosition(ROW_MARGIN, inner - ROW_HEIGHT * static_cast<float>(index) - ROW_MARGIN);
        _list->addChild(row);
        Pemo::disableAllSwallowers(row);
        _activeRows[index] = row;
    }
}

// The node may have shown another mission before, so both branches set visibility, wiring and
// light anew, and the presses capture the new index.
void MissionLayer::_setupRow(Node* rowNode, int32_t index)
{
    const MissionDataSources::MissionDataSource& source = (*_shownList)[static_cast<size_t>(index)];
    const MissionData* mission = source.getMissionData();
    if (!mission)
        return;
    const ui::Element row(rowNode);
    const ui::Element receive = row["//pq_ReceiveButton"];
    const ui::Element challenge = row["//pq_ChallengeButton"];
    receive.setVisible(mission->isClear());
    challenge.setVisible(!mission->isClear());
    if (mission->isClear()) {
        _buttons.wire(receive["Button"],
                      [this, index] {
                          // A touch that caught the list while it was moving is not taken as a
                          // press.
                          if (!_touchpadWasAtRest)
                              return;
                          SoundUtils::playSe(JNG_MISSION_GET);
                          // Set before the request, since the step finds its mission through the
                          // selected row.
                          _selectedRow = index;
                          _steps.request(Step::ReceiveOne);
                      },
                      {SE_NONE, Grow::Parent});
        // A reward already received leaves the button in sight but greyed and unusable.
        setButtonLit(receive, !mission->isRewardReceived());
    } else {
        _buttons.wire(challenge["Button"],
                      [this, index] {
                          if (!_touchpadWasAtRest)
                              return;
                          SoundUtils::playSe(SE_SYS_OK);
                          _leaveReason = LEAVE_CHALLENGE;
                          _selectedRow = index;
                          _steps.request(Step::Leave);
                      },
                      {SE_NONE, Grow::Parent});
        setButtonLit(challenge, getMissionChallengeScene(mission->challenge_dest_id) != SCENE_NONE);
    }

    // Places beyond the mission's rewards are hidden; rewards past the third are not shown.
    for (int32_t k = 1; k <= REWARDS_SHOWN; ++k) {
        const ui::Element reward = row[fmt::format("//pq_Reward_{}", k)];
        const bool shown = static_cast<int32_t>(mission->rewards.size()) >= k;
        reward.setVisible(shown);
        if (!shown)
            continue;
        const MissionRewardData& data = mission->rewards[static_cast<size_t>(k - 1)];
        const ui::Element icon = reward["pq_IconNode"];
        // A reused row still carries the icon of its former mission.
        icon.removeAllChildren();
        icon.addChild(Pemo::createRewardIconNode(data.objectType, data.objectId, data.num, true, false, nullptr));
        reward["pq_Num"].setText("x" + Pemo::decimalToString(data.num));
    }
    row["//pq_ContentText"].setText(source.name);
    row["//pq_TasseiStamp"].setPicture(mission->isClear() ? STAMP_ACHIEVED : STAMP_NOT_ACHIEVED);
    // Progress past the goal is capped: 12 of 10 shows as 10/10 and 100 percent, 1 of 3 as 33
    // percent.
    const int32_t shown = std::min(source.whole, source.part);
    // Whole percents, widened first so that a large goal cannot overflow.
    const int64_t percent = source.whole == 0 ? 0 : int64_t{shown} * 100 / source.whole;
    row["//pq_ProgressBar"].setPercent(static_cast<float>(percent));
    row["//pq_ProgressCount"].setText(fmt::format("{}/{}", shown, source.whole));
}

void MissionLayer::_updateBadges()
{
    if (!_badgesChanged)
        return;
    _badgesChanged = false;
    // In the order of BALLOONS. All three tabs are counted, not only the one shown.
    const MissionDataSources::List* lists[] = {&_sources.daily, &_sources.master, &_sources.event};
    for (size_t tab = 0; tab < std::size(lists); ++tab) {
        const int32_t receivable = MissionDataSources::getReceivableCount(*lists[tab]);
        const ui::Element balloon(_node(BALLOONS[tab]));
        balloon["value"].setText(Pemo::decimalToString(receivable));
        balloon.setVisible(receivable > 0);
    }
}
