#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "engine/services/Misses.h"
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

}  // namespace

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
