/*
 * Counts the boxes in the end-of-stage answer by room place and flies them from the players'
 * panels into one total. The base page owns the run: startupAction queues a pause, the flights
 * with a tween from 0 to 1, then the end, while the derived page supplies the counts, the labels
 * and the list of flights. The shared state is in ResultBoxCount: a flying box raises moved at
 * both of its ends, and the tween redraws the labels from count and moved. The counts must be read
 * and the labels bound before the run starts.
 */
#include "screens/result/ResultLayer_TreasureGet.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/StageUnitData.h"
#include "data/account/AccountData.h"
#include "engine/actions/Actions.h"
#include "net/responses/ResponseDropList.h"
#include "parts/result/ResultSettingData.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaIconNode.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t Z_PARTICLE = 1;
constexpr Rgb GREY{128, 128, 128};
// The lists whose boxes are credited to an owner. The MVP list is counted apart, straight into the
// total, and the luck list is not counted on this page.
constexpr const char* OWNED_LISTS[] = {"drop_list", "noise_drop_list", "speed_drop_list", "host_drop_list"};

}  // namespace

namespace ResultUtil {

void findTotalNodes(const ui::Element& layout, ResultBoxCount& total)
{
    const ui::Element panel = layout.optional("root/treasure/Panel");
    for (const int32_t kind : {ResultBoxCount::NORMAL, ResultBoxCount::RARE}) {
        const ui::Element holder = panel.optional(kind == ResultBoxCount::NORMAL ? "normal" : "rare");
        // A missing node leaves a null box here, and placeOnPage then answers with the page's
        // origin.
        total.box[static_cast<size_t>(kind)] = holder.optional("treasure").get();
        total.label[static_cast<size_t>(kind)] = holder.optional("text");
    }
}

void drawPlayerPanel(const ui::Element& panel, int32_t roomIndex, const StageUserDataSet& set, bool hasResult)
{
    panel.show();
    // Lets the tint set on the panel reach the icon and texts inside it.
    panel->setCascadeColor(true);
    panel->setColor(hasResult ? Rgb{255, 255, 255} : GREY);
    if (const ui::Element numbers = panel.optional("player_number")) {
        numbers.show();
        // The children are named from 1 while places count from 0, so place 2 shows the child "3"
        // and hides the others.
        for (Node* child : numbers->getChildren())
            child->setVisible(child->getName() == std::to_string(roomIndex + 1));
    }
    // The team's first dancer; a room's other players bring theirs as copies.
    const StageUnitData* first = set.getUnitData(0);
    // Takes the team's own unit when it has data, otherwise the first copy, otherwise null, in
    // which case no icon is made.
    const UnitData* leader = first && first->unitData      ? first->unitData
                             : set.getUnitCopies().empty() ? nullptr
                                                           : set.getUnitCopies().front().get();
    if (const ui::Element holder = panel.optional("chara_icon"); holder && leader) {
        // Empties the holder first, so that drawing the panel again does not stack a second icon
        // on the first.
        holder->removeAllChildren();
        auto* icon = CharaIconNode::create();
        icon->initSetup();
        icon->setupConstChara(leader, SORT_LEVEL);
        icon->setupNewIconOnly(false);
        holder.addChild(icon);
    }
    if (const StageTeamData* team = set.getTeamData())
        panel.optional("name").setText(team->getUserName());
}

Vec2 placeOnPage(const Node* page, const Node* node)
{
    // Goes through world space because the two ends of a flight sit under different parents, and
    // the flying box needs both in one space.
    return node ? page->toLocal(node->getWorldPosition()) : Vec2();
}

}  // namespace ResultUtil

void ResultLayer_TreasurePage::setup(ResultSettingData* setting)
{
    ResultLayer_Base::setup(setting);
    _setButtonEnabled("btn_ok", false);
    _setSkipLayoutEnabled(false);
}

bool ResultLayer_TreasurePage::_loadLayout(const char* file, ResultBoxCount& total)
{
    _layout = ui::load(file);
    if (!_layout)
        return false;
    _layout->setPosition(GameApp::getDesignRect().origin);
    ResultUtil::findTotalNodes(_layout, total);
    // Has to follow findTotalNodes, which binds the labels written here, and needs the counts from
    // _initWork to show the right starting number.
    updateUI_GetCount(0);
    return true;
}

