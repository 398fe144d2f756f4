#pragma once

#include "engine/scene/Sprite.h"
#include "engine/widgets/Widget.h"

namespace engine {

/// The layout widget: a box with an optional background, which can clip its children and block touches. It is
/// anchored at its bottom left corner.
class Panel : public Widget {
public:
    static Panel* create() { return engine::create<Panel>(); }
    static Panel* create(Size size);
    Panel();

    /// Transparent by default.
    void setFill(Rgba color) { _fill = color; }
    Rgba getFill() const { return _fill; }
    /// A picture over the fill, stretched to the panel.
    void setBackground(const std::string& picture, Insets insets = {});
    void setClippingEnabled(bool clips) { _clips = clips; }
    bool isClippingEnabled() const { return _clips; }

    /// Null without a background picture.
    NineSlice* getRenderer() const override { return _background; }

protected:
    void onSizeChanged() override;
    bool clipsTouches() const override { return _clips; }
    void drawTree(DrawList& list, const Mat4& toWorld) override;

private:
    NineSlice* _background = nullptr;
    Rgba _fill = colors::transparent;
    bool _clips = false;
};

}  // namespace engine
