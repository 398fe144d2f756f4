#pragma once

#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"

namespace engine {
class ScrollView;
}

/// One card of the carousel: a dancer, its name and a word about it.
class DownloadCharaInfoPage : public TNodeObject<DownloadCharaInfoPage> {
public:
    static constexpr const char* CSB_FILE_NAME = "built_in/splash/csd/ui_02_CharaInfo.csb";

    bool init() override;
    /// Nothing changes for a dancer without a master record.
    void renew(int32_t unitId);

private:
    ui::Element _layout;
    ui::Element _chara;
    ui::Element _charaBackground;
    ui::Element _name;
    ui::Element _comment;
};

/// The dots under the carousel, one lit.
class DownloadCharaInfoPager : public TNodeObject<DownloadCharaInfoPager> {
public:
    static constexpr const char* CSB_FILE_NAME = "built_in/splash/csd/ui_02_pager.csb";
    static constexpr const char* CSB_FILE_NAME_LARGE = "menu/00_common/ui_00_pager_1.csb";

    /// Rebuilds only for another count; shows nothing for fewer than two pages.
    void setup(int32_t count, bool large);
    void renew(int32_t index);
    int32_t getLitIndex() const { return _lit; }

private:
    std::vector<std::pair<engine::Node*, engine::Node*>> _dots;  ///< each dot and its lit mark
    int32_t _lit = -1;
};

/// Introduces eight dancers while the download runs, a page at a time. A swipe or the arrows turn the page, which
/// slides the shorter way round the ring in 0.3 s.
class DownloadCharaInfo : public TNodeObject<DownloadCharaInfo> {
public:
    static constexpr float SLIDE_SECONDS = 0.3f;
    static constexpr float SWIPE_DISTANCE = 60;

    void setup(engine::ScrollView* scroll, engine::Node* pagerNode);
    /// Ignored while a page slides, and for the page shown or one out of range.
    void setPage(int32_t index);
    void switchNextPage() { setPage((_current + 1) % _count); }
    void switchPreviousPage() { setPage((_current + _count - 1) % _count); }
    void update(float dt) override;

    int32_t getCurrentPage() const { return _current; }
    bool isAnimating() const { return _isAnimating; }
    /// Pages to go from the shown one to another, the shorter way round; half the ring counts as backwards.
    static int32_t ringDistance(int32_t from, int32_t to, int32_t count);

private:
    void _onScrollTouch(engine::TouchPhase phase);

    engine::ScrollView* _scroll = nullptr;  // owned by the layout
    DownloadCharaInfoPage* _shownPage = nullptr;
    DownloadCharaInfoPage* _incomingPage = nullptr;
    std::vector<int32_t> _unitIds;
    int32_t _current = 0;
    int32_t _shown = 0;
    int32_t _count = 0;
    bool _isAnimating = false;
    float _time = 0;
    engine::Vec2 _centre;
    engine::Vec2 _target;
    engine::Size _initialSize;
    engine::Vec2 _base;
    DownloadCharaInfoPager* _pager = nullptr;
};
