/*
 * Checks the title screen: the saved player number, the steps planned for connecting, the handling
 * of the device's uuid and the back key. Tests that need the screen go through enterTitle, while
 * saving and step planning are tried directly. Preferences, HttpContext and AccountData are shared
 * singletons, so each test sets the values it depends on before the call that reads them.
 */
#include "screens/title/TitleLayer.h"

#include "base/platform/UserPreferences.h"
#include "data/account/AccountData.h"
#include "engine/services/WorkerThread.h"
#include "host/desktop/DesktopJava.h"
#include "net/connection/HttpContext.h"
#include "parts/title/DateChange.h"
#include "shell/scene/CustomSceneManager.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using Step = TitleLayer::eConnectionStep;

namespace {

constexpr int64_t HOUR = 3600;

class Title : public support::GameTest {
protected:
    TitleLayer* enterTitle()
    {
        CustomSceneManager::getInstance()->toReplaceScene(SCENE_TITLE);
        const auto shown = [this] { return scene()->tryFind<TitleLayer>("//TitleLayer"); };
        // Waits for the worker threads on every step, so that loading done there is finished
        // before the layer is looked for. The extra second lets the screen settle.
        EXPECT_TRUE(stepUntil([&] {
            engine::WorkerThread::waitForAll();
            return shown() != nullptr;
        }));
        stepSeconds(1);
        return shown();
    }

