#pragma once

#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

class LiveRewardLabel;
class ScrollFrameParts;
class TouchManager;
struct AdventAchieveRewardInfo;
struct LiveScoreAchieveRewardInfo;
struct ResultItemData;

namespace engine {
class Widget;
}

/// The pop-up of a high score reward just reached: the total it needs and what was received, marked as got. It can
/// be closed one second after it has entered the scene, and then removes itself.
class DialogLiveGetReward : public TNodeObject<DialogLiveGetReward> {
public:
    static constexpr const char* CSB_BODY = "menu/36_LiveEvent/ui_36_GetReward.csb";
    static constexpr const char* CSB_POINT_BODY = "menu/34_DescentEvent/ui_34_GetReward.csb";
    static constexpr float CLOSABLE_AFTER_SECONDS = 1;

    void setup(const LiveScoreAchieveRewardInfo* reward, const std::vector<ResultItemData>& items);
    /// The form of a descent event's point rewards.
    void setup(const std::vector<const AdventAchieveRewardInfo*>& rewards, const std::vector<ResultItemData>& items);
    void setTouchManager(TouchManager* lock);
    void update(float dt) override;
    void onCloseButtonAction();

private:
    void _setupKeys();
    /// The fade, the frame and the body; the label is filled by the form.
    void _build(const char* body, int32_t title);
    void _finish();

    engine::Ref<engine::Node> _fade;
    ui::Element _body;
    engine::Ref<ScrollFrameParts> _frame;
    engine::Ref<LiveRewardLabel> _label;
    TouchManager* _lock = nullptr;
    float _elapsed = 0;
    engine::Widget* _closeButton = nullptr;  // owned by the body
    bool _closable = false;
};
