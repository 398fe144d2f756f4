#pragma once

#include "data/account/records/UnitData.h"
#include "screens/strengthen/AwakeSteps.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/nodes/TNodeObject.h"

#include <array>
#include <string>
#include <vector>

struct UnitAwakenInfo;
struct UnitDataBase;

/// Asks whether a dancer is to take its next awakening step, showing what the step changes against now and what it
/// costs in pieces and chips. Short of either, only OK is offered. The buttons run the callbacks; the dialog does not
/// close by itself.
class DialogCharaAwakeConfirm : public TNodeObject<DialogCharaAwakeConfirm, DialogBase> {
public:
    DialogCharaAwakeConfirm() : TNodeObject({.opening = DialogOpening::Unrolled}) {}
    /// Layout, frame node and frame size of each kind of step.
    struct Kind {
        const char* layout;
        const char* frame;
        ScrollFrameParts::eFRAME_SIZE size;
    };
    static const std::array<Kind, 6> KINDS;

    void setup();
    /// Builds the layout of the dancer's next step; a dancer without one keeps the last and sets the kind to -1.
    void setAwakeUnitParam(int32_t unitId, nsDialogCharaAwake::eAssetShortageType shortage);

    void setParam_AwakeCount(const UnitData& unit, const UnitAwakenInfo& current, const UnitAwakenInfo& next);
    void setAssetText(int32_t cost, int32_t pieces, int32_t chipCost, int32_t chips, int32_t unitId);
    void setMessageText(int32_t type, int32_t shortage, int32_t percent);
    static std::string getAddParamPrefix(int32_t a, int32_t b);

    int32_t awakeType = -1;
    Callback yesCallback;
    Callback noCallback;

private:
    void setupDialog_LuckUp(const UnitData& unit, const UnitData& preview, const UnitAwakenInfo& current,
                            const UnitAwakenInfo& next);
    void setupDialog_ParamAndLvCapAndRarityUp(const UnitData& unit, const UnitData& preview,
                                              const UnitAwakenInfo& current, const UnitAwakenInfo& next);
    void setupDialog_EquipSlotUp(const UnitData& unit, const UnitAwakenInfo& current, const UnitAwakenInfo& next);
    void setupSkillText(const ui::Element& text, const ui::Element& balloon, int32_t current, int32_t next, bool has);
    void initTouchEventListener();
    void _blinkLater(const std::function<void()>& blink);
};

/// What an awakening step brought: the count, the changed values against those before, the dancer and two effects.
/// OK runs `okCallback`; the dialog does not close by itself.
class DialogCharaAwakeResult : public TNodeObject<DialogCharaAwakeResult, DialogBase> {
public:
    DialogCharaAwakeResult() : TNodeObject({.opening = DialogOpening::Unrolled}) {}
    struct Kind {
        const char* layout;
        const char* ok;
        const char* effectB;
        const char* effectF;
        const char* frame;
        ScrollFrameParts::eFRAME_SIZE size;
        const char* messageNode;
        int32_t message;
    };
    static const std::array<Kind, 6> KINDS;

    void setup();
    void setAwakeUnitParam(int32_t unitId, nsDialogCharaAwake::eAwakeType type);
    void openDialog() override;
    /// Whether the step just made changed power, HP or heal; the phase is not needed.
    static bool isAwakeParamUp(int32_t unitId, int32_t phase);
    /// The dancer as it was before the step just made; false without the records.
    static bool unitBefore(int32_t unitId, UnitData* before, const UnitAwakenInfo** previous = nullptr);

    int32_t awakeType = -1;
    Callback okCallback;

protected:
    /// The stamp and the flash play over the window from its first frame.
    bool _showsWhileUnrolling(const engine::Node* child) const override;

private:
    void setupDialog_ParamUp(const UnitData& after, const UnitData& before);
    void setupDialog_EquipSlotUp(const UnitData& unit, const UnitAwakenInfo& current, const UnitAwakenInfo& previous);
    void setupDialog_LuckUp(const UnitData& unit, const UnitAwakenInfo& current, const UnitAwakenInfo& previous);
    void setupDialog_LvCapAndRarityUp(const UnitData& after, const UnitData& before, const UnitAwakenInfo& current,
                                      const UnitAwakenInfo& previous);
    void setParam_AwakeCount(const UnitData& unit, const UnitAwakenInfo& current);
    void setMessageText(int32_t type, int32_t pct);
    void setupDialog_TimelineEffect(int32_t type);
    void setupScrollFrame(int32_t type);
    void initTouchEventListener(int32_t type);
    void _placeChara(const ui::Element& placeholder, int32_t unitId, bool rotated);

    std::vector<engine::Ref<engine::Timeline>> _effects;
};
