#include "data/account/AccountData.h"
#include "journeys/runner/SceneNames.h"
#include "journeys/runner/Session.h"
#include "journeys/runner/Step.h"
#include "journeys/runner/TestScene.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "parts/title/DateChange.h"
#include "shell/scene/CustomSceneManager.h"
#include "support/LoginChain.h"

namespace journey {
namespace {

/// What the boot and title scenes would have asked the server, if the device has an account. The day's login itself
/// is left out, so that no login bonus comes; the inquiry number that it brings is kept as an earlier login left it.
void logIn(Session& session)
{
    const std::string device = HttpContext::getInstance()->getUUID();
    if (device.empty())
        return;
    ServerAPICall call;
    support::mustSend(call, PostDataKVS_gameStart());
    support::mustSend(call, PostDataKVS_getGameParam());
    support::runLoginChain(call);
    support::mustSend(call, PostDataKVS_transferUserInfo());
    support::mustSend(call, PostDataKVS_getAllUserData());
    AccountData::getInstance()->setTagName(session.accountValue(device, "tag_name"));
    updateDateCheckTime(loginCheckTime());  // as the title notes the day of the login
}

void startWith(Session& session, std::function<void()> showScene)
{
    session.skipBoot([&session, showScene] {
        logIn(session);
        showScene();
    });
}

void goToScene(eSceneID id)
{
    if (!CustomSceneManager::getInstance()->toReplaceScene(id))
        throw Failure("scene {} could not be made", sceneName(id));
}

const Step startTest("start test NAME", Step::Kind::Setting, [](Session& session, const Arguments& args) {
    startWith(session, std::bind(TestScene::show, args.text(0)));
});

const Step startScene("start scene NAME", Step::Kind::Setting, [](Session& session, const Arguments& args) {
    startWith(session, std::bind(goToScene, sceneNamed(args.text(0))));
});

const Step startBoot("start boot", Step::Kind::Setting,
                     [](Session& session, const Arguments&) { session.skipBoot(nullptr); });

const Step goTest("go test NAME", [](Session& session, const Arguments& args) {
    TestScene::show(args.text(0));
    session.runFrames(1);
});

const Step goScene("go scene NAME", [](Session& session, const Arguments& args) {
    goToScene(sceneNamed(args.text(0)));
    session.runFrames(1);
});

}  // namespace
}  // namespace journey
