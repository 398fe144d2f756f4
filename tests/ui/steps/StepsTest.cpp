/*
 * Checks the building blocks for screens that work in steps and talk to the server. StepMachine
 * keeps a state, the time spent in it and one requested step, and DialogSteps moves such a machine
 * along with a dialog's status. RequestStep follows a single request, while RequestChain sends
 * several in turn and hands the last answer to its completion. CallLoan moves a server call to
 * another parent node and back again. The request tests run against a test server and compare its
 * counts before and after.
 */
#include "net/requests/AccountRequests.h"
#include "net/requests/TutorialRequests.h"
#include "support/EngineTest.h"
#include "support/ServerLink.h"
#include "ui/dialogs/DialogSteps.h"
#include "ui/steps/CallLoan.h"
#include "ui/steps/RequestChain.h"
#include "ui/steps/RequestStep.h"
#include "ui/steps/StepMachine.h"

using namespace engine;

namespace {

// The order matters: a test below writes the steps as digits, from Idle as 0 to Close as 3.
enum class Step { Idle, Open, Input, Close, Closing, Closed };

TEST(StepMachine, CountsTimeInAStepAndStartsAgainOnlyOnAnotherStep)
{
    ui::StepMachine<Step> steps(Step::Idle);
    steps.tick(0.5f);
    // Setting the step that is already current must not reset its time.
    steps.set(Step::Idle);
    EXPECT_FLOAT_EQ(steps.time(), 0.5f);
    steps.set(Step::Open);
    EXPECT_EQ(steps.state(), Step::Open);
    EXPECT_FLOAT_EQ(steps.time(), 0);
}

TEST(StepMachine, AProlongedWaitCountsItsTimeAfreshInTheSameStep)
{
    ui::StepMachine<Step> steps(Step::Open);
    steps.tick(0.75f);
    // Setting Open again would change nothing, so a longer wait in the same step needs this call.
    steps.restartTime();
    steps.tick(0.25f);
    EXPECT_EQ(steps.state(), Step::Open);
    EXPECT_FLOAT_EQ(steps.time(), 0.25f);
}

TEST(StepMachine, RunsItsBodyAgainInTheSameFrameUntilAPassStays)
{
    ui::StepMachine<Step> steps(Step::Idle);
    std::string passes;
    const auto body = [&](Step step) {
        passes += std::to_string(static_cast<int>(step));
        if (step == Step::Idle)
            steps.go(Step::Open);
        else if (step == Step::Open)
            steps.go(Step::Input);
        else if (step == Step::Input && steps.take(Step::Close))
            steps.go(Step::Close);
    };
    // Idle goes to Open and Open to Input within one run. Input finds no request for Close, so its
    // pass changes nothing and the run ends.
    steps.run(1.f / 60, body);
    EXPECT_EQ(passes, "012");
    // The frame's time does not carry over into a step that was entered during the frame.
    EXPECT_EQ(steps.time(), 0);

    passes.clear();
    steps.request(Step::Closing);
    steps.run(0.25f, body);
    // take(Close) does not match the requested Closing, so the machine stays in Input and the
    // request stays too.
    EXPECT_EQ(passes, "2");
    EXPECT_FLOAT_EQ(steps.time(), 0.25f);
    EXPECT_EQ(steps.requested(), Step::Closing);  // not the one that the machine takes up here

    // A new request replaces the one still waiting.
    steps.request(Step::Close);
    steps.run(0, body);
    // The 2 from the last run, then Input takes the request and Close gets its own pass. Taking a
    // request also clears it.
    EXPECT_EQ(passes, "223");
    EXPECT_FALSE(steps.requested());
}

class LoggedDialog : public DialogBase {
public:
    LoggedDialog() { _content = add<Node>(); }
};

using DialogStepsTest = support::EngineTest;

TEST_F(DialogStepsTest, FollowTheDialogsStatusButLeaveAClosingMachineAlone)
{
    auto* dialog = show(engine::create<LoggedDialog>());
    Node* root = dialog->add<Node>();
    root->setVisible(false);
    ui::DialogSteps<Step> steps(Step::Closed);
    const auto follow = [&] {
        // The steps in braces are those in which a closing dialog no longer moves the machine.
        // Opening still does: the machine starts in Closed, which is one of them.
        steps.follow(*dialog, root, Step::Open, Step::Close, {Step::Close, Step::Closing, Step::Closed});
    };

    dialog->openDialog();
    follow();
    EXPECT_EQ(steps.state(), Step::Open);
    EXPECT_TRUE(root->isVisible());
    steps.set(Step::Input);
    follow();
    EXPECT_EQ(steps.state(), Step::Input);  // a status is followed once, when it changes

    dialog->closeDialog(true);
    follow();
    EXPECT_EQ(steps.state(), Step::Close);
    EXPECT_FALSE(root->isVisible());

    dialog->openDialog();
    follow();
    steps.set(Step::Closing);
    // The machine is already past Close; sending it back there would start the closing a second
    // time.
    dialog->closeDialog(true);
    follow();
    EXPECT_EQ(steps.state(), Step::Closing);
}

class Requests : public support::ServerLinkTest {
protected:
    Requests() { signIn("veteran"); }

