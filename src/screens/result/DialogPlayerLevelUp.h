#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

/// Tells the player that their rank rose: the new rank, friend limit and stamina counting up from the old level's,
/// and the stamina that the new levels restored. It leaves the scene by its close button or the back key.
class DialogPlayerLevelUp : public TNodeObject<DialogPlayerLevelUp, DialogBase> {
public:
    static constexpr const char* CSB_TEXT = "menu/06_result/csd/ui_06_PlayerRankup01.csb";
    static constexpr const char* CSB_CONTENT = "menu/06_result/ui_06_PlayerRankup.csb";
    static constexpr const char* FRAME_NAME = "StageMissionDialog";
    static constexpr int32_t MESSAGE_TITLE = 20004;
    static constexpr float COUNT_SECONDS = 0.6f;

    ~DialogPlayerLevelUp() override;

    bool init() override;
    virtual void setup(int32_t fromLevel, int32_t toLevel);

    /// The stamina that reaching each level from one above `from` up to `to` restores.
    static int32_t recoveryOf(int32_t fromLevel, int32_t toLevel);

private:
    engine::Ref<engine::Node> _fadeLayout;
};
