/*
 * Parses HTML with litehtml, lays it out for a width and paints it strip by strip on a PageCanvas.
 * Host answers litehtml's callbacks: it makes fonts, measures and draws text, and stores pictures
 * and sheets by address. An address met for the first time joins the request list. The owner takes
 * that list, supplies the bytes and lays out again, because supplying drops the parsed document;
 * until then there is no height, text or link, and strips are white. Host also keeps the limits on
 * text, pictures, glyphs and resources.
 */
#include "engine/widgets/web/WebPage.h"

#include "engine/graphics/Image.h"
#include "engine/services/Misses.h"
#include "engine/services/Utf.h"
#include "engine/text/Font.h"
#include "engine/widgets/web/PageCanvas.h"

#include <litehtml/litehtml.h>

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

constexpr int DEFAULT_FONT_SIZE = 22;
constexpr int LARGEST_FONT_SIZE = 256;
// Weights from here up are drawn bold: 700 is, 500 is not.
constexpr int BOLD_WEIGHT = 600;
// Pixels to the right for each pixel above the baseline.
constexpr float ITALIC_SLANT = 0.2f;

// An element's display is inline unless a sheet says otherwise, so without these rules paragraphs
// and headings would run together and the contents of the head would show.
constexpr const char* DEFAULT_STYLES = R"(
html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, pre, hr, br, center, blockquote, form, header, footer,
main, nav, section, article, aside, figure { display: block }
head, title, style, script, link, meta { display: none }
body { margin: 16px; color: #2b2338 }
p, ul, ol, dl, pre, blockquote, table { margin-top: 0.6em; margin-bottom: 0.6em }
h1, h2, h3, h4, h5, h6 { margin-top: 0.6em; margin-bottom: 0.4em }
h1, h2, h3, h4, h5, h6, b, strong, th, dt { font-weight: bold }
h1 { font-size: 1.5em } h2 { font-size: 1.25em } h3 { font-size: 1.1em } small { font-size: 0.9em }
i, em, cite { font-style: italic } u { text-decoration: underline } s, del { text-decoration: line-through }
a:link, a { color: #1f6fd0; text-decoration: underline }
ul, ol { padding-left: 1.6em } ul { list-style-type: disc } ol { list-style-type: decimal } li { display: list-item }
dd, blockquote { margin-left: 1.6em } pre { white-space: pre-wrap } center, th { text-align: center }
hr { margin-top: 0.6em; margin-bottom: 0.6em; border-top: 1px solid #b9b2c6 } img { display: inline-block }
table { display: table; border-collapse: separate; border-spacing: 2px } caption { display: table-caption }
thead { display: table-header-group } tbody { display: table-row-group } tfoot { display: table-footer-group }
tr { display: table-row } td, th { display: table-cell; padding: 4px; vertical-align: middle }
)";

litehtml::context* defaultContext()
{
    // Built on the first call and shared by all pages, so the default sheet is parsed once.
    static litehtml::context context = [] {
        litehtml::context styled;
        styled.load_master_stylesheet(DEFAULT_STYLES);
        return styled;
    }();
    return &context;
}

/// The text cut to at most that many bytes, between two characters.
std::string cut(std::string text, size_t most)
{
    if (text.size() <= most)
        return text;
    size_t end = most;
    // Steps back over the bytes that continue a UTF-8 character. Cutting "aé", three bytes long,
    // to 2 would split the é, so end moves back to 1 and "a" is left. The text is longer than most
    // here, so text[end] exists.
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

PageCanvas::Box toBox(const litehtml::position& position)
{
    return {position.x, position.y, position.width, position.height};
}

Rgba toPaint(litehtml::web_color color)
{
    return {color.red, color.green, color.blue, color.alpha};
}

/// Every family is the default font; bold and italic are made from it.
struct PageFont {
    // May be null; the font then renders no glyphs and its text is not drawn.
    std::unique_ptr<Font> face;
    bool bold = false;
    bool italic = false;
    unsigned decoration = 0;
    size_t* glyphBytes = nullptr;  ///< of every font of the page
    std::unordered_map<char32_t, GlyphBitmap> glyphs;

    const GlyphBitmap& glyph(char32_t character)
    {
        // The entry stays even if nothing gets rendered, so each character of a font is tried, and
        // a miss recorded, only once.
        const auto [found, isNew] = glyphs.try_emplace(character);
        if (!isNew || !face)
            return found->second;
        // Once the page's budget is used up, a new character gets its advance alone, so that lines
        // keep their lengths.
        if (*glyphBytes >= WebPage::MOST_GLYPH_BYTES) {
            Misses::record("page glyphs", face->getFile());
            found->second.advance = face->getAdvance(character);
            return found->second;
        }
        found->second = face->renderGlyph(character);
        *glyphBytes += found->second.pixels.size();
        return found->second;
    }

    // Bold text is drawn twice, one pixel apart, and needs that pixel in its advance too.
    int advance(char32_t character) { return glyph(character).advance + (bold ? 1 : 0); }
};

PageFont& toFont(litehtml::uint_ptr handle)
{
    return *reinterpret_cast<PageFont*>(handle);
}

}  // namespace

/// What litehtml needs of its surroundings.
class WebPage::Host final : public litehtml::document_container {
public:
    explicit Host(std::string html)
    {
        if (html.size() > WebPage::LONGEST_TEXT)
            Misses::record("page text", "html");
        _html = cut(std::move(html), WebPage::LONGEST_TEXT);
    }
    // The document goes first because it returns its fonts through delete_font, which uses _fonts
    // and _glyphBytes. Members are destroyed in reverse order, so by itself it would go after
    // them.
    ~Host() { document.reset(); }

    litehtml::document::ptr document;
    std::vector<std::string> requests;
    // Points to the local canvas of WebPage::paint during a draw and is null otherwise, so the
    // drawing and clipping callbacks may run only within paint.
    PageCanvas* canvas = nullptr;
    litehtml::position view;

    void parse() { document = litehtml::document::createFromUTF8(_html.c_str(), this, defaultContext()); }

    void supply(const std::string& address, std::string bytes)
    {
        // Only what the page asked for.
        const auto found = _resources.find(address);
        if (found == _resources.end())
            return;
        Resource& resource = found->second;
        // litehtml has taken in the sheets while parsing, so new bytes count only after the next
        // layOut has parsed the page again.
        document.reset();
        if (!resource.isPicture) {
            // The sheet's former bytes are given back first, so that supplying it twice does not
            // count twice. All sheets share one limit, and one that does not fit is cut to what is
            // left. The sum thus stays within LONGEST_TEXT, and the subtraction below cannot wrap.
            _styleBytes -= resource.styles.size();
            if (_styleBytes + bytes.size() > WebPage::LONGEST_TEXT)
                Misses::record("page text", address);
            resource.styles = cut(std::move(bytes), WebPage::LONGEST_TEXT - _styleBytes);
            _styleBytes += resource.styles.size();
            return;
        }
        // Takes the old picture off the sum and frees it in one step. If the new bytes are then
        // refused, the resource is left without a picture.
        _pictureBytes -= std::exchange(resource.picture, {}).pixels.size();
        // Its sides are read first: a picture that is not a PNG or a JPEG, or is past the budget, is not decoded.
        const std::span<const uint8_t> file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        const std::optional<PictureSides> sides = Image::measure(file);
        // A decoded pixel takes four bytes, so a picture of 1000 by 1000 is charged 4,000,000. The
        // sum is done in 64 bits because the sides come from the file and could overflow a smaller
        // type.
        if (!sides ||
            _pictureBytes + uint64_t{4} * static_cast<uint64_t>(sides->width) * static_cast<uint64_t>(sides->height) >
                uint64_t{WebPage::MOST_PICTURE_BYTES})
            return Misses::record("picture", address);
        if (auto image = Image::decode(file))
            _keep(address, resource, std::move(*image));
    }

    litehtml::uint_ptr create_font(const char*, int size, int weight, litehtml::font_style style, unsigned decoration,
                                   litehtml::font_metrics* metrics) override
    {
        // Sizes outside the range are pulled in: 0 becomes 1, and 1000 becomes 256.
        const auto pixels = static_cast<float>(std::clamp(size, 1, LARGEST_FONT_SIZE));
        // litehtml keeps the font's address as its handle until delete_font. The vector therefore
        // holds pointers, so that the fonts stay in place when it grows.
        auto& font = _fonts.emplace_back(
            std::make_unique<PageFont>(PageFont{Font::create({defaultFontFile(), pixels}), weight >= BOLD_WEIGHT,
                                                style == litehtml::fontStyleItalic, decoration, &_glyphBytes}));
        if (metrics && font->face) {
            metrics->height = font->face->getLineHeight();
            metrics->ascent = font->face->getAscender();
            // Whatever the line height leaves below the ascent: a height of 30 with an ascent of
            // 23 gives 7.
            metrics->descent = metrics->height - metrics->ascent;
            // Measured on the rendered letter, which thereby enters the cache and counts towards
            // the glyph budget.
            metrics->x_height = font->glyph(U'x').height;
            // Spaces are drawn only for decorated text, so that an underline runs on between the
            // words.
            metrics->draw_spaces = decoration != litehtml::font_decoration_none;
        }
        return reinterpret_cast<litehtml::uint_ptr>(font.get());
    }

    void delete_font(litehtml::uint_ptr handle) override
    {
        // The bytes are given back before the font is erased, since its glyphs go with it.
        for (const auto& [character, glyph] : toFont(handle).glyphs)
            _glyphBytes -= glyph.pixels.size();
        std::erase_if(_fonts, [&](const auto& font) { return font.get() == &toFont(handle); });
    }

    int text_width(const char* text, litehtml::uint_ptr handle) override
    {
        int width = 0;
        // Adds up the same advances that move the pen in draw_text, so the measured width and the
        // painted one agree.
        for (const char32_t character : utf::toUtf32(text))
            width += toFont(handle).advance(character);
        return width;
    }

    void draw_text(litehtml::uint_ptr, const char* text, litehtml::uint_ptr handle, litehtml::web_color color,
                   const litehtml::position& position) override
    {
        PageFont& font = toFont(handle);
        if (!font.face)
            return;
        // The position is the top of the line, and glyphs are placed from the baseline, one ascent
        // further down.
        const int baseline = position.y + font.face->getAscender();
        int pen = position.x;
        for (const char32_t character : utf::toUtf32(text)) {
            // The second stroke, one pixel to the right, makes the text bold.
            for (int stroke = 0; stroke <= (font.bold ? 1 : 0); ++stroke)
                canvas->drawGlyph(font.glyph(character), pen + stroke, baseline, toPaint(color),
                                  font.italic ? ITALIC_SLANT : 0);
            pen += font.advance(character);
        }
        // The decoration is a set of bits, so a text can have both lines. The pen has stopped at
        // the end of the text, which gives them their length.
        if (font.decoration & litehtml::font_decoration_underline)
            canvas->fill({position.x, baseline + 2, pen - position.x, 2}, toPaint(color));
        if (font.decoration & litehtml::font_decoration_linethrough)
            canvas->fill({position.x, position.y + position.height / 2, pen - position.x, 2}, toPaint(color));
    }

    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) override
    {
        const bool square = marker.marker_type == litehtml::list_style_type_square;
        // A radius as large as the marker is capped by fill at half its side, which makes a disc.
        canvas->fill(toBox(marker.pos), toPaint(marker.color), square ? 0 : marker.pos.width);
    }

    void draw_background(litehtml::uint_ptr, const litehtml::background_paint& paint) override
    {
        // The root's background covers the whole strip, also where the page's content ends early.
        // The top left radius serves for all four corners.
        canvas->fill(paint.is_root ? canvas->getBounds() : toBox(paint.clip_box), toPaint(paint.color),
                     paint.border_radius.top_left_x);
        if (paint.image.empty())
            return;
        // The picture may be larger than its element, so it is cut to the element's box while it
        // is drawn.
        canvas->pushClip(toBox(paint.clip_box));
        canvas->drawPicture(_request(paint.image, true).picture,
                            {paint.position_x, paint.position_y, paint.image_size.width, paint.image_size.height});
        canvas->popClip();
    }

    void draw_borders(litehtml::uint_ptr, const litehtml::borders& borders, const litehtml::position& box,
                      bool) override
    {
        const auto draw = [&](const litehtml::border& border, const PageCanvas::Box& strip) {
            // litehtml lists the styles none and hidden first, so those above them are visible;
            // all are drawn as solid bars.
            if (border.style > litehtml::border_style_hidden)
                canvas->fill(strip, toPaint(border.color));
        };
        // Each bar lies inside the box. The sides are painted after the top and bottom, so at the
        // corners their colour wins.
        draw(borders.top, {box.x, box.y, box.width, borders.top.width});
        draw(borders.bottom, {box.x, box.bottom() - borders.bottom.width, box.width, borders.bottom.width});
        draw(borders.left, {box.x, box.y, borders.left.width, box.height});
        draw(borders.right, {box.right() - borders.right.width, box.y, borders.right.width, box.height});
    }

    void load_image(const char* address, const char*, bool) override { _request(address, true); }

    void get_image_size(const char* address, const char*, litehtml::size& size) override
    {
        // Until it is supplied, the sides are those of an empty image; the layout after supply
        // then works with the real ones.
        const Image& picture = _request(address, true).picture;
        size.width = picture.width;
        size.height = picture.height;
    }

    void import_css(std::string& text, const std::string& address, std::string&) override
    {
        // A sheet that imports itself would be parsed for ever.
        text = _request(address, false).styles;
        // The search goes on at the same place, since the text behind the cut has moved up. An
        // import without a semicolon takes the rest of the sheet with it.
        for (size_t at = text.find("@import"); at != text.npos; at = text.find("@import", at))
            text.erase(at, text.find(';', at) - at);
    }

    void transform_text(std::string& text, litehtml::text_transform transform) override
    {
        // Capitalizing touches the first byte alone, so "word" becomes "Word"; the other changes
        // go through the whole text.
        const size_t count = transform == litehtml::text_transform_capitalize ? 1 : text.size();
        for (size_t i = 0; i < std::min(count, text.size()); ++i) {
            // The C functions take the value of an unsigned char; a negative char from a UTF-8
            // text would be undefined.
            const auto byte = static_cast<unsigned char>(text[i]);
            text[i] = static_cast<char>(transform == litehtml::text_transform_lowercase ? std::tolower(byte)
                                                                                        : std::toupper(byte));
        }
    }

    void get_media_features(litehtml::media_features& media) const override
    {
        media.type = litehtml::media_type_screen;
        // The view stands in for the whole device, so media queries on either width get the same
        // answer.
        media.width = media.device_width = view.width;
        media.height = media.device_height = view.height;
        media.color = 8;
        media.resolution = 96;
    }

    void set_clip(const litehtml::position& box, const litehtml::border_radiuses&, bool, bool) override
    {
        // Every clip set here is nested in the one before and is taken off by its del_clip.
        canvas->pushClip(toBox(box));
    }
    void del_clip() override { canvas->popClip(); }
    void get_client_rect(litehtml::position& client) const override { client = view; }
    void get_language(std::string& language, std::string&) const override { language = "en"; }
    // At 96 pixels and 72 points to the inch, 12 points are 16 pixels. Multiplying first keeps the
    // fraction until the end: 10 points give 40 / 3, cut to 13.
    int pt_to_px(int points) const override { return points * 4 / 3; }
    int get_default_font_size() const override { return DEFAULT_FONT_SIZE; }
    const char* get_default_font_name() const override { return "sans-serif"; }
    void set_caption(const char*) override {}
    void set_base_url(const char*) override {}
    void set_cursor(const char*) override {}
    void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
    litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                          const litehtml::document::ptr&) override
    {
        // Null tells litehtml to make its own element for the tag.
        return nullptr;
    }

private:
    // The flag says which of the two contents is in use; the other stays empty. An entry without
    // content was asked for but has not arrived, or was refused.
    struct Resource {
        bool isPicture = false;
        Image picture;
        std::string styles;
    };

    const Resource& _request(const std::string& address, bool isPicture)
    {
        // The shared empty answer for new addresses once the limit is reached; addresses already
        // known still get their own entry.
        static const Resource NONE{true};
        if (_resources.size() >= WebPage::MOST_RESOURCES && !_resources.contains(address)) {
            Misses::record(isPicture ? "picture" : "page text", address);
            return NONE;
        }
        // The first request settles the kind: an address first asked for as a picture stays one
        // when it is later named as a sheet.
        const auto [found, isNew] = _resources.try_emplace(address, Resource{isPicture});
        // Only a new entry is queued, and entries are never removed, so no address is asked for
        // twice, however often the page is parsed. An empty address gets an entry but no request.
        if (isNew && !address.empty())
            requests.push_back(address);
        return found->second;
    }

    void _keep(const std::string& address, Resource& resource, Image picture)
    {
        // Checked again with the bytes that decoding really gave.
        if (_pictureBytes + picture.pixels.size() > WebPage::MOST_PICTURE_BYTES)
            return Misses::record("picture", address);
        _pictureBytes += picture.pixels.size();
        resource.picture = std::move(picture);
    }

    std::string _html;
    // Entries of a map stay in place when others are added, so the references that _request hands
    // out remain valid.
    std::map<std::string, Resource> _resources;
    // The pixel bytes of all the pictures in _resources, which every change of a picture must keep
    // in step.
    size_t _pictureBytes = 0;
    size_t _styleBytes = 0;
    std::vector<std::unique_ptr<PageFont>> _fonts;
    size_t _glyphBytes = 0;
};

