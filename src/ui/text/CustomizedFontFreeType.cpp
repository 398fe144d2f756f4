/*
 * Creates customised fonts on a FreeType library shared by them all, and replaces the glyphs of
 * certain characters with vertical forms. The library is made on first use and let go when the
 * director resets; the next use makes a new one. A font is created first and then moved into its
 * atlas, which prepares the font's glyph collection at once.
 */
#include "ui/text/CustomizedFontFreeType.h"

#include "engine/events/EventDispatcher.h"
#include "ui/text/CustomizedFontAtlas.h"

namespace {

/// Punctuation, brackets, small kana and squared words, each with the glyph of its vertical form.
const std::unordered_map<char32_t, uint32_t>& verticalForms()
{
    // The values are glyph indices, not character codes, so they fit only a font whose glyphs are
    // numbered this way. Two characters may share a form: 0x301C and 0xFF5E both give 7894.
    static const std::unordered_map<char32_t, uint32_t> forms{
        {0x3001, 7887}, {0x3002, 7888}, {0x3008, 7907}, {0x3009, 7908}, {0x300A, 7909}, {0x300B, 7910}, {0x300C, 7911},
        {0x300D, 7912}, {0x300E, 7913}, {0x300F, 7914}, {0x3010, 7915}, {0x3011, 7916}, {0x3014, 7901}, {0x3015, 7902},
        {0x301C, 7894}, {0x301D, 7956}, {0x301F, 7957}, {0x3041, 7918}, {0x3043, 7919}, {0x3045, 7920}, {0x3047, 7921},
        {0x3049, 7922}, {0x3063, 7923}, {0x3083, 7924}, {0x3085, 7925}, {0x3087, 7926}, {0x308E, 7927}, {0x30A1, 7928},
        {0x30A3, 7929}, {0x30A5, 7930}, {0x30A7, 7931}, {0x30A9, 7932}, {0x30C3, 7933}, {0x30E3, 7934}, {0x30E5, 7935},
        {0x30E7, 7936}, {0x30EE, 7937}, {0x30F5, 7938}, {0x30F6, 7939}, {0x30FC, 7891}, {0x3300, 8350}, {0x3303, 8338},
        {0x3305, 8333}, {0x330D, 7950}, {0x3314, 7941}, {0x3315, 8340}, {0x3316, 8330}, {0x3318, 8339}, {0x331E, 8353},
        {0x3322, 8329}, {0x3323, 8348}, {0x3326, 7951}, {0x3327, 7945}, {0x332A, 8356}, {0x332B, 7953}, {0x3331, 8358},
        {0x3333, 8334}, {0x3336, 7947}, {0x3339, 8343}, {0x333B, 8349}, {0x3342, 8347}, {0x3347, 8357}, {0x3349, 7940},
        {0x334A, 7954}, {0x334D, 7943}, {0x334E, 8337}, {0x3351, 7948}, {0x3357, 8344}, {0xFF08, 7899}, {0xFF09, 7900},
        {0xFF0C, 8268}, {0xFF0E, 8274}, {0xFF3B, 7903}, {0xFF3D, 7904}, {0xFF3F, 7890}, {0xFF5B, 7905}, {0xFF5C, 7896},
        {0xFF5D, 7906}, {0xFF5E, 7894}, {0xFFE3, 7889}};
    return forms;
}

// Fonts receive this shared pointer too, so a reset here drops only this file's hold on the
// library.
std::shared_ptr<engine::FontLibrary> library;

}  // namespace

std::unique_ptr<CustomizedFontFreeType> CustomizedFontFreeType::create(const std::string& fontName, float fontSize,
                                                                       engine::GlyphSet glyphs,
                                                                       const std::string& customGlyphs,
                                                                       bool distanceField, int32_t outlineSize)
{
    // Must come before the constructor, which passes the library on to the base class.
    if (!initFreeType())
        return nullptr;
    std::unique_ptr<CustomizedFontFreeType> font(new CustomizedFontFreeType(distanceField, outlineSize));
    font->setGlyphCollection(glyphs, customGlyphs);
    return font->createFontObject(fontName, fontSize) ? std::move(font) : nullptr;
}

// An outline of 1 or more turns the distance field off, even when it was asked for.
CustomizedFontFreeType::CustomizedFontFreeType(bool distanceField, int32_t outlineSize)
    : Font(library, distanceField && outlineSize < 1, outlineSize)
{}

CustomizedFontAtlas* CustomizedFontFreeType::createFontAtlas(std::unique_ptr<CustomizedFontFreeType> font,
                                                             engine::Ref<engine::GlyphPages> pages)
{
    // Read before the move below, after which the font pointer is empty.
    const std::string collection = font->getGlyphCollection();
    auto* atlas = engine::make<CustomizedFontAtlas>(std::move(font), std::move(pages));
    atlas->prepare(engine::GlyphSet::Custom, collection);
    return atlas;
}

bool CustomizedFontFreeType::initFreeType()
{
    if (!library) {
        library = std::make_shared<engine::FontLibrary>();
        auto* listener = engine::make<engine::CustomListener>(engine::eventNames::directorReset, nullptr);
        // The listener removes itself after the reset, because the next initFreeType adds a new
        // one along with the new library.
        listener->onEvent = [listener](engine::CustomEvent&) {
            shutdownFreeType();
            listener->remove();
        };
        engine::events().add(listener, 1);
    }
    // A library that failed to start stays in place, so later calls return false again without
    // another try.
    return library->handle() != nullptr;
}

void CustomizedFontFreeType::shutdownFreeType()
{
    library.reset();
}

FT_LibraryRec_* CustomizedFontFreeType::getFTLibrary()
{
    initFreeType();
    return library->handle();
}

void CustomizedFontFreeType::releaseFont(const std::string& fontName)
{
    if (library)
        library->forgetFiles(fontName);
}

std::vector<int32_t> CustomizedFontFreeType::getHorizontalKerningForTextUTF16(std::u16string_view text) const
{
    std::vector<int32_t> kernings(text.size());
    // Entry i is the kerning between characters i - 1 and i, so the first stays 0: two characters
    // give {0, k}, and an empty text gives an empty list. It works on UTF-16 units, so a surrogate
    // pair counts as two characters.
    for (size_t i = 1; i < text.size(); ++i)
        kernings[i] = getHorizontalKerningForChars(text[i - 1], text[i]);
    return kernings;
}

void CustomizedFontFreeType::setGlyphCollection(engine::GlyphSet glyphs, const std::string& customGlyphs)
{
    _glyphs = glyphs;
    _customGlyphs = customGlyphs;
}

uint32_t CustomizedFontFreeType::glyphIndex(char32_t character) const
{
    // The table wins over the font's own mapping: 0x3001 gives glyph 7887 without asking the font,
    // while a character outside the table, such as 'A', is looked up as usual.
    const auto form = verticalForms().find(character);
    return form != verticalForms().end() ? form->second : Font::glyphIndex(character);
}
