/*
 * Shows a bingo sheet in a dialog, with its cells, mission details, reward list and the way to
 * other bingos. The static queries combine the player's answer in AccountData with the master
 * tables, and setup builds the layouts from them. The members _isEvent, _eventIndex and
 * _sheetIndex say which sheet is meant, and nearly all later reads go through them. Opening plays
 * the sheet effect once per bingo, as recorded in _data, which is handed to the dialog of the
 * other kind. Setup has to succeed before openDialog does anything.
 */
#include "parts/bingo/DialogBingo.h"

#include "base/platform/UserPreferences.h"
#include "base/sound/SoundUtils.h"
#include "base/text/SystemMessage.h"
#include "data/account/AccountData.h"
#include "data/account/records/ResponseBingo.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "engine/layout/LayoutPreload.h"
#include "parts/bingo/DialogBingoReward.h"
#include "parts/bingo/DialogEventBingoNot.h"
#include "parts/rewards/DialogReceiveRewards.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/nodes/NodeUtils.h"

#include <algorithm>
#include <charconv>

using namespace engine;

namespace {

constexpr int32_t MESSAGE_NORMAL_BINGO = 30042;
constexpr int32_t MESSAGE_EVENT_BINGO = 30044;
// The button names the bingo it leads to, not the one on show.
constexpr const char* TEXT_TO_NORMAL = "ノーマルビンゴ";
constexpr const char* TEXT_TO_EVENT = "イベントビンゴ";
// Indexed by y_axis - 1 to name a block: x 4, y 2 is "Block_b4".
constexpr const char* ROW_LETTERS = "abcde";
constexpr float SLIDE = 700;
constexpr float SLIDE_SECONDS = 0.5f;
constexpr float SETTLE_SECONDS = 0.1f;
constexpr float EFFECT_DELAY = 0.4f;

// Master ids are kept as text. Parsing stops at the first character that is not a digit, so "12a"
// gives 12, and text that is empty, not a number or too large for the type gives 0. An empty id
// column therefore matches id 0.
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

const ResponseBingoMission& missions()
{
    return AccountData::getInstance()->getBingoMissionData();
}

// An absent preference store reads like an empty setting.
std::string preference(const char* key)
{
    UserPreferences* preferences = UserPreferences::getInstance();
    return preferences ? preferences->getStringForKey(key) : std::string();
}

// Sheet ids are matched together with their event, so the pair is needed to find a sheet. The
// first match wins, and callers must handle nullptr.
const BingoSheet* sheetRecord(int32_t eventId, int32_t sheetId)
{
    for (const BingoSheet& sheet : tables().bingoSheets) {
        if (number(sheet.bingo_assoc_event_id) == eventId && sheet.sheet_id == sheetId)
            return &sheet;
    }
    return nullptr;
}

// A cell is pending when it is achieved and its effect is still flagged; an effect flag on an
// unachieved cell does not count.
bool hasPendingCell(const ResponseBingoSheet& sheet)
{
    return std::ranges::any_of(sheet.bingo_sheet_detail.cells,
                               [](const ResponseBingoCell& cell) { return cell.achieve != 0 && cell.effect != 0; });
}

}  // namespace

// Queries

int32_t DialogBingo::getEventBingoIndex(int32_t eventId)
{
    // The bingos lie in the first inner list, and the result is a position in it as getBingoData
    // expects, with -1 for an event that is not there.
    const auto& event = missions().event;
    if (event.empty())
        return -1;
    for (size_t at = 0; at < event[0].size(); ++at) {
        if (event[0][at].event_id == eventId)
            return static_cast<int32_t>(at);
    }
    return -1;
}

bool DialogBingo::existsNormalBingoAnimation()
{
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    // Sheet index 0 means the current sheet, the only one that can hold newly achieved cells.
    return getBingoData(false, 0, 0, sheet, bingo) && !bingo.bingo_sheet_list.empty() && hasPendingCell(sheet);
}

bool DialogBingo::existsEventBingoAnimation()
{
    int32_t index = 0;
    const std::string eventKey = preference(KEY_CHALLENGE_EVENT);
    // Without both saved keys the first event bingo is looked at. replaceToChallengeScene writes
    // them, so after a challenge this asks about the bingo the player left from.
    if (!eventKey.empty() && !preference(KEY_CHALLENGE_SHEET).empty()) {
        index = getEventBingoIndex(number(eventKey));
        // The saved event is no longer among the player's bingos; falling back to the first would
        // report on a different event.
        if (index == -1)
            return false;
    }
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    return getBingoData(true, index, 0, sheet, bingo) && !bingo.bingo_sheet_list.empty() && hasPendingCell(sheet);
}

