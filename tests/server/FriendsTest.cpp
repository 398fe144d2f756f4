#include "data/account/AccountData.h"
#include "data/account/records/FriendData.h"
#include "data/account/records/UserData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "net/requests/FriendRequests.h"
#include "server/RulesTest.h"

#include <fmt/format.h>

namespace {

/// Players on several devices, taking turns at the one connection of the test.
class Friends : public RulesTest {
protected:
    /// A new account on the device, signed in; answers its auid.
    int32_t join(const std::string& device, const std::string& fixture = "registered")
    {
        logIn(fixture, device);
        return AccountData::getInstance()->getUserData().auid;
    }

    /// Back to an account made before.
    void use(const std::string& device)
    {
        context->setUUID(device, true);
        runLoginChain();
        reload();
    }

    template <class Record>
    Code to(int32_t auid, Record record = {})
    {
        record.r_shard_id = "s1";
        record.r_auid = fmt::format("{}", auid);
        return Code{send(record)};
    }

    using RulesTest::ask;
    Code ask(int32_t auid) { return to<PostDataKVS_friendRequest>(auid); }
    Code answer(int32_t auid, int32_t status)
    {
        PostDataKVS_updateFriendStaus record;
        record.friend_status = status;
        return to(auid, record);
    }

    std::vector<int32_t> listed(PostDataKVS_Interface&& record)
    {
        EXPECT_EQ(Code{send(record)}, DONE);
        std::vector<int32_t> auids;
        const json::Document answer(lastBody);
        for (const json::Value& entry : answer.root().find("friend_data").elements())
            auids.push_back(entry.get<int32_t>("auid"));
        return auids;
    }

    int32_t friends() { return held("friends"); }

