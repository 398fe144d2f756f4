/*
 * Fills two slots of a layout for one character: the holder gets a fresh CharaSprite in its
 * waiting motion, and the text gets the name in a font size looked up for the screen.
 */
#include "parts/dancers/CharaPortrait.h"

#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/widgets/Text.h"
#include "parts/dancers/CharaSprite.h"

namespace CharaPortrait {

namespace {

constexpr const char* MOTION = "wait";
constexpr float SPEED = 0.5f;
constexpr float SCALE = 2;

}  // namespace

void showFigure(const ui::Element& holder, int32_t unitId)
{
    holder.removeAllChildren();
    if (!holder)
        return;
    auto* figure = CharaSprite::create();
    figure->setup(unitId);
    // setup already loops a motion at normal speed; playing it again here brings the slower one.
    figure->playAnime(MOTION, true, SPEED);
    figure->setScale(SCALE);
    holder.addChild(figure);
}

void showName(const ui::Element& text, const UnitDataBase& unit, eTextSizeVariableScreenId place)
{
    text.setText(unit.name);
    const int32_t size = ConstData::getInstance()->getTextSizeFromString(place, unit.name);
    // A looked-up size of 0 or less keeps the widget's own size.
    if (auto* widget = text.as<engine::Text>(); widget && size > 0)
        widget->setFontSize(static_cast<float>(size));
}

}  // namespace CharaPortrait