// Fills both outputs with copies. A sheet index below 1 gives the current sheet; 1 and above give
// the one directly after it, so 2 finds the same sheet as 1. The result can be false although
// bingo has already been overwritten, so outputs should be used only after true.
bool DialogBingo::getBingoData(bool isEvent, int32_t eventIndex, int32_t sheetIndex, ResponseBingoSheet& sheet,
                               ResponseBingo& bingo)
{
    const ResponseBingoMission& all = missions();
    if (isEvent) {
        // The emptiness test has to come before event[0] is touched, and std::ssize keeps the
        // comparison with the index signed.
        if (all.event.empty() || eventIndex < 0 || eventIndex >= std::ssize(all.event[0]))
            return false;
        bingo = all.event[0][static_cast<size_t>(eventIndex)];
    } else {
        if (all.normal.empty() || all.normal[0].empty())
            return false;
        bingo = all.normal[0][0];
    }
    // An event bingo without sheets still counts as found, with sheet left as it was. Callers that
    // need a sheet therefore test bingo_sheet_list too, and switchBingoType uses the difference to
    // show a notice.
    if (bingo.bingo_sheet_list.empty())
        return isEvent;
    const ResponseBingoSheet& current = bingo.bingo_sheet_list.front();
    if (sheetIndex < 1) {
        sheet = current;
        return true;
    }
    // The next sheet, which the player has not reached: as the master tables have it, nothing achieved.
    const BingoSheet* next = nullptr;
    // Follows the opening order within the same event and kind: if the current sheet has order 3,
    // the record with order 4 is wanted.
    for (const BingoSheet& record : tables().bingoSheets) {
        if (number(record.bingo_assoc_event_id) == bingo.event_id &&
            number(record.bingo_type_id) == (isEvent ? 2 : 1) &&
            record.open_order == current.bingo_sheet_detail.open_order + 1) {
            next = &record;
            break;
        }
    }
    if (!next)
        return false;
    ResponseBingoSheet built;
    built.bingo_sheet_id = next->sheet_id;
    built.bingo_sheet_status = 2;
    built.bingo_sheet_fullhouse_effect = 0;
    built.bingo_sheet_detail.comment = next->comment;
    built.bingo_sheet_detail.open_order = next->open_order;
    // Builds 25 cells column by column: (1,1), (1,2) and so on. Users must go by the axes, not by
    // the position in the list.
    for (int32_t x = 1; x <= 5; ++x) {
        for (int32_t y = 1; y <= 5; ++y) {
            ResponseBingoCell cell;
            cell.x_axis = x;
            cell.y_axis = y;
            // A grid place without a record keeps the default number and text but is still added,
            // so the grid stays full.
            for (const BingoCell& record : tables().bingoCells) {
                if (record.x_axis == x && record.y_axis == y && number(record.bingo_assoc_event_id) == bingo.event_id &&
                    record.assoc_bingo_sheet_id == built.bingo_sheet_id) {
                    cell.display_number = record.number;
                    cell.bingo_mission_text = record.bingo_mission_text;
                    break;
                }
            }
            built.bingo_sheet_detail.cells.push_back(cell);
        }
    }
    for (const BingoPattern& record : tables().bingoPatterns) {
        // The two zeros mark the pattern as neither achieved nor waiting for an effect.
        if (number(record.bingo_assoc_event_id) == bingo.event_id &&
            number(record.assoc_bingo_sheet_id) == built.bingo_sheet_id)
            built.bingo_sheet_detail.patterns.push_back({number(record.bingo_pattern_id), 0, 0});
    }
    sheet = std::move(built);
    return true;
}

// Loads the three default layouts and those of each bingo's current sheet ahead of time, so the
// same fallback files are ready if a sheet names none of its own.
void DialogBingo::preloadFile()
{
    std::vector<std::string> files{CSB_ROOT, CSB_SHEET, CSB_DETAIL};
    const auto addSheetOf = [&files](const ResponseBingo& bingo) {
        if (bingo.bingo_sheet_list.empty())
            return;
        const int32_t sheetId = bingo.bingo_sheet_list.front().bingo_sheet_id;
        // Sheets may share a layout; the search keeps a file from being listed twice.
        for (std::string file :
             {getSheetCsbFileName(bingo.event_id, sheetId), getDetailCsblFileName(bingo.event_id, sheetId)})
            if (!file.empty() && std::ranges::find(files, file) == files.end())
                files.push_back(std::move(file));
    };
    const ResponseBingoMission& all = missions();
    for (const auto* lists : {&all.normal, &all.event})
        if (!lists->empty())
            std::ranges::for_each(lists->front(), addSheetOf);
    for (const std::string& file : files)
        engine::preloadLayout(file);
}

