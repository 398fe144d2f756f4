/*
 * Runs the slider dialog that picks a dancer's target level, and a one-button message shown with
 * the player's jewels. A slide goes from `_onSlide` to `_showTarget`, which previews the raised
 * values, and then to `updateConsumeChip`, which works out the price. `setup` has to come before
 * any fill, since it makes the slider and finds the elements. All lookups go through `_unitId`, so
 * `setUnitData` comes before the other fills. Deciding closes the dialog first and tells the
 * screen afterwards; `targetLevel` and `consumeJewelNum` hold the choice.
 */
#include "screens/strengthen/DialogCharaLevelUpChoice.h"

#include "base/logic/GameLogic.h"
#include "data/account/AccountData.h"
#include "data/account/records/UnitData.h"
#include "data/master/records/UnitRecords.h"
#include "screens/strengthen/LevelUpCost.h"
#include "screens/strengthen/StrengthenMessages.h"
#include "ui/CommonMessages.h"
#include "ui/Ui.h"
#include "ui/widgets/FaderParts.h"

#include <fmt/format.h>

using namespace engine;

namespace {

// Previewed numbers take this colour even when the target equals the present level and nothing
// rises.
constexpr Rgb RAISED{0, 180, 237};
constexpr Rgb GREYED{166, 166, 166};

// Expects a difference that is not negative, since the sign is put on without a test: 3 gives "+3"
// and 0 gives "+0".
std::string plus(int32_t difference)
{
    return "+" + std::to_string(difference);
}

// The colour is padded to two digits, so 3 gives "00_IconJewel_03.png".
std::string jewelPicture(int32_t colour)
{
    return fmt::format("menu/00_common/ui_00_common/00_IconJewel_{:02}.png", colour);
}

/// The shade closes the dialog on a tap that began on it while the buttons were free. A touch that begins while
/// another button holds the lock leaves that lock alone.
void wireShade(DialogBase* dialog, const ui::Element& shade, std::function<void()> dismiss)
{
    auto* widget = shade.as<Widget>();
    if (!widget)
        return;
    const std::function<void(Widget*, TouchPhase)> onTouch =
        guarded(dialog, [dialog, dismiss = std::move(dismiss)](Widget* sender, TouchPhase phase) {
            if (phase == TouchPhase::Began) {
                if (!dialog->getTouchAction())
                    dialog->touchButtonBegan(sender);
                return;
            }
            if (phase == TouchPhase::Ended && dialog->getTouchAction())
                dismiss();
            // A move keeps the lock, so that the same touch can still end in a dismissal; an end
            // or a cancel gives it back.
            if (phase != TouchPhase::Moved)
                dialog->touchButtonEnd();
        });
    widget->setOnTouch(onTouch);
}

}  // namespace

void DialogCharaLevelUpChoice::setup()
{
    setupFrame("menu/07_chara/ui_07_LevelUpChoice_2.csb", "pq_ScrollFrame_XS", messageText(MESSAGE_WINDOW_TITLE),
               [this] { _dismiss(); });
    _frame->setClippingPanelSizeBigWidth();

    _fader = FaderParts::create();
    _fader->initSetup(_paper["LvNode/pq_ui_00_FaderNode"]);
    _fader->setSound(SE_SYS_KOBAN);
    // A lock that was set before `setup` found no slider to go to, so the slider fetches it here.
    // A later one reaches it through the override of `setTouchManager`.
    _fader->setTouchManager(getTouchManager());
    _fader->setChangeCallback([this] { _onSlide(); });

    _level = _paper["LvNode/pq_LvCountText_02"];
    _maxLevel = _paper["LvNode/pq_LvCountText_03"];
    _levelBalloon = _paper["LvNode/ParameterBalloonNode/pq_Number"];
    _cost = _paper["KobanNode/pq_Numerator"];
    _jewel = _paper["//KobanNode/pq_JewelImage"];
    _power = _paper["PowerNode/pq_PowerNum"];
    _powerBalloon = _paper["PowerNode/ParameterBalloonNode/pq_Number"];
    _hp = _paper["HPNode/pq_HPNum"];
    _hpBalloon = _paper["HPNode/ParameterBalloonNode/pq_Number"];
    _heal = _paper["HeartNode/pq_HeartNum"];
    _healBalloon = _paper["HeartNode/ParameterBalloonNode/pq_Number"];

    // A tap on the shade backs out, as the frame's close button does.
    wireShade(this, _shade, [this] {
        SoundUtils::playSe(SE_SYS_CANSEL);
        _dismiss();
    });
    _decideNode = _paper["OKButton"];
    _decideButton = _buttons.wire(_paper["//OKButton/BgButton"], [this] { _decide(); }, {.sound = SE_SYS_OK});
}

void DialogCharaLevelUpChoice::setTouchManager(TouchManager* lock)
{
    DialogBase::setTouchManager(lock);
    if (_fader)
        _fader->setTouchManager(lock);
}

const UnitData* DialogCharaLevelUpChoice::_unit() const
{
    return AccountData::getInstance()->getUnitDataFromUBID(_unitId);
}

void DialogCharaLevelUpChoice::setUnitData(int32_t unitId)
{
    _unitId = unitId;
    resetConfirmButtonGrayout();
    updateConsumeJewelSprite();
}

