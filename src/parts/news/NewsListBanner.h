#pragma once

#include "data/account/records/ResponseNewsList.h"
#include "engine/scene/Node.h"
#include "ui/nodes/TNodeObject.h"

#include <functional>

namespace engine {
class ScrollView;
}

class DownloadCharaInfoPager;
class NewsListElement;

/// The strip of banners at the top of the news list. It turns to the next banner every five seconds, or to either
/// neighbour by a swipe, taking the shorter way round.
class NewsListBanner : public TNodeObject<NewsListBanner> {
public:
    static constexpr float AUTO_TURN_SECONDS = 5;
    static constexpr float TURN_SECONDS = 0.3f;
    /// How far a swipe must go to turn the page.
    static constexpr float SWIPE_DISTANCE = 60;

    bool setup(engine::ScrollView* view, engine::Node* pagerNode);
    /// Tells which news the player has read; without it no banner is new.
    void setupCallback(std::function<bool(int32_t)> isChecked) { _isChecked = std::move(isChecked); }

    void renew(const std::vector<ResponseNewsListElement>& banners);
    void resetPage();
    void setPage(int32_t page);
    void switchNextPage();
    void switchPreviousPage();
    void update(float dt) override;
    void renewBanner();
    void setNewBadge(int32_t newsId, bool isNew);

    /// Pages to go from `shown` to `page`, negative backwards, the shorter way round a ring of `count`.
    static int32_t pagesBetween(int32_t shown, int32_t page, int32_t count);

    int32_t getCurrentPage() const { return _currentPage; }
    bool isAnimating() const { return _animating; }

private:
    void setupPager(engine::Node* pagerNode);
    void renewPager(int32_t count);
    void setupScrollView(engine::ScrollView* view);
    void setupElement();
    void renewElement();
    void _show(NewsListElement* element, int32_t page);
    void _stop();

    engine::ScrollView* _view = nullptr;
    NewsListElement* _current = nullptr;
    NewsListElement* _incoming = nullptr;
    int32_t _currentPage = 0;
    int32_t _shownPage = 0;
    int32_t _pageCount = 0;
    bool _animating = false;
    float _animationTime = 0;
    float _autoTimer = 0;
    engine::Vec2 _elementPosition;
    engine::Vec2 _restPosition;
    engine::Vec2 _targetPosition;
    engine::Size _containerSize;
    engine::Size _viewSize;
    DownloadCharaInfoPager* _pager = nullptr;
    std::vector<ResponseNewsListElement> _banners;
    std::function<bool(int32_t)> _isChecked;
};
