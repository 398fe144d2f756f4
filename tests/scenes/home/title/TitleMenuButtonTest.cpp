/*
 * Builds the title menu inside a headless game and presses its numbered buttons to see which of
 * them show, turn grey or respond. The fixture hands the menu three callbacks, two of which count
 * their calls. The tests read the outcome from button visibility, button colour and the number of
 * children the menu has gained.
 */
#include "screens/title/TitleMenuButton.h"

#include "support/GameTest.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

class TitleMenu : public support::GameTest {
protected:
    TitleMenuButton* showMenu(bool hidesBackupAndDownload)
    {
        auto* menu = show(TitleMenuButton::create());
        EXPECT_TRUE(menu->setup(
            hidesBackupAndDownload, [] { return 12.5f; }, [this] { ++repairs; }, [this] { ++downloads; }));
        stepFrames(1);
        return menu;
    }
    // The pattern writes a literal zero before the number, so it fits one digit: 3 gives
    // "//Button_03".
    Node* button(int number) { return scene()->find(fmt::format("//Button_0{}", number)); }
    /// The confirm dialogs that the menu has opened.
    size_t dialogs(TitleMenuButton* menu) { return menu->getChildCount() - 1; }

    int repairs = 0;
    int downloads = 0;
};

TEST_F(TitleMenu, DuringTheOpeningOnlyRepairAndContactAreThere)
{
    showMenu(true);
    const bool shown[] = {false, true, false, true};
    for (int number = 1; number <= 4; ++number)
        EXPECT_EQ(button(number)->isVisible(), shown[number - 1]) << number;
}

TEST_F(TitleMenu, InMaintenanceTheButtonsThatNeedTheServerAreGreyAndSilent)
{
    TitleMenuButton* menu = showMenu(false);
    menu->setMaintenanceState(true);
    const Rgb grey{64, 64, 64};
    const Rgb colours[] = {Rgb(), grey, grey, Rgb()};
    for (int number = 1; number <= 4; ++number)
        EXPECT_EQ(button(number)->getColor(), colours[number - 1]) << number;

    tap(button(2));
    tap(button(3));
    EXPECT_EQ(dialogs(menu), 0u);
    tap(button(4));
    EXPECT_EQ(dialogs(menu), 1u) << "the contact page";

    menu->setMaintenanceState(false);
    for (int number = 1; number <= 4; ++number)
        EXPECT_EQ(button(number)->getColor(), Rgb()) << number;
}

TEST_F(TitleMenu, OneButtonActsAtATime)
{
    TitleMenuButton* menu = showMenu(false);
    touchDown(button(2)->getScreenBox().center());
    const Vec2 other = button(3)->getScreenBox().center();
    // A second finger presses and lets go of another button while the first still holds button 2.
    // That tap must open nothing, yet the first finger's release must still count.
    touchDown(other, 1);
    touchUp(other, 1);
    stepSeconds(0.5f);
    EXPECT_EQ(dialogs(menu), 0u);
    touchUp(button(2)->getScreenBox().center());
    stepSeconds(0.5f);
    EXPECT_EQ(dialogs(menu), 1u) << "the repair question";
    // Opening the question must not start the repair.
    EXPECT_EQ(repairs, 0);
}

}  // namespace