// An empty result stands for both a missing record and a record without a file name; _loadSheet
// then takes the default layout.
std::string DialogBingo::getSheetCsbFileName(int32_t eventId, int32_t sheetId)
{
    const BingoSheet* record = sheetRecord(eventId, sheetId);
    return record ? record->bingo_sheet_csb_file_name : std::string();
}

std::string DialogBingo::getDetailCsblFileName(int32_t eventId, int32_t sheetId)
{
    const BingoSheet* record = sheetRecord(eventId, sheetId);
    return record ? record->bingo_sheet_detail_csb_file_name : std::string();
}

// Turns the 1-based cell numbers of a pattern into 0-based ids and puts the middle one last.
// Numbers 11, 12, 0, 14, 15 give 10, 11, 13, 14 and then CENTRE. If the pattern is unknown, the
// given list is left untouched.
void DialogBingo::getCellIdListFromPatternId(int32_t patternId, std::vector<int32_t>* cells)
{
    if (!cells)
        return;
    for (const BingoPattern& record : tables().bingoPatterns) {
        if (number(record.bingo_pattern_id) != patternId)
            continue;
        cells->clear();
        for (const int32_t cell : {record.achieve_cell_number_1, record.achieve_cell_number_2,
                                   record.achieve_cell_number_4, record.achieve_cell_number_5})
            cells->push_back(cell - 1);
        const int32_t middle = record.achieve_cell_number_3 - 1;
        // A middle number of 0 would become -1, which is no cell, so it is taken as the centre.
        cells->push_back(middle < 0 ? CENTRE : middle);
        return;
    }
}

bool DialogBingo::_read(ResponseBingoSheet& sheet, ResponseBingo& bingo) const
{
    return getBingoData(_isEvent, _eventIndex, _sheetIndex, sheet, bingo);
}

// Takes its own sheet index, because a cell button keeps the index of the sheet it was wired for.
bool DialogBingo::isAchive(int32_t displayNumber, int32_t sheetIndex) const
{
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    if (!getBingoData(_isEvent, _eventIndex, sheetIndex, sheet, bingo))
        return false;
    for (const ResponseBingoCell& cell : sheet.bingo_sheet_detail.cells) {
        if (cell.display_number == displayNumber)
            return cell.achieve == 1;
    }
    return false;
}

// Combines the answer's full house flag with the dialog's own cell state, so setupBingoSheet must
// have filled _cellInfos. A single cell with an outstanding effect is enough to make it false.
bool DialogBingo::isComplete() const
{
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    return _read(sheet, bingo) && sheet.bingo_sheet_fullhouse_effect == 1 &&
           std::ranges::all_of(_cellInfos, [](const st_cell_info& cell) { return cell.isAchieved && !cell.hasEffect; });
}

// The normal bingo needs one flag, since there is only one; event bingos are remembered by their
// index.
bool DialogBingo::canPlayBingoSheetEffect() const
{
    if (!_isEvent)
        return !_data.isNormalEffectPlayed;
    return std::ranges::find(_data.playedEventIndices, _eventIndex) == _data.playedEventIndices.end();
}

bool DialogBingo::isVisibleShiftButton(bool next) const
{
    if (!_isEvent)
        return false;
    if (!next)
        return _eventIndex != 0;
    const auto& event = missions().event;
    const int32_t count = event.empty() ? 0 : static_cast<int32_t>(event[0].size());
    // With three event bingos, index 2 is the last, 2 + 1 equals 3, and the forward arrow
    // disappears.
    return _eventIndex + 1 != count;
}

int32_t DialogBingo::getChallengeDestId(int32_t displayNumber) const
{
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    if (!_read(sheet, bingo))
        return 0;
    // Stays 0 if no cell names a destination, which replaceToChallengeScene sends to the home
    // scene. The loop does not stop at a match, so with several the last one counts.
    int32_t destination = 0;
    for (const BingoCell& record : tables().bingoCells) {
        if (record.assoc_bingo_sheet_id == sheet.bingo_sheet_id &&
            number(record.bingo_assoc_event_id) == bingo.event_id && record.number == displayNumber &&
            !record.challeng_destination_id.empty())
            destination = number(record.challeng_destination_id);
    }
    return destination;
}

// Goes from the sheet to its reward group and from there to the first reward of that group, whose
// name is shown.
std::string DialogBingo::getFullhouseRewardText(bool isEvent, int32_t eventIndex, int32_t sheetIndex) const
{
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    if (!getBingoData(isEvent, eventIndex, sheetIndex, sheet, bingo))
        return {};
    const BingoSheet* record = sheetRecord(bingo.event_id, sheet.bingo_sheet_id);
    const int32_t group = record ? number(record->fullhouse_reward_group_id) : 0;
    for (const BingoFullhouseReward& reward : tables().bingoFullhouseRewards) {
        if (reward.fullhouse_reward_group_id == group)
            return reward.name;
    }
    return {};
}