void ResultLayer_TreasurePage::_drawPanels(const std::string& panels, const std::function<bool(int32_t)>& hasResult,
                                           const std::function<void(int32_t, const ui::Element&)>& fill)
{
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    for (int32_t index = 0; index < PLACES; ++index) {
        // Two digits with a leading zero: index 0 looks for "01" and index 3 for "04".
        const ui::Element panel = _layout.optional(fmt::format("{}/{:02}", panels, index + 1));
        if (!panel)
            continue;
        // Without a controller no place has a user set, so the panels found are all hidden and
        // fill is not called for them.
        const StageUserDataSet* set = controller ? controller->getUserDataSetFromRoomIndex(index) : nullptr;
        if (!set) {
            panel.hide();
            continue;
        }
        ResultUtil::drawPlayerPanel(panel, index, *set, hasResult(index));
        fill(index, panel);
    }
}

int32_t ResultLayer_TreasurePage::_boxesLeft(const ResultBoxCount& count, size_t kind, float progress)
{
    // With 5 boxes of which 2 have left, this gives 5 at progress 0, 3 at 0.4 and 0 at 1. The end
    // value ignores moved, so it is right even when some boxes were never launched.
    return progress <= 0 ? count.count[kind] : progress < 1 ? count.count[kind] - count.moved[kind] : 0;
}

void ResultLayer_TreasurePage::createDirection_TreasureBox()
{
    int32_t started = 0;
    for (const Flight& flight : _flights()) {
        for (const size_t kind : {0u, 1u}) {
            // k starts again from 0 for each kind of each flight, so it numbers a box among its
            // own kind from its own panel.
            for (int32_t k = 0; k < flight.from->count[kind]; ++k) {
                Action* action = createAction_TreasureBoxParticle(
                    nullptr, Z_PARTICLE, kind == 1, k, ResultUtil::placeOnPage(this, flight.from->box[kind]),
                    ResultUtil::placeOnPage(this, flight.to->box[kind]),
                    [from = flight.from, kind] { ++from->moved[kind]; }, [to = flight.to, kind] { ++to->moved[kind]; });
                if (Node* runner = _actionNode.get(); runner && action) {
                    runner->runAction(action);
                    ++started;
                }
            }
        }
    }
    // Counting the boxes really started keeps the page silent when there was nothing to fly or
    // nowhere to run it.
    if (started > 0 && !_isSkipRequestedOrSkipping())
        SoundUtils::playSe(SE_SYS_RES_UEXP);
}

void ResultLayer_TreasurePage::startupAction()
{
    // The boxes are launched just before the tween in the same sequence, so they fly while the
    // labels are counting. This first entry lasts 0.5 + 3 = 3.5 seconds.
    _actionQueue.emplace_back(
        act::sequence({act::delay(WAIT_SECONDS), act::call([this] { createDirection_TreasureBox(); }),
                       act::tween(COUNT_SECONDS, 0, 1, [this](float value) {
                           updateUI_GetCount(value);
                           updateUI_TreasureCount(value);
                       })}));
    _actionQueue.emplace_back(
        act::sequence({act::delay(WAIT_SECONDS), act::call([this] { _setPageEnd(); }), act::delay(WAIT_SECONDS)}));
    _startActionQueue();
}

void ResultLayer_TreasurePage::onEnterTransitionFinished()
{
    ResultLayer_Base::onEnterTransitionFinished();
    // Fills the queue before frame updates are scheduled, since update does nothing but advance
    // it.
    startupAction();
    scheduleUpdate();
}

void ResultLayer_TreasurePage::update(float)
{
    _updateActionQueue();
}

