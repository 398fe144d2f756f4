/*
 * Plays the luck boxes of the stage's answer into the boxes already found. _initWork must come
 * before _createBaseCSB, because it fills _got, _luck and the players' luck, and the page draws
 * its first figures from them. When the page has entered, startupAction queues the flights, and
 * update keeps that queue moving. The flights' callbacks raise the moved counts of _luck and _got,
 * and the two updateUI methods turn these into the falling and the rising number.
 */
#include "scenes/stage/result/ResultLayer_TreasureLuck.h"

#include "battle/engine/controller/StageController.h"
#include "battle/scene/host/ResultSettingData.h"
#include "engine/actions/Actions.h"
#include "net/responses/ResponseDropList.h"
#include "shell/app/GameApp.h"
#include "shell/sound/SoundUtils.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr int32_t kZParticle = 1;
constexpr const char* kFoundLists[] = {"mvp_drop_list", "drop_list", "noise_drop_list", "speed_drop_list",
                                       "host_drop_list"};

// Adds to the counts instead of setting them, so several lists can be summed into one target. A
// list that is absent or not an array adds nothing.
void countList(const json::Value& root, const char* name, ResultBoxCount& into)
{
    const json::Value list = root.find(name);
    if (!list.isArray())
        return;
    for (const json::Value element : list.elements()) {
        // A fresh record for each element, so a field left out of one element cannot keep the
        // value of the element before.
        ResponseDropList drop;
        element.readInto(drop);
        ++into.count[static_cast<size_t>(ResultBoxCount::kindOf(drop.is_rare))];
    }
}

}  // namespace

void ResultLayer_TreasureLuck::setup(ResultSettingData* setting)
{
    ResultLayer_Base::setup(setting);
    _setButtonEnabled("btn_ok", false);
    _setSkipLayoutEnabled(false);
}

void ResultLayer_TreasureLuck::_analysisJson(const std::string& text)
{
    if (text.empty())
        return;
    json::attempt([&] {
        const json::Document document(text);
        const json::Value root = document.root();
        // The five lists share _got, which is the figure the room's total starts from.
        for (const char* name : kFoundLists)
            countList(root, name, _got);
        // Kept apart from _got, because these boxes are shown on their own side first and move
        // over one by one.
        countList(root, "luck_drop_list", _luck);
    });
}

void ResultLayer_TreasureLuck::_initWork()
{
    if (_settingData)
        _analysisJson(_settingData->endStageResponse);
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    for (int32_t index = 0; index < PLACES; ++index) {
        PlayerLuck& player = _players[static_cast<size_t>(index)];
        const StageUserDataSet* set = controller ? controller->getUserDataSetFromRoomIndex(index) : nullptr;
        // The set is tested first, so getTotalLuck is not reached without one. A place without a
        // result has a luck of 0 and adds nothing to the room's sum.
        player.hasResult = set && isUserResultExistFromRoomIndex(index);
        player.totalLuck = player.hasResult ? set->getTotalLuck() : 0;
    }
}

Node* ResultLayer_TreasureLuck::_createBaseCSB()
{
    _layout = ui::load(CSB_FILE_NAME);
    if (!_layout)
        return nullptr;
    _layout->setPosition(GameApp::getDesignRect().origin);
    // Fills the boxes and labels of _got, so it has to run before updateUI_GetCount writes to
    // those labels.
    ResultUtil::findTotalNodes(_layout, _got);
    updateUI_GetCount(0);
    const StageController* controller = _settingData ? _settingData->mController.get() : nullptr;
    int32_t roomLuck = 0;
    for (int32_t index = 0; index < PLACES; ++index) {
        const PlayerLuck& player = _players[static_cast<size_t>(index)];
        // Summed before the panel is looked up, so a player whose panel is not in the layout still
        // counts in the room's luck.
        roomLuck += player.totalLuck;
        // The places are numbered from 0 and the panels from 1 with two digits: index 0 is "01",
        // index 3 is "04".
        const ui::Element panel = _layout.optional(fmt::format("root/luck/Panel/user/{:02}", index + 1));
        if (!panel)
            continue;
        const StageUserDataSet* set = controller ? controller->getUserDataSetFromRoomIndex(index) : nullptr;
        if (!set) {
            panel.hide();
            continue;
        }
        ResultUtil::drawPlayerPanel(panel, index, *set, player.hasResult);
        panel.optional("luck").setText(ResultUtil::withCommas(player.totalLuck));
    }
    const ui::Element total = _layout.optional("root/luck/Panel/total");
    total.optional("total_num").setText(ResultUtil::withCommas(roomLuck));
    for (const int32_t kind : {ResultBoxCount::NORMAL, ResultBoxCount::RARE}) {
        const ui::Element holder = total.optional(kind == ResultBoxCount::NORMAL ? "normal" : "rare");
        // The holder is where the flights of this kind start; its "num" child shows how many boxes
        // are left.
        _luck.box[static_cast<size_t>(kind)] = holder.get();
        _luck.label[static_cast<size_t>(kind)] = holder.optional("num");
    }
    updateUI_TreasureCount(0);
    return _layout;
}