    // The server's count runs on, so the tests note it first and compare the difference.
    int32_t count(const std::string& command) { return server->faults().countRequests(command); }

    // It is in no scene, so this reference is what keeps it alive while requests are under way.
    Ref<Node> owner = engine::create<Node>();
};

TEST_F(Requests, AStepIsPendingUntilItsAnswerAndThenTellsWhetherItCame)
{
    ui::RequestStep step;
    // A step that has sent nothing counts as not answered.
    EXPECT_FALSE(step.answered());
    bool heard = false;
    step.send(owner, &call, PostDataKVS_getUserInfo(), [&](HttpResponse* response) { heard = response != nullptr; });
    EXPECT_TRUE(step.pending());
    EXPECT_FALSE(step.succeeded());
    settle(call);
    EXPECT_TRUE(heard);
    EXPECT_TRUE(step.answered());
    EXPECT_TRUE(step.succeeded());

    // A request that something else sends, such as a purchase.
    const auto answered = step.expect(owner);
    EXPECT_TRUE(step.pending());
    EXPECT_FALSE(step.succeeded());
    answered(false);
    EXPECT_TRUE(step.answered());
    EXPECT_FALSE(step.succeeded());
}

TEST_F(Requests, AChainSendsWhatIsWantedInTurnAndEndsWithTheLastAnswer)
{
    // Taken before the chain starts, as signing in may already have sent some of these.
    const int32_t infos = count("getUserInfo"), titles = count("getTitleList"), data = count("getFreqUsedUserData"),
                  uploads = count("setTutorialProgress");
    ui::RequestChain chain;
    std::vector<int32_t> slots;
    bool done = false;
    chain.alternateSlots()
        .then<PostDataKVS_getUserInfo>()
        .then<PostDataKVS_getTitleList>([] { return false; })
        .then([&](ServerAPICall* sent, ui::RequestChain& links, ui::RequestChain::Completion answer) {
            // A link with its own sender asks the chain for a slot and must pass the answer on,
            // since that is what moves the chain to its next link.
            slots.push_back(links.nextSlot());
            sent->request(PostDataKVS_getFreqUsedUserData(), std::move(answer), slots.back());
        })
        .thenOwnSend<PostDataKVS_setTutorialProgress>()
        .start(owner, &call, [&](HttpClient*, HttpResponse* response) { done = response != nullptr; });
    // A link is sent only once the answer before it is in, so the call has to settle once for each
    // of the three. The unwanted title list does not count.
    for (int32_t request = 0; request < 3; ++request)
        settle(call);
    EXPECT_TRUE(done);
    EXPECT_EQ(count("getUserInfo") - infos, 1);
    EXPECT_EQ(count("getTitleList") - titles, 0);
    EXPECT_EQ(count("getFreqUsedUserData") - data, 1);
    EXPECT_EQ(count("setTutorialProgress") - uploads, 1);
    EXPECT_EQ(slots, std::vector<int32_t>{0});  // the second request, in the first slot
    EXPECT_EQ(chain.sent(), 3);
}

TEST_F(Requests, AChainThatStopsOnAFailureCompletesAtOnceAndSkipsTheRest)
{
    for (const bool fails : {false, true}) {
        const int32_t before = count("getTitleList");
        ui::RequestChain chain;
        int32_t parsed = 0;
        int32_t completions = 0;
        bool answered = false;
        chain
            .then([&](ServerAPICall* sent, ui::RequestChain& links, ui::RequestChain::Completion answer) {
                // Completing without a response inside the sender ends the chain during start,
                // before anything reaches the server.
                if (fails)
                    return answer(nullptr, nullptr);  // as a call that was given up completes
                sent->request(PostDataKVS_getUserInfo(), std::move(answer), links.nextSlot());
            })
            .stopOnFailure([&] { ++parsed; })
            .then<PostDataKVS_getTitleList>()
            .start(owner, &call, [&](HttpClient*, HttpResponse* response) {
                ++completions;
                answered = response != nullptr;
            });
        settle(call);
        settle(call);
        EXPECT_EQ(completions, 1) << fails;
        EXPECT_EQ(answered, !fails);
        // The function given to stopOnFailure runs for an answer that came, not for the failure.
        EXPECT_EQ(parsed, fails ? 0 : 1);
        EXPECT_EQ(count("getTitleList") - before, fails ? 0 : 1);
    }
}

TEST_F(Requests, AChainThatStopsWithoutAnAnswerReadsEachAnswerAndGoesOnPastOneThatCame)
{
    for (const bool lost : {false, true}) {
        const int32_t before = count("getFreqUsedUserData");
        ui::RequestChain chain;
        std::vector<std::string> heard;
        // The name is copied into the returned reader, but the list is captured by reference and
        // has to outlive the chain.
        const auto hear = [&](const char* name) {
            return [&heard, name](HttpResponse* response) { heard.push_back(response ? name : "nothing"); };
        };
        int32_t completions = 0;
        bool answered = false;
        chain.then<PostDataKVS_getUserInfo>()
            .readAnswer(hear("info"))
            .stopWithoutAnswer()
            .then([&](ServerAPICall* sent, ui::RequestChain& links, ui::RequestChain::Completion answer) {
                // The reader of this link still hears of the missing answer; the stop takes effect
                // after it.
                if (lost)
                    return answer(nullptr, nullptr);  // as a call that was given up completes
                sent->request(PostDataKVS_getTitleList(), std::move(answer), links.nextSlot());
            })
            .readAnswer(hear("titles"))
            .stopWithoutAnswer()
            .then<PostDataKVS_getFreqUsedUserData>()
            .readAnswer(hear("data"))
            .start(owner, &call, [&](HttpClient*, HttpResponse* response) {
                ++completions;
                answered = response != nullptr;
                heard.push_back("done");
            });
        for (int32_t request = 0; request < 3; ++request)
            settle(call);
        // When the second answer is lost, its reader logs "nothing" and the third link is neither
        // sent nor read. In both cases the completion comes after the last reader.
        const std::vector<std::string> expected = lost ? std::vector<std::string>{"info", "nothing", "done"}
                                                       : std::vector<std::string>{"info", "titles", "data", "done"};
        EXPECT_EQ(heard, expected) << lost;
        EXPECT_EQ(completions, 1) << lost;
        EXPECT_EQ(answered, !lost);
        EXPECT_EQ(count("getFreqUsedUserData") - before, lost ? 0 : 1);
    }
}

TEST(RequestChain, AlternatesSlotsFromTheOneItIsGiven)
{
    for (const int32_t first : {ui::RequestChain::FIRST_SLOT, ui::RequestChain::SECOND_SLOT}) {
        ui::RequestChain chain;
        chain.alternateSlots(first);
        std::vector<int32_t> slots;
        for (int32_t request = 0; request < 4; ++request)
            slots.push_back(chain.nextSlot());
        // The slots are 0 and 1, so 1 - first is the other one: starting from 1 gives 1, 0, 1, 0.
        EXPECT_EQ(slots, (std::vector<int32_t>{first, 1 - first, first, 1 - first}));
        EXPECT_EQ(chain.sent(), 4);
    }
    // Without alternateSlots the requests share slot 0.
    ui::RequestChain together;
    EXPECT_EQ(together.nextSlot(), 0);
    EXPECT_EQ(together.nextSlot(), 0);
}

TEST_F(Requests, AChainWithNothingWantedCompletesAtOnce)
{
    int32_t completions = 0;
    // The chain is a temporary, which works because with no link wanted it completes before start
    // returns. So there is nothing to settle either.
    ui::RequestChain().then<PostDataKVS_getUserInfo>([] { return false; }).start(owner, &call, [&](auto*, auto*) {
        ++completions;
    });
    EXPECT_EQ(completions, 1);
}

TEST(CallLoan, LendsTheCallAndGivesItBackWhereItStood)
{
    // Declared first and therefore destroyed last, after the call that refers to its nodes.
    support::HeadlessEngine engine;
    ServerAPICall call;
    Node* screen = engine.show(Node::create());
    Node* dialog = screen->add<Node>();
    // A call's place is its parent and its z-order, and both have to come back.
    call.setParentNode(screen, 7);

    ui::CallLoan loan;
    loan.giveBack();  // nothing noted: harmless
    EXPECT_EQ(call.getParentNode(), screen);
    // The second round shows that a loan can be used again once it has been given back.
    for (int32_t round = 0; round < 2; ++round) {
        loan.lend(&call, dialog, 2);
        EXPECT_TRUE(loan.isLent());
        EXPECT_EQ(call.getParentNode(), dialog);
        EXPECT_EQ(call.getZOrder(), 2);
        loan.giveBack();
        EXPECT_FALSE(loan.isLent());
        EXPECT_EQ(call.getParentNode(), screen);
        EXPECT_EQ(call.getZOrder(), 7);
    }

    // Noted ahead: the place at that time is where it goes back.
    loan.remember(&call);
    call.setParentNode(dialog, 1);
    // The loan keeps the place it already noted instead of noting the present one, so the call
    // returns to the screen and not to the dialog.
    loan.lend(&call, dialog, 3);
    loan.giveBack();
    EXPECT_EQ(call.getParentNode(), screen);
}

}  // namespace
