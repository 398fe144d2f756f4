#include "shell/boot/CharaPortrait.h"

#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/widgets/Text.h"

namespace CharaPortrait {

void showFigure(const ui::Element& holder, int32_t /*unitId*/)
{
    holder.removeAllChildren();
    // TODO(CharaSprite): add one, looping "wait" at speed 0.5 and scaled by 2
}

void showName(const ui::Element& text, const UnitDataBase& unit, eTextSizeVariableScreenId place)
{
    text.setText(unit.name);
    const int32_t size = ConstData::getInstance()->getTextSizeFromString(place, unit.name);
    if (auto* widget = text.as<engine::Text>(); widget && size > 0)
        widget->setFontSize(static_cast<float>(size));
}

}  // namespace CharaPortrait
