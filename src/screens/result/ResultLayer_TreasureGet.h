#pragma once

#include "screens/result/ResultLayer_Base.h"
#include "ui/nodes/Element.h"

#include <functional>
#include <vector>

class StageUserDataSet;

/// The boxes of one kind and the other, normal first, rare second.
struct ResultBoxCount {
    static constexpr int32_t NORMAL = 0;
    static constexpr int32_t RARE = 1;

    std::array<int32_t, 2> count{};
    /// For a player, the boxes that have left its panel; for a total, those that have arrived there.
    std::array<int32_t, 2> moved{};
    std::array<engine::Node*, 2> box{};  // belong to the page's layout
    std::array<ui::Element, 2> label;
    bool hasResult = false;

    static int32_t kindOf(int32_t isRare) { return isRare != 0 ? RARE : NORMAL; }
};

/// What the two box-counting pages after a room's stage share: no OK button and no skip, their layout, and their one
/// run: a pause, the boxes flying from one count into another while both counts change, a pause, the end.
class ResultLayer_TreasurePage : public ResultLayer_Base {
public:
    static constexpr float WAIT_SECONDS = 0.5f;
    static constexpr float COUNT_SECONDS = 3.0f;
    static constexpr int32_t PLACES = 4;

    void setup(ResultSettingData* setting) override;
    void onEnterTransitionFinished() override;
    void update(float dt) override;

    /// Sends one box for each box of every flight's start, counted off there as it leaves and onto the flight's end as
    /// it lands, with one sound.
    void createDirection_TreasureBox();
    virtual void updateUI_GetCount(float progress) = 0;
    virtual void updateUI_TreasureCount(float progress) = 0;
    void startupAction();

protected:
    struct Flight {
        ResultBoxCount* from;
        ResultBoxCount* to;
    };
    virtual std::vector<Flight> _flights() = 0;
    void _setBackKeyListener() override {}
    /// Loads the layout and finds the room's total of boxes found in it; false without the layout.
    bool _loadLayout(const char* file, ResultBoxCount& total);
    /// Each place's panel, `panels` followed by its number: drawn for a place that a player held, white when
    /// `hasResult` says so and grey otherwise, and then completed by `fill`; hidden for a place that nobody held.
    void _drawPanels(const std::string& panels, const std::function<bool(int32_t)>& hasResult,
                     const std::function<void(int32_t, const ui::Element&)>& fill);
    /// What a count shows of the boxes that leave it, at a point of the run from 0 to 1.
    static int32_t _boxesLeft(const ResultBoxCount& count, size_t kind, float progress);

    ui::Element _layout;
};

/// After a room's stage: how many boxes each player found, flying from each panel into the room's total, which counts
/// up. It ends by itself.
class ResultLayer_TreasureGet : public ResultLayer_TreasurePage {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/06_result/ui_06_Treasure_get.csb";

    /// Counts each owner's boxes in the lists of the end-of-stage answer; what was counted before a damaged part stays.
    void _analysisJson(const std::string& text);
    void updateUI_GetCount(float progress) override;
    void updateUI_TreasureCount(float progress) override;

    const ResultBoxCount& getPlayerCount(int32_t roomIndex) const { return _players.at(roomIndex); }
    const ResultBoxCount& getTotalCount() const { return _total; }

protected:
    void _initWork() override;
    engine::Node* _createBaseCSB() override;
    std::vector<Flight> _flights() override;

private:
    std::array<ResultBoxCount, PLACES> _players;
    ResultBoxCount _total;
};

namespace ResultUtil {
/// The room's total of boxes: "root/treasure/Panel/normal" and ".../rare", each with its "treasure" and "text".
void findTotalNodes(const ui::Element& layout, ResultBoxCount& total);
/// A player's panel: visible, white with a result and grey without, its number, its leader and its name.
void drawPlayerPanel(const ui::Element& panel, int32_t roomIndex, const StageUserDataSet& set, bool hasResult);
/// Where a node's anchor is, in the page's space.
engine::Vec2 placeOnPage(const engine::Node* page, const engine::Node* node);
}  // namespace ResultUtil