// Building

void DialogBingo::setup(bool isEvent, int32_t eventIndex, int32_t sheetIndex, const BingoDialogData& data)
{
    // Hidden from the start, because a failed read returns below with nothing built, and
    // openDialog then does nothing.
    setVisible(false);
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    if (!getBingoData(isEvent, eventIndex, sheetIndex, sheet, bingo))
        return;
    // Set before any part is built, as the setup methods below read the sheet through these
    // members.
    _isEvent = isEvent;
    _eventIndex = eventIndex;
    _sheetIndex = sheetIndex;
    // Brings along which effects have already played, so a dialog reached from another does not
    // repeat them.
    _data = data;

    _content = ui::load(CSB_ROOT);
    // Both layouts depend on the sheet, which is why they are loaded apart from the root and hung
    // into its placeholder nodes.
    _sheet = _loadSheet(bingo, sheet, sheetIndex);
    const std::string detailFile = getDetailCsblFileName(bingo.event_id, sheet.bingo_sheet_id);
    _detail = ui::load(detailFile.empty() ? CSB_DETAIL : detailFile);
    _content["pq_BingoSheetNode"].addChild(_sheet);
    _content["pq_BingoMissionDetailNode"].addChild(_detail);

    initTouchEventListener();
    setupTopFrame(_content["KikanNode"], sheetIndex);
    setupBingoMissionDetail(_detail["AnimationNode"], sheetIndex);
    setupBingoSheet(_sheet["ReleaseSheetAnime/BlockNode"], _sheet["ReleaseSheetAnime/BingoSheet"], sheetIndex);
    setupScrollFrame();
    // After the frame's set-up, whose own back key is silenced: every key is heard here.
    onBackKey([this] { _onKey(); }, {.sound = SE_NONE, .ownVisibility = true, .anyKey = true});
    _isBuilt = true;
    setVisible(false);
    scheduleUpdate();
}

ui::Element DialogBingo::_loadSheet(const ResponseBingo& bingo, const ResponseBingoSheet& sheet, int32_t)
{
    const std::string file = getSheetCsbFileName(bingo.event_id, sheet.bingo_sheet_id);
    return ui::load(file.empty() ? CSB_SHEET : file);
}

void DialogBingo::setupScrollFrame()
{
    setEnabledBackKeyEvent(false);  // every key is heard by the dialog's own listener
    setupScrollWindow(ScrollFrameParts::FRAME_XL, "pq_ScrollFrame_XL", "fade",
                      messageText(_isEvent ? MESSAGE_EVENT_BINGO : MESSAGE_NORMAL_BINGO), true, true);
    if (_frame)
        _frame->setCloseCallback([this] { closeDialog(false); });
    if (auto* shade = _shade.as<Panel>()) {
        shade->setOnClick([this] {
            // While touch actions are refused, a tap beside the dialog is ignored altogether,
            // without a sound.
            if (!getTouchAction())
                return;
            SoundUtils::playSe(SE_SYS_CANSEL);
            closeDialog(false);
        });
    }
}

void DialogBingo::setupTopFrame(ui::Element node, int32_t sheetIndex)
{
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    if (!getBingoData(_isEvent, _eventIndex, sheetIndex, sheet, bingo))
        return;
    node.optional("pq_num").setText(sheet.bingo_sheet_detail.open_order);
    node.optional("pq_DaysNum").setText(bingo.challenge_term_remaining_day);
    node.optional("pq_TimeNum").setText(bingo.challenge_term_remaining_hour);
}

