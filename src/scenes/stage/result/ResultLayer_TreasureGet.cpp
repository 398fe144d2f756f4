/*
 * Counts the treasure boxes in the end-of-stage response and shows them flying from the players'
 * panels to a common total. _initWork fills the counts and hasResult, which _createBaseCSB needs
 * for its labels and colours, so it has to run first. Once the page's transition is over,
 * startupAction queues the flights and the count, and update moves the queue on. Flights and
 * labels share the moved counters: the flights raise them, and the running count reads them to
 * show how many boxes have left a panel or reached the total.
 */
#include "scenes/stage/result/ResultLayer_TreasureGet.h"

#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/StageUnitData.h"
#include "battle/scene/host/ResultSettingData.h"
#include "data/account/AccountData.h"
#include "engine/actions/Actions.h"
#include "net/responses/ResponseDropList.h"
#include "shell/app/GameApp.h"
#include "shell/sound/SoundUtils.h"
#include "ui/Ui.h"
#include "ui/icons/chara/CharaIconNode.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t kZParticle = 1;
constexpr Rgb kGrey{128, 128, 128};
// Entries of these lists are credited to a player and fly from that player's panel, unlike those
// of mvp_drop_list, which go straight into the total.
constexpr const char* kOwnedLists[] = {"drop_list", "noise_drop_list", "speed_drop_list", "host_drop_list"};

}  // namespace

