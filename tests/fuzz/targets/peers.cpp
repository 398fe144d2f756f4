// What the other players of a co-op battle send it: each input is the sender's number in the room, the event's code
// and its content as the room's wire carries it.

#include "Fuzz.h"

#include <limits>
#include <memory>

#include "../../battle/scene/StageSceneRig.h"
#include "base/app/SingletonSlot.h"
#include "battle/engine/records/StageUserDataSet.h"
#include "rooms/Wire.h"
#include "screens/battle/host/StageLayer_GameMulti.h"
#include "session/NetworkLogic.h"
#include "session/PhotonProtocol.h"

namespace {

using rooms::Value;

/// A co-op battle over the sample's first stage with three others in it, numbered 2 to 4.
class CoopBattle : public StageSceneRig {
public:
    static constexpr int32_t FIRST_GUEST_NR = 2;
    static constexpr int32_t GUESTS = 3;

    CoopBattle()
    {
        session.emplace(nullptr);
        coop = dynamic_cast<StageLayer_GameMulti*>(start(eGameMode::Normal, engine::create<StageLayer_GameMulti>()));
        if (!coop)
            return;
        for (int32_t n = 0; n < GUESTS; ++n) {
            StageUserDataSet* guest = controller->allocGuestDataSet(n);
            guest->playerNr = FIRST_GUEST_NR + n;
            guest->roomIndex = n + 1;
            StageTeamData* team = guest->allocTeamData();
            team->hp = team->maxHp = TEAM_HP;
        }
    }

    void TestBody() override {}

    SingletonSlot<NetworkLogic> session;
    StageLayer_GameMulti* coop = nullptr;
};

constexpr size_t MOST_RANKINGS = 64;

std::unique_ptr<CoopBattle> battle;

std::string event(uint8_t sender, uint8_t code, const rooms::Table& content)
{
    return std::string{static_cast<char>(sender), static_cast<char>(code)} + rooms::wire::encode(Value(content));
}

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    const auto key = [](uint8_t number) { return Value::byte(number); };
    return {
        // A hit whose change has no opposite among the figures.
        event(2, PHOTON_EVENT_CODE_ENEMY_HP,
              {{key(1), std::numeric_limits<int32_t>::min()}, {key(2), Value::byte(1)}, {key(3), Value::byte(0)}}),
        event(3, PHOTON_EVENT_CODE_ENEMY_HP, {{key(1), -1200}, {key(2), Value::byte(3)}, {key(3), Value::byte(0)}}),
        event(2, PHOTON_EVENT_CODE_STAMP, {{key(1), 3}, {key(2), Value::byte(1)}}),
        event(4, PHOTON_EVENT_CODE_SKILL, {{key(1), Value::byte(2)}, {key(2), Value::byte(0)}, {key(3), 40}}),
        event(2, PHOTON_EVENT_CODE_FEVER, {}),
        event(3, PHOTON_EVENT_CODE_ATTACK, {}),
        event(4, PHOTON_EVENT_CODE_ENEMY_BREAK, {{key(1), Value::byte(1)}, {key(2), 4000}, {key(3), 20}}),
        event(2, PHOTON_EVENT_CODE_END_STAGE, {}),
        event(1, PHOTON_EVENT_CODE_KICK, {{"K", 0}}),
        event(3, PHOTON_EVENT_CODE_PLAYER_PROPERTIES, {{"H", 640}, {"R", Value::byte(103)}}),
    };
}

void setUp()
{
    battle = std::make_unique<CoopBattle>();
}

void tearDown()
{
    battle.reset();
}

void feed(std::string_view input)
{
    if (!battle->coop || input.size() < 2)
        return;
    const auto content = rooms::wire::decode(input.substr(2));
    const rooms::Table* table = content ? content->asTable() : nullptr;
    if (!table)
        return;
    const PhotonCustomEventData received{static_cast<uint8_t>(input[0]), static_cast<uint8_t>(input[1]), table};
    battle->coop->onRoomEvent(received);
    // The ranking after a boss weighs every player's contribution; a battle has a few bosses, not thousands.
    if (battle->coop->getMVPWorks().size() < MOST_RANKINGS)
        battle->coop->pushMVPWork();
    battle->frame();
}

}  // namespace fuzz
