// The chain of presentations on entering the home: unlock directions, login bonuses, news dramas, the head news with
// the mascot's greeting, and the resume offer or the bingo sheet. Each step is a function of its own that hands over
// to the next through a continuation, one level deep.

#include "data/account/AccountData.h"
#include "data/account/records/UserData.h"
#include "data/json/Json.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/LoginBonusRecords.h"
#include "data/master/records/NewsRecords.h"
#include "screens/home/HomeGuide.h"
#include "screens/home/HomeLayer.h"

#include "base/platform/UserPreferences.h"
#include "chrome/MenuNode.h"
#include "parts/bingo/DialogBingo.h"
#include "parts/drama/CharaGekiLayer.h"
#include "parts/news/NewsDialogNode.h"
#include "screens/home/HomeNavigator.h"
#include "screens/home/loginbonus/DialogLogInBonus.h"
#include "shell/resume/SuspendDataProcess.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* FLASH = "Flash";
// Part of the saved format: a list already stored under this name would not be found under
// another.
constexpr const char* PLAYED_MEMBER = "scenarioPlayedNewsIdList";

// One serialize function serves both writing and reading, so the two cannot drift apart in the
// member's name.
struct PlayedNewsIds {
    std::vector<int32_t> ids;

    void serialize(json::Archive& ar) { ar(PLAYED_MEMBER, ids); }
};

}  // namespace

void HomeLayer::_startPopUps()
{
    if (home::isFirstTimeTutorialEnded()) {
        // The order of the test matters: after a change of day CheckContentsOpen is not even
        // called, and no unlock starts. If an unlock's direction is running, the login bonuses are
        // not started here.
        if (!_dayChanged && !CheckContentsOpen())
            startDrawLoginBonusFlow(false);
        return;
    }
    // The unlocks are checked first and may start a direction. The tutorial then waits, unless its
    // flag lets it play over them.
    if (!CheckContentsOpen() || home::isTutorialOtherBitSet(TutorialOutGame::FLAG_PLAYS_OVER_UNLOCKS)) {
        TutorialOutGame::playTutorialOutGameFirstTime(this, getServerAPICall(), {}, guarded(this, [this] {
                                                          // This part of the tutorial can finish while the
                                                          // first-time tutorial as a whole has not; the
                                                          // pop-ups then stay away.
                                                          if (!home::isFirstTimeTutorialEnded())
                                                              return;
                                                          _showNavigator(true);
                                                          // Forced, so that the head news is asked for
                                                          // whatever scene the player came from.
                                                          startDrawLoginBonusFlow(true);
                                                      }));
    }
}

namespace {

/// What the home announces as it unlocks, in this order: the button that flashes and the drama that follows.
struct Unlock {
    // A pointer to a member rather than a node, so that the table can be a constant shared by all
    // layers; _announceUnlocksFrom applies it to its own layer.
    engine::Node* HomeLayer::*button;
    ContentsOpen::eOPEN_TYPE type;
    int32_t dramaId;
};

}  // namespace

// The answer comes from the flag and not from the first step's result, since a later unlock may be
// the one that starts. If the event needs no announcement but the bingo does, the chain moves on
// to the bingo at once, and this returns true.
bool HomeLayer::CheckContentsOpen()
{
    _announceUnlocksFrom(0);
    return _directionRunning;
}

// Handles one table entry and passes itself on for the following index, so that the directions
// play one after the other. Index 3 is past the end and closes the chain.
void HomeLayer::_announceUnlocksFrom(size_t first)
{
    static constexpr Unlock UNLOCKS[] = {
        {&HomeLayer::_eventButtonParent, ContentsOpen::OPEN_EVENT, 590},
        {&HomeLayer::_bingoButtonParent, ContentsOpen::OPEN_BINGO, 595},
        {&HomeLayer::_battleButtonParent, ContentsOpen::OPEN_RANKED_BATTLE, 600},
    };
    if (first >= std::size(UNLOCKS))
        return;
    const Unlock& unlock = UNLOCKS[first];
    ContentsOpenFlow(this->*unlock.button, unlock.type, unlock.dramaId,
                     [this, first] { _announceUnlocksFrom(first + 1); });
}

