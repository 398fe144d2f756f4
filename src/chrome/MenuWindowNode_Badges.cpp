/*
 * Turns account, schedule and saved data into the short texts for the menu's badges and event
 * balloon, and runs the bingo entry. The badge getters keep nothing between calls: each reads the
 * current data again and returns a number, BADGE_ENABLE_TEXT as a plain marker, or an empty string
 * when there is nothing to report. The combined unit badge relies on that empty result to merge
 * several texts into one marker. The bingo part leads from a press, through a server request when
 * no dialog exists yet, to creating and opening the dialog.
 */
#include "chrome/MenuWindowNode.h"

#include "base/logic/GameLogic.h"
#include "base/sound/SoundUtils.h"
#include "chrome/ChromeSeams.h"
#include "data/account/AccountData.h"
#include "data/account/records/GachaData.h"
#include "data/account/records/MissionData.h"
#include "data/events/AdventEventData.h"
#include "data/master/ConstData.h"
#include "data/master/records/ScheduleRecords.h"
#include "data/master/records/UnitRecords.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/HomeRequests.h"
#include "shell/guide/TutorialOutGame.h"
#include "shell/scene/SceneBaseLayer.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/pemo/saves/Knowledge.h"

namespace {

constexpr int32_t ADVENT_EVENT_TYPE = 3;

}  // namespace

// Zero and negative counts give an empty string and large ones stop at MOST: 0 gives "", 7 gives
// "7" and 120 gives "99".
std::string MenuWindowNode::convertIntegerToBadgeString(int32_t count)
{
    constexpr int32_t MOST = 99;
    return count <= 0 ? std::string() : std::to_string(std::min(count, MOST));
}

std::string MenuWindowNode::getMissionBadgeText()
{
    AccountData& account = *AccountData::getInstance();
    int32_t due = 0;
    for (eMissionKind kind :
         {eMissionKind::Daily, eMissionKind::Master, eMissionKind::EventDaily, eMissionKind::EventMaster}) {
        // A mission counts while it is cleared but not yet received. The cap applies to the sum
        // over the four kinds, so 60 daily and 50 master missions make 110 and show as "99".
        for (const MissionData& mission : account.getMissionList(kind).missions)
            due += mission.is_cleared == 1 && mission.is_received == 0 ? 1 : 0;
    }
    return convertIntegerToBadgeString(due);
}

std::string MenuWindowNode::getEquipmentBadgeText()
{
    return convertIntegerToBadgeString(Pemo::AccessoryKnowledge::readSaved().countNewOwned());
}

std::string MenuWindowNode::getOtherBadgeText()
{
    return AccountData::getInstance()->isFriendNewArrivalInfo() ? BADGE_ENABLE_TEXT : "";
}

std::string MenuWindowNode::getGachaBadgeText()
{
    const int64_t now = HttpContext::getInstance()->getServerTime();
    for (const GachaDetailInfoData& gacha : AccountData::getInstance()->getGachaInfoDataList()) {
        // Both ends of the period are inclusive: a gacha still counts when now equals its end
        // time.
        if (now < gacha.gacha_start_datetime || now > gacha.gacha_end_datetime)
            continue;
        const bool hasFreeDraw = std::ranges::any_of(gacha.buttons, [](const GachaDetailButtonData& button) {
            return button.free_gacha_enabled == 1 && button.free_gacha_drawn == 0;
        });
        if (hasFreeDraw)
            return BADGE_ENABLE_TEXT;
    }
    return {};
}

std::string MenuWindowNode::getUnitStrengthenBadgeText()
{
    AccountData& account = *AccountData::getInstance();
    const int64_t chips = account.getUserData().chips;
    // Each unit is tested against the full chip balance, because nothing is set aside for units
    // already counted. With 500 chips, two units costing 400 each both count and give "2". The
    // null check comes first because the costs are read through next.
    const auto canAwaken = [&](const UnitData& unit) {
        const UnitAwakenInfo* next = GameLogic::getUnitNextAwakeInfo(unit.m_unit_id);
        return next && chips >= next->awaken_chip_cost && unit.piece_num >= next->cost &&
               GameLogic::getUnitGenealogyCurrentAwakeCount(&unit) <
                   GameLogic::getUnitGenealogyMaxAwakeCount(unit.m_unit_id);
    };
    return convertIntegerToBadgeString(static_cast<int32_t>(std::ranges::count_if(account.getUnits(), canAwaken)));
}

std::string MenuWindowNode::getUnitListBadgeText()
{
    AccountData& account = *AccountData::getInstance();
    const ConstData& master = *ConstData::getInstance();
    // A unit whose master entry or history record is not found does not count. The test runs per
    // owned unit, so two units sharing a zukan_id add two.
    const auto isUnseen = [&](const UnitData& unit) {
        const UnitDataBase* base = master.getUnitBase(unit.m_unit_id);
        const HistoryData* history = base ? account.getUnitHistoryFromID(base->zukan_id) : nullptr;
        return history && history->c == 0;
    };
    return convertIntegerToBadgeString(static_cast<int32_t>(std::ranges::count_if(account.getUnits(), isUnseen)));
}

std::string MenuWindowNode::getUnitBadgeText()
{
    // Evaluation stops at the first non-empty text, so the later getters may not run at all.
    const bool any = !getUnitStrengthenBadgeText().empty() || !getUnitOrganizationBadgeText().empty() ||
                     !getUnitListBadgeText().empty();
    return any ? BADGE_ENABLE_TEXT : "";
}

std::string MenuWindowNode::getEventBalloonText()
{
    int32_t eventId = 0;
    // The first held event of this type wins. If there is none, eventId stays 0 and the text is
    // still looked up with 0.
    for (const EventDetailInfo* event : ConstData::getInstance()->getEventSchedulesCurrentlyHolding()) {
        if (event->event_type == ADVENT_EVENT_TYPE) {
            eventId = event->event_id;
            break;
        }
    }
    const AdventEventData* advent = AdventEventData::getInstance();
    return advent ? advent->getHomeBalloonTextFromEventID(eventId) : std::string();
}

// The bingo entry

namespace {

constexpr int32_t BINGO_DIALOG_Z = 100;  // over the window's own buttons

}  // namespace

void MenuWindowNode::executeBingoButtonPressedFunction()
{
    ServerAPICall* call = _getServerAPICall();
    // A press while a request is running is dropped before the sound plays, so quick taps do not
    // stack requests.
    if (!call || call->isConnecting())
        return;
    SoundUtils::playSe(SE_SYS_OK);
    // Once the dialog exists it is opened again directly, without asking the server.
    if (_bingoDialog) {
        openBingoDialog();
        return;
    }
    call->request(PostDataKVS_listBingoMission(),
                  engine::guarded(this,
                                  [this](auto*, auto* response) {
                                      if (response)
                                          openBingoDialog();
                                  }),
                  0);
}

void MenuWindowNode::createBingoDialog()
{
    // An existing dialog is kept. If no createBingo function is set, _bingoDialog stays null and
    // openBingoDialog gives up at its own null check.
    if (_bingoDialog || !chromeSeams().createBingo)
        return;
    _bingoDialog = chromeSeams().createBingo(this, BINGO_DIALOG_Z, _lock, _bingoSceneSwitch);
}

void MenuWindowNode::openBingoDialog()
{
    createBingoDialog();
    auto* dialog = static_cast<DialogBase*>(_bingoDialog.get());
    if (!dialog)
        return;
    dialog->setClosedCallback([] {});
    dialog->openDialog();
    TutorialOutGame::playTutorialOutGameIndividual(_findSceneLayer(), TutorialOutGame::TUTORIAL_BINGO);
}
