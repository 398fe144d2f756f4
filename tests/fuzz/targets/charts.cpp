// A stage's chart, read and played for a few turns.

#include "Fuzz.h"

#include <memory>

#include "../../battle/chart/ChartRig.h"
#include "support/MasterData.h"

namespace {

// The rig is declared after the master data, so it is built later and destroyed first.
struct Stage {
    support::MasterData master;
    ChartRig rig;
};

std::unique_ptr<Stage> stage;

}  // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    return contentFiles("stage/inspiration", ".xml");
}

void setUp()
{
    stage = std::make_unique<Stage>();
}

void tearDown()
{
    stage.reset();
}

void feed(std::string_view input)
{
    // One rig serves all inputs, so it is reset before each chart is loaded.
    ChartRig& rig = stage->rig;
    rig.writeChart("fuzz.xml", std::string(input));
    rig.reset();
    if (!rig.chart.loadXml("fuzz.xml"))
        return;
    rig.chart.changePart(0, ePartType::Stage);
    // Two turns, numbered 0 and 1; the board, emitters and accessors are cleared after each, so
    // the second starts without the first's.
    for (int turn = 0; turn < 2; ++turn) {
        rig.nextTurn();
        rig.run(40, 4);
        rig.breakAll(turn);
        rig.board.clear();
        rig.chart.removeAllEmitterAndAccessor();
    }
}

}  // namespace fuzz
