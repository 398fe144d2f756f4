#pragma once

#include "ui/nodes/CustomDrawNode.h"

#include <array>

/// The equaliser bars over the four booths: stacked stripes whose height follows each launcher's part of the song.
class PhraseLightNode : public CustomDrawNode {
public:
    static constexpr int32_t LIGHTS = 4;
    static constexpr float BAR_WIDTH = 128;
    static constexpr float BAR_HEIGHT = 5;
    static constexpr float BAR_PITCH = 10;
    static constexpr float REACH = 256;

    struct Light {
        engine::Vec2 position;
        engine::Vec2 scale{0, 0};
        engine::Rgba color{0, 0, 0, 0};
        bool visible = false;
    };

    static PhraseLightNode* create() { return engine::create<PhraseLightNode>(); }

    /// Each ignores an index above 3, and a value that is already set.
    void setPosition(int32_t index, engine::Vec2 position);
    void setScale(int32_t index, engine::Vec2 scale);
    void setColor(int32_t index, engine::Rgb color);
    void setVisible(int32_t index, bool visible);
    using Node::setColor;
    using Node::setPosition;
    using Node::setScale;
    using Node::setVisible;

    /// A launcher's light for the song's loop time and its part's volume: hidden while the time is below 0.
    void showLauncherLight(int32_t index, engine::Vec2 position, engine::Rgb color, float managedTime, float volume);
    /// Redraws when anything changed.
    void update(float dt) override;

    const Light& getLight(int32_t index) const { return mLights[static_cast<size_t>(index)]; }

private:
    Light* _light(int32_t index);

    std::array<Light, LIGHTS> mLights{};
    bool mRedraw = false;
};
