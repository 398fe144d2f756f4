/*
 * Checks the question and result dialogs of the shop and the stage start: where their texts go,
 * how amounts are capped and grouped, when icons change and when callbacks run. Every dialog is
 * shown and set up before it is given values, and the results are read back from its layout by
 * path. Seven dialogs share one test through DialogBase, which holds the texts and callbacks. The
 * others use the concrete types, since their value setters differ in argument order and limits.
 */
#include "parts/setup/DialogPlayStageConfirm.h"
#include "parts/shop/dialogs/DialogPurchaseParamConfirm.h"
#include "parts/shop/dialogs/DialogPurchaseParamResult.h"
#include "parts/shop/dialogs/DialogShortageConfirm.h"
#include "parts/shop/dialogs/DialogShortageResult.h"
#include "ui/dialogs/DialogConfirm.h"
#include "ui/dialogs/DialogResult.h"

#include "engine/scene/Sprite.h"
#include "support/GameTest.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

using PurchaseDialogs = support::GameTest;

// Reads the text a player would see at a path in the dialog's layout.
std::string shown(Node* dialog, const std::string& path)
{
    return ui::Element(dialog)[path]->getShownText();
}

// The icon is the first child of the holder's pq_IconNode, so that node must have a child. The
// result is null if the child is not a Sprite.
Sprite* icon(Node* dialog, const std::string& holder)
{
    return dynamic_cast<Sprite*>(ui::Element(dialog)[holder + "/pq_IconNode"]->getChildren().front());
}

}  // namespace

// The dialog base fills the texts that each dialog points it at, and keeps the answer's callbacks.
TEST_F(PurchaseDialogs, TheTextsAndLabelsGoWhereEachLayoutHasThem)
{
    struct Case {
        const char* what;
        DialogBase* dialog;
        const char* message;
        const char* decide;
        const char* cancel;  // none with one button
    };
    // Declared before the dialogs are made, as they are given its address and it has to last as
    // long as they are used here.
    TouchManager lock;
    // Takes each dialog by its own type and calls show, setTouchManager and setup in that order,
    // then returns it as a DialogBase so that all fit into one table.
    const auto made = [&]<class Dialog>(Dialog* dialog) -> DialogBase* {
        show(dialog);
        dialog->setTouchManager(&lock);
        dialog->setup();
        return dialog;
    };
    // The label paths differ between layouts: with two buttons pq_Button2 decides and pq_Button1
    // cancels, while with one button pq_Button1 decides and its label is named Text. The purchase
    // result also keeps its message under another name.
    const Case cases[] = {
        {"question", made(DialogConfirm::create()), "pq_Text", "pq_Button2/pq_Text", "pq_Button1/pq_Text"},
        {"message", made(DialogResult::create()), "pq_Text", "pq_Button1/Text", nullptr},
        {"shortage question", made(DialogShortageConfirm::create()), "pq_Text", "pq_Button2/pq_Text",
         "pq_Button1/pq_Text"},
        {"shortage", made(DialogShortageResult::create()), "pq_Text", "pq_Button1/Text", nullptr},
        {"purchase question", made(DialogPurchaseParamConfirm::create()), "pq_Text", "pq_Button2/pq_Text",
         "pq_Button1/pq_Text"},
        {"purchase result", made(DialogPurchaseParamResult::create()), "pq_ConfirmText", "pq_Button1/Text", nullptr},
        {"play question", made(DialogPlayStageConfirm::create()), "pq_Text", "pq_Button2/pq_Text",
         "pq_Button1/pq_Text"},
    };
    for (const Case& c : cases) {
        const std::string paper = "//Panel/Node/";
        // Dialogs with one button take the shorter call, as they have no label for a cancel text.
        if (c.cancel)
            c.dialog->setDialogText("Title", "Message", "Decide", "Cancel");
        else
            c.dialog->setDialogText("Title", "Message", "Decide");
        EXPECT_EQ(shown(c.dialog, "//TitleText"), "Title") << c.what;
        EXPECT_EQ(shown(c.dialog, paper + c.message), "Message") << c.what;
        EXPECT_EQ(shown(c.dialog, paper + c.decide), "Decide") << c.what;

        int32_t decided = 0;
        int32_t canceled = 0;
        // Setting a callback with a label also replaces the label given by setDialogText, so
        // Decide becomes Yes.
        c.dialog->setDecidedFunc("Yes", [&] { ++decided; });
        c.dialog->setCanceledFunc("No", [&] { ++canceled; });
        EXPECT_EQ(shown(c.dialog, paper + c.decide), "Yes") << c.what;
        if (c.cancel) {
            EXPECT_EQ(shown(c.dialog, paper + c.cancel), "No") << c.what;
        }
        // The callbacks are run directly, without opening the dialog or tapping. The return value
        // tells whether there was one to run, and a cancel callback is kept even by dialogs
        // without a cancel button.
        EXPECT_TRUE(c.dialog->execDecidedFunc());
        EXPECT_TRUE(c.dialog->execCanceledFunc());
        EXPECT_EQ(decided + canceled, 2) << c.what;
        // An empty function removes the callback, after which running it does nothing and reports
        // false.
        c.dialog->setDecidedFunc({});
        EXPECT_FALSE(c.dialog->execDecidedFunc()) << c.what;
    }
}