// Works on the nodes it is given instead of _sheet, because switchEvent prepares the incoming
// sheet while the old one is still in place. It also refills _cellInfos, _patternInfos and the
// cell buttons, which from then on describe the new sheet.
void DialogBingo::setupBingoSheet(ui::Element blocks, ui::Element sheetNode, int32_t sheetIndex)
{
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    if (!getBingoData(_isEvent, _eventIndex, sheetIndex, sheet, bingo))
        return;
    sheetNode.optional("pq_RewardName").setText(getFullhouseRewardText(_isEvent, _eventIndex, sheetIndex));
    // The old buttons belong to the previous sheet's nodes and must go before new ones are wired;
    // the touch lock is then set for the new ones.
    _cellButtons.clear();
    _cellButtons.setTouchManager(getTouchManager());
    // While the opening effect is still due, freshly achieved cells are drawn as not cleared.
    const bool holdsBack = canPlayBingoSheetEffect();
    for (const ResponseBingoCell& cell : sheet.bingo_sheet_detail.cells) {
        // Cells outside the grid have no place on it.
        if (cell.x_axis < 1 || cell.x_axis > 5 || cell.y_axis < 1 || cell.y_axis > 5)
            continue;
        // The centre is free: it counts as achieved without regard to the answer and never has an
        // effect waiting.
        const bool isFree = cell.x_axis == 3 && cell.y_axis == 3;
        const std::string name = isFree ? std::string("pq_FreeBlockNode")
                                        : fmt::format("Block_{}{}", ROW_LETTERS[cell.y_axis - 1], cell.x_axis);
        const ui::Element block = blocks.optional(name);
        if (!block)
            continue;
        // Row by row from 0: x 4, y 2 gives 1 * 5 + 3 = 8, and the centre gives 12.
        const int32_t index = (cell.y_axis - 1) * 5 + (cell.x_axis - 1);
        st_cell_info& info = _cellInfos[static_cast<size_t>(index)];
        info = {index,       cell.display_number, isFree || cell.achieve == 1, !isFree && cell.effect == 1, block, name,
                cell.x_axis, cell.y_axis};
        if (isFree) {
            block.optional("BingoTroutNode").hide();
            block.optional("BlockBG_NoClear").hide().setOpacity(0);
            block.optional("BlockBG_Clear").hide().setOpacity(0);
            blocks.optional("FreeBlockBG").show().setOpacity(255);
            // The free cell has no mission, so it gets neither a number nor a button.
            continue;
        }
        // An achieved cell whose effect is flagged shows as cleared only if the sheet effect has
        // already played.
        const bool showsCleared = info.isAchieved && !(info.hasEffect && holdsBack);
        block["BlockBG_Clear"].setVisible(showsCleared).setOpacity(255);
        block["BingoTroutNode/Clearblock"].setVisible(showsCleared).setOpacity(255);
        block["BlockBG_NoClear"].setVisible(!showsCleared);
        block["BingoTroutNode/NoClearblock"].setVisible(!showsCleared);
        block["BingoTroutNode/pq_BlockNum"].setText(cell.display_number);
        // The number and the sheet index are captured by value, since the loop's cell is gone when
        // the button is pressed.
        _cellButtons.wire(
            block["BingoTroutNode/Button"],
            [this, displayNumber = cell.display_number, sheetIndex] { _onCell(displayNumber, sheetIndex); },
            {SE_NONE, Grow::Parent});
    }
    const auto& patterns = sheet.bingo_sheet_detail.patterns;
    // Stops at the shorter of the two lists, so surplus patterns in the answer cannot write past
    // the fixed store.
    for (size_t at = 0; at < patterns.size() && at < _patternInfos.size(); ++at)
        _patternInfos[at] = {patterns[at].bingo_pattern_id, patterns[at].achieve != 0, patterns[at].effect != 0};
}

void DialogBingo::setupBingoMissionDetail(ui::Element animationNode, int32_t)
{
    _detailAnimation = animationNode;
    // Stays hidden until a cell is pressed, when _onCell shows it.
    _detailAnimation.hide();
    _detailButtons.clear();
    _detailButtons.setTouchManager(getTouchManager());
    if (const ui::Element challenge = _detailAnimation.optional("NoClearNode/pq_ChallengeButton/Button"))
        _detailButtons.wire(challenge, [this] { _onChallenge(); }, {SE_NONE, Grow::Parent});
}

void DialogBingo::updateMissionDetail(int32_t displayNumber)
{
    // Remembered for _onChallenge, which is given no number and looks up the destination of the
    // mission last shown.
    _shownMissionNumber = displayNumber;
    _detailAnimation.show();
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    if (!_read(sheet, bingo))
        return;
    std::string text;
    bool isAchieved = false;
    for (const ResponseBingoCell& cell : sheet.bingo_sheet_detail.cells) {
        if (cell.display_number == displayNumber) {
            text = cell.bingo_mission_text;
            isAchieved = cell.achieve != 0;
            break;
        }
    }
    // The answer may come without a mission text; the master record for the same sheet, event and
    // number then supplies it.
    if (text.empty()) {
        for (const BingoCell& record : tables().bingoCells) {
            if (record.assoc_bingo_sheet_id == sheet.bingo_sheet_id &&
                number(record.bingo_assoc_event_id) == bingo.event_id && record.number == displayNumber) {
                text = record.bingo_mission_text;
                break;
            }
        }
    }
    _detailAnimation.optional("ClearNode/pq_BlockNum").setText(displayNumber);
    _detailAnimation.optional("NoClearNode/pq_BlockNum").setText(displayNumber);
    _detailAnimation.optional("MissionDetailNode/pq_MissionText").setText(text);
    _detailAnimation.optional("ClearNode").setVisible(isAchieved);
    _detailAnimation.optional("NoClearNode").setVisible(!isAchieved);
    // The way to the challenge is offered only for a mission that is still open.
    if (!isAchieved) {
        _detailAnimation.optional("NoClearNode/pq_ChallengeButton").show();
        _detailAnimation.optional("NoClearNode/pq_ChallengeButton/Button").show();
    }
}

