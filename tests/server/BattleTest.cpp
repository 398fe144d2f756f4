/*
 * Drives the battle commands of the server through the game's own client and checks what each one
 * charges, pays or refuses. A test logs in to a prepared account, sets what it wants in entry
 * before begin() and in report before end(), then compares the balances that held() reads with
 * those it noted earlier. One test runs the server as a separate process, to show that progress
 * outlives a kill. The others also lose answers, move the clock or send turn records by hand, so
 * that repeats and refusals can be told from real deeds.
 */
#include "RulesTest.h"
#include "base/crypto/SHA256.h"
#include "base/crypto/hmac.h"
#include "data/master/records/StageRecords.h"
#include "engine/services/Config.h"
#include "net/responses/ResponseDropList.h"
#include "support/EdgeNumbers.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using testing::SizeIs;
using Drops = std::vector<ResponseDropList>;

class Battle : public RulesTest {
protected:
    // The stage comes from entry, so a test that begins a battle without begin() has to fill in
    // m_stage_id itself first.
    Code askAboutStage(const char* command) { return ask(command, {{"m_stage_id", std::to_string(entry.m_stage_id)}}); }

    // Jewels come in four kinds and a drop may be of any of them, so the tests compare the sum.
    int32_t jewels() { return held("jewel:1") + held("jewel:2") + held("jewel:3") + held("jewel:4"); }
};

/// The server as a program of its own, which ends without any chance to tidy up.
class ServerProcess {
public:
    // Returns only once the server has printed its address and certificate, which go into the
    // game's Config. Port 0 lets the system pick a free port, so the address is known only from
    // that line and changes with every start.
    explicit ServerProcess(const std::filesystem::path& state)
    {
        const std::string program = support::programFolder() / "orvn-server", content = support::contentFolder();
        int output[2];
        if (pipe(output) != 0 || (_pid = fork()) < 0)
            throw std::runtime_error("the server could not be started");
        if (_pid == 0) {
            dup2(output[1], STDOUT_FILENO);
            execl(program.c_str(), "orvn-server", "--port", "0", "--state", state.c_str(), "--content", content.c_str(),
                  nullptr);
            // Reached only if execl failed. _exit leaves without running the exit handlers or
            // flushing the buffers that the child copied from the test program.
            _exit(1);
        }
        // While the parent held the write end open, a child that died early would leave fscanf
        // waiting forever instead of meeting the end of the file.
        close(output[1]);
        FILE* lines = fdopen(output[0], "r");
        char address[256] = "", certificate[4096] = "";
        // Blocks until the line arrives. The widths leave one byte of each buffer for the
        // terminator, and the certificate is read up to the line's end, spaces included.
        EXPECT_EQ(fscanf(lines, "address %255s certificate %4095[^\n]", address, certificate), 2);
        fclose(lines);
        engine::Config::set(engine::Config::SERVER_ADDRESS, address);
        engine::Config::set(engine::Config::SERVER_CERTIFICATE, certificate);
    }

    ~ServerProcess()
    {
        // SIGKILL cannot be caught, so whatever the next process finds was already stored. Waiting
        // for the child makes sure that it is gone before the destructor returns.
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }

private:
    pid_t _pid = 0;
};

TEST_F(Battle, ANewPlayerClearsAStageAndTheNextOpensHoweverOftenTheServerIsKilled)
{
    // Declared before the process, so it is destroyed after it: the folder outlives the server
    // that writes to it.
    const support::TemporaryFolder state;
    std::optional<ServerProcess> process(state.path());
    const auto restartBoth = [&] {
        // emplace destroys the old process before it starts the new one, so two servers never
        // share the state folder.
        process.emplace(state.path());
        restartGame();
        runLoginChain();
        reload();
    };
    context->setUUID("fresh", true);
    runLoginChain();

    restartBoth();
    EXPECT_EQ(begin(102), Code::NotAvailable);
    ASSERT_EQ(begin(101), DONE);
    // Only the server restarts here. The game goes on with its session, so both that and the
    // battle under way must come back from the state folder.
    process.emplace(state.path());
    ASSERT_EQ(end(), DONE);

    restartBoth();
    EXPECT_TRUE(account->checkSelectableStageFromStageID(102));
    EXPECT_TRUE(account->getStageSaveParamFromStageID(102));
    EXPECT_EQ(begin(102), DONE);
    // Stage 102 has been begun but not cleared, so 103 stays shut.
    EXPECT_EQ(begin(103), Code::NotAvailable);
}

