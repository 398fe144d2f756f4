#pragma once

#include "engine/widgets/Text.h"

struct PronounInfo;

/// A text widget that replaces the master data's pronoun keys in its text, tints what it puts in their place, and can
/// draw through a CustomizedLabel. The object factory knows it as "CustomizedText".
class CustomizedText : public engine::Text {
public:
    static CustomizedText* create(bool useCustomizedLabel)
    {
        return engine::create<CustomizedText>(useCustomizedLabel);
    }
    static CustomizedText* create(const std::string& text, const std::string& fontName, float fontSize,
                                  bool useCustomizedLabel);
    /// These two always use the engine's label.
    static engine::Object* createInstance() { return create(false); }
    CustomizedText* createCloneInstance() const { return create(false); }
    explicit CustomizedText(bool useCustomizedLabel);

    void setString(const std::string& text) override;
    engine::Label* getLabelRenderer() const { return getRenderer(); }
    std::string getDescription() const { return "CustomizedLabel"; }

    /// Takes the text and its style from another CustomizedText; any other widget is ignored.
    void copySpecialProperties(const engine::Widget* widget);
    /// Takes over a text widget's style, place, name and children. The other stays behind, hidden and renamed.
    void standinUiText(engine::Node* node);

    /// Gives the words for a pronoun. Without it the keys are simply removed.
    std::function<std::string(const PronounInfo&)> _pronounResolver;

private:
    void _copyStyle(const engine::Text& source);
    void _copyPlacement(const engine::Text& source);
};
