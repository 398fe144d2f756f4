/*
 * Three dialogs that take a dancer's power, HP and heal bonuses through a disc upgrade: choosing
 * the number of discs, confirming it, and showing the result. Each must be set up first, then
 * given its dancer, then opened, as the setters and open methods write to nodes that setup finds.
 * The first two work on raw bonuses, counted in steps whose size comes from the disc's item
 * record, while the result compares fully calculated stats from before and after. The code here
 * writes nothing to the account itself; deciding only dispatches an event and runs the decided
 * callback.
 */
#include "screens/strengthen/DialogCharaDisk.h"

#include "base/logic/GameLogic.h"
#include "base/sound/SoundUtils.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/MasterTables.h"
#include "data/master/records/ItemRecords.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Widget.h"
#include "parts/dancers/CharaSprite.h"
#include "ui/CommonMessages.h"
#include "ui/Ui.h"
#include "ui/widgets/FaderParts.h"

#include <fmt/format.h>

#include <algorithm>

using namespace engine;
using namespace engine::act;

namespace {

constexpr Rgb RAISED{0, 180, 237};
constexpr Rgb GREYED{166, 166, 166};
// The cap in steps counted from a bonus of zero, not from the present one: with 5 points a disc,
// the bonus tops out at 500.
constexpr int32_t TOP_STEPS = 100;
// This and the two below are matched against `effect_type` in the item table to find each disc.
constexpr int32_t POWER_DISC = 5;
constexpr int32_t HP_DISC = 6;
constexpr int32_t HEAL_DISC = 7;
constexpr int32_t CHOICE_TITLE = 50412;
constexpr int32_t CONFIRM_TITLE = 50489;
constexpr float CHARA_SCALE = 2;
constexpr Vec2 CHARA_LIFT{0, 40};
constexpr const char* DONE = "完了";

}  // namespace

// The choice

const ItemDataBase* DialogCharaDiskPowerUpChoice::discOf(int32_t effectType)
{
    // The first match wins, so a second item with the same effect type would be ignored. The
    // result points into the master table and is null when no item matches.
    for (const ItemDataBase& item : ConstData::getInstance()->tables().items) {
        if (item.effect_type == effectType)
            return &item;
    }
    return nullptr;
}

// Points of bonus that one disc adds. It is at least 1 even for a missing item or a zero or
// negative `param00`, because callers divide by it.
int32_t DialogCharaDiskPowerUpChoice::stepOf(const ItemDataBase* item)
{
    return item && item->param00 > 0 ? item->param00 : 1;
}

void DialogCharaDiskPowerUpChoice::setup()
{
    setupFrame("menu/07_chara/ui_07_RiceChoice.csb", "pq_ScrollFrame_XL", messageText(CHOICE_TITLE));
    for (auto [param, node] :
         {std::pair{&powerParam, "PowerNode"}, std::pair{&hpParam, "HPNode"}, std::pair{&healParam, "HeartNode"}}) {
        const ui::Element kind = _paper[node];
        param->fader = FaderParts::create();
        param->fader->initSetup(kind["pq_FaderNode_power"]);
        param->fader->setSound(SE_SYS_GOHAN);
        param->fader->setTouchManager(getTouchManager());
        // The pointer is copied into the callback because the loop variable is gone after each
        // pass; what it points to is a member of this dialog.
        param->fader->setChangeCallback([this, param = param] { _onSlide(*param); });
        param->need = kind["NeedRiceNode/pq_DiskCountText"];
        param->stock = kind["PossessionRiceNode/pq_DiskCountText"];
        param->value = kind["pq_PowerCountText"];
        param->value.setTextColor(colors::white);
        param->balloon = kind["ParameterBalloonNode/pq_Number"];
    }
    _decideNode = _paper["OkButton"];
    _decideButton = _buttons.wire(_paper["//OkButton/BgButton"], [this] {
        // Keeps the dialog alive to the end of the handler, since closing or the callbacks may
        // drop the last other reference to it.
        const Ref<DialogCharaDiskPowerUpChoice> held = this;
        closeDialog(false);
        events().dispatch("buttonTapped");
        execDecidedFunc();
    });
    // Backing out only closes: neither the event nor the decided callback runs.
    _buttons.wire(_paper["//NoButton/BgButton"], [this] { closeDialog(false); }, {.sound = SE_SYS_CANSEL});
    scheduleUpdate();
}

