/*
 * Draws a gauge by resizing a single sprite: a new percentage, direction or size ends in
 * onSizeChanged(), which works out the filled box and places it. A plain picture is cut to the
 * same share as its box, so it keeps its scale, while one with insets is fitted whole into the
 * shorter box.
 */
#include "engine/widgets/LoadingBar.h"

#include "engine/widgets/WidgetParts.h"

namespace engine {

/// A sprite that shows only a share of its picture's width, from the left.
class LoadingBar::Fill : public NineSlice {
public:
    void setShare(float share)
    {
        _share = share;
        invalidateQuads();
    }

protected:
    void buildQuads(std::vector<Quad>& quads) const override
    {
        if (getInsets() != Insets())
            return NineSlice::buildQuads(quads);
        const Size picture = getPictureSize();
        if (const auto quad = cut({0, 0, picture.width * _share, picture.height}, {{}, getContentSize()}))
            quads.push_back(*quad);
    }

private:
    float _share = 1;
};

LoadingBar* LoadingBar::create(const std::string& picture, float percent)
{
    LoadingBar* bar = create();
    bar->setPicture(picture);
    bar->setPercent(percent);
    return bar;
}

LoadingBar::LoadingBar() : _fill(addCornerPart<Fill>(this))
{
    setSizeFollowsContent(true);
}

void LoadingBar::setPicture(const std::string& picture)
{
    _fill->setPicture(picture);
    refreshSize();
}

void LoadingBar::setInsets(Insets insets)
{
    _fill->setInsets(insets);
}

void LoadingBar::setPercent(float percent)
{
    // NaN is caught first, since clamp() would hand it back unchanged and it would spread into the
    // widths.
    _percent = std::isnan(percent) ? 0 : std::clamp(percent, 0.f, 100.f);
    onSizeChanged();
}

void LoadingBar::setDirection(Direction direction)
{
    _direction = direction;
    onSizeChanged();
}

NineSlice* LoadingBar::getRenderer() const
{
    return _fill;
}

Size LoadingBar::getNaturalSize() const
{
    return _fill->getPictureSize();
}

void LoadingBar::onSizeChanged()
{
    const Size size = getContentSize();
    // At 25 percent a bar 200 wide gets a sprite 50 wide showing the first quarter of its picture;
    // from the right it sits at x 150, flipped.
    const Size filled(size.width * _percent / 100, size.height);
    const bool fromRight = _direction == Direction::Right;
    _fill->setShare(_percent / 100);
    _fill->setContentSize(filled);
    _fill->setFlippedX(fromRight);
    _fill->setPositionX(fromRight ? size.width - filled.width : 0);
    _fill->setVisible(_percent > 0);
}

}  // namespace engine
