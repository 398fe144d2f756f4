/*
 * Drives the in-app purchase controller against the desktop store and checks the events it
 * reports. A listener added in SetUp copies each event it receives into a list, and answer() steps
 * the frames, insists on exactly one event and empties the list again. A test therefore makes a
 * request and takes its answer before it makes the next one; two requests in a row would break the
 * count. The store's outcome, its reachability and its purchase sheet are set through the
 * temporary profile, while receipts and products are read back from the controller.
 */
#include "base/platform/PluginController.h"
#include "engine/services/Config.h"
#include "engine/services/Files.h"
#include "support/EngineTest.h"
#include "support/TemporaryProfile.h"

#include <gmock/gmock.h>

using IAP::EventType;
using Outcome = host::DesktopStore::Outcome;

namespace {

class Store : public support::EngineTest {
protected:
    void SetUp() override
    {
        plugins.emplace();
        listen(
            [this](const IAP::EventData* event) {
                // The event is copied, so a test can still look at it after the handler has
                // returned. Returning false lets the event go on to later listeners.
                heard.push_back(*event);
                return false;
            },
            2);
    }

    void TearDown() override
    {
        // The handlers capture the fixture, so they must be gone from the dispatcher before it is
        // destroyed.
        for (auto& listener : listeners)
            engine::events().remove(listener);
    }

    void listen(std::function<bool(const IAP::EventData*)> handler, int32_t priority)
    {
        // The reference is kept because TearDown needs the same listener object to remove it.
        listeners.emplace_back(IAPController::createIAPEventListener(std::move(handler)));
        engine::events().add(listeners.back(), priority);
    }

    static IAPController& store() { return *IAPController::getInstance(); }

    /// The one event of the next frame.
    IAP::EventData answer()
    {
        // An event that is here before the frame was either left over from an earlier request or
        // delivered too early, inside the call itself.
        EXPECT_TRUE(heard.empty());
        stepFrames();
        EXPECT_EQ(heard.size(), 1u);
        // The list is emptied for the next request, and at(0) throws if no event came instead of
        // reading past the end.
        return std::exchange(heard, {}).at(0);
    }

    support::TemporaryProfile profile;
    SingletonSlot<PluginController> plugins;
    std::vector<IAP::EventData> heard;
    std::vector<engine::Ref<engine::CustomListener>> listeners;
};

}  // namespace

TEST_F(Store, APurchaseIsKeptAcrossARestartUntilItIsConsumed)
{
    store().initLibrary();
    EXPECT_TRUE(answer().succeeded);
    store().purchase("disks_10");
    const IAP::Receipt bought = *answer().receipt;

    // A new controller in the slot plays the restart. The profile stays, so what the new one knows
    // of the purchase has to come from what was kept.
    plugins.emplace();
    host::Java::install(nullptr);
    store().purchase("disks_10");
    EXPECT_TRUE(answer().alreadyOwned);
    store().refreshProducts({"disks_10", "disks_50"});
    EXPECT_EQ(answer().products.size(), 2u);
    EXPECT_EQ(store().getReceipt("disks_10")->purchaseData, bought.purchaseData);
    EXPECT_EQ(store().getReceipt("disks_10")->signature, bought.signature);

    store().consume("disks_10");
    EXPECT_EQ(answer().type, EventType::ConsumeSucceeded);
    // The first consume used the purchase up, so the same call now fails.
    store().consume("disks_10");
    EXPECT_EQ(answer().type, EventType::ConsumeFailed);
    store().refreshProducts();
    answer();
    EXPECT_TRUE(store().getReceipts().empty());
}

TEST_F(Store, CanBeToldToCancelOrFail)
{
    profile.java().store.setOutcome(Outcome::Cancel);
    store().purchase("disks_10");
    EXPECT_EQ(answer().type, EventType::PaymentCanceled);

    profile.java().store.setOutcome(Outcome::Fail);
    store().purchase("disks_10");
    const auto failure = answer();
    EXPECT_EQ(failure.type, EventType::PaymentFailed);
    // The flag tells a plain failure apart from the refusal of a product that is still owned.
    EXPECT_FALSE(failure.alreadyOwned);

    profile.java().store.setReachable(false);
    store().refreshProducts();
    EXPECT_EQ(answer().type, EventType::ProductRequestFailed);
}

