#include "scenes/stage/setup/DialogSetup.h"

#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "scenes/shop/DialogsOnStaminaShort.h"
#include "support/GameTest.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr int32_t STAGE_ID = 101;

/// The set-up of the map's first stage, for a player without stamina, disks or medicine.
class SetupShortage : public support::GameTest {
protected:
    SetupShortage()
    {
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
        account.setItemData({});
    }

    DialogSetup* open()
    {
        Node* screen = show(Node::create());
        host = screen->add<Node>();
        dialog = DialogSetup::create();
        screen->addChild(dialog);
        dialog->dialogHost = host;
        dialog->setTouchManager(&lock);
        dialog->setup(0, true);
        dialog->setServerAPICall(&call);
        dialog->setupStage(1, 1, STAGE_ID);
        dialog->openDialog();
        stepFrames(2);
        return dialog;
    }

    void pressPlay()
    {
        tap(dialog->getLayout()["pq_PlayButton/Button"].get());
        stepSeconds(1);
    }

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
    EXPECT_EQ(chain->getTopDialogType(), DialogsOnStaminaShort::TYPE_DISK_SHORTAGE);
    EXPECT_FALSE(call.isConnecting());

    chain->closeDialog(true);
    stepFrames(2);
    EXPECT_EQ(childOfHost<DialogsOnStaminaShort>(), nullptr);
    EXPECT_FALSE(call.isConnecting());  // not resolved: nothing begins
    EXPECT_TRUE(dialog->isVisible());
}
