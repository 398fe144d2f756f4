/*
 * Ranks the room's players by contribution and plays the result as queued action sequences.
 * _initWork turns the stage controller's data into one PlayerWork per occupied place and picks the
 * MVP; _createBaseCSB then ties those records to layout nodes, so it depends on the records being
 * there. startupAction queues the count, the box's flight and the page end, and update moves the
 * queue on. The steps share _players, _mvp and _mvpBoxIcon, and a missing drop, icon or server
 * list shortens the sequence instead of stopping it.
 */
#include "screens/result/ResultLayer_Contribution.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/controller/StageController.h"
#include "battle/engine/records/DropListManager.h"
#include "battle/engine/records/StageUserDataSet.h"
#include "engine/actions/Actions.h"
#include "parts/result/ResultSettingData.h"
#include "screens/result/ResultLayer_TreasureGet.h"
#include "ui/Ui.h"
#include "ui/icons/objects/ResultIconNode.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t ROOM_PLACES = 4;
constexpr int32_t Z_PARTICLE = 1;
// Indexed by the same kind as _treasureNode, _textNode and the box counts: 0 for normal, 1 for
// rare. The order must match the is_rare tests further down.
constexpr const char* KIND_NAMES[] = {"normal", "rare"};

}  // namespace

ResultLayer_Contribution::ResultLayer_Contribution() = default;
ResultLayer_Contribution::~ResultLayer_Contribution() = default;

void ResultLayer_Contribution::setup(ResultSettingData* setting)
{
    ResultLayer_Base::setup(setting);
    _setButtonEnabled("btn_ok", false);
    _setSkipLayoutEnabled(false);
}

void ResultLayer_Contribution::_initWork()
{
    if (_settingData && !_settingData->endStageResponse.empty()) {
        // Filled apart from the member, so that a list that fails halfway leaves _mvpDropList
        // empty and no flight is queued from half-read data.
        std::vector<ResponseDropList> read;
        const bool isRead = json::attempt([&] {
            const json::Document document(_settingData->endStageResponse);
            const json::Value list = document.root().find("mvp_drop_list");
            if (!list.isArray())
                return;
            for (const json::Value element : list.elements())
                element.readInto(read.emplace_back());
        });
        if (isRead)
            _mvpDropList = std::move(read);
    }
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    if (!controller)
        return;
    if (const auto& mvpDrops = controller->getDropListManager().getMvpDropBaseList(); !mvpDrops.empty())
        _mvpDrop = mvpDrops.front().mSrcData;
    for (int32_t index = 0; index < ROOM_PLACES; ++index) {
        const StageUserDataSet* set = controller->getUserDataSetFromRoomIndex(index);
        if (!set)
            continue;
        // _players can reallocate while it grows, so pointers into it are taken only after this
        // loop. Adding a player later would leave _mvp dangling.
        PlayerWork& player = _players.emplace_back();
        player.roomIndex = index;
        player.dataSet = set;
        player.hasResult = isUserResultExistFromRoomIndex(index);
        // Someone without a result keeps contribution 0 and rank 0 and stays out of the ranking
        // below.
        player.contribution = player.hasResult ? set->getContribution() : 0;
    }
    std::vector<PlayerWork*> order;
    for (PlayerWork& player : _players)
        if (player.hasResult)
            order.push_back(&player);
    // Pointers are sorted, so _players itself stays in room order. The sort is stable, so a tie
    // goes to the lower room index, and tied players still get different ranks: contributions 500,
    // 800, 500 give ranks 2, 1, 3.
    std::ranges::stable_sort(order, std::greater<>(), &PlayerWork::contribution);
    for (size_t n = 0; n < order.size(); ++n)
        order[n]->rank = static_cast<int32_t>(n) + 1;
    // Without a drop there is no MVP, even though the ranks are set. Code that uses _mvp has to
    // allow for null.
    if (_mvpDrop && !order.empty())
        _mvp = order.front();
}

