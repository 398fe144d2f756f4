#pragma once

#include "engine/text/Label.h"
#include "engine/widgets/Widget.h"

namespace engine {

/// A label as a widget. With a fixed size the text wraps inside it; otherwise it is as large as its label.
class Text : public Widget {
public:
    static Text* create() { return engine::create<Text>(); }
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    Text() : Text(Label::create()) {}

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _label->getString(); }
    /// In UTF-16 units, like the indices of letters.
    int32_t getStringLength() const { return _label->getStringLength(); }
    Node* getLetter(int32_t index) const { return _label->getLetter(index); }
    std::string getShownText() const override { return getString(); }

    void setFontName(const std::string& name) { setFont(name, getFontSize()); }
    void setFontSize(float size);
    void setFont(const std::string& name, float size);
    const std::string& getFontName() const { return _label->getFontName(); }
    float getFontSize() const { return _label->getFontSize(); }

    /// The box that the text wraps in; a width or height of 0 follows the text.
    void setTextAreaSize(Size size);
    Size getTextAreaSize() const { return _label->getDimensions(); }
    /// The size that the text would take on its own lines.
    Size getUnwrappedSize() const;
    void setAlignment(HAlign horizontal) { _label->setAlignment(horizontal); }
    void setAlignment(VAlign vertical) { _label->setAlignment(vertical); }
    void setAlignment(HAlign horizontal, VAlign vertical) { _label->setAlignment(horizontal, vertical); }
    HAlign getHorizontalAlignment() const { return _label->getHorizontalAlignment(); }
    VAlign getVerticalAlignment() const { return _label->getVerticalAlignment(); }

    void setTextColor(Rgba color) { _label->setTextColor(color); }
    Rgba getTextColor() const { return _label->getTextColor(); }
    void enableOutline(Rgba color, int32_t size = 1);
    void enableGlow(Rgba color);
    void enableShadow(Rgba color = colors::black, Vec2 offset = {2, -2}, int32_t blur = 0);
    void disableEffect(TextEffect effect);
    void disableEffects();

    /// Whether the text swells while it is pressed.
    void setPressZoomEnabled(bool enabled) { _zoomsWhenPressed = enabled; }
    bool isPressZoomEnabled() const { return _zoomsWhenPressed; }

    Label* getRenderer() const override { return _label; }

protected:
    /// Draws through a label of the subclass's choice.
    explicit Text(Label* label);

    Size getNaturalSize() const override { return _label->getContentSize(); }
    void onSizeChanged() override;
    void drawTree(DrawList& list, const Mat4& toWorld) override;

private:
    Label* _label;
    bool _zoomsWhenPressed = false;
    bool _areaIsFixedSize = false;
};

}  // namespace engine
