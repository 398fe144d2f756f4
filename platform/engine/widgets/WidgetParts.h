#pragma once

#include "engine/scene/Sprite.h"

namespace engine {

/// The tint of a pressed widget that has no picture of its own for that.
inline constexpr Rgb PRESSED_TINT{215, 215, 215};

/// Gives a widget a part of type T whose bottom left corner lies on its own.
template <class T>
T* addCornerPart(Node* widget, int32_t zOrder = -1)
{
    T* part = create<T>();
    part->setAnchorPoint(anchor::bottomLeft);
    widget->addPart(part, zOrder);
    return part;
}

/// Draws a sprite without its colours, or with the standard program again.
void setGray(Sprite* sprite, bool gray);

/// The transform with what it draws enlarged about a point.
Mat4 zoomedAbout(const Mat4& toWorld, Vec2 center, float factor);

}  // namespace engine
