#pragma once

#include "ui/nodes/Element.h"

struct UnitData;

/// A character's status panel within a host's layout. Keep it in a Ref.
class CharaInfo : public engine::Object {
public:
    static CharaInfo* create() { return engine::create<CharaInfo>(); }

    /// Begins with everything hidden.
    void setup(engine::Node* host);
    void setUnitData(const UnitData* unit);
    void changeUnitAttribute(int32_t attribute);

    void drawLevel() { _showOnly({_level}); }
    void drawAttackAndDefense() { _showOnly({_power, _guard}); }
    void hideAllStatus();
    void setUnitLederText(bool visible) { _leader.setVisible(visible); }

    /// Plays the effect when the character has the advantage over that attribute.
    void setAttributeCompatibility(int32_t otherAttribute);
    void drawAttributeCompatibility(bool visible) { _effect.setVisible(visible); }
    engine::Node* getCharaSpriteParentNode() const { return _panel.getParent()["pq_CharaNode"]; }

private:
    void _showOnly(std::initializer_list<ui::Element> shown);

    ui::Element _panel, _level, _secondLevel, _cost, _power, _guard, _leader, _attributeMarks, _effect;
    int32_t _attribute = 0;
};
