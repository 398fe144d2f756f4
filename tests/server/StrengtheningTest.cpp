#include "RulesTest.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "data/master/records/UnitRecords.h"
#include "net/requests/UnitRequests.h"
#include "server/areas/Units.h"

namespace {

// A veteran's Mina stands at level 20, phase 0 of her three-star form, with 40 pieces; she leads and plays the ace.
constexpr int32_t MINA = 1;
constexpr int32_t MINA_EVOLVED = 1001;
constexpr int32_t MINA_TOP = 2001;  // five stars, with five phases
constexpr int32_t WATER = 1;
constexpr int32_t WIND = 2;
constexpr int32_t POWER_DISC = 11;
constexpr int32_t SKILL_SCORE = 41;
constexpr int32_t LEADER_BATON = 42;

class Strengthening : public RulesTest {
protected:
    void SetUp() override { logIn("veteran"); }

    Code enhance(eEnhanceApiType type, std::vector<int32_t> ids, std::vector<int32_t> counts, int32_t unitId = MINA)
    {
        PostDataKVS_enhance request;
        request.enhance_type = type;
        request.m_unit_id = unitId;
        request.itemIds = std::move(ids);
        request.itemCounts = std::move(counts);
        return Code{send(request)};
    }

    Code awaken(int32_t unitId = MINA)
    {
        PostDataKVS_awakenUnit request;
        request.m_unit_id = unitId;
        return Code{send(request)};
    }

    int32_t of(const std::string& name, int32_t unitId = MINA) { return held(name + ":" + std::to_string(unitId)); }

    /// The experience at which a level of Mina's curve begins.
    static int32_t experienceAt(int32_t level)
    {
        const UnitDataBase* base = ConstData::getInstance()->getUnitBase(MINA);
        return ConstData::getInstance()->getUnitExperienceInfo(base->exp_type, level)->total_exp;
    }

    static const UnitAwakenInfo& step(int32_t unitId, int32_t phase)
    {
        const ConstData& master = *ConstData::getInstance();
        return *master.getUnitAwakenInfo(master.getUnitBase(unitId), phase);
    }

