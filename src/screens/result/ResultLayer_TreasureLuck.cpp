/*
 * Shows the luck of each player and of the room, then flies the boxes from the luck list into the
 * total of the other boxes. _initWork fills two counts from the answer, _got for the boxes already
 * found and _luck for those about to move. _createBaseCSB binds both to labels, and the run
 * inherited from ResultLayer_TreasurePage calls the two update methods as it progresses. A single
 * flight joins the counts, since luck boxes are not split by player.
 */
#include "screens/result/ResultLayer_TreasureLuck.h"

#include "battle/engine/controller/StageController.h"
#include "net/responses/ResponseDropList.h"
#include "parts/result/ResultSettingData.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr const char* FOUND_LISTS[] = {"mvp_drop_list", "drop_list", "noise_drop_list", "speed_drop_list",
                                       "host_drop_list"};

// Ignores who owns a drop, as this page needs room-wide sums. A list that is absent or not an
// array adds nothing.
void countList(const json::Value& root, const char* name, ResultBoxCount& into)
{
    const json::Value list = root.find(name);
    if (!list.isArray())
        return;
    for (const json::Value element : list.elements()) {
        ResponseDropList drop;
        element.readInto(drop);
        ++into.count[static_cast<size_t>(ResultBoxCount::kindOf(drop.is_rare))];
    }
}

}  // namespace

void ResultLayer_TreasureLuck::_analysisJson(const std::string& text)
{
    if (text.empty())
        return;
    json::attempt([&] {
        const json::Document document(text);
        const json::Value root = document.root();
        for (const char* name : FOUND_LISTS)
            countList(root, name, _got);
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
        player.hasResult = set && isUserResultExistFromRoomIndex(index);
        // A player without a result gets 0, which is shown on the panel and keeps that player out
        // of the room's sum.
        player.totalLuck = player.hasResult ? set->getTotalLuck() : 0;
    }
}

Node* ResultLayer_TreasureLuck::_createBaseCSB()
{
    if (!_loadLayout(CSB_FILE_NAME, _got))
        return nullptr;
    _drawPanels(
        "root/luck/Panel/user", [this](int32_t index) { return _players[static_cast<size_t>(index)].hasResult; },
        [this](int32_t index, const ui::Element& panel) {
            panel.optional("luck").setText(ResultUtil::withCommas(_players[static_cast<size_t>(index)].totalLuck));
        });
    // Luck of 1200 and 800 with two empty places gives a room sum of 2000.
    int32_t roomLuck = 0;
    for (const PlayerLuck& player : _players)
        roomLuck += player.totalLuck;
    const ui::Element total = _layout.optional("root/luck/Panel/total");
    total.optional("total_num").setText(ResultUtil::withCommas(roomLuck));
    for (const int32_t kind : {ResultBoxCount::NORMAL, ResultBoxCount::RARE}) {
        const ui::Element holder = total.optional(kind == ResultBoxCount::NORMAL ? "normal" : "rare");
        // The holder is where the luck boxes take off, and its "num" child shows how many are
        // left.
        _luck.box[static_cast<size_t>(kind)] = holder.get();
        _luck.label[static_cast<size_t>(kind)] = holder.optional("num");
    }
    updateUI_TreasureCount(0);
    return _layout;
}

void ResultLayer_TreasureLuck::updateUI_GetCount(float progress)
{
    for (const size_t kind : {0u, 1u}) {
        // With 10 boxes found and 3 from luck, the label reads 10 at first, 11 after one landing
        // and 13 at progress 1, whether or not the last box has landed.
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
    for (const size_t kind : {0u, 1u})
        _luck.label[kind].setText(std::to_string(_boxesLeft(_luck, kind, progress)));
}

std::vector<ResultLayer_TreasurePage::Flight> ResultLayer_TreasureLuck::_flights()
{
    // Points at members of the page, which the launched actions go on changing after this list is
    // gone.
    return {{&_luck, &_got}};
}
