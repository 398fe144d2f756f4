#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "engine/services/Misses.h"
#include "engine/widgets/Text.h"
#include "screens/strengthen/DialogCharaAwake.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

constexpr int32_t AKANE = 3;  // three stars: her first awakening opens her second accessory slot

class AwakeDialogsTest : public support::GameTest {
protected:
    void SetUp() override
    {
        AccountData::getInstance()->setUnitData({UnitData{.m_unit_id = AKANE, .unit_level = 1, .piece_num = 21}});
        AccountData::getInstance()->getUserData().chips = 30'880;
    }

    void TearDown() override
    {
        for (const engine::Miss& miss : engine::Misses::all())
            ADD_FAILURE() << miss.kind << ' ' << miss.name;
    }

    /// Each slot's contents sit in the middle of the slot, and the slots on the row of their frame, around its middle.
    static void expectSlotsOnTheirRow(Node* dialog)
    {
        auto* row = dialog->find<Node>("//AccessoryFrame_After");
        ASSERT_NE(row, nullptr);
        const Vec2 middle = row->getWorldPosition();
        std::vector<Vec2> centres;
        for (int32_t i = 1; i <= 5; ++i) {
            auto* slot = row->find<Node>("pq_AccessoryIconNode_" + std::to_string(i));
            ASSERT_NE(slot, nullptr);
            ASSERT_FALSE(slot->getChildren().empty()) << "slot " << i;
            centres.push_back(slot->toWorld({0, 0}));  // where the slot's pictures are centred
        }
        EXPECT_NEAR(centres[2].x, middle.x, 0.5f);
        EXPECT_NEAR(centres[0].x + centres[4].x, 2 * middle.x, 0.5f);
        for (const Vec2& centre : centres)
            EXPECT_NEAR(centre.y, middle.y, 0.5f);
    }
};

TEST_F(AwakeDialogsTest, TheConfirmOfASlotShowsTheSlotsOnTheirRow)
{
    auto* confirm = show(DialogCharaAwakeConfirm::create());
    confirm->setup();
    confirm->setAwakeUnitParam(AKANE, nsDialogCharaAwake::None);
    ASSERT_EQ(confirm->awakeType, nsDialogCharaAwake::EquipSlotUp);
    stepSeconds(0.5f);
    expectSlotsOnTheirRow(confirm);
}

TEST_F(AwakeDialogsTest, TheResultOfASlotShowsTheSlotsOnTheirRow)
{
    AccountData::getInstance()->setUnitData({UnitData{.m_unit_id = AKANE, .unit_level = 1, .phase = 1}});
    auto* result = show(DialogCharaAwakeResult::create());
    result->setup();
    result->setAwakeUnitParam(AKANE, nsDialogCharaAwake::EquipSlotUp);
    stepSeconds(0.5f);
    expectSlotsOnTheirRow(result);
}

TEST_F(AwakeDialogsTest, TheResultsStampAndFlashShowFromTheFirstFrameOfTheOpening)
{
    AccountData::getInstance()->setUnitData({UnitData{.m_unit_id = AKANE, .unit_level = 1, .phase = 1}});
    auto* result = show(DialogCharaAwakeResult::create());
    result->setup();
    result->setAwakeUnitParam(AKANE, nsDialogCharaAwake::EquipSlotUp);
    const auto shown = [result](const char* path) {
        for (const Node* node = result->find<Node>(path); node; node = node->getParent()) {
            if (!node->isVisible())
                return false;
            if (node == result)
                return true;
        }
        return false;
    };
    result->openDialog();
    stepFrames(1);
    EXPECT_TRUE(shown("//pq_AwakeResultEf_B"));
    EXPECT_TRUE(shown("//pq_AwakeResultEf_F"));
}

TEST_F(AwakeDialogsTest, TheResultOfANewFormLettersItsValuesAgainstTheFormBefore)
{
    // Sora's second form at its first phase: one star more than her first form at its last, the same limits.
    constexpr int32_t SORA_SECOND = 1002;
    AccountData::getInstance()->setUnitData({UnitData{.m_unit_id = SORA_SECOND, .unit_level = 1}});
    auto* result = show(DialogCharaAwakeResult::create());
    result->setup();
    result->setAwakeUnitParam(SORA_SECOND, nsDialogCharaAwake::RarityUp);
    ASSERT_EQ(result->awakeType, nsDialogCharaAwake::RarityUp);
    const struct {
        const char* text;
        Rgba colour;
    } cases[] = {
        {"//RarityNode/RarityIcon/pq_RarityNum", Rgba(Rgb{0, 180, 237})},
        // Unchanged values keep the paper's ink: white would not show on it.
        {"//SkillLimitNode/SkillNode/pq_SkillLimitCountText", Rgba(colors::black)},
        {"//SkillLimitNode/LeaderSkillNode/pq_LeaderLimitCountText", Rgba(colors::black)},
    };
    for (const auto& test : cases) {
        auto* text = result->find<Text>(test.text);
        ASSERT_NE(text, nullptr) << test.text;
        EXPECT_EQ(text->getTextColor(), test.colour) << test.text;
    }
    // The paper's clipping reaches past the frame's sides, as on the other wide results.
    EXPECT_LT(result->find<Node>("//pq_ScrollFrame_L/Panel")->getPositionX(), 0);
}

}  // namespace
