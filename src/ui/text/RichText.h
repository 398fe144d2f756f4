#pragma once

#include "engine/widgets/Text.h"

/// Shows "[color RRGGBB]...[/color]" markup in a text widget by tinting its letters. It does not hold the widget.
class RichText {
public:
    explicit RichText(engine::Text* text) : _text(text), _defaultColor(text->getTextColor()) {}

    engine::Text* getText() const { return _text; }
    void setDefaultColor(engine::Rgba color) { _defaultColor = color; }
    /// From a tag that is not closed onwards, the markup is shown as it is.
    void setRichString(const std::string& markup);

    /// Reads RGB, RGBA, RRGGBB or RRGGBBAA, told apart by their length.
    static engine::Rgba extractColor(const std::string& hex);

private:
    engine::Text* _text;
    engine::Rgba _defaultColor;
};
