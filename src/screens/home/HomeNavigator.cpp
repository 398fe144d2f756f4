/*
 * Shows the mascot's hints on the home screen, one row of master data at a time, in one of three
 * balloons for text, a banner or both. The rows are filtered by time and by the player's state,
 * sorted, and then walked through by a timer or by taps on the mascot. Drawing a row also makes it
 * the current one, and a tap on the balloon follows that row's transition, through callbacks set
 * from outside, a scene switch or a message about locked content. The current row is a pointer
 * into the row list, so it has to be reset whenever the list is rebuilt. The setup must come
 * first, as it finds the balloons and measures their banners before a picture is placed in them.
 */
#include "screens/home/HomeNavigator.h"
#include "ui/pemo/saves/Knowledge.h"

#include "data/account/AccountData.h"
#include "data/account/records/GachaData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/UnitRecords.h"
#include "data/saves/SaveParams.h"
#include "engine/services/Random.h"
#include "net/connection/HttpContext.h"
#include "screens/home/HomeGuide.h"
#include "shell/scene/Leave.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/mascot/MascotChara.h"
#include "ui/pemo/saves/Knowledge.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr int32_t CACHE_PRIORITY = 1234;
/// The item that a ticket draw is paid with.
constexpr int32_t TICKET_CONSUME_ITEM = 7;

constexpr int32_t MESSAGE_EVENT_LOCKED_TITLE = 30003;
constexpr int32_t MESSAGE_EVENT_LOCKED_TEXT = 30004;
constexpr int32_t MESSAGE_EVENT_LOCKED_BUTTON = 30005;
constexpr int32_t MESSAGE_RANKED_LOCKED_TITLE = 30009;
constexpr int32_t MESSAGE_RANKED_LOCKED_TEXT = 30010;
constexpr int32_t MESSAGE_RANKED_LOCKED_BUTTON = 30011;

// The history is looked up by the master record's zukan_id, so units that share one share the
// answer. A unit without a master record or a history does not count.
bool hasUnseenChara()
{
    AccountData* account = AccountData::getInstance();
    const ConstData* master = ConstData::getInstance();
    return std::ranges::any_of(account->getUnits(), [&](const UnitData& unit) {
        const UnitDataBase* base = master->getUnitBase(unit.m_unit_id);
        const HistoryData* history = base ? account->getUnitHistoryFromID(base->zukan_id) : nullptr;
        return history && history->c == 0;
    });
}

bool hasNewAccessory()
{
    return Pemo::AccessoryKnowledge::readSaved().countNewOwned() > 0;
}

/// Whether some running gacha has a button that passes the test.
template <class Test>
bool anyGachaButton(Test test)
{
    // The server's time is read once, so that each gacha is judged at the same moment and by the
    // same clock as the rows themselves.
    const auto now = static_cast<uint32_t>(HttpContext::getInstance()->getServerTime());
    for (const GachaDetailInfoData& gacha : AccountData::getInstance()->getGachaInfoDataList()) {
        if (gacha.isGachaOpenTarm(now) && std::ranges::any_of(gacha.buttons, test))
            return true;
    }
    return false;
}

}  // namespace

void HomeNavigator::setup(bool tutorialRows)
{
    _root = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME, CACHE_PRIORITY);
    addChild(_root);
    _root.setPosition({0, 0});
    // The mascot is optional. When there is one, it takes the place of whatever the layout holds
    // in that node.
    if (_mascot) {
        _root[NODE_NAME_CHARA].removeAllChildren();
        _root[NODE_NAME_CHARA].addChild(_mascot);
    }

    // The order is fixed by eFukidashi, whose text, banner and combined kinds are used as indices
    // into this list.
    _balloons = {_root[NODE_NAME_SMALL], _root[NODE_NAME_BANNER_ONLY], _root[NODE_NAME_BIG]};
    // Measured now, because renewNavigateText puts other pictures into the banners and the size
    // intended by the layout would be lost.
    if (Node* banner = _balloons[FUKIDASHI_BANNER].find(NODE_NAME_BANNER))
        _bannerOnlySize = banner->getContentSize();
    if (Node* banner = _balloons[FUKIDASHI_BOTH].find(NODE_NAME_BANNER))
        _bigBannerSize = banner->getContentSize();
    _initButton();

    getNavigateInfo(tutorialRows);
    renewNavigateText();
    // The first row has just been shown, so the next is the second; the remainder brings a single
    // row back to 0 instead of pointing past the end.
    _nextIndex = _rowCount() > 0 ? 1 % _rowCount() : 0;
}

