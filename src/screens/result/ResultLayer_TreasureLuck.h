#pragma once

#include "screens/result/ResultLayer_TreasureGet.h"

/// After a room's stage: each player's luck, the room's sum, and the boxes that the luck brought, flying into the
/// total of boxes found. It ends by itself.
class ResultLayer_TreasureLuck : public ResultLayer_TreasurePage {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/06_result/ui_06_Treasure_luck.csb";

    struct PlayerLuck {
        int32_t totalLuck = 0;
        bool hasResult = false;
    };

    void _analysisJson(const std::string& text);
    void updateUI_GetCount(float progress) override;
    void updateUI_TreasureCount(float progress) override;

    const PlayerLuck& getPlayer(int32_t roomIndex) const { return _players.at(roomIndex); }
    /// The boxes found, and their total.
    const ResultBoxCount& getGotCount() const { return _got; }
    /// The boxes of the room's luck, and those that have left.
    const ResultBoxCount& getLuckCount() const { return _luck; }

protected:
    void _initWork() override;
    engine::Node* _createBaseCSB() override;
    std::vector<Flight> _flights() override;

private:
    std::array<PlayerLuck, PLACES> _players;
    ResultBoxCount _got;
    ResultBoxCount _luck;
};
