// The screens that read a server's answer themselves rather than through the answers' handlers: the result pages
// with the end-of-stage answer, and the room list and the invitation with theirs. An input's first byte picks the
// battle that has ended; the rest is the answer.

#include "Fuzz.h"

#include "battle/engine/controller/StageController.h"
#include "data/account/AccountData.h"
#include "net/responses/RoomResponses.h"
#include "parts/invite/JoinInvitedRoom.h"
#include "parts/result/ResultSettingData.h"
#include "screens/result/ResultLayer.h"
#include "screens/result/ResultLayer_Contribution.h"
#include "screens/result/ResultLayer_FirstMeeting.h"
#include "screens/result/ResultLayer_TreasureGet.h"
#include "screens/result/ResultLayer_TreasureLuck.h"
#include "shell/scene/eSceneID.h"
#include "support/BattleDriver.h"
#include "support/GameTest.h"

#include <array>
#include <memory>

namespace {

using engine::make;
using engine::Ref;

/// The battles whose results differ most: a story stage, a live event's, a descent's and a ranked one.
constexpr std::array<std::pair<int32_t, eGameMode>, 4> BATTLES = {{
    {101, eGameMode::Normal},
    {101, eGameMode::Live},
    {9001, eGameMode::Advent},
    {9401, eGameMode::EndContents},
}};
constexpr int32_t RESULT_FRAMES = 30;

class Device : public support::GameTest {
public:
    Device()
    {
        support::giveSampleTeam(*AccountData::getInstance());
        UserData& user = AccountData::getInstance()->getUserData();
        user.level = 10;
        user.total_exp = 1300;
    }

    void TestBody() override {}
};

std::unique_ptr<Device> device;

Ref<ResultSettingData> endedBattle(size_t battle, const std::string& answer)
{
    const auto& [stage, mode] = BATTLES[battle % BATTLES.size()];
    Ref<ResultSettingData> setting = ResultSettingData::create();
    setting->mController = support::startSampleBattle(stage, mode);
    if (setting->mController)
        setting->mController->progress.result = eStageResult::Cleared;
    setting->endStageResponse = answer;
    setting->backSceneId = SCENE_HOME;
    return setting;
}

std::string input(uint8_t battle, std::string_view answer)
{
    return static_cast<char>(battle) + std::string(answer);
}

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    constexpr const char* DROPS = R"({"drop_list": [{"drop_type": 5, "param00": 5, "param01": 1, "is_rare": 0}],)"
                                  R"("noise_drop_list": [], "mvp_drop_list": [{"reference_id": 0, "drop_type": 5,)"
                                  R"("param00": 1, "param01": 1, "is_rare": 1}], "user_data": {"level": 11,)"
                                  R"("total_exp": 1500}, "jewel_list": [1, 2, 3, 4, 5]})";
    return {
        input(0, DROPS),
        input(1, R"({"live_high_score": 516, "point": 40, "user_data": {"level": 10}})"),
        input(2, R"({"advent_point": 120, "is_first_clear": 1})"),
        input(3, R"({"end_contents": {"point": 30}, "drop_list": []})"),
        input(0, R"({"room_list": [{"room_no": 12345, "m_stage_id": 101, "user_name": "Mika"}]})"),
        input(0, R"({"room_info": {"room_no": 12345, "m_stage_id": 101}, "room_no": 12345})"),
        input(0, R"({"first_time_data": [{"auid": 100000123, "is_first": 1}]})"),
    };
}

void setUp()
{
    device = std::make_unique<Device>();
    // The result pages fill caches that live until the program ends; made now, before the tear-down is registered,
    // they end after it.
    feed(seeds().front());
}

void tearDown()
{
    device.reset();
}

void feed(std::string_view whole)
{
    if (whole.empty())
        return;
    const size_t battle = static_cast<uint8_t>(whole[0]);
    const std::string answer(whole.substr(1));

    ResponseMultiRoomList::readList(answer);
    JoinInvitedRoom::readRoomInfo(answer);
    JoinInvitedRoom::readInviteRoomNo(answer);
    MultiResultFirstTimeData firstTime;
    ResultLayer_FirstMeeting::parseFirstTimeData(answer, firstTime);

    const Ref<ResultSettingData> setting = endedBattle(battle, answer);
    if (!setting->mController)
        return;
    make<ResultLayer_TreasureGet>()->setup(setting.get());
    make<ResultLayer_TreasureLuck>()->setup(setting.get());
    make<ResultLayer_Contribution>()->setup(setting.get());

    auto* scene = make<ResultLayer>();
    if (!scene->initWithIntent(nullptr, setting.get()))
        return;
    device->show(scene);
    device->stepFrames(RESULT_FRAMES);
    scene->removeFromParent();
}

}  // namespace fuzz