    UserPreferences& preferences = *UserPreferences::getInstance();
};

TEST_F(Title, ThePlayersNumberIsSavedInItsOwnForm)
{
    TitleLayer::UserSaveData saved;
    saved.mAuidForDisplay = 123456789;
    ASSERT_TRUE(saved.save());
    EXPECT_EQ(preferences.getIntegerForKey("TitleUserKeyVersion"), 1);
    // The whole text is compared, spacing included, so a change in the way it is written shows up
    // here.
    EXPECT_EQ(preferences.getStringForKey("TitleUserData"),
              "{\n    \"TitleUser\": {\n        \"mAuidForDisplay\": 123456789\n    }\n}");

    const struct {
        int32_t version;
        std::string text;
        bool loads;
        int32_t number;
    } cases[] = {
        {1, R"({"TitleUser": {"mAuidForDisplay": 42}})", true, 42},
        {1, R"({"TitleUser": {}})", true, 0},
        {2, R"({"TitleUser": {"mAuidForDisplay": 42}})", false, 7},
        {1, "", false, 7},
        {1, "{\"TitleUser\": ", false, 7},
        {1, R"({"Other": 1})", false, 7},
    };
    for (const auto& [version, text, loads, number] : cases) {
        preferences.setIntegerForKey("TitleUserKeyVersion", version);
        preferences.setStringForKey("TitleUserData", text);
        TitleLayer::UserSaveData loaded;
        // Starts from 7 to tell "left alone" from "set to 0". An object without the number loads
        // as 0, while a wrong version, broken text or a missing object fails and leaves the 7.
        loaded.mAuidForDisplay = 7;
        EXPECT_EQ(loaded.load(), loads) << text;
        EXPECT_EQ(loaded.mAuidForDisplay, number) << text;
    }
}

TEST_F(Title, ShowsTheNumberInGroupsOfThreeOnceItIsKnown)
{
    TitleLayer* title = enterTitle();
    // The number is filled up to nine digits, so 5 becomes 000 000 005. Zero stands for a number
    // that is not known yet and gives no text at all.
    const struct {
        int32_t number;
        const char* shown;
    } cases[] = {{123456789, "ID 123 456 789"}, {5, "ID 000 000 005"}, {1002003, "ID 001 002 003"}, {0, ""}};
    for (const auto& [number, shown] : cases) {
        AccountData::getInstance()->getUserData().auid = number;
        EXPECT_EQ(title->getUserIDText(), shown);
    }
    EXPECT_EQ(title->getAppVersionText(), "Ver. 1.0.0");
    EXPECT_FALSE(scene()->find("//Text_ID")->isVisible());
}

TEST_F(Title, TheDailyLoginAndThePushTokenAreSentOnlyWhenDue)
{
    const std::vector<int32_t> registered = {Step::STEP_USER_DATA, Step::STEP_LOGIN_INFO, Step::STEP_DEVICE_TOKEN};
    // With no login on record the daily login is due, so all three steps stay.
    loginCheckTime() = 0;
    EXPECT_THAT(TitleLayer::plannedSteps(registered), ElementsAre(5, 6, 7));

    // 12:00 now: a login at 06:00 was today, one at 04:00 was yesterday's game day.
    const int64_t now = HttpContext::getInstance()->getServerTime();
    // The game day turns at 05:00. A login at 06:00 falls in the current day and step 6 drops out;
    // one at 04:00 falls before the turn and brings it back.
    loginCheckTime() = now - 6 * HOUR;
    EXPECT_THAT(TitleLayer::plannedSteps(registered), ElementsAre(5, 7));
    loginCheckTime() = now - 8 * HOUR;
    EXPECT_THAT(TitleLayer::plannedSteps(registered), ElementsAre(5, 6, 7));

    // Without a token step 7 has nothing to send. Numbers that are no step, 9 and -1, are dropped
    // too, and the rest keep their order. Step 6 stays because the last login is still the one at
    // 04:00.
    java().device.pushToken = "";
    EXPECT_THAT(TitleLayer::plannedSteps({0, 1, 3, 9, -1, 5, 6, 7}), ElementsAre(0, 1, 3, 5, 6));
}

TEST_F(Title, EnteringAtTheStartMakesTheNextLoginTheDaysFirst)
{
    const int64_t lastLogin = HttpContext::getInstance()->getServerTime();
    loginCheckTime() = lastLogin;
    // Only the first entry clears the login time. The second comes from the title itself and must
    // leave it alone, so the order of the two calls matters.
    enterTitle();
    EXPECT_EQ(loginCheckTime(), 0) << "entered at the start";
    loginCheckTime() = lastLogin;
    enterTitle();
    EXPECT_EQ(loginCheckTime(), lastLogin) << "entered from the title";
}

TEST_F(Title, AStrangerKeepsOnlyItsUuid)
{
    TitleLayer* title = enterTitle();
    HttpContext::getInstance()->setUUID("device-1", true);
    preferences.setIntegerForKey("terms", 1);
    preferences.setIntegerForKey("takeover", 1);
    preferences.setStringForKey("TitleUserData", "{}");

    std::string uuid = "device-1";
    // With false first the uuid survives in the context, the preferences and the variable, while
    // the terms, the takeover and the saved player data are erased.
    title->resetUUID(false, true, uuid);
    EXPECT_EQ(uuid, "device-1");
    EXPECT_EQ(HttpContext::getInstance()->getUUID(), "device-1");
    EXPECT_EQ(preferences.getStringForKey("uuid"), "device-1");
    EXPECT_EQ(preferences.getIntegerForKey("terms"), 0);
    EXPECT_EQ(preferences.getIntegerForKey("takeover"), 0);
    EXPECT_EQ(preferences.getStringForKey("TitleUserData"), "");

    // With true first a new uuid is made, saved and handed back through the same variable.
    title->resetUUID(true, true, uuid);
    EXPECT_NE(uuid, "device-1");
    EXPECT_EQ(preferences.getStringForKey("uuid"), uuid);
}

TEST_F(Title, ATakeOverWithoutAUuidIsForgotten)
{
    TitleLayer* title = enterTitle();
    HttpContext::getInstance()->setUUID("", true);
    preferences.setIntegerForKey("takeover", 1);
    // The check also tidies up: with no uuid it clears the takeover flag, and with one it leaves
    // the flag set.
    EXPECT_FALSE(title->checkIsExistUUID());
    EXPECT_EQ(preferences.getIntegerForKey("takeover"), 0);

    HttpContext::getInstance()->setUUID("device-2", true);
    preferences.setIntegerForKey("takeover", 1);
    EXPECT_TRUE(title->checkIsExistUUID());
    EXPECT_EQ(preferences.getIntegerForKey("takeover"), 1);
}

TEST_F(Title, TheBackKeyAsksBeforeLeavingTheGame)
{
    enterTitle();
    // Gives the text only if it and everything above it is visible, so a dialog that is hidden but
    // still in the scene counts as gone.
    const auto question = [this] {
        const engine::Node* text = scene()->tryFind("//pq_Text");
        return text && text->isVisibleInTree() ? text->getShownText() : "";
    };
    pressBack();
    stepSeconds(0.5f);
    EXPECT_EQ(question(), "Do you want to quit the game?");
    // A second press answers the question with no: it closes again and the title stays.
    pressBack();
    stepSeconds(0.5f);
    EXPECT_EQ(question(), "");
}

}  // namespace
