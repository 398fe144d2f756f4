/*
 * Connects the bars and the tutorial's guide to dialogs and dramas through two shared tables of
 * functions, which installChromeSeams fills. Callers get base-class pointers back and hand them in
 * again for later steps, where they are cast to the concrete class. The entries therefore belong
 * together: what one creates is what the others expect.
 */
#include "top/Seams_Chrome.h"

#include "base/platform/UserPreferences.h"
#include "chrome/ChromeSeams.h"
#include "data/account/AccountData.h"
#include "data/account/records/ResponseBingo.h"
#include "parts/bingo/DialogBingo.h"
#include "parts/drama/CharaGekiLayer.h"
#include "parts/invite/JoinInvitedRoom.h"
#include "parts/shop/DialogShop.h"
#include "shell/guide/GuideSeams.h"
#include "ui/dialogs/Dialogs.h"

#include <cstdlib>
#include <string>

namespace {

/// The bingo that the menu window opens: a saved challenge's event bingo while it is listed, else the first event
/// bingo with time left; the normal bingo when only it has something to show, or when no event bingo runs.
DialogBase* createBingo(engine::Node* parent, int32_t z, TouchManager* lock, std::function<void(eSceneID)> sceneSwitch)
{
    bool isEvent = false;
    int32_t index = 0;
    UserPreferences* preferences = UserPreferences::getInstance();
    const std::string event = preferences ? preferences->getStringForKey(DialogBingo::KEY_CHALLENGE_EVENT) : "";
    const std::string sheet = preferences ? preferences->getStringForKey(DialogBingo::KEY_CHALLENGE_SHEET) : "";
    // Both strings must be present, though only the event id goes into the lookup. -1 stands for
    // no usable saved challenge and leads to the search below.
    const int32_t saved =
        event.empty() || sheet.empty() ? -1 : DialogBingo::getEventBingoIndex(std::atoi(event.c_str()));
    if (saved != -1) {
        isEvent = true;
        index = saved;
    } else {
        // Only the first list in event is searched, and index is a position in that list. With
        // days and hours left of 0/0, 0/5 and 3/0, the first is over, the second matches and index
        // becomes 1.
        const auto& bingos = AccountData::getInstance()->getBingoMissionData().event;
        for (size_t at = 0; !bingos.empty() && at < bingos[0].size(); ++at) {
            const ResponseBingo& bingo = bingos[0][at];
            if (bingo.challenge_term_remaining_day > 0 ||
                (bingo.challenge_term_remaining_day == 0 && bingo.challenge_term_remaining_hour > 0)) {
                isEvent = true;
                index = static_cast<int32_t>(at);
                break;
            }
        }
    }
    // The normal bingo takes over only when it has an animation to show and the event bingo has
    // none; this overrides a saved challenge too.
    if (isEvent && DialogBingo::existsNormalBingoAnimation() && !DialogBingo::existsEventBingoAnimation()) {
        isEvent = false;
        index = 0;
    }
    auto* dialog = ui::addDialog<DialogBingo>({parent, z}, ui::DialogLock::onceSetUp(lock), isEvent, index, 0,
                                              DialogBingo::BingoDialogData{});
    dialog->setSceneSwitchCallback(std::move(sceneSwitch));
    return dialog;
}

DialogBase* createShop(engine::Node* parent, TouchManager* lock, ServerAPICall* call, std::function<void()> closeButton,
                       std::function<void()> closed)
{
    // The set-up lambda holds the parameters by reference and moves the callbacks out of them, so
    // it must run once, and before this function returns.
    return ui::addDialog<DialogShop>(ui::DialogPlace::onceSetUp(parent), nullptr, ui::setUpWith([&](DialogShop& made) {
                                         made.setup(lock, call);
                                         made.closeButtonFunc = std::move(closeButton);
                                         made.closedFunc = std::move(closed);
                                     }));
}

engine::Ref<engine::Object> createInvitationJoin(engine::Node* layer, ServerAPICall* call, engine::Node* dialogParent,
                                                 TouchManager* lock, std::function<void(int32_t, int32_t)> joined,
                                                 std::function<void(int32_t)> stopped)
{
    // Creating the join does not start it: the caller keeps the reference and later passes the
    // object to startInvitationJoin.
    engine::Ref<JoinInvitedRoom> join(engine::create<JoinInvitedRoom>(layer, call, dialogParent, lock));
    if (!join)
        return nullptr;
    join->setSuccessFunc(
        [joined = std::move(joined)](const ResponseMultiRoomList& room) { joined(room.m_stage_id, room.room_no); });
    join->setResultFunc([stopped = std::move(stopped)](JoinInvitedRoom::ErrorDialogType reason) { stopped(reason); });
    // A cancel reaches neither joined nor stopped through this callback.
    join->setCancelFunc([] {});
    return join;
}

}  // namespace

void installChromeSeams()
{
    ChromeSeams& chrome = chromeSeams();
    chrome.createBingo = createBingo;
    chrome.createShop = createShop;
    // The cast is unchecked, so only a dialog from createShop may be passed.
    chrome.closeInShop = [](DialogBase* shop) { static_cast<DialogShop*>(shop)->closeSomething(); };
    chrome.isInvitationWaiting = [] { return JoinInvitedRoom::isInvite(); };
    chrome.createInvitationJoin = createInvitationJoin;
    chrome.startInvitationJoin = [](engine::Object* join) { static_cast<JoinInvitedRoom*>(join)->execute(); };

    GuideSeams& guide = guideSeams();
    // loadDrama and setDramaTrigger cast without a check, so they may be given only nodes made
    // here.
    guide.createDrama = []() -> engine::Node* { return CharaGekiLayer::create(); };
    guide.loadDrama = [](engine::Node* drama, int32_t scenario) {
        static_cast<CharaGekiLayer*>(drama)->load(scenario);
    };
    guide.setDramaTrigger = [](engine::Node* drama, nsCharaGeki::TriggerCallback trigger) {
        static_cast<CharaGekiLayer*>(drama)->setTriggerCallback(std::move(trigger));
    };
    guide.isDramaPlaying = [] { return CharaGekiLayer::isCharagekiPlay; };
}
