#pragma once

#include "battle/engine/chart/ChartTypes.h"
#include "engine/scene/Node.h"

#include <functional>

class CustomDrawNode;

/// A full-screen picture behind the battle, drawn anew every frame and timed in beats of the music. Coordinates are
/// those of the design screen, 640 x 1136 with the origin at the bottom left.
class IVisualizer : public engine::Node {
public:
    static constexpr float WIDTH = 640;
    static constexpr float HEIGHT = 1136;
    static constexpr int32_t DEFAULT_BPM = 128;

    /// Advances by `dt` seconds and redraws. False while the visualiser is not initialised.
    virtual bool updateTime(float /*dt*/) { return false; }
    /// Builds the drawing and sets the defaults.
    virtual bool initVisualizer() { return false; }
    /// Picks the colours for an enemy's colour. False for one that the picture has no colours for.
    virtual bool setColorType(eColorIndex colorType) = 0;
    virtual void setBpm(int32_t bpm) = 0;
    /// Puts every phase at the fractional part of `phase`.
    virtual void resetLoopRate(float phase) = 0;
    /// Runs `function` once after `seconds`. False where that is not supported.
    virtual bool setCallbackDelay(float /*seconds*/, std::function<void()> /*function*/) { return false; }

    /// How many times the phase went past a whole turn. Strobe and Wave wrap at 1 itself, the others only beyond it.
    static int32_t advancePhase(float& phase, float dt, float period, bool wrapsAtOne = false);
    static float fractionOf(float value);

protected:
    /// One beat, in seconds.
    float _beat() const { return 60.f / static_cast<float>(mBpm); }
    void _storeBpm(int32_t bpm) { mBpm = bpm > 0 ? bpm : 1; }
    bool _createDrawNode();
    /// The whole of most initVisualizer: the draw node, the default tempo, the colours of `color`, and ready.
    bool _initWithColor(eColorIndex color);
    /// For a picture whose colours are one of the sets of visualizerColorSet: keeps `set` for a type without one.
    static bool _pickColorSet(eColorIndex colorType, int32_t& set);

    // Drawing, into the draw node

    /// Skips a triangle none of whose corners lies in the band from `low` to `high`.
    void _triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Rgba ca, engine::Rgba cb, engine::Rgba cc,
                   float low = 0, float high = HEIGHT);
    void _triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Rgba color)
    {
        _triangle(a, b, c, color, color, color);
    }
    void _rect(float left, float bottom, float right, float top, engine::Rgba color);
    /// A rectangle that shades from the bottom colour to the top one.
    void _gradientV(float left, float bottom, float right, float top, engine::Rgba bottomColor, engine::Rgba topColor);
    void _dot(engine::Vec2 center, float radius, engine::Rgba color);
    /// The backdrop of Thunder and Flower: solid `bottom` below (1 - a) of the height, then two gradients meeting at
    /// the mean colour, b of the way down what is left.
    void _drawTwoStepBackground(engine::Rgba top, engine::Rgba bottom, float a, float b);
    /// The backdrop of Halo and Bubble: solid `bottom` up to (1 - h) of the height, then a gradient up to `top`.
    void _drawHaloBackground(engine::Rgba top, engine::Rgba bottom, float h);

    static engine::Rgba mix(engine::Rgba a, engine::Rgba b, float shareOfA);
    static engine::Rgba mean(engine::Rgba a, engine::Rgba b) { return mix(a, b, 0.5f); }

    CustomDrawNode* mDrawNode = nullptr;  // a child
    int32_t mBpm = DEFAULT_BPM;
    bool mInitialized = false;
};

/// Colour sets 0, 1 and 5 are the blue one, 2 green, 3 pink and 4 yellow; -1 for a type with none.
int32_t visualizerColorSet(eColorIndex colorType);
