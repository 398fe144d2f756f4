#pragma once

#include "engine/services/Utf.h"
#include "ui/text/CustomizedFontFreeType.h"

/// The pages of a customised font. Packing, and purging when the renderer is recreated, are the engine's.
class CustomizedFontAtlas : public engine::FontAtlas {
public:
    explicit CustomizedFontAtlas(std::unique_ptr<CustomizedFontFreeType> font,
                                 engine::Ref<engine::GlyphPages> pages = nullptr)
        : FontAtlas(std::move(font), std::move(pages))
    {}

    void prepareLetterDefinitions(std::u16string_view text) { prepare(engine::utf::toUtf32(text)); }
    /// Null unless the character has a valid definition.
    const engine::LetterDefinition* getLetterDefinitionForChar(char16_t character) const { return find(character); }
    void addLetterDefinition(char16_t character, const engine::LetterDefinition& letter) { define(character, letter); }
    void scaleFontLetterDefinition(float factor) { scaleLetters(factor); }

    engine::Texture* getTexture(int32_t page) const { return getPage(page); }
    void addTexture(engine::Texture* texture, int32_t page) { setPage(page, texture); }
    void setAliasTexParameters() { setSmooth(false); }
    void setAntiAliasTexParameters() { setSmooth(true); }

    void purgeTexturesAtlas() { purge(); }
    void reset() { clear(); }
};
