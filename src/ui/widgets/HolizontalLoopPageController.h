#pragma once

#include "ui/nodes/TNodeObject.h"

namespace engine {
class ScrollView;
}

/// An endless row of pages behind a window one page wide, whose origin is its bottom left corner. A flick turns one
/// page. While it is shown it takes every touch that reaches it, so buttons belong in front of it.
class HolizontalLoopPageController : public TNodeObject<HolizontalLoopPageController> {
public:
    enum class eDirection : int32_t { Previous, Next };

    bool setup(engine::Size pageSize);
    engine::Size getContentSize() const override { return _pageSize; }
    void setContentSize(engine::Size pageSize) override;
    virtual void setTouchEnabled(bool enabled);

    /// False when a page has that tag already. The content may be null.
    bool addPage(int32_t tag, engine::Node* content, const std::string& name = {});
    bool addNodeToPageByTag(int32_t tag, engine::Node* node);
    int32_t getPageTag(int32_t index, int32_t fallback) const;
    std::string getPageNameByTag(int32_t tag) const;
    int32_t getPageCount() const { return static_cast<int32_t>(_pages.size()); }

    int32_t getCurrentPageIndex() const;
    /// Any index wraps round.
    void setPage(int32_t index, bool animated);
    /// False with fewer than two pages, and while a page is turning.
    bool scrollPage(eDirection direction);
    bool isAutoScrolling() const { return _glide.has_value(); }

    /// Distances are those that the pages move, so a negative one brings the next page. Speeds are points a
    /// millisecond.
    void setScroll(engine::Vec2 distance, int64_t milliseconds);
    bool setScrollBySpeed(float distance, float speed);
    /// Glides to an offset from the first page, forwards unless it may take the shorter way.
    bool setScrollToPosX(float x, bool shortestWay);
    bool calcAutoScrollToNearPoint();
    float getInnerContainerAdjustX() const;
    /// How long a glide of that top speed takes, and how far it gets.
    static int64_t _calcMoveMilsec(float distance, float speed);
    static float _calcMoveDistance(float speed, int64_t milliseconds);
    /// Moves the pages by as much as the finger has moved.
    void _fixOffset();

    void update(float dt) override;
    void updateScroll(float dt);
    void updatePages();

    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch) { collectMoveHistory(touch.location); }
    void onTouchEnded(const engine::Touch& touch);
    void onTouchCanceled(const engine::Touch&) { removeMoveHistory(); }

    /// The last few moves of the finger, by which a flick is judged.
    void initMoveHistory();
    void collectMoveHistory(engine::Vec2 position);
    void removeMoveHistory() { _moves.clear(); }
    engine::Vec2 calcTouchMoveDistance() const;
    engine::Vec2 calcMoveVecOnMilsec() const;

private:
    struct Move {
        engine::Vec2 distance;
        int64_t milliseconds = 0;
    };

    struct Glide {
        float distance = 0;
        int64_t start = 0;
        int64_t duration = 0;
        float moved = 0;
    };

    static int64_t getCurrentMilsec();
    engine::Node* _findPage(int32_t tag) const;
    Move _sumMoves() const;
    float _getLoopWidth() const { return _pageSize.width * static_cast<float>(_pages.size()); }
    float _adjustScrollOffsetInRangeX(float x) const;
    int32_t _getPageIdxByScrollOffset(float x) const;
    void _setCurrentPosX(float x) { _offset = _adjustScrollOffsetInRangeX(x); }

    engine::ScrollView* _view = nullptr;  // a child
    std::vector<engine::Node*> _pages;    // in the view
    engine::Size _pageSize;
    float _innerBaseX = 0;
    /// From the first page; always within the loop.
    float _offset = 0;
    std::optional<Glide> _glide;
    std::vector<Move> _moves;
    engine::Vec2 _dragged;
    engine::Vec2 _lastTouch;
    int64_t _lastMoveTime = 0;
};