// Continues in either case: at once if there is nothing to announce, otherwise when the direction
// has ended. The result tells only whether this very step started a direction, not whether one
// further down the chain did.
bool HomeLayer::ContentsOpenFlow(Node* buttonParent, ContentsOpen::eOPEN_TYPE type, int32_t dramaId, Continuation next)
{
    if (type < ContentsOpen::OPEN_NONE && !home::isContentOpened(type) && home::isContentDue(type) &&
        !_directionRunning) {
        ContentsOpenDirection(buttonParent, type, dramaId, [this, next = std::move(next)] {
            // Must be cleared before going on, because the next unlock is refused while a
            // direction is running.
            _directionRunning = false;
            if (next)
                next();
        });
        return true;
    }
    if (next)
        next();
    return false;
}

// An unlock's direction, step by step: the button flashes, the menu's button unlocks, the drama plays, and the
// unlock is marked as announced.
void HomeLayer::ContentsOpenDirection(Node* buttonParent, ContentsOpen::eOPEN_TYPE type, int32_t dramaId,
                                      Continuation next)
{
    // Both flags are set before the first step, since steps without an animation or a drama run
    // straight through to the end, where the flags are cleared again.
    _dramaRunning = true;
    _directionRunning = true;
    const UnlockDirection direction{type, dramaId, std::move(next)};
    if (buttonParent)
        _flashUnlockedButton(buttonParent, direction);
    else
        _unlockMenuButton(direction);
    _touchManager.touchButtonBegin();
}

void HomeLayer::_flashUnlockedButton(Node* buttonParent, const UnlockDirection& direction)
{
    const ui::Element flash = ui::load(CSB_BUTTON_OPEN, _layout);
    flash.show();
    // The flash is a child of the layout, so the button's world position is turned into an offset
    // from it: a button at (500, 300) with the layout at (100, 50) puts the flash at (400, 250).
    flash.setPosition(buttonParent->getWorldPosition() - _layout->getWorldPosition());
    SoundUtils::playSe(SE_SYS_MENU_ADD);
    // The bingo's button unlocks as its flash begins, the others once it ends.
    if (direction.type == ContentsOpen::OPEN_BINGO) {
        // No callback is given here: the chain continues from the menu's animation, and a second
        // continuation from the flash would play the drama twice.
        flash.play(FLASH);
        return _unlockMenuButton(direction);
    }
    flash.play(FLASH, guarded(this, [this, direction] { _unlockMenuButton(direction); }));
}

// The continuation is either handed to the menu's animation or called directly, so a home without
// a menu, or a type without an animation, still reaches the drama.
void HomeLayer::_unlockMenuButton(const UnlockDirection& direction)
{
    const auto then = guarded(this, [this, direction] { _playUnlockDrama(direction); });
    if (!_menu)
        return then();
    switch (direction.type) {
    case ContentsOpen::OPEN_EVENT: return _menu->playEventUnlockAnimation(then);
    case ContentsOpen::OPEN_BINGO: return _menu->playBingoUnlockAnimation(then);
    case ContentsOpen::OPEN_RANKED_BATTLE: return _menu->playBattleUnlockAnimation(then);
    default: return then();
    }
}

void HomeLayer::_playUnlockDrama(const UnlockDirection& direction)
{
    _touchManager.touchButtonEnd();
    _showNavigator(false);
    // A drama that cannot start will not call back, so the unlock is finished here instead. When
    // it does start, the callback finishes it, and the two never both run.
    if (direction.dramaId < 1 || !_playScenario(direction.dramaId, [this, direction] { _finishUnlock(direction); }))
        _finishUnlock(direction);
}

void HomeLayer::_finishUnlock(const UnlockDirection& direction)
{
    _showNavigator(home::isFirstTimeTutorialEnded());
    // Marked only after the drama, so a direction cut off earlier is still due on a later entry.
    // It is done before the continuation, which may already start the next unlock's direction.
    home::markContentOpened(direction.type);
    _dramaRunning = false;
    if (direction.next)
        direction.next();
}

