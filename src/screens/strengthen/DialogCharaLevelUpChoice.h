#pragma once

#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

class FaderParts;
struct UnitData;

/// Chooses the level that a dancer is to reach, on a slider, with what it costs in jewels of the dancer's colour and
/// the power, HP and heal that it brings. Deciding closes it and hands back to the screen, which reads the cost.
class DialogCharaLevelUpChoice : public TNodeObject<DialogCharaLevelUpChoice, DialogBase> {
public:
    DialogCharaLevelUpChoice() : TNodeObject({.opening = DialogOpening::Unrolled}) {}
    void setup();
    void setTouchManager(TouchManager* lock) override;

    /// Each opening fills it in this order, and clears the grey decide button of the last one.
    void setUnitData(int32_t unitId);
    void setDialogText(const std::string& title, int32_t level, int32_t maxLevel, int32_t heldJewels, int32_t cost);
    void setFaderParam(int32_t min, int32_t now, int32_t max, int32_t limit);
    /// When no level is affordable: the decide button is grey and cannot be pressed.
    void setConfirmButtonGrayout();
    void resetConfirmButtonGrayout();

    int32_t getTargetLevel() const { return targetLevel; }
    /// The highest level that the slider reaches, as the last fill gave it.
    int32_t getFaderLimit() const { return _limit; }
    int32_t consumeJewelNum = 0;

    void updateLevelupParameters(int32_t level);
    void updateConsumeChip();
    void updateConsumeJewelSprite();
    void updateHaveJewelDrawText();

    void openDialog() override;

private:
    const UnitData* _unit() const;
    void _onSlide();
    void _showTarget(int32_t level);
    void _decide();
    void _dismiss();

    int32_t targetLevel = 0;
    int32_t _limit = 0;
    int32_t _unitId = 0;  // the record is looked up on use: a refresh replaces the list
    engine::Ref<FaderParts> _fader;
    ui::Element _level, _maxLevel, _levelBalloon, _cost, _jewel;
    ui::Element _power, _powerBalloon, _hp, _hpBalloon, _heal, _healBalloon;
    ui::Element _decideNode;
    engine::Widget* _decideButton = nullptr;
};

/// A one-button message over the player's jewels of every colour.
class DialogCharaLevelUpChoiceError : public TNodeObject<DialogCharaLevelUpChoiceError, DialogBase> {
public:
    DialogCharaLevelUpChoiceError() : TNodeObject({.opening = DialogOpening::Unrolled}) {}
    void setup();
    void openDialog() override;
};
