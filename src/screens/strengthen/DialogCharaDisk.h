#pragma once

#include "data/account/records/UnitData.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <array>
#include <vector>

class CharaSprite;
class FaderParts;
struct ItemDataBase;

/// How many discs of each kind to use on a dancer, one slider each; the decide button stays grey while none is chosen.
class DialogCharaDiskPowerUpChoice : public TNodeObject<DialogCharaDiskPowerUpChoice, DialogBase> {
public:
    DialogCharaDiskPowerUpChoice() : TNodeObject({.opening = DialogOpening::Unrolled}) {}
    /// One kind of disc and its slider.
    struct FeaderParamContainer {
        engine::Ref<FaderParts> fader;
        ui::Element value, balloon, spare1, spare2, stock, need;
        int32_t stockNum = 0;
        int32_t useDiskNum = 0;
        int32_t current = 0;
        const ItemDataBase* item = nullptr;
    };

    void setup();
    void setTouchManager(TouchManager* lock) override;
    void setPowerParameter(const UnitData* unit);
    void setHPParameter(const UnitData* unit);
    void setHealParameter(const UnitData* unit);
    void setFaderVal(FeaderParamContainer* param, int32_t min, int32_t now, int32_t max, int32_t limit);
    void updateDecideButtonColor();
    void openDialog() override;

    FeaderParamContainer powerParam, hpParam, healParam;

    /// The first disc of an effect type: 5 power, 6 HP, 7 heal.
    static const ItemDataBase* discOf(int32_t effectType);
    /// The bonus one disc adds; 1 for a kind without a disc.
    static int32_t stepOf(const ItemDataBase* item);

private:
    void _setParameter(FeaderParamContainer& param, int32_t effectType, int32_t bonus);
    void _onSlide(FeaderParamContainer& param);

    ui::Element _decideNode;
    engine::Widget* _decideButton = nullptr;
};

/// The values before and after the chosen discs, taking turns each second, with use and cancel.
class DialogCharaDiskUseConfirm : public TNodeObject<DialogCharaDiskUseConfirm, DialogBase> {
public:
    DialogCharaDiskUseConfirm() : TNodeObject({.opening = DialogOpening::Unrolled}) {}
    void setup();
    void setUseDiskParameter(const UnitData* unit, int32_t power, int32_t hp, int32_t heal);
    void openDialog() override;
    void startBlinkAnimation();
    void playBlinkAnimation();
    void stopBlinkAnimation();

private:
    struct Kind {
        ui::Element value, before, balloon, number;
        int32_t bonus = 0;
        int32_t added = 0;
    };
    std::array<Kind, 3> _kinds;
};

/// The dancer's new power, HP and heal against the values before the discs, with two effects.
class DialogCharaDiskPowerUpResult : public TNodeObject<DialogCharaDiskPowerUpResult, DialogBase> {
public:
    DialogCharaDiskPowerUpResult() : TNodeObject({.opening = DialogOpening::Unrolled}) {}
    void initSetup();
    void openDialog(int32_t unitId, const UnitData* before);
    void playStatusUpAnimation();

    Callback okCallback;

private:
    UnitData _before;
    ui::Element _power, _hp, _heal, _placeholder;
    CharaSprite* _chara = nullptr;  // owned by the layout
    std::vector<engine::Ref<engine::Timeline>> _effects;
};
