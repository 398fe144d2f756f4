#pragma once

#include "ui/nodes/TNodeObject.h"

class StatusBarNode;

/// After stamina has been restored: sparks fly from where it came from to the status bar's stamina, which then counts
/// up, three points for each spark.
class StaminaRecoverEffectNode : public TNodeObject<StaminaRecoverEffectNode> {
public:
    static constexpr const char* CSB_FILE_NAME_PARTICLE = "menu/06_result/csd/ui_06_particle_move.csb";
    static constexpr float FLIGHT_SECONDS = 1.5f;
    static constexpr float STAGGER_SECONDS = 0.02f;

    /// False, and nothing to play, without a source or a status bar.
    bool setup(int32_t amount, const engine::Node* source, StatusBarNode* statusBar);
    void play();
    /// Ends every flight at once; the status bar goes on counting by itself.
    void skip() { _skipped = true; }

    void update(float) override {}

private:
    int32_t _amount = 0;
    engine::Vec2 _start;
    engine::Vec2 _target;
    bool _skipped = false;
    StatusBarNode* _statusBar = nullptr;  // the menu bar's, which outlives the effect
};