void ResultLayer_TreasureLuck::updateUI_GetCount(float progress)
{
    for (const size_t kind : {0u, 1u}) {
        // With 3 boxes found and 2 by luck, this shows 3 at the start, 4 once one has landed, and
        // 5 at the end. The last figure comes from the counts and not from the landings, so it is
        // right even if a flight was cut short.
        const int32_t shown = _got.count[kind] + (progress >= 1  ? _luck.count[kind]
                                                  : progress > 0 ? _got.moved[kind]
                                                                 : 0);
        _got.label[kind].setText(std::to_string(shown));
    }
}

void ResultLayer_TreasureLuck::updateUI_TreasureCount(float progress)
{
    if (!_luck.label[0])
        return;
    for (const size_t kind : {0u, 1u}) {
        // The mirror of updateUI_GetCount: 2 luck boxes show as 2, then 1 when one has left, then
        // 0 at the end.
        const int32_t left = progress <= 0  ? _luck.count[kind]
                             : progress < 1 ? _luck.count[kind] - _luck.moved[kind]
                                            : 0;
        _luck.label[kind].setText(std::to_string(left));
    }
}

void ResultLayer_TreasureLuck::createDirection_TreasureBox()
{
    int32_t started = 0;
    for (const size_t kind : {0u, 1u}) {
        for (int32_t k = 0; k < _luck.count[kind]; ++k) {
            // One flight for each box. The first callback counts it out of _luck, the second into
            // _got, so a box between the two calls is in neither number.
            Action* flight = createAction_TreasureBoxParticle(
                nullptr, kZParticle, kind == 1, k, ResultUtil::placeOnPage(this, _luck.box[kind]),
                ResultUtil::placeOnPage(this, _got.box[kind]), [this, kind] { ++_luck.moved[kind]; },
                [this, kind] { ++_got.moved[kind]; });
            if (Node* runner = _actionNode.get(); runner && flight) {
                runner->runAction(flight);
                ++started;
            }
        }
    }
    // One sound for the whole flock, and none when no flight was started.
    if (started > 0 && !_isSkipRequestedOrSkipping())
        SoundUtils::playSe(SE_SYS_RES_UEXP);
}

void ResultLayer_TreasureLuck::startupAction()
{
    _actionQueue.emplace_back(act::sequence(
        {act::delay(ResultLayer_TreasureGet::WAIT_SECONDS), act::call([this] { createDirection_TreasureBox(); }),
         act::tween(ResultLayer_TreasureGet::COUNT_SECONDS, 0, 1, [this](float value) {
             // Redraws both numbers throughout the tween, since the callbacks of the flights only
             // change the counts and draw nothing.
             updateUI_GetCount(value);
             updateUI_TreasureCount(value);
         })}));
    _actionQueue.emplace_back(
        act::sequence({act::delay(ResultLayer_TreasureGet::WAIT_SECONDS), act::call([this] { _setPageEnd(); }),
                       act::delay(ResultLayer_TreasureGet::WAIT_SECONDS)}));
    _startActionQueue();
}

void ResultLayer_TreasureLuck::onEnterTransitionFinished()
{
    ResultLayer_Base::onEnterTransitionFinished();
    startupAction();
    scheduleUpdate();
}

void ResultLayer_TreasureLuck::update(float)
{
    _updateActionQueue();
}
