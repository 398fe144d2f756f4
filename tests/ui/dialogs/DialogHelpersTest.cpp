/*
 * Makes dialogs through the ui helpers and checks in what order they are placed, locked, set up,
 * opened and closed. addMessage() and addQuestion() take the texts and answers in one call, while
 * addDialog() lets the caller move the place or the lock to after the setup, replace the setup or
 * put it off. NotingDialog writes down each of these moments as it happens, so the expected orders
 * can be compared as strings. Opening and closing take several frames, so the tests wait for the
 * status before they tap or check the end state.
 */
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/ScrollDialogMachine.h"
#include "ui/dialogs/ScrollWindow.h"

using namespace engine;

namespace {

using DialogHelpers = support::GameTest;

TEST_F(DialogHelpers, AMessageIsMadeInOneCallAndAnswersOnceClosed)
{
    TouchManager lock;
    Node* holder = show(Node::create());
    int32_t oks = 0;
    DialogResult* dialog =
        ui::addMessage({holder, 3}, &lock, {"Notice", "The stall is closed.", "Fine", [&] { ++oks; }});
    EXPECT_EQ(dialog->getParent(), holder);
    EXPECT_EQ(dialog->getLocalZOrder(), 3);
    EXPECT_EQ(dialog->getTouchManager(), &lock);
    EXPECT_FALSE(dialog->isVisible());

    dialog->openDialog();
    ASSERT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_OPENED; }));
    EXPECT_EQ(dialog->find<Text>("//pq_Text")->getString(), "The stall is closed.");
    EXPECT_EQ(dialog->find<Text>("//pq_Button1/Text")->getString(), "Fine");
    EXPECT_EQ(dialog->find<Text>("//TitleText")->getString(), "Notice");
    tap(dialog->find("//pq_Button1/Button"));
    ASSERT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_CLOSED; }));
    EXPECT_EQ(oks, 1);
}

TEST_F(DialogHelpers, AQuestionRunsTheAnswerThatWasTouched)
{
    TouchManager lock;
    Node* holder = show(Node::create());
    std::string answers;
    DialogConfirm* dialog = ui::addQuestion(
        holder, &lock,
        {"Leave?", "Back to the title?", "Yes", "No", [&] { answers += "yes "; }, [&] { answers += "no "; }});
    // Button 2 is the yes and button 1 the no. The same dialog is opened for both, so closing must
    // leave it in its holder and ready to open again.
    for (const char* button : {"//pq_Button2/Button", "//pq_Button1/Button"}) {
        dialog->openDialog();
        ASSERT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_OPENED; }));
        tap(dialog->find(button));
        ASSERT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_CLOSED; }));
    }
    EXPECT_EQ(answers, "yes no ");
}

TEST_F(DialogHelpers, AMessageAndAQuestionAnswerOnceClosed)
{
    TouchManager lock;
    Node* holder = show(Node::create());
    std::string order;
    DialogResult* message = ui::addMessage(holder, &lock, {"Notice", "Closed.", "OK", [&] { order += "ok "; }});
    // The second answer is left empty, which is allowed; only the yes is touched here.
    DialogConfirm* question =
        ui::addQuestion(holder, &lock, {"Leave?", "Sure?", "Yes", "No", [&] { order += "yes "; }, {}});
    for (DialogBase* dialog : {static_cast<DialogBase*>(message), static_cast<DialogBase*>(question)}) {
        // These callbacks write to the same log as the answers, which is what shows their order
        // against each other.
        dialog->setCloseBeginCallback([&] { order += "closing "; });
        dialog->setClosedCallback([&] { order += "closed "; });
        dialog->openDialog();
        ASSERT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_OPENED; }));
        tap(dialog->find(dialog == message ? "//pq_Button1/Button" : "//pq_Button2/Button"));
        ASSERT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_CLOSED; }));
    }
    // Each button closes its dialog at once, closed callback and all, and then answers.
    EXPECT_EQ(order, "closing closed ok closing closed yes ");
}

/// The message's and the question's dialogs, as they are when they cannot be made.
template <class Shown>
class Unmade : public Shown {
public:
    // Hides a create() inherited from the base, so that Unmade::create() builds this type and
    // meets the failing init().
    static Unmade* create() { return engine::create<Unmade>(); }
    bool init() override { return false; }
};

