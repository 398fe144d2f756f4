/*
 * Plays a stage through to its result scene without a battle being fought. Three requests go
 * through one shared ServerAPICall, and the callback of each starts the next: begin, user data,
 * end. The begin's answer fills a StageSettingData, which generates the controller; that
 * controller is then given its turns, skills and cleared result by hand, and travels with the
 * end's answer to the result scene. If the begin or the end gets no response, the chain stops and
 * the status text says so.
 */
#include "battle/engine/controller/StageController.h"
#include "battle/engine/controller/StageSettingData.h"
#include "battle/engine/requests/StageEndRequests.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "journeys/runner/TestScene.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/StageBeginRequests.h"
#include "parts/result/ResultSettingData.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr const char* FONT = "fonts/Display.ttf";
/// The fourth stage of the first area: a veteran has its first star only, and two bosses to fight.
constexpr int32_t STAGE_ID = 104;
constexpr int32_t TURNS_TAKEN = 3;
constexpr int32_t SKILLS_USED = 2;

/// Plays the stage on the server as a won battle would report it, in three turns with two skills, and opens the
/// result scene with the answer, as the battle's end does. The result goes back to home.
class StageResultStand : public Node {
public:
    bool init() override
    {
        add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
        _status = Text::create("Playing the stage", FONT, 28);
        _status->setName("Status");
        _status->setPosition(320, 980);
        addChild(_status);
        _call.setParentNode(this, 100);
        scheduleOnce("begin", 0, [this] { _begin(); });
        return true;
    }

private:
    void _begin()
    {
        // A team number of 0 or below becomes 1, while 3 stays 3. The request and the setting get
        // the same value, so both speak of one team.
        const int32_t teamNo = std::max(AccountData::getInstance()->getCurrentTeamNo(), 1);
        PostDataKVS_beginStage record;
        record.m_stage_id = STAGE_ID;
        record.team_no = teamNo;
        // Made here and not left to send, because it is needed twice: it goes out with the begin
        // request and is kept in the setting as mBeginNonce.
        const int64_t nonce = HttpContext::getInstance()->makeNonceValue();
        _call.setPostData(&record);
        _call.setCallback(
            [this, nonce, teamNo](HttpClient*, HttpResponse* response) {
                if (!response)
                    return _status->setString("The stage did not begin");
                _setting = StageSettingData::create();
                _setting->mStageID = STAGE_ID;
                _setting->mGameMode = eGameMode::Normal;
                _setting->mTeamNo = teamNo;
                _setting->mBeginNonce = nonce;
                // Taken out of _call before _refresh runs, since the next request reuses that
                // object.
                _setting->mBeginResponse = _call.getResponseData().get("response");
                // The fields above are filled first because the controller is generated from them.
                // On failure the chain ends here, so _win, which dereferences mController, is not
                // reached.
                if (!_setting->genStageController())
                    return _status->setString("The stage cannot be played");
                _refresh();
            },
            0);
        _call.send(0, nonce);
    }

    /// The account takes what the begin charged, as it does before every battle.
    void _refresh()
    {
        PostDataKVS_getFreqUsedUserData record;
        _call.setPostData(&record);
        _call.setCallback([this](HttpClient*, HttpResponse*) { _win(*_setting->mController); }, 0);
        _call.send(0, 0);
    }

    void _win(StageController& controller)
    {
        // The accessor returns a reference, so this assignment writes into the controller itself.
        controller.getCurrentTurnCountRef() = TURNS_TAKEN;
        // Takes the first row of the skill table, which must not be empty; the loop records that
        // same skill twice.
        const SkillDataBase* skill = &ConstData::getInstance()->tables().skills.front();
        for (int32_t use = 0; use < SKILLS_USED; ++use)
            controller.addRecord_Skill(skill);
        controller.progress.result = eStageResult::Cleared;

        PostDataKVS_endStage record;
        // Reads the controller, so turns, skills and result have to be in place by now.
        record.setup(&controller);
        _call.setPostData(&record);
        _call.setCallback(
            [this](HttpClient*, HttpResponse* response) {
                if (!response)
                    return _status->setString("The stage did not end");
                Ref<ResultSettingData> result = ResultSettingData::create();
                result->mController = _setting->mController;
                result->backSceneId = SCENE_HOME;
                result->endStageResponse = _call.getResponseData().get("response");
                CustomSceneManager::getInstance()->setTransitionMode(TRANSITION_FADE);
                // Receives a raw pointer; the local Ref keeps the result data alive for the length
                // of the call.
                CustomSceneManager::getInstance()->toReplaceScene(SCENE_RESULT, nullptr, result.get());
            },
            0);
        _call.send(0);
    }

    ServerAPICall _call;
    // A member because it has to outlive the callbacks: the begin's callback fills it, and the two
    // later ones read its controller.
    Ref<StageSettingData> _setting;
    Text* _status = nullptr;
};

const journey::TestScene stageResult("stage-result", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<StageResultStand>();
});

}  // namespace