void HomeNavigator::_initButton()
{
    if (auto* mascot = _root.find<Widget>(NODE_NAME_CHARA_BUTTON)) {
        mascot->setOnTouch([this](Widget* pressed, TouchPhase phase) { _onMascotTouch(pressed, phase); });
        _buttons.add(mascot);
    }
    // The balloons share one handler, since a tap concerns the current row and not the balloon
    // that shows it.
    for (const ui::Element& balloon : _balloons) {
        if (auto* button = balloon.find<Widget>(NODE_NAME_BUTTON)) {
            button->setOnTouch([this](Widget* pressed, TouchPhase phase) { _onBalloonTouch(pressed, phase); });
            _buttons.add(button);
        }
    }
}

void HomeNavigator::getNavigateInfo(bool tutorialRows)
{
    _rows.clear();
    // The pointer leads into the list just cleared and would dangle otherwise.
    _current = nullptr;
    const int64_t now = HttpContext::getInstance()->getServerTime();
    for (const HomeNavigateInfo& row : ConstData::getInstance()->tables().homeNavigations) {
        // With tutorialRows set only the tutorial's rows pass, without it only the others. Both
        // ends of the period belong to it: a row from 100 to 200 still shows at 200 and no longer
        // at 201.
        if ((row.condition_type == CONDITION_TUTORIAL) == tutorialRows && row.drawStartTime <= now &&
            now <= row.drawEndTime && isMatch(row))
            _rows.push_back(row);
    }
    std::ranges::sort(_rows, isShownBefore);
}

void HomeNavigator::renewNavigator()
{
    // The id must be taken first, as getNavigateInfo clears the list and the pointer with it.
    const int32_t currentId = _current ? _current->id : 0;
    getNavigateInfo(false);
    _currentIndex = 0;
    _nextIndex = _rowCount() > 0 ? 1 % _rowCount() : 0;
    // The row on show stays there until the next advance, if it is still among them.
    const auto same = std::ranges::find(_rows, currentId, &HomeNavigateInfo::id);
    // Only the pointer is renewed, not the balloon, so that a tap still follows the row the player
    // sees. If that row is gone, the pointer is null and a tap moves on to the next row. An id of
    // 0 stands for no row.
    _current = currentId != 0 && same != _rows.end() ? &*same : nullptr;
}

bool HomeNavigator::isMatch(const HomeNavigateInfo& row)
{
    switch (row.condition_type) {
    case CONDITION_NEW_CHARA: return hasUnseenChara();
    case CONDITION_NEW_ACCESSORY: return hasNewAccessory();
    case CONDITION_FREE_GACHA:
        // The free draw has to be both offered and not yet used.
        return anyGachaButton([](const GachaDetailButtonData& button) {
            return button.free_gacha_enabled == 1 && button.free_gacha_drawn == 0;
        });
    case CONDITION_TICKET_GACHA:
        // Compares the tickets owned with the price of one draw: at a price of 5, four tickets are
        // too few and five are enough.
        return anyGachaButton([](const GachaDetailButtonData& button) {
            return button.gacha_consume_item_id == TICKET_CONSUME_ITEM &&
                   AccountData::getInstance()->getItemHaveNum(button.gacha_consume_ticket_id) >=
                       button.gacha_consume_item_num;
        });
    case CONDITION_FRIEND_REQUEST: return !AccountData::getInstance()->getFriendRequests().empty();
    case CONDITION_TUTORIAL: return true;
    // Types up to CONDITION_ALWAYS apply without a test. A greater type without a case above is
    // not shown, so a new condition in the master data needs its case here first.
    default: return row.condition_type <= CONDITION_ALWAYS;
    }
}

// The greater event_flag comes first. Among rows with flag 1 the latest start leads, and equal
// starts go by greater id. An event row, hints 8 and 5 and a general remark are thus shown in just
// that order. Two rows that are equal must give false both ways, as the sort relies on it.
bool HomeNavigator::isShownBefore(const HomeNavigateInfo& a, const HomeNavigateInfo& b)
{
    if (a.event_flag == 1 && b.event_flag == 1) {
        if (a.drawStartTime != b.drawStartTime)
            return a.drawStartTime > b.drawStartTime;
        return a.id > b.id;
    }
    if (a.event_flag != b.event_flag)
        return a.event_flag > b.event_flag;
    if (a.event_flag != 0)
        return false;
    // Every other row before the general remarks, which keep no order; the others by greater id. A row of a type
    // below 0 applies always too, but is no general remark when the rows are shown, so it goes with the others: had
    // the remarks only come before it, as they come after the hints, the three would go round in a circle.
    const bool aIsGeneral = a.condition_type == CONDITION_ALWAYS, bIsGeneral = b.condition_type == CONDITION_ALWAYS;
    if (aIsGeneral || bIsGeneral)
        return bIsGeneral && !aIsGeneral;
    return a.id > b.id;
}