TEST_F(DialogHelpers, AMessageOrAQuestionThatCannotBeMadeIsNull)
{
    TouchManager lock;
    Node* holder = show(Node::create());
    // The forms in detail take the dialog's type as a parameter, which lets a type that cannot be
    // made go through the same steps as the real one.
    EXPECT_EQ(ui::detail::addMessageOn<Unmade<DialogResult>>(holder, &lock, {"Notice", "Closed.", "OK", [] {}}),
              nullptr);
    EXPECT_EQ(
        ui::detail::addQuestionOn<Unmade<DialogConfirm>>(holder, &lock, {"Leave?", "Sure?", "Yes", "No", [] {}, [] {}}),
        nullptr);
    // A failed dialog must leave nothing behind in its holder.
    EXPECT_TRUE(holder->getChildren().empty());
}

TEST_F(DialogHelpers, ADialogWithoutALockHoldsItsOwnersFlagWhileItOpens)
{
    bool touching = false;
    Node* holder = show(Node::create());
    int32_t decided = 0;
    // Instead of a TouchManager the dialog is given a pointer to the owner's flag, which has to
    // outlive it. The flag is true from openDialog() until the dialog is open, and so does not
    // hold back the tap on its button.
    DialogConfirm* dialog = ui::addQuestion(holder, ui::DialogLock::touchFlag(&touching),
                                            {"Full", "Sell some first?", "Sell", "Later", [&] { ++decided; }, {}});
    EXPECT_EQ(dialog->getTouchManager(), nullptr);
    dialog->openDialog();
    EXPECT_TRUE(touching);
    ASSERT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_OPENED; }));
    EXPECT_FALSE(touching);
    tap(dialog->find("//pq_Button2/Button"));
    ASSERT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_CLOSED; }));
    EXPECT_EQ(decided, 1);
    EXPECT_FALSE(touching);
}

/// Notes what it has at its setup, and when it is given its lock.
class NotingDialog : public DialogBase {
public:
    static NotingDialog* create() { return engine::create<NotingDialog>(); }
    void setTouchManager(TouchManager* lock) override
    {
        // The base takes the lock first, and the note is written even for a null one. "lock "
        // therefore marks the moment of the call, not that there is a lock.
        DialogBase::setTouchManager(lock);
        notes += "lock ";
    }
    void setup()
    {
        // Reads the parent and the lock as they are at this moment, so the note tells which of
        // them were given before the setup.
        notes += getParent() ? "setup-in-place " : "setup-unplaced ";
        notes += getTouchManager() ? "locked " : "unlocked ";
        notes += given;
    }
    // A setup under another name, with its own note, so that the two can be told apart.
    void setupOther() { notes += getParent() ? "other-in-place " : "other-unplaced "; }
    std::string notes;
    // Added to the notes by setup(), so it shows up there only if it was filled in before.
    std::string given;
};

TEST_F(DialogHelpers, APlaceOrALockOnceSetUpComesAfterTheSetup)
{
    TouchManager lock;
    Node* holder = show(Node::create());
    struct Case {
        bool placeLater, lockLater;
        const char* notes;
    };
    // By default the lock and the place both come before the setup. With only the place put off,
    // the notes read "lock setup-unplaced locked ": the setup sees its lock but no parent, and is
    // added afterwards.
    for (const Case& each : {Case{false, false, "lock setup-in-place locked "},
                             {false, true, "setup-in-place unlocked lock "},
                             {true, false, "lock setup-unplaced locked "},
                             {true, true, "setup-unplaced unlocked lock "}}) {
        const ui::DialogPlace place{holder, 4};
        auto* dialog = ui::addDialog<NotingDialog>(each.placeLater ? ui::DialogPlace::onceSetUp(place) : place,
                                                   each.lockLater ? ui::DialogLock::onceSetUp(&lock) : &lock);
        EXPECT_EQ(dialog->notes, each.notes);
        // Whatever the order, all four cases end with the same parent, z-order and lock.
        EXPECT_EQ(dialog->getParent(), holder);
        EXPECT_EQ(dialog->getLocalZOrder(), 4);
        EXPECT_EQ(dialog->getTouchManager(), &lock);
    }
    // Made for a caller that places it itself.
    const Ref<NotingDialog> loose =
        ui::addDialog<NotingDialog>(ui::DialogPlace::madeAhead(), ui::DialogLock::onceSetUp(&lock));
    EXPECT_EQ(loose->notes, "setup-unplaced unlocked lock ");
    // No parent owns a dialog made ahead, so the caller's Ref is what keeps it alive.
    EXPECT_FALSE(loose->getParent());
}

