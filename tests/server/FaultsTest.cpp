#include "server/Faults.h"
#include "engine/services/Clock.h"

#include <gmock/gmock.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

using namespace server;
using namespace std::chrono_literals;

constexpr const char* SPEND = "spend";
constexpr int64_t KILLED = 7;
constexpr int64_t OTHER = 8;

/// Requests passed through the faults on threads of their own, as the server's connections pass them.
class HeldRequests : public testing::Test {
protected:
    std::future<HttpReply> send(int64_t account)
    {
        return std::async(std::launch::async, [this, account] {
            return faults.apply(
                SPEND,
                [this](const std::optional<Refusal>&) {
                    ++carriedOut;
                    return HttpReply{.body = "done"};
                },
                [account] { return account; });
        });
    }

    /// Whether the request was let go in time; one that was not is let go now, so that the test can end.
    bool isLetGo(std::future<HttpReply>& reply)
    {
        if (reply.wait_for(10s) == std::future_status::ready)
            return true;
        faults.close();
        reply.wait();
        return false;
    }

    bool comesToBeHeld(int count)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (faults.heldRequests() != count) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // The clock stands still: a delay ends only when something lets it go.
    engine::ManualClock clock{1'700'000'000};
    Faults faults;
    std::atomic<int> carriedOut = 0;
};

TEST_F(HeldRequests, AnEndThatComesAsTheRequestIsTakenInAmongTheHeldLetsItGo)
{
    const struct {
        const char* name;
        std::function<void()> strike;
        std::function<void()> end;
        bool isCarriedOut;
    } cases[] = {
        {"the killed game reported dead", [&] { faults.hold(SPEND, KILLED); }, [&] { faults.forget(KILLED); }, false},
        {"the server up", [&] { faults.delay(SPEND, 1s); }, [&] { faults.up(); }, true},
    };
    for (const auto& [name, strike, end, isCarriedOut] : cases) {
        SCOPED_TRACE(name);
        carriedOut = 0;
        strike();
        faults.pauseBeforeWaiting(end);
        auto reply = send(KILLED);
        ASSERT_TRUE(isLetGo(reply));
        EXPECT_EQ(reply.get().breaksOff, !isCarriedOut);
        EXPECT_EQ(carriedOut, isCarriedOut ? 1 : 0);
        EXPECT_EQ(faults.heldRequests(), 0);
    }
}

TEST_F(HeldRequests, AGamesHoldOutlastsTheServersTroubleAndStrikesOnlyItsOwnRequest)
{
    std::atomic<int> arrivals = 0;
    faults.hold(SPEND, KILLED);
    faults.watch(SPEND, KILLED, [&] { ++arrivals; });
    faults.down();
    faults.up();

    auto other = send(OTHER);
    ASSERT_TRUE(isLetGo(other));
    EXPECT_EQ(other.get().body, "done");
    EXPECT_EQ(arrivals, 0);

    auto killed = send(KILLED);
    ASSERT_TRUE(comesToBeHeld(1)) << "the server's coming up must leave a game's armed kill as it was";
    EXPECT_EQ(arrivals, 1);
    faults.up();
    ASSERT_TRUE(isLetGo(killed));
    EXPECT_TRUE(killed.get().breaksOff);
    EXPECT_EQ(carriedOut, 1);

    // With one game, a hold strikes whoever sends the request; a server that closes forgets the holds not yet met.
    faults.hold(SPEND);
    auto anyone = send(OTHER);
    ASSERT_TRUE(comesToBeHeld(1));
    faults.forget(OTHER);
    ASSERT_TRUE(isLetGo(anyone));
    EXPECT_TRUE(anyone.get().breaksOff);
    faults.hold(SPEND);
    faults.close();
    auto after = send(OTHER);
    ASSERT_TRUE(isLetGo(after));
    EXPECT_EQ(after.get().body, "done");
    EXPECT_EQ(carriedOut, 2);
}

}  // namespace
