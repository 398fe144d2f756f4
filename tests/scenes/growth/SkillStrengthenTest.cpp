/*
 * Checks the notice that shows a dancer's skill and leader skill levels beside their caps. The
 * account is filled first, then the dialog is set up, given the dancer by renew and opened, with a
 * second of stepping around opening and closing before anything is read.
 */
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "engine/services/Misses.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Widget.h"
#include "screens/strengthen/DialogSkillStrengthenError.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

constexpr int32_t MINA = 1;  // with a skill and a leader skill, both capped at 5 at her first awakening

class SkillStrengthenTest : public support::GameTest {
protected:
    // A lookup recorded as missed fails the test even if its checks pass.
    void TearDown() override
    {
        for (const engine::Miss& miss : engine::Misses::all())
            ADD_FAILURE() << miss.kind << ' ' << miss.name;
    }

    TouchManager lock;
};

TEST_F(SkillStrengthenTest, TheErrorShowsBothLevelsAgainstTheirCapsAndClosesOnOk)
{
    // One skill is at its cap of 5 and the other a level below, so swapped texts would show.
    AccountData::getInstance()->setUnitData(
        {UnitData{.m_unit_id = MINA, .unit_level = 20, .skill_level = 5, .leader_skill_level = 4}});
    auto* dialog = show(DialogSkillStrengthenError::create());
    dialog->setTouchManager(&lock);
    dialog->setup();
    dialog->renew(MINA);
    dialog->openScrollDialog();
    stepSeconds(1);

    EXPECT_EQ(dialog->find<Text>("//SkillNode/pq_SkillCountText")->getString(), "Lv 5/5");
    EXPECT_EQ(dialog->find<Text>("//LeaderSkillNode/pq_LeaderSkillCountText")->getString(), "Lv 4/5");
    dialog->renew(999999);  // nobody's: the texts stay
    EXPECT_EQ(dialog->find<Text>("//SkillNode/pq_SkillCountText")->getString(), "Lv 5/5");

    tap(dialog->find<Widget>("//OKButton/Button"));
    stepSeconds(1);
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
