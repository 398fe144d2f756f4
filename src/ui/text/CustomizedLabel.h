#pragma once

#include "engine/text/Label.h"

/// The engine's label, drawing from the customised atlases and so with their vertical forms.
class CustomizedLabel : public engine::Label {
public:
    static CustomizedLabel* create() { return engine::create<CustomizedLabel>(); }
    /// A font name that is no file gives the system font.
    static CustomizedLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                                   engine::Size dimensions = {}, engine::HAlign horizontal = engine::HAlign::Left,
                                   engine::VAlign vertical = engine::VAlign::Top);
    /// Both give null when the file is no font.
    static CustomizedLabel* createWithTTF(const engine::FontConfig& config, const std::string& text,
                                          engine::HAlign horizontal = engine::HAlign::Left, float maxLineWidth = 0);
    static CustomizedLabel* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                          engine::Size dimensions = {},
                                          engine::HAlign horizontal = engine::HAlign::Left,
                                          engine::VAlign vertical = engine::VAlign::Top);
    static CustomizedLabel* createWithSystemFont(const std::string& text, float fontSize, engine::Size dimensions = {},
                                                 engine::HAlign horizontal = engine::HAlign::Left,
                                                 engine::VAlign vertical = engine::VAlign::Top);
    CustomizedLabel();

    /// A font that cannot be loaded leaves the label reset and empty.
    bool setTTFConfig(const engine::FontConfig& config) { return setFontConfig(config); }
    const engine::FontConfig& getTTFConfig() const { return getFontConfig(); }
    std::string getDescription() const;
};