TEST_F(Store, WithASheetAsksFirstAndShowsTheReceiptOfWhatWasBought)
{
    std::vector<std::string> asked;
    // Keeping the reply lets the test decide when the player answers, frames after the question if
    // need be.
    std::function<void(bool)> reply;
    std::vector<std::pair<std::string, std::string>> receipts;
    profile.java().store.setSheet(
        {.ask =
             [&](const std::string& product, std::function<void(bool)> answer) {
                 asked.push_back(product);
                 reply = std::move(answer);
             },
         .showReceipt = [&](const std::string& product,
                            const std::string& order) { receipts.emplace_back(product, order); }});

    // Nothing happens until the player answers; no is a cancellation.
    store().purchase("disks_10");
    stepFrames();
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(asked, std::vector<std::string>{"disks_10"});
    // The reply is cleared before it is called. If a later purchase failed to ask, calling the
    // empty function would throw instead of answering the old question twice.
    std::exchange(reply, nullptr)(false);
    EXPECT_EQ(answer().type, EventType::PaymentCanceled);
    EXPECT_TRUE(receipts.empty());

    // Yes buys, and the receipt names the order of the purchase data.
    store().purchase("disks_10");
    // No frame has passed since the purchase, so the sheet must have been asked within the call.
    std::exchange(reply, nullptr)(true);
    const IAP::EventData bought = answer();
    ASSERT_TRUE(bought.receipt);
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0].first, "disks_10");
    EXPECT_THAT(bought.receipt->purchaseData, testing::HasSubstr(receipts[0].second));

    // What is owned and not consumed is refused before the sheet would ask, as the store's own sheet never opens.
    store().purchase("disks_10");
    EXPECT_TRUE(answer().alreadyOwned);
    EXPECT_EQ(asked.size(), 2u);

    // A yes that the store fails after is a failure with no receipt.
    profile.java().store.setOutcome(Outcome::Fail);
    store().purchase("disks_50");
    std::exchange(reply, nullptr)(true);
    EXPECT_EQ(answer().type, EventType::PaymentFailed);
    EXPECT_EQ(receipts.size(), 1u);
}

TEST_F(Store, TheSheetAndTheProductsNameWhatTheListingCallsAProduct)
{
    const auto listing = profile.path() / "listing.json";
    // Besides one proper entry there is an empty name, an object without an id and a bare number;
    // none of these may spoil the rest of the listing.
    engine::Files::write(listing, R"([{"product_id": "disks_60", "name": "A handful of disks"},
                                               {"product_id": "disks_300", "name": ""}, {"name": "stray"}, 7])");
    engine::Config::set(host::DesktopStore::LISTING, listing.string());
    std::vector<std::string> asked;
    std::vector<std::string> receipts;
    profile.java().store.setSheet(
        {.ask =
             [&](const std::string& product, std::function<void(bool)> answer) {
                 asked.push_back(product);
                 // This sheet answers while it is still being asked, so the purchase has to cope
                 // with a reply that comes before the question returns.
                 answer(true);
             },
         .showReceipt = [&](const std::string& product, const std::string&) { receipts.push_back(product); }});

    // A listed product is named; one without a name, or missing from the listing, keeps its id.
    store().refreshProducts({"disks_60", "disks_300", "disks_980"});
    answer();
    const auto title = [](const char* id) {
        const IAP::Product* product = store().getProduct(id);
        return product ? product->title : std::string("(not offered)");
    };
    EXPECT_EQ(title("disks_60"), "A handful of disks");
    EXPECT_EQ(title("disks_300"), "disks_300");
    EXPECT_EQ(title("disks_980"), "disks_980");

    store().purchase("disks_60");
    answer();
    store().purchase("disks_980");
    answer();
    EXPECT_EQ(asked, (std::vector<std::string>{"A handful of disks", "disks_980"}));
    EXPECT_EQ(receipts, asked);
}

TEST_F(Store, SkipsUnaskedProductsUnreadableTextsAndIncompleteReceipts)
{
    // Asks for a and b, which makes the c in the reply below a product nobody asked for.
    store().refreshProducts({"a", "b"});
    answer();

    // Of the four texts just the first yields a product, and its null title does no harm. The
    // second lacks its price and texts, the third does not parse, and the fourth is complete but
    // was not asked for.
    const host::Strings products = {R"({"productId":"a","price":"1","title":null,"description":""})",
                                    R"({"productId":"b"})", "{",
                                    R"({"productId":"c","price":"1","title":"","description":""})"};
    // Receipts come as a flat list in threes that begin with the product id and the purchase data.
    // The second group for a replaces the first, and the lone b at the end is an incomplete group
    // that is dropped.
    const host::Strings receipts = {"a", "old", "s", "a", "new", "s", "b"};
    // The call comes from another thread and has returned before the frame is stepped. The event
    // must wait for that frame, as answer() accepts nothing earlier.
    std::thread([&] { host::Natives::call("j2nOnProductRequestSuccess", {products, receipts}); }).join();

    // The matcher is made before its value is looked at, so the answer must come first.
    const auto stored = answer().products;
    // The event refers to the controller's own product objects, so they are compared by address.
    EXPECT_THAT(stored, testing::ElementsAre(store().getProduct("a")));
    ASSERT_EQ(store().getReceipts().size(), 1u);
    EXPECT_EQ(store().getReceipt("a")->purchaseData, "new");
}

TEST_F(Store, AHandlerCanKeepAnEventToItself)
{
    // Priority 1 comes before the fixture's 2, and returning true ends the event there.
    listen([](auto*) { return true; }, 1);
    store().initLibrary();
    stepFrames();
    EXPECT_TRUE(heard.empty());
}
