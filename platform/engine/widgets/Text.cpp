/*
 * Wraps a label as a widget and keeps the two sizes in step. The setters for font, outline and
 * glow end in refreshSize, which calls back into onSizeChanged; there the label gets or loses its
 * wrapping box, and the node takes the size the label comes out with. Drawing compares the sizes
 * once more and then hands over to the base class.
 */
#include "engine/widgets/Text.h"

#include "engine/widgets/WidgetParts.h"

namespace engine {
namespace {

constexpr float PRESSED_ZOOM = 1.2f;

}  // namespace

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize)
{
    Text* widget = create();
    widget->setFont(fontName, fontSize);
    widget->setString(text);
    return widget;
}

Text::Text(Label* label) : _label(label)
{
    addPart(_label);
    setSizeFollowsContent(true);
}

void Text::setString(const std::string& text)
{
    if (text == getString())
        return;
    _label->setString(text);
    refreshSize();
}

void Text::setFontSize(float size)
{
    _label->setFontSize(size);
    refreshSize();
}

void Text::setFont(const std::string& name, float size)
{
    _label->setFont(name, size);
    refreshSize();
}

void Text::setTextAreaSize(Size size)
{
    _label->setDimensions(size);
    if (sizeFollowsContent())
        refreshSize();
    else
        setContentSize(size);
}

Size Text::getUnwrappedSize() const
{
    const Size area = _label->getDimensions();
    // The wrapping box is lifted only for the measurement and put back after it, so the label ends
    // with the dimensions it had.
    _label->setDimensions({});
    const Size size = _label->getContentSize();
    _label->setDimensions(area);
    return size;
}

void Text::enableOutline(Rgba color, int32_t size)
{
    _label->enableOutline(color, size);
    refreshSize();
}

void Text::enableGlow(Rgba color)
{
    _label->enableGlow(color);
    refreshSize();
}

void Text::enableShadow(Rgba color, Vec2 offset, int32_t blur)
{
    _label->enableShadow(color, offset, blur);
}

void Text::disableEffect(TextEffect effect)
{
    _label->disableEffect(effect);
    refreshSize();
}

void Text::disableEffects()
{
    _label->disableEffects();
    refreshSize();
}

void Text::onSizeChanged()
{
    // A text that follows its content clears the box only on the change from a fixed size. A box
    // given through setTextAreaSize while following thus survives later refreshes.
    if (!sizeFollowsContent())
        _label->setDimensions(getChosenSize());
    else if (_areaIsFixedSize)
        _label->setDimensions({});
    _areaIsFixedSize = !sizeFollowsContent();

    // Even a fixed size may leave a side to the text.
    const Size size = _label->getContentSize();
    // Widget's own setContentSize would overwrite the chosen size and come back here through
    // refreshSize.
    Node::setContentSize(size);
    _label->setPosition(size.center());
}

void Text::drawTree(DrawList& list, const Mat4& toWorld)
{
    // The label may have been restyled directly.
    if (_label->getContentSize() != getContentSize())
        refreshSize();
    // The zoom goes into the transform alone, so the size and the touch area stay as they are.
    const float zoom = _zoomsWhenPressed && isHighlighted() && isBright() ? PRESSED_ZOOM : 1;
    Widget::drawTree(list, zoomedAbout(toWorld, getContentSize().center(), zoom));
}

}  // namespace engine