    void setPhase(int32_t phase, int32_t pieces)
    {
        onServer([&](server::Context& c) {
            c.db.run("UPDATE units SET phase = ? WHERE user_id = ? AND base_id = ?", phase, c.userId, MINA);
        });
        const int32_t more = pieces - of("pieces");
        onServer([&](server::Context& c) {
            if (more > 0)
                server::assets::grant(c, {ServerObjectType_Piece, MINA, more});
            else if (more < 0)
                server::assets::charge(c, {ServerObjectType_Piece, MINA, -more});
        });
    }
};

TEST_F(Strengthening, JewelsOfTheDancersColourBuyItsMissingExperience)
{
    const int32_t jewels = held("jewel:1");
    const int32_t cost = experienceAt(23) - of("unit_exp");
    ASSERT_EQ(enhance(eEnhanceApiType::Level, {WATER}, {cost}), DONE);
    EXPECT_EQ(of("unit_level"), 23);
    EXPECT_EQ(held("jewel:1"), jewels - cost);

    // One jewel short of the next level leaves the level as it is.
    ASSERT_EQ(enhance(eEnhanceApiType::Level, {WATER}, {experienceAt(24) - experienceAt(23) - 1}), DONE);
    EXPECT_EQ(of("unit_level"), 23);

    ASSERT_EQ(send(PostDataKVS_getUserUnitList()), 0);
    ASSERT_NE(account->getUnitDataFromUBID(MINA), nullptr);
    EXPECT_EQ(account->getUnitDataFromUBID(MINA)->unit_level, 23);
}

TEST_F(Strengthening, LevelsAreRefusedBeyondTheCapOrInTheWrongColour)
{
    int32_t cap = 0;
    onServer([&](server::Context& c) { cap = server::units::levelCap(c, server::units::master(c, MINA)); });
    const int32_t toCap = experienceAt(cap) - of("unit_exp");
    EXPECT_EQ(enhance(eEnhanceApiType::Level, {WIND}, {10}), Code::BadArgument);
    EXPECT_EQ(enhance(eEnhanceApiType::Level, {WATER}, {toCap + 1}), Code::BadArgument);
    EXPECT_EQ(enhance(eEnhanceApiType::Level, {WATER, WATER}, {1, 1}), Code::BadArgument);
    EXPECT_EQ(of("unit_level"), 20);

    const int32_t spare = held("jewel:1") - 5;
    onServer([&](server::Context& c) { server::assets::charge(c, {ServerObjectType_Jewel, WATER, spare}); });
    EXPECT_EQ(enhance(eEnhanceApiType::Level, {WATER}, {6}), Code::CannotAfford);

    give({ServerObjectType_Jewel, WATER, toCap});
    ASSERT_EQ(enhance(eEnhanceApiType::Level, {WATER}, {toCap}), DONE);
    EXPECT_EQ(of("unit_level"), cap);
    EXPECT_EQ(enhance(eEnhanceApiType::Level, {WATER}, {1}), Code::NotAvailable);
}

TEST_F(Strengthening, ItemPairsMustBeWellFormed)
{
    for (const char* item : {"", "1", "1:", ":5", "1:0", "1:-3", "1:2x", "1:2,,", "a:b"}) {
        EXPECT_EQ(ask("enhance", {{"enhance_type", "1"}, {"m_unit_id", "1"}, {"item", item}}), Code::BadArgument)
            << item;
    }
    EXPECT_EQ(ask("enhance", {{"enhance_type", "5"}, {"m_unit_id", "1"}, {"item", "1:1"}}), Code::BadArgument);
    EXPECT_EQ(of("unit_exp"), experienceAt(20));
}

TEST_F(Strengthening, DiscsRaiseABonusUpToAHundredSteps)
{
    const int32_t discs = held("item:11");
    ASSERT_EQ(enhance(eEnhanceApiType::PowerUp, {POWER_DISC}, {3}), DONE);
    EXPECT_EQ(of("power_bonus"), 15);
    EXPECT_EQ(held("item:11"), discs - 3);

    give({ServerObjectType_Item, POWER_DISC, 100});
    EXPECT_EQ(enhance(eEnhanceApiType::PowerUp, {POWER_DISC}, {98}), Code::BadArgument);
    EXPECT_EQ(enhance(eEnhanceApiType::PowerUp, {SKILL_SCORE}, {1}), Code::BadArgument);
    ASSERT_EQ(enhance(eEnhanceApiType::PowerUp, {POWER_DISC}, {97}), DONE);
    EXPECT_EQ(of("power_bonus"), 500);
}

TEST_F(Strengthening, TicketsRaiseEachSkillOneLevelForWhatTheLevelAsks)
{
    const ConstData& master = *ConstData::getInstance();
    const int32_t need = master.getSkillLevelInfoFromLevel(MINA, 1, true)->need_ticket_num;
    const int32_t leaderNeed = master.getAbilityLevelInfoFromLevel(MINA, 1, true)->need_ticket_num;
    const int32_t scores = held("item:41"), batons = held("item:42");

    EXPECT_EQ(enhance(eEnhanceApiType::Skill, {SKILL_SCORE}, {need + 1}), Code::BadArgument);
    EXPECT_EQ(enhance(eEnhanceApiType::Skill, {LEADER_BATON}, {need}), Code::BadArgument);
    ASSERT_EQ(enhance(eEnhanceApiType::Skill, {SKILL_SCORE}, {need}), DONE);
    ASSERT_EQ(enhance(eEnhanceApiType::LeaderSkill, {LEADER_BATON}, {leaderNeed}), DONE);
    EXPECT_EQ(of("skill_level"), 2);
    EXPECT_EQ(of("leader_skill_level"), 2);
    EXPECT_EQ(held("item:41"), scores - need);
    EXPECT_EQ(held("item:42"), batons - leaderNeed);

    // Sora leads nobody, so there is no baton for her.
    EXPECT_EQ(enhance(eEnhanceApiType::LeaderSkill, {LEADER_BATON}, {leaderNeed}, 2), Code::BadArgument);

    // The awakening caps the skill.
    onServer([&](server::Context& c) {
        c.db.run("UPDATE units SET skill_level = ? WHERE user_id = ? AND base_id = ?", step(MINA, 0).skill_lv, c.userId,
                 MINA);
    });
    EXPECT_EQ(enhance(eEnhanceApiType::Skill, {SKILL_SCORE}, {need}), Code::NotAvailable);
}

TEST_F(Strengthening, AwakeningClimbsTheFormThenEvolvesAndChargesOnce)
{
    const int32_t chips = held("chips");
    const UnitAwakenInfo& first = step(MINA, 1);
    ASSERT_EQ(awaken(), DONE);
    EXPECT_EQ(of("phase"), 1);
    EXPECT_EQ(of("pieces"), 40 - first.cost);
    EXPECT_EQ(held("chips"), chips - first.awaken_chip_cost);

    // At the last phase of a form the dancer becomes its next form at phase 0, under the same id of its first form.
    const UnitAwakenInfo& evolution = step(MINA_EVOLVED, 0);
    setPhase(2, evolution.cost);
    ASSERT_EQ(awaken(), DONE);
    EXPECT_EQ(of("phase"), 0);
    EXPECT_EQ(of("pieces"), 0);
    EXPECT_EQ(of("unit_level"), 20);
    ASSERT_EQ(send(PostDataKVS_getUserUnitList()), 0);
    EXPECT_NE(account->getUnitDataFromUBID(MINA_EVOLVED), nullptr);

    // Asked again by its new id, the next step is short of pieces: nothing changes.
    const int32_t chipsBefore = held("chips");
    EXPECT_EQ(awaken(MINA_EVOLVED), Code::CannotAfford);
    EXPECT_EQ(held("chips"), chipsBefore);
    EXPECT_EQ(of("phase"), 0);
}

TEST_F(Strengthening, AwakeningRefusesWhatIsOverOrNotOwned)
{
    EXPECT_EQ(ask("awakenUnit", {{"m_unit_id", "1"}, {"is_item", "1"}}), Code::BadArgument);

    onServer([&](server::Context& c) {
        c.db.run("UPDATE units SET m_unit_id = ?, phase = 4 WHERE user_id = ? AND base_id = ?", MINA_TOP, c.userId,
                 MINA);
    });
    EXPECT_EQ(awaken(), Code::NotAvailable);

    onServer([&](server::Context& c) { c.db.run("DELETE FROM units WHERE user_id = ? AND base_id = 2", c.userId); });
    EXPECT_EQ(awaken(2), Code::NotOwned);
}

}  // namespace
