/*
 * Runs the account, web page and title dialogs in a scene through taps, typed text and the back
 * key, and checks the texts shown, the callbacks and whether the dialog has gone. The helpers of
 * the fixture look nodes up by path from the scene, not from a given dialog, so loops that show
 * one dialog after another get rid of each before the next is added. An opened dialog needs time
 * to unroll before it is operated, which unroll() supplies. The account data is shared through one
 * instance, so tests that depend on a name, tag or title set it first.
 */
#include "base/platform/NativeBridge.h"
#include "base/sound/SoundManager.h"
#include "base/sound/SoundUtils.h"
#include "data/account/AccountData.h"
#include "engine/widgets/WebView.h"
#include "net/call/ServerAPICall.h"
#include "support/GameTest.h"
#include "ui/Ui.h"
#include "ui/dialogs/DialogWebView.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/profile/DialogInputText.h"
#include "ui/dialogs/profile/DialogInquiryNumber.h"
#include "ui/dialogs/profile/DialogSetUserName.h"
#include "ui/dialogs/profile/DialogUserInformationPurchase.h"
#include "ui/dialogs/profile/DialogUserInformationRename.h"
#include "ui/dialogs/profile/DialogUserInformationTitleSelect.h"
#include "ui/dialogs/title/DialogTitleDownloadCheck.h"
#include "ui/dialogs/title/DialogTitleMaintenanceInfomation.h"

using namespace engine;

namespace {

class AccountDialogs : public support::GameTest {
protected:
    // Finds a node at any depth of the scene. The path has to match, since text() uses the result
    // straight away.
    Node* node(const std::string& path) { return scene()->find("//" + path); }
    std::string text(const std::string& path) { return node(path)->getShownText(); }
    void unroll() { stepSeconds(0.5f); }
    // Starts editing by a tap on the box, types, and ends the editing by a tap elsewhere. The
    // dialog's entered text is read after that.
    void enter(const std::string& typed)
    {
        tap(node("EditBox"));
        type(typed);
        tap({320, 1100});
    }