void DialogBingo::initTouchEventListener()
{
    const ButtonOptions options{SE_SYS_OK, Grow::Parent};
    _buttons.wire(
        _content["OKButton/BgButton"], [this] { closeDialog(false); }, options);
    _buttons.wire(
        _content["pq_TransitionButton/Button"], [this] { switchBingoType(); }, options);
    _buttons.wire(
        _content["pq_ListButton/Button"], [this] { _onList(); }, options);
    _content["pq_TransitionButton/pq_Text"].setText(_isEvent ? TEXT_TO_NORMAL : TEXT_TO_EVENT);
    // Only event bingos can be stepped through, so the arrows are left unwired for the normal one.
    if (_isEvent) {
        // The arrows grow their pictures, not their buttons.
        for (const bool next : {true, false}) {
            const ui::Element arrow = _content[next ? "pq_NextButton/R_Button" : "pq_BackButton/L_Button"];
            auto* button = arrow.find<Button>("pq_Button");
            if (!button)
                continue;
            NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(
                button, arrow["ButtonImage"], nullptr, [this, next](Widget* pressed, TouchPhase phase) {
                    if (phase == TouchPhase::Began) {
                        touchButtonBegan(pressed);
                        return true;
                    }
                    // The switch needs both the release and permission to act; touchButtonEnd
                    // still runs without them, so the pressed look does not stick.
                    if (phase == TouchPhase::Ended && getTouchAction()) {
                        SoundUtils::playSe(SE_SYS_OK);
                        switchEvent(next);
                    }
                    touchButtonEnd(pressed);
                    return true;
                });
            // These buttons bypass wire, so they are added by hand to be managed with the others.
            _buttons.add(button);
        }
    }
    _refreshShiftButtons();
    _beatAnimation.addNodesByRoot(_content["pq_NextButton"], "rhythm", true);
    _beatAnimation.addNodesByRoot(_content["pq_BackButton"], "rhythm", true);
}

void DialogBingo::_refreshShiftButtons()
{
    _content["pq_NextButton"].setVisible(isVisibleShiftButton(true));
    _content["pq_BackButton"].setVisible(isVisibleShiftButton(false));
}

// Blocks or frees the four ways out to another bingo or list together and greys them to match.
// Parts that the layout lacks are skipped.
void DialogBingo::_setTransButtons(bool enabled)
{
    for (const char* path : {"pq_TransitionButton/Button", "pq_ListButton/Button", "pq_NextButton/R_Button/pq_Button",
                             "pq_BackButton/L_Button/pq_Button"}) {
        if (auto* button = _content.find<Widget>(path))
            button->setEnabled(enabled);
    }
    const Rgb tint = enabled ? colors::white : Rgb{127, 127, 127};
    for (const char* path : {"pq_NextButton", "pq_BackButton", "pq_TransitionButton", "pq_ListButton"})
        _content.optional(path).setColor(tint);
}

// The cell and detail buttons live in sets of their own, so a new lock has to be passed on to them
// as well as to the base.
void DialogBingo::setTouchManager(TouchManager* lock)
{
    DialogBase::setTouchManager(lock);
    _cellButtons.setTouchManager(lock);
    _detailButtons.setTouchManager(lock);
}

void DialogBingo::update(float dt)
{
    _beatAnimation.update(dt);
}

// Opening and closing

void DialogBingo::openDialog()
{
    // Once the player has changed to the other kind, this dialog only forwards, so its host can
    // keep calling the same object.
    if (_nextDialog) {
        _nextDialog->openDialog();
        return;
    }
    if (!_isBuilt)
        return;
    // Holds a reference until the function returns, so the dialog outlives whatever is called
    // while opening.
    const Ref<DialogBingo> held = this;
    // The closing that the opening begins with stops the update, so the update starts after it and before the
    // host hears of the opening: the beat runs while the sheet shows.
    openScrolled(
        [this] {
            if (!canPlayBingoSheetEffect())
                return;
            // The effect is recorded as played only when it really starts, after the delay. From
            // then on canPlayBingoSheetEffect is false and later openings skip it.
            runAction(act::sequence({act::delay(EFFECT_DELAY), act::call([this] {
                                         startBingoSheetEffect();
                                         if (_isEvent)
                                             _data.playedEventIndices.push_back(_eventIndex);
                                         else
                                             _data.isNormalEffectPlayed = true;
                                     })}));
        },
        [this] { scheduleUpdate(); });
}

void DialogBingo::closeDialog(bool force)
{
    unscheduleUpdate();
    DialogBase::closeDialog(force);
}

