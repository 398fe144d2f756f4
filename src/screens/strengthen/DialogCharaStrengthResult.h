#pragma once

#include "data/account/records/UnitData.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

class CharaSprite;

/// What a level-up brought: the dancer, its level, power, HP and heal coloured against the values before, with two
/// effects. OK runs `okCallback`, which closes it; the screen goes on from the closed callback.
class DialogCharaStrengthResult : public TNodeObject<DialogCharaStrengthResult, DialogBase> {
public:
    DialogCharaStrengthResult() : TNodeObject({.opening = DialogOpening::Unrolled}) {}
    void initSetup();
    /// The dancer as the account now holds it, against a copy taken before the request.
    void openDialog(int32_t unitId, const UnitData* before);

    Callback okCallback;

private:
    void setupParamater();
    void setupDialog_TimelineEffect();

    int32_t _unitId = 0;
    UnitData _before;
    ui::Element _level, _levelAtTop, _topMark, _power, _hp, _heal, _attribute;
    CharaSprite* _chara = nullptr;  // owned by the layout
    std::vector<engine::Ref<engine::Timeline>> _effects;
};
