/*
 * Edits a text with a placeholder, a blinking caret and the text focus held through input().
 * Insertions and backspaces pass through _edit(), which stores the result with setText() and then
 * tells the delegate; setText() itself tells nobody. beginEditing() and endEditing() bracket the
 * focus, and _dropFocus() undoes what beginning set up. _arrange() derives positions and
 * visibility from text, size and focus, so it has to follow a change to them.
 */
#include "engine/widgets/EditBox.h"

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Utf.h"

namespace engine {
namespace {

constexpr float PADDING = 6;
constexpr float CARET_WIDTH = 2;
constexpr float BLINK_SECONDS = 0.5f;
constexpr int32_t BEFORE_ALL_NODES = -1;

}  // namespace

EditBox::EditBox(Size size) : _text(Label::create()), _placeholder(Label::create()), _caret(Sprite::createPlain({1, 1}))
{
    for (Node* part : std::initializer_list<Node*>{_placeholder, _text, _caret}) {
        part->setAnchorPoint(anchor::left);
        addPart(part);
    }
    _placeholder->setTextColor(colors::gray);
    setAnchorPoint(anchor::center);
    setClippingEnabled(true);
    setTouchEnabled(true);
    setContentSize(size);
}

EditBox::~EditBox()
{
    if (isEditing())
        input().releaseTextFocus(this);
}

void EditBox::setText(const std::string& text)
{
    _text->setString(text);
    _arrange();
}

std::string EditBox::getShownText() const
{
    return getText().empty() ? getPlaceholder() : getText();
}

void EditBox::setPlaceholder(const std::string& text)
{
    _placeholder->setString(text);
    _arrange();
}

void EditBox::setFont(const std::string& name, float size)
{
    _text->setFont(name, size);
    _placeholder->setFont(name, size);
    _arrange();
}

void EditBox::setAlignment(HAlign alignment)
{
    _alignment = alignment;
    _arrange();
}

void EditBox::beginEditing()
{
    if (isEditing())
        return;
    // Keeps the box alive should the delegate let go of the last reference.
    const Ref<EditBox> held = this;
    input().setTextFocus(this);

    auto* listener = make<TouchListener>();
    listener->onBegan = [this](const Touch& touch) {
        if (!hitTest(touch.location))
            endEditing();
        // The touch is not claimed, even when it ended the editing.
        return false;
    };
    events().add(listener, BEFORE_ALL_NODES);
    _outsideTouches = Subscription(listener);

    _caret->setColor(_text->getTextColor().rgb());
    // The last blink may have stopped while the caret was faded out.
    _caret->setOpacity(255);
    _caret->runAction(act::forever(
        act::sequence(act::after(BLINK_SECONDS, act::fadeOut(0)), act::after(BLINK_SECONDS, act::fadeIn(0)))));
    _arrange();
    if (_delegate)
        _delegate->editBoxEditingDidBegin(this);
}

void EditBox::endEditing()
{
    if (!isEditing())
        return;
    const Ref<EditBox> held = this;
    // The focus goes first, so that the delegate finds the box no longer editing. _delegate is
    // tested before each call because the first one may change it.
    _dropFocus();
    if (_delegate)
        _delegate->editBoxEditingDidEnd(this);
    if (_delegate)
        _delegate->editBoxReturn(this);
}

void EditBox::_dropFocus()
{
    _outsideTouches.reset();
    input().releaseTextFocus(this);
    _caret->stopAllActions();
    // Has to come after the release, as the caret's visibility depends on the focus.
    _arrange();
}

void EditBox::onExit()
{
    // Leaving this way ends the editing without telling the delegate.
    _dropFocus();
    Panel::onExit();
}

void EditBox::onSizeChanged()
{
    Panel::onSizeChanged();
    _arrange();
}

void EditBox::onPress(TouchPhase phase, const Touch&)
{
    if (phase == TouchPhase::Ended)
        beginEditing();
}

bool EditBox::_accepts(char32_t character) const
{
    const bool isDigit = character >= U'0' && character <= U'9';
    switch (_mode) {
    case InputMode::Numeric: return isDigit;
    // Characters are judged one by one, so "1.-2" passes as a whole.
    case InputMode::Decimal: return isDigit || character == U'.' || character == U'-';
    // Control characters, line feeds among them, are dropped, which keeps typed text on one line.
    default: return character >= U' ' && character != 0x7F;
    }
}

void EditBox::onTextInserted(const std::string& utf8)
{
    std::u32string text = utf::toUtf32(getText());
    for (const char32_t character : utf::toUtf32(utf8)) {
        // The limit counts code points: with a maximum of 5 and 3 present, an insertion of 4 adds
        // its first 2. setText() does not apply it.
        if (_accepts(character) && (_maxLength <= 0 || std::ssize(text) < _maxLength))
            text += character;
    }
    _edit(text);
}

void EditBox::onBackspace()
{
    const std::u32string text = utf::toUtf32(getText());
    // On an empty text size() - 1 wraps round to the largest value; substr() then still gives an
    // empty text, and _edit() sees no change.
    _edit(text.substr(0, text.size() - 1));
}

void EditBox::_edit(const std::u32string& text)
{
    const std::string edited = utf::toUtf8(text);
    if (edited == getText())
        return;
    const Ref<EditBox> held = this;
    setText(edited);
    if (_delegate)
        _delegate->editBoxTextChanged(this, edited);
}

void EditBox::_arrange()
{
    const Size size = getContentSize();
    const float share = _alignment == HAlign::Left ? 0 : _alignment == HAlign::Center ? 0.5f : 1;
    for (Label* label : {_text, _placeholder}) {
        // A text that is too long shows its end, where the typing happens.
        const float spare = size.width - 2 * PADDING - label->getContentSize().width;
        // In a box 200 wide, a centred text of 150 has 38 to spare and starts at 25. One of 230
        // starts at -36 and ends at 194, just before the padding, while a placeholder that long
        // starts at the left padding.
        label->setPosition(PADDING + (spare < 0 && label == _text ? spare : std::max(spare, 0.f) * share),
                           size.height / 2);
    }
    _placeholder->setVisible(getText().empty());
    _caret->setVisible(isEditing());
    _caret->setContentSize({CARET_WIDTH, _text->getFontSize()});
    _caret->setPosition(_text->getPositionX() + _text->getContentSize().width, size.height / 2);
}

}  // namespace engine