void DialogCharaLevelUpChoice::setDialogText(const std::string& title, int32_t level, int32_t maxLevel, int32_t,
                                             int32_t cost)
{
    setTitleText(title);
    _maxLevel.setText(maxLevel);
    _cost.setText(LevelUpCost::grouped(cost));
    // Sets `targetLevel` as well as the text. The cost written above stands until
    // `updateConsumeChip` runs, which `setFaderParam` does as its last step.
    _showTarget(level);
}

void DialogCharaLevelUpChoice::setFaderParam(int32_t min, int32_t now, int32_t max, int32_t limit)
{
    _fader->setParameter(min, now, max, limit);
    _limit = limit;
    targetLevel = now;
    // Cleared first because `updateConsumeChip` returns early when the record is not found; the
    // price is then 0 and not that of the last dancer.
    consumeJewelNum = 0;
    updateConsumeChip();
}

void DialogCharaLevelUpChoice::_showTarget(int32_t level)
{
    targetLevel = level;
    _level.setText(level).setTextColor(RAISED);
    const UnitData* unit = _unit();
    // From level 12 with the slider at 15 the balloon reads "+3". Without a record the difference
    // counts from 0.
    _levelBalloon.setText(plus(level - (unit ? unit->unit_level : 0))).setTextColor(colors::white);
    updateLevelupParameters(level);
}

void DialogCharaLevelUpChoice::_onSlide()
{
    _showTarget(_fader->getNowSliderValue());
    updateConsumeChip();
    updateConsumeJewelSprite();
}

void DialogCharaLevelUpChoice::updateLevelupParameters(int32_t level)
{
    const UnitData* unit = _unit();
    if (!unit)
        return;
    // The calculation writes into its argument, so it gets a copy and the account's record keeps
    // its real level. If attack goes from 500 to 540, the value shows 540 and its balloon "+40".
    UnitData preview = *unit;
    preview.unit_level = level;
    GameLogic::calcUnitData(&preview, false, true);
    const auto show = [](const ui::Element& value, const ui::Element& balloon, int32_t now, int32_t before) {
        value.setText(now).setTextColor(RAISED);
        balloon.setText(plus(now - before));
    };
    show(_power, _powerBalloon, preview.attack, unit->attack);
    show(_hp, _hpBalloon, preview.hp, unit->hp);
    show(_heal, _healBalloon, preview.heal, unit->heal);
}

void DialogCharaLevelUpChoice::updateConsumeChip()
{
    const UnitData* unit = _unit();
    if (!unit)
        return;
    consumeJewelNum = LevelUpCost::jewelsTo(*unit, targetLevel);
    _cost.setText(LevelUpCost::grouped(consumeJewelNum));
}

void DialogCharaLevelUpChoice::updateConsumeJewelSprite()
{
    const UnitData* unit = _unit();
    const UnitDataBase* base = unit ? unit->getUnitBase() : nullptr;
    // The picture changes only when its frame is found; otherwise the jewel keeps the one it has.
    if (base && spriteFrames().find(jewelPicture(base->attribute)))
        _jewel.setPicture(jewelPicture(base->attribute));
}

void DialogCharaLevelUpChoice::updateHaveJewelDrawText()
{
    LevelUpCost::showJewelHoldings(_paper);
}

// The tint alone would leave the button working, so colour and enabling are switched together,
// here and in the reset.
void DialogCharaLevelUpChoice::setConfirmButtonGrayout()
{
    if (!_decideButton)
        return;
    _decideNode.setColor(GREYED);
    _decideButton->setEnabled(false);
}

void DialogCharaLevelUpChoice::resetConfirmButtonGrayout()
{
    if (!_decideButton)
        return;
    _decideNode.setColor(colors::white);
    _decideButton->setEnabled(true);
}

void DialogCharaLevelUpChoice::openDialog()
{
    closeDialog(true);
    // Drawn afresh at each opening, since jewels may have been spent or gained since the last one.
    updateHaveJewelDrawText();
    DialogBase::openDialog();
}

void DialogCharaLevelUpChoice::_dismiss()
{
    resetConfirmButtonGrayout();
    closeDialog(false);
}

void DialogCharaLevelUpChoice::_decide()
{
    // A listener or the decided callback may drop the last reference to this dialog; this one
    // keeps it alive until the method ends.
    const Ref<DialogCharaLevelUpChoice> held = this;
    resetConfirmButtonGrayout();
    closeDialog(false);
    events().dispatch("buttonTapped");
    execDecidedFunc();
}

// The shade and the frame's button just close the message. The OK button closes it and then runs
// `_onDecided`, with a reference held in case that callback releases the dialog.
void DialogCharaLevelUpChoiceError::setup()
{
    setupFrame("menu/07_chara/ui_07_LevelUpError.csb", "pq_ScrollFrame_S", messageText(MESSAGE_NOT_ENOUGH_JEWELS),
               [this] { closeDialog(false); });
    _frame->setClippingPanelSizeBigWidth();
    _message = _paper["pq_Text"];
    _decideLabel = _paper["OKButton/OkText"];
    wireShade(this, _shade, [this] { closeDialog(false); });
    _buttons.wire(_paper["//OKButton/BgButton"], [this] {
        const Ref<DialogCharaLevelUpChoiceError> held = this;
        closeDialog(false);
        notify(_onDecided);
    });
}

void DialogCharaLevelUpChoiceError::openDialog()
{
    closeDialog(true);
    LevelUpCost::showJewelHoldings(_paper);
    DialogBase::openDialog();
}
