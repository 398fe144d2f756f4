/*
 * Limits what a long reward list draws: icons are hidden as they are placed, and only a window of
 * rows about the top one is shown. The base's build calls onIconsCleared, then onIconPlaced per
 * icon, then onIconsBuilt; later onListMoved shifts the window when the top row changes. The node
 * pointers kept here are not owning, so they are dropped as the icons go.
 */
#include "parts/rewards/DialogLargeReceiveRewards.h"

bool DialogLargeReceiveRewards::init()
{
    return DialogBase::init();
}

void DialogLargeReceiveRewards::LocatedRewardIcons::createRowToLocatedList(int32_t columns)
{
    rows.clear();
    for (const Located& icon : icons) {
        if (columns <= 0)
            break;
        // Grows to the icon's own row, so a row whose icons were all skipped stays empty and later
        // rows keep their numbers.
        if (icon.row >= std::ssize(rows))
            rows.resize(icon.row + 1);
        rows[icon.row].push_back(icon.node);
    }
}

void DialogLargeReceiveRewards::LocatedRewardIcons::setRowVisible(int32_t row, bool visible)
{
    if (row < 0 || row >= std::ssize(rows))
        return;
    for (engine::Node* icon : rows[row])
        icon->setVisible(visible);
}

void DialogLargeReceiveRewards::onIconPlaced(engine::Node* icon, int32_t row, int32_t column)
{
    icon->setVisible(false);
    _located.icons.push_back({icon, row, column});
}

void DialogLargeReceiveRewards::onIconsCleared()
{
    _located.icons.clear();
    _located.rows.clear();
    _shown.clear();
}

void DialogLargeReceiveRewards::onIconsBuilt()
{
    _located.createRowToLocatedList(GRID.columns);
    _shown.clear();
    // Differs from a list standing at row 0, so the next onListMoved shows the first rows, which
    // are still hidden.
    _lastTopRow = 1;
}

void DialogLargeReceiveRewards::showRowsAbout(int32_t top)
{
    _lastTopRow = top;
    for (const LocatedRewardIcons::Shown shown : _shown)
        _located.setRowVisible(shown.row, false);
    _shown.clear();
    // With top 0 this runs from -1 to 4, and shows rows 0 to 4 where they exist.
    for (int32_t row = top - ROWS_ABOVE; row <= top + ROWS_BELOW; ++row) {
        if (row < 0 || row >= std::ssize(_located.rows))
            continue;
        _located.setRowVisible(row, true);
        _shown.push_back({row});
    }
}

void DialogLargeReceiveRewards::onListMoved()
{
    const int32_t top = _touchpad.getSelectedValue(true);
    if (top != _lastTopRow)
        showRowsAbout(top);
}

std::vector<int32_t> DialogLargeReceiveRewards::getShownRows() const
{
    std::vector<int32_t> rows;
    for (const LocatedRewardIcons::Shown shown : _shown)
        rows.push_back(shown.row);
    return rows;
}
