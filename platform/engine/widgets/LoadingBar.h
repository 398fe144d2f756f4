#pragma once

#include "engine/scene/Sprite.h"
#include "engine/widgets/Widget.h"

namespace engine {

/// A gauge. A plain picture is cut off at the percentage; one with insets is shortened, and keeps its ends.
class LoadingBar : public Widget {
public:
    /// The side that it fills from.
    enum class Direction { Left, Right };

    static LoadingBar* create() { return engine::create<LoadingBar>(); }
    static LoadingBar* create(const std::string& picture, float percent = 100);
    LoadingBar();

    void setPicture(const std::string& picture);
    void setInsets(Insets insets);
    /// Kept within 0 to 100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }

    /// The bar's sprite, which takes a shader or a blend like any other.
    NineSlice* getRenderer() const override;

protected:
    Size getNaturalSize() const override;
    void onSizeChanged() override;

private:
    class Fill;

    Fill* _fill;
    float _percent = 100;
    Direction _direction = Direction::Left;
};

}  // namespace engine
