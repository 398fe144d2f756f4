/*
 * Checks a queue that posts its requests one at a time over a single call object and reports once,
 * after the last answer. The test server counts how often each command arrived, and a request that
 * counts its own deletion shows when the batch lets go of what it owns.
 */
#include "shell/resume/PostDataBatch.h"

#include "net/requests/AccountRequests.h"
#include "support/EngineTest.h"
#include "support/ServerLink.h"

#include <gmock/gmock.h>

namespace {

/// Counts its own end, to show who deleted it.
struct CountedRequest : PostDataKVS_getUserInfo {
    explicit CountedRequest(int* deleted) : deleted(deleted) {}
    ~CountedRequest() override { ++*deleted; }

    int* deleted;
};

class Batch : public support::EngineTest, public support::ServerLink {
protected:
    Batch()
    {
        signIn();
        call.setParentNode(scene(), 0);
    }

    int requests(const std::string& command) { return server->faults().countRequests(command); }

    PostDataBatch batch;
    std::vector<std::string> completions;
    int deleted = 0;
};

}  // namespace

TEST_F(Batch, SendsEachRequestOnceTheLastHasBeenAnsweredAndCompletesWithTheLast)
{
    PostDataKVS_getUserData userData;
    PostDataKVS_getHomeInfo homeInfo;
    EXPECT_FALSE(batch.pushBack(nullptr, false));
    EXPECT_TRUE(batch.pushBack(&userData, false));
    // The second argument settles ownership: true hands the request to the batch, while false
    // leaves it with the caller, as the two on the stack require.
    EXPECT_TRUE(batch.pushBack(new CountedRequest(&deleted), true));
    EXPECT_TRUE(batch.pushBack(&homeInfo, false));

    const auto complete = [this](auto*, auto* response) {
        completions.push_back(response ? call.getCommand() : "no answer");
    };
    EXPECT_TRUE(batch.postData(&call, complete, 1));
    EXPECT_FALSE(batch.pushBack(&userData, false));  // while the run is under way
    // One round of settling for each of the three requests; the frames between them give the batch
    // its chance to post the next.
    settle(call);
    stepFrames(3);
    settle(call);
    stepFrames(3);
    settle(call);

    EXPECT_EQ(requests("getUserData"), 1);
    EXPECT_EQ(requests("getUserInfo"), 1);
    EXPECT_EQ(requests("getHomeInfo"), 1);
    EXPECT_THAT(completions, testing::ElementsAre("getHomeInfo"));
    // The end of the run deletes nothing yet. The owned record lives until the next list is begun.
    EXPECT_EQ(deleted, 0);

    // A finished run makes room for a new list, and takes its own records along.
    EXPECT_TRUE(batch.pushBack(&userData, false));
    EXPECT_EQ(deleted, 1);
}

TEST_F(Batch, AnEmptyBatchSendsNothingAndNeverCompletes)
{
    // The completion isn't called even late, so whoever waits for it must know that the batch
    // holds something.
    batch.postData(
        &call, [this](auto*, auto*) { completions.push_back("done"); }, 0);
    stepFrames(3);
    EXPECT_EQ(requests("getUserData"), 0);
    EXPECT_TRUE(completions.empty());
    EXPECT_FALSE(batch.isRunning());
}

TEST_F(Batch, ARecordThatItOwnsGoesWithIt)
{
    {
        PostDataBatch owner;
        owner.pushBack(new CountedRequest(&deleted), true);
    }
    EXPECT_EQ(deleted, 1);
}
