/*
 * Turns touches into presses with phases, and gives the node either its chosen or its natural
 * size. The listener exists while touch is enabled and feeds _begin, _move and _end, which follow
 * one finger through _heldBy. A phase goes to the ancestors first, then to onPress and the touch
 * handler. An ancestor that clears the highlight on the way turns the end of the press into
 * Cancelled, without a click.
 */
#include "engine/widgets/Widget.h"

namespace engine {

Widget::Widget()
{
    setAnchorPoint(anchor::center);
    setCascadeColor(true);
    setCascadeOpacity(true);
}

void Widget::setTouchEnabled(bool enabled)
{
    // The exchange returns the old value, so a repeated call neither adds a second listener nor
    // removes one that is not there.
    if (std::exchange(_touchEnabled, enabled) == enabled)
        return;
    if (!enabled) {
        std::exchange(_listener, nullptr)->remove();
        _heldBy.reset();
        return setHighlighted(false);
    }
    _listener = listenToTouches(_swallows);
    _listener->onBegan = [this](const Touch& touch) { return _begin(touch); };
    _listener->onMoved = [this](const Touch& touch) { _move(touch); };
    _listener->onEnded = [this](const Touch& touch) { _end(touch, true); };
    _listener->onCancelled = [this](const Touch& touch) { _end(touch, false); };
}

void Widget::setSwallowTouches(bool swallows)
{
    _swallows = swallows;
    if (_listener)
        _listener->swallows = swallows;
}

void Widget::setBright(bool bright)
{
    if (std::exchange(_bright, bright) != bright)
        onLookChanged();
}

void Widget::setUsable(bool usable)
{
    setEnabled(usable);
    setBright(usable);
}

void Widget::setHighlighted(bool highlighted)
{
    if (std::exchange(_highlighted, highlighted) != highlighted)
        onLookChanged();
}

bool Widget::acceptsTouchAt(Vec2 point) const
{
    if (!_touchEnabled || !_enabled || !isVisibleInTree() || !hitTest(point))
        return false;
    // Widgets above can refuse by being disabled or by clipping the point away; plain nodes in
    // between have no say.
    for (const Node* above = getParent(); above; above = above->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(above);
        if (widget && (!widget->_enabled || (widget->clipsTouches() && !widget->containsScreenPoint(point))))
            return false;
    }
    return true;
}

void Widget::setSizeFollowsContent(bool follows)
{
    _followsContent = follows;
    refreshSize();
}

void Widget::setContentSize(Size size)
{
    // Remembered even while the size follows the content, so that it can apply once following
    // ends.
    _chosenSize = size;
    refreshSize();
}

void Widget::setFixedSize(Size size)
{
    _followsContent = false;
    setContentSize(size);
}

void Widget::refreshSize()
{
    // The node's version is called because the widget's own would lead straight back here.
    Node::setContentSize(_followsContent ? getNaturalSize() : _chosenSize);
    onSizeChanged();
}

void Widget::onExit()
{
    // A widget that leaves the scene in mid-press must not come back as held.
    _heldBy.reset();
    setHighlighted(false);
    Node::onExit();
}

bool Widget::_begin(const Touch& touch)
{
    if (!acceptsTouchAt(touch.location))
        return false;
    // A second finger is claimed, so that it cannot press what lies behind, but otherwise ignored.
    if (_heldBy && _heldBy != touch.id && _highlighted)
        return true;

    const Ref<Widget> held = this;
    // This also takes over from a finger that has lost the highlight, for example by sliding off;
    // its later moves and its lift no longer match.
    _heldBy = touch.id;
    _beganPosition = _movePosition = touch.location;
    setHighlighted(true);
    _propagate(TouchPhase::Began, touch);
    _report(TouchPhase::Began, touch);
    return true;
}

void Widget::_move(const Touch& touch)
{
    if (_heldBy != touch.id)
        return;
    const Ref<Widget> held = this;
    _movePosition = touch.location;
    // Set before the ancestors hear of the move, so that one which starts a drag can clear it
    // again.
    setHighlighted(hitTest(touch.location));
    _propagate(TouchPhase::Moved, touch);
    _report(TouchPhase::Moved, touch);
}

void Widget::_end(const Touch& touch, bool lifted)
{
    if (_heldBy != touch.id)
        return;
    const Ref<Widget> held = this;
    _heldBy.reset();
    _endPosition = touch.location;
    _propagate(lifted ? TouchPhase::Ended : TouchPhase::Cancelled, touch);

    // Read only now, because an ancestor may just have cleared the highlight.
    const bool clicked = lifted && _highlighted;
    setHighlighted(false);
    _report(clicked ? TouchPhase::Ended : TouchPhase::Cancelled, touch);
    // Taken after the report, so a click handler set during Ended is the one that runs. The copy
    // lets it replace itself.
    if (const auto onClick = clicked ? _onClick : nullptr)
        onClick();
}

void Widget::_propagate(TouchPhase phase, const Touch& touch)
{
    // Each ancestor is held while it is called, since it may be removed from the tree by what it
    // does.
    for (Ref<Node> above = _propagates ? getParent() : nullptr; above; above = above->getParent()) {
        auto* widget = dynamic_cast<Widget*>(above.get());
        if (widget && widget->onDescendantPress(*this, phase, touch))
            return;
    }
}

void Widget::_report(TouchPhase phase, const Touch& touch)
{
    onPress(phase, touch);
    // A copy is called, so that the handler may replace itself.
    if (const TouchHandler onTouch = _onTouch)
        onTouch(this, phase);
}

}  // namespace engine
