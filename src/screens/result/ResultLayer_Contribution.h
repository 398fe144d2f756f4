#pragma once

#include "net/responses/ResponseDropList.h"
#include "screens/result/ResultLayer_Base.h"
#include "ui/nodes/Element.h"

#include <optional>

class ResultIconNode;
class StageUserDataSet;

/// After a cleared room's stage: every player with their leader, name and contribution, counted up together and
/// ranked, and the MVP's box, which flies to the room's total when the server gave it. It ends by itself.
class ResultLayer_Contribution : public ResultLayer_Base {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/06_result/ui_06_Contribution.csb";
    static constexpr float WAIT_SECONDS = 0.5f;
    static constexpr float COUNT_SECONDS = 3.0f;
    static constexpr float NO_FLIGHT_WAIT_SECONDS = 1.0f;
    static constexpr int32_t SHOWN_AT_MOST = 99'999'999;

    struct PlayerWork {
        int32_t roomIndex = 0;
        float shownRate = 0;
        const StageUserDataSet* dataSet = nullptr;
        int32_t contribution = 0;
        int32_t rank = 0;
        bool hasResult = false;
        bool counted = false;
        ui::Element numberNode;
        ui::Element rankNode;
        ResultIconNode* mvpBoxIcon = nullptr;  // the page's own, on the MVP's record
    };

    ResultLayer_Contribution();
    ~ResultLayer_Contribution() override;

    void setup(ResultSettingData* setting) override;
    void onEnterTransitionFinished() override;
    void update(float dt) override;

    void updateUI_PlayerCount(float value);
    void updateUI_TreasureBox();
    void createDirection_MvpBox();
    void updateUI_BoxCount(float value);
    void startupAction();

    const std::vector<PlayerWork>& getPlayers() const { return _players; }

protected:
    void _initWork() override;
    engine::Node* _createBaseCSB() override;
    void _setBackKeyListener() override {}

private:
    bool _isMvpLocal() const;

    std::vector<PlayerWork> _players;
    PlayerWork* _mvp = nullptr;  // one of _players
    std::optional<ResponseDropList> _mvpDrop;
    std::vector<ResponseDropList> _mvpDropList;
    engine::Ref<ResultIconNode> _mvpBoxIcon;
    ui::Element _mvpBoxNode;  ///< the icon's layout, on the MVP's panel
    ui::Element _layout;
    std::array<ui::Element, 2> _treasureNode;
    std::array<ui::Element, 2> _textNode;
    std::array<int32_t, 2> _boxCount{};
    std::array<int32_t, 2> _boxCountAdded{};
};
