/*
 * Presses a back stack and checks which of its steps answers. A press goes through the steps in
 * the order they were added and stops at the first one that closes something or is busy; if none
 * does, the way out runs and press() returns true. Real message dialogs, a small struct and plain
 * callbacks serve as steps, and a shared log records the order in which they ran.
 */
#include "ui/dialogs/BackStack.h"

#include "base/sound/SoundManager.h"
#include "base/sound/SoundPlayer.h"
#include "base/sound/SoundUtils.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogResult.h"
#include "ui/dialogs/Dialogs.h"

using namespace engine;

namespace {

// True only while the sound is still playing, so it has to be asked right after the press. A sound
// without a player counts as not heard.
bool heard(eSE_INDEX se)
{
    SoundPlayer* player = SoundUtils::getSePlayer(se);
    return player && player->isPlaying();
}

class BackStack : public support::GameTest {
protected:
    // Returns once the opening has finished, so that a press meets a dialog at rest.
    DialogResult* addOpenMessage()
    {
        DialogResult* dialog = ui::addMessage(holder, &lock, {"Notice", "The stall is closed.", "Fine", [] {}});
        dialog->openDialog();
        EXPECT_TRUE(stepUntil([&] { return dialog->getStatus() == DialogBase::STATUS_OPENED; }));
        return dialog;
    }

    TouchManager lock;
    Node* holder = show(Node::create());
    std::string log;
};

TEST_F(BackStack, EachPressClosesTheFrontMostShownDialogAndThenLeaves)
{
    DialogResult* front = addOpenMessage();
    DialogResult* behind = nullptr;
    DialogResult* never = nullptr;
    ui::BackStack back;
    // The stack is given the addresses of the pointers and reads them at each press. `never` stays
    // null and is passed over, and `front` goes before `behind` because it was added first.
    back.close(&never).close(&front).close(&behind).leave([&] { log += "left "; });
    behind = addOpenMessage();  // made after the stack, and still found through its member

    EXPECT_FALSE(back.press());
    EXPECT_TRUE(stepUntil([&] { return front->getStatus() == DialogBase::STATUS_CLOSED; }));
    EXPECT_EQ(behind->getStatus(), DialogBase::STATUS_OPENED);

    EXPECT_FALSE(back.press());
    EXPECT_TRUE(stepUntil([&] { return behind->getStatus() == DialogBase::STATUS_CLOSED; }));
    EXPECT_EQ(log, "");

    // With both dialogs closed the press falls through to the way out, which is not used up: a
    // second press leaves again.
    EXPECT_TRUE(back.press());
    EXPECT_TRUE(back.press());
    EXPECT_EQ(log, "left left ");
}

TEST_F(BackStack, StepsRunInTheirOrderUntilOneEndsThePress)
{
    bool busy = false;
    bool partOpen = true;
    ui::BackStack back;
    back.closeWith([&] {
            log += "part ";
            // Gives true once and false from then on, so the first press ends here and later ones
            // go on to the next step.
            return std::exchange(partOpen, false);
        })
        .ignoreWhile([&] {
            log += "busy? ";
            return busy;
        })
        .sound()
        .leave([&] { log += "left"; });

    back.press();
    EXPECT_EQ(log, "part ");

    busy = true;
    back.press();
    // The log was not cleared: the first "part " is from the press before, and this press added
    // "part busy? " and stopped.
    EXPECT_EQ(log, "part part busy? ");

    log.clear();
    busy = false;
    EXPECT_TRUE(back.press());
    EXPECT_EQ(log, "part busy? left");
}

TEST_F(BackStack, ACloseCanSoundOnlyOnceItHasClosed)
{
    // The sound manager and the menu's sounds have to be set up first, or heard() would have no
    // player to ask.
    GameApp::getSoundManager()->initialize("sound/", "ORVN");
    SoundUtils::setupMenuMode("", false);
    // A dialog that notes, as it closes, whether the sound has played yet.
    struct Noting {
        bool visible = true;
        std::string* log;
        bool isVisible() const { return visible; }
        void closeDialog()
        {
            visible = false;
            *log += heard(SE_SYS_CANSEL) ? "closed after the sound " : "closed ";
        }
    };
    Noting front{.log = &log};
    // close() needs only isVisible() and closeDialog() of what it points to, so this struct can be
    // closed like a dialog.
    Noting* shown = &front;
    Noting* hidden = nullptr;
    bool partOpen = true;
    ui::BackStack back;
    // Each thenSound() belongs to the step just before it and plays after that step has closed
    // something; without an argument it plays SE_SYS_CANSEL. The first press passes the null
    // `hidden`, closes `front` in silence and then sounds.
    back.close(&hidden)
        .thenSound(SE_SYS_OK)
        .close(&shown)
        .thenSound()
        .closeWith([&] { return std::exchange(partOpen, false); })
        .thenSound(SE_SYS_KIRIKAE)
        .leave([&] { log += "left"; });

    EXPECT_FALSE(back.press());
    EXPECT_EQ(log, "closed ");
    EXPECT_TRUE(heard(SE_SYS_CANSEL));
    EXPECT_FALSE(heard(SE_SYS_OK)) << "a step that closed nothing sounds nothing";

    // `front` is no longer visible, so this press reaches the part and its own sound, and the
    // third one leaves.
    EXPECT_FALSE(back.press());
    EXPECT_TRUE(heard(SE_SYS_KIRIKAE));
    EXPECT_TRUE(back.press());
    EXPECT_EQ(log, "closed left");
}

TEST_F(BackStack, WithoutAWayOutAPressThatClosesNothingDoesNothing)
{
    ui::BackStack back;
    // True means that nothing held the press back, even on a stack with no steps at all.
    EXPECT_TRUE(back.press());
    DialogResult* shown = addOpenMessage();
    back.close(&shown);
    EXPECT_FALSE(back.press());
}

}  // namespace
