/*
 * Draws stacks of stripes for a fixed set of lights and redraws only on change. The setters store
 * a value and raise mRedraw when it differs; update then clears the drawing and builds every
 * visible light anew. However many setters run between two updates, there is one redraw.
 */
#include "screens/battle/crowd/PhraseLightNode.h"

PhraseLightNode::Light* PhraseLightNode::_light(int32_t index)
{
    return index >= 0 && index < LIGHTS ? &mLights[static_cast<size_t>(index)] : nullptr;
}

void PhraseLightNode::setPosition(int32_t index, engine::Vec2 position)
{
    if (Light* light = _light(index); light && light->position != position) {
        light->position = position;
        mRedraw = true;
    }
}

void PhraseLightNode::setScale(int32_t index, engine::Vec2 scale)
{
    if (Light* light = _light(index); light && light->scale != scale) {
        light->scale = scale;
        mRedraw = true;
    }
}

void PhraseLightNode::setColor(int32_t index, engine::Rgb color)
{
    // Alpha 255 differs from the initial 0, so a light's first colour counts as a change even when
    // it is black.
    const engine::Rgba opaque{color, 255};
    if (Light* light = _light(index); light && light->color != opaque) {
        light->color = opaque;
        mRedraw = true;
    }
}

void PhraseLightNode::setVisible(int32_t index, bool visible)
{
    if (Light* light = _light(index); light && light->visible != visible) {
        light->visible = visible;
        mRedraw = true;
    }
}

void PhraseLightNode::showLauncherLight(int32_t index, engine::Vec2 position, engine::Rgb color, float managedTime,
                                        float volume)
{
    const bool playing = managedTime >= 0;
    setVisible(index, playing);
    setPosition(index, position);
    setColor(index, color);
    // Volumes 0 to 1 map to a height scale of 0.3 to 0.9, so a silent part still shows a low bar;
    // 0.5 gives 0.6.
    setScale(index, playing ? engine::Vec2{1, 0.3f + 0.6f * volume} : engine::Vec2{1, 0});
}

void PhraseLightNode::update(float)
{
    if (!mRedraw)
        return;
    mRedraw = false;
    clear();
    for (const Light& light : mLights) {
        if (!light.visible)
            continue;
        const float half = BAR_WIDTH * light.scale.x / 2;
        // At scale 0.6 the top is 153.6, so a light at y 0 gets 16 stripes, from 0 to 150.
        const float top = REACH * light.scale.y;
        for (float y = light.position.y; y < top; y += BAR_PITCH)
            drawRect({{light.position.x - half, y}, {2 * half, BAR_HEIGHT}}, light.color);
    }
}
