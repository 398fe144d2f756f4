#pragma once

#include "Exhibit.h"

namespace gallery {

/// Captioned exhibits in rows on a night sky.
class ContactSheet {
public:
    /// An exhibit larger than the cell is scaled down to it.
    explicit ContactSheet(engine::Size largestCell) : _largestCell(largestCell) {}

    /// False when the sheet is full.
    bool add(const Exhibit& exhibit);
    engine::Image draw() const;

private:
    engine::Size _largestCell;
    /// Rows hang from its origin.
    engine::Ref<engine::Node> _rows = engine::Node::create();
    engine::Vec2 _pen;
    engine::Size _used;
};

}  // namespace gallery
