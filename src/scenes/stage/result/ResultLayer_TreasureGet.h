#pragma once

#include "scenes/stage/result/ResultLayer_Base.h"
#include "ui/nodes/Element.h"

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

/// After a room's stage: how many boxes each player found, flying from each panel into the room's total, which counts
/// up. It ends by itself.
class ResultLayer_TreasureGet : public ResultLayer_Base {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/06_result/ui_06_Treasure_get.csb";
    static constexpr float WAIT_SECONDS = 0.5f;
    static constexpr float COUNT_SECONDS = 3.0f;
    static constexpr int32_t PLACES = 4;

    void setup(ResultSettingData* setting) override;
    void onEnterTransitionFinished() override;
    void update(float dt) override;

    /// Counts each owner's boxes in the lists of the end-of-stage answer; what was counted before a damaged part stays.
    void _analysisJson(const std::string& text);
    void createDirection_TreasureBox();
    void updateUI_GetCount(float progress);
    void updateUI_TreasureCount(float progress);
    void startupAction();

    const ResultBoxCount& getPlayerCount(int32_t roomIndex) const { return _players.at(roomIndex); }
    const ResultBoxCount& getTotalCount() const { return _total; }

protected:
    void _initWork() override;
    engine::Node* _createBaseCSB() override;
    void _setBackKeyListener() override {}

private:
    std::array<ResultBoxCount, PLACES> _players;
    ResultBoxCount _total;
    ui::Element _layout;
};

namespace ResultUtil {
/// The room's total of boxes: "root/treasure/Panel/normal" and ".../rare", each with its "treasure" and "text".
void findTotalNodes(const ui::Element& layout, ResultBoxCount& total);
/// A player's panel: visible, white with a result and grey without, its number, its leader and its name.
void drawPlayerPanel(const ui::Element& panel, int32_t roomIndex, const StageUserDataSet& set, bool hasResult);
/// Where a node's anchor is, in the page's space.
engine::Vec2 placeOnPage(const engine::Node* page, const engine::Node* node);
}  // namespace ResultUtil
