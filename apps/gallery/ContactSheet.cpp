/*
 * Packs captioned exhibits into rows and draws them as one picture. add places an exhibit at _pen,
 * which counts downwards from the top, and grows _used; draw sizes the view from _used and
 * captures _rows in the running scene. When add returns false it has changed nothing, so the
 * caller can offer the same exhibit to a new sheet.
 */
#include "ContactSheet.h"

using namespace engine;

namespace gallery {
namespace {

constexpr Size LARGEST_SHEET(1900, 1500);
constexpr float GAP = 16;
constexpr float CAPTION_HEIGHT = 44;
constexpr float CAPTION_FONT_SIZE = 15;
constexpr float NARROWEST_CELL = 220;
constexpr Rgb SHEET_COLOR = Rgb::hex(0x0b0918);
constexpr Rgb CELL_COLOR = Rgb::hex(0x2a1a4a);

Node* makeCaption(const std::string& text, float width)
{
    Label* caption = Label::create(text, defaultFontFile(), CAPTION_FONT_SIZE);
    caption->setDimensions({width, CAPTION_HEIGHT});
    caption->setOverflow(Overflow::Shrink);
    caption->setAnchorPoint(anchor::topLeft);
    return caption;
}

}  // namespace

bool ContactSheet::add(const Exhibit& exhibit)
{
    const Size natural = exhibit.bounds.size;
    // The leading 1 keeps small exhibits from being enlarged. In a cell of 450 by 660, one of 900
    // by 660 gets min(1, 0.5, 1) = 0.5 and takes 450 by 330.
    const float scale = std::min({1.f, _largestCell.width / natural.width, _largestCell.height / natural.height});
    const Size cell(std::max(std::ceil(natural.width * scale), NARROWEST_CELL), std::ceil(natural.height * scale));
    const Vec2 corner = _pen.x + cell.width > LARGEST_SHEET.width ? Vec2(0, _used.height) : _pen;
    const float bottom = corner.y + cell.height + CAPTION_HEIGHT;
    // An empty sheet takes an exhibit of any height; otherwise a very tall one would be turned
    // away by every new sheet.
    if (bottom > LARGEST_SHEET.height && _rows->getChildCount() > 0)
        return false;

    Panel* frame = Panel::create(cell);
    frame->setFill(CELL_COLOR);
    frame->setClippingEnabled(true);
    // Y grows upwards in _rows, so the downward corner is negated.
    frame->setPosition(corner.x, -corner.y - cell.height);
    _rows->addChild(frame);

    Node* holder = frame->add<Node>();
    const Vec2 offset = cell.center() - exhibit.bounds.center() * scale;
    holder->setScale(scale);
    holder->setPosition(std::round(offset.x), std::round(offset.y));
    holder->addChild(exhibit.root);

    Node* caption = makeCaption(exhibit.caption, cell.width);
    caption->setPosition(frame->getPosition());
    _rows->addChild(caption);

    _pen = {corner.x + cell.width + GAP, corner.y};
    _used = {std::max(_used.width, _pen.x), std::max(_used.height, bottom + GAP)};
    return true;
}

Image ContactSheet::draw() const
{
    // _used already ends in a gap at the right and the bottom; this adds those at the left and the
    // top.
    const Size size = _used + Size(GAP, GAP);
    view().setFrameSize(size);
    view().setDesignResolution(size, Fit::ShowAll);

    Node* sheet = ColorLayer::create(SHEET_COLOR, size);
    _rows->setPosition(GAP, size.height - GAP);
    sheet->addChild(_rows);
    director().getRunningScene()->addChild(sheet);
    Image picture = director().capture();
    sheet->removeFromParent();
    return picture;
}

}  // namespace gallery