void ResultLayer_TreasureGet::_analysisJson(const std::string& text)
{
    if (text.empty())
        return;
    // The position of an id in this array is used below as the room index into _players.
    const std::array<int32_t, PLACES> owners = getRoomAccountUserIds();
    const int32_t own = AccountData::getInstance()->getUserData().auid;
    json::attempt([&] {
        const json::Document document(text);
        const json::Value root = document.root();
        if (const json::Value mvp = root.find("mvp_drop_list"); mvp.isArray())
            for (const json::Value element : mvp.elements()) {
                ResponseDropList drop;
                element.readInto(drop);
                // These boxes get no owner and no flight. They are in the total from the start,
                // before any player's box lands. Counts are added to what is there, so a text is
                // to be read once per page.
                ++_total.count[static_cast<size_t>(ResultBoxCount::kindOf(drop.is_rare))];
            }
        for (const char* name : OWNED_LISTS) {
            const json::Value list = root.find(name);
            if (!list.isArray())
                continue;
            for (const json::Value element : list.elements()) {
                ResponseDropList drop;
                element.readInto(drop);
                // A reference id of 0 stands for the own account. With owners {500, 700, 0, 0} and
                // own id 700, a drop without a reference goes to place 1.
                const int32_t owner = drop.reference_id != 0 ? drop.reference_id : own;
                const auto found = std::ranges::find(owners, owner);
                // The test for 0 matters because an empty id would otherwise match a place whose
                // id is also 0. A box whose owner is not in the room is counted nowhere.
                if (owner == 0 || found == owners.end())
                    continue;
                ++_players[static_cast<size_t>(found - owners.begin())]
                      .count[static_cast<size_t>(ResultBoxCount::kindOf(drop.is_rare))];
            }
        }
    });
}

void ResultLayer_TreasureGet::_initWork()
{
    if (_settingData)
        _analysisJson(_settingData->endStageResponse);
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    // A place needs both a user set and a result. The flag decides here whether the panel is white
    // and whether its boxes fly.
    for (int32_t index = 0; index < PLACES; ++index)
        _players[static_cast<size_t>(index)].hasResult =
            controller && controller->getUserDataSetFromRoomIndex(index) && isUserResultExistFromRoomIndex(index);
}

Node* ResultLayer_TreasureGet::_createBaseCSB()
{
    if (!_loadLayout(CSB_FILE_NAME, _total))
        return nullptr;
    _drawPanels(
        "root/get/Panel/user", [this](int32_t index) { return _players[static_cast<size_t>(index)].hasResult; },
        [this](int32_t index, const ui::Element& panel) {
            ResultBoxCount& player = _players[static_cast<size_t>(index)];
            for (const int32_t kind : {ResultBoxCount::NORMAL, ResultBoxCount::RARE}) {
                const ui::Element holder = panel.optional(kind == ResultBoxCount::NORMAL ? "normal" : "rare");
                // The holder itself is where a player's boxes start, whereas the total uses the
                // "treasure" node inside its holder as the landing point.
                player.box[static_cast<size_t>(kind)] = holder.get();
                player.label[static_cast<size_t>(kind)] = holder.optional("text");
            }
        });
    // Comes after _drawPanels, which binds the players' labels through the lambda above.
    updateUI_TreasureCount(0);
    return _layout;
}

void ResultLayer_TreasureGet::updateUI_GetCount(float progress)
{
    for (const size_t kind : {0u, 1u}) {
        int32_t shown = _total.count[kind];
        // With 2 boxes in the total and players holding 3 and 4, the label starts at 2, shows 7
        // once 5 have landed and ends at 9. The last step sums the counts instead of moved, so it
        // does not wait for late boxes.
        if (progress >= 1)
            for (const ResultBoxCount& player : _players)
                shown += player.count[kind];
        else if (progress > 0)
            shown += _total.moved[kind];
        _total.label[kind].setText(std::to_string(shown));
    }
}

void ResultLayer_TreasureGet::updateUI_TreasureCount(float progress)
{
    for (ResultBoxCount& player : _players) {
        // A hidden or missing panel never had its labels bound, so it is passed over.
        if (!player.label[0])
            continue;
        for (const size_t kind : {0u, 1u}) {
            player.label[kind].setText(std::to_string(_boxesLeft(player, kind, progress)));
        }
    }
}

std::vector<ResultLayer_TreasurePage::Flight> ResultLayer_TreasureGet::_flights()
{
    std::vector<Flight> flights;
    // The flights point into this page's own members and share one end, so _total.moved adds up
    // the landings from all the panels.
    for (ResultBoxCount& player : _players)
        if (player.hasResult)
            flights.push_back({&player, &_total});
    return flights;
}