// May come before setup, when there are no faders yet; setup then hands them the manager that the
// base holds.
void DialogCharaDiskPowerUpChoice::setTouchManager(TouchManager* lock)
{
    DialogBase::setTouchManager(lock);
    for (FeaderParamContainer* param : {&powerParam, &hpParam, &healParam}) {
        if (param->fader)
            param->fader->setTouchManager(lock);
    }
}

// Resets one row to its starting state. The fader counts in steps, while the texts and `current`
// hold bonus points. Without a disc item the stock is 0 and the limit equals the present value, so
// the slider gets no room to rise.
void DialogCharaDiskPowerUpChoice::_setParameter(FeaderParamContainer& param, int32_t effectType, int32_t bonus)
{
    param.item = discOf(effectType);
    param.stockNum = 0;
    param.useDiskNum = 0;
    // The baseline from which `_onSlide` measures both the discs used and the gain.
    param.current = bonus;
    int32_t now = bonus;
    int32_t limit = bonus;
    if (param.item) {
        const int32_t step = stepOf(param.item);
        param.stockNum = AccountData::getInstance()->getItemHaveNum(param.item->item_id);
        now = bonus / step;
        // The slider stops at the stock or the cap, whichever comes first. With step 5, bonus 150
        // and 12 discs, now is 30 and the limit 42; with 90 discs it is 100.
        limit = now + std::min(param.stockNum, TOP_STEPS - now);
    }
    param.value.setText(bonus).setTextColor(colors::white);
    param.balloon.setText("+0");
    param.stock.setText(param.stockNum);
    param.need.setText(0);
    setFaderVal(&param, 0, now, TOP_STEPS, limit);
}

// A null dancer leaves the row as it was, here and in the HP and heal versions.
void DialogCharaDiskPowerUpChoice::setPowerParameter(const UnitData* unit)
{
    if (unit)
        _setParameter(powerParam, POWER_DISC, unit->power_bonus);
}

void DialogCharaDiskPowerUpChoice::setHPParameter(const UnitData* unit)
{
    if (unit)
        _setParameter(hpParam, HP_DISC, unit->hp_bonus);
}

void DialogCharaDiskPowerUpChoice::setHealParameter(const UnitData* unit)
{
    if (unit)
        _setParameter(healParam, HEAL_DISC, unit->heal_bonus);
}

void DialogCharaDiskPowerUpChoice::setFaderVal(FeaderParamContainer* param, int32_t min, int32_t now, int32_t max,
                                               int32_t limit)
{
    if (param && param->fader)
        param->fader->setParameter(min, now, max, limit);
}

// Turns the slider's step count back into points and discs. With step 5 and a bonus of 150, slider
// position 33 gives a value of 165, 3 discs and "+15".
void DialogCharaDiskPowerUpChoice::_onSlide(FeaderParamContainer& param)
{
    const int32_t step = stepOf(param.item);
    const int32_t value = std::min(step * TOP_STEPS, step * param.fader->getNowSliderValue());
    param.useDiskNum = (value - param.current) / step;
    param.need.setText(param.useDiskNum);
    param.value.setText(value).setTextColor(value > param.current ? RAISED : colors::white);
    param.balloon.setText(fmt::format("+{}", value - param.current));
    updateDecideButtonColor();
}

// Deciding is possible once at least one row uses a disc. It does nothing before setup has found
// the button.
void DialogCharaDiskPowerUpChoice::updateDecideButtonColor()
{
    if (!_decideNode || !_decideButton)
        return;
    const bool any = powerParam.useDiskNum != 0 || hpParam.useDiskNum != 0 || healParam.useDiskNum != 0;
    _decideNode.setColor(any ? colors::white : GREYED);
    _decideButton->setEnabled(any);
}

void DialogCharaDiskPowerUpChoice::openDialog()
{
    closeDialog(true);
    // Setting the parameters does not itself refresh the button, so its state is brought up to
    // date before the window shows.
    updateDecideButtonColor();
    DialogBase::openDialog();
}

// The confirm

