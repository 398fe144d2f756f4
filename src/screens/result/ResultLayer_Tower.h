#pragma once

#include "screens/result/ResultLayer_Base.h"

/// The page after a tower stage. Its layout is an empty node, so neither number finds a label: the page stays
/// blank, and its OK turns on once the count would have run.
class ResultLayer_Tower : public ResultLayer_Base {
public:
    static constexpr float WAIT_SECONDS = 0.5f;
    static constexpr float COUNT_SECONDS = 3.0f;

    void onEnterTransitionFinished() override;
    void update(float dt) override;

    void startupAction();
    void updateUI_GetPoint(float rate);
    void updateUI_TotalPoint(float rate);

private:
    void _initWork() override {}
    engine::Node* _createBaseCSB() override;

    int32_t _totalBefore = 0;
    int32_t _gained = 0;
    engine::Node* _gainedLabel = nullptr;
    engine::Node* _totalLabel = nullptr;
};
