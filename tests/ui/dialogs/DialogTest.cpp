/*
 * Steps dialogs through their life in simulated time and checks status, visibility, the touch lock
 * and which callbacks ran. The DialogLife tests use small subclasses of the dialog base defined
 * here, while the SharedDialogs tests also run the ready-made question, message and communication
 * error dialogs. Callbacks append words to a string or raise a counter owned by the test, so one
 * comparison shows both what ran and in which order. The lock is a TouchManager that the test
 * holds itself, which lets it see whether a dialog has let go.
 */
#include "engine/net/OpenUrl.h"
#include "shell/scene/CustomSceneManager.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogCommError.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/UtilDialogManager.h"

using namespace engine;

namespace {

// Writes one word to the log for each of the four stages of opening and closing, and starts
// hidden. The callbacks keep the raw pointer, so the string has to outlive the last transition of
// the dialog. The using declarations open two members of the base to the tests.
class LoggedDialog : public DialogBase {
public:
    explicit LoggedDialog(std::string* log)
    {
        _content = add<Node>();
        setVisible(false);
        setOpenBeginCallback([log] { *log += "opening "; });
        setOpenedCallback([log] { *log += "opened "; });
        setCloseBeginCallback([log] { *log += "closing "; });
        setClosedCallback([log] { *log += "closed "; });
    }

    using DialogBase::_countups;
    using DialogBase::onBackKey;
};

class DialogLife : public support::EngineTest {
protected:
    // The members below are already constructed when this body runs, so the dialog and the lock
    // both exist here.
    DialogLife() { dialog->setTouchManager(&lock); }