void DialogBingo::_onKey()
{
    // The key goes to the topmost thing first: the received rewards, then the reward list, and
    // only then this dialog. Each step returns, so one press closes one layer.
    if (_receiveRewardsDialog && _receiveRewardsDialog->closeSomething())
        return;
    if (_rewardDialog && _rewardDialog->isVisible()) {
        _rewardDialog->closeDialog(false);
        return;
    }
    // As long as the blocking layer exists, the key is swallowed and the dialog stays open.
    if (_touchBlockLayout)
        return;
    SoundUtils::playSe(SE_SYS_CANSEL);
    closeDialog(false);
}

// The buttons

void DialogBingo::_onCell(int32_t displayNumber, int32_t sheetIndex)
{
    SoundUtils::playSe(SE_SYS_OK);
    _detailAnimation.show();
    updateMissionDetail(displayNumber);
    // For an achieved mission the clear animation is put at its final frame at once; an open one
    // plays its animation in.
    if (isAchive(displayNumber, sheetIndex))
        _detail.pauseAtEnd("ClearMissionDetail");
    else
        _detail.play("MissionDetail");
}

void DialogBingo::_onChallenge()
{
    SoundUtils::playSe(SE_SYS_OK);
    // Cleared first, because a callback left by switchBingoType would otherwise open another bingo
    // while the scene is being left.
    setClosedCallback({});
    replaceToChallengeScene();
    closeDialog(false);
}

void DialogBingo::replaceToChallengeScene()
{
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    if (!_read(sheet, bingo))
        return;
    // Home is the fallback for 0 and for any destination the switch does not list.
    eSceneID scene = SCENE_HOME;
    switch (getChallengeDestId(_shownMissionNumber)) {
    case 1: scene = SCENE_WORLD_MAP; break;
    case 2:
    case 3: scene = SCENE_EVENT; break;
    case 4: scene = SCENE_END_CONTENTS_BATTLE; break;
    case 5: scene = SCENE_GACHA; break;
    case 6: scene = SCENE_CHARA_STRENGTHEN; break;
    case 7: scene = SCENE_ACCESSORY; break;
    default: break;
    }
    // Saved for event bingos only, so that existsEventBingoAnimation can later find this same
    // event again.
    if (_isEvent) {
        if (UserPreferences* preferences = UserPreferences::getInstance()) {
            preferences->setStringForKey(KEY_CHALLENGE_EVENT, std::to_string(bingo.event_id));
            preferences->setStringForKey(KEY_CHALLENGE_SHEET, std::to_string(sheet.bingo_sheet_id));
        }
    }
    // A host that has set its own switch takes over completely, and ui::leave is not called.
    if (_sceneSwitch) {
        _sceneSwitch(scene);
        return;
    }
    ui::leave(scene);
}

// Places the list beside this dialog, under the same parent and at the same depth. The callback is
// how the list leads back here, and the result can be null.
DialogBingoReward* DialogBingo::_makeRewardDialog(int32_t eventId, int32_t sheetId, std::function<void()> onClosed)
{
    DialogBingoReward* dialog = ui::addDialog<DialogBingoReward>(
        ui::DialogPlace::onceSetUp({getParent(), getLocalZOrder()}), getTouchManager(), eventId, sheetId);
    if (!dialog)
        return nullptr;
    dialog->setClosedCallback(std::move(onClosed));
    return dialog;
}

void DialogBingo::_onList()
{
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    // A bingo without sheets has nothing to list.
    if (!_read(sheet, bingo) || bingo.bingo_sheet_list.empty())
        return;
    // One made for another bingo or sheet, before a step to another event bingo, would list the wrong rewards.
    const std::pair listed{bingo.event_id, sheet.bingo_sheet_id};
    if (_rewardDialog && listed != _rewardListed) {
        // The pointer is cleared right after, so the test below builds a new list for the bingo
        // now shown.
        _rewardDialog->runAction(act::removeSelf());
        _rewardDialog = nullptr;
    }
    if (!_rewardDialog) {
        _rewardListed = listed;
        _rewardDialog = _makeRewardDialog(listed.first, listed.second, [this] {
            // Coming back from the list reopens the dialog without its popup sound; the sound is
            // restored afterwards for ordinary openings.
            if (_frame)
                _frame->setOpeningSound(SE_NONE);
            openDialog();
            if (_frame)
                _frame->setOpeningSound(SE_SYS_POPUP);
        });
    }
    if (!_rewardDialog)
        return;
    _rewardDialog->openDialog();
    closeDialog(false);
}

