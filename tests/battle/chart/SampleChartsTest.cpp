/*
 * Plays the sample game's own charts without a battle around them and compares what a turn
 * promises with what comes within reach. Loading a stage resets the manager and then reads the
 * shared charts before the stage's own; after that a test picks a part and a turn and lets the
 * turn run untouched. The rig collects the appearances, from which the tests read the kinds and
 * colours that were dealt. The last test feeds damaged chart text through the same calls, where
 * getting through without a crash or a hang is what counts.
 */
#include "ChartRig.h"

#include "battle/engine/chart/TargetKinds.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "engine/services/Files.h"
#include "engine/services/Random.h"
#include "support/MasterData.h"

#include <gtest/gtest.h>

#include <set>

namespace {

/// Eight bars of the faster song, less the beat that ends a turn.
constexpr float SHORTEST_TURN = 110;

class SampleCharts : public testing::Test, public ChartRig {
protected:
    // A failed assertion in here ends this helper alone: the test is marked as failed, but its
    // body goes on. The stage is handed over by address, so it has to outlive the play that
    // follows.
    void load(const StageInfo& stage)
    {
        chart.setStageInfoClass(&stage);
        reset();
        chart.loadXml("skill.xml");
        ASSERT_TRUE(chart.loadFeverXml(stage.fever_file_name));
        ASSERT_TRUE(chart.loadBossSkillXml());
        ASSERT_TRUE(chart.loadHeartXml());
        ASSERT_TRUE(chart.loadXml("stage" + std::to_string(stage.file_no) + ".xml"));
    }

    /// Plays a turn untouched. Answers how many inspirations, hearts apart, came within the finger's reach.
    float playTurn()
    {
        // A target is seen on many steps but counts once. Holding shared pointers also keeps the
        // targets that have left alive, so a later one cannot get the address of an earlier one
        // and be taken for it.
        std::set<std::shared_ptr<InspirationDataAccessor>> reached;
        // 110 in steps of 0.5 makes 220 steps. The remaining time is set before the chart moves,
        // so the first step sees 110 and the last 0.5.
        for (float left = SHORTEST_TURN; left > 0; left -= 0.5f) {
            chart.setTurnRemainDelta(left);
            run(0.5f, 0.5f);
            for (TurnDataAccessor* target : board) {
                const engine::Vec2 at = target->motion.position;
                const bool inReach = at.x >= 40 && at.x <= 600 && at.y >= 340 && at.y <= 960;
                if (inReach && checkTypeIsInspiration(target->getInspirationType()) &&
                    !target->getEmitter()->isBesideSet())
                    reached.insert(target->shared_from_this());
            }
        }
        // The board holds plain pointers, so it is emptied before the manager drops the targets
        // behind them.
        board.clear();
        chart.removeAllEmitterAndAccessor();
        return static_cast<float>(reached.size());
    }

    float promised(eInspCountType type) const { return chart.getCurrentTurnInspirationCount(type, 0, false); }

