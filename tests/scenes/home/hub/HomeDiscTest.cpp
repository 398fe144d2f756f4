#include "screens/home/HomeDisc.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/account/records/UserData.h"
#include "parts/dancers/CharaSprite.h"
#include "support/GameTest.h"
#include "ui/Ui.h"

#include <numbers>

using namespace engine;

namespace {

class HomeDiscTest : public support::GameTest {
protected:
    /// Team slots hold these unit ids; the player owns those in `owned`.
    void giveTeam(std::array<int32_t, 4> slots, std::vector<int32_t> owned)
    {
        std::vector<UnitData> units;
        for (const int32_t id : owned) {
            UnitData unit;
            unit.m_unit_id = id;
            units.push_back(unit);
        }
        AccountData::getInstance()->setUnitData(std::move(units));
        AccountData::getInstance()->setTeamData({TeamData{.team_no = 1, .unit_no = slots}});
        AccountData::getInstance()->setCurrentTeam(1);
    }

    HomeDisc* makeDisc()
    {
        disc = HomeDisc::create();
        disc->setPosition({320, 468});
        disc->frontCharaChangedFunc = [this](int32_t slot) { log += "front " + std::to_string(slot) + "; "; };
        disc->charaTappedFunc = [this](int32_t slot) { log += "tapped " + std::to_string(slot) + "; "; };
        disc->adjustCompleteFunc = [this](int32_t slot) { log += "adjusted " + std::to_string(slot) + "; "; };
        disc->frontCharaLongPressFunc = [this](int32_t slot) { log += "held " + std::to_string(slot) + "; "; };
        disc->autoRotateStartFunc = [this] { log += "turning; "; };
        disc->transitionEndFunc = [this] { ++flown; };
        disc->setTouchManager(&lock);
        show(disc);
        disc->setup();
        updates = director().beforeUpdate([this](float dt) { disc->updateState(dt); });
        return disc;
    }

    Widget* buttonOf(int32_t index) const { return disc->getCharaNode(index)->find<Widget>("//pq_CharaButton"); }

    /// Presses a character's button as a finger would.
    void press(int32_t index, TouchPhase last = TouchPhase::Ended)
    {
        Widget* button = buttonOf(index);
        button->getOnTouch()(button, TouchPhase::Began);
        if (last != TouchPhase::Began)
            button->getOnTouch()(button, last);
    }