    std::string log;
    TouchManager lock;
    // The scene owns the dialog and this is a plain pointer, so it must not be used once a test
    // has removed the dialog from its parent.
    LoggedDialog* dialog = scene()->add<LoggedDialog>(&log);
};

TEST_F(DialogLife, HoldsTheLockWhileItOpensAndCloses)
{
    // setDialog toggles: the first pass opens the dialog and the second closes it. At 0.15 s the
    // transition is still running and holds the lock; at 0.25 s it is over and the lock is free.
    for (const auto& [during, after] : {std::pair{DialogBase::STATUS_OPENING, DialogBase::STATUS_OPENED},
                                        {DialogBase::STATUS_CLOSING, DialogBase::STATUS_CLOSED}}) {
        dialog->setDialog();
        stepSeconds(0.15f);
        EXPECT_EQ(dialog->getStatus(), during);
        EXPECT_TRUE(lock.getIsTouch());
        stepSeconds(0.1f);
        EXPECT_EQ(dialog->getStatus(), after);
        EXPECT_FALSE(lock.getIsTouch());
    }
    // The dialog is closed already, so neither the plain nor the forced call may add a word to the
    // log.
    dialog->closeDialog(false);
    dialog->closeDialog(true);
    EXPECT_EQ(log, "opening opened closing closed ");
}

TEST_F(DialogLife, ReopeningOrClosingMidwayCutsTheTransitionShort)
{
    dialog->openDialog();
    dialog->openDialog();
    dialog->closeDialog(false);
    stepSeconds(1);
    // An interrupted opening ends in the closed callback without "opened" or "closing" before it.
    // That happens twice here, once for the second openDialog and once for closeDialog.
    EXPECT_EQ(log, "opening closed opening closed ");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(DialogLife, TheClosedCallbackMayReopenOrRemoveIt)
{
    dialog->openDialog();
    stepSeconds(0.3f);
    // The callback reopens the dialog from inside its own closing. Closing ends between 0.15 and
    // 0.25 s, so after 0.3 s the new opening has run for 0.15 s at most and the status is still
    // OPENING.
    dialog->setClosedCallback([&] { dialog->openDialog(); });
    dialog->closeDialog(false);
    stepSeconds(0.3f);
    EXPECT_EQ(dialog->getStatus(), DialogBase::STATUS_OPENING);
    stepSeconds(0.3f);

    // The weak reference shows whether the dialog was destroyed. Its callback drops it while
    // closeDialog is still on the stack, so the base must not touch its members after that
    // callback has returned.
    const Weak<Node> watched = dialog;
    dialog->setClosedCallback([&] { dialog->removeFromParent(); });
    dialog->closeDialog(true);
    EXPECT_FALSE(watched);
}

TEST_F(DialogLife, TheBackKeyRunsItsActionOnlyWhileTheDialogShowsAndMayTakeIt)
{
    struct Case {
        const char* what;
        bool parentShown;
        // With ownVisibility the dialog's own flag counts instead of its visibility through its
        // parents, which is why the third row hears the key under a hidden parent and the second
        // does not.
        bool ownVisibility;
        bool allowed;
        bool toHost;
        int32_t heard;
    };
    for (const Case& c : {Case{"shown", true, false, true, false, 1},
                          {"under a hidden parent", false, false, true, false, 0},
                          {"under a hidden parent, by its own visibility", false, true, true, false, 1},
                          {"while its condition fails", true, false, false, false, 0},
                          {"once its host has taken the key", true, false, true, true, 0}}) {
        // Each case gets a parent of its own, so hiding it leaves the rest of the scene alone and
        // removing it takes the back key action along before heard goes out of scope.
        Node* parent = scene()->add<Node>();
        auto* shown = parent->add<LoggedDialog>(&log);
        int32_t heard = 0;
        shown->onBackKey([&] { ++heard; },
                         {.sound = SE_NONE, .ownVisibility = c.ownVisibility, .when = [&c] { return c.allowed; }});
        shown->leaveBackKeyToHost(c.toHost);
        shown->setVisible(true);
        parent->setVisible(c.parentShown);
        pressBack();
        EXPECT_EQ(heard, c.heard) << c.what;
        shown->setVisible(false);
        parent->removeFromParent();
    }
}

/// A dialog on the options that a test gives it, with one button of its group.
class OptionedDialog : public DialogBase {
public:
    explicit OptionedDialog(DialogOptions options) : DialogBase(options)
    {
        button = add<Widget>();
        // Being wired into the button group ties the button to the lock: by default it takes no
        // touches while the lock is held.
        _buttons.wire(button, [] {});
        setVisible(false);
    }
    Widget* button = nullptr;
};

TEST_F(DialogLife, EachOptionChangesOnlyWhatItNames)
{
    // Each row after the first sets one option and differs from the defaults in exactly one
    // expected value, so a side effect on the other two would show.
    struct Case {
        const char* what;
        DialogOptions options;
        bool buttonShutOut;  // while another holds the lock
        bool keepsLock;      // once it has left the scene
        bool staysInParent;  // once it has closed
    };
    for (const Case& c : {Case{"the defaults", {}, true, true, true},
                          {"buttons outside the lock", {.buttonsJoinLock = false}, false, true, true},
                          {"letting go of the lock", {.dropsLockOnExit = true}, true, false, true},
                          {"removed on closing", {.removedOnClose = true}, true, true, false}}) {
        Node* parent = scene()->add<Node>();
        // The reference keeps the dialog alive in the row that removes it on closing, because it
        // is used again after that.
        const Ref<OptionedDialog> made = parent->add<OptionedDialog>(c.options);
        made->setTouchManager(&lock);
        lock.touchButtonBegin();
        EXPECT_EQ(!made->button->isTouchEnabled(), c.buttonShutOut) << c.what;
        lock.touchButtonEnd();

        made->openDialog();
        made->closeDialog(true);
        EXPECT_EQ(made->getParent() == parent, c.staysInParent) << c.what;
        // Puts back the dialog that was removed on closing, so that in each row the next line
        // takes it out of the scene together with its parent.
        parent->addChild(made);
        parent->removeFromParent();
        EXPECT_EQ(made->getTouchManager() == &lock, c.keepsLock) << c.what;
    }
}

/// A dialog whose scroll is built round a content of its own and opened by openDialog, as the bingo's are.
class ScrolledDialog : public DialogBase {
public:
    explicit ScrolledDialog(std::string* log) : DialogBase({.opening = DialogOpening::Scrolled})
    {
        _content = Node::create();
        setupScrollWindow(ScrollFrameParts::FRAME_XS, "", "", "Scroll", false, true);
        // No callback is set for the beginning of the opening, so the log of this dialog starts
        // with "opened".
        setOpenedCallback([log] { *log += "opened "; });
        setClosingCallback([log] { *log += "closing "; });
        setClosedCallback([log] { *log += "closed "; });
    }
};

TEST_F(DialogLife, AScrolledDialogCountsAsOpenedOnceItsScrollHasUnrolledAndClosesAtOnce)
{
    auto* scrolled = scene()->add<ScrolledDialog>(&log);
    scrolled->openDialog();
    EXPECT_TRUE(scrolled->isVisible());
    EXPECT_EQ(scrolled->getStatus(), DialogBase::STATUS_OPENING);
    // Waits for the status instead of a fixed time, because the length of the unrolling is not set
    // here.
    ASSERT_TRUE(stepUntil([&] { return scrolled->getStatus() == DialogBase::STATUS_OPENED; }));
    EXPECT_EQ(log, "opened ");

    scrolled->closeDialog(false);
    // No time is stepped after closeDialog, so the closing and closed callbacks must both have run
    // inside the call.
    EXPECT_EQ(scrolled->getStatus(), DialogBase::STATUS_CLOSED);
    EXPECT_FALSE(scrolled->isVisible());
    EXPECT_EQ(log, "opened closing closed ");

    // Forced, it only hides.
    scrolled->openDialog();
    // The opening is cut off before a step has passed, so "opened" is not logged again, and the
    // forced close runs neither of the closing callbacks.
    scrolled->closeDialog(true);
    EXPECT_EQ(scrolled->getStatus(), DialogBase::STATUS_CLOSED);
    EXPECT_FALSE(scrolled->isVisible());
    EXPECT_EQ(log, "opened closing closed ");
}

using SharedDialogs = support::GameTest;

TEST_F(SharedDialogs, NumbersCountAndBlinkInTheColourOfTheirChange)
{
    std::string log;
    auto* dialog = scene()->add<LoggedDialog>(&log);
    const auto addText = [&] { return dialog->add<Text>(); };
    Text *falling = addText(), *rising = addText(), *mark = addText(), *shifted = addText(), *blinking = addText();
    // The first entry counts down from 10 to 7, the second up from 1 to 900. Both move the same
    // node, to 50 and to 8, and the position of the later entry is the one that remains.
    dialog->_countups = {{falling, 10, 7, mark, {}, {}, shifted, 50}, {rising, 1, 900, mark, {}, {}, shifted, 8}};
    dialog->runCountupAnimation();
    // The old value 3 is still shown after 1.1 s and has given way to 5 by 2.1 s. The last
    // argument is the x position of the text.
    DialogBase::runBlinkAnimation(blinking, 3, 5, 20);

    stepSeconds(1.1f);
    EXPECT_EQ(falling->getString() + " " + rising->getString() + " " + blinking->getString(), "7 900 3");
    EXPECT_EQ(falling->getTextColor(), Rgba(206, 0, 13, 255));
    EXPECT_EQ(shifted->getPositionX(), 8);
    EXPECT_EQ(blinking->getPositionX(), 20);
    // The list is used up by the run, so a later run does not repeat these entries.
    EXPECT_TRUE(dialog->_countups.empty());
    stepSeconds(1);
    EXPECT_EQ(blinking->getString(), "5");
    EXPECT_EQ(blinking->getTextColor(), Rgba(0, 180, 237, 255));
}

TEST_F(SharedDialogs, AQuestionTakesNoAnswerUntilItHasUnrolled)
{
    TouchManager lock;
    int32_t answers = 0;
    DialogConfirm* dialog = UtilDialogManager::createOn(scene(), &lock)->ask("Dance?", [&] { ++answers; });
    const Node* yes = dialog->find("//pq_Button2/Button");
    // Eight frames in, the scroll is still unrolling, and a tap on the button must not count as an
    // answer.
    stepFrames(8);
    tap(yes);
    EXPECT_EQ(answers, 0);

    ASSERT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_OPENED; }));
    // The dialog leaves the scene in its own closed callback, and the lock must be free afterwards
    // all the same.
    dialog->setClosedCallback([&] { dialog->removeFromParent(); });
    tap(yes);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(lock.getIsTouch());
}