void DialogBingo::switchBingoType()
{
    const bool toEvent = !_isEvent;
    int32_t sheetIndex = _data.normalSheetIndex;
    // Changing to events begins at event 0, with the sheet index remembered for it or 0 if there
    // is none.
    if (toEvent) {
        const auto found = _data.eventSheetIndices.find(0);
        sheetIndex = found == _data.eventSheetIndices.end() ? 0 : found->second;
    }
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    if (!getBingoData(toEvent, _eventIndex, sheetIndex, sheet, bingo))
        return;
    if (!bingo.bingo_sheet_list.empty()) {
        _isEvent = toEvent;
        // The other dialog is opened from the closed callback, so this one has finished closing
        // first. It is made once and then reused, and it inherits _data and the host's scene
        // switch.
        setClosedCallback([this, toEvent, sheetIndex] {
            if (!_nextDialog) {
                _nextDialog = ui::addDialog<DialogBingo>(ui::DialogPlace::onceSetUp({getParent(), getLocalZOrder()}),
                                                         getTouchManager(), toEvent, 0, sheetIndex, _data);
                _nextDialog->setSceneSwitchCallback(_sceneSwitch);
            }
            _nextDialog->openDialog();
        });
        closeDialog(false);
        return;
    }
    if (!toEvent)
        return;
    // Reached when the event bingo exists but has no sheets: a notice is opened instead, and its
    // transition leads back to this dialog.
    if (!_eventBingoNotDialog) {
        _eventBingoNotDialog = ui::addDialog<DialogEventBingoNot>({getParent(), getLocalZOrder()}, getTouchManager());
        _eventBingoNotDialog->setTransitionCallback([this] { openDialog(); });
    }
    _eventBingoNotDialog->openDialog();
    closeDialog(false);
}

void DialogBingo::switchEvent(bool next)
{
    ResponseBingoSheet sheet;
    ResponseBingo bingo;
    const auto& event = missions().event;
    const int32_t count = event.empty() ? 0 : static_cast<int32_t>(event[0].size());
    const int32_t target = _eventIndex + (next ? 1 : -1);
    // Both ends are refused: with three bingos, a step forward from index 2 aims at 3 and nothing
    // happens.
    if (!_read(sheet, bingo) || bingo.bingo_sheet_list.empty() || target < 0 || target >= count)
        return;
    // Has to change before the second read, since _read takes the event and sheet from the
    // members.
    _eventIndex = target;
    const auto found = _data.eventSheetIndices.find(target);
    _sheetIndex = found == _data.eventSheetIndices.end() ? 0 : found->second;
    if (!_read(sheet, bingo))
        return;

    // Kept apart from _sheet, because both sheets are on screen during the slide and the old one
    // is removed only at its end.
    const ui::Element oldSheet = _sheet;
    const ui::Element newSheet = _loadSheet(bingo, sheet, _sheetIndex);
    setupBingoSheet(newSheet["ReleaseSheetAnime/BlockNode"], newSheet["ReleaseSheetAnime/BingoSheet"], _sheetIndex);
    _content["pq_BingoSheetNode"].addChild(newSheet);
    // The old detail belongs to a mission of the leaving sheet, so it disappears at once and is
    // replaced after the slide.
    _detail.hide();

    // Forward gives -700: the old sheet moves left by 700, while the new one starts 700 to the
    // right and moves by the same amount to its proper place. Backward mirrors this.
    const float way = next ? -SLIDE : SLIDE;
    oldSheet.runAction(act::sequence(
        {act::moveBy(SLIDE_SECONDS, {way, 0}), act::hide(), act::call([this] { _refreshShiftButtons(); })}));
    newSheet.hide();
    newSheet.setPosition(newSheet->getPosition() + Vec2{-way, 0});
    // The action outlives this function, so the nodes and records are captured by value. The new
    // sheet is shown only as it starts to move, and the swap waits until it has settled.
    newSheet.runAction(act::sequence({act::show(), act::moveBy(SLIDE_SECONDS, {way, 0}), act::delay(SETTLE_SECONDS),
                                      act::call([this, oldSheet, newSheet, bingo, sheet] {
                                          oldSheet.remove();
                                          _detail.remove();
                                          // From here on _sheet is the new one. The detail layout
                                          // is chosen per sheet as well, so it is loaded anew and
                                          // its challenge button wired again.
                                          _sheet = newSheet;
                                          const std::string file =
                                              getDetailCsblFileName(bingo.event_id, sheet.bingo_sheet_id);
                                          _detail = ui::load(file.empty() ? CSB_DETAIL : file);
                                          _content["pq_BingoMissionDetailNode"].addChild(_detail);
                                          setupBingoMissionDetail(_detail["AnimationNode"], _sheetIndex);
                                          setupTopFrame(_content["KikanNode"], _sheetIndex);
                                          // Stepping back to a bingo already seen does not repeat
                                          // its effect, because its index was recorded the first
                                          // time.
                                          if (canPlayBingoSheetEffect()) {
                                              startBingoSheetEffect();
                                              _data.playedEventIndices.push_back(_eventIndex);
                                          }
                                      })}));
}
