#pragma once

#include "data/account/records/MissionData.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/steps/StepMachine.h"

#include <functional>
#include <vector>

class DialogReceiveRewards;
class LogInBonusSheet;
struct LoginBonus;

namespace engine {
class Sprite;
class Timeline;
}  // namespace engine

/// Today's login bonus: the card is stamped, turns to the next ten days when today ended one, and a tap hands out
/// today's rewards. A tap during the animations jumps to their end.
class DialogLogInBonus : public DialogBase {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/31_loginbonus/ui_31_loginbonus.csb";
    static constexpr const char* NODE_NAME_SPRITE_BANNER = "pq_banner";
    static constexpr const char* NODE_NAME_NODE_TITLE_TEXT = "text_effect";
    static constexpr const char* NODE_NAME_NODE_TAP_SCREEN = "pq_tapscreen";
    static constexpr const char* NODE_NAME_NODE_SHEET = "pq_sheetanimation";
    static constexpr const char* ANIMATION_TITLE_TEXT = "text";

    enum class State : int32_t {
        Wait,
        Title,
        Stamp,
        Pause,
        Shift,
        Skip,
        Finished,
        Rewards,
    };

    static DialogLogInBonus* create();
    bool init() override;
    void closeDialog(bool force = false) override;

    /// Without a record the dialog closes at once.
    void setup(const LoginBonus* record, int32_t day);
    void setRewardReceiveDialogCallback(std::function<void()> callback) { _afterRewards = std::move(callback); }
    void setupButton(const std::string& name, std::function<void()> action);
    void update(float dt) override;
    /// A tap on the screen, or the back key.
    void onTap();

    State getState() const { return _steps.state(); }
    LogInBonusSheet* getSheet() const { return _sheet; }
    DialogReceiveRewards* getRewardDialog() const { return _rewardDialog; }
    const std::vector<MissionRewardData>& getRewards() const { return _rewards; }

private:
    /// The title, then the stamp, then the sheet's shift; each waits for the one before.
    void _runStep(State state);
    void setStateFinish();
    void openRewardDialog();
    void _afterRewardDialog();

    engine::Node* _layout = nullptr;
    engine::Sprite* _banner = nullptr;
    engine::Timeline* _titleTimeline = nullptr;
    engine::Timeline* _tapTimeline = nullptr;
    LogInBonusSheet* _sheet = nullptr;
    DialogReceiveRewards* _rewardDialog = nullptr;
    std::function<void()> _afterRewards;
    std::vector<MissionRewardData> _rewards;
    ui::StepMachine<State> _steps{State::Wait};
    bool _removing = false;
};
