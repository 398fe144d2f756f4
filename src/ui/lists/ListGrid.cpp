/*
 * Works out where a list's cells stand and how long the list is, then applies that to a scroll
 * view in one of two ways. `ListFiller` sizes the view and hands a position for each cell to its
 * caller at once. `RecyclingList` keeps nodes only for the rows near the view and, as the list
 * scrolls, gives the ones that leave to the rows that arrive. Both take their numbers from
 * `ListGrid`, whose vertical lists count down from the top while the inner area's y rises, so a
 * position is right only for the length it was computed with.
 */
#include "ui/lists/ListGrid.h"

#include "engine/widgets/ScrollView.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"
#include "ui/pemo/touch/Touchpad.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace ui {

// Rounds up, so that a part-filled row counts whole: 7 cells at 3 to a row give (7 + 2) / 3 = 3
// rows. Fewer than one line counts as one, which also keeps the division from failing.
int32_t ListGrid::rowsFor(int32_t count) const
{
    const int32_t perRow = std::max(lines, 1);
    return (std::max(count, 0) + perRow - 1) / perRow;
}

float ListGrid::lengthFor(int32_t count, float viewLength) const
{
    // `rowLength` affects only the length; `position` and `rowsNear` go by the pitch.
    const float step = rowLength > 0 ? rowLength : horizontal ? pitch.x : pitch.y;
    const float along = static_cast<float>(std::max(rowsFor(count), leastRows)) * step + extra;
    return fillView ? std::max(along, viewLength) : along;
}

Vec2 ListGrid::position(int32_t index, float length, float viewAcross) const
{
    const int32_t perRow = std::max(lines, 1);
    const auto row = static_cast<float>(index / perRow);
    const auto across = static_cast<float>(index % perRow);
    if (horizontal)
        return {first.x + pitch.x * row, viewAcross - first.y - pitch.y * across};
    // With 4 lines, pitch {100, 80}, first {60, 40} and length 500, index 5 is row 1, place 1, and
    // stands at {160, 380}.
    return {first.x + pitch.x * across, length - first.y - pitch.y * row};
}

std::pair<int32_t, int32_t> ListGrid::rowsNear(float length, float low, float high, int32_t count) const
{
    const float step = horizontal ? pitch.x : pitch.y;
    const int32_t rows = rowsFor(count);
    // Without a pitch the rows can't be told apart and the divisions below would be by zero, so
    // every row counts as near.
    if (rows == 0 || step <= 0)
        return {0, rows};
    // A row stands at `start + row * step` along the list, downwards for a vertical one.
    float from = 0;
    float to = 0;
    if (horizontal) {
        from = (low - step - first.x) / step;
        to = (high + step - first.x) / step;
    } else {
        from = (length - first.y - high - step) / step;
        to = (length - first.y - low + step) / step;
    }
    const auto firstRow = static_cast<int32_t>(std::clamp(std::ceil(from), 0.0f, static_cast<float>(rows)));
    const auto lastRow = static_cast<int32_t>(std::clamp(std::floor(to) + 1, 0.0f, static_cast<float>(rows)));
    // Keeps the range from running backwards when the view lies beyond the rows.
    return {firstRow, std::max(firstRow, lastRow)};
}

ListGrid sampleGrid(const Element& layout, std::string_view cell, int32_t lines)
{
    const Element sample = layout[cell];
    if (!sample)
        return {.lines = lines};
    const Element offset = sample["ofs"];
    return sampleGrid(sample->getPosition(), offset ? offset->getPosition() : Vec2(), lines);
}

ListGrid sampleGrid(Vec2 at, Vec2 step, int32_t lines)
{
    // The layout's y rises upwards; the grid's runs down from the top.
    const float top = -at.y;
    // The extra length puts the top margin below the last row as well. A sample at y -50 with a
    // step of -120 gives top 50, rowStep 120 and extra -20; three rows are then 360 - 20 = 340
    // long, which is 50 + 2 * 120 + 50.
    const float rowStep = -step.y;
    return {
        .lines = lines, .pitch = {step.x, rowStep}, .first = {at.x, top}, .extra = 2 * top - rowStep, .fillView = true};
}

engine::Size layoutSize(const std::string& file)
{
    // Always a new node, so that no template that waits for the list is spent on it.
    const engine::Ref<engine::Node> sample(LayoutCache::createNodeAndTimeline(file));
    return sample ? sample->getContentSize() : engine::Size();
}

// Filling

float ListFiller::_viewAlong() const
{
    const engine::Size size = _view->getContentSize();
    return _grid.horizontal ? size.width : size.height;
}

float ListFiller::_viewAcross() const
{
    const engine::Size size = _view->getContentSize();
    return _grid.horizontal ? size.height : size.width;
}

float ListFiller::size(int32_t count)
{
    // The empty function makes `fill` skip its placing loop and do the rest.
    return fill(count, {});
}

