#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <vector>

class RewardIconNode;
class ScrollFrameParts;
struct ResultItemData;

namespace engine {
class Panel;
class Widget;
}  // namespace engine

/// The pop-up of the rewards that clearing all of a stage's missions earned, in a scrolling grid of three columns.
/// Its OK button and the back key work only after its first second.
class DialogStageMissionBonus : public TNodeObject<DialogStageMissionBonus, DialogBase> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/06_result/csd/ui_06_StageMission04.csb";
    static constexpr const char* CONTENT_NAME = "StageMissionDialog";
    static constexpr float LOCKED_SECONDS = 1.0f;
    static constexpr int32_t COLUMNS = 3;

    bool init() override;
    void onEnter() override;
    /// The entries belong to the result page, which outlives the dialog.
    void setup(const std::vector<const ResultItemData*>& items);
    void update(float dt) override;

    /// Null for a missing item or when the icon cannot be set up.
    static RewardIconNode* _createRewardIcon(const ResultItemData* item);

    float getElapsed() const { return _elapsed; }
    engine::Widget* getOkButton() const { return _okButton; }

private:
    void _close();

    engine::Ref<engine::Panel> _touchLayout;
    engine::Ref<ScrollFrameParts> _window;
    float _elapsed = 0;
    engine::Widget* _okButton = nullptr;  // in the content
};
