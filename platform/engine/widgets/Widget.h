#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Widget;

/// Hears a widget's touches. It may take the widget and the phase, or the phase alone.
struct TouchHandler : std::function<void(Widget*, TouchPhase)> {
    TouchHandler() = default;
    TouchHandler(std::nullptr_t) {}
    template <std::invocable<Widget*, TouchPhase> Function>
    TouchHandler(Function function) : std::function<void(Widget*, TouchPhase)>(std::move(function))
    {}
    template <std::invocable<TouchPhase> Function>
    TouchHandler(Function function)
        : TouchHandler([function = std::move(function)](Widget*, TouchPhase phase) mutable { function(phase); })
    {}
};

/// A node that can be touched. It is anchored at its centre, and its colour and opacity cascade.
///
/// A press starts on a visible, enabled widget inside every clipping panel above it. It ends with Ended and a click
/// when the finger lifts on the widget, and with Cancelled when it lifts elsewhere or has dragged a scroll view.
class Widget : public Node {
public:
    static Widget* create() { return engine::create<Widget>(); }
    Widget();

    /// Handlers may replace themselves and remove the widget.
    void setOnTouch(TouchHandler handler) { _onTouch = std::move(handler); }
    void setOnClick(std::function<void()> handler) { _onClick = std::move(handler); }
    const TouchHandler& getOnTouch() const { return _onTouch; }

    /// Off by default, except for buttons, sliders, check boxes, edit boxes and scroll views. Switching it off
    /// forgets a press that is under way.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    /// On by default.
    void setSwallowTouches(bool swallows);
    bool swallowsTouches() const { return _swallows; }
    /// Whether a scroll view above may turn this widget's press into a drag; on by default.
    void setPropagateTouches(bool propagates) { _propagates = propagates; }
    /// A disabled widget, and every widget below it, takes no new press. Its look does not change.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// Only the look: a dark button or check box is grey.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    /// Enabled and bright, or neither.
    void setUsable(bool usable);
    /// The pressed look.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    /// Whether a finger that came down on the widget is still down.
    bool isHeld() const { return _heldBy.has_value(); }

    /// Of the latest press, in world coordinates.
    Vec2 getTouchBeganPosition() const { return _beganPosition; }
    Vec2 getTouchMovePosition() const { return _movePosition; }
    Vec2 getTouchEndPosition() const { return _endPosition; }
    virtual bool hitTest(Vec2 point) const { return containsScreenPoint(point); }
    /// Whether a finger that came down at this point would press the widget, if nothing in front swallowed it.
    bool acceptsTouchAt(Vec2 point) const;

    /// Texts, images and buttons start out as large as what they show; setContentSize is then remembered, and
    /// applies once this is switched off.
    void setSizeFollowsContent(bool follows);
    bool sizeFollowsContent() const { return _followsContent; }
    void setContentSize(Size size) override;
    /// Switches following off and sets the size.
    void setFixedSize(Size size);

    /// The part that draws the widget's picture or text, if there is one.
    virtual Node* getRenderer() const { return nullptr; }

    void onExit() override;

protected:
    /// The size of what the widget shows.
    virtual Size getNaturalSize() const { return _chosenSize; }
    /// What setContentSize was last given.
    Size getChosenSize() const { return _chosenSize; }
    /// Call it when the natural size has changed.
    void refreshSize();
    virtual void onSizeChanged() {}
    /// Brightness or highlight changed.
    virtual void onLookChanged() {}
    /// A phase of the widget's own press, before its handlers hear of it.
    virtual void onPress(TouchPhase /*phase*/, const Touch& /*touch*/) {}
    /// A phase of the press of a widget below; true keeps it from the widgets further up.
    virtual bool onDescendantPress(Widget& /*pressed*/, TouchPhase /*phase*/, const Touch& /*touch*/) { return false; }
    /// Whether the widgets below are cut off at this one's edges.
    virtual bool clipsTouches() const { return false; }

private:
    bool _begin(const Touch& touch);
    void _move(const Touch& touch);
    void _end(const Touch& touch, bool lifted);
    void _propagate(TouchPhase phase, const Touch& touch);
    void _report(TouchPhase phase, const Touch& touch);

    TouchHandler _onTouch;
    std::function<void()> _onClick;
    Ref<TouchListener> _listener;
    std::optional<int32_t> _heldBy;
    Vec2 _beganPosition;
    Vec2 _movePosition;
    Vec2 _endPosition;
    Size _chosenSize;
    bool _followsContent = false;
    bool _touchEnabled = false;
    bool _swallows = true;
    bool _propagates = true;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
};

}  // namespace engine