Node* ResultLayer_Contribution::_createBaseCSB()
{
    _layout = ui::load(CSB_FILE_NAME);
    if (!_layout)
        return nullptr;
    _layout->setPosition(GameApp::getDesignRect().origin);
    for (size_t kind = 0; kind < 2; ++kind) {
        const ui::Element holder = _layout.optional(fmt::format("root/treasure/Panel/{}", KIND_NAMES[kind]));
        _treasureNode[kind] = holder.optional("treasure");
        _textNode[kind] = holder.optional("text");
    }
    updateUI_BoxCount(0);
    // Created before the panels are walked, because the MVP's panel hands its item node to this
    // icon.
    if (_mvpDrop)
        _mvpBoxIcon = ResultIconNode::create();

    for (PlayerWork& player : _players) {
        const ui::Element panel = _layout.optional(fmt::format("root/mvp/Panel/user/{:02}", player.roomIndex + 1));
        if (!panel)
            continue;
        ResultUtil::drawPlayerPanel(panel, player.roomIndex, *player.dataSet, player.hasResult);
        // A negative contributionBase marks a player whose figures cannot be shown: the error part
        // replaces the text, and the number, rank and box nodes stay unset.
        const bool isError = player.dataSet->contributionBase < 0;
        panel.optional("text_root").setVisible(!isError);
        panel.optional("error_root").setVisible(isError);
        if (isError)
            continue;
        player.numberNode = panel.optional("text_root/pq_num").setText("0");
        player.rankNode = panel.optional("pq_rank").setVisible(player.hasResult);
        const ui::Element item = panel.optional("pq_item").hide();
        if (&player == _mvp && _mvpBoxIcon && item) {
            _mvpBoxIcon->setExistingNode(item);
            _mvpBoxIcon->setup(_mvpDrop->drop_type, _mvpDrop->param00 != 0 ? 1 : 0, _mvpDrop->param01 != 0 ? 1 : 0,
                               false, _mvpDrop->is_rare != 0, true);
            player.mvpBoxIcon = _mvpBoxIcon.get();
            _mvpBoxNode = item;
        }
    }
    for (auto number = static_cast<int32_t>(_players.size()) + 1; number <= ROOM_PLACES; ++number)
        _layout.optional(fmt::format("root/mvp/Panel/user/{:02}", number)).hide();
    return _layout;
}

bool ResultLayer_Contribution::_isMvpLocal() const
{
    return _mvp && _mvp->dataSet && _mvp->dataSet->teamIndex == TeamIndex::Player;
}

void ResultLayer_Contribution::updateUI_PlayerCount(float value)
{
    for (PlayerWork& player : _players) {
        const float rate = player.hasResult ? value : 0;
        // The shown rate may repeat but not fall, so a late call with a smaller value cannot make
        // the numbers run backwards.
        if (player.shownRate > rate)
            continue;
        player.shownRate = rate;
        // With an MVP, everyone counts towards the MVP's contribution and is cut off at their own.
        // Beside an MVP with 1000, a player with 250 stops at 250 while the shared target goes on,
        // so lower ranks finish earlier.
        const int32_t target = _mvp ? _mvp->contribution : player.contribution;
        const int32_t shown = std::min({player.contribution, SHOWN_AT_MOST, calcRate(target, rate)});
        player.numberNode.setText(ResultUtil::withCommas(shown));
        // A contribution beyond what the counter shows is reached when the counter is full.
        if (player.counted || shown < std::min(player.contribution, SHOWN_AT_MOST))
            continue;
        // Set once per player, so that the sound and the rank animation are not repeated on the
        // remaining steps of the tween.
        player.counted = true;
        if (player.rankNode && player.hasResult) {
            SoundUtils::playSe(JNG_RANKUP);
            player.rankNode.play(std::to_string(player.rank));
        }
    }
}