float ListFiller::fill(int32_t count, const std::function<void(int32_t, Vec2)>& place)
{
    if (!_view)
        return 0;
    // Stored before any cell is placed, because `position` measures vertical lists from `_length`.
    // A caller of `position` must therefore have called `fill` or `size` first.
    _length = _grid.lengthFor(count, _viewAlong());
    const engine::Size size = _view->getContentSize();
    _view->setInnerSize(_grid.horizontal ? engine::Size(_length, size.height) : engine::Size(size.width, _length));
    if (_bar)
        NodeUtils::setupCommonDesignScrollViewBar(_view);
    if (_touchpad) {
        _touchpad->stepSize = _grid.horizontal ? _grid.pitch.x : _grid.pitch.y;
        _touchpad->vertical = !_grid.horizontal;
        _touchpad->setUiParts(_view);
    }
    for (int32_t index = 0; place && index < count; ++index)
        place(index, position(index));
    // Comes after the inner size is set, since the start of the list depends on it.
    if (_toStart)
        _grid.horizontal ? _view->scrollToLeft() : _view->scrollToTop();
    return _length;
}

Vec2 ListFiller::position(int32_t index) const
{
    return _view ? _grid.position(index, _length, _viewAcross()) : Vec2();
}

// Recycling

void RecyclingList::setup(engine::ScrollView* view, ListGrid grid, Make make, Bind bind)
{
    // Makes no nodes yet. Until `setCount` gives a count, `update` finds no rows to place.
    _view = view;
    _grid = grid;
    _make = std::move(make);
    _bind = std::move(bind);
}

void RecyclingList::setCount(int32_t count)
{
    _count = std::max(count, 0);
    if (!_view)
        return;
    const engine::Size size = _view->getContentSize();
    const float length = _grid.lengthFor(_count, _grid.horizontal ? size.width : size.height);
    _view->setInnerSize(_grid.horizontal ? engine::Size(length, size.height) : engine::Size(size.width, length));
    // The cells stand in the whole inner area, which is never shorter than the view.
    const engine::Size inner = _view->getInnerSize();
    _length = _grid.horizontal ? inner.width : inner.height;
    // The scroll precedes the placing, which reads the view's inner position to choose the rows.
    _grid.horizontal ? _view->scrollToLeft() : _view->scrollToTop();
    _place(true);
}

void RecyclingList::refresh()
{
    _place(true);
}

void RecyclingList::update()
{
    // Cheap enough for every frame: `_place` returns early while the range of cells in view is
    // unchanged.
    _place(false);
}

engine::Node* RecyclingList::cellFor(int32_t index) const
{
    for (const Cell& cell : _cells) {
        if (cell.index == index)
            return cell.node;
    }
    return nullptr;
}

// Gives a cell whose item lies outside [first, last), or makes one when all are in use. The
// reference points into `_cells`, so it holds only until the next cell is added.
RecyclingList::Cell& RecyclingList::_freeCell(int32_t first, int32_t last)
{
    for (Cell& cell : _cells) {
        if (cell.index < first || cell.index >= last)
            return cell;
    }
    Cell& made = _cells.emplace_back();
    made.node = _make ? _make() : nullptr;
    if (made.node)
        _view->addChild(made.node);
    return made;
}

void RecyclingList::_place(bool rebind)
{
    if (!_view)
        return;
    const engine::Size size = _view->getContentSize();
    const Vec2 inner = _view->getInnerPosition();
    // The inner area moves by negative amounts as the list scrolls: at inner.y = -700 a view 300
    // high shows 700 to 1000.
    const float low = _grid.horizontal ? -inner.x : -inner.y;
    const float high = low + (_grid.horizontal ? size.width : size.height);
    const std::pair<int32_t, int32_t> rows = _grid.rowsNear(_length, low, high, _count);
    const int32_t perRow = std::max(_grid.lines, 1);
    const int32_t first = rows.first * perRow;
    // The last row may be part-filled: 3 rows of 4 would end at 12, but with 10 items the range
    // stops at 10.
    const int32_t last = std::min(rows.second * perRow, _count);
    if (!rebind && std::pair(first, last) == _shown)
        return;
    _shown = {first, last};

    const float across = _grid.horizontal ? size.height : size.width;
    for (Cell& cell : _cells) {
        const bool kept = cell.index >= first && cell.index < last;
        // Released cells lose their index, so that `cellFor` no longer finds them and the loop
        // below can hand them out.
        if (!kept)
            cell.index = -1;
        if (!cell.node)
            continue;
        cell.node->setVisible(kept);
        // A kept cell moves with the list's length; its item may hide it again.
        if (kept && rebind) {
            cell.node->setPosition(_grid.position(cell.index, _length, across));
            if (_bind)
                _bind(cell.node, cell.index);
        }
    }
    for (int32_t index = first; index < last; ++index) {
        if (cellFor(index))
            continue;
        Cell& cell = _freeCell(first, last);
        cell.index = index;
        if (!cell.node)
            continue;
        cell.node->setPosition(_grid.position(index, _length, across));
        // Shown before it is bound, so that `bind` can still hide the cell.
        cell.node->setVisible(true);
        if (_bind)
            _bind(cell.node, index);
    }
}

}  // namespace ui
