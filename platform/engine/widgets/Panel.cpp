/*
 * Draws a box in layers: the fill goes straight into the draw list, then Widget::drawTree() adds
 * the rest, inside a scissor box if clipping is on. The background sprite is made on first use.
 */
#include "engine/widgets/Panel.h"

#include "engine/widgets/WidgetParts.h"

#include <limits>

namespace engine {

Panel* Panel::create(Size size)
{
    Panel* panel = create();
    panel->setContentSize(size);
    return panel;
}

Panel::Panel()
{
    setAnchorPoint(anchor::bottomLeft);
}

void Panel::setBackground(const std::string& picture, Insets insets)
{
    if (!_background)
        _background = addCornerPart<NineSlice>(this, std::numeric_limits<int32_t>::min());
    _background->setPicture(picture);
    _background->setInsets(insets);
    // The panel may have had its size before the sprite existed; later changes arrive through
    // onSizeChanged().
    _background->setContentSize(getContentSize());
}

void Panel::onSizeChanged()
{
    if (_background)
        _background->setContentSize(getContentSize());
}

void Panel::drawTree(DrawList& list, const Mat4& toWorld)
{
    const Rect box({}, getContentSize());
    if (_fill.a > 0) {
        list.setGlobalZ(getGlobalZOrder());
        list.addQuad({}, toWorld, Quad::plain(box, _fill), getDisplayedColor());
    }
    if (!_clips)
        return Widget::drawTree(list, toWorld);
    list.pushScissor(box, toWorld);
    Widget::drawTree(list, toWorld);
    list.popScissor();
}

}  // namespace engine
