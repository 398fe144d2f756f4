/*
 * Runs whole purchases against a desktop store and the test server. startPurchase buys one
 * product, while bootIAPLibrary picks up what the store still holds. A flow spans many frames, so
 * the helper drives answers and frames until the manager is idle and counts the completions. The
 * outcome is then read from the server's balance, the store's receipts and the saved
 * announcements.
 */
#include "base/platform/PluginController.h"
#include "base/platform/UserPreferences.h"
#include "shell/store/IAPManager.h"
#include "support/EngineTest.h"
#include "support/ServerLink.h"

#include <gmock/gmock.h>

namespace {

using Outcome = host::DesktopStore::Outcome;

class PurchaseFlow : public support::EngineTest, public support::ServerLink {
protected:
    PurchaseFlow()
    {
        signIn();
        plugins.emplace();
        call.setParentNode(scene(), 10);
        manager = show(IAPManager::create(&call));
    }

    /// Runs a flow to its end, and answers how often it said so.
    int32_t finish(const std::function<bool(IAPManager::Callback)>& start)
    {
        int32_t finished = 0;
        EXPECT_TRUE(start([&finished] { ++finished; }));
        // The limit of 600 frames turns a flow that hangs into a failed check below.
        for (int frame = 0; frame < 600 && manager->isRunningPurchase(); ++frame) {
            settle(call);
            stepFrames();
        }
        EXPECT_FALSE(manager->isRunningPurchase());
        return finished;
    }

    // With consumes set to false the product is paid and credited but stays owned in the store.
    int32_t buy(const std::string& product, bool consumes = true)
    {
        return finish([&](auto done) { return manager->startPurchase(product, done, consumes); });
    }

    int32_t resume()
    {
        return finish([&](auto done) { return manager->bootIAPLibrary(done, false); });
    }

    // Loads the saved announcements afresh, so it shows what a later start would find.
    static IAPManager::PendingPurchases pending()
    {
        IAPManager::PendingPurchases saved;
        IAPManager::loadTolvaID(saved);
        return saved;
    }

    int32_t paidDisks() { return std::stoi(serverValue("paid_disks")); }

    SingletonSlot<PluginController> plugins;
    IAPManager* manager = nullptr;
};

}  // namespace

TEST_F(PurchaseFlow, APurchaseIsAnnouncedPaidCreditedAndConsumed)
{
    EXPECT_EQ(buy("disks_60"), 1);
    EXPECT_TRUE(manager->isSucceed());
    EXPECT_EQ(paidDisks(), 60);
    EXPECT_TRUE(pending().empty());

    // Another flow may not start while one runs.
    EXPECT_TRUE(manager->startPurchase("disks_60", {}, true));
    EXPECT_FALSE(manager->startPurchase("disks_300", {}, true));
    EXPECT_FALSE(manager->bootIAPLibrary({}, false));
}

TEST_F(PurchaseFlow, ACancelledPaymentEndsQuietlyAndKeepsTheAnnouncement)
{
    profile.java().store.setOutcome(Outcome::Cancel);
    EXPECT_EQ(buy("disks_60"), 1);
    EXPECT_FALSE(manager->isSucceed());
    EXPECT_EQ(manager->getResultCode(), eIAPResultCode::Cancelled);
    // A cancelled flow still calls its completion once, but its announcement stays saved.
    EXPECT_EQ(pending().size(), 1u);
    EXPECT_EQ(paidDisks(), 0);
}

TEST_F(PurchaseFlow, AnOwnedItemIsCreditedOnceAndConsumedBeforeTheCompletionRuns)
{
    EXPECT_EQ(buy("disks_60", false), 1);  // paid and credited, but still owned in the store
    EXPECT_EQ(paidDisks(), 60);

    // The store still holds the first purchase, so this flow settles that one: the balance stays
    // at 60, and the receipt and the announcement are gone.
    EXPECT_EQ(buy("disks_60"), 1);
    EXPECT_TRUE(manager->isSucceed());
    EXPECT_EQ(paidDisks(), 60);
    EXPECT_TRUE(IAPController::getInstance()->getReceipts().empty());
    EXPECT_TRUE(pending().empty());
}

TEST_F(PurchaseFlow, EveryPurchaseThatTheStoreStillHoldsIsCreditedOneAfterAnother)
{
    // Buys in the store directly, past the manager, so nothing has been credited when resume()
    // starts.
    for (const char* product : {"disks_60", "disks_300", "disks_980"})
        IAPController::getInstance()->purchase(product);
    stepFrames(2);

    // One completion for all three purchases, not one for each.
    EXPECT_EQ(resume(), 1);
    EXPECT_TRUE(manager->isSucceed());
    EXPECT_EQ(paidDisks(), 60 + 300 + 980);
    EXPECT_EQ(serverValue("purchases"), "3");
    EXPECT_TRUE(IAPController::getInstance()->getReceipts().empty());
    EXPECT_TRUE(pending().empty());

    EXPECT_EQ(resume(), 1);  // nothing left
    EXPECT_EQ(paidDisks(), 60 + 300 + 980);
}