    TouchManager lock;
    HomeDisc* disc = nullptr;
    std::string log;
    int32_t flown = 0;
    Subscription updates;
};

TEST(HomeDiscFormulas, FrontOrderAndPerspectiveFollowTheAngle)
{
    // A disc angle of one step per character, plus the degree that a turn goes past, brings that character forward.
    for (int32_t count = 1; count <= 4; ++count) {
        const float step = 360.0f / static_cast<float>(count);
        for (int32_t j = 0; j < count; ++j)
            EXPECT_EQ(HomeDisc::frontSector(step * static_cast<float>(j) + 1, count), j) << count << " " << j;
    }
    EXPECT_EQ(HomeDisc::frontSector(-60, 4), 3);  // -60 + 45 wraps round to 345
    EXPECT_EQ(HomeDisc::frontSector(100, 0), 0);

    const std::vector<int32_t> four{14, 13, 12, 13}, three{13, 12, 11};
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_EQ(HomeDisc::drawOrder(4, k), four[static_cast<size_t>(k)]);
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(HomeDisc::drawOrder(3, k), three[static_cast<size_t>(k)]);

    // 0.5 + 0.5 cos e, lifted by 0.8 of what it lacks: 1 in front, 0.9 at the side, 0.8 behind.
    EXPECT_FLOAT_EQ(HomeDisc::perspectiveScale(181, 90, 2),
                    1.0f - 0.2f * (0.5f - 0.5f * std::cos(1 * std::numbers::pi_v<float> / 180)));
    EXPECT_FLOAT_EQ(HomeDisc::perspectiveScale(90, 90, 0), 0.9f);
    EXPECT_FLOAT_EQ(HomeDisc::perspectiveScale(0, 90, 2), 0.8f);

    const Vec2 front = HomeDisc::placeOnCircle(480, 0);
    EXPECT_FLOAT_EQ(front.x, 240);
    EXPECT_FLOAT_EQ(front.y, 40);
    const Vec2 side = HomeDisc::placeOnCircle(480, -std::numbers::pi_v<float> / 2);
    EXPECT_FLOAT_EQ(side.x, 440);
    EXPECT_NEAR(side.y, 240, 1e-3);
}

TEST_F(HomeDiscTest, ATappedCharacterTurnsForwardAndTheDiscRestsThere)
{
    giveTeam({1, 2, 3, 4}, {1, 2, 3, 4});
    makeDisc();
    EXPECT_EQ(disc->getShownCount(), 4);
    EXPECT_EQ(log, "front 0; ");  // set up one step short of a turn: character 0 is in front
    stepSeconds(1);
    EXPECT_EQ(disc->getState(), HomeDisc::STATE_AUTO_ROTATION);

    log.clear();
    press(2);
    EXPECT_EQ(log, "tapped 2; ");
    ASSERT_TRUE(stepUntil([&] { return disc->getState() == HomeDisc::STATE_RESTING; }, 2));
    EXPECT_FLOAT_EQ(disc->getAngle(), 181);
    EXPECT_EQ(disc->getFrontIndex(), 2);
    EXPECT_NE(log.find("front 2; adjusted 2; "), std::string::npos) << log;
    EXPECT_EQ(disc->getCharaNode(2)->getLocalZOrder(), 14);
    EXPECT_EQ(disc->getCharaNode(0)->getLocalZOrder(), 12);

    // Tapping the resting front character again names it, and it stays where it is without adjusting again.
    log.clear();
    press(2);
    stepFrames(2);
    EXPECT_EQ(log, "tapped 2; ");
    EXPECT_EQ(disc->getState(), HomeDisc::STATE_RESTING);
    EXPECT_FLOAT_EQ(disc->getAngle(), 181);

    // Ten seconds without a touch, and it turns again.
    stepSeconds(10.1f);
    EXPECT_NE(log.find("turning; "), std::string::npos);
    EXPECT_EQ(disc->getState(), HomeDisc::STATE_AUTO_ROTATION);
}

TEST_F(HomeDiscTest, ATurnAlwaysGoesForwardAndTakesTheSameTime)
{
    giveTeam({1, 2, 3, 4}, {1, 2, 3, 4});
    makeDisc();
    stepSeconds(0.5f);  // the angle has passed 360 and wrapped to a few degrees
    const float start = disc->getAngle();
    ASSERT_GT(start, 1);
    press(0);  // its target, 1 degree, lies behind: the disc goes the long way round
    stepFrames(1);
    EXPECT_GT(disc->getAngle(), start - 360);
    EXPECT_LT(disc->getAngle(), 1);
    // Nearly a whole turn at four steps a turn, in one step's time: 90 / 240 s.
    EXPECT_TRUE(stepUntil([&] { return disc->getState() == HomeDisc::STATE_RESTING; }, 0.4f));
}

TEST_F(HomeDiscTest, HoldingTheFrontCharacterAsksForItsDetailsUnlessTheFingerMoves)
{
    giveTeam({1, 2, 3, 4}, {1, 2, 3, 4});
    makeDisc();
    press(1);
    ASSERT_TRUE(stepUntil([&] { return disc->getState() == HomeDisc::STATE_RESTING; }, 2));
    const Vec2 middle = buttonOf(1)->getScreenBox().center();

    log.clear();
    touchDown(middle);
    stepSeconds(1.1f);
    EXPECT_EQ(log, "");
    stepSeconds(0.2f);
    EXPECT_EQ(log, "held 1; ");
    touchUp(middle);
    EXPECT_EQ(log, "held 1; tapped 1; ");  // the release still counts as a tap on the resting front character
    ASSERT_TRUE(stepUntil([&] { return disc->getState() == HomeDisc::STATE_RESTING; }, 2));

    // A finger that wanders more than 6 points gives up the long press, and the touch still ends as a tap.
    log.clear();
    touchDown(middle);
    touchMove(middle + Vec2{0, 10});
    stepSeconds(1.5f);
    touchUp(middle + Vec2{0, 10});
    EXPECT_EQ(log, "tapped 1; ");
}

TEST_F(HomeDiscTest, AnUnownedSlotKeepsItsPlaceAndItsNeighboursTheirSlots)
{
    giveTeam({1, 999, 3, 0}, {1, 3});
    makeDisc();
    ASSERT_EQ(disc->getShownCount(), 3);
    EXPECT_EQ(disc->getSlots(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_NE(disc->getSprite(0), nullptr);
    EXPECT_EQ(disc->getSprite(1), nullptr);
    ASSERT_NE(disc->getSprite(2), nullptr);
    EXPECT_FALSE(disc->getCharaNode(1)->isVisible());

    // The third character stands a third of the way round, where it would with all three owned.
    const float width = disc->getCharaNode(2)->getParent()->getContentSize().width;
    const Vec2 expected = HomeDisc::placeOnCircle(width, -2 * std::numbers::pi_v<float> * 2 / 3);
    EXPECT_NEAR(disc->getCharaNode(2)->getPositionX(), expected.x, 1e-3);
    EXPECT_NEAR(disc->getCharaNode(2)->getPositionY(), expected.y, 1e-3);

    log.clear();
    press(2);
    EXPECT_EQ(log, "tapped 2; ");
    ASSERT_TRUE(stepUntil([&] { return disc->getState() == HomeDisc::STATE_RESTING; }, 2));
    EXPECT_NE(log.find("adjusted 2; "), std::string::npos) << log;

    disc->playTransitionAnimation();
    stepSeconds(1.5f);
    EXPECT_EQ(flown, 2);  // one for each character that flew
}

TEST_F(HomeDiscTest, AnEmptyDiscStillEndsItsLeaveAnimation)
{
    giveTeam({0, 0, 0, 0}, {});
    makeDisc();
    EXPECT_EQ(disc->getShownCount(), 0);
    EXPECT_FLOAT_EQ(disc->getStep(), 0);
    stepSeconds(1);
    disc->playTransitionAnimation();
    stepSeconds(1.5f);
    EXPECT_EQ(flown, 1);
}

}  // namespace
