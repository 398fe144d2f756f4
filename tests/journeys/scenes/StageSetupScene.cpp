#include "data/events/LiveEventData.h"
#include "data/master/AssetObjectData.h"
#include "data/master/records/MissionRecords.h"
#include "journeys/runner/TestScene.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/EventRequests.h"
#include "parts/setup/DialogSetup.h"
#include "parts/setup/DialogStageMissionBonus.h"
#include "screens/result/ResultLayer_Base.h"
#include "ui/Ui.h"

using namespace engine;

namespace {

/// The first area of the map, as the area map hands its stages to the set-up dialog.
constexpr int32_t MAP_ID = 1;

/// An owner of the set-up dialog as the area map is: it builds the dialog once, hands it a stage and opens it.
/// "stage-setup" opens the area's first stage, "stage-setup-10" its tenth, with three bosses, and "stage-setup-advent"
/// the first stage of the sample's descent event, which runs from January to March 2026.
class StageSetupStand : public Node {
public:
    StageSetupStand(int32_t stageNumber, int32_t stageId, int32_t adventEventId = 0)
        : _stageNumber(stageNumber), _stageId(stageId), _adventEventId(adventEventId)
    {}

    bool init() override
    {
        add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
        _call.setParentNode(this, 100);
        _dialog = DialogSetup::create();
        _dialog->setTouchManager(&_lock);
        addChild(_dialog);
        _dialog->setup(0, true);
        _dialog->setServerAPICall(&_call);
        _dialog->mapId = MAP_ID;
        if (_adventEventId > 0)
            _dialog->setupStageAdvent(_adventEventId, _stageId);
        else
            _dialog->setupStage(MAP_ID, _stageNumber, _stageId);
        _dialog->openDialog();
        return true;
    }

private:
    const int32_t _stageNumber;
    const int32_t _stageId;
    const int32_t _adventEventId;
    ServerAPICall _call;
    TouchManager _lock;
    DialogSetup* _dialog = nullptr;
};

/// The live event's priced stage, as its map opens it: the event is chosen and the player's passes are read first.
class LiveStageSetupStand : public Node {
public:
    bool init() override
    {
        add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
        _call.setParentNode(this, 100);
        LiveEventData::getInstance()->currentEventId = EVENT_ID;
        PostDataKVS_getLiveUserData request;
        request.event_id = EVENT_ID;
        _call.request(request, guarded(this, [this](HttpClient*, HttpResponse*) { _open(); }));
        return true;
    }

private:
    static constexpr int32_t EVENT_ID = 901;
    static constexpr int32_t STAGE_ID = 9502;

    void _open()
    {
        _dialog = DialogSetup::create();
        _dialog->setTouchManager(&_lock);
        addChild(_dialog);
        _dialog->setup(0, true);
        _dialog->setServerAPICall(&_call);
        _dialog->mapId = MAP_ID;
        _dialog->setupStageLive(EVENT_ID, 2, STAGE_ID, nullptr);
        _dialog->openDialog();
    }

    ServerAPICall _call;
    TouchManager _lock;
    DialogSetup* _dialog = nullptr;
};

const journey::TestScene stageSetupLive("stage-setup-live", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<LiveStageSetupStand>();
});

const journey::TestScene stageSetup("stage-setup", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<StageSetupStand>(1, 101);
});

const journey::TestScene stageSetupTenth("stage-setup-10", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<StageSetupStand>(10, 110);
});

const journey::TestScene stageSetupAdvent("stage-setup-advent", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<StageSetupStand>(1, 9001, 903);
});

/// The bonus of a stage whose missions are all cleared, as the result's mission page opens it: four rewards.
const journey::TestScene missionBonus("mission-bonus", [](Layer& layer) {
    spriteFrames().loadSheet("ui/theme.plist");
    layer.add<Sprite>("ui/bg/night.png")->setPosition(320, 568);
    static const MissionRewardInfo rewards[] = {
        {.id = 1, .object_type = ServerObjectType_Disk, .num = 5},
        {.id = 2, .object_type = ServerObjectType_Chip, .num = 3000},
        {.id = 3, .object_type = ServerObjectType_Item, .object_id = 21, .num = 1},
        {.id = 4, .object_type = ServerObjectType_Item, .object_id = 1, .num = 2}};
    static const ResultItemData items[] = {{.missionReward = &rewards[0]},
                                           {.missionReward = &rewards[1]},
                                           {.missionReward = &rewards[2], .isNew = true},
                                           {.missionReward = &rewards[3]}};
    auto* bonus = layer.add<DialogStageMissionBonus>();
    bonus->setup({&items[0], &items[1], &items[2], &items[3]});
});

}  // namespace
