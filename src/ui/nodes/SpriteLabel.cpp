/*
 * Draws a string as a row of sprites, one for each character that has a registered frame. Glyphs
 * come first, through addGryph or one of the init methods; setString then rebuilds the sprites
 * inside a single container and fits that container to the template text. The full string is
 * remembered, and setting it again does nothing, so a glyph added later does not appear until the
 * text changes or clearGryph is called.
 */
#include "ui/nodes/SpriteLabel.h"

#include "engine/services/Misses.h"
#include "engine/services/Utf.h"
#include "engine/widgets/Text.h"

namespace {

const std::string STATUS_BAR_GLYPHS = "menu/00_common/00_statusbar/font_";
const std::string TREASURE_BOX_GLYPHS = "stage/parts/font_";

constexpr std::pair<char16_t, const char*> STATUS_BAR_SIGNS[] = {
    {u':', "colon.png"}, {u'%', "percent.png"}, {u'!', "exclamation.png"}, {u'+', "plus.png"}, {u'-', "minus.png"}};

}  // namespace

bool SpriteLabel::addGryph(char16_t code, const std::string& frameName)
{
    // True here says nothing about frameName, which is not looked up for a character that already
    // has a glyph.
    if (_glyphs.contains(code))
        return true;
    engine::SpriteFrame* frame = engine::spriteFrames().find(frameName);
    if (!frame) {
        engine::Misses::record("picture", frameName);
        return false;
    }
    _glyphs[code] = frame;
    return true;
}

void SpriteLabel::clearGryph()
{
    _glyphs.clear();
    // Forgetting the text lets the same string be drawn again with new glyphs. Sprites already
    // drawn stay until a non-empty string is set.
    _text.clear();
}

void SpriteLabel::initGryphStatusBar()
{
    _addDigitsAndComma(STATUS_BAR_GLYPHS);
    for (const auto& [code, file] : STATUS_BAR_SIGNS)
        addGryph(code, STATUS_BAR_GLYPHS + file);
}

void SpriteLabel::initGryphInGameTreasureBox()
{
    _addDigitsAndComma(TREASURE_BOX_GLYPHS);
}

void SpriteLabel::_addDigitsAndComma(const std::string& prefix)
{
    // The digit is appended as a character, so '7' gives a name ending in "font_7.png".
    for (char digit = '0'; digit <= '9'; ++digit)
        addGryph(digit, prefix + digit + ".png");
    addGryph(u',', prefix + "comma.png");
}

void SpriteLabel::setString(const std::string& text)
{
    const std::u16string units = engine::utf::toUtf16(text);
    if (units == _text)
        return;
    _text = units;

    // Made on first use and kept afterwards. The cascades pass its colour and opacity on to the
    // letters.
    if (!_container) {
        _container = add<engine::Node>();
        _container->setCascadeColor(true);
        _container->setCascadeOpacity(true);
    }
    _letters.clear();
    _container->removeAllChildren();
    _followTemplate(_placeLetters());
}

// Two letters of 20 by 30 land at x 0 and 20 and give the container a size of 40 by -30.
int32_t SpriteLabel::_placeLetters()
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t lineHeight = 0;
    int32_t width = 0;
    for (const char16_t code : _text) {
        const auto glyph = _glyphs.find(code);
        if (glyph == _glyphs.end())
            continue;
        if (code == u'\n') {
            x = 0;
            y -= lineHeight;
        }
        auto* letter = engine::Sprite::create(glyph->second.get());
        letter->setAnchorPoint(engine::anchor::topLeft);
        letter->setPosition({x, y});
        _container->addChild(letter);
        // The first drawn letter sets the line height for the whole text.
        if (_letters.empty())
            lineHeight = static_cast<int32_t>(letter->getContentSize().height);
        _letters.emplace_back(letter);
        x += static_cast<int32_t>(letter->getContentSize().width);
        width = std::max(width, x);
    }
    // Negative, because the letters hang below the container's origin.
    _container->setContentSize({width, y - lineHeight});
    return lineHeight;
}

// Only the first text widget among the children counts. With a font size of 60 and letters 30 high
// the container is scaled by 2.
void SpriteLabel::_followTemplate(int32_t lineHeight)
{
    for (engine::Node* child : getChildren()) {
        auto* model = dynamic_cast<engine::Text*>(child);
        if (!model)
            continue;
        model->setVisible(false);
        _container->setAnchorPoint(model->getAnchorPoint());
        // Nothing drawn means a height of 0, which must not become a divisor.
        if (lineHeight > 0)
            _container->setScale(model->getFontSize() / lineHeight);
        return;
    }
}

engine::Sprite* SpriteLabel::getLetter(int32_t index) const
{
    return index >= 0 && index < std::ssize(_letters) ? _letters[index].get() : nullptr;
}

// Includes the characters that were left out for want of a glyph.
std::string SpriteLabel::getShownText() const
{
    return engine::utf::toUtf8(_text);
}
