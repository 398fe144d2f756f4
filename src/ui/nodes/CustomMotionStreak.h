#pragma once

#include "engine/scene/MotionStreak.h"

/// A motion streak whose fading can be switched off.
class CustomMotionStreak : public engine::MotionStreak {
public:
    static CustomMotionStreak* create(float fadeSeconds, float minSegment, float width, engine::Rgb color,
                                      const std::string& picture)
    {
        return engine::create<CustomMotionStreak>(fadeSeconds, minSegment, width, color, picture);
    }

    /// Without fading, the points in the first half of the streak's capacity stay opaque until they are dropped.
    void setFadeEnabled(bool enabled) { _fades = enabled; }
    bool isFadeEnabled() const { return _fades; }

    void update(float dt) override;

private:
    bool _fades = true;
};