TEST_F(DialogHelpers, ASetupOfAnotherFormRunsWhereTheSetupWould)
{
    TouchManager lock;
    Node* holder = show(Node::create());
    // A setup of another name, in place and locked before it.
    auto* named = ui::addDialog<NotingDialog>({holder, 2}, &lock, ui::setUpWith(&NotingDialog::setupOther));
    // The given member function runs in place of setup(), so no "setup-" note appears.
    EXPECT_EQ(named->notes, "lock other-in-place ");
    EXPECT_EQ(named->getParent(), holder);
    EXPECT_EQ(named->getLocalZOrder(), 2);

    // Fields that the setup reads, set before it, with the place and the lock after it.
    int32_t calls = 0;
    auto* filled = ui::addDialog<NotingDialog>(ui::DialogPlace::onceSetUp(holder), ui::DialogLock::onceSetUp(&lock),
                                               ui::setUpWith([&](NotingDialog& made) {
                                                   ++calls;
                                                   // Has to be set before setup(), which reads it. The
                                                   // notes then run from the setup through "with-field
                                                   // " to the lock that was put off.
                                                   made.given = "with-field ";
                                                   made.setup();
                                               }));
    // The helper must not run setup() again after a callback that has called it itself.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(filled->notes, "setup-unplaced unlocked with-field lock ");
    EXPECT_EQ(filled->getParent(), holder);
    EXPECT_EQ(filled->getTouchManager(), &lock);

    const Ref<NotingDialog> loose =
        ui::addDialog<NotingDialog>(ui::DialogPlace::madeAhead(), nullptr, ui::setUpWith(&NotingDialog::setupOther));
    // A null lock is still handed over, and before the setup, hence the leading "lock ".
    EXPECT_EQ(loose->notes, "lock other-unplaced ");
    EXPECT_FALSE(loose->getParent());
}

TEST_F(DialogHelpers, ADialogFoundNotWantedIsNeverAdded)
{
    TouchManager lock;
    Node* holder = show(Node::create());
    // A setup that returns a bool decides whether the dialog is kept: false makes addDialog()
    // return null and leave the holder alone, true goes on to place it.
    for (const bool wanted : {false, true}) {
        NotingDialog* seen = nullptr;
        auto* dialog = ui::addDialog<NotingDialog>(ui::DialogPlace::onceSetUp(holder), &lock,
                                                   ui::setUpWith([&](NotingDialog& made) {
                                                       seen = &made;
                                                       made.setup();
                                                       return wanted;
                                                   }));
        ASSERT_TRUE(seen);
        EXPECT_EQ(dialog, wanted ? seen : nullptr);
        EXPECT_EQ(seen->getParent() == holder, wanted);
    }
    // The one child is from the round that was wanted.
    EXPECT_EQ(holder->getChildren().size(), 1u);

    // One placed before its setup is taken out again.
    auto* early = ui::addDialog<NotingDialog>(holder, nullptr, ui::setUpWith([](NotingDialog&) { return false; }));
    EXPECT_EQ(early, nullptr);
    EXPECT_EQ(holder->getChildren().size(), 1u);
}

TEST_F(DialogHelpers, ADialogSetUpLaterIsPlacedAndLockedButNotSetUp)
{
    TouchManager lock;
    Node* holder = show(Node::create());
    // setUpLater leaves the setup to the caller, who gets the dialog already placed and locked.
    auto* dialog = ui::addDialog<NotingDialog>({holder, 6}, &lock, ui::setUpLater);
    EXPECT_EQ(dialog->notes, "lock ");
    EXPECT_EQ(dialog->getParent(), holder);
    EXPECT_EQ(dialog->getLocalZOrder(), 6);
    dialog->setup();
    // The later call finds its parent and lock, so the notes end up the same as with the default
    // order.
    EXPECT_EQ(dialog->notes, "lock setup-in-place locked ");
}