// False means that no drama was made. Callers must then go on themselves instead of waiting for
// onFinished.
bool HomeLayer::_playScenario(int32_t dramaId, Continuation onFinished)
{
    return CharaGekiLayer::playOn(this, dramaId, std::move(onFinished)) != nullptr;
}

// The pop-ups after the unlocks, step by step: the login bonuses, the news dramas, the head news with the mascot's
// greeting, and then the resume offer or, when there is none, the bingo sheet.
void HomeLayer::startDrawLoginBonusFlow(bool forcedHeadNews)
{
    checkLoginBonus([this, forcedHeadNews] { _playNewsDramas(forcedHeadNews); });
}

void HomeLayer::_playNewsDramas(bool forcedHeadNews)
{
    playNewsScenario([this, forcedHeadNews] { _showHeadNews(forcedHeadNews); });
}

// The greeting follows what the player finds: opened news comes first, then unread mail, then the
// plain greeting. With no news opened and three unread mails it is the mail's voice. When no scene
// change calls for the news, the next step has already run by the time the voice plays.
void HomeLayer::_showHeadNews(bool forced)
{
    const bool opened = checkHomeTransitionNews([this] { _offerResumeOrBingo(); }, forced);
    const int32_t unread = AccountData::getInstance()->getUnreadMailCountForMenuWindowBadge();
    SoundUtils::playVoice(opened ? VC_SRC_EVENT : unread >= 1 ? VC_SRC_MAIL : VC_SRC_TOUCH, VOICE_ID_MASCOT);
}

// The two would compete for the screen, so the bingo sheet is tried only when no resume dialog was
// opened.
void HomeLayer::_offerResumeOrBingo()
{
    if (!_offerResume())
        playBingoAnimation();
}

bool HomeLayer::_offerResume()
{
    // Offered only where there is a stage to resume.
    SuspendDataProcess* resume = ui::addDialog<SuspendDataProcess>(ui::DialogPlace::onceSetUp(_dialogNode),
                                                                   ui::DialogLock::onceSetUp(&_touchManager),
                                                                   ui::setUpWith([this](SuspendDataProcess& made) {
                                                                       if (!made.setup())
                                                                           return false;
                                                                       made.setServerAPICall(getServerAPICall());
                                                                       return true;
                                                                   }));
    if (!resume)
        return false;
    resume->openDialog();
    return true;
}

void HomeLayer::checkLoginBonus(Continuation next)
{
    // A copy, since the dialogs' callbacks go on working through these entries long after this
    // call has returned.
    const std::vector<ResponseUpdateLogin> entries = AccountData::getInstance()->getUpdateLogin();
    if (entries.empty())
        return next();
    openLoginBonusDialog(entries, 0, std::move(next));
}

// Shows one bonus and continues with the next index from its callback. With two entries the
// indices run 0, 1, 2, and at 2 the account's list is cleared, so that the bonuses are not shown
// again, before the chain goes on.
void HomeLayer::openLoginBonusDialog(const std::vector<ResponseUpdateLogin>& entries, size_t index, Continuation next)
{
    if (index >= entries.size()) {
        AccountData::getInstance()->clearUpdateLoginData();
        _showNavigator(home::isFirstTimeTutorialEnded());
        return next();
    }
    const ResponseUpdateLogin& entry = entries[index];
    // An unknown bonus is passed over alone, so that the others still show and the list is still cleared.
    const LoginBonus* record = ConstData::getInstance()->getLoginBonusFromId(entry.m_login_bonus_id);
    if (!record)
        return openLoginBonusDialog(entries, index + 1, std::move(next));
    // The mascot's remark would show through the card's shade, right behind its title.
    _showNavigator(false);
    // Its setup reads neither the name nor the callback, which runs once its rewards have been shown.
    DialogLogInBonus* dialog = ui::addDialog<DialogLogInBonus>(_layout, nullptr, record, entry.day);
    dialog->setName(LOGIN_BONUS_NAME);
    // The entries and the continuation are captured by value, because the references and arguments
    // of this call are gone when the callback runs.
    dialog->setRewardReceiveDialogCallback(
        guarded(this, [this, entries, index, next] { openLoginBonusDialog(entries, index + 1, next); }));
}

