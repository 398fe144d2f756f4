/*
 * Fills and reveals the parts of a character panel that the host's layout already contains. setup
 * looks the parts up and must come first, as the other methods work on what it found. setUnitData
 * writes the numbers and remembers the unit's attribute, which setAttributeCompatibility later
 * compares with another one.
 */
#include "ui/widgets/CharaInfo.h"

#include "base/logic/GameLogic.h"
#include "data/account/records/UnitData.h"
#include "data/master/records/UnitRecords.h"
#include "ui/Ui.h"

using namespace engine;

void CharaInfo::setup(Node* host)
{
    const ui::Element layout = host;
    _panel = layout["chara_panel"];
    _level = _panel["level_1"];
    _secondLevel = _panel["level_2"];
    _cost = _panel["cost"];
    _power = _panel["power"];
    _guard = _panel["guard"];
    _leader = _panel["leader"];
    _attributeMarks = _panel["attribute"];
    _effect = _attributeMarks["effect"];

    if (auto* cover = layout.find<Widget>("Panel_1"))
        cover->setSwallowTouches(false);
    layout.optional("level_2").hide();
    changeUnitAttribute(0);
    hideAllStatus();
    setUnitLederText(false);
}

void CharaInfo::setUnitData(const UnitData* unit)
{
    if (!unit)
        return;
    _level["value"].setText(unit->unit_level);
    _secondLevel["value"].setText(unit->unit_level);
    _power["value"].setText(unit->attack);
    _guard["value"].setText("0");  // The player's characters have no guard.
    if (const UnitDataBase* base = unit->getUnitBase()) {
        _cost["value"].setText(base->unit_cost);
        _attribute = base->attribute;
        changeUnitAttribute(_attribute);
    }
}

// Marks count from 1: for 3 only "cool" stays visible, and a value outside 1 to 4, such as the 0
// from setup, hides all four. The value is not stored in _attribute.
void CharaInfo::changeUnitAttribute(int32_t attribute)
{
    int32_t place = 0;
    for (const char* mark : {"cute", "pop", "cool", "wild"})
        _attributeMarks[mark].setVisible(++place == attribute);
}

void CharaInfo::hideAllStatus()
{
    _showOnly({});
    _effect.hide();
}

// Hides the five status parts first, so drawLevel after drawAttackAndDefense leaves just the
// level. The leader and the attribute marks are untouched.
void CharaInfo::_showOnly(std::initializer_list<ui::Element> shown)
{
    for (const ui::Element& part : {_level, _secondLevel, _cost, _power, _guard})
        part.hide();
    for (const ui::Element& part : shown)
        part.show();
}

void CharaInfo::setAttributeCompatibility(int32_t otherAttribute)
{
    const bool hasAdvantage = GameLogic::getAttributeCompatibility(_attribute, otherAttribute) == 1;
    drawAttributeCompatibility(hasAdvantage);
    if (Timeline* timeline = hasAdvantage ? _effect.getTimeline() : nullptr)
        timeline->playFrom(0, true);
}
