#pragma once

#include "engine/scene/Sprite.h"
#include "screens/battle/board/BoardLayout.h"
#include "screens/battle/board/InspirationDrawParam.h"

/// Shows one target, pulsing on the beat. It changes no game state, and leaves its parent after "out" or "break".
class IInspirationDrawNode : public engine::Node {
public:
    virtual void setup(InspirationDrawParam* param) = 0;
    /// Shows what the dirty flags name, and leaves them set.
    virtual void updateTexture() = 0;

    void pauseTimeline(bool pause);
    bool playTimeline(const std::string& animation, bool loop) { return mLayout.play(animation, loop); }
    bool playTimeline(const std::string& animation, bool loop, std::function<void()> onEnd);

    /// 0 while it shows none.
    int32_t getSkillIconID() const { return mSkillIconID; }

protected:
    /// Adds the layout and plays "in" at the music's tempo.
    void _showLayout();
    void _setBpmAction();
    bool _isDirty(uint32_t flags) const { return mParam->mDirtyFlags & flags; }
    /// Leaves the sprite alone when no loaded sheet has the frame.
    static void _setFrame(engine::Sprite* sprite, const std::string& frameName);

    engine::Ref<InspirationDrawParam> mParam;
    BoardLayout mLayout;

private:
    void _updateSkillIcon();

    engine::Sprite* mSkillIcon = nullptr;  // owned by the layout
    int32_t mSkillIconID = 0;
};
