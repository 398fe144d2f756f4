// What the player has not seen yet of the sheet on show, played one step after another: each newly achieved cell is
// cleared and its mission shown, each line that it completes is celebrated and its rewards listed, and a full house
// is celebrated and slides in the next sheet. Each step starts the next one when it has finished.

#include "base/sound/SoundUtils.h"
#include "data/account/records/MissionData.h"
#include "data/account/records/ResponseBingo.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "parts/bingo/DialogBingo.h"
#include "parts/bingo/DialogBingoReward.h"
#include "parts/rewards/DialogReceiveRewards.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/nodes/NodeUtils.h"

#include <charconv>
#include <set>

using namespace engine;

namespace {

int32_t number(const std::string& text)
{
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

const MasterTables& tables()
{
    return ConstData::getInstance()->tables();
}

}  // namespace

// Appends to found the lines that have become complete since the last call, in ascending pattern
// id because the counts sit in an ordered map. Reported ids are remembered in _reportedPatternIds,
// so a line is handed out once even though it stays complete.
void DialogBingo::searchNewBingoPatterns(std::vector<int32_t>& found)
{
    std::map<int32_t, int32_t> counts;
    for (const st_pattern_info& slot : _patternInfos)
        counts.emplace(slot.patternId, 0);
    for (const st_cell_info& cell : _cellInfos) {
        // An achieved cell whose effect is still pending counts as open. This lets the caller
        // complete lines one cell at a time by clearing hasEffect.
        if (!cell.isAchieved || cell.hasEffect)
            continue;
        for (const st_pattern_info& slot : _patternInfos) {
            std::vector<int32_t> cells;
            getCellIdListFromPatternId(slot.patternId, &cells);
            if (std::ranges::find(cells, cell.cellIndex) != cells.end())
                ++counts[slot.patternId];
        }
    }
    for (const auto& [patternId, count] : counts) {
        // All five cells are needed, the centre included: a line with four counted cells is not
        // reported.
        if (count == 5 && std::ranges::find(_reportedPatternIds, patternId) == _reportedPatternIds.end()) {
            _reportedPatternIds.push_back(patternId);
            found.push_back(patternId);
        }
    }
}

// Builds the whole queue before anything plays, walking the cells in index order and simulating
// the sheet as each new cell is added. Take a line with four seen cells and one new one: the first
// search counts 4, the search after the new cell counts 5, so its line step lands right behind
// that cell's clear and detail steps. With nothing new the queue stays empty and neither the
// buttons nor touches are blocked.
void DialogBingo::startBingoSheetEffect()
{
    _animationInfos.clear();
    std::vector<int32_t> before;
    searchNewBingoPatterns(before);  // lines complete before this run are never played
    for (st_cell_info& cell : _cellInfos) {
        if (!cell.isAchieved || !cell.hasEffect)
            continue;
        _animationInfos.push_back({cell.node, "Clear", cell.displayNumber, KIND_CELL_CLEAR, {}, 0});
        _animationInfos.push_back({_detail, "ClearMissionDetail", cell.displayNumber, KIND_MISSION_DETAIL, {}, 0});
        // Has to be cleared before the search below, which ignores cells with a pending effect and
        // would otherwise miss the lines that this cell completes.
        cell.hasEffect = false;
        std::vector<int32_t> completed;
        searchNewBingoPatterns(completed);
        for (const int32_t patternId : completed) {
            for (st_pattern_info& slot : _patternInfos) {
                // Counting cells is not enough: the line's own record must also be achieved and
                // not yet shown. Clearing its flag afterwards keeps it from being queued again.
                if (slot.patternId != patternId || !slot.isAchieved || !slot.hasEffect)
                    continue;
                st_animation_info step{nullptr, "Bingo", -1, KIND_LINE, {}, patternId};
                getCellIdListFromPatternId(patternId, &step.cellIds);
                _animationInfos.push_back(std::move(step));
                slot.hasEffect = false;
            }
        }
        if (isComplete()) {
            // The full house goes before the release because its rewards are looked up by
            // _sheetIndex, which the release step advances to the next sheet.
            _animationInfos.push_back({_sheet, "BingoComplete", -1, KIND_FULLHOUSE, {}, 0});
            _animationInfos.push_back({nullptr, "ReleaseSheet", -1, KIND_RELEASE, {}, 0});
        }
    }
    if (_animationInfos.empty())
        return;
    setDisableTransButtons();
    // The block goes up before the first step, which may finish at once.
    _touchBlockLayout = NodeUtils::createTouchLayout();
    addChild(_touchBlockLayout);
    playEffect(0);
}

// Runs one step, or ends the run when the index lies outside the queue. Steps call back into this
// with the next index, so a queue of three ends with the call for index 3.
void DialogBingo::playEffect(int32_t index)
{
    if (_animationInfos.empty())
        return;
    if (index < 0 || index >= std::ssize(_animationInfos)) {
        // The member is emptied before the layout is removed, so reaching the end again finds
        // nothing to take down.
        if (_touchBlockLayout)
            std::exchange(_touchBlockLayout, {}).runAction(act::removeSelf());
        // An event bingo that has finished hands over to the normal bingo if that still has
        // something to show. There is no such switch in the other direction.
        if (_isEvent && existsNormalBingoAnimation())
            switchBingoType();
        return;
    }
    switch (_animationInfos[static_cast<size_t>(index)].kind) {
    case KIND_CELL_CLEAR: return playCellClearEffect(index);
    case KIND_MISSION_DETAIL: return playCellDetailEffect(index);
    case KIND_LINE: return playBingoEffect(index);
    case KIND_FULLHOUSE: return playFullhouseEffect(index);
    case KIND_RELEASE: return playReleaseSheetEffect(index);
    // A step of unknown kind is skipped, so it cannot stall the queue with touches blocked.
    default: return _stepFinished(index);
    }
}

// Common end of a step. The touch block comes down only when the queue runs past its end, so every
// step has to get here, or call playEffect with the next index itself, exactly once. After the
// last step the detail is hidden and the buttons are enabled before that final call.
void DialogBingo::_stepFinished(int32_t index)
{
    if (index + 1 == std::ssize(_animationInfos)) {
        _detailAnimation.hide();
        setEnableTransButtons();
    }
    playEffect(index + 1);
}

void DialogBingo::playCellClearEffect(int32_t index)
{
    if (index < 0 || index >= std::ssize(_animationInfos))
        return;
    const ui::Element cell = _animationInfos[static_cast<size_t>(index)].node;
    cell.optional("BlockBG_Clear").show().setOpacity(255);
    cell.play("Clear", guarded(this, [this, index] { _stepFinished(index); }));
}

// Fills the detail with the cleared cell's mission before its animation starts, since all cells
// share this one detail layout.
void DialogBingo::playCellDetailEffect(int32_t index)
{
    if (index < 0 || index >= std::ssize(_animationInfos))
        return;
    updateMissionDetail(_animationInfos[static_cast<size_t>(index)].missionNumber);
    SoundUtils::playSe(JNG_MISSION_COMP);
    // The stamp sound follows an event in the animation and not a fixed delay. The handler is set
    // before play so that an early event is not missed.
    _detail.onEvent([](const std::string& name) {
        if (name == "se_stamp")
            SoundUtils::playSe(SE_SYS_RES_STAMP);
    });
    _detail.play("ClearMissionDetail", guarded(this, [this, index] { _stepFinished(index); }));
}

// Flashes the cells of the line together with the sheet's own effect. The cell animations carry no
// callback; only the end of the sheet's effect opens the rewards, and closing those moves the
// queue on.
void DialogBingo::playBingoEffect(int32_t index)
{
    if (index < 0 || index >= std::ssize(_animationInfos))
        return;
    const st_animation_info& step = _animationInfos[static_cast<size_t>(index)];
    for (const int32_t cellIndex : step.cellIds) {
        if (cellIndex < 0 || cellIndex >= CELLS)
            continue;
        const ui::Element cell = _cellInfos[static_cast<size_t>(cellIndex)].node;
        if (!cell)
            continue;
        cell.optional("BlockBG_NoClear").show().setOpacity(255);
        cell.optional("BlockBG_Clear").show().setOpacity(255);
        cell.play("Bingo");
    }
    const ui::Element effect = _sheet["ReleaseSheetAnime/BingoEf"];
    effect.show();
    SoundUtils::playSe(SE_SYS_BINGO_SUC);
    // Copied out because step refers into _animationInfos, and the callback runs later, when that
    // reference may no longer hold.
    const int32_t patternId = step.patternId;
    effect.play("Bingo", guarded(this, [this, index, patternId] {
                    openBingoRewardDialog(patternId, [this, index] { _stepFinished(index); });
                }));
}

void DialogBingo::playFullhouseEffect(int32_t index)
{
    if (index < 0 || index >= std::ssize(_animationInfos))
        return;
    SoundUtils::playSe(SE_SYS_BINGO_COMP);
    const ui::Element effect = _sheet["ReleaseSheetAnime/BingoEf"];
    effect.show();
    effect.play("BingoComplete");
    // Two animations run side by side here, and the one on the sheet decides when the rewards
    // open.
    _sheet.play("BingoComplete",
                guarded(this, [this, index] { openFullhouseRewardDialog([this, index] { _stepFinished(index); }); }));
}

// Finds the line's reward group by event, sheet and pattern id, then lists every reward row of
// that group, repeats included. When there is nothing to list, next is called at once so that the
// queue goes on without a dialog.
void DialogBingo::openBingoRewardDialog(int32_t patternId, std::function<void()> next)
{
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    std::vector<MissionRewardData> rewards;
    if (getBingoData(_isEvent, _eventIndex, _sheetIndex, sheet, bingo)) {
        int32_t group = 0;
        for (const BingoPattern& pattern : tables().bingoPatterns) {
            if (number(pattern.bingo_assoc_event_id) == bingo.event_id &&
                number(pattern.assoc_bingo_sheet_id) == sheet.bingo_sheet_id &&
                number(pattern.bingo_pattern_id) == patternId) {
                group = number(pattern.achieve_reward_group_id);
                break;
            }
        }
        for (const BingoPatternReward& reward : tables().bingoPatternRewards) {
            if (reward.pattern_reward_group_id == group)
                rewards.push_back({"", reward.object_type, reward.object_id, reward.num});
        }
    }
    if (rewards.empty())
        return next();
    createAndOpenReceiveRewardDialog(rewards, std::move(next));
    SoundUtils::playSe(SE_SYS_POPUP);
}

void DialogBingo::openFullhouseRewardDialog(std::function<void()> next)
{
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    std::vector<MissionRewardData> rewards;
    // _sheetIndex still points at the sheet just completed, so this reads its data and not that of
    // the sheet about to open.
    if (getBingoData(_isEvent, _eventIndex, _sheetIndex, sheet, bingo)) {
        int32_t group = 0;
        for (const BingoSheet& record : tables().bingoSheets) {
            if (number(record.bingo_assoc_event_id) == bingo.event_id && record.sheet_id == sheet.bingo_sheet_id) {
                group = number(record.fullhouse_reward_group_id);
                break;
            }
        }
        for (const BingoFullhouseReward& reward : tables().bingoFullhouseRewards) {
            if (reward.fullhouse_reward_group_id == group)
                rewards.push_back({reward.name, reward.object_type, reward.object_id, reward.num});
        }
    }
    if (rewards.empty())
        return next();
    createAndOpenReceiveRewardDialog(rewards, std::move(next));
    SoundUtils::playSe(SE_SYS_POPUP);
}

void DialogBingo::createAndOpenReceiveRewardDialog(const std::vector<MissionRewardData>& rewards,
                                                   std::function<void()> next)
{
    // The dialog is created on first use and kept, so the line and full house steps of a run share
    // it.
    if (!_receiveRewardsDialog) {
        Ref<DialogReceiveRewards> dialog = ui::addDialog<DialogReceiveRewards>({this, 1}, getTouchManager());
        if (!dialog)
            return;
        _receiveRewardsDialog = dialog;
    }
    _receiveRewardsDialog->setArg(DialogReceiveRewards::MODE_CONGRATULATION, rewards, nullptr);
    // Replaced on each opening, and before the dialog opens, so that closing it continues the step
    // that opened it and not an earlier one.
    _receiveRewardsDialog->closedFunc = [next = std::move(next)] {
        if (next)
            next();
    };
    _receiveRewardsDialog->openDialog();
}

// Moves on to the next sheet: the new one is built and added while the old one is still in place,
// and the swap waits until the slide has ended. When no next sheet can be built, the step just
// finishes and the current sheet stays.
void DialogBingo::playReleaseSheetEffect(int32_t index)
{
    if (index < 0 || index >= std::ssize(_animationInfos))
        return;
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    if (!getBingoData(_isEvent, _eventIndex, _sheetIndex + 1, sheet, bingo)) {
        setEnableTransButtons();
        return _stepFinished(index);
    }
    ++_sheetIndex;
    if (_isEvent)
        _data.eventSheetIndices.emplace(_eventIndex, _sheetIndex);
    else
        _data.normalSheetIndex = _sheetIndex;

    // Kept apart because _sheet goes on naming the old sheet until finish swaps the two.
    const ui::Element oldSheet = _sheet;
    const ui::Element newSheet = _loadSheet(bingo, sheet, _sheetIndex);
    setupBingoSheet(newSheet["ReleaseSheetAnime/BlockNode"], newSheet["ReleaseSheetAnime/BingoSheet"], _sheetIndex);
    _content["pq_BingoSheetNode"].addChild(newSheet);
    const std::string detailFile = getDetailCsblFileName(bingo.event_id, sheet.bingo_sheet_id);
    _nextDetailFile = detailFile.empty() ? CSB_DETAIL : detailFile;

    // Does the work of _stepFinished itself, because the sheet and the detail must be swapped
    // before the next step can start. The detail is loaded anew, as the next sheet may have its
    // own layout for it.
    const auto finish = guarded(this, [this, index, oldSheet, newSheet] {
        if (index + 1 == std::ssize(_animationInfos)) {
            _detailAnimation.hide();
            setEnableTransButtons();
        }
        oldSheet.remove();
        _sheet = newSheet;
        _detail.remove();
        _detail = ui::load(_nextDetailFile);
        _content["pq_BingoMissionDetailNode"].addChild(_detail);
        setupBingoMissionDetail(_detail["AnimationNode"], _sheetIndex);
        playEffect(index + 1);
    });
    // Without a timeline there is no animation end to wait for, so the swap is made right away.
    if (!newSheet.getTimeline())
        return finish();
    SoundUtils::playSe(SE_SYS_BINGO_NEW);
    newSheet.play("ReleaseSheet", finish);
    // The list of the sheet that has opened replaces the old one; it is opened from the list button.
    if (_rewardDialog)
        _rewardDialog->runAction(act::removeSelf());
    // Kept in step with the dialog made below, so that the recorded event and sheet match what it
    // lists.
    _rewardListed = {bingo.event_id, sheet.bingo_sheet_id};
    _rewardDialog = _makeRewardDialog(bingo.event_id, sheet.bingo_sheet_id, [this] { openDialog(); });
}
