#pragma once

#include "engine/scene/Sprite.h"
#include "engine/widgets/Widget.h"

namespace engine {

/// A picture as a widget, stretched or nine-sliced once it has a fixed size.
class ImageView : public Widget {
public:
    static ImageView* create() { return engine::create<ImageView>(); }
    static ImageView* create(const std::string& picture);
    ImageView();

    /// A frame or else a file. When there is neither it records a miss, changes nothing and returns false.
    bool setPicture(const std::string& picture);
    void setTexture(Texture* texture);
    std::string getPictureName() const { return _sprite->getPictureName(); }
    void setInsets(Insets insets) { _sprite->setInsets(insets); }

    NineSlice* getRenderer() const override { return _sprite; }

protected:
    Size getNaturalSize() const override { return _sprite->getPictureSize(); }
    void onSizeChanged() override { _sprite->setContentSize(getContentSize()); }

private:
    NineSlice* _sprite;
};

}  // namespace engine