TEST_F(PurchaseDialogs, TheConfirmCapsMedicinesAndGroupsOtherAmounts)
{
    TouchManager lock;
    auto* confirm = show(DialogPurchaseParamConfirm::create());
    confirm->setTouchManager(&lock);
    confirm->setup();

    // Here the amount held comes first and the amount needed second. Medicines stop at 999 on
    // screen, while disks are shown in full with separators.
    confirm->setShortageParamaterText(1500, 1, DialogPurchaseParamConfirm::TYPE_MEDICINE, true);
    EXPECT_EQ(shown(confirm, "//OwnNode/pq_OwnNum"), "999");
    EXPECT_EQ(confirm->getShownIconType(), DialogPurchaseParamConfirm::TYPE_MEDICINE);
    EXPECT_TRUE(icon(confirm, "//NeedNode")->isVisible());

    confirm->setShortageParamaterText(1500, -2500, DialogPurchaseParamConfirm::TYPE_DISK, true);
    EXPECT_EQ(shown(confirm, "//OwnNode/pq_OwnNum"), "1,500");
    EXPECT_EQ(shown(confirm, "//NeedNode/pq_NeedNum"), "2,500");  // without its sign

    // The first number is what is added, the second the resulting value. The flag colours the
    // result: white when false, blue when true. An addition of 0 still carries its plus sign.
    confirm->setAddParamaterText("Stamina", 0, 40, false);
    EXPECT_EQ(shown(confirm, "//pq_ParameterBalloon/pq_Number"), "+0");
    EXPECT_EQ(ui::Element(confirm)["//ParameterNode/pq_Num"].as<Text>()->getTextColor(), (Rgba{255, 255, 255, 255}));
    confirm->setAddParamaterText("Stamina", 50, 1050, true);
    EXPECT_EQ(shown(confirm, "//pq_ParameterBalloon/pq_Number"), "+50");
    EXPECT_EQ(shown(confirm, "//ParameterNode/pq_Num"), "1,050");
    EXPECT_EQ(ui::Element(confirm)["//ParameterNode/pq_Num"].as<Text>()->getTextColor(), (Rgba{0, 180, 237, 255}));
}