TEST_F(DialogHelpers, ADialogForOneUseHasItsOwnLockAndGoesOnceClosed)
{
    TouchManager screenLock;
    Node* holder = show(Node::create());
    int32_t decided = 0;
    // openForOneUse() opens the dialog itself, so no openDialog() follows. The dialog brings its
    // own lock, and the screen has to keep none for it.
    DialogConfirm* dialog = ui::openForOneUse(
        ui::addDialog<DialogConfirm>(holder, ui::DialogLock::own(), ui::setUpWith([&](DialogConfirm& made) {
                                         made.setup();
                                         made.setDialogText("Leave?", "Back to the title?", "Yes", "No");
                                         made.setDecidedFunc([&] { ++decided; });
                                     })));
    ASSERT_TRUE(dialog);
    EXPECT_NE(dialog->getTouchManager(), nullptr);
    EXPECT_NE(dialog->getTouchManager(), &screenLock);
    ASSERT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_OPENED; }));
    // A weak reference does not keep the dialog alive, so it can tell afterwards whether it has
    // really gone.
    const Weak<DialogConfirm> shown = dialog;
    tap(dialog->find("//pq_Button2/Button"));
    ASSERT_TRUE(stepUntil([&] { return holder->getChildren().empty(); }));
    EXPECT_EQ(decided, 1);
    // Leaving the holder does not yet free the dialog; one more frame lets the last reference go.
    stepFrames(1);
    EXPECT_FALSE(shown);
}

TEST_F(DialogHelpers, AScrollUnrollsUnderACoverThatGoesWhenItIsOpen)
{
    TouchManager lock;
    Node* holder = show(Node::create());
    Ref<ScrollFrameParts> frame =
        ui::buildScrollWindow(*holder, {.layout = ui::load("menu/00_common/dialog/DialogCommon_1.csb", holder),
                                        .frame = "pq_ScrollFrame_XS",
                                        .siblings = ui::FrameSiblings::Stay,
                                        .title = "Notice",
                                        .lock = &lock})
            .frame;
    ASSERT_TRUE(frame && frame->getTimeline());
    // Counted once the window is built, so the cover is the one child that can make the
    // difference.
    const size_t before = holder->getChildren().size();
    frame->playAnimCovered(holder, ScrollFrameParts::Cover::UntilEnd);
    EXPECT_EQ(holder->getChildren().size(), before + 1);
    // The cover takes itself away when the unrolling ends, which brings the count back.
    ASSERT_TRUE(stepUntil([&] { return holder->getChildren().size() == before; }));
}

/// A scroll dialog on the shared message's layout, run by the machine.
class ScrolledDialog : public DialogBase {
public:
    ScrolledDialog()
    {
        _root = add<Node>();
        _content = _root;
        _layout = ui::load("menu/00_common/dialog/DialogCommon_1.csb", _root);
        _machine.onBuild([this] { log += "build "; });
        _machine.onClosing([this] { log += "closing "; });
        setVisible(false);
        // Without scheduled updates the machine would not be driven, and the dialog would neither
        // build nor open.
        scheduleUpdate();
    }
    // The machine keeps no nodes of its own here: it is handed the root, the layout and the
    // scroll's timeline in each frame.
    void update(float dt) override { _machine.update(dt, _root, _layout, _layout["pq_ScrollFrame_XS"].getTimeline()); }

    // Made from *this before _root and _layout are, which is why they reach it through update()
    // and not here.
    ui::ScrollDialogMachine _machine{*this};
    Node* _root = nullptr;
    ui::Element _layout;
    std::string log;
};

TEST_F(DialogHelpers, AScrollDialogBuildsUnrollsAndRollsUpOnce)
{
    TouchManager lock;
    auto* dialog = show(engine::create<ScrolledDialog>());
    dialog->setTouchManager(&lock);
    // Only starts the opening; the building and unrolling happen in the updates that follow, and
    // isOpen() tells when they are done.
    dialog->openDialog();
    ASSERT_TRUE(stepUntil([&] { return dialog->_machine.isOpen(); }));
    EXPECT_TRUE(dialog->_root->isVisible());

    dialog->_machine.close();
    // A second close() while the first is under way must not run the closing callback again: the
    // log holds "closing " once.
    dialog->_machine.close();
    stepFrames(2);
    // The machine is at its Closed step after two frames, while the dialog's own status is still
    // waited for below.
    EXPECT_EQ(dialog->_machine.step(), ui::ScrollDialogMachine::Step::Closed);
    EXPECT_EQ(dialog->log, "build closing ");
    ASSERT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_CLOSED; }));
    EXPECT_FALSE(dialog->_root->isVisible());
}

}  // namespace