void DialogCharaDiskUseConfirm::setup()
{
    setupFrame("menu/07_chara/ui_07_DiskUseConfirmation_0.csb", "pq_ScrollFrame_XS", messageText(CONFIRM_TITLE));
    const ui::Element values = _paper["ParameterNode/ParameterNode"];
    // The order power, HP, heal fixes the index into `_kinds`; `setUseDiskParameter` fills the
    // entries in the same order.
    const std::array<std::pair<const char*, const char*>, 3> names = {
        {{"PowerNode", "pq_PowerCountText"}, {"HpNode", "pq_HpCountText"}, {"HeartNode", "pq_HeartCountText"}}};
    for (size_t i = 0; i < names.size(); ++i) {
        const ui::Element node = values[names[i].first];
        Kind& kind = _kinds[i];
        kind.value = node[names[i].second];
        kind.balloon = node["pq_ParameterBalloon"];
        kind.number = kind.balloon["pq_Number"];
        // The value before, in the same place and font, shown in turns with the new one.
        auto* shown = kind.value.as<Text>();
        // If the value node is not a Text, the label falls back to an empty font name and size 28,
        // and keeps its default position.
        auto* before = Text::create("", shown ? shown->getFontName() : "", shown ? shown->getFontSize() : 28);
        if (shown) {
            before->setPosition(shown->getPosition());
            before->setContentSize(shown->getContentSize());
            before->setAnchorPoint(shown->getAnchorPoint());
        }
        node.addChild(before);
        kind.before = before;
    }
    _buttons.wire(_paper["pq_OkButton/Button"],
                  [this] {
                      const Ref<DialogCharaDiskUseConfirm> held = this;
                      closeDialog(false);
                      events().dispatch("buttonTapped");
                      execDecidedFunc();
                      // Comes last, after the callbacks, and still needs the dialog alive, hence
                      // the reference held above.
                      stopBlinkAnimation();
                  },
                  {.sound = SE_NONE});
    _buttons.wire(_paper["pq_CancelButton/Button"],
                  [this] {
                      const Ref<DialogCharaDiskUseConfirm> held = this;
                      closeDialog(false);
                      execCanceledFunc();
                      stopBlinkAnimation();
                  },
                  {.sound = SE_NONE});
    scheduleUpdate();
}

// Takes numbers of discs, not points. 3 discs of step 5 on a bonus of 150 show 165 and "+15", with
// 150 as the alternating old value. A null dancer leaves the earlier texts in place.
void DialogCharaDiskUseConfirm::setUseDiskParameter(const UnitData* unit, int32_t power, int32_t hp, int32_t heal)
{
    if (!unit)
        return;
    const std::array<std::tuple<int32_t, int32_t, int32_t>, 3> kinds = {
        {{unit->power_bonus, power, POWER_DISC}, {unit->hp_bonus, hp, HP_DISC}, {unit->heal_bonus, heal, HEAL_DISC}}};
    for (size_t i = 0; i < kinds.size(); ++i) {
        const auto [bonus, discs, effect] = kinds[i];
        Kind& kind = _kinds[i];
        kind.bonus = bonus;
        kind.added = discs * DialogCharaDiskPowerUpChoice::stepOf(DialogCharaDiskPowerUpChoice::discOf(effect));
        // Starts transparent so that the new value is seen first; a row that gains nothing hides
        // its old value and balloon altogether.
        kind.before.setText(bonus).setTextColor(colors::white).setOpacity(0).setVisible(kind.added > 0);
        kind.value.setText(bonus + kind.added).setTextColor(kind.added >= 1 ? RAISED : colors::white);
        kind.balloon.setVisible(kind.added > 0);
        kind.number.setText(fmt::format("+{}", kind.added));
    }
}

void DialogCharaDiskUseConfirm::openDialog()
{
    closeDialog(true);
    // Clears blinking left from an earlier opening; otherwise a second set of endless actions
    // would run on the same nodes.
    stopBlinkAnimation();
    setOpenedCallback(guarded(this, [this] {
        // The delay runs on the dialog itself, so the `stopAllActions` in `stopBlinkAnimation`
        // also cancels a start that is still pending.
        runAction(sequence({delay(1), call([this] { startBlinkAnimation(); })}));
    }));
    DialogBase::openDialog();
}

void DialogCharaDiskUseConfirm::startBlinkAnimation()
{
    playBlinkAnimation();
}

// Old and new values swap every second. Both loops last two seconds and fade in opposite
// directions, so they must start together and from the opacities that `stopBlinkAnimation`
// restores: old at 0, new and balloon at 255.
void DialogCharaDiskUseConfirm::playBlinkAnimation()
{
    for (const Kind& kind : _kinds) {
        if (kind.added <= 0)
            continue;
        kind.before.runAction(forever(sequence({delay(1), fadeTo(0, 255), delay(1), fadeTo(0, 0), delay(0)})));
        for (const ui::Element& shown : {kind.value, kind.balloon})
            shown.runAction(forever(sequence({delay(1), fadeTo(0, 0), delay(1), fadeTo(0, 255)})));
    }
}

