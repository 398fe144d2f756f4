/*
 * Runs a real battle scene on a layer of the test's own and checks the player side of it: booths,
 * dancers, their motions and their outline. Each scene test seats some of the fixture's units,
 * which fills the launcher list and has the layer set up its booths, then reads booth and dancer
 * back by launcher index. Launchers hold plain pointers to the units, so a flag set on a unit by
 * either side is seen by the other.
 */
#include "StageSceneRig.h"

#include "battle/engine/records/StageTeamData.h"
#include "data/account/records/UnitData.h"
#include "data/master/ConstData.h"
#include "data/master/records/SkillRecords.h"
#include "engine/graphics/Shader.h"
#include "engine/widgets/Text.h"
#include "screens/battle/chara/PlayerBoothNode.h"
#include "screens/battle/chara/StageCharaSprite.h"

#include <array>

using engine::Vec2;

namespace {

/// A battle layer whose team the test chooses; it stands them on their booths as the battle's set-up does.
class CharaLayer : public StageLayer_Game {
public:
    static CharaLayer* create() { return engine::create<CharaLayer>(); }

    // Replaces the whole team: a unit's place in the list becomes its launcher index, whatever its
    // own position says. An empty list leaves no launchers.
    void seat(const std::vector<StageUnitData*>& units)
    {
        // Without this a second call would append behind the earlier team, and its indices would
        // not start at 0.
        _launchers.clear();
        for (StageUnitData* unit : units)
            _launchers.push_back({.index = static_cast<int32_t>(_launchers.size()), .unit = unit});
        _setupPlayerBooths();
    }
    // Throws for an index that was not seated; the reference holds only until the next seating.
    const LauncherParam& launcher(size_t index) const { return _launchers.at(index); }
};

}  // namespace

class StageCharaTest : public StageSceneRig {
protected:
    void SetUp() override
    {
        charas = CharaLayer::create();
        ASSERT_TRUE(start(eGameMode::Normal, charas));
        ASSERT_TRUE(frameUntil(StageProgress::Playing));
        const ConstData* data = ConstData::getInstance();
        for (int32_t n = 0; n < UNITS_PER_TEAM; ++n) {
            // Master ids are taken from 1 while positions count from 0, so position 0 gets records
            // 1.
            StageBossUnitData& unit = units[static_cast<size_t>(n)];
            unit.teamIndex = TeamIndex::Player;
            unit.position = n;
            unit.unitBase = data->getUnitBase(n + 1);
            unit.skill = data->getSkillBase(n + 1);
            ASSERT_NE(unit.unitBase, nullptr);
        }
    }

    // The units are members of this fixture and die before its base does, so the layer must let go
    // of their pointers first.
    void TearDown() override { charas->seat({}); }

    StageCharaSprite* dancer(size_t index) const
    {
        // Null if the launcher's chara is missing or of another type.
        return dynamic_cast<StageCharaSprite*>(charas->launcher(index).chara);
    }

    CharaLayer* charas = nullptr;
    std::array<StageBossUnitData, UNITS_PER_TEAM> units;
};

TEST_F(StageCharaTest, BoothsStandOnTheStagesSpotsForTheirCount)
{
    // The stage's plan spreads the booths of a team of n evenly across the 640 points of the board.
    charas->seat({&units[0]});
    EXPECT_EQ(charas->launcher(0).booth->getPosition(), (Vec2{320, 140}));
    charas->seat({&units[0], &units[1], &units[2], &units[3]});
    // Four booths get 640 / 4 = 160 points each and stand mid-slot: 80, 240, 400 and 560.
    for (size_t n = 0; n < 4; ++n)
        EXPECT_EQ(charas->launcher(n).booth->getPosition(), (Vec2{80 + 160 * static_cast<float>(n), 140})) << n;
}

TEST_F(StageCharaTest, ABoothIsDressedForWhatItsUnitBrings)
{
    UnitData record;
    record.abilityBase = ConstData::getInstance()->getAbilityBase(1);
    units[0].unitData = &record;
    units[2].skill = nullptr;
    units[3].unitData = &record;  // an ability only counts for the leader
    units[3].skill = nullptr;
    // Unit 1 has a skill but was given no ability record; unit 3 shares unit 0's record, yet at
    // position 3 and without a skill it ends up plain.
    const std::tuple<size_t, const char*, bool> cases[] = {
        {0, PlayerBoothNode::LEADER_LAYOUT, true},
        {1, PlayerBoothNode::SKILL_LAYOUT, true},
        {2, PlayerBoothNode::PLAIN_LAYOUT, false},
        {3, PlayerBoothNode::PLAIN_LAYOUT, false},
    };
    for (const auto& [index, layout, hasSkill] : cases) {
        EXPECT_STREQ(PlayerBoothNode::getLayoutName(&units[index]), layout) << index;
        PlayerBoothNode* booth = PlayerBoothNode::create(&units[index]);
        ASSERT_NE(booth, nullptr);
        EXPECT_EQ(booth->getLayout()->tryFind("pq_skill_root") != nullptr, hasSkill) << index;
    }
    auto* name = PlayerBoothNode::create(&units[1])->getLayout()->find<engine::Text>("//pq_skill_name");
    EXPECT_EQ(name->getString(), units[1].skill->omit_name);
    EXPECT_EQ(PlayerBoothNode::create(nullptr), nullptr);
}

