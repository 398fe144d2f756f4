#pragma once

#include "engine/scene/Node.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/touch/ButtonGroup.h"
#include "ui/touch/TouchManager.h"

#include <functional>

class ScrollFrameParts;
struct EndContentsClassAchieveData;
struct EndContentsRankingAchieveData;
struct EndContentsScheduleData;

/// Once a season is over: what its final class and its final rank earned, a row for each. It removes itself when
/// closed, or at once when there is nothing to show.
class DialogEndContentsBattleResult : public TNodeObject<DialogEndContentsBattleResult, DialogBase> {
public:
    static constexpr const char* CSB_FILE = "menu/33_battle/ui_33_Window_Result.csb";

    /// Decides, builds and shows, or removes itself: false when no season has ended.
    virtual bool setup();
    void onCloseButtonAction();
    /// Runs when the dialog leaves the scene after it asked to, which is a frame later.
    void setExitCallback(std::function<void()> onExit) { _onExit = std::move(onExit); }
    void onExit() override;

    /// The class's reward in the season's group; null without one.
    static const EndContentsClassAchieveData* findClassReward(const EndContentsScheduleData& season, int32_t classId);
    /// The first band of the season's group that holds the rank, its worst rank counted in.
    static const EndContentsRankingAchieveData* findRankReward(const EndContentsScheduleData& season, int32_t rank);

    const ui::Element& getBody() const { return _body; }

private:
    void _removeSelf();

    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    engine::Ref<ScrollFrameParts> _frame;
    ui::Element _body;
    std::function<void()> _onExit;
    bool _isRemovingItself = false;
};
