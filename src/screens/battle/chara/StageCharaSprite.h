#pragma once

#include "screens/battle/chara/StageCharaSpriteBase.h"

/// A dancer on the battle's stage. Its motions keep the music's tempo.
class StageCharaSprite : public TNodeObject<StageCharaSprite, StageCharaSpriteBase> {
public:
    using CharaSprite::setup;
    void setup(StageController* controller, int32_t unitId, const std::string& layout = CSB_FILE_NAME);

    /// False for a motion that the layout lacks, and for the one that is playing.
    bool playAnime(const std::string& motion, bool loop, float speed = 1) override;
    /// Plays once, even when it is playing already, and then idles.
    virtual bool playMotionToIdle(const std::string& motion, float speed = 1);
    virtual bool playIdleMotion();

    /// In world coordinates.
    bool intersectsCircle(engine::Vec2 point, float radius) const;
    bool containsPoint(engine::Vec2 point) const { return intersectsCircle(point, 0); }
    engine::Node* getSelectNode() { return mCsbNode ? mCsbNode.get() : this; }

    void update(float dt) override;

protected:
    engine::Node* _createNodeAndTimeline(const std::string& layout) override;

private:
    bool _hasMotion(const std::string& motion) const;
    void _play(const std::string& motion, bool loop, float speed, std::function<void()> onEnd);
    engine::Rgb _getPulsedTint() const;
};