// The kind depends on which of the two fields is filled. FUKIDASHI_NONE has no balloon and must
// not be used as an index.
HomeNavigator::eFukidashi HomeNavigator::getDrawFukidashiType(const HomeNavigateInfo& row)
{
    if (row.description.empty())
        return row.banner_path.empty() ? FUKIDASHI_NONE : FUKIDASHI_BANNER;
    return row.banner_path.empty() ? FUKIDASHI_TEXT : FUKIDASHI_BOTH;
}

void HomeNavigator::renewNavigateText()
{
    if (_rows.empty()) {
        for (const ui::Element& balloon : _balloons)
            balloon.hide();
        return;
    }
    const HomeNavigateInfo& row = _rows[static_cast<size_t>(std::clamp(_currentIndex, 0, _rowCount() - 1))];
    const eFukidashi kind = getDrawFukidashiType(row);
    // A row with neither text nor banner changes nothing: the balloon, the current row and its
    // draw time stay those of the row before.
    if (kind == FUKIDASHI_NONE)
        return;

    for (int32_t other = 0; other < static_cast<int32_t>(_balloons.size()); ++other)
        _balloons[static_cast<size_t>(other)].setVisible(other == kind);
    const ui::Element& balloon = _balloons[static_cast<size_t>(kind)];
    if (kind != FUKIDASHI_BANNER)
        balloon[NODE_NAME_TEXT].setText(row.description);
    if (kind != FUKIDASHI_TEXT) {
        const Size wanted = kind == FUKIDASHI_BOTH ? _bigBannerSize : _bannerOnlySize;
        if (auto* banner = balloon.find<Sprite>(NODE_NAME_BANNER)) {
            // The scale of the previous picture is undone first; the new one is then measured and
            // each axis fitted by itself. A picture of 600 by 400 in a space of 300 by 100 gets
            // 0.5 and 0.25, so its proportions may change. An empty size is skipped, as it would
            // divide by zero.
            banner->setScale(1);
            ui::Element(banner).setPicture(row.banner_path);
            const Size got = banner->getContentSize();
            if (got.width > 0 && got.height > 0)
                banner->setScale(wanted.width / got.width, wanted.height / got.height);
        }
    }

    // Points into the row list and holds only until getNavigateInfo rebuilds it.
    _current = &row;
    _elapsed = 0;
    _drawTime = static_cast<float>(row.draw_time);
    if (_mascot)
        _mascot->setup(static_cast<MascotChara::eMascotStatus>(row.mascot_expression), true);
}

// The index must lie within the rows, as it is not checked here. An event row is no general remark
// even if its condition always applies.
bool HomeNavigator::_isGeneral(int32_t index) const
{
    const HomeNavigateInfo& row = _rows[static_cast<size_t>(index)];
    return row.event_flag == 0 && row.condition_type == CONDITION_ALWAYS;
}

// Walks down the sorted rows, shows one general remark at random and starts again at the top. With
// hints at 0 and 1 and remarks at 2 to 4, showing row 1 sets the next index to 2 plus a draw from
// 0 to 2; after that remark it is 0 again. The next index is chosen ahead of time, so it is
// limited once more before use in case the list has become shorter.
void HomeNavigator::setNextDescription()
{
    const int32_t n = _rowCount();
    if (n == 0)
        return renewNavigateText();
    _currentIndex = std::clamp(_nextIndex, 0, n - 1);
    _nextIndex = (_currentIndex + 1) % n;
    if (_isGeneral(_currentIndex))
        _nextIndex = 0;  // after the remark, back to the top
    if (_isGeneral(_nextIndex) && n - _nextIndex > 1)
        _nextIndex += static_cast<int32_t>(Random::shared().below(static_cast<uint32_t>(n - _nextIndex)));
    renewNavigateText();
}

void HomeNavigator::setRandomDescription()
{
    const int32_t n = _rowCount();
    if (n >= 2) {
        // Draws from one row fewer and steps over the current one, so that the same row does not
        // come twice. With four rows and row 1 on show, draws of 0, 1 and 2 give rows 0, 2 and 3.
        // A single row is just drawn again.
        const auto r = static_cast<int32_t>(Random::shared().below(static_cast<uint32_t>(n - 1)));
        _currentIndex = r >= _currentIndex ? r + 1 : r;
    }
    renewNavigateText();
    _nextIndex = 0;
}

void HomeNavigator::updateTime(float dt)
{
    _elapsed += dt;
    if (_elapsed >= _drawTime) {
        // Reset before the change, because a row that cannot be drawn leaves the time alone and
        // would otherwise be tried again at each step.
        _elapsed = 0;
        setNextDescription();
    }
}

