/*
 * Puts real buff icons on a test scene and reads their label, colour, scale and visibility while
 * the buff record behind them changes. The fixture patches three skills and one level into the
 * master tables, and buffOf turns a skill id into the buff record that an icon watches. A test
 * then writes elapsed time, turns or charge straight into that record and calls update, which
 * makes the icon read it again.
 */
#include "screens/battle/board/BuffIcon.h"
#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "engine/widgets/Text.h"
#include "support/EngineTest.h"
#include "support/MasterData.h"

#include <gtest/gtest.h>

namespace {

class BuffIcons : public support::EngineTest {
protected:
    BuffIcons() : _searchPaths(engine::Files::getSearchPaths())
    {
        // The search paths are shared by the whole process, so the old list is saved in the
        // initialiser before this line extends it, and the destructor puts it back.
        engine::Files::addSearchPath((support::contentFolder() / "files").string());
        // The rows differ in ef_durability_bit: skill 1 counts seconds, while 2 and 3 count turns.
        // Skill 3 also names a charge, which changes what its label shows.
        master.patch("skill", {R"("skill_id": 1, "ef_type": 10026, "skill_lv_id": 1, "skill_icon": 3,
                                  "ef_durability_bit": 1)",
                               R"("skill_id": 2, "ef_type": 10024, "skill_lv_id": 1, "skill_icon": 4,
                                  "ef_durability_bit": 2)",
                               R"("skill_id": 3, "ef_type": 10026, "skill_lv_id": 1, "skill_icon": 5,
                                  "ef_durability_bit": 2, "charge_id": 1, "charge_lv_id": 1)"});
        // All three skills share this level, so each buff starts with 3 seconds or 3 turns.
        master.patch("skill_level", {R"("skill_lv_id": 1, "skill_lv": 1, "ef_value": 2, "ef_time": 3)"});
        master.load();
        // Empties the list of misses noted during setup, so that the check for none in the first
        // test speaks for the icons alone.
        engine::Misses::take();
    }
    ~BuffIcons() override { engine::Files::setSearchPaths(_searchPaths); }

    StageSkillBuffData* buffOf(int32_t skillId)
    {
        auto* use = engine::make<StageSkillData>();
        use->init(nullptr, master->getSkillBase(skillId), 1, false);
        return StageSkillBuffData::create(use, false);
    }

    static engine::Text* labelOf(BuffIcon* icon) { return icon->find<engine::Text>("//pq_label"); }

    support::MasterData master;

private:
    std::vector<std::string> _searchPaths;
};

TEST_F(BuffIcons, ShowTheTimeThatIsLeftInSecondsOrTurns)
{
    engine::Ref<StageSkillBuffData> timed = buffOf(1);
    BuffIcon* icon = show(BuffIcon::create(timed));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(labelOf(icon), nullptr);
    EXPECT_EQ(labelOf(icon)->getString(), "3");
    timed->elapsedSeconds = 1.2f;
    icon->update(0);
    EXPECT_EQ(labelOf(icon)->getString(), "2");  // 1.8 s left show as 2
    timed->elapsedSeconds = 3.5f;
    icon->update(0);
    EXPECT_EQ(labelOf(icon)->getString(), "1");  // never below 1
    EXPECT_EQ(labelOf(icon)->getTextColor(), engine::Rgba(engine::colors::white));

    engine::Ref<StageSkillBuffData> turns = buffOf(2);
    BuffIcon* turnIcon = show(BuffIcon::create(turns));
    // One of three turns has passed, so the label reads 2. Yellow tells turns from the white of
    // seconds.
    turns->elapsedTurns = 1;
    turnIcon->update(0);
    EXPECT_EQ(labelOf(turnIcon)->getString(), "2");
    EXPECT_EQ(labelOf(turnIcon)->getTextColor(), engine::Rgba(engine::colors::yellow));
    EXPECT_TRUE(engine::Misses::take().empty());
}

TEST_F(BuffIcons, ANewBuffPopsInOnce)
{
    engine::Ref<StageSkillBuffData> buff = buffOf(1);
    BuffIcon* icon = show(BuffIcon::create(buff));
    EXPECT_FLOAT_EQ(icon->getScale(), 2.0f);
    // Making the first icon clears the flag on the buff, not on the icon. That is why the second
    // icon for the same buff starts at its normal scale.
    EXPECT_FALSE(buff->isNew);
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
    BuffIcon* again = show(BuffIcon::create(buff));
    EXPECT_FLOAT_EQ(again->getScale(), 1.0f);
}

TEST_F(BuffIcons, AChargeShowsItsSignAndBlinksOnItsLastTurn)
{
    engine::Ref<StageSkillBuffData> charge = buffOf(3);
    BuffIcon* icon = show(BuffIcon::create(charge));
    charge->chargeValue = 2;
    icon->update(0);
    EXPECT_EQ(labelOf(icon)->getString(), "+2");
    charge->chargeValue = -1;
    icon->update(0);
    EXPECT_EQ(labelOf(icon)->getString(), "-1");
    charge->chargeValue = 0;
    icon->update(0);
    EXPECT_EQ(labelOf(icon)->getString(), "0");

    // Visibility depends on the turns left: 3 - 1 = 2 keeps the icon steady, 3 - 2 = 1 starts the
    // blinking. The steps of 0.1 and 0.6 s then land in a hidden and a shown phase.
    charge->elapsedTurns = 1;  // two turns left: shown
    icon->update(0.1f);
    EXPECT_TRUE(icon->isVisible());
    charge->elapsedTurns = 2;  // the last: it blinks with the clock
    icon->update(0.1f);
    EXPECT_FALSE(icon->isVisible());
    icon->update(0.6f);
    EXPECT_TRUE(icon->isVisible());
}

TEST_F(BuffIcons, NeedABuffAndAnIcon)
{
    // A missing buff and an icon number of 0 both give null instead of an empty widget.
    EXPECT_EQ(BuffIcon::create(nullptr, 3), nullptr);
    EXPECT_EQ(BuffIcon::create(buffOf(1), 0), nullptr);
}

}  // namespace