// First drops played ids whose news is no longer listed, so that the saved list does not grow for
// ever, then queues in the order of the news. With news 5, 7 and 9, played 3 and 7, and scenarios
// for 7 and 9, played becomes 7 alone and the queue holds only 9.
std::vector<HomeLayer::QueuedScenario> HomeLayer::queueNewsScenarios(const std::vector<int32_t>& newsIds,
                                                                     std::vector<int32_t>& played,
                                                                     const std::vector<NewsScenario>& scenarios)
{
    std::erase_if(played, [&](int32_t id) { return std::ranges::find(newsIds, id) == newsIds.end(); });
    std::vector<QueuedScenario> queue;
    for (const int32_t newsId : newsIds) {
        const auto row = std::ranges::find(scenarios, newsId, &NewsScenario::info_id);
        if (row == scenarios.end() || std::ranges::find(played, newsId) != played.end())
            continue;
        queue.push_back({newsId, row->scenario_id});
    }
    return queue;
}

std::string HomeLayer::writePlayedNewsIds(const std::vector<int32_t>& played)
{
    return json::write(PlayedNewsIds{played});
}

// Reads into a separate object and takes it over only on success, so a failed read leaves the
// caller's list untouched.
void HomeLayer::readPlayedNewsIds(const std::string& text, std::vector<int32_t>& played)
{
    PlayedNewsIds read;
    if (json::read(text, read))
        played = std::move(read.ids);
}

void HomeLayer::loadScenarioPlayedNewsIdList()
{
    readPlayedNewsIds(UserPreferences::getInstance()->getStringForKey(SCENARIO_PLAYED_KEY), _playedNewsIds);
}

void HomeLayer::saveScenarioPlayedNewsIdList()
{
    UserPreferences::getInstance()->setStringForKey(SCENARIO_PLAYED_KEY, writePlayedNewsIds(_playedNewsIds));
}

// Without a news node, or with no news in it, the saved list is neither read nor changed. The
// queue is a member because the dramas step through it by index across several callbacks.
void HomeLayer::playNewsScenario(Continuation next)
{
    std::vector<int32_t> newsIds;
    if (_newsNode)
        _newsNode->getNewsIdList(&newsIds);
    if (newsIds.empty())
        return next();
    loadScenarioPlayedNewsIdList();
    _scenarioQueue = queueNewsScenarios(newsIds, _playedNewsIds, ConstData::getInstance()->tables().newsScenarios);
    playNewsScenarioRecursively(0, std::move(next));
}

void HomeLayer::playNewsScenarioRecursively(size_t index, Continuation next)
{
    if (index >= _scenarioQueue.size())
        return next();
    const QueuedScenario queued = _scenarioQueue[index];
    // Played from the moment it starts, by the news that asked for it.
    _playedNewsIds.push_back(queued.newsId);
    // Saved before the drama starts, so that leaving the app in the middle does not bring it back
    // next time. This also writes out the ids dropped by queueNewsScenarios.
    saveScenarioPlayedNewsIdList();
    // The continuation is copied into the callback, not moved, because it is still needed here if
    // the drama does not start.
    if (!_playScenario(queued.scenarioId, [this, index, next] { playNewsScenarioRecursively(index + 1, next); }))
        next();
}

// Unless forced, the head news opens only on arrival from the title or the download, so that
// coming back from another scene does not show it again. Otherwise next is called here, before
// false is returned, and the caller must not call it a second time.
bool HomeLayer::checkHomeTransitionNews(Continuation next, bool forced)
{
    const eSceneID previous = CustomSceneManager::getInstance()->getPrevSceneID();
    if ((forced || previous == SCENE_TITLE || previous == SCENE_RESOURCE_DOWNLOAD) && _newsNode)
        return _newsNode->openHeadNews(std::move(next));
    next();
    return false;
}

void HomeLayer::playBingoAnimation()
{
    // Needs the menu, the bingo unlocked and an animation waiting to be shown; if one is lacking,
    // the chain simply ends.
    if (_menu && ContentsOpen::isOpenedContents(ContentsOpen::OPEN_BINGO) && DialogBingo::existsBingoAnimation())
        _menu->openBingoDialog();
}
