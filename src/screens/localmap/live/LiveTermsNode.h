#pragma once

#include "ui/nodes/Element.h"

#include <ctime>

/// The balloon at a stage of the live map that is not open yet: the local date and time at which it opens, or the
/// stage that must be cleared first. The map sets one of them and renews it; the balloon shows or hides itself.
class LiveTermsNode : public engine::Node {
public:
    static constexpr const char* CSB_BALLOON = "menu/36_LiveEvent/ui_36_TermsFukidashi.csb";

    enum class Mode : int32_t { None = 0, StartTime = 1, StageRequirement = 2 };

    /// Loads the balloon, hidden; false without its layout.
    bool setup();
    void setStartTime(const std::tm& time);
    void setStageRequirement(int32_t stageNum);
    /// Shows the balloon for what was set last; false when nothing was.
    bool renew();

    Mode getMode() const { return _mode; }

private:
    engine::Ref<engine::Node> _layout;
    ui::Element _period;  ///< "pq_Terms"
    ui::Element _stage;   ///< "pq_Terms_0"
    Mode _mode = Mode::None;
    std::tm _startTime{};
    int32_t _requiredStage = 0;
};