WebPage::WebPage(std::string html) : _host(std::make_unique<Host>(std::move(html))) {}

// Defined here because the owned Host is a complete type only in this place.
WebPage::~WebPage() = default;

void WebPage::layOut(int width, int height)
{
    // Set before parsing, since the callbacks for media features and the client rectangle answer
    // from it.
    _host->view = {0, 0, width, height};
    // Parsing is needed only the first time and after a supply; a mere change of size renders the
    // same document again.
    if (!_host->document)
        _host->parse();
    _host->document->render(width);
}

int WebPage::getHeight() const
{
    return _host->document ? _host->document->height() : 0;
}

std::vector<std::string> WebPage::takeRequests()
{
    // Leaves an empty list behind, so that each request is handed out once.
    return std::exchange(_host->requests, {});
}

void WebPage::supply(const std::string& address, std::string bytes)
{
    _host->supply(address, std::move(bytes));
}

Image WebPage::paint(int top, int height) const
{
    PageCanvas canvas(_host->view.width, height);
    // Without a document the strip stays white, as the canvas starts.
    if (!_host->document)
        return canvas.takePicture();
    const litehtml::position strip(0, 0, _host->view.width, height);
    _host->canvas = &canvas;
    // The page is moved up by top: for a strip that starts at 1024 it is drawn at -1024, so its
    // row 1024 lands on the canvas's row 0. The strip's rectangle lets litehtml pass over elements
    // outside it.
    _host->document->draw(0, 0, -top, &strip);
    // The canvas is local to this call, so the pointer must not outlive it.
    _host->canvas = nullptr;
    return canvas.takePicture();
}

std::string WebPage::linkAt(int x, int y) const
{
    const auto root = _host->document ? _host->document->root() : nullptr;
    // The point hits the innermost element, such as bold text within a link, so the search climbs
    // until an ancestor has an href. Without one the result is empty.
    for (auto element = root ? root->get_element_by_point(x, y, x, y) : nullptr; element; element = element->parent()) {
        if (const char* address = element->get_attr("href"))
            return address;
    }
    return {};
}

std::string WebPage::getText() const
{
    std::string text;
    const auto root = _host->document ? _host->document->root() : nullptr;
    // Starting at the body leaves out the title and whatever else stands in the head.
    if (const auto body = root ? root->select_one("body") : nullptr)
        body->get_text(text);
    return text;
}

}  // namespace engine
