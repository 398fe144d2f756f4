/*
 * Shows a text in a balloon, or hides both together through _show.
 */
#include "ui/widgets/NumberBalloonParts.h"

void NumberBalloonParts::initSetup(engine::Node* host, int32_t count)
{
    _value = ui::Element(host)["value"];
    _balloon = ui::Element(host)["balloon"];
    updateBalloonState(count);
}

void NumberBalloonParts::updateBalloonState(int32_t count)
{
    // The stored count is capped too: 150 gives 99, both on show and from getCount. A negative
    // count is stored as it is but hides the balloon.
    _count = std::min(count, MAX_COUNT);
    _show(std::to_string(_count), count > 0);
}

void NumberBalloonParts::setBalloonText(const std::string& text)
{
    _show(text, !text.empty());
}

void NumberBalloonParts::_show(const std::string& text, bool visible)
{
    if (!_value || !_balloon)
        return;
    _value.setText(text).setVisible(visible);
    _balloon.setVisible(visible);
}
