#pragma once

#include "engine/graphics/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/text/FontConfig.h"
#include "engine/text/LineBreaker.h"

namespace engine {

class FontAtlas;
class FontAtlasCache;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

/// What a label with dimensions does with a text that does not fit them.
enum class Overflow {
    None,    ///< lets it stick out
    Clamp,   ///< leaves out the letters that would
    Shrink,  ///< steps the size down until it fits
    Grow,    ///< makes its height follow the text
};

/// A label has an outline or a glow, never both; the other effects combine freely.
enum class TextEffect { None, Outline, Shadow, Glow, Italic, Bold, Underline, Strikethrough };

struct TextShadow {
    Rgba color = colors::black;
    Vec2 offset{2, -2};
    int32_t blur = 0;
};

/// UTF-8 text in one font, anchored at its centre. Without dimensions it is as large as its text.
class Label : public Node {
public:
    /// Texts come in layouts, dramas and answers; one longer than this many characters is cut to it, with a miss of
    /// kind "text" for the label's name, as its letters would cost far more than any screen shows.
    static constexpr size_t LONGEST_TEXT = 16384;

    static Label* create() { return engine::create<Label>(); }
    /// A name that is no file, the empty one included, gives the system font.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);

    Label();
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    /// In UTF-16 units, like the indices of letters.
    int32_t getStringLength() const;
    int32_t getLineCount() const;
    std::string getShownText() const override { return _text; }

    // Font

    /// False, a recorded miss and an empty label when the file is no font.
    bool setFontConfig(const FontConfig& config);
    const FontConfig& getFontConfig() const { return _config; }
    /// A font file, or else the system font: the default font under that name, without letter nodes or glow.
    void setFontName(const std::string& name) { setFont(name, _config.size); }
    void setFontSize(float size);
    void setFont(const std::string& name, float size);
    const std::string& getFontName() const { return _fontName; }
    float getFontSize() const { return _config.size; }
    bool usesSystemFont() const { return _usesSystemFont; }
    FontAtlas* getAtlas() const { return _atlas; }

    // Arrangement

    /// A width or height of 0 follows the text.
    void setDimensions(Size dimensions) { _arrange(_dimensions, dimensions); }
    Size getDimensions() const { return _dimensions; }
    /// Wraps at that width while the label stays as narrow as its lines.
    void setMaxLineWidth(float width) { _arrange(_maxLineWidth, width); }
    void setAlignment(HAlign horizontal) { _arrange(_horizontal, horizontal); }
    void setAlignment(VAlign vertical) { _arrange(_vertical, vertical); }
    void setAlignment(HAlign horizontal, VAlign vertical);
    HAlign getHorizontalAlignment() const { return _horizontal; }
    VAlign getVerticalAlignment() const { return _vertical; }
    void setOverflow(Overflow overflow) { _arrange(_overflow, overflow); }
    Overflow getOverflow() const { return _overflow; }
    void setWrapping(bool wraps) { _arrange(_wraps, wraps); }
    bool isWrapping() const { return _wraps; }
    void setWrapMode(WrapMode mode) { _arrange(_wrapMode, mode); }
    /// 0 means the font's own.
    void setLineHeight(float height) { _arrange(_lineHeight, height); }
    float getLineHeight() const;
    void setLineSpacing(float spacing) { _arrange(_lineSpacing, spacing); }
    float getLineSpacing() const { return _lineSpacing; }
    void setLetterSpacing(float spacing) { _arrange(_letterSpacing, spacing); }
    float getLetterSpacing() const { return _letterSpacing; }
    /// The font size after shrinking.
    float getShownFontSize() const;
    Size getContentSize() const override;

    // Colour and effects

    void setTextColor(Rgba color) { _restyle(_textColor, color); }
    Rgba getTextColor() const { return _textColor; }
    void enableOutline(Rgba color, int32_t size = 1);
    void enableGlow(Rgba color);
    void enableShadow(Rgba color = colors::black, Vec2 offset = {2, -2}, int32_t blur = 0);
    /// For italic, bold, underline and strikethrough.
    void enableEffect(TextEffect effect);
    void disableEffect(TextEffect effect);
    void disableEffects();
    bool hasEffect(TextEffect effect) const;
    /// Of the outline or the glow.
    Rgba getEffectColor() const { return _effectColor; }
    int32_t getOutlineSize() const { return _config.outlineSize; }
    const std::optional<TextShadow>& getShadow() const { return _shadow; }
    void setBlend(Blend blend) { _blend = blend; }
    Blend getBlend() const { return _blend; }

    /// The node that stands for the letter at a UTF-16 index: tint, move, scale, fade or hide it. It is centred on the
    /// glyph and as large. Null for blanks and with the system font. A new text puts every letter back to normal.
    Node* getLetter(int32_t index);

protected:
    /// Takes its atlases from another cache, which must outlive it.
    explicit Label(FontAtlasCache& cache);

    /// Back to the state of a new label.
    void reset();
    void draw(DrawList& list, const Mat4& toWorld) override;

private:
    /// A glyph in its place.
    struct Glyph {
        int32_t index;  // in UTF-16 units
        Rect box;
        Rect source;
        int32_t page;
        float baseline;
    };

    struct Arrangement {
        std::vector<Glyph> glyphs;
        std::vector<Rect> lines;  // from the baseline up by the font size
        Size size;
        float scale = 1;
        int32_t lineCount = 0;
        uint32_t atlasGeneration = 0;
    };

    /// Quads of one atlas page; page -1 is plain colour.
    struct Run {
        int32_t page;
        std::vector<Quad> quads;
    };

    template <class T>
    void _arrange(T& field, const T& value)
    {
        if (field != value)
            _invalidate();
        field = value;
    }
    template <class T>
    void _restyle(T& field, const T& value)
    {
        field = value;
        _runs.clear();
    }

    void _invalidate();
    bool _loadAtlas();
    bool* _flagOf(TextEffect effect);
    const Arrangement& _arranged() const;
    void _layOut();
    std::vector<float> _measure(std::u32string_view text) const;
    std::vector<TextLine> _breakToFit(std::u32string_view text, std::span<const float> advances);
    void _placeGlyphs(std::u32string_view text, std::span<const float> advances, std::span<const TextLine> lines);
    const Glyph* _findGlyph(int32_t index) const;
    void _placeLetter(Node* letter, const Glyph* glyph);
    void _buildRuns();
    void _addGlyphs(Rgba color, Vec2 offset, bool outline, bool tinted);
    void _addHalo(Rgba color, Vec2 offset, float radius);
    void _addRule(float height);

    FontAtlasCache& _cache;
    Ref<FontAtlas> _atlas;
    FontConfig _config;
    std::string _fontName;
    bool _usesSystemFont = true;
    std::string _text;

    Size _dimensions;
    float _maxLineWidth = 0;
    float _lineHeight = 0;
    float _lineSpacing = 0;
    float _letterSpacing = 0;
    HAlign _horizontal = HAlign::Left;
    VAlign _vertical = VAlign::Top;
    Overflow _overflow = Overflow::None;
    WrapMode _wrapMode = WrapMode::Word;
    bool _wraps = true;

    Rgba _textColor;
    Rgba _effectColor = colors::black;
    bool _glows = false;
    std::optional<TextShadow> _shadow;
    Blend _blend = Blend::Normal;

    bool _isStale = true;
    Arrangement _arrangement;
    std::vector<Run> _runs;
    std::map<int32_t, Ref<Node>> _letters;
};

}  // namespace engine
