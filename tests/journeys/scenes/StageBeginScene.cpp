#include "battle/engine/controller/StageSettingData.h"
#include "data/account/AccountData.h"
#include "journeys/runner/TestScene.h"
#include "net/call/ServerAPICall.h"
#include "net/connection/HttpContext.h"
#include "net/requests/AccountRequests.h"
#include "net/requests/EventRequests.h"
#include "net/requests/StageBeginRequests.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr const char* FONT = "fonts/Display.ttf";
constexpr int32_t STAGE_ID = 101;
/// The first of the map's stages with two bosses.
constexpr int32_t TWO_BOSS_STAGE_ID = 104;
/// A stage whose first boss hits the team in the first turn and lowers its attack for two turns in the second.
constexpr int32_t HINDERING_BOSS_STAGE_ID = 106;
/// The sample's events, which run from January to March 2026. A descent or a live event plays only its own stages.
constexpr int32_t LIVE_EVENT_ID = 901;
constexpr int32_t ADVENT_EVENT_ID = 903;
constexpr int32_t ADVENT_STAGE_ID = 9001;
constexpr int32_t LIVE_STAGE_ID = 9501;
/// The ranked battle's stage of the lowest classes; its opponent is the first of the offer that it asks for first.
constexpr int32_t RANKED_STAGE_ID = 9401;
constexpr int32_t RANKED_OPPONENT_NO = 1;
constexpr int32_t BEGIN_SLOT = 0;
constexpr int32_t USER_DATA_SLOT = 1;

/// Begins the sample's first stage in a mode on the server and opens the battle with the answer, as the stage's
/// set-up would. "stage-begin" plays it as a stage of the map at once; "stage-modes" lets the journey choose.
class StageBeginStand : public Node {
public:
    explicit StageBeginStand(bool chooses, int32_t stageId = STAGE_ID) : _chooses(chooses), _stageId(stageId) {}

    bool init() override
    {
        add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
        _status = Text::create(_chooses ? "Choose a mode" : "Beginning the stage", FONT, 28);
        _status->setName("Status");
        _status->setPosition(320, 980);
        addChild(_status);
        _call.setParentNode(this, 100);
        _buttons.setTouchManager(&_lock);
        if (!_chooses) {
            scheduleOnce("begin", 0, [this] { _begin(eGameMode::Normal); });
            return true;
        }
        float y = 820;
        for (const auto& [title, mode] : {std::pair{"Map", eGameMode::Normal},
                                          {"Live", eGameMode::Live},
                                          {"Descent", eGameMode::Advent},
                                          {"Tower", eGameMode::Tower},
                                          {"Ranked", eGameMode::EndContents}}) {
            _addButton(title, {320, y},
                       [this, mode] { mode == eGameMode::EndContents ? _askOpponents() : _begin(mode); });
            y -= 120;
        }
        return true;
    }

private:
    void _addButton(const std::string& title, Vec2 position, std::function<void()> action)
    {
        Button* button = Button::create("ui/button/violet.png");
        button->setName(title);
        button->setInsets({36, 0, 36, 0});
        button->setFixedSize({264, 72});
        button->setPosition(position);
        Text* label = Text::create(title, FONT, 28);
        label->setPosition(132, 38);
        button->addChild(label);
        addChild(button);
        _buttons.wire(button, std::move(action));
    }

    /// The begin request of the mode; each names the event it belongs to.
    std::unique_ptr<PostDataKVS_Interface> _record(eGameMode mode, int32_t teamNo, int32_t& eventId) const
    {
        eventId = -1;
        if (mode == eGameMode::Live) {
            auto live = std::make_unique<PostDataKVS_liveBeginStage>();
            live->m_stage_id = _stageOf(mode);
            live->team_no = teamNo;
            live->event_id = eventId = LIVE_EVENT_ID;
            return live;
        }
        std::unique_ptr<PostDataKVS_beginStage> record;
        if (mode == eGameMode::Advent) {
            auto advent = std::make_unique<PostDataKVS_adventBeginStage>();
            advent->event_id = eventId = ADVENT_EVENT_ID;
            record = std::move(advent);
        } else if (mode == eGameMode::EndContents) {
            auto ranked = std::make_unique<PostDataKVS_battleBeginStage>();
            ranked->opponent_no = RANKED_OPPONENT_NO;
            record = std::move(ranked);
        } else {
            record = std::make_unique<PostDataKVS_beginStage>();
        }
        record->m_stage_id = _stageOf(mode);
        record->team_no = teamNo;
        return record;
    }

