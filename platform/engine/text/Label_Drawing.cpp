/*
 * Turns an arranged label into textured quads and hands them to the draw list. draw() first asks
 * _arranged() for an up-to-date layout, which clears _runs whenever it has to lay out again, and
 * _buildRuns() then fills them back to front: shadow, glow, outline, letters, bold copy, rules.
 * Every pass but the rules goes through _addGlyphs(), the halo by calling it many times over.
 */
#include "engine/text/FontAtlas.h"
#include "engine/text/Label.h"

namespace engine {
namespace {

constexpr int32_t PLAIN_PAGE = -1;
constexpr float ITALIC_SLANT = 0.21f;
// In label units, so unlike the shares below it does not grow with the font size.
constexpr Vec2 BOLD_OFFSET{0.9f, 0};
/// These three are shares of the font size.
constexpr float GLOW_RADIUS = 0.18f;
constexpr float UNDERLINE_HEIGHT = -0.16f;
constexpr float STRIKE_HEIGHT = 0.28f;
constexpr int32_t HALO_RINGS = 3;
constexpr int32_t HALO_SPOKES = 8;
constexpr float HALO_OPACITY = 0.13f;

constexpr const char* DISTANCE_PROGRAM = R"(
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;

void main()
{
    gl_FragColor = v_color * smoothstep(0.47, 0.53, texture2D(u_texture, v_uv).a);
}
)";

/// Outlined letters need no program of their own: the renderer's reads their page's second channel where u is
/// mirrored, so that both passes share a batch, and the batch may share its call with pictures of a sheet.
const Shader* shaderFor(const Font& font)
{
    if (font.getOutlineSize() > 0 || !font.usesDistanceField())
        return nullptr;
    static Shader* distance = new Shader(programs().add("engine.distance-text", {}, DISTANCE_PROGRAM));
    return distance;
}

}  // namespace

void Label::draw(DrawList& list, const Mat4& toWorld)
{
    // _layOut() places glyphs only when it has an atlas, so _atlas can be used after this check.
    if (_arranged().glyphs.empty())
        return;
    // Nothing here hears of a change to a letter node, so a label that has handed out any rebuilds
    // its quads in each draw.
    if (_runs.empty() || !_letters.empty())
        _buildRuns();

    const Shader* shader = shaderFor(_atlas->getFont());
    for (const Run& run : _runs) {
        const Material material{_atlas->getPage(run.page), _blend, run.page == PLAIN_PAGE ? nullptr : shader};
        list.addQuads(material, toWorld, run.quads, getDisplayedColor());
    }
}

void Label::_buildRuns()
{
    _runs.clear();
    const bool outlined = _config.outlineSize > 0;
    if (_shadow && _shadow->blur > 0)
        _addHalo(_shadow->color, _shadow->offset, static_cast<float>(_shadow->blur));
    else if (_shadow)
        _addGlyphs(_shadow->color, _shadow->offset, outlined, false);
    if (_glows)
        _addHalo(_effectColor, {}, GLOW_RADIUS * getShownFontSize());
    if (outlined)
        _addGlyphs(_effectColor, {}, true, false);
    _addGlyphs(_textColor, {}, false, true);
    if (_config.bold)
        _addGlyphs(_textColor, BOLD_OFFSET, false, true);
    if (_config.underline)
        _addRule(UNDERLINE_HEIGHT);
    if (_config.strikethrough)
        _addRule(STRIKE_HEIGHT);
}

void Label::_addGlyphs(Rgba color, Vec2 offset, bool outline, bool tinted)
{
    constexpr Size pageSize(FontAtlas::PAGE_SIZE, FontAtlas::PAGE_SIZE);
    for (const Glyph& glyph : _arrangement.glyphs) {
        const auto found = _letters.find(glyph.index);
        const Node* letter = found == _letters.end() ? nullptr : found->second.get();
        if (letter && !letter->isVisible())
            continue;

        // Only the passes in the text's own colour take a letter's tint, while its opacity fades
        // shadow, glow and outline too.
        const Rgba tint = letter ? Rgba(tinted ? letter->getColor() : colors::white, letter->getOpacity()) : Rgba();
        Quad quad = Quad::make(glyph.box, glyph.source, pageSize, color * tint);
        for (Vertex& corner : quad.corners) {
            // Slants about the baseline: a corner 20 above it moves 4.2 to the right, one below it
            // moves left.
            if (_config.italic)
                corner.position.x += (corner.position.y - glyph.baseline) * ITALIC_SLANT;
            // The letter's transform expects corners relative to the glyph's box, so this has to
            // come after the slant, which needs label coordinates.
            if (letter)
                corner.position = letter->getTransform().apply(corner.position - glyph.box.origin);
            corner.position += offset;
            corner.uv.x *= outline ? -1 : 1;
        }
        // Glyphs keep their order, so a page that returns after another one starts a new run.
        if (_runs.empty() || _runs.back().page != glyph.page)
            _runs.push_back({glyph.page});
        _runs.back().quads.push_back(quad);
    }
}

/// A blur made of faint copies, which needs no atlas of its own.
void Label::_addHalo(Rgba color, Vec2 offset, float radius)
{
    const Rgba faint(color.rgb(), static_cast<uint8_t>(color.a * HALO_OPACITY));
    for (int32_t ring = 1; ring <= HALO_RINGS; ++ring) {
        for (int32_t spoke = 0; spoke < HALO_SPOKES; ++spoke) {
            // Half a spoke more per ring staggers the copies: ring 1 is turned by 22.5 degrees,
            // ring 2 by 45. A radius of 6 puts the rings at 2, 4 and 6, and the 24 copies cost 24
            // quads a letter.
            const Vec2 direction = Vec2::fromAngle(2 * pi * (spoke + 0.5f * ring) / HALO_SPOKES);
            _addGlyphs(faint, offset + direction * (radius * ring / HALO_RINGS), _config.outlineSize > 0, false);
        }
    }
}

void Label::_addRule(float height)
{
    Run& run = _runs.emplace_back(Run{PLAIN_PAGE});
    for (const Rect& line : _arrangement.lines) {
        const float thickness = std::max(1.f, std::round(line.size.height / 14));
        const float y = line.minY() + std::round(line.size.height * height);
        run.quads.push_back(Quad::plain({line.minX(), y, line.size.width, thickness}, _textColor));
    }
}

}  // namespace engine