    support::MasterData master;
};

TEST_F(SampleCharts, EveryTurnBringsAllItsTargetsWithinReach)
{
    std::set<int32_t> files;
    std::set<eInspirationType> kinds;
    for (const StageInfo& stage : ConstData::getInstance()->tables().stages) {
        // Stages may share a chart; a file already played is passed over.
        if (!files.insert(stage.file_no).second)
            continue;
        load(stage);
        // The last digit of the file number is the number of parts: stage31.xml has one.
        EXPECT_EQ(chart.getPartCount(), stage.file_no % 10) << stage.file_no;
        for (int32_t part = 0; part < chart.getPartCount(); ++part) {
            chart.changePart(part, ePartType::Stage);
            for (int32_t index = 0; index < chart.getTurnCountInCurrentPart(); ++index) {
                SCOPED_TRACE(testing::Message()
                             << "chart " << stage.file_no << ", part " << part << ", turn " << index);
                // Turns are entered by index, since going from one to the next would draw among
                // alternatives and leave some out.
                ASSERT_TRUE(chart.changeTurn(index, 0, 0, 1));
                // A real chest is a treasure noise and another one takes its sub type, so this
                // draw is settled before the promises are read.
                chart.getCurrentTurnInfo()->fixTreasure(2);
                EXPECT_GE(promised(eInspCountType::Inspiration), 25);
                EXPECT_GE(promised(eInspCountType::NoiseAndSoul), 3);
                EXPECT_GE(playTurn(), promised(eInspCountType::Inspiration));
            }
        }
        for (const Appearance& appearance : appeared)
            kinds.insert(appearance.type);
    }
    // All kinds but one have to appear in the sample charts, so a newly added kind also needs a
    // target in one of them.
    EXPECT_EQ(std::ssize(kinds), INSPIRATION_TYPE_COUNT - 1);
    for (const eInspirationType kind : kinds)
        EXPECT_EQ(CComboInfo::getComboValue(kind, 1) > 0, !checkTypeIsInspiration(kind)) << static_cast<int>(kind);
}

TEST_F(SampleCharts, FeverFitsIntoItsTurn)
{
    load(ConstData::getInstance()->tables().stages.front());
    chart.changePart(0, ePartType::Stage);
    nextTurn();
    // Read before the change, because the same call answers for the fever afterwards.
    const float usual = promised(eInspCountType::Inspiration);
    chart.changeToFever();
    EXPECT_GT(promised(eInspCountType::Inspiration), 2 * usual);
    EXPECT_GE(playTurn(), promised(eInspCountType::Inspiration));
}

TEST_F(SampleCharts, TheOpeningBattleDealsOnlyTheColoursOfTheBandThatItLends)
{
    std::set<eColorIndex> band;
    for (const int32_t id : {106, 81, 50})  // the ids that the opening battle's rules ask for
        band.insert(static_cast<eColorIndex>(master->getUnitBase(id)->attribute));
    const StageInfo* stage = master->getStageInfoFromStageID(100001);
    ASSERT_TRUE(stage);
    load(*stage);
    chart.changePart(0, ePartType::Stage);
    for (int32_t index = 0; index < chart.getTurnCountInCurrentPart(); ++index) {
        ASSERT_TRUE(chart.changeTurn(index, 0, 0, 1));
        playTurn();
    }
    std::set<eColorIndex> dealt;
    // Pink is the hearts' colour and kinds other than inspirations are not part of the deal, so
    // both are left out. The comparison then works both ways: no foreign colour may come, and none
    // of the band's may be missing.
    for (const Appearance& appearance : appeared)
        if (checkTypeIsInspiration(appearance.type) && appearance.color != eColorIndex::Pink)
            dealt.insert(appearance.color);
    EXPECT_EQ(dealt, band);
}

TEST_F(SampleCharts, CutOrGarbledChartsStillPlay)
{
    const std::string whole = engine::Files::readText("stage/inspiration/stage31.xml");
    // Values that do not parse as a number, that parse to something odd, or that lie at or far
    // beyond the limits of a 32-bit integer.
    const char* values[] = {"", "0", "-1", "1", "7", "48", "x", "nan", "1e30", "2147483647", "-2147483648"};
    // The fixed seed damages the text in the same way on each run, so a failure can be repeated.
    engine::Random random(7);
    for (int round = 0; round < 40; ++round) {
        std::string text = whole;
        for (int change = 0; change < 300; ++change) {
            // The search starts at a random place; behind the last attribute it finds nothing and
            // the change is dropped. Only the text between the quotes is replaced, so x="320" may
            // become x="nan" and the markup stays whole.
            const size_t open = text.find("=\"", random.below(static_cast<uint32_t>(text.size())));
            if (open != std::string::npos)
                text.replace(open + 2, text.find('"', open + 2) - open - 2, values[random.below(std::size(values))]);
        }
        // Rounds 0, 8, 16, 24 and 32 are also cut at a random place, which breaks the markup
        // itself. Loading has to succeed even then.
        writeChart("garbled.xml",
                   round % 8 == 0 ? text.substr(0, random.below(static_cast<uint32_t>(text.size()))) : text);
        reset();
        ASSERT_TRUE(chart.loadXml("garbled.xml"));
        chart.changePart(0, ePartType::Stage);
        // The saved index may be negative or larger than the number of turns.
        chart.restoreCurrentTurnIndexFromSave(random.integer(-20, 20), 0);
        // Nothing is compared in here. Each pass lets targets appear, breaks them, and goes into
        // fever and back, so that the damaged values reach all these steps.
        for (int turn = 0; turn < 3; ++turn) {
            nextTurn();
            run(100, 2);
            breakAll(turn);
            chart.setChangeToFeverFlgOn();
            run(20, 2);
            chart.setRestoreFromFeverFlgOn();
        }
    }
}

}  // namespace
