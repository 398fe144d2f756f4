/*
 * Checks the record of each turn and the tag that protects it. The controller collects skills and
 * hits, makeTurnRecord writes them as JSON with a "hash", and the server's verifyTurnRecords works
 * out the tag again from the same nonce and user id. Single records come first, checked against
 * known tags, and then a whole battle is played and its turns are sent through the request's own
 * format.
 */
#include "RulesRig.h"

#include "data/json/Json.h"
#include "server/areas/stages/TurnTags.h"
#include "server/frame/Refusal.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The known tags below were made with this nonce and USER_ID; changing either number invalidates
// them all.
constexpr int64_t NONCE = 77;
constexpr int32_t USER_ID = 4242;

/// HMAC-SHA256 keyed by the nonce and the user id, as another library gives it: known answers, so that every machine
/// the game runs on must give the same tags.
std::string tagOf(std::string_view text)
{
    // The keys are the texts after sorting and stripping. A text that is not listed makes at()
    // throw, so a new case needs its tag added here.
    static const std::map<std::string_view, std::string_view> known = {
        {"chain:1.5,power:5", "cd8f4c27045a7ce1b0b5beb32941c508cbeec74ddcb80b29e0d0534891610957"},
        {"chain:2.0,power:5", "dce376925954f24005374ac5d6bde1df1458bdf6f0e19adb752e431ef38d4bc5"},
        {"contribute:10:2.0,9:0.5,skill:35:1|120:2",
         "d2e365a2830919710d44e20bd77f024985f13ca9a64d34a055d7707a58f4e10d"},
        {"anti_attribute:0.0,attribute:0.0,chain:0.0,cut_percent:0.0,damage:0,enem_gurd:0.0,power:0,reduction:0.0",
         "a1d378b120673de476475867ab1881a67f336a61b6607e89b2a0a4085c45d2ee"},
    };
    return std::string(known.at(text));
}

class TurnRecords : public ::testing::Test {
protected:
    TurnRecords()
    {
        // The id is part of the key, so it must be set before any record is tagged.
        rig.account->getUserData().id = USER_ID;
        rig.setPlayers({{.attack = 100}});
        rig.setEnemy({});
    }

    StageController& c() { return *rig.controller; }

    RulesRig rig;
};

TEST_F(TurnRecords, TheTagCoversTheMembersSortedAndStrippedOfBracesAndQuotes)
{
    const auto tag = [&](std::string_view object) {
        return c()._saveTurnInfo_makeHash(json::Document(object).root(), NONCE);
    };
    // The same members in either order give one tag, while the changed chain of the third case
    // gives another.
    EXPECT_EQ(tag(R"({"power":5,"chain":1.5})"), tagOf("chain:1.5,power:5"));
    EXPECT_EQ(tag(R"({"chain":1.5,"power":5})"), tagOf("chain:1.5,power:5"));
    EXPECT_EQ(tag(R"({"power":5,"chain":2.0})"), tagOf("chain:2.0,power:5"));
    // The old "hash" is left out of its own tag. The inner object is sorted too, by name as text,
    // so "10" comes before "9", and 2.0 keeps its spelling.
    EXPECT_EQ(tag(R"({"skill":"35:1|120:2","contribute":{"9":0.5,"10":2.0},"hash":"old"})"),
              tagOf("contribute:10:2.0,9:0.5,skill:35:1|120:2"));
}

TEST_F(TurnRecords, ATurnListsItsSkillsAndHasAnAttackEvenWithoutHits)
{
    SkillDataBase often, once;
    often.skill_id = 120;
    once.skill_id = 35;
    // Repeated uses are counted together and listed by number, not by text or order of use: 35
    // once, then 120 twice.
    c().addRecord_Skill(&often);
    c().addRecord_Skill(&once);
    c().addRecord_Skill(&often);

    const json::Document record(c().makeTurnRecord(NONCE));
    const std::vector<json::Value> objects = record.root().elements();
    // The first object describes the turn and the second the attack, which is present with zeros
    // although nothing was hit.
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].get<std::string>("skill"), "35:1|120:2");
    EXPECT_EQ(objects[0].get<int32_t>("fun_gage"), 100);
    EXPECT_FALSE(objects[0].has("contribute"));
    const auto names = [](const json::Value& object) {
        std::vector<std::string> list;
        for (const auto& [name, member] : object.members())
            list.emplace_back(name);
        return list;
    };
    // The record keeps its own order of members, with the hash last; sorting happens just for the
    // tag.
    EXPECT_EQ(names(objects[1]), (std::vector<std::string>{"power", "chain", "attribute", "enem_gurd", "cut_percent",
                                                           "reduction", "anti_attribute", "damage", "hash"}));
    // Checked as text because the tag covers the spelling: "0" would be an equal number but give
    // another tag.
    EXPECT_EQ(objects[1].find("chain").text(), "0.0");
    EXPECT_EQ(objects[1].get<std::string>("hash"),
              tagOf("anti_attribute:0.0,attribute:0.0,chain:0.0,cut_percent:0.0,damage:0,enem_gurd:0.0,power:0,"
                    "reduction:0.0"));
}