TEST_F(Battle, ALostAnswerIsNeitherChargedNorPaidTwice)
{
    logIn("beginner");
    const int32_t stamina = held("stamina"), disks = held("disks");
    // The first two answers to each command are lost and the third arrives, which is why endStage
    // is counted three times below while its clear counts once.
    for (const char* command : {"beginStage", "stageContinue", "endStage"})
        server->faults().drop(command, {.times = 2});

    ASSERT_EQ(begin(101), DONE);
    ASSERT_EQ(askAboutStage("stageContinue"), DONE);
    EXPECT_EQ(held("stamina"), stamina - master->getStageInfoFromStageID(101)->stamina);
    EXPECT_EQ(held("disks"), disks - 10);
    ASSERT_EQ(end(), DONE);
    EXPECT_EQ(server->faults().countRequests("endStage"), 3);
    EXPECT_EQ(held("clears:101"), 1);
    EXPECT_EQ(held("exp"), master->getStageInfoFromStageID(101)->clear_player_exp);
}

TEST_F(Battle, AContinueAskedAgainFromTheSnapshotOfTheFallIsPaidOnce)
{
    logIn("veteran");
    const int32_t disks = held("disks");
    // Sends how many continues the game believes it has had. A count exactly one behind the
    // server's is a repeat and costs nothing; others are paid. Traced: 0 pays and makes the
    // server's count 1, 0 again is the repeat, 1 and 2 pay and make it 3, and the last 0 is three
    // behind, so it pays.
    const auto continueAfter = [&](int32_t had) {
        return ask("stageContinue", {{"m_stage_id", "101"}, {"continue_num", std::to_string(had)}});
    };
    ASSERT_EQ(begin(101), DONE);
    ASSERT_EQ(continueAfter(0), DONE);
    EXPECT_EQ(held("disks"), disks - 10);
    // The game ended before the answer came; resumed as its team fell, it has had no continue yet.
    ASSERT_EQ(continueAfter(0), DONE);
    EXPECT_EQ(held("disks"), disks - 10);
    // That continue taken, the team falls again: the next is paid, and so is the one after.
    ASSERT_EQ(continueAfter(1), DONE);
    EXPECT_EQ(held("disks"), disks - 20);
    ASSERT_EQ(continueAfter(2), DONE);
    EXPECT_EQ(held("disks"), disks - 30);
    // A count further behind is no repeat.
    ASSERT_EQ(continueAfter(0), DONE);
    EXPECT_EQ(held("disks"), disks - 40);
}

TEST_F(Battle, ABattleEndedAgainFromItsSnapshotHearsTheFirstAnswerAndIsPaidOnce)
{
    logIn("beginner");
    ASSERT_EQ(begin(101), DONE);
    ASSERT_EQ(end(), DONE);
    const std::string firstAnswer = lastBody;
    const int32_t exp = held("exp"), chips = held("chips");

    // The repeat reports a defeat where the first report was a win. The stored answer comes back
    // byte for byte all the same, so the outcome is settled by the first report.
    EXPECT_EQ(end(false), DONE);
    EXPECT_EQ(lastBody, firstAnswer);
    EXPECT_EQ(held("clears:101"), 1);
    EXPECT_EQ(held("exp"), exp);
    EXPECT_EQ(held("chips"), chips);
    EXPECT_EQ(askAboutStage("stageContinue"), Code::NotAvailable) << "a battle that has ended cannot go on";
    EXPECT_EQ(ask("saveTurnInfo", {{"turn_data", "[[7]]"}}), Code::BadArgument) << "its turns are still checked";

    // Another begin closes the account of the last battle.
    ASSERT_EQ(begin(101), DONE);
    ASSERT_EQ(end(), DONE);
    EXPECT_EQ(held("clears:101"), 2);
    EXPECT_NE(lastBody, firstAnswer);
    // Giving up leaves no answer to repeat: the end that follows is refused rather than given the
    // answer of the battle before.
    ASSERT_EQ(begin(101), DONE);
    EXPECT_EQ(ask("stageGiveUp", {{"m_stage_id", "101"}}), DONE);
    EXPECT_EQ(end(), Code::NotAvailable) << "a battle given up was never ended";
}