void ResultLayer_Contribution::updateUI_TreasureBox()
{
    if (!_mvpBoxIcon || !_mvpBoxIcon->getTimeline())
        return;
    SoundUtils::playSe(SE_SYS_RES_TRES);
    _mvpBoxNode.show();
    _mvpBoxIcon->getTimeline()->play("in", false);
}

void ResultLayer_Contribution::createDirection_MvpBox()
{
    // The icon on the MVP's record is missing when the panel was absent, showed the error part or
    // had no item node; there is then nothing to fly.
    if (_mvpDropList.empty() || !_mvpDrop || !_mvp || !_mvp->mvpBoxIcon)
        return;
    const bool isRare = _mvpDrop->is_rare != 0;
    const size_t kind = isRare ? 1 : 0;
    Node* icon = _mvpBoxNode.get();
    // The icon is captured weakly, so hiding it does nothing if it has gone by then. The other
    // callback raises _boxCountAdded, which updateUI_BoxCount picks up on its next step.
    Action* flight = createAction_TreasureBoxParticle(
        nullptr, Z_PARTICLE, isRare, 0, ResultUtil::placeOnPage(this, icon),
        ResultUtil::placeOnPage(this, _treasureNode[kind].get()),
        [icon = Weak<Node>(icon)] {
            if (Node* shown = icon.get())
                shown->setVisible(false);
        },
        [this, kind] { ++_boxCountAdded[kind]; });
    if (Node* runner = _actionNode.get(); runner && flight)
        runner->runAction(flight);
    if (!_isSkipRequestedOrSkipping())
        SoundUtils::playSe(SE_SYS_RES_UEXP);
}

void ResultLayer_Contribution::updateUI_BoxCount(float value)
{
    for (size_t kind = 0; kind < 2; ++kind) {
        int32_t count = _boxCount[kind];
        // Between 0 and 1 the total follows the flight's callback. At 1 it is worked out afresh
        // and no longer depends on the flight: from a _boxCount of 0, a rare box won by the local
        // team ends as rare 1, normal 0.
        if (value > 0 && value < 1)
            count += _boxCountAdded[kind];
        else if (value >= 1 && _isMvpLocal() && _mvpDrop && (_mvpDrop->is_rare != 0 ? 1u : 0u) == kind)
            count += 1;
        _textNode[kind].setText(std::to_string(count));
    }
}

void ResultLayer_Contribution::startupAction()
{
    ActionList first{act::delay(WAIT_SECONDS),
                     act::tween(COUNT_SECONDS, 0, 1, [this](float value) { updateUI_PlayerCount(value); })};
    if (_mvpBoxIcon)
        first.push_back(act::call([this] { updateUI_TreasureBox(); }));
    _actionQueue.emplace_back(act::sequence(first));
    ActionList last;
    // A flight needs both the icon and the server's list. Otherwise the last sequence waits
    // longer: 1.0 + 0.5 seconds before _setPageEnd instead of 0.5.
    if (_mvpBoxIcon && !_mvpDropList.empty()) {
        _actionQueue.emplace_back(
            act::sequence({act::delay(WAIT_SECONDS), act::call([this] { createDirection_MvpBox(); }),
                           act::tween(COUNT_SECONDS, 0, 1, [this](float value) { updateUI_BoxCount(value); })}));
    } else {
        last.push_back(act::delay(NO_FLIGHT_WAIT_SECONDS));
    }
    last.push_back(act::delay(WAIT_SECONDS));
    last.push_back(act::call([this] { _setPageEnd(); }));
    last.push_back(act::delay(WAIT_SECONDS));
    _actionQueue.emplace_back(act::sequence(last));
    _startActionQueue();
}

void ResultLayer_Contribution::onEnterTransitionFinished()
{
    ResultLayer_Base::onEnterTransitionFinished();
    // The queue is filled before updates are scheduled, since update does nothing but advance it.
    startupAction();
    scheduleUpdate();
}

void ResultLayer_Contribution::update(float)
{
    _updateActionQueue();
}