TEST_F(TurnRecords, TheServerTakesTheRecordsAndRefusesAnAlteredOne)
{
    SDamageResult result{.attacker = rig.controller->getPlayerTeam()->units.front(), .damage = 250, .advantage = 100};
    AttackRecordData hit;
    hit.chain = 1.25;
    // Dealing the damage is what puts the hit into the turn's record, so it must come before
    // makeTurnRecord.
    c().calcEnemyHpDamage(&result, nullptr, &hit);
    const std::string record = c().makeTurnRecord(NONCE);
    // The server expects a list of turns, hence the brackets. It returns the last turn's number,
    // which is 0 here.
    EXPECT_EQ(server::stages::verifyTurnRecords("[" + record + "]", NONCE, USER_ID), 0);

    std::string altered = record;
    const size_t damage = altered.find("\"damage\":250");
    ASSERT_NE(damage, std::string::npos) << record;
    // The 12 characters are the whole of "damage":250, so the record stays readable and just its
    // tag no longer fits.
    altered.replace(damage, 12, "\"damage\":999");
    EXPECT_THROW(server::stages::verifyTurnRecords("[" + altered + "]", NONCE, USER_ID), server::Refusal);
    // The record is untouched here, but another nonce means another key.
    EXPECT_THROW(server::stages::verifyTurnRecords("[" + record + "]", NONCE + 1, USER_ID), server::Refusal);

    // Tagging afresh mends it, but only when forced.
    EXPECT_EQ(c().updateTurnRecordHash(altered, NONCE, false), altered);
    // Forced, the tag is worked out again over the altered damage, and the server then accepts it.
    // The hash must still be the last member.
    const std::string retagged = c().updateTurnRecordHash(altered, NONCE, true);
    EXPECT_NO_THROW(server::stages::verifyTurnRecords("[" + retagged + "]", NONCE, USER_ID));
    const json::Document document(retagged);
    EXPECT_EQ(document.root().elements()[1].members().back().first, "hash");
    EXPECT_EQ(c().updateTurnRecordHash("not a record", NONCE, true), "not a record");
    // A million open brackets could exhaust the stack of a recursive reader; the text must come
    // back unchanged.
    const std::string deep = R"([{"turn":)" + std::string(1'000'000, '[') + std::string(1'000'000, ']') + "}]";
    EXPECT_EQ(c().updateTurnRecordHash(deep, NONCE, true), deep) << "nested too deep to read, so left alone";
}

}  // namespace

#include "battle/engine/controller/StageEvent.h"
#include "battle/engine/requests/StagePlayRequests.h"
#include "engine/events/EventDispatcher.h"
#include "support/BattleDriver.h"

namespace {

TEST(WholeBattleRecords, TheServerTakesEveryTurnOfABattleAndRefusesOneAltered)
{
    support::LoadedAccount game;
    support::giveSampleTeam(*game.account.get());
    game.account->getUserData().id = USER_ID;
    engine::Ref<StageController> stage = support::startSampleBattle(101);
    ASSERT_NE(stage, nullptr);
    TurnLog::Records records;
    // Each SaveTurnInfo event stores the record under the turn's number at that moment, so the map
    // ends up in the order of the turns.
    const engine::Subscription saver = engine::events().subscribe(
        StageEvent::EVENT_NAME,
        [&](engine::CustomEvent& event) {
            if (event.get<StageEventData>()->kind == StageEventData::Kind::SaveTurnInfo)
                records[stage->getTotalTurnCount()] = {TurnLog::Unsent, stage->makeTurnRecord(stage->getBeginNonce())};
        },
        0);
    // Both values are raised, so that the boss has its full HP and the battle yields the three or
    // more turns required below.
    StageTeamData& boss = *stage->getEnemyTeam();
    boss.hp = boss.maxHp = 100'000'000;  // lasts a few turns
    support::BattleDriver driver(stage);
    const eStageResult result = driver.play(90);
    ASSERT_GE(records.size(), 3u) << static_cast<int>(result) << " after " << driver.playedSeconds() << " s, "
                                  << driver.tally().phases.size() << " phases";

    PostDataKVS_saveTurnInfo save;
    save.setTurnData(records);
    // The map is sorted by turn, so its last key is the number that the server should return.
    EXPECT_EQ(server::stages::verifyTurnRecords(save.turn_data, stage->getBeginNonce(), USER_ID),
              records.rbegin()->first);
    EXPECT_GT(driver.tally().attacks, 0);

    std::string& first = records.begin()->second.second;
    const size_t damage = first.find("\"damage\":");
    ASSERT_NE(damage, std::string::npos);
    // The 9 characters are "damage": with its colon, so the digit lands in front of the number:
    // 250 would become 1250. The JSON stays valid, and the one altered turn makes the server
    // refuse the whole list.
    first.insert(damage + 9, "1");
    // The text has to be built again, since the change was made in the map.
    save.setTurnData(records);
    EXPECT_THROW(server::stages::verifyTurnRecords(save.turn_data, stage->getBeginNonce(), USER_ID), server::Refusal);
}

}  // namespace
