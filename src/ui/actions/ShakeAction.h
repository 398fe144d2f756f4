#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

/// Jitters its target at random. It only ever takes its own offset back, so other movements survive it.
class ShakeAction : public engine::Action {
public:
    static ShakeAction* create(float seconds, engine::Vec2 amplitude);
    bool initWithDuration(float seconds, engine::Vec2 amplitude);

    void start(engine::Node* target) override;
    void update(float progress) override;
    void stop() override;
    ShakeAction* clone() const override { return create(getDuration(), _amplitude); }

private:
    void _rewind();

    engine::Vec2 _offset;
    engine::Vec2 _amplitude;
};
