#pragma once

#include "engine/base/Geometry.h"

namespace engine {

/// How the design resolution is fitted to the frame.
enum class Fit {
    ShowAll,      ///< exactly the design area, with bars where the frame has another shape
    FixedWidth,   ///< the design width fills the frame and the visible height follows
    FixedHeight,  ///< the design height fills the frame and the visible width follows
};

/// Maps the world, whose origin is the bottom left corner of the visible area, onto the frame's pixels.
class View {
public:
    /// In pixels. Once a design resolution is set the visible area keeps its size, and is scaled to fit a new frame.
    void setFrameSize(Size pixels) { _frameSize = pixels; }
    Size getFrameSize() const { return _frameSize; }
    void setDesignResolution(Size design, Fit fit);
    Size getVisibleSize() const { return _visibleSize.value_or(_frameSize); }
    Rect getVisibleRect() const { return {{}, getVisibleSize()}; }

    /// The frame's pixels that a notch or a system bar covers.
    void setUnsafeInsets(Insets pixels) { _unsafeInsets = pixels; }
    /// The part of the visible area that nothing covers.
    Rect getSafeArea() const;

    float getPixelsPerPoint() const;
    /// Where the visible area lies in the frame, in pixels.
    Rect getViewport() const;
    /// Pixels count from the frame's top left corner.
    Vec2 toWorld(Vec2 pixel) const;
    Vec2 toPixel(Vec2 world) const;

    /// The viewer, who looks at the middle of the visible area and sees the plane z = 0 undistorted.
    Vec3 getEye() const { return eyeFor(getVisibleSize()); }
    static Vec3 eyeFor(Size area);
    /// Where a point in space appears on that plane.
    Vec2 project(Vec3 point) const;

private:
    Size _frameSize{640, 1136};
    std::optional<Size> _visibleSize;
    Insets _unsafeInsets;
};

View& view();

inline Size visibleSize()
{
    return view().getVisibleSize();
}

}  // namespace engine