TEST_F(SharedDialogs, AMessageDismissedWhileUnrollingStaysClosed)
{
    TouchManager lock;
    DialogResult* dialog = UtilDialogManager::createOn(scene(), &lock)->showMessage("Hello");
    // The key comes before a single step, in the middle of the unrolling. The second that follows
    // gives the animation time to end, which must not turn the closed dialog into an opened one.
    pressBack();
    stepSeconds(1);
    EXPECT_EQ(dialog->getStatus(), DialogBase::STATUS_CLOSED);
    EXPECT_FALSE(lock.getIsTouch());
}

TEST_F(SharedDialogs, AMessageDismissedByItsHostAnswersOnceAlsoWhileItsOkRollsItUp)
{
    TouchManager lock;
    int32_t answers = 0;
    DialogResult* dialog = UtilDialogManager::createOn(scene(), &lock)->showMessage("Hello", [&] { ++answers; });
    dialog->leaveBackKeyToHost();
    stepSeconds(0.5f);
    pressBack();
    EXPECT_TRUE(dialog->isVisible()) << "the key is the host's";
    dialog->dismiss();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(answers, 1);

    // Opening the message again lets it answer again: the count goes from 1 to 2 with the tap.
    dialog->openDialog();
    stepSeconds(0.5f);
    tap(dialog->find("//pq_Button1/Button"));
    EXPECT_EQ(answers, 2);
    // The tap has already given the answer and the scroll is rolling up. dismiss then hides it at
    // once but must not answer a second time.
    dialog->dismiss();  // as a back key in the same frame would
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(answers, 2);
}

