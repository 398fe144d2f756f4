#pragma once

#include "battle/engine/chart/TurnDataManager.h"
#include "support/Paths.h"

#include <map>

/// Chart text from its pieces.
namespace chart_text {

/// An inspiration that appears at (x, y), follows the actions and leaves.
std::string target(const std::string& attributes = "", const std::string& actions = "<action type='WAIT' wait='100'/>",
                   int x = 320, int y = 600);
std::string group(const std::string& targets, const std::string& attributes = "");
std::string set(const std::string& name, const std::string& groups, const std::string& attributes = "");
/// A turn of the given call sets; a name that begins with "~" is a filler.
std::string turn(const std::vector<std::string>& calls, const std::string& attributes = "");
/// A chart of one part.
std::string document(const std::string& sets, const std::string& turns, const std::string& more = "");
/// A chart whose only turn plays these groups.
std::string playing(const std::string& groups, const std::string& turnAttributes = "", const std::string& more = "");

}  // namespace chart_text

/// Stands where the battle scene does: colours the targets that appear and finishes those that leave.
class ChartRig {
public:
    struct Appearance {
        eInspirationType type;
        eColorIndex color;
        engine::Vec2 position;
        float time;
    };

    /// Charts and tables are the sample game's, unless `write` replaces them.
    ChartRig();
    ~ChartRig();

    void write(const std::string& path, const std::string& text) const;
    void writeChart(const std::string& name, const std::string& text) const
    {
        write("stage/inspiration/" + name, text);
    }
    /// Resets the manager and listens to it again.
    void reset();
    void read(const std::string& text);
    /// Reads a stage chart and starts its first turn.
    void start(const std::string& text);
    void nextTurn();
    /// Lets chart time pass; a unit also counts as 100 ms.
    void run(float time, float step = 1);
    void breakAll(int32_t chain);

    CInspTurnInfo& turn(int32_t index) const { return *chart.getPartInfo(0)->getInspTurnInfo(index); }
    int32_t count(InspirationDataEvent event) { return _events[event]; }

    TurnDataManager chart;
    std::vector<TurnDataAccessor*> board;
    std::vector<Appearance> appeared;

private:
    bool _onEvent(InspirationDataEvent event, TurnDataAccessor* target);

    support::TemporaryFolder _folder;
    std::vector<std::string> _searchPaths;
    std::map<InspirationDataEvent, int32_t> _events;
    float _time = 0;
};
