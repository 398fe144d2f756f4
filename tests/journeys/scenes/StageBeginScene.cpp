#include "battle/engine/controller/StageSettingData.h"
#include "data/account/AccountData.h"
#include "journeys/runner/TestScene.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/StageBeginRequests.h"
#include "shell/app/GameApp.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr const char* FONT = "fonts/Display.ttf";
constexpr int32_t STAGE_ID = 101;

/// Begins a stage of the map on the server and opens the battle with the answer, as the stage's set-up would.
class StageBeginStand : public Node {
public:
    bool init() override
    {
        add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
        _status = Text::create("Beginning the stage", FONT, 28);
        _status->setName("Status");
        _status->setPosition(320, 568);
        addChild(_status);
        _call.setParentNode(this, 100);
        scheduleOnce("begin", 0, [this] { _begin(); });
        return true;
    }

private:
    void _begin()
    {
        PostDataKVS_beginStage record;
        record.m_stage_id = STAGE_ID;
        record.team_no = std::max(AccountData::getInstance()->getCurrentTeamNo(), 1);
        const int64_t nonce = HttpContext::getInstance()->makeNonceValue();
        _call.setPostData(&record);
        _call.setCallback(
            [this, nonce, teamNo = record.team_no](HttpClient*, HttpResponse* response) {
                if (!response) {
                    _status->setString("The stage did not begin");
                    return;
                }
                engine::Ref<StageSettingData> setting = StageSettingData::create();
                setting->mStageID = STAGE_ID;
                setting->mTeamNo = teamNo;
                setting->mBeginNonce = nonce;
                setting->mBeginResponse = _call.getResponseData().get("response");
                if (!setting->genStageController()) {
                    _status->setString("The stage cannot be played");
                    return;
                }
                GameApp::getSceneManager()->toReplaceScene(SCENE_STAGE, nullptr, setting.get());
            },
            0);
        _call.send(0, nonce);
    }

    ServerAPICall _call;
    Text* _status = nullptr;
};

const journey::TestScene stageBegin("stage-begin", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<StageBeginStand>();
});

}  // namespace