TEST_F(SharedDialogs, AnUnknownFailureAsksAndMaintenanceIsLeftToTheBootScreen)
{
    int32_t givenUp = 0;
    auto* error = scene()->add<DialogCommError>();
    // Result code 2 shows no dialog, so the cancel callback runs without a tap. It is handed over
    // twice and still runs once in all.
    error->setup(2);
    error->setCancelCloseFunc([&] { ++givenUp; });
    error->setCancelCloseFunc([&] { ++givenUp; });
    EXPECT_EQ(givenUp, 1);
    EXPECT_FALSE(error->isShowing());

    error->setup(777, "Oh dear");
    error->setCancelCloseFunc([&] { ++givenUp; });
    // The message is followed by a second line that holds the result code.
    EXPECT_EQ(error->find("//Panel/Node/pq_Text")->getShownText(), "Oh dear\n[ResultCode:777(12)]");
    stepSeconds(0.5f);
    tap(error->find("//pq_Button1/Button"));
    EXPECT_EQ(givenUp, 2);
}

TEST_F(SharedDialogs, AnOutdatedGameOpensTheStorePageThatTheAnswerNames)
{
    std::string opened;
    // The comma expression stores the address and then returns true, which reports the page as
    // opened.
    setUrlOpener([&](const std::string& url) { return opened = url, true; });
    auto* error = DialogCommError::create();
    error->setResponseData(R"({"resultCode": 3, "message": "https://store.example/orvn"})");
    // The check has a side effect, as it opens the store page when it succeeds. Code 5 does not
    // match and opens nothing.
    EXPECT_FALSE(error->isErrHandlingExecOpenStore(5));
    EXPECT_TRUE(error->isErrHandlingExecOpenStore(3));
    // The opener refers to a local string, so it is taken out before that string goes away.
    setUrlOpener({});
    EXPECT_EQ(opened, "https://store.example/orvn");
}

}  // namespace
