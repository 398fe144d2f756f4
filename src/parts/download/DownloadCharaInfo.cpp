/*
 * Runs a carousel with two reused pages in a scroll view whose inner container is moved from code.
 * setPage fills the incoming page and places it where the container will stop; update slides the
 * container there, then refills the shown page with the same dancer and jumps back to the resting
 * position. _current is the page chosen and _shown the one the slide began from; they differ only
 * during a slide. setup must run before pages are switched, because switching divides by its
 * count.
 */
#include "parts/download/DownloadCharaInfo.h"

#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/widgets/ScrollView.h"
#include "parts/dancers/CharaPortrait.h"
#include "ui/Ui.h"

namespace {

constexpr int32_t UNIT_IDS[] = {1, 16, 59, 15, 2, 5, 13, 3};
constexpr int32_t RING_WIDTH = 4;  // the inner container is this many pages wide
constexpr float DOT_SPACING = 16;
constexpr float DOT_SPACING_LARGE = 32;
constexpr const char* DOT_LIT = "ON";

}  // namespace

bool DownloadCharaInfoPage::init()
{
    if (!Node::init())
        return false;
    _layout = ui::load(CSB_FILE_NAME, this);
    _chara = _layout["root/chara"];
    _charaBackground = _layout["root/chara_bg/bg"];
    _name = _layout["root/name"];
    _comment = _layout["root/text"];
    return true;
}

void DownloadCharaInfoPage::renew(int32_t unitId)
{
    const UnitDataBase* unit = ConstData::getInstance()->getUnitBase(unitId);
    if (!unit)
        return;
    CharaPortrait::showFigure(_chara, unitId);
    CharaPortrait::showName(_name, *unit);
    _comment.setText(unit->textData.comment);
}

void DownloadCharaInfoPager::setup(int32_t count, bool large)
{
    if (count == static_cast<int32_t>(_dots.size()))
        return;
    removeAllChildren();
    _dots.clear();
    // Without this, renew(0) below could take dot 0 for lit already and return early.
    _lit = -1;
    if (count < 2)
        return;
    const float spacing = large ? DOT_SPACING_LARGE : DOT_SPACING;
    for (int32_t i = 0; i < count; ++i) {
        const ui::Element dot = ui::load(large ? CSB_FILE_NAME_LARGE : CSB_FILE_NAME, this);
        // Centres the row on the pager: three dots 16 apart lie at -16, 0 and 16.
        dot.setPosition({spacing * static_cast<float>(i) - spacing * 0.5f * static_cast<float>(count - 1), 0});
        _dots.emplace_back(dot.get(), dot[DOT_LIT].get());
    }
    renew(0);
}

void DownloadCharaInfoPager::renew(int32_t index)
{
    if (index >= static_cast<int32_t>(_dots.size()) || index == _lit)
        return;
    _lit = index;
    for (size_t i = 0; i < _dots.size(); ++i) {
        if (engine::Node* mark = _dots[i].second)
            mark->setVisible(static_cast<int32_t>(i) == index);
    }
}

int32_t DownloadCharaInfo::ringDistance(int32_t from, int32_t to, int32_t count)
{
    const int32_t half = count / 2;
    // Adding count keeps the dividend from going negative; the shift by half moves the result into
    // the range from -half. With 8 pages, 0 to 3 gives 3, 0 to 7 gives -1 and 0 to 4 gives -4.
    return ((to + count - from) % count + half) % count - half;
}

void DownloadCharaInfo::setup(engine::ScrollView* scroll, engine::Node* pagerNode)
{
    _unitIds.assign(std::begin(UNIT_IDS), std::end(UNIT_IDS));
    _count = static_cast<int32_t>(_unitIds.size());
    if (pagerNode) {
        pagerNode->removeAllChildren();
        _pager = engine::create<DownloadCharaInfoPager>();
        pagerNode->addChild(_pager);
        _pager->setup(_count, false);
    }

    _scroll = scroll;
    if (!_scroll)
        return;
    _initialSize = _scroll->getInnerSize();
    const float width = _initialSize.width;
    _scroll->setInnerSize({width * RING_WIDTH, _initialSize.height});
    // Rests in the middle of the scroll range, with room on both sides: a view 100 wide has a
    // container 400 wide and a base of -150.
    _base = {-(width * RING_WIDTH - width) / 2, 0};
    _scroll->setBounceEnabled(false);
    _scroll->setInertiaEnabled(false);
    _scroll->setBarEnabled(false);
    _scroll->setInnerPosition(_base);
    _scroll->setOnTouch([this](engine::TouchPhase phase) { _onScrollTouch(phase); });

    _centre = {_initialSize.width / 2, _initialSize.height / 2};
    _shownPage = engine::create<DownloadCharaInfoPage>();
    _shownPage->renew(_unitIds[0]);
    // Cancels the container's offset: at 50 + 150 = 200 in the container, the page appears at 50,
    // the centre of the view.
    _shownPage->setPosition(_centre - _base);
    _scroll->getInnerContainer()->addChild(_shownPage);
    _incomingPage = engine::create<DownloadCharaInfoPage>();
    _incomingPage->setVisible(false);
    _scroll->getInnerContainer()->addChild(_incomingPage);
}

void DownloadCharaInfo::_onScrollTouch(engine::TouchPhase phase)
{
    if (phase != engine::TouchPhase::Ended)
        return;
    const float travel = _scroll->getTouchEndPosition().x - _scroll->getTouchBeganPosition().x;
    if (travel > SWIPE_DISTANCE)
        switchPreviousPage();
    else if (travel < -SWIPE_DISTANCE)
        switchNextPage();
}

void DownloadCharaInfo::setPage(int32_t index)
{
    // Without a scroll view setup returns before it makes the pages, so testing _scroll protects
    // _incomingPage as well.
    if (_isAnimating || index < 0 || index >= _count || index == _current || !_scroll)
        return;
    SoundUtils::playSe(SE_SYS_KIRIKAE);
    _current = index;
    _isAnimating = true;
    const int32_t distance = ringDistance(_shown, index, _count);
    // For a width of 100 and a distance of 1 the target is -250, and the incoming page goes to
    // 300, one width to the right of the shown page at 200.
    _target = {_base.x - static_cast<float>(distance) * _initialSize.width, _base.y};
    _incomingPage->renew(_unitIds[static_cast<size_t>(index)]);
    _incomingPage->setPosition(_centre - _target);
    _incomingPage->setVisible(true);
    if (_pager)
        _pager->renew(index);
}

void DownloadCharaInfo::update(float dt)
{
    if (!_scroll)
        return;
    if (!_isAnimating) {
        // Pins the container between slides, so a drag cannot leave it displaced; swipes are
        // judged by the touch positions alone.
        _scroll->setInnerPosition(_base);
        return;
    }
    _time += dt;
    // The cap keeps a long frame from overshooting: 0.6 s would otherwise give 2.
    const float progress = std::min(_time / SLIDE_SECONDS, 1.f);
    _scroll->setInnerPosition(_base + (_target - _base) * progress);
    if (_time / SLIDE_SECONDS <= 1)
        return;
    _isAnimating = false;
    _shown = _current;
    _time = 0;
    _scroll->setInnerPosition(_base);
    // The page at the base takes over the dancer in the same call as the jump back, so the view
    // keeps showing the same one.
    _shownPage->renew(_unitIds[static_cast<size_t>(_current)]);
    _incomingPage->setVisible(false);
}
