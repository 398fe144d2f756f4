/*
 * Builds labels on the atlases that CustomizedFontAtlasCache hands to the engine's Label
 * constructor. Two of the factories do the work themselves: they start from the plain create(),
 * then set the font, then the layout, and the string last. The other two only forward to them, and
 * the TTF one adds the vertical layout afterwards.
 */
#include "ui/text/CustomizedLabel.h"

#include "ui/text/CustomizedFontAtlasCache.h"

#include <fmt/format.h>

using engine::HAlign;
using engine::VAlign;

CustomizedLabel::CustomizedLabel() : Label(CustomizedFontAtlasCache::atlases()) {}

CustomizedLabel* CustomizedLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                                         engine::Size dimensions, HAlign horizontal, VAlign vertical)
{
    CustomizedLabel* label = create();
    label->setFont(fontName, fontSize);
    label->setDimensions(dimensions);
    label->setAlignment(horizontal, vertical);
    label->setString(text);
    return label;
}

CustomizedLabel* CustomizedLabel::createWithTTF(const engine::FontConfig& config, const std::string& text,
                                                HAlign horizontal, float maxLineWidth)
{
    CustomizedLabel* label = create();
    // The font is tried before anything else is set, so a file that is no font ends here and the
    // caller gets null instead of an empty label.
    if (!label->setTTFConfig(config))
        return nullptr;
    label->setAlignment(horizontal);
    label->setMaxLineWidth(maxLineWidth);
    label->setString(text);
    return label;
}

CustomizedLabel* CustomizedLabel::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                                engine::Size dimensions, HAlign horizontal, VAlign vertical)
{
    // The line width keeps its default of 0 here, since the dimensions set below give the layout.
    // The result has to be checked first, because the other overload returns null for a bad font.
    CustomizedLabel* label = createWithTTF(engine::FontConfig{fontFile, fontSize}, text, horizontal);
    if (label) {
        label->setDimensions(dimensions);
        label->setAlignment(vertical);
    }
    return label;
}

CustomizedLabel* CustomizedLabel::createWithSystemFont(const std::string& text, float fontSize, engine::Size dimensions,
                                                       HAlign horizontal, VAlign vertical)
{
    return create(text, {}, fontSize, dimensions, horizontal, vertical);
}

std::string CustomizedLabel::getDescription() const
{
    return fmt::format("<CustomizedLabel | Tag = {}, CustomizedLabel = >{}", getTag(), getString());
}
