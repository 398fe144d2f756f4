/*
 * Shows the multiplayer error window for a known and for unknown result codes, and checks its
 * words, its retry button and how it closes. The window is looked up by its fixed name under the
 * scene, so a null result means that it has closed.
 */
#include "engine/widgets/Text.h"
#include "session/NetworkLogic.h"
#include "support/GameTest.h"

namespace {

using PhotonErrorWindow = support::GameTest;

std::string shownText(const engine::Node* dialog)
{
    const auto* text = dynamic_cast<const engine::Text*>(dialog->find("//pq_Text"));
    return text ? text->getShownText() : "";
}

TEST_F(PhotonErrorWindow, AKnownCodeOffersItsRetryAndAnyOtherOnlyItsNumber)
{
    int32_t retries = 0;
    NetworkLogic::showPhotonErrorWindow(scene(), 32765, [&] { ++retries; });
    engine::Node* dialog = scene()->getChildByName(NetworkLogic::ERROR_DIALOG_NAME);
    ASSERT_NE(dialog, nullptr);
    // A known code is added to 100000, so 32765 reads 132765. An unknown one leaves 100000 there
    // and appears only in the first line.
    EXPECT_EQ(shownText(dialog), "The room is full.\n[ResultCode:-1(132765)]");
    stepSeconds(0.5f);
    tap(dialog->find("//pq_Button2/Button"));
    EXPECT_EQ(retries, 1);
    stepFrames(1);
    EXPECT_EQ(scene()->getChildByName(NetworkLogic::ERROR_DIALOG_NAME), nullptr) << "the decision closes it";

    NetworkLogic::showPhotonErrorWindow(scene(), 1028, [&] { ++retries; });
    dialog = scene()->getChildByName(NetworkLogic::ERROR_DIALOG_NAME);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shownText(dialog), "MultiPlay ErrorCode=1028\n[ResultCode:-1(100000)]");
    NetworkLogic::showPhotonErrorWindow(scene(), 32759, [&] { ++retries; });
    // The same pointer as before shows that a second error reuses the open window instead of
    // stacking another.
    EXPECT_EQ(scene()->getChildByName(NetworkLogic::ERROR_DIALOG_NAME), dialog) << "one window, set up again";
    EXPECT_EQ(shownText(dialog), "MultiPlay ErrorCode=32759\n[ResultCode:-1(100000)]");
    stepSeconds(0.5f);
    tap(dialog->find("//pq_Button1/Button"));
    stepFrames(1);
    // Still 1 from the first window, although each call passed a retry callback.
    EXPECT_EQ(retries, 1) << "no retry for an unknown code";
    EXPECT_EQ(scene()->getChildByName(NetworkLogic::ERROR_DIALOG_NAME), nullptr);

    NetworkLogic::showPhotonErrorWindow(nullptr, 32765, [&] { ++retries; });  // nowhere to show it
}

}  // namespace
