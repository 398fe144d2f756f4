/*
 * Presses play for a player who cannot pay and checks which shortage dialog appears and that no
 * begin request starts. The fixture empties the account of stamina and disks and leaves a single
 * key, then places the set-up and a host node under one screen. Shortage dialogs turn up as
 * children of that host, so the tests look for them there, close them and check that the set-up is
 * left without them.
 */
#include "parts/setup/DialogSetup.h"

#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "parts/shop/DialogsOnStaminaShort.h"
#include "parts/shop/dialogs/DialogShortageResult.h"
#include "support/GameTest.h"
#include "support/MasterData.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr int32_t STAGE_ID = 101;
constexpr int32_t KEY_ITEM_ID = 3;  // the sample's Golden Key

/// The set-up of the map's first stage, for a player without stamina, disks or medicine, and with one key.
class SetupShortage : public support::GameTest {
protected:
    SetupShortage()
    {
        // The server clock and the recovery time below are the same moment, so no time has passed
        // in which stamina could have come back.
        HttpContext::getInstance()->setServerTime(START_DATE);
        std::vector<UnitData> units;
        for (const int32_t id : {1, 2, 3, 4}) {
            UnitData unit;
            unit.m_unit_id = id;
            units.push_back(unit);
        }
        AccountData& account = *AccountData::getInstance();
        account.setUnitData(std::move(units));
        account.setTeamData({TeamData{.team_no = 1, .team_name = "Lanterns", .unit_no = {1, 2, 3, 4}}});
        account.setCurrentTeam(1);
        UserData& user = account.getUserData();
        user.stamina = 0;
        user.stamina_max = 50;
        user.recoverUnixTime = static_cast<int32_t>(START_DATE);
        user.disks = 0;
        // One key is held on purpose: the key stage costs two, so the shortage has a held amount
        // other than zero to show.
        account.setItemData({{KEY_ITEM_ID, 1}});
    }

    DialogSetup* open(bool keyStage = false)
    {
        Node* screen = show(Node::create());
        dialog = DialogSetup::create();
        screen->addChild(dialog);
        host = screen->add<Node>();  // above the set-up, as the screens have it
        // The host is set before the dialog opens, and childOfHost relies on it: the shortage
        // dialogs are found under this node, not under the set-up.
        dialog->dialogHost = host;
        dialog->setTouchManager(&lock);
        dialog->setup(0, true);
        dialog->setServerAPICall(&call);
        if (keyStage)
            dialog->setupStageHiRate(STAGE_ID);
        else
            dialog->setupStage(1, 1, STAGE_ID);
        dialog->openDialog();
        stepFrames(2);
        return dialog;
    }

    // The second that passes after the tap gives the dialog it brings up time to open.
    void pressPlay(const char* button = "pq_PlayButton/Button")
    {
        tap(dialog->getLayout()[button].get());
        stepSeconds(1);
    }

    // Returns the first direct child of the wanted type, or null if there is none. Deeper
    // descendants are not searched, so a null also shows that a dialog has left the host.
    template <class T>
    T* childOfHost() const
    {
        for (Node* child : host->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        }
        return nullptr;
    }

    TouchManager lock;
    ServerAPICall call;
    Node* host = nullptr;
    DialogSetup* dialog = nullptr;
};

}  // namespace

TEST_F(SetupShortage, ShortStaminaOpensTheChainAndAnUnresolvedEndBeginsNothing)
{
    open();
    pressPlay();
    auto* chain = childOfHost<DialogsOnStaminaShort>();
    ASSERT_NE(chain, nullptr);
    // With no disks and no medicine to turn into stamina, the chain starts at the disk shortage.
    EXPECT_EQ(chain->getTopDialogType(), DialogsOnStaminaShort::TYPE_DISK_SHORTAGE);
    EXPECT_FALSE(call.isConnecting());

    // The chain is closed from outside with nothing bought or used, so the stamina is still
    // missing when it ends.
    chain->closeDialog(true);
    stepFrames(2);
    EXPECT_EQ(childOfHost<DialogsOnStaminaShort>(), nullptr);
    EXPECT_FALSE(call.isConnecting());  // not resolved: nothing begins
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(SetupShortage, AMissingKeyIsNamedWithWhatIsNeededAgainstWhatIsHeld)
{
    // The row makes stage 101 cost two of item 3. Every weekday flag is on, so the result does not
    // hang on the day START_DATE falls on, and the data is loaded before the dialog is opened.
    support::MasterData master;
    master
        .write("m_hi_rate_stage_info",
               R"([{"id": 1, "schedule_id": 1, "stage_id": 101, "m_item_id": 3, "cost": 2, "unlock_stage_id": 0,
                  "is_mon": 1, "is_tue": 1, "is_wed": 1, "is_thu": 1, "is_fir": 1, "is_sat": 1, "is_sun": 1,
                  "stage_type": 0}])")
        .load();
    open(true);
    pressPlay("//EventPlayButton/Button");
    auto* shortage = childOfHost<DialogShortageResult>();
    ASSERT_NE(shortage, nullptr);
    EXPECT_TRUE(shortage->isVisible());
    // The host holds the dialog as a child while the set-up tracks it as its open child; both have
    // to name the same object.
    EXPECT_EQ(dialog->getOpenChildDialog(), shortage);
    const ui::Element paper(shortage);
    EXPECT_EQ(paper["//pq_Text"]->getShownText(), "Golden Keyが足りません");
    EXPECT_EQ(paper["//NeedNode/pq_Num"]->getShownText(), "2");
    EXPECT_EQ(paper["//OwnNode/pq_Num"]->getShownText(), "1");

    // The dialog must have finished opening before its button is tapped.
    EXPECT_EQ(shortage->getStatus(), DialogBase::STATUS_OPENED);
    tap(paper["//pq_Button1/Button"].get());
    stepFrames(2);
    // Closing has to clear both links, the one in the set-up and the one in the host.
    EXPECT_EQ(dialog->getOpenChildDialog(), nullptr);
    EXPECT_EQ(childOfHost<DialogShortageResult>(), nullptr);  // closed and let go
}
