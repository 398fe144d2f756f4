#pragma once

#include "engine/scene/Sprite.h"

/// Text drawn with one sprite frame for each character. A text widget among its children is a template: it is hidden,
/// and lends its anchor and font size.
class SpriteLabel : public engine::Node {
public:
    static SpriteLabel* create() { return engine::create<SpriteLabel>(); }

    /// False when no loaded sheet has the frame. A character keeps the glyph that it was first given.
    bool addGryph(char16_t code, const std::string& frameName);
    void clearGryph();
    void initGryphStatusBar();
    void initGryphInGameTreasureBox();

    /// Characters without a glyph are left out.
    void setString(const std::string& text);
    /// The index counts drawn letters only; null when there are fewer.
    engine::Sprite* getLetter(int32_t index) const;
    std::string getShownText() const override;

private:
    void _addDigitsAndComma(const std::string& prefix);
    /// Returns the line height, which is 0 when nothing is drawn.
    int32_t _placeLetters();
    void _followTemplate(int32_t lineHeight);

    std::map<char16_t, engine::Ref<engine::SpriteFrame>> _glyphs;
    std::u16string _text;
    std::vector<engine::Ref<engine::Sprite>> _letters;
    engine::Ref<engine::Node> _container;
};
