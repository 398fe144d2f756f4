#pragma once

#include "engine/scene/Node.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/touch/ButtonGroup.h"
#include "ui/touch/TouchManager.h"

#include <vector>

class EndContentsRewardBase;
class ScrollFrameParts;
struct EndContentsFanAchieveData;

namespace engine {
class ScrollView;
}

/// Every reward of the ranked battle in three tabs: fans, with those received marked; the season's classes, with the
/// player's own; the season's rank bands, with the one that holds the player's rank. The rows' icons are built one
/// row a frame after the lists.
class DialogEndContentsBattleReward : public TNodeObject<DialogEndContentsBattleReward, DialogBase> {
public:
    static constexpr const char* CSB_FILE = "menu/33_battle/ui_33_Window_Reward.csb";
    static constexpr int32_t MODE_FAN = 1;
    static constexpr int32_t MODE_CLASS = 2;
    static constexpr int32_t MODE_RANK = 3;
    static constexpr float PITCH = 104;

    /// Builds the dialog, hidden, and its lists.
    void setup();
    void openDialog();
    void onCloseButtonAction();
    void setTab(int32_t mode, bool withSound);
    void renew();
    void update(float dt) override;

    static bool _isReceivedFunAchieve(const std::vector<int32_t>& received, const EndContentsFanAchieveData& record);

    int32_t getMode() const { return _mode; }
    const ui::Element& getBody() const { return _body; }
    /// The rows of a tab's list, in order.
    std::vector<EndContentsRewardBase*> getRows(int32_t mode) const;
    size_t getPendingCount() const { return _pending.size() - static_cast<size_t>(_nextPending); }

private:
    engine::ScrollView* _prepareList(const char* tab, int32_t count) const;
    void _addRow(engine::ScrollView* view, EndContentsRewardBase* row, int32_t index);

    TouchManager _lock;
    ButtonGroup _buttons{&_lock};
    engine::Ref<ScrollFrameParts> _frame;
    ui::Element _body;
    int32_t _mode = MODE_FAN;
    std::vector<engine::Weak<EndContentsRewardBase>> _pending;
    int32_t _nextPending = 0;
};