TEST_F(Battle, StaminaRunsOutAndComesBackAsTheGameCountsIt)
{
    logIn("beginner");
    // Each begin costs 3, so ten of them empty the gauge of 30 exactly.
    for (int attempt = 0; attempt < 10; ++attempt)
        ASSERT_EQ(begin(101), DONE);
    EXPECT_EQ(begin(101), Code::CannotAfford);

    // The numbers fit one point every three minutes: 11 minutes give three points and two minutes
    // towards the fourth. The begin spends the three, and one more minute completes the fourth,
    // which it would not if spending restarted the count.
    clock.advance(11min);
    ASSERT_EQ(begin(101), DONE);
    reload();
    clock.advance(1min);
    EXPECT_EQ(held("stamina"), 1) << "the point that was under way is not lost";
    EXPECT_EQ(account->getStamina(), 1);
    // A day would bring far more than 30 points, but the gauge stops at its maximum.
    clock.advance(24h);
    EXPECT_EQ(held("stamina"), 30);
}

TEST_F(Battle, ALevelUpAddsAWholeGauge)
{
    logIn("beginner");
    clear(101);
    clear(101);
    reload();
    EXPECT_EQ(account->getLevel(), 2);
    // The new level's gauge of 31 is added to what is left, not filled up to: 30 - 6 + 31 = 55,
    // well above the maximum.
    EXPECT_EQ(account->getStamina(), 30 - 2 * 3 + 31);
    EXPECT_EQ(account->getUserData().stamina, 31);
}

TEST_F(Battle, StarsAddUpOverPlaysAndEachBonusIsPaidOnce)
{
    logIn("beginner");
    const int32_t chips = held("chips"), disks = held("disks");
    // This play misses one star and the next kind of report, with 4 turns and no chain, earns just
    // that one. Stars are therefore kept per condition and joined over the plays; no single play
    // here meets all three.
    report.turn = {5};
    report.max_chain_num = 3;
    clear(101);
    EXPECT_EQ(held("stars:101"), 2);
    EXPECT_EQ(held("disks"), disks + 5) << "the first clear";

    report.turn = {4};
    report.max_chain_num = 0;
    ASSERT_EQ(begin(101), DONE);
    // A defeat counts as a play but brings neither a star nor a clear, hence four plays and three
    // clears at the end.
    ASSERT_EQ(end(false), DONE);
    EXPECT_EQ(held("stars:101"), 2);
    clear(101);
    clear(101);
    EXPECT_EQ(std::tuple(held("stars:101"), held("clears:101"), held("plays:101")), std::tuple(3, 3, 4));
    EXPECT_EQ(held("chips"), chips + 300);
    EXPECT_EQ(held("disks"), disks + 5 + 5) << "and all three stars";
}

TEST_F(Battle, AContinueForfeitsItsStar)
{
    constexpr int32_t hardStage = 10101;
    logIn("veteran");
    // Nine turns leave a single star within reach, so the count is 0 with a continue and 1
    // without.
    report.turn = {9};
    ASSERT_EQ(begin(hardStage), DONE);
    ASSERT_EQ(askAboutStage("stageContinue"), DONE);
    ASSERT_EQ(end(), DONE);
    EXPECT_EQ(held("stars:10101"), 0);
    clear(hardStage);
    EXPECT_EQ(held("stars:10101"), 1);
}