TEST_F(PurchaseDialogs, IconsAreLookedUpOnlyWhenTheTypeChanges)
{
    auto* confirm = show(DialogShortageConfirm::create());
    confirm->setup();
    // In this dialog the needed amount comes first and the held one second, the reverse of
    // setShortageParamaterText: 2000 is held and shown as 999.
    confirm->setDrawValue(10, 2000, DialogShortageConfirm::TYPE_MEDICINE, false);
    EXPECT_EQ(shown(confirm, "//OwnNode/pq_Num"), "999");
    Sprite* own = icon(confirm, "//OwnNode");
    // The frame is remembered to show later that the disk icon really is another picture and not
    // just visible again.
    SpriteFrame* medicine = own->getFrame();
    ASSERT_TRUE(medicine && own->isVisible());

    // Hiding the sprite by hand makes a lookup visible: if it stays hidden after the same type is
    // set again, the icon was left untouched.
    own->setVisible(false);  // a lookup would show it again
    confirm->setDrawValue(10, 2000, DialogShortageConfirm::TYPE_MEDICINE, false);
    EXPECT_FALSE(own->isVisible());

    confirm->setDrawValue(10, 2000, DialogShortageConfirm::TYPE_DISK, true);
    EXPECT_EQ(shown(confirm, "//OwnNode/pq_Num"), "2,000");
    EXPECT_TRUE(own->isVisible());
    EXPECT_NE(own->getFrame(), medicine);

    // A type without an icon hides the sprite and resets the remembered type to -1, so the old
    // picture does not stay beside the new amount.
    confirm->setDrawValue(10, 2000, static_cast<DialogShortageConfirm::eSHORTAGE_TYPE>(6), true);
    EXPECT_FALSE(own->isVisible());
    EXPECT_EQ(confirm->getShownIconType(), -1);
}

TEST_F(PurchaseDialogs, TheShortageResultCapsTicketsKeysAndServerObjects)
{
    TouchManager lock;
    auto* result = show(DialogShortageResult::create());
    result->setTouchManager(&lock);
    result->setup();
    // Tickets and both kinds of keys share the cap of 999; the disks after the loop have none at
    // 1,200 and get a separator instead.
    for (const auto type : {DialogShortageResult::TYPE_GACHA_TICKET, DialogShortageResult::TYPE_KEY_RICE,
                            DialogShortageResult::TYPE_KEY}) {
        result->setDrawValue(1, 1200, type, false);
        EXPECT_EQ(shown(result, "//OwnNode/pq_Num"), "999") << type;
        EXPECT_EQ(result->getShownIconType(), type);
    }
    result->setDrawValue(1, 1200, DialogShortageResult::TYPE_DISK, true);
    EXPECT_EQ(shown(result, "//OwnNode/pq_Num"), "1,200");

    // 999 and 1000 lie on both sides of the cap and read the same. Objects named by the server's
    // type and id leave the shown icon type at -1, since they have none of this dialog's own
    // types.
    result->setDrawValueByServerObjectType(1, 999, ServerObjectType_Item, 5, false);
    EXPECT_EQ(shown(result, "//OwnNode/pq_Num"), "999");
    result->setDrawValueByServerObjectType(1, 1000, ServerObjectType_Item, 5, false);
    EXPECT_EQ(shown(result, "//OwnNode/pq_Num"), "999");
    EXPECT_EQ(result->getShownIconType(), -1);
}

TEST_F(PurchaseDialogs, TheResultGroupsItsValueAndClosesBeforeItsCallback)
{
    TouchManager lock;
    auto* result = show(DialogPurchaseParamResult::create());
    result->setTouchManager(&lock);
    result->setup();
    result->setResultParamaterText("Stamina", 1234567, true);
    EXPECT_EQ(shown(result, "//ResultNode/pq_Num"), "1,234,567");
    result->setResultParamaterText("Stamina", 999, true);
    EXPECT_EQ(shown(result, "//ResultNode/pq_Num"), "999");

    // Starts as true, so the test also fails if the callback never runs.
    bool visibleInCallback = true;
    result->setDecidedFunc([&] { visibleInCallback = result->isVisible(); });
    result->openDialog();
    stepFrames(60);
    // The dialog must have finished opening before the tap, otherwise the button's answer could
    // not be judged.
    ASSERT_EQ(result->getStatus(), DialogBase::STATUS_OPENED);
    tap(ui::Element(result)["//pq_Button1/Button"]);
    stepFrames(30);
    // The callback saw the dialog already hidden, so code run from it can open another dialog
    // without this one still showing.
    EXPECT_FALSE(visibleInCallback);
}
