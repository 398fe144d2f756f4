/*
 * Drives the chain of dialogs for short stamina against account data that the tests fill in first.
 * The choice of a recovery is read straight from checkRecoverType, while the whole chain runs
 * through setup, which either resolves at once or opens a first dialog, and closeDialog, which
 * runs the end callback. The account is a singleton shared by the tests, so hold has to come
 * before the chain is asked anything.
 */
#include "parts/shop/DialogsOnStaminaShort.h"

#include "base/text/SystemMessage.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/StageRecords.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

constexpr int32_t STAGE_ID = 101;
constexpr int32_t UNKNOWN_STAGE_ID = 999999;
constexpr int32_t DISKS_PER_RECOVERY = 10;  // the sample game's constants

class StaminaChain : public support::GameTest {
protected:
    StaminaChain()
    {
        // The clock stands at the same START_DATE that hold writes to recoverUnixTime, so no time
        // lies between the two that could change the stamina.
        HttpContext::getInstance()->setServerTime(START_DATE);
        cost = ConstData::getInstance()->getStageInfoFromStageID(STAGE_ID)->stamina;
    }

    static void hold(int32_t stamina, int32_t disks, int32_t medicines)
    {
        AccountData& account = *AccountData::getInstance();
        UserData& user = account.getUserData();
        user.stamina = stamina;
        user.stamina_max = 200;
        user.stamina_over_flow = 0;
        user.recoverUnixTime = static_cast<int32_t>(START_DATE);
        user.disks = disks;
        account.setItemData({{DialogsOnStaminaShort::MEDICINE_ITEM_ID, medicines}});
    }

    int32_t cost = 0;
};

}  // namespace

TEST_F(StaminaChain, OffersTheMedicineFirstThenDisksThenTheShop)
{
    using Choice = DialogsOnStaminaShort::eRecoverChoice;
    struct Case {
        // Taken from the stage's cost to get the stamina held: 0 leaves exactly enough, and cost
        // leaves none.
        int32_t staminaBelowCost;
        int32_t disks;
        int32_t medicines;
        // With -1 the stage's own cost counts, while 0 or more takes its place: 0 stamina against
        // a need of 0 is not short, although the stage costs more.
        int32_t needStamina;
        Choice expected;
    };
    const Case cases[] = {
        {0, 0, 0, -1, Choice::CHOICE_NONE},                       // exactly enough
        {1, 0, 0, -1, Choice::CHOICE_SHOP},                       // one short, nothing to pay with
        {1, 5000, 1, -1, Choice::CHOICE_MEDICINE},                // the medicine wins over disks
        {1, DISKS_PER_RECOVERY, 0, -1, Choice::CHOICE_DISKS},     // disks just enough
        {1, DISKS_PER_RECOVERY - 1, 0, -1, Choice::CHOICE_SHOP},  // one disk short
        {cost, 0, 0, 0, Choice::CHOICE_NONE},                     // nothing required
        {0, DISKS_PER_RECOVERY, 0, 30, Choice::CHOICE_DISKS},     // 30 over the stage's cost
    };
    for (const Case& c : cases) {
        hold(cost - c.staminaBelowCost, c.disks, c.medicines);
        engine::Ref<DialogsOnStaminaShort> chain = DialogsOnStaminaShort::create();
        chain->needStamina = c.needStamina;
        EXPECT_EQ(chain->checkRecoverType(STAGE_ID), c.expected)
            << "stamina " << cost - c.staminaBelowCost << ", disks " << c.disks << ", need " << c.needStamina;
    }
}

TEST_F(StaminaChain, AStageThatTheDataLacksCountsAsShort)
{
    hold(200, 0, 0);
    const engine::Ref<DialogsOnStaminaShort> chain = DialogsOnStaminaShort::create();
    // Even a full 200 does not satisfy a stage without a record, so a missing cost is not read as
    // zero.
    EXPECT_TRUE(chain->isStaminaShort(UNKNOWN_STAGE_ID));
    EXPECT_FALSE(chain->isStaminaShort(STAGE_ID));
}

TEST_F(StaminaChain, EnoughStaminaResolvesAtOnceWithoutAnyDialog)
{
    hold(cost, 0, 0);
    DialogsOnStaminaShort* chain = show(DialogsOnStaminaShort::create());
    bool called = false;
    chain->closedFunc = [&called] { called = true; };
    chain->setup(STAGE_ID, nullptr, -1);
    EXPECT_TRUE(chain->isResolved);
    EXPECT_EQ(chain->getDialogCount(), 0u);
    // The callback stays silent on this path, so a caller has to look at isResolved after setup
    // instead of waiting for closedFunc.
    EXPECT_FALSE(called);
}

TEST_F(StaminaChain, ASwappedMessageIsShownInPlaceOfItsOwn)
{
    hold(0, 0, 0);
    DialogsOnStaminaShort* chain = show(DialogsOnStaminaShort::create());
    chain->swapSystemMessageID(40312, 80001);
    EXPECT_EQ(chain->getSystemMessage(40312), "OK");
    // The swap touches just the ID it names; the neighbouring message keeps its own text.
    EXPECT_EQ(chain->getSystemMessage(40311), messageText(40311));
}

TEST_F(StaminaChain, TheCallIsBackInItsPlaceBeforeTheEndCallbackRuns)
{
    hold(0, 0, 0);
    Node* screen = show(Node::create());
    ServerAPICall call;
    call.setParentNode(screen, 7);

    DialogsOnStaminaShort* chain = DialogsOnStaminaShort::create();
    screen->addChild(chain);
    chain->serverCall = &call;
    Node* parentSeen = nullptr;
    int32_t zOrderSeen = -1;
    int32_t ends = 0;
    // The call's place is noted inside the callback, since a check after closeDialog could not
    // tell a restore that came before the callback from one that came after it.
    chain->closedFunc = [&] {
        parentSeen = call.getParentNode();
        zOrderSeen = call.getZOrder();
        ++ends;
    };
    chain->setup(STAGE_ID, nullptr, -1);
    ASSERT_EQ(chain->getDialogCount(), 1u);
    EXPECT_EQ(chain->getTopDialogType(), DialogsOnStaminaShort::TYPE_DISK_SHORTAGE);
    stepFrames(30);

    call.setParentNode(chain, 1);  // as the chain does for its own requests
    chain->closeDialog(false);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(parentSeen, screen);
    EXPECT_EQ(zOrderSeen, 7);
    EXPECT_FALSE(chain->isResolved);
    EXPECT_EQ(chain->getDialogCount(), 0u);

    chain->closeDialog(true);  // a second ending does not call back again
    EXPECT_EQ(ends, 1);
}