    int32_t _stageOf(eGameMode mode) const
    {
        if (mode == eGameMode::EndContents)
            return RANKED_STAGE_ID;
        if (mode == eGameMode::Advent)
            return ADVENT_STAGE_ID;
        return mode == eGameMode::Live ? LIVE_STAGE_ID : _stageId;
    }

    /// The ranked battle plays against an opponent of the server's offer.
    void _askOpponents()
    {
        PostDataKVS_battleGetOpponent opponents;
        opponents.m_stage_id = RANKED_STAGE_ID;
        _call.setPostData(&opponents);
        _call.setCallback([this](HttpClient*, HttpResponse*) { _begin(eGameMode::EndContents); }, BEGIN_SLOT);
        _call.send(BEGIN_SLOT, 0);
    }

    void _begin(eGameMode mode)
    {
        const int32_t teamNo = std::max(AccountData::getInstance()->getCurrentTeamNo(), 1);
        int32_t eventId = -1;
        const std::unique_ptr<PostDataKVS_Interface> record = _record(mode, teamNo, eventId);
        const int64_t nonce = HttpContext::getInstance()->makeNonceValue();
        _call.setPostData(record.get());
        _call.setCallback(
            [this, nonce, teamNo, mode, eventId](HttpClient*, HttpResponse* response) {
                if (!response) {
                    _status->setString("The stage did not begin");
                    return;
                }
                engine::Ref<StageSettingData> setting = StageSettingData::create();
                setting->mStageID = _stageOf(mode);
                setting->mGameMode = mode;
                setting->mEventID = eventId;
                setting->mEnemyUserIndex = mode == eGameMode::EndContents ? 0 : -1;
                setting->mTeamNo = teamNo;
                setting->mBeginNonce = nonce;
                setting->mBeginResponse = _call.getResponseData().get("response");
                if (!setting->genStageController()) {
                    _status->setString("The stage cannot be played");
                    return;
                }
                _refreshAccount(setting);
            },
            BEGIN_SLOT);
        _call.send(BEGIN_SLOT, nonce);
    }

    /// As the stage's set-up does, takes in what the begin cost (the stamina, and with it the status bar's
    /// countdown) before the battle opens; the battle opens even when the refresh fails.
    void _refreshAccount(engine::Ref<StageSettingData> setting)
    {
        PostDataKVS_getFreqUsedUserData userData;
        _call.setPostData(&userData);
        _call.setCallback(
            [setting](HttpClient*, HttpResponse*) {
                CustomSceneManager::getInstance()->toReplaceScene(SCENE_STAGE, nullptr, setting.get());
            },
            USER_DATA_SLOT);
        _call.send(USER_DATA_SLOT, 0);
    }

    const bool _chooses;
    const int32_t _stageId;
    ServerAPICall _call;
    TouchManager _lock;
    ButtonGroup _buttons;
    Text* _status = nullptr;
};

const journey::TestScene stageBegin("stage-begin", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<StageBeginStand>(false);
});

const journey::TestScene twoBossStage("two-boss-stage", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<StageBeginStand>(false, TWO_BOSS_STAGE_ID);
});

const journey::TestScene hinderingBossStage("hindering-boss-stage", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<StageBeginStand>(false, HINDERING_BOSS_STAGE_ID);
});

const journey::TestScene stageModes("stage-modes", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<StageBeginStand>(true);
});

}  // namespace
