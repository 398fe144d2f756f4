#pragma once

#include "data/master/records/TextRecords.h"
#include "ui/nodes/Element.h"

struct UnitDataBase;

/// How the loading and download screens introduce a character.
namespace CharaPortrait {

/// A large, slowly dancing figure, in place of what the holder held.
void showFigure(const ui::Element& holder, int32_t unitId);

/// In smaller letters when the name is long.
void showName(const ui::Element& text, const UnitDataBase& unit,
              eTextSizeVariableScreenId place = eTextSizeVariableScreenId::LoadingChara);

}  // namespace CharaPortrait