void DialogCharaDiskUseConfirm::stopBlinkAnimation()
{
    stopAllActions();
    for (const Kind& kind : _kinds) {
        for (const ui::Element& node : {kind.before, kind.value, kind.balloon}) {
            if (node)
                node->stopAllActions();
        }
        kind.before.setOpacity(0);
        kind.value.setOpacity(255);
        kind.balloon.setOpacity(255);
    }
}

// The result

void DialogCharaDiskPowerUpResult::initSetup()
{
    setupFrame("menu/07_chara/ui_07_DiskStatusResult_0.csb", "pq_ScrollFrame_M", messageText(MESSAGE_WINDOW_TITLE));
    setTitleText(DONE);
    _frame->setClippingPanelSizeBigWidth();
    _effects.clear();
    for (const auto& [file, holderName] :
         {std::pair{"menu/07_chara/ui_07_DiskStatusResult_text.csb", "pq_Ef_TextNode"},
          std::pair{"menu/07_chara/ui_07_DiskStatusResult_eff.csb", "pq_Ef_FlashNode"}}) {
        // The effects play over the whole window, not on its paper.
        const Ref<Node> holder = _paper[holderName].get();
        const Vec2 at = holder->getWorldPosition();
        holder->removeFromParent();
        _layout.addChild(holder.get());
        holder->setPosition(_layout->toLocal(at));
        const ui::Element effect = ui::load(file, holder.get());
        if (Timeline* timeline = effect.getTimeline())
            _effects.emplace_back(timeline);
    }
    _power = _paper["status/PowerNode/PowerParameter/PowerText_PM"];
    _hp = _paper["status/HpNode/HpParameter/HpText_PM"];
    _heal = _paper["status/HeartNode/HeartParameter/HeartText_PM"];
    _placeholder = _paper["status/CharaNode/CharaImage"];
    _chara = CharaSprite::create();
    _paper["status/CharaNode"].addChild(_chara);
    _placeholder.hide();
    okCallback = [this] { closeDialog(false); };
    // OK closes the dialog after the callback whatever that callback does, so a replacement for
    // the default need not close it.
    _buttons.wire(_paper["//OKButton/BgButton"], [this] {
        const Ref<DialogCharaDiskPowerUpResult> held = this;
        notify(okCallback);
        closeDialog(false);
    });
    setClosedCallback({});
    // Forgets the dancer of an earlier use, along with the closed callback above.
    _before = UnitData{};
    scheduleUpdate();
}

void DialogCharaDiskPowerUpResult::playStatusUpAnimation()
{
    for (const Ref<Timeline>& effect : _effects) {
        effect->pause();
        effect->play("text");
    }
}

// The account must already hold the raised bonuses, as the "after" values are read from it;
// `before` is a copy taken ahead of the change. If the dancer is not found, the stat texts stay as
// they were, but the window still opens.
void DialogCharaDiskPowerUpResult::openDialog(int32_t unitId, const UnitData* before)
{
    closeDialog(true);
    // Stored by value, so the caller's record need not outlive this call. With null, the last
    // stored record stays the basis of comparison.
    if (before)
        _before = *before;
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(unitId);
    if (unit) {
        // The calculation works on copies, leaving the account's record alone. Both sides go
        // through it with the same flags, so differences in colour come from the records and not
        // from the way they are calculated.
        UnitData after = *unit;
        GameLogic::calcUnitData(&after, false, true);
        UnitData was = _before;
        GameLogic::calcUnitData(&was, false, true);
        _power.setText(after.attack).setTextColor(DialogBase::getParameterTextColor(after.attack, was.attack));
        _hp.setText(after.hp).setTextColor(DialogBase::getParameterTextColor(after.hp, was.hp));
        _heal.setText(after.heal).setTextColor(DialogBase::getParameterTextColor(after.heal, was.heal));
    }
    playStatusUpAnimation();
    _chara->setup(unitId);
    _chara->setPosition({0, 0});
    // The hidden placeholder supplies scale, skew and position, so moving it in the layout moves
    // the dancer too. A placeholder scale of 0.5 gives a dancer at 1, standing 40 units above the
    // placeholder's position.
    _chara->setScale(_placeholder->getScale() * CHARA_SCALE);
    _chara->setSkew(_placeholder->getSkew());
    _chara->setPosition(_placeholder->getPosition() + CHARA_LIFT);
    _chara->playAnime("wait", true, 1.0f);
    DialogBase::openDialog();
}