TEST_F(Battle, PaysTheAnnouncedDropsThatWereWon)
{
    logIn("veteran");
    std::vector<std::vector<Drops>> announced;
    // What drops is drawn anew at each begin. The loop repeats until the second part announces at
    // least two noise drops, so that one can be won and another missed; the stamina given each
    // time keeps the begins affordable.
    do {
        give({ServerObjectType_Stamina, 0, 10});
        ASSERT_EQ(begin(110), DONE);
        announced = answered<decltype(announced)>("drop_list");
        ASSERT_THAT(announced, SizeIs(3));
    } while (announced[1][1].size() < 2);

    const int32_t jewelsBefore = jewels(), chips = held("chips");
    int32_t jewelsAnnounced = 0;
    // The first list of each part holds its jewel drops, with the amount in param01.
    for (const auto& part : announced)
        jewelsAnnounced += part[0][0].param01 + part[0][1].param01;
    report.turn = {2, 3, 9};
    // One list of flags per part. In the second part drop 0 is missed and drop 1 won; the two
    // flags after it must bring nothing, and the third part has no flags at all.
    report.noise_drop_flgs = {{}, {0, 1, 1, 1}};
    // The reported chips are not taken at their word: the payment below stays under 10'000.
    report.chip = 1'000'000;
    ASSERT_EQ(end(), DONE);

    EXPECT_EQ(jewels(), jewelsBefore + jewelsAnnounced);
    EXPECT_EQ(json::write(answered<Drops>("noise_drop_list")), json::write(Drops{announced[1][1][1]}));
    EXPECT_EQ(json::write(answered<Drops>("speed_drop_list")), json::write(announced[0][2]));
    EXPECT_THAT(answered<Drops>("luck_drop_list"), SizeIs(0));
    EXPECT_THAT(held("chips") - chips, testing::AllOf(testing::Gt(0), testing::Lt(10'000)));
}

TEST_F(Battle, ADefeatPaysLittleAndGivingUpNothing)
{
    logIn("veteran");
    const int32_t jewelsBefore = jewels(), exp = held("exp");
    ASSERT_EQ(begin(110), DONE);
    ASSERT_EQ(askAboutStage("stageGiveUp"), DONE);
    EXPECT_EQ(end(), Code::NotAvailable);
    EXPECT_EQ(askAboutStage("stageGiveUp"), DONE);

    ASSERT_EQ(begin(110), DONE);
    const Drops first = answered<std::vector<std::vector<Drops>>>("drop_list")[0][0];
    // Two turn counts out of three parts: the first part was won and the team fell in the second.
    report.turn = {3, 3};
    ASSERT_EQ(end(false), DONE);
    // A fifth of the first part's jewels, summed before the division rounds down: 8 and 7 would
    // pay 15 / 5 = 3, not 1 + 1. The balance dates from before the battle given up, so this also
    // shows that giving up paid nothing.
    EXPECT_EQ(jewels(), jewelsBefore + (first[0].param01 + first[1].param01) / 5);
    EXPECT_EQ(held("exp"), exp);
}

TEST_F(Battle, ACharmIsSpentForLuckAndAHelperMustBeOnOffer)
{
    constexpr int32_t rainbowCharm = 25;
    logIn("beginner");
    entry.m_item_id = {rainbowCharm};
    EXPECT_EQ(begin(101), Code::CannotAfford);
    EXPECT_EQ(held("stamina"), 30);

    give({ServerObjectType_Item, rainbowCharm, 1});
    // No helper list has been asked for yet, so nothing is on offer. The refusal must leave the
    // charm unspent, since the clear below uses the only one.
    entry.help_list_no = entry.help_pos = 2;
    EXPECT_EQ(begin(101), Code::BadArgument);
    ASSERT_EQ(ask("getHelperList"), DONE);
    clear(101);
    EXPECT_THAT(answered<Drops>("luck_drop_list"), SizeIs(1));
    EXPECT_EQ(held("item:25"), 0);
}

TEST_F(Battle, TakesOnlyAHelperThatTheLastListOfferedAndChargesNothingForAnother)
{
    constexpr int32_t rainbowCharm = 25;
    logIn("veteran", "lender");
    ASSERT_EQ(ask("setRentalUnit", {{"m_unit_id", "23"}}), DONE);
    logIn("beginner");
    int32_t self = 0;
    onServer([&](server::Context& c) { self = static_cast<int32_t>(c.userId); });
    give({ServerObjectType_Item, rainbowCharm, 1});
    entry.m_item_id = {rainbowCharm};
    ASSERT_EQ(ask("getHelperList"), DONE);
    const std::vector<HelperUserData> offers = account->getHelpers();
    ASSERT_GE(offers.size(), 2u);
    const int32_t lender = offers[0].u_user_id;  // the other player first, then the stand-ins, who have no owner
    ASSERT_NE(lender, 0);
    ASSERT_EQ(offers[1].u_user_id, 0);

    const int32_t stamina = held("stamina");
    const struct {
        int32_t listNo, userId, place;
    } refused[] = {
        {1, 0, 2},      {1, self, 2},   {1, 987654, 2}, {2, lender, 2}, {7, 0, 2},
        {0, lender, 2}, {1, lender, 0}, {1, lender, 5}, {2, self, 2},
    };
    for (const auto& [listNo, userId, place] : refused) {
        entry.help_list_no = listNo;
        entry.help_user_id = userId;
        entry.help_pos = place;
        EXPECT_EQ(begin(101), Code::BadArgument) << listNo << " " << userId << " " << place;
    }
    EXPECT_EQ(held("stamina"), stamina);
    EXPECT_EQ(held("item:25"), 1);

    for (const auto& [listNo, userId] : {std::pair{1, lender}, {2, 0}}) {
        entry.help_list_no = listNo;
        entry.help_user_id = userId;
        entry.help_pos = 4;
        // There is only one charm, and the begins from here on are to be accepted without it.
        entry.m_item_id.clear();
        EXPECT_EQ(begin(101), DONE) << listNo;
    }
    entry.help_list_no = 1;
    entry.help_user_id = lender;
    ASSERT_EQ(ask("getHelperList"), DONE);
    EXPECT_EQ(begin(101), DONE) << "a new list offers the same player again";
}

TEST_F(Battle, TakesOnlyTurnRecordsThatWereTaggedForIt)
{
    constexpr int64_t nonce = 1'768'000'123;
    logIn("beginner");
    entry.m_stage_id = 101;
    entry.team_no = 1;
    // Sent by hand instead of through begin(), because the test must know the nonce that the tags
    // are keyed with.
    call.setPostData(&entry);
    call.send(1, nonce);
    settle(call);

    // A record's tag covers its fields sorted by name as text, without the hash itself, so "10"
    // comes before "9", and numbers keep their spelling, such as 2.0. The key is the nonce
    // followed by the user's id. The second tag is always made for damage 7, so any other damage
    // no longer matches it.
    const auto save = [&](int64_t keyNonce, int32_t damage) {
        const std::string key = fmt::format("{}{}", keyNonce, account->getUserData().id);
        const std::string records = fmt::format(
            R"([[{{"turn":3,"skill":"35:1|120:2","contribute":{{"9":0.30000000000000007,"10":2.0}},"hash":"{}"}},)"
            R"({{"power":5,"chain":1.5,"damage":{},"hash":"{}"}}]])",
            hmac<SHA256>("contribute:10:2.0,9:0.30000000000000007,skill:35:1|120:2,turn:3", key), damage,
            hmac<SHA256>("chain:1.5,damage:7,power:5", key));
        return ask("saveTurnInfo", {{"turn_data", records}, {"play_info", "[]"}});
    };
    EXPECT_EQ(save(nonce, 7000), Code::BadArgument);
    EXPECT_EQ(save(nonce + 1, 7), Code::BadArgument);
    for (const char* damaged : {"", "{}", "[[]]", "[[7]]", R"([[{"turn":1}]])"})
        EXPECT_EQ(ask("saveTurnInfo", {{"turn_data", damaged}}), Code::BadArgument) << damaged;
    EXPECT_EQ(save(nonce, 7), DONE);

    ASSERT_EQ(askAboutStage("stageContinue"), DONE);
    // The turn of the record just saved, which shows that the accepted records were stored and the
    // refused ones did no harm.
    EXPECT_EQ(call.getResponseData().get("continue_turn"), "3");
}

TEST_F(Battle, RefusesTurnRecordsWithANumberBeyondADoubleAndAnswersTheNextCommand)
{
    logIn("beginner");
    ASSERT_EQ(begin(101), DONE);
    for (const auto& [number, value] : support::edgeNumbers()) {
        SCOPED_TRACE(number.substr(0, 60));
        // The number is spliced in as text, since no double could carry it unchanged. The hash
        // fits no record, so the refusal is the same for each number, and the getUserData after it
        // shows that the server still answers.
        const std::string records = R"([[{"turn":1,"damage":)" + number + R"(,"hash":"00"}]])";
        EXPECT_EQ(ask("saveTurnInfo", {{"turn_data", records}, {"play_info", "[]"}}), Code::BadArgument);
        EXPECT_EQ(ask("getUserData"), DONE);
    }
}

}  // namespace
