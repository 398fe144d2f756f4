#pragma once

#include "engine/widgets/Panel.h"

namespace engine {

class DrawNode;

/// A clipping panel whose children lie in a larger, nameless inner container that the finger drags. Adding, removing
/// and looking up children all reach through to that container.
///
/// The container's position is that of its bottom left corner: (0, view height - inner height) shows its top left.
class ScrollView : public Panel {
public:
    enum class Direction { None, Vertical, Horizontal, Both };

    /// Change it through getBarStyle().
    struct BarStyle {
        bool enabled = true;
        bool autoHide = true;
        float width = 8;
        Vec2 fromCorner{14, 14};  ///< of the bar's middle line from the edge, and of its ends from the corners
        Rgba color{255, 255, 255, 140};
    };

    static ScrollView* create() { return engine::create<ScrollView>(); }
    static ScrollView* create(Size size);
    ScrollView();

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    /// Off by default.
    void setBounceEnabled(bool enabled) { _bounces = enabled; }
    bool isBounceEnabled() const { return _bounces; }
    /// On by default.
    void setInertiaEnabled(bool enabled) { _hasInertia = enabled; }
    bool isInertiaEnabled() const { return _hasInertia; }
    BarStyle& getBarStyle() { return _barStyle; }
    void setBarEnabled(bool enabled) { _barStyle.enabled = enabled; }
    void setBarAutoHide(bool hides) { _barStyle.autoHide = hides; }
    /// Whether a bar is drawn now: it is enabled, has not faded, and the container overhangs the view its way.
    bool isBarShown() const;

    Node* getInnerContainer() const { return _inner; }
    /// Never smaller than the view. It shows the top left of the new size.
    void setInnerSize(Size size);
    Size getInnerSize() const { return _inner->getContentSize(); }
    /// Taken as it is, even beyond the edges.
    void setInnerPosition(Vec2 position);
    Vec2 getInnerPosition() const { return _inner->getPosition(); }

    /// Percentages run from the top and from the left. With 0 seconds the view jumps there; otherwise it glides,
    /// slowing down towards the end if `eased`.
    void scrollToPercentVertical(float percent, float seconds = 0, bool eased = true);
    void scrollToPercentHorizontal(float percent, float seconds = 0, bool eased = true);
    void scrollToTop(float seconds = 0, bool eased = true) { scrollToPercentVertical(0, seconds, eased); }
    void scrollToBottom(float seconds = 0, bool eased = true) { scrollToPercentVertical(100, seconds, eased); }
    void scrollToLeft(float seconds = 0, bool eased = true) { scrollToPercentHorizontal(0, seconds, eased); }
    void scrollToRight(float seconds = 0, bool eased = true) { scrollToPercentHorizontal(100, seconds, eased); }
    /// To a position of the inner container, kept within the edges.
    void scrollTo(Vec2 position, float seconds = 0, bool eased = true);
    Vec2 getScrolledPercent() const;
    /// Ends a glide, whether it was asked for or follows a flick.
    void stopAutoScroll();
    bool isAutoScrolling() const { return _glide || _velocity != Vec2(); }
    /// Whether the finger that is down has moved the content.
    bool isDragging() const { return _drag && _drag->moved; }

    /// Called whenever the view has moved its container.
    void setOnScrolled(std::function<void()> handler) { _onScrolled = std::move(handler); }

    void onEnter() override;

protected:
    Node* getChildHost() const override { return _inner; }
    void onSizeChanged() override;
    void onPress(TouchPhase phase, const Touch& touch) override;
    bool onDescendantPress(Widget& pressed, TouchPhase phase, const Touch& touch) override;
    void drawTree(DrawList& list, const Mat4& toWorld) override;

private:
    struct Drag {
        Weak<Widget> pressed;
        int32_t finger = 0;
        Vec2 point;  // in the view's space
        bool moved = false;
        Vec2 sinceLastFrame;
        Vec2 speed;
    };

    struct Glide {
        Vec2 from;
        Vec2 to;
        float seconds = 0;
        bool eased = true;
        float elapsed = 0;
    };

    Vec2 _alongDirection(Vec2 vector) const;
    Vec2 _withinEdges(Vec2 position) const;
    void _follow(Widget& pressed, TouchPhase phase, const Touch& touch);
    void _dragTo(Vec2 point);
    void _release();
    void _step(float dt);
    void _stepGlide(float dt);
    void _stepInertia(float dt);
    void _drawBars();
    float _barOpacity() const;

    Node* _inner;
    DrawNode* _bars;
    BarStyle _barStyle;
    Direction _direction = Direction::Vertical;
    bool _bounces = false;
    bool _hasInertia = true;
    std::optional<Drag> _drag;
    std::optional<Glide> _glide;
    Vec2 _velocity;
    float _barSecondsLeft = 0;
    std::function<void()> _onScrolled;
};

}  // namespace engine
