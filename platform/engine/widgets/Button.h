#pragma once

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widgets/Widget.h"

namespace engine {

/// A picture with an optional title. Without pictures it is an invisible area to touch.
class Button : public Widget {
public:
    static Button* create() { return engine::create<Button>(); }
    static Button* create(const std::string& picture);
    Button();

    /// Each is a frame or else a file. Without the other two, the normal picture is dimmed or greyed.
    void setPicture(const std::string& picture);
    void setPressedPicture(const std::string& picture);
    void setDisabledPicture(const std::string& picture);
    void setInsets(Insets insets) { _sprite->setInsets(insets); }

    void setTitle(const std::string& text) { getTitleLabel()->setString(text); }
    std::string getTitle() const { return _title ? _title->getString() : std::string(); }
    /// Made on first use; centred, and shrunk to fit.
    Label* getTitleLabel();
    std::string getShownText() const override { return getTitle(); }

    /// While pressed, the button and its children are drawn larger by the zoom scale. On by default.
    void setPressZoomEnabled(bool enabled) { _zoomEnabled = enabled; }
    bool isPressZoomEnabled() const { return _zoomEnabled; }
    void setZoomScale(float extra) { _zoomScale = extra; }
    float getZoomScale() const { return _zoomScale; }

    NineSlice* getRenderer() const override { return _sprite; }
    void onExit() override;

protected:
    Size getNaturalSize() const override;
    void onSizeChanged() override;
    void onLookChanged() override;
    void drawTree(DrawList& list, const Mat4& toWorld) override;

private:
    void _load(Ref<SpriteFrame>& slot, const std::string& picture);
    void _showPicture();

    NineSlice* _sprite;
    Label* _title = nullptr;
    Ref<SpriteFrame> _normal;
    Ref<SpriteFrame> _pressed;
    Ref<SpriteFrame> _disabled;
    bool _isGray = false;
    bool _zoomEnabled = true;
    float _zoomScale = 0.05f;
    float _zoomProgress = 0;
};

}  // namespace engine
