/*
 * Loads the title ribbon's layout and fills its two texts, from a system message id or from
 * strings. One of the setup methods must run first, since the setters write through the elements
 * that it looks up.
 */
#include "ui/chrome/TitleBand.h"

#include "engine/widgets/Text.h"

namespace {

constexpr int32_t MESSAGE_DEFAULT_TITLE = 40001;

}  // namespace

void TitleBand::setup()
{
    _layout = ui::load("menu/00_common/ui_00_TitleBand_1.csb", this);
    _title = _layout["Scroll/pq_TitleText"];
    _second = _layout["Scroll/pq_TitleText2"];
}

void TitleBand::setup(int32_t textType)
{
    setup();
    setTitleText(textType);
}

void TitleBand::setTitleText(int32_t textType)
{
    setVisible(textType != TEXT_HIDDEN);
    if (isVisible())
        _title.setMessage(textType == TEXT_DEFAULT ? MESSAGE_DEFAULT_TITLE : textType);
}

void TitleBand::setTitleText(const std::string& title, const std::string& second)
{
    _title.setText(title);
    _second.setText(second).show();
    // Measured after the new title is set, so that the second text starts where it ends: a title
    // at x 20 and 150 wide puts it at 170.
    if (const auto* text = _title.as<engine::Text>(); text && _second)
        _second->setPositionX(text->getPositionX() + text->getUnwrappedSize().width);
}
