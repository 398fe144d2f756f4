#pragma once

#include "engine/text/Font.h"
#include "engine/text/GlyphPages.h"

#include <unordered_map>

namespace engine {

/// Where a glyph lies on its page and how it is placed.
struct LetterDefinition {
    Rect source;  ///< from the page's top left corner; empty for a blank
    Vec2 offset;  ///< of its top left corner: rightwards from the pen, downwards from the top of the line
    int32_t page = 0;
    int32_t advance = 0;
    bool valid = false;
};

/// The glyphs of one font at one size, packed onto texture pages as texts come to need them. The pages may be shared
/// with the atlases of the same font file at other sizes.
class FontAtlas : public Object {
public:
    static constexpr int32_t PAGE_SIZE = GlyphPages::PAGE_SIZE;
    /// The widest and tallest glyph bitmap that a page takes; a larger glyph is a blank advance.
    static constexpr int32_t LARGEST_GLYPH_SIDE = PAGE_SIZE - 3;
    /// Both are sent, in this order and with the atlas as payload, when an atlas has dropped its glyphs.
    static constexpr const char* PURGE_EVENT = "font_atlas_purge";
    static constexpr const char* RESET_EVENT = "font_atlas_reset";

    /// Without a font it holds only the pages and letters that it is given.
    FontAtlas();
    /// Without pages it packs onto pages of its own.
    explicit FontAtlas(std::unique_ptr<Font> font, Ref<GlyphPages> pages = nullptr);
    ~FontAtlas() override;

    /// Draws a glyph as an atlas of the font packs it, or only its advance when it would not fit a page.
    static GlyphBitmap drawGlyph(const Font& font, char32_t character);

    /// Adds the glyphs that the text still lacks. Once the pages are full (see GlyphPages), what is left has only its
    /// advance, and a miss of kind "glyph pages" is recorded for the font file.
    void prepare(std::u32string_view text);
    /// Takes the glyphs that a worker drew ahead for atlases of this key (see GlyphStore) before it draws them.
    void takeGlyphsDrawnAhead(std::string atlasKey) { _drawnAheadKey = std::move(atlasKey); }
    void prepare(GlyphSet glyphs, const std::string& customGlyphs);
    /// Null for a character that is not prepared or cannot be drawn.
    const LetterDefinition* find(char32_t character) const;
    void define(char32_t character, const LetterDefinition& definition) { _letters[character] = definition; }
    /// Scales the size, offset and advance of every letter defined so far.
    void scaleLetters(float factor);

    /// Null when there is no such page.
    Texture* getPage(int32_t page) const { return _pages->getPage(page); }
    void setPage(int32_t page, Texture* texture) { _pages->setPage(page, texture); }
    /// Also for the atlases that share the pages.
    void setSmooth(bool smooth) { _pages->setSmooth(smooth); }
    GlyphPages* getPages() const { return _pages.get(); }

    /// Only for an atlas that has one.
    const Font& getFont() const { return *_font; }
    float getLineHeight() const { return _lineHeight; }
    void setLineHeight(float height) { _lineHeight = height; }

    /// Drops every glyph and page; shared pages stay with the other atlases, and this one goes on with pages of its
    /// own.
    void clear();
    /// Drops every glyph and page, also of the atlases that share the pages, and announces it for each; this happens by
    /// itself when the renderer is recreated.
    void purge();
    /// Changes whenever definitions that were handed out have become void.
    uint32_t getGeneration() const { return _generation; }

private:
    friend class GlyphPages;

    LetterDefinition _pack(const GlyphBitmap& glyph);
    /// A letter with an advance and nothing to draw.
    LetterDefinition _blank(int32_t advance);
    void _usePages(Ref<GlyphPages> pages);
    void forgetLetters();
    void announcePurge();

    std::unique_ptr<Font> _font;
    std::unordered_map<char32_t, LetterDefinition> _letters;
    Ref<GlyphPages> _pages;
    float _lineHeight = 0;
    uint32_t _generation = 0;
    std::string _drawnAheadKey;  ///< empty for none
};

}  // namespace engine
