/*
 * Shows one of three pictures behind an optional title and zooms while pressed. Changes of picture
 * or look go through _showPicture(), which picks frame, tint and greying anew from the current
 * state. Beside it, _zoomProgress runs between 0 and 1 and takes effect only in drawTree(). The
 * title is made on demand, so code that touches it checks for null first.
 */
#include "engine/widgets/Button.h"

#include "engine/actions/Actions.h"
#include "engine/widgets/WidgetParts.h"

namespace engine {
namespace {

constexpr float ZOOM_SECONDS = 0.05f;
constexpr Size TITLE_MARGINS{24, 8};
constexpr Rgb DARK_TITLE_TINT{170, 170, 170};

}  // namespace

Button* Button::create(const std::string& picture)
{
    Button* button = create();
    button->setPicture(picture);
    return button;
}

Button::Button() : _sprite(addCornerPart<NineSlice>(this, -2))
{
    setSizeFollowsContent(true);
    setTouchEnabled(true);
}

void Button::setPicture(const std::string& picture)
{
    _load(_normal, picture);
}

void Button::setPressedPicture(const std::string& picture)
{
    _load(_pressed, picture);
}

void Button::setDisabledPicture(const std::string& picture)
{
    _load(_disabled, picture);
}

void Button::_load(Ref<SpriteFrame>& slot, const std::string& picture)
{
    // A picture that cannot be resolved leaves the slot as it was.
    if (SpriteFrame* frame = spriteFrames().resolve(picture))
        slot = frame;
    _showPicture();
    refreshSize();
}

Label* Button::getTitleLabel()
{
    if (!_title) {
        _title = Label::create();
        _title->setAlignment(HAlign::Center, VAlign::Center);
        _title->setOverflow(Overflow::Shrink);
        addPart(_title);
        _showPicture();
        refreshSize();
    }
    return _title;
}

Size Button::getNaturalSize() const
{
    // The pressed and disabled pictures have no say in the size.
    return _normal ? _normal->size : getChosenSize();
}

void Button::onSizeChanged()
{
    const Size size = getContentSize();
    _sprite->setContentSize(size);
    if (!_title)
        return;
    const Size room = size - TITLE_MARGINS;
    // A button of 200 by 60 leaves the title 176 by 52. With no room left the dimensions are
    // empty, and the title follows its text instead of shrinking.
    _title->setDimensions(room.isEmpty() ? Size() : room);
    _title->setPosition(size.center());
}

void Button::onLookChanged()
{
    _showPicture();

    // The part runs the action, so that stopping the button's own actions leaves it alone.
    const float target = isHighlighted() && isBright() ? 1 : 0;
    _sprite->stopAllActions();
    // Starts from the present progress, so a release halfway through zooms back from there without
    // a jump.
    if (_zoomEnabled && isActive())
        _sprite->runAction(act::tween(ZOOM_SECONDS, _zoomProgress, target, [this](float t) { _zoomProgress = t; }));
    else
        _zoomProgress = 0;
}

void Button::_showPicture()
{
    const bool pressed = isBright() && isHighlighted();
    SpriteFrame* special = pressed ? _pressed.get() : isBright() ? nullptr : _disabled.get();
    // A missing pressed or disabled picture falls back to the normal one, tinted or greyed below.
    _sprite->setFrame(special ? special : _normal.get());
    _sprite->setContentSize(getContentSize());
    _sprite->setColor(pressed && !special ? PRESSED_TINT : colors::white);

    const bool gray = !isBright() && !special;
    if (std::exchange(_isGray, gray) != gray)
        setGray(_sprite, gray);
    if (_title)
        _title->setColor(isBright() ? colors::white : DARK_TITLE_TINT);
}

void Button::onExit()
{
    Widget::onExit();
    _sprite->stopAllActions();
    // A stopped tween leaves the progress where it was, and the button would come back enlarged.
    _zoomProgress = 0;
}

void Button::drawTree(DrawList& list, const Mat4& toWorld)
{
    // Fully pressed at the default scale this is 1.05. Only the matrix changes, not the content
    // size.
    const float zoom = _zoomEnabled ? 1 + _zoomScale * _zoomProgress : 1;
    Widget::drawTree(list, zoomedAbout(toWorld, getContentSize().center(), zoom));
}

}  // namespace engine