// A tap on the mascot moves on to the next row without following the current one. Both a release
// and a cancelled touch must end the press begun at the start.
void HomeNavigator::_onMascotTouch(Widget* pressed, TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began: return touchButtonBegan(pressed);
    case TouchPhase::Ended:
        setNextDescription();
        touchButtonEnd(pressed);
        SoundUtils::playSe(SE_SYS_SRC_TAP);
        SoundUtils::playVoice(VC_SRC_TOUCH, VOICE_ID_MASCOT);
        return;
    case TouchPhase::Cancelled: return touchButtonEnd(pressed);
    case TouchPhase::Moved: return;
    }
}

void HomeNavigator::_onBalloonTouch(Widget* pressed, TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began: return touchButtonBegan(pressed);
    case TouchPhase::Ended: fukidashiTouchScreenTransition(); return touchButtonEnd(pressed);
    case TouchPhase::Cancelled: return touchButtonEnd(pressed);
    case TouchPhase::Moved: return;
    }
}

void HomeNavigator::fukidashiTouchScreenTransition()
{
    // No current row counts as a move to the next one. That case returns before the cases below
    // read the current row's fields.
    const int32_t transition = _current ? _current->transition_screen : TRANSITION_NEXT_ROW;
    // Each of these leaves the scene to its callback, and shows the next row without one.
    const auto handOver = [this](const auto& callback, const auto&... arguments) {
        if (callback)
            callback(arguments...);
        else
            setNextDescription();
    };
    switch (transition) {
    case TRANSITION_NEXT_ROW: return setNextDescription();
    case TRANSITION_NEWS_LIST: return handOver(openNewsListFunc);
    case TRANSITION_NEWS_DETAIL: return handOver(openNewsDetailFunc, _current->develop_info_id);
    case TRANSITION_URL: return handOver(openUrlFunc, _current->url);
    case TRANSITION_SCENARIO: return handOver(playScenarioFunc, _current->scenario_id);
    default: break;
    }

    SoundUtils::playSe(SE_SYS_OK);
    // The transitions below may need a dialog for a locked content. Without a parent to put it on,
    // even a plain scene switch is given up and the next row is shown.
    if (!_dialogParent)
        return setNextDescription();
    switch (transition) {
    case TRANSITION_EVENT:
        // Locked content is explained in a message instead of being opened, so the row can be on
        // show before the unlock.
        if (!home::isContentOpened(ContentsOpen::OPEN_EVENT))
            return _showMessage(MESSAGE_EVENT_LOCKED_TITLE, MESSAGE_EVENT_LOCKED_TEXT, MESSAGE_EVENT_LOCKED_BUTTON);
        if (toEventSceneFunc)
            toEventSceneFunc();
        return;
    case TRANSITION_RANKED_BATTLE:
        if (!home::isContentOpened(ContentsOpen::OPEN_RANKED_BATTLE))
            return _showMessage(MESSAGE_RANKED_LOCKED_TITLE, MESSAGE_RANKED_LOCKED_TEXT, MESSAGE_RANKED_LOCKED_BUTTON);
        if (toEndContentsSceneFunc)
            toEndContentsSceneFunc();
        return;
    case TRANSITION_WORLD_MAP:
        if (toWorldMapSceneFunc)
            toWorldMapSceneFunc();
        return;
    case TRANSITION_STRENGTHEN: return _switchScene(SCENE_CHARA_STRENGTHEN);
    case TRANSITION_ACCESSORY: return _switchScene(SCENE_ACCESSORY);
    case TRANSITION_GACHA: return _switchScene(SCENE_GACHA);
    case TRANSITION_FRIEND: return _switchScene(SCENE_FRIEND);
    // A transition without a case of its own leads to the home scene.
    default: return _switchScene(SCENE_HOME);
    }
}

void HomeNavigator::_showMessage(int32_t title, int32_t text, int32_t button)
{
    // One dialog serves the different messages: it is made at the first need, and its texts are
    // set again before each opening.
    if (!_dialog) {
        _dialog = ui::addDialog<DialogResult>(_dialogParent.get(), _buttons.getTouchManager());
        _dialog->setClosedCallback(guarded(_dialog, [dialog = _dialog] { dialog->closeDialog(false); }));
    }
    _dialog->setString(messageText(title), messageText(text), messageText(button));
    _dialog->openDialog();
}

void HomeNavigator::_switchScene(int32_t sceneId)
{
    // The updates of the mascot and of this node are stopped before leaving, so that neither goes
    // on while the scene is being changed.
    if (_mascot)
        _mascot->unscheduleUpdate();
    unscheduleUpdate();
    ui::leave(static_cast<eSceneID>(sceneId));
}
