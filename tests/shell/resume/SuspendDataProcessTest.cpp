/*
 * Takes the resume dialog through its paths: opening on a snapshot, declining it, choosing what a
 * resume fetches first, and reading a stored snapshot back. setup() either receives the snapshot
 * or, without an argument, loads it from the preferences through SuspendDataManager. The dialog is
 * opened only after it has its server call and setup() has accepted the snapshot.
 */
#include "shell/resume/SuspendDataProcess.h"

#include "base/app/SingletonSlot.h"
#include "base/platform/UserPreferences.h"
#include "battle/engine/suspend/StageSaveData.h"
#include "battle/engine/suspend/SuspendDataManager.h"
#include "engine/services/Clock.h"
#include "engine/services/Misses.h"
#include "support/EngineTest.h"
#include "support/ServerLink.h"

#include <gmock/gmock.h>

namespace {

using Request = SuspendDataProcess::Request;

class ResumeOffer : public support::EngineTest, public support::ServerLink {
protected:
    ResumeOffer()
    {
        signIn();
        call.setParentNode(scene(), 0);
        snapshot.mStage.mNo = 101;
        snapshot.mEventID = 7;
    }

    // Passes the snapshot in directly, so no SuspendDataManager has to be set up here. Sixty
    // frames let the opening run before a button is used.
    SuspendDataProcess* open()
    {
        auto* dialog = show(SuspendDataProcess::create());
        dialog->setServerAPICall(&call);
        EXPECT_TRUE(dialog->setup(snapshot));
        dialog->openDialog();
        stepFrames(60);
        return dialog;
    }

    StageSaveData snapshot;
};

}  // namespace

TEST_F(ResumeOffer, AskWhetherToGoBackAndGiveUpOnTheServer)
{
    // The reference keeps the dialog alive once it has left the scene; the last check still asks
    // it for its parent.
    engine::Ref<SuspendDataProcess> dialog = open();
    EXPECT_THAT(engine::Misses::take(), testing::IsEmpty());
    EXPECT_TRUE(dialog->isVisible());

    dialog->onCloseButton();
    settle(call);
    stepFrames();
    EXPECT_EQ(server->faults().countRequests("stageGiveUp"), 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(ResumeOffer, WhatTheYesButtonFetchesFirstDependsOnTheBattle)
{
    // Three of these modes need one request before the battle can go on; the other two need none
    // and give an empty list.
    const struct {
        eGameMode mode;
        std::vector<int32_t> requests;
    } cases[] = {
        {eGameMode::Live, {static_cast<int32_t>(Request::LiveUserData)}},
        {eGameMode::EndContents, {static_cast<int32_t>(Request::RankedUserData)}},
        {eGameMode::Advent, {static_cast<int32_t>(Request::AdventJoinState)}},
        {eGameMode::HiRate, {}},
        {eGameMode::Normal, {}},
    };
    for (const auto& [mode, requests] : cases) {
        snapshot.mStage.mGameMode = mode;
        EXPECT_EQ(SuspendDataProcess::requestsForResume(snapshot), requests) << static_cast<int32_t>(mode);
    }
}

TEST_F(ResumeOffer, NothingToSendCompletesAtOnce)
{
    SuspendDataProcess* dialog = open();
    int completed = 0;
    dialog->startConnection([&] { ++completed; }, {});
    // Neither 4 nor -1 leads to a request, yet the completion still runs. No frame is stepped
    // before the count, so both calls complete within startConnection itself.
    dialog->startConnection([&] { ++completed; }, {4, -1});
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(server->faults().countRequests("stageGiveUp"), 0);
}

TEST_F(ResumeOffer, OnlyAWholeFreshSnapshotIsOfferedAndDecliningForgetsIt)
{
    SingletonSlot<SuspendDataManager> storage;
    storage.emplace();
    UserPreferences& preferences = *UserPreferences::getInstance();
    // Stores the text together with the present time, so that age is no reason to refuse it.
    const auto store = [&](const std::string& text) {
        preferences.setStringForKey("savedata", text);
        preferences.setStringForKey("savetime", std::to_string(engine::Clock::unixMilliseconds()));
    };
    EXPECT_FALSE(SuspendDataProcess::create()->setup()) << "nothing stored";
    // The text breaks off in the middle of an object. Refusing it also clears the storage, so the
    // same damaged text isn't met again.
    store("{\"SuspendData\": {\"mStage\": ");
    EXPECT_FALSE(SuspendDataProcess::create()->setup()) << "a damaged snapshot";
    EXPECT_FALSE(storage->isExistStorageData());

    store(snapshot.toString());
    auto* dialog = show(SuspendDataProcess::create());
    dialog->setServerAPICall(&call);
    ASSERT_TRUE(dialog->setup());
    // isExistData() asks for the snapshot that setup() has loaded into the manager,
    // isExistStorageData() for the one in the preferences.
    ASSERT_TRUE(storage->isExistData());
    EXPECT_EQ(storage->getData()->mStage.mNo, 101);
    dialog->openDialog();
    stepFrames(60);
    EXPECT_THAT(engine::Misses::take(), testing::IsEmpty());

    // Forgotten as the give-up goes out: a game ended before the answer offers the battle no more.
    dialog->onCloseButton();
    EXPECT_FALSE(storage->isExistStorageData());
    settle(call);
    stepFrames();
    EXPECT_EQ(server->faults().countRequests("stageGiveUp"), 1);
    // The answer to the give-up doesn't bring the stored snapshot back.
    EXPECT_FALSE(storage->isExistStorageData());
}