    TouchManager lock;
};

TEST_F(AccountDialogs, TypedTextIsCleanedByItsMode)
{
    using enum EditBox::InputMode;
    const struct {
        EditBox::InputMode mode;
        std::string typed, kept;
    } cases[] = {
        {SingleLine, "Hanabiko", "Hanab"}, {SingleLine, "é🎆みか é!", "みか !"}, {SingleLine, "\u3000a b\u3000", "a b"},
        {SingleLine, " \u3000 ", ""},      {Decimal, "12.345678", "1234"},      {Numeric, "1234567", "1234567"},
    };
    for (const auto& [mode, typed, kept] : cases) {
        auto* dialog = scene()->add<DialogInputText>();
        dialog->setup(mode, 5, false);
        dialog->openDialog();
        unroll();
        enter(typed);
        EXPECT_EQ(dialog->getEnteredText(), kept) << typed;
        EXPECT_EQ(text("pq_Password"), kept);
        // Removed so that the paths of the next case find the new dialog.
        dialog->removeFromParent();
    }
    // The byte 0xFF cannot occur in UTF-8, so this text cannot be decoded, and it comes back
    // unchanged.
    EXPECT_EQ(DialogInputText::removeInvalidCharCode("ab\xff", 1, 1), "ab\xff");
    EXPECT_EQ(DialogInputText::removeInvalidCharCode("é", 99, 1), "é");
}

TEST_F(AccountDialogs, OnlyANewNameCanBeDecided)
{
    AccountData::getInstance()->getUserData().name = "Mika";
    std::vector<std::string> decided;
    auto* rename = show(DialogUserInformationRename::create());
    rename->setup(&lock, [&](const std::string& name) { decided.push_back(name); }, {});
    rename->openDialog();
    unroll();

    // The first two entries are blank and "Mika " equals the present name once trimmed, so these
    // three are refused. The last is cut to ten characters, "Mika the G", and decided. The lock
    // has to be free after a refusal too, or the next entry could not be tapped.
    for (const char* typed : {"", "  ", "Mika ", "Mika the Great"}) {
        enter(typed);
        tap(node("pq_Button2/Button"));
        EXPECT_FALSE(lock.getIsTouch());
    }
    EXPECT_EQ(decided, std::vector<std::string>{"Mika the G"});
    EXPECT_FALSE(node("EditBox")->isVisibleInTree());
}

TEST_F(AccountDialogs, TheInquiryNumberIsCopiedOrTakenAlong)
{
    // The tag name of the account is the inquiry number that the copy button puts on the
    // clipboard.
    AccountData::getInstance()->setTagName("T-42");
    bool inquired = false;
    auto* dialog = scene()->add<DialogInquiryNumber>();
    dialog->setup([&] { inquired = true; });
    dialog->openScrollDialog();
    unroll();

    tap(node("IDCopyButton/Button"));
    EXPECT_EQ(NativeBridge::getClipBoardString(), "T-42");
    // Copying left the dialog open, so this button can still be tapped. It runs the callback and
    // takes the dialog out of the scene.
    tap(node("pq_InquiryButton/Button"));
    EXPECT_TRUE(inquired);
    EXPECT_EQ(scene()->getChildCount(), 0u);
}

TEST_F(AccountDialogs, ThePurchaseSummaryShowsItsAmounts)
{
    auto* dialog = scene()->add<DialogUserInformationPurchase>();
    dialog->setup();
    // The three amounts go to the free, compensation and total fields in this order.
    dialog->renew(30, 1200, 1230);
    dialog->openScrollDialog();
    unroll();
    EXPECT_EQ(text("pq_FreeNum") + " " + text("pq_CompensationNum") + " " + text("pq_TotalNum"), "30 1200 1230");
    tap(node("pq_OkButton/Button"));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(AccountDialogs, EveryLocalPageLoadsAndCanThenBeClosed)
{
    // Pairs a member function that loads a page with words that the loaded page must contain.
    const std::pair<void (DialogWebView::*)(), const char*> pages[] = {{&DialogWebView::setParamTerms, "Your account"},
                                                                       {&DialogWebView::setParamLicenses, "FreeType"},
                                                                       {&DialogWebView::setParamKessai, "prepaid"},
                                                                       {&DialogWebView::setParamActOnSpec, "Returns"}};
    for (const auto& [showPage, words] : pages) {
        DialogWebView* dialog = ui::openForOneUse(ui::addDialog<DialogWebView>(scene(), ui::DialogLock::own()));
        // This address is not one of the local pages: the call returns false and the dialog is
        // left without a page.
        EXPECT_FALSE(dialog->setParamFromURL_TYPE(URL_HELP_TOP));
        unroll();
        // Without a page neither the back key nor a tap outside closes the dialog. Once a page is
        // loaded, the same key does and the dialog leaves the scene.
        pressBack();
        tap({320, 1120});
        ASSERT_EQ(scene()->getChildCount(), 1u) << "closed without a page";

        (dialog->*showPage)();
        // The page text is read two frames after the request.
        stepFrames(2);
        EXPECT_NE(text("Page").find(words), std::string::npos);
        pressBack();
        EXPECT_EQ(scene()->getChildCount(), 0u);
    }
}

TEST_F(AccountDialogs, ThePageCloseButtonStaysSilentUntilItCanClose)
{
    GameApp::getSoundManager()->initialize("sound/", "ORVN");
    SoundUtils::setupMenuMode("", false);
    DialogWebView* dialog = ui::openForOneUse(ui::addDialog<DialogWebView>(scene(), ui::DialogLock::own()));
    unroll();
    // A player for the cancel sound exists once that sound has been played. The refused tap is
    // therefore tested first, while there is none yet.
    const auto cancelHeard = [] { return SoundUtils::getSePlayer(SE_SYS_CANSEL) != nullptr; };
    tap(node("CloseButton"));
    EXPECT_EQ(scene()->getChildCount(), 1u) << "closed without a page";
    EXPECT_FALSE(cancelHeard());

    dialog->setParamTerms();
    stepFrames(2);
    tap(node("CloseButton"));
    EXPECT_EQ(scene()->getChildCount(), 0u);
    EXPECT_TRUE(cancelHeard());
}

TEST_F(AccountDialogs, APageWithoutAWayToCloseItStillKeepsTheBackKey)
{
    bool screenHeard = false;
    // The listener of the screen behind would take the key if the dialog let it through.
    NodeUtils::addEventListenerBackKey(scene(), [&] { return screenHeard = true; });
    auto* dialog = scene()->add<DialogWebView>();
    // Outside taps and the close button are both switched off, so nothing is left that could close
    // the dialog, yet it must still swallow the back key.
    dialog->setOutsideClose(false);
    dialog->setEnabledCloseButton(false);
    dialog->setup();
    dialog->setParamTerms();
    dialog->openDialog();
    unroll();
    pressBack();
    tap({320, 1120});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(screenHeard);
}

TEST_F(AccountDialogs, DownloadSizesHaveOneDecimalAndAreNeverZero)
{
    // 0.04 would be written as 0.0 with one decimal and is raised to 0.1, while 12.345 becomes
    // 12.3.
    scene()->add<DialogTitleDownloadCheck>()->setup(false, 0.04f, 12.345f, {}, {});
    EXPECT_EQ(text("file_size_normal/num"), "0.1MB");
    EXPECT_EQ(text("file_size_all/num"), "12.3MB");
}

TEST_F(AccountDialogs, TheMaintenanceNoticeIsSplitFromItsTimeAndScrollsWhenLong)
{
    std::string longNotice;
    for (int line = 0; line < 30; ++line)
        longNotice += "Closed. ";
    // Thirty times eight characters, doubled to 480, which is more than the view can show at once.
    longNotice += longNotice;
    const struct {
        std::string sent, notice, time;
        // The first separator splits the notice from the time. A second one is not split again, so
        // "9:00/@-@/x" stays whole as the time.
        bool scrolls;
    } cases[] = {{"Closed", "Closed", "", false}, {longNotice + "/@-@/9:00/@-@/x", longNotice, "9:00/@-@/x", true}};

    for (const auto& [sent, notice, time, scrolls] : cases) {
        scene()->add<DialogTitleMaintenanceInfomation>()->setup(sent);
        unroll();
        EXPECT_EQ(text("ScrollView/Text"), notice);
        EXPECT_EQ(text("time/num"), time);
        const auto* view = scene()->find<ScrollView>("//ScrollView");
        // The inner area is higher than the view for the long notice and not for the short one.
        EXPECT_EQ(view->getInnerSize().height > view->getContentSize().height, scrolls);
        EXPECT_GT(node("ScrollView/Text")->getBoundingBox().origin.y, 0);
        tap({320, 1100});
        EXPECT_EQ(scene()->getChildCount(), 0u);
    }
}

}  // namespace

namespace {

TEST_F(AccountDialogs, TitlesStandTwoToARowAndOnlyAnotherOneCanBeWorn)
{
    AccountData::getInstance()->setTitleIdList({1, 2, 3, 4, 5});
    // Title 3 is worn, which is index 2 in the list 1 to 5.
    AccountData::getInstance()->getUserData().degree = 3;
    std::vector<int32_t> worn;
    auto* dialog = scene()->add<DialogUserInformationTitleSelect>();
    dialog->setup([&](int32_t title) { worn.push_back(title); });
    dialog->openScrollDialog();
    unroll();

    const Vec2 first = dialog->calculateListElementPosition(0);
    const Vec2 second = dialog->calculateListElementPosition(1);
    const Vec2 fifth = dialog->calculateListElementPosition(4);
    EXPECT_EQ(fifth.x, first.x);
    // Two to a row, index 0 stands in the first row, 2 in the second and 4 in the third, so index
    // 4 lies two row heights below index 0.
    EXPECT_EQ(first.y - fifth.y, 2 * (first.y - dialog->calculateListElementPosition(2).y));
    EXPECT_GT(second.x, first.x);
    EXPECT_EQ(dialog->getCurrentTitleListIndex(), 2);
    EXPECT_FALSE(dialog->isDecideEnabled());
    // The button is tinted half dark while the chosen title is the one already worn.
    EXPECT_EQ(node("pq_OkButton")->getColor(), (Rgb{127, 127, 127}));

    tap(node("pq_OkButton/OkButton"));
    EXPECT_TRUE(worn.empty());
    // Index 7 lies outside the list of five and is ignored. Index 4 is accepted and stands for
    // title 5, the value handed to the callback.
    dialog->setCurrentTitleListIndex(7);
    EXPECT_EQ(dialog->getCurrentTitleListIndex(), 2);
    dialog->setCurrentTitleListIndex(4);
    EXPECT_TRUE(dialog->isDecideEnabled());
    tap(node("pq_OkButton/OkButton"));
    EXPECT_EQ(worn, std::vector<int32_t>{5});
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace

namespace {

TEST_F(AccountDialogs, TheFirstNameIsAskedAgainAfterChangingItAndTheBackKeyLeavesWithoutOne)
{
    ServerAPICall call;
    bool named = false;
    auto* entry = DialogSetUserName::create();
    entry->initWithServerAPICall(&call, [&] { named = true; });
    show(entry);
    unroll();

    enter("Mika");
    tap(node("pq_Button2/Button"));
    unroll();
    EXPECT_NE(text("pq_Text").find("Mika"), std::string::npos);
    // The first button of the confirmation goes back to the input, which must not keep the earlier
    // name.
    tap(node("pq_Button1/Button"));
    unroll();
    EXPECT_EQ(text("pq_Password"), "") << "the input starts empty again";
    EXPECT_EQ(entry->getChildCount(), 1u);

    // Leaving by the back key neither runs the callback nor leaves a server call under way.
    pressBack();
    stepFrames(1);
    EXPECT_EQ(scene()->getChildCount(), 0u);
    EXPECT_FALSE(named);
    EXPECT_FALSE(call.isConnecting());
}

}  // namespace

namespace {

TEST_F(AccountDialogs, ATitleDialogTellsItsOwnerThatItClosedAndThenGoes)
{
    int closings = 0;
    auto* window = scene()->add<DialogTitleMaintenanceInfomation>();
    window->setup("Closed");
    window->setClosedCallback([&] { ++closings; });
    unroll();
    tap({320, 1100});
    // Time passes after the tap so that a second run of the callback would be counted as well.
    unroll();
    EXPECT_EQ(closings, 1) << "the title sends its first call again once the notice is gone";
    EXPECT_EQ(scene()->getChildCount(), 0u);
}

}  // namespace