    static constexpr int32_t ACCEPT = PostDataKVS_updateFriendStaus::Accept;
    static constexpr int32_t REFUSE = PostDataKVS_updateFriendStaus::Refuse;
};

TEST_F(Friends, ARequestIsAnsweredOnceAndTheFriendshipHoldsOnBothSides)
{
    const int32_t a = join("a");
    const int32_t b = join("b", "veteran");

    EXPECT_EQ(ask(b), Code::BadArgument) << "nobody befriends themselves";
    EXPECT_EQ(ask(999'999'999), Code::NotOwned);
    EXPECT_EQ(ask(a), DONE);
    EXPECT_EQ(ask(a), Code::NotAvailable) << "nor asks twice";
    EXPECT_EQ(listed(PostDataKVS_getMyFriendWaitList()), std::vector{a});

    use("a");
    EXPECT_EQ(listed(PostDataKVS_getFriendWaitList()), std::vector{b});
    const json::Document waiting(lastBody);
    const json::Value request = waiting.root().find("friend_data").elements().at(0);
    EXPECT_EQ(request.get<std::string>("shard_id"), "s1");
    EXPECT_EQ(request.get<int32_t>("since_days"), 0);
    EXPECT_GT(request.get<int32_t>("friend_leader"), 0);
    EXPECT_EQ(ask(b), Code::NotAvailable) << "the request that waits is answered, not crossed";
    EXPECT_EQ(answer(b, ACCEPT), DONE);
    EXPECT_EQ(answer(b, ACCEPT), Code::NotAvailable);
    EXPECT_EQ(friends(), 1);
    EXPECT_TRUE(listed(PostDataKVS_getFriendWaitList()).empty());
    EXPECT_EQ(listed(PostDataKVS_getFriendList()), std::vector{b});
    ASSERT_EQ(AccountData::getInstance()->getFriends().size(), 1u);
    EXPECT_EQ(AccountData::getInstance()->getFriends()[0].auid, b);
    EXPECT_EQ(ask(b), Code::NotAvailable) << "friends already";

    use("b");
    EXPECT_EQ(friends(), 1);
    EXPECT_TRUE(listed(PostDataKVS_getMyFriendWaitList()).empty());
    EXPECT_EQ(to<PostDataKVS_updateFriendStausCancel>(a), DONE);
    EXPECT_EQ(friends(), 0);
    EXPECT_EQ(to<PostDataKVS_updateFriendStausCancel>(a), Code::NotAvailable);
    use("a");
    EXPECT_EQ(friends(), 0);
    EXPECT_TRUE(listed(PostDataKVS_getFriendList()).empty());
}

TEST_F(Friends, ARequestCanBeWithdrawnOrRefusedAndLeavesNothingBehind)
{
    const int32_t a = join("a");
    const int32_t b = join("b");
    EXPECT_EQ(to<PostDataKVS_cancelFriendRequest>(a), Code::NotAvailable);
    ASSERT_EQ(ask(a), DONE);
    EXPECT_EQ(to<PostDataKVS_cancelFriendRequest>(a), DONE);
    use("a");
    EXPECT_TRUE(listed(PostDataKVS_getFriendWaitList()).empty());
    EXPECT_EQ(answer(b, REFUSE), Code::NotAvailable);

    use("b");
    ASSERT_EQ(ask(a), DONE);
    use("a");
    EXPECT_EQ(answer(b, REFUSE), DONE);
    EXPECT_EQ(friends(), 0);
    EXPECT_TRUE(listed(PostDataKVS_getFriendWaitList()).empty());
    use("b");
    EXPECT_TRUE(listed(PostDataKVS_getMyFriendWaitList()).empty());
    EXPECT_EQ(ask(a), DONE) << "a refused player may ask again";
}

TEST_F(Friends, TheSenderMustBeThePlayerAndTheSearchFindsByAuid)
{
    const int32_t a = join("a");
    const int32_t b = join("b");
    EXPECT_EQ(ask("friendRequest", {{"s_shard_id", "s1"},
                                    {"s_auid", fmt::format("{}", a)},
                                    {"r_shard_id", "s1"},
                                    {"r_auid", fmt::format("{}", a)}}),
              Code::BadArgument);
    EXPECT_EQ(ask("friendRequest", {{"s_shard_id", "s1"},
                                    {"s_auid", fmt::format("{}", b)},
                                    {"r_shard_id", "s9"},
                                    {"r_auid", fmt::format("{}", a)}}),
              Code::NotOwned);

    PostDataKVS_friendSearch search;
    search.auid = fmt::format("{}", a);
    EXPECT_EQ(listed(std::move(search)), std::vector{a});
    // An id that no account has is refused, whatever its form.
    for (const std::string& typed :
         std::vector<std::string>{"12", "", "1e5", "99999999999999", fmt::format("{}", a + 1000)}) {
        PostDataKVS_friendSearch unknown;
        unknown.auid = typed;
        EXPECT_EQ(Code{send(unknown)}, Code::NoSuchPlayer) << typed;
    }
}

TEST_F(Friends, NeitherSideGoesPastItsLimit)
{
    const int32_t a = join("a");
    const int32_t limit = ConstData::getInstance()->getPlayerExperienceInfoFromLv(1)->friend_max;
    ASSERT_GT(limit, 0);
    std::vector<int32_t> askers;
    for (int32_t n = 0; n <= limit; ++n) {
        askers.push_back(join(fmt::format("f{}", n)));
        ASSERT_EQ(ask(a), DONE);
    }
    use("a");
    for (int32_t n = 0; n < limit; ++n)
        ASSERT_EQ(answer(askers[static_cast<size_t>(n)], ACCEPT), DONE);
    EXPECT_EQ(friends(), limit);
    EXPECT_EQ(answer(askers.back(), ACCEPT), Code::NotAvailable) << "a full list takes nobody";
    EXPECT_EQ(friends(), limit);
    EXPECT_EQ(held("asked_by:" + std::to_string(askers.back())), 1) << "the refused answer changed nothing";

    join("late");
    EXPECT_EQ(ask(a), Code::NotAvailable) << "nor is asked";
}

}  // namespace
