/*
 * Presses Yes in the gacha purchase dialog under seven account states and checks which state it
 * moves to, which result it reports and whether it closes. Each round puts a fresh machine and a
 * disk count into the shared AccountData, then opens the dialog with one button and the machine's
 * group id. The dialog must reach its waiting state before Yes is tapped, and the sale's end is
 * set again just before the tap. AccountData is a singleton, so each round overwrites what the
 * last one left there.
 */
#include "screens/gacha/DialogConfirmGachaPurchase.h"
#include "screens/gacha/GachaPurchaseButton.h"

#include "data/account/AccountData.h"
#include "engine/widgets/Text.h"
#include "net/connection/HttpContext.h"
#include "support/GameTest.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

using GachaConfirm = support::GameTest;

constexpr int32_t BUTTON_GROUP = 7;

// Builds a machine with a single button of ten draws for 500 disks. The group id has to equal the
// one later given to setArg, and the loop then alters the button in place through buttons.front().
GachaDetailInfoData machine(int64_t end)
{
    GachaDetailInfoData gacha;
    gacha.gacha_button_group_id = BUTTON_GROUP;
    gacha.gacha_banner = "banner_festival.png";
    gacha.gacha_end_datetime = static_cast<uint32_t>(end);
    GachaDetailButtonData button;
    button.gacha_button_id = 2;
    button.gacha_lot_num = 10;
    button.gacha_button_text = "draws";
    button.gacha_consume_item_id = static_cast<int32_t>(eGachaConsumeItemType::Disks);
    button.gacha_consume_item_num = 500;
    gacha.buttons = {button};
    return gacha;
}

}  // namespace

TEST_F(GachaConfirm, YesChecksPriceStorageLimitAndPeriodInThatOrder)
{
    constexpr int64_t now = 0;  // the ends below are counted from the server's time
    struct Case {
        const char* what;
        int32_t disks;
        int32_t free;  ///< the daily free draw waits
        int32_t storageFull;
        int32_t limitLeft;  ///< -1: no limit
        int64_t end;        ///< seconds from now
        int32_t state;      ///< where Yes leads
        int32_t result;     ///< 2 draws
    };
    // The failing rows keep the later obstacles in place to prove the order. The first is short of
    // disks, has full storage, a used-up limit and an ended sale, yet must stop at 12; each
    // following row removes the obstacle checked before it.
    const Case cases[] = {
        {"short of disks", 100, 0, 1, 0, now - 10, 12, 1},
        {"a free draw with nothing held", 0, 1, 0, -1, now + 60, 9, 2},
        {"storage full", 5000, 0, 1, 0, now - 10, 18, 1},
        {"limit used up", 5000, 0, 0, 0, now - 10, 26, 1},
        {"sale over", 5000, 0, 0, 1, now - 1, 26, 1},
        {"sale ending this second", 5000, 0, 0, 1, now, 9, 2},
        {"all is well", 5000, 0, 0, -1, now + 3600, 9, 2},
    };
    for (const Case& c : cases) {
        GachaDetailInfoData gacha = machine(c.end);
        GachaDetailButtonData& button = gacha.buttons.front();
        button.free_gacha_enabled = c.free;
        button.exceed_accessory_pos_limit = c.storageFull;
        // With one purchase allowed, the draw count is 1 - limitLeft: 0 left means one already
        // drawn, 1 left means none drawn. For -1 the limit stays switched off.
        if (c.limitLeft >= 0) {
            button.purhcase_limit_enabled = 1;
            button.purchase_limit = 1;
            button.purchase_limit_draw_count = 1 - c.limitLeft;
        }
        AccountData::getInstance()->setGachaInfoDataList({gacha});
        AccountData::getInstance()->getUserData().disks = c.disks;

        TouchManager lock;
        auto* dialog = show(DialogConfirmGachaPurchase::create());
        dialog->setup(nullptr, &lock);
        bool closed = false;
        dialog->setClosedCallback([&closed] { closed = true; });
        dialog->setArg(button, BUTTON_GROUP);
        dialog->openDialog();
        // The dialog needs frames to open. The assertion stops the test if it is not yet in state
        // 5, since a tap before that would say nothing about the checks.
        stepFrames(30);
        ASSERT_EQ(dialog->getState(), 5) << c.what;
        // The content clips inside the scroll frame under its own name.
        EXPECT_TRUE(ui::Element(dialog).optional("//GeneratedLayout/ContentRoot/pq_BannerNode")) << c.what;
        EXPECT_EQ(ui::Element(dialog)["//pq_PayNum"]->getShownText(), c.free ? "0" : "500") << c.what;

        // The clock moves with the frames: the end is set against the server's time as Yes is pressed.
        AccountData::getInstance()->getGachaInfoDataList().front().gacha_end_datetime =
            static_cast<uint32_t>(HttpContext::getInstance()->getServerTime() + c.end);
        tap(ui::Element(dialog)["//pq_YesButton/BgButton"]);
        stepFrames(2);
        EXPECT_EQ(dialog->getState(), c.state) << c.what;
        EXPECT_EQ(dialog->getResult(), c.result) << c.what;
        // Only a result of 2 closes the dialog; a refusal leaves it open in the state that
        // explains it.
        EXPECT_EQ(closed, c.result == 2) << c.what;
        // The dialog was given the address of this round's lock, and its callback refers to this
        // round's closed flag, so it leaves the scene before both end.
        dialog->removeFromParent();
    }
}