TEST_F(StageCharaTest, DancersEnterAndLeaveOnceEach)
{
    charas->seat({&units[0], &units[1]});
    StageUnitData* unit = &units[0];
    // Refused because the unit has not entered yet.
    EXPECT_FALSE(charas->playMotion_PlayerExit(unit));
    EXPECT_TRUE(charas->playMotion_PlayerEnter(unit));
    EXPECT_TRUE(unit->isOnStage);
    EXPECT_EQ(dancer(0)->getMotionName(), "in");
    EXPECT_FALSE(charas->playMotion_PlayerEnter(unit));

    EXPECT_TRUE(charas->playMotion_PlayerExit(unit));
    EXPECT_FALSE(unit->isOnStage);
    EXPECT_EQ(dancer(0)->getMotionName(), "out");
    EXPECT_FALSE(charas->playMotion_PlayerExit(unit));

    // A unit that no launcher has gets no motion.
    StageBossUnitData stranger;
    EXPECT_FALSE(charas->playMotion_PlayerEnter(&stranger));
}

TEST_F(StageCharaTest, HitsShakeOnlyTheDancersOnStage)
{
    charas->seat({&units[0], &units[1]});
    // Set by hand, so the dancer counts as on stage without an entrance motion; unit 1 stays off.
    units[0].isOnStage = true;
    const std::string before = dancer(1)->getMotionName();

    // Zero damage must not start the shake.
    charas->playMotion_PlayerDamage(0, true);
    EXPECT_NE(dancer(0)->getMotionName(), "noise");
    charas->playMotion_PlayerDamage(30, true);
    EXPECT_EQ(dancer(0)->getMotionName(), "noise");
    EXPECT_EQ(dancer(1)->getMotionName(), before);

    charas->playMotion_PlayerDamage(30, false);
    // Either hit motion may be played, so the test accepts both.
    EXPECT_TRUE(dancer(0)->getMotionName() == "damage_10" || dancer(0)->getMotionName() == "damage_11");
    EXPECT_FALSE(charas->playMotion_PlayerJump(&units[1], 0));
    EXPECT_TRUE(charas->playMotion_PlayerJump(&units[0], 0));
    EXPECT_EQ(dancer(0)->getMotionName(), "small_jump");
}

TEST_F(StageCharaTest, ADancerIdlesAfterAMotionAndIsOutlinedWhileABuffHelpsIt)
{
    charas->seat({&units[0]});
    StageCharaSprite* sprite = dancer(0);
    ASSERT_TRUE(sprite->playMotionToIdle("small_jump"));
    EXPECT_FALSE(sprite->playAnime("small_jump", false));  // already playing
    EXPECT_FALSE(sprite->playAnime("no_such_motion", false));
    stepSeconds(1);
    EXPECT_EQ(sprite->getMotionName(), "idle");

    const auto outline = [&] {
        for (const engine::Uniform& uniform : sprite->getCharaSprite()->getShader()->getUniforms())
            if (uniform.name == "u_outline")
                return uniform.values[0];
        // Matches neither expected value, so a shader lacking the uniform fails the test instead
        // of passing as not outlined.
        return -1.f;
    };
    EXPECT_EQ(outline(), 0.f);
    sprite->enableEffect(StageCharaSpriteBase::EFFECT_OUTLINE | StageCharaSpriteBase::EFFECT_PLAYING);
    // A step of zero time carries the flags to the shader without moving the motion on.
    sprite->update(0);
    EXPECT_EQ(outline(), 2.f);
    // The next idle takes the instrument up.
    sprite->playMotionToIdle("small_jump");
    stepSeconds(1);
    EXPECT_EQ(sprite->getMotionName(), "idle_play");
    // Only the outline flag is cleared; the playing flag is what turned the idle into idle_play.
    sprite->disableEffect(StageCharaSpriteBase::EFFECT_OUTLINE);
    sprite->update(0);
    EXPECT_EQ(outline(), 0.f);
}
