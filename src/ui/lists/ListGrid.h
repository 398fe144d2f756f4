#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

namespace Pemo {
class Touchpad;
}

namespace ui {

class Element;

/// How the cells of a scroll view's list stand: `lines` to a row (or, for a horizontal list, to a column), one
/// `pitch` apart, the first at `first` from the inner area's top left (right and down). The list is as long as its
/// rows or columns times the pitch along it (or `rowLength`, for a list whose rows take more room than their cells'
/// pitch), and `extra`; with `fillView` at least as long as the view, and the cells then stand in that length. A list
/// keeps room for `leastRows` rows however few cells it has, as one whose empty form still shows a row's place.
struct ListGrid {
    int32_t lines = 1;
    engine::Vec2 pitch;
    engine::Vec2 first;
    float extra = 0;
    float rowLength = 0;
    int32_t leastRows = 0;
    bool fillView = false;
    bool horizontal = false;

    int32_t rowsFor(int32_t count) const;
    /// Along the list: the height of a vertical one, the width of a horizontal one.
    float lengthFor(int32_t count, float viewLength) const;
    /// In the inner area, for a list of that length.
    engine::Vec2 position(int32_t index, float length, float viewAcross) const;
    /// The rows (or columns) within a pitch of the part of the inner area that shows, from `low` to `high` along
    /// it (y or x, in the inner area's own terms): [first, last), empty when none.
    std::pair<int32_t, int32_t> rowsNear(float length, float low, float high, int32_t count) const;
};

/// The grid that a layout's sample cell shows: `cell` (a path from `layout`) stands where the first cell goes, from
/// the list's top left, and its child "ofs" is the step to the next cell along a row and to the next row. The list
/// leaves as much room below its last row as above its first, and is at least as tall as its view. A missing sample
/// is recorded as a miss, and gives a grid of no pitch.
///
///     ui::ListFiller(view, ui::sampleGrid(_layout, "root/icon/01", COLUMNS)).fill(count, place);
ListGrid sampleGrid(const Element& layout, std::string_view cell, int32_t lines);
/// The same grid from the sample's position and its step, in the layout's terms (y rising upwards).
ListGrid sampleGrid(engine::Vec2 cell, engine::Vec2 step, int32_t lines);

/// The size that a row's or cell's own layout gives its root, read from a copy built for the purpose: the step of a
/// list whose rows stand one after another. Zero for a layout that is missing or gives its root no size.
///
///     const float pitch = ui::layoutSize(ROW_FILE_NAME).height + ROW_GAP;
engine::Size layoutSize(const std::string& file);

/// Fills a scroll view with the cells of a grid: sets its inner size, places each cell and, if asked, sets up the
/// bar and the touch pad.
///
///     ui::ListFiller list(_layout.find<ScrollView>("//pq_List"), {.pitch = {0, ROW_HEIGHT}, .first = {ROW_X, 60}});
///     list.withBar().fill(std::ssize(rows), [&](int32_t n, Vec2 at) { _addRow(rows[n]).setPosition(at); });
class ListFiller {
public:
    ListFiller(engine::ScrollView* view, ListGrid grid) : _view(view), _grid(grid) {}

    /// The design's bar, always shown (NodeUtils::setupCommonDesignScrollViewBar).
    ListFiller& withBar()
    {
        _bar = true;
        return *this;
    }
    /// Snaps the pad to the rows and gives it the view.
    ListFiller& withTouchpad(Pemo::Touchpad* touchpad)
    {
        _touchpad = touchpad;
        return *this;
    }
    /// Shows the start of the list after filling.
    ListFiller& toStart()
    {
        _toStart = true;
        return *this;
    }

    /// Sets the inner size for `count` cells and calls `place` with each index and position. Returns the length.
    float fill(int32_t count, const std::function<void(int32_t index, engine::Vec2 position)>& place);
    /// Only sets the inner size (and the bar, the pad and the start) for `count` cells, for a caller that places
    /// them itself by `position`.
    float size(int32_t count);
    engine::Vec2 position(int32_t index) const;
    float length() const { return _length; }

private:
    float _viewAlong() const;
    float _viewAcross() const;

    engine::ScrollView* _view;
    ListGrid _grid;
    Pemo::Touchpad* _touchpad = nullptr;
    bool _bar = false;
    bool _toStart = false;
    float _length = 0;
};

/// A list too long to build whole: only the rows near the view have nodes, which are handed from row to row as the
/// list scrolls. `make` builds a cell's node, `bind` shows an item in it; its owner calls `update` every frame.
///
///     _book.setup(view, grid, [] { return ui::load(CELL).get(); }, [this](Node* cell, int32_t n) { _show(cell, n); });
///     _book.setCount(std::ssize(_units));
class RecyclingList {
public:
    using Make = std::function<engine::Node*()>;
    using Bind = std::function<void(engine::Node* cell, int32_t index)>;

    void setup(engine::ScrollView* view, ListGrid grid, Make make, Bind bind);
    /// Sets the inner size, shows the start and binds the rows in view again.
    void setCount(int32_t count);
    /// Binds every row in view again, as after a change of the items.
    void refresh();
    void update();

    int32_t getCount() const { return _count; }
    /// Null when the item is not near the view.
    engine::Node* cellFor(int32_t index) const;
    /// Nodes made so far: about a view's worth and two rows.
    size_t cellsMade() const { return _cells.size(); }

private:
    struct Cell {
        engine::Node* node = nullptr;  // a child of the view
        int32_t index = -1;
    };

    void _place(bool rebind);
    Cell& _freeCell(int32_t first, int32_t last);

    engine::ScrollView* _view = nullptr;
    ListGrid _grid;
    Make _make;
    Bind _bind;
    std::vector<Cell> _cells;
    int32_t _count = 0;
    float _length = 0;
    std::pair<int32_t, int32_t> _shown{0, 0};
};

}  // namespace ui