namespace ResultUtil {

void findTotalNodes(const ui::Element& layout, ResultBoxCount& total)
{
    const ui::Element panel = layout.optional("root/treasure/Panel");
    // The kind doubles as the index into box and label. Loops further down run over 0 and 1
    // instead of the names, so the two constants must keep these values.
    for (const int32_t kind : {ResultBoxCount::NORMAL, ResultBoxCount::RARE}) {
        const ui::Element holder = panel.optional(kind == ResultBoxCount::NORMAL ? "normal" : "rare");
        total.box[static_cast<size_t>(kind)] = holder.optional("treasure").get();
        total.label[static_cast<size_t>(kind)] = holder.optional("text");
    }
}

void drawPlayerPanel(const ui::Element& panel, int32_t roomIndex, const StageUserDataSet& set, bool hasResult)
{
    panel.show();
    // The colour has to cascade, or the grey of a player without a result would tint the panel's
    // own node and not its children.
    panel->setCascadeColor(true);
    panel->setColor(hasResult ? Rgb{255, 255, 255} : kGrey);
    if (const ui::Element numbers = panel.optional("player_number")) {
        numbers.show();
        // The children are named from 1 while the room index starts at 0, so index 0 shows the
        // child "1" and hides its siblings.
        for (Node* child : numbers->getChildren())
            child->setVisible(child->getName() == std::to_string(roomIndex + 1));
    }
    // The team's first dancer; a room's other players bring theirs as copies.
    const StageUnitData* first = set.getUnitData(0);
    // Takes the unit data of the first slot if there is some, else the first copy. With neither,
    // leader is null and the icon is left out.
    const UnitData* leader = first && first->unitData      ? first->unitData
                             : set.getUnitCopies().empty() ? nullptr
                                                           : set.getUnitCopies().front().get();
    if (const ui::Element holder = panel.optional("chara_icon"); holder && leader) {
        // Emptied first, so that drawing the panel again doesn't stack a second icon on the old
        // one.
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
    // Goes through world coordinates because the boxes hang under different parents, while a
    // flight needs both ends in the page's own space. A null node gives (0, 0).
    return node ? page->toLocal(node->getWorldPosition()) : Vec2();
}

}  // namespace ResultUtil

void ResultLayer_TreasureGet::setup(ResultSettingData* setting)
{
    // The base goes first, so that its setup can't undo the two settings that follow.
    ResultLayer_Base::setup(setting);
    _setButtonEnabled("btn_ok", false);
    _setSkipLayoutEnabled(false);
}

void ResultLayer_TreasureGet::_analysisJson(const std::string& text)
{
    // Without a response the counts stay as they are, and the page can still be drawn.
    if (text.empty())
        return;
    // The position of an id in this array is the room index, and so also the index into _players.
    const std::array<int32_t, PLACES> owners = getRoomAccountUserIds();
    const int32_t own = AccountData::getInstance()->getUserData().auid;
    json::attempt([&] {
        const json::Document document(text);
        const json::Value root = document.root();
        // These boxes have no owner here: they are in the total from the start and no flight is
        // made for them.
        if (const json::Value mvp = root.find("mvp_drop_list"); mvp.isArray())
            for (const json::Value element : mvp.elements()) {
                ResponseDropList drop;
                element.readInto(drop);
                ++_total.count[static_cast<size_t>(ResultBoxCount::kindOf(drop.is_rare))];
            }
        for (const char* name : kOwnedLists) {
            const json::Value list = root.find(name);
            if (!list.isArray())
                continue;
            for (const json::Value element : list.elements()) {
                ResponseDropList drop;
                element.readInto(drop);
                // A reference_id of 0 stands for the own player. With owners beginning 7, 9 and an
                // own id of 7, an entry with 9 counts for _players[1] and an entry with 0 for
                // _players[0].
                const int32_t owner = drop.reference_id != 0 ? drop.reference_id : own;
                const auto found = std::ranges::find(owners, owner);
                // The test for 0 comes on top of the search, since an id of 0 would otherwise
                // match a place whose own id is 0. Entries of users outside the room are dropped.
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
    // The controller is tested first, so without one the calls after it are skipped and each place
    // ends up without a result. Such a place is drawn grey and sends out no boxes.
    for (int32_t index = 0; index < PLACES; ++index)
        _players[static_cast<size_t>(index)].hasResult =
            controller && controller->getUserDataSetFromRoomIndex(index) && isUserResultExistFromRoomIndex(index);
}

Node* ResultLayer_TreasureGet::_createBaseCSB()
{
    _layout = ui::load(CSB_FILE_NAME);
    if (!_layout)
        return nullptr;
    _layout->setPosition(GameApp::getDesignRect().origin);
    ResultUtil::findTotalNodes(_layout, _total);
    // Must come after findTotalNodes, which supplies the labels written here.
    updateUI_GetCount(0);
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    for (int32_t index = 0; index < PLACES; ++index) {
        // Panel names are two digits counted from 1: index 0 looks for "root/get/Panel/user/01".
        const ui::Element panel = _layout.optional(fmt::format("root/get/Panel/user/{:02}", index + 1));
        if (!panel)
            continue;
        const StageUserDataSet* set = controller ? controller->getUserDataSetFromRoomIndex(index) : nullptr;
        if (!set) {
            // A place without a user set is hidden and keeps its label unset, which is how
            // updateUI_TreasureCount knows to pass over it.
            panel.hide();
            continue;
        }
        ResultBoxCount& player = _players[static_cast<size_t>(index)];
        ResultUtil::drawPlayerPanel(panel, index, *set, player.hasResult);
        for (const int32_t kind : {ResultBoxCount::NORMAL, ResultBoxCount::RARE}) {
            const ui::Element holder = panel.optional(kind == ResultBoxCount::NORMAL ? "normal" : "rare");
            // Kept beyond the drawing, because createDirection_TreasureBox takes the start point
            // of the flights from this node.
            player.box[static_cast<size_t>(kind)] = holder.get();
            player.label[static_cast<size_t>(kind)] = holder.optional("text");
        }
    }
    updateUI_TreasureCount(0);
    return _layout;
}

void ResultLayer_TreasureGet::updateUI_GetCount(float progress)
{
    // At 0 the total shows its own count, in between it adds the boxes moved so far, and from 1 on
    // it adds the players' full counts. With 2 own boxes and players holding 3 and 1, it reads 2,
    // then 4 after two arrivals, and 6 at the end. The last step ignores moved, so the final
    // figure doesn't depend on the flights.
    for (const size_t kind : {0u, 1u}) {
        int32_t shown = _total.count[kind];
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
        if (!player.label[0])
            continue;
        for (const size_t kind : {0u, 1u}) {
            // The mirror of the total: a player with 5 boxes shows 5 at 0, 3 once two have moved,
            // and 0 from 1 on, whatever moved says.
            const int32_t left = progress <= 0  ? player.count[kind]
                                 : progress < 1 ? player.count[kind] - player.moved[kind]
                                                : 0;
            player.label[kind].setText(std::to_string(left));
        }
    }
}

void ResultLayer_TreasureGet::createDirection_TreasureBox()
{
    int32_t started = 0;
    for (ResultBoxCount& player : _players) {
        if (!player.hasResult)
            continue;
        for (const size_t kind : {0u, 1u}) {
            for (int32_t k = 0; k < player.count[kind]; ++k) {
                // One action for each box. The callbacks refer to the entry in _players and to the
                // layer itself, so both must exist for as long as a flight runs.
                Action* flight = createAction_TreasureBoxParticle(
                    nullptr, kZParticle, kind == 1, k, ResultUtil::placeOnPage(this, player.box[kind]),
                    ResultUtil::placeOnPage(this, _total.box[kind]), [&player, kind] { ++player.moved[kind]; },
                    [this, kind] { ++_total.moved[kind]; });
                // Only flights that really run are counted, since the count decides about the
                // sound below.
                if (Node* runner = _actionNode.get(); runner && flight) {
                    runner->runAction(flight);
                    ++started;
                }
            }
        }
    }
    // Played once for the whole group rather than per box, and left out when the page is being
    // skipped.
    if (started > 0 && !_isSkipRequestedOrSkipping())
        SoundUtils::playSe(SE_SYS_RES_UEXP);
}

void ResultLayer_TreasureGet::startupAction()
{
    // The flights start before the tween in the same sequence, so moved is already being raised
    // while the labels count. The value 1 then sets the exact end figures.
    _actionQueue.emplace_back(
        act::sequence({act::delay(WAIT_SECONDS), act::call([this] { createDirection_TreasureBox(); }),
                       act::tween(COUNT_SECONDS, 0, 1, [this](float value) {
                           updateUI_GetCount(value);
                           updateUI_TreasureCount(value);
                       })}));
    // The closing delay keeps this sequence running for another WAIT_SECONDS after the page is
    // marked as ended.
    _actionQueue.emplace_back(
        act::sequence({act::delay(WAIT_SECONDS), act::call([this] { _setPageEnd(); }), act::delay(WAIT_SECONDS)}));
    _startActionQueue();
}

void ResultLayer_TreasureGet::onEnterTransitionFinished()
{
    // Waiting for the transition keeps the flights from starting while the page is still coming
    // in. scheduleUpdate then brings the per-frame calls that the queue relies on.
    ResultLayer_Base::onEnterTransitionFinished();
    startupAction();
    scheduleUpdate();
}

void ResultLayer_TreasureGet::update(float)
{
    // The frame time isn't needed here, as the delays and the tween carry their own durations.
    _updateActionQueue();
}
