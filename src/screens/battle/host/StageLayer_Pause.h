#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "screens/battle/host/UICallbackInterface.h"

#include <vector>

class StageController;
class StageLayer_Skill;

/// The pause menu: where the battle stands, the treasures so far and the leader's skill. A finger held on a booth shows
/// that unit's skill instead.
class StageLayer_Pause : public engine::Layer, public UICallbackInterface {
public:
    static constexpr float HOLD_SECONDS = 5;

    static StageLayer_Pause* create(StageController* controller);

    bool setup(StageController* controller);
    void setCallbackRetire(std::function<void()> action, eSE_INDEX sound)
    {
        setTapAction("retire", std::move(action), sound);
    }
    void setCallbackCancel(std::function<void()> action, eSE_INDEX sound)
    {
        setTapAction("cancel", std::move(action), sound);
    }
    /// In design coordinates.
    void setSkillRect(int32_t index, const engine::Rect& rect) { _skillRects.push_back({rect, index}); }
    void updateShowParameter();
    void update(float dt) override;

    int32_t getShownSkillIndex() const { return _shownIndex; }
    StageLayer_Skill* getSkillPopup() const { return _skillPopup; }
    engine::Node* getLayout() const { return _layout; }

protected:
    void _onKeyEvent(engine::Node* node, const std::string& name) override { _onTapEvent(node, name); }
    void onShowSkillPopup(bool show);
    void onShowLeaderSkillPopup(bool show);

private:
    struct SkillRect {
        engine::Rect rect;
        int32_t index = 0;
    };

    engine::Ref<StageController> _controller;
    engine::Node* _layout = nullptr;          // a child
    engine::Node* _leaderSkill = nullptr;     // in the layout
    StageLayer_Skill* _skillPopup = nullptr;  // a child, made on first use
    std::vector<SkillRect> _skillRects;
    engine::Vec2 _touch;
    float _holdTime = 0;
    int32_t _shownIndex = -1;
};
