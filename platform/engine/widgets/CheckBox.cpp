/*
 * Toggles the visibility of a mark on a box when a press ends, and fits both parts to the widget's
 * size and look.
 */
#include "engine/widgets/CheckBox.h"

#include "engine/widgets/WidgetParts.h"

namespace engine {

CheckBox::CheckBox() : _box(addCornerPart<Sprite>(this)), _mark(Sprite::create())
{
    addPart(_mark);
    setSelected(false);
    setSizeFollowsContent(true);
    setTouchEnabled(true);
}

void CheckBox::setBoxPicture(const std::string& picture)
{
    _box->setPicture(picture);
    refreshSize();
}

void CheckBox::setMarkPicture(const std::string& picture)
{
    _mark->setPicture(picture);
}

void CheckBox::onSizeChanged()
{
    const Size size = getContentSize();
    const Size natural = getNaturalSize();
    _box->setContentSize(size);
    _mark->setPosition(size.center());
    // The mark keeps its proportion to the box: a 40 by 40 box stretched to 60 by 40 scales it by
    // 1.5 and 1. An empty natural size would mean dividing by zero.
    if (!natural.isEmpty())
        _mark->setScale(size.width / natural.width, size.height / natural.height);
}

void CheckBox::onLookChanged()
{
    setGray(_box, !isBright());
    setGray(_mark, !isBright());
    _box->setColor(isHighlighted() ? PRESSED_TINT : colors::white);
}

void CheckBox::onPress(TouchPhase phase, const Touch&)
{
    if (phase != TouchPhase::Ended)
        return;
    setSelected(!isSelected());
    // The copy lets the handler replace itself while it runs.
    if (const auto onToggled = _onToggled)
        onToggled(isSelected());
}

}  // namespace engine
