/*
 * Shows what a level-up did to a dancer by setting the account's present record against a copy
 * from before. `initSetup` builds the window, moves the effect holders onto the layout and puts a
 * live dancer where the placeholder was. After that, `openDialog` stores the id and the old
 * values, which `setupParamater` reads, then sets up the dancer, opens the window and starts the
 * effects.
 */
#include "screens/strengthen/DialogCharaStrengthResult.h"

#include "data/account/AccountData.h"
#include "data/master/records/UnitRecords.h"
#include "parts/dancers/CharaSprite.h"
#include "screens/strengthen/StrengthenMessages.h"
#include "ui/Ui.h"

#include <fmt/format.h>

using namespace engine;

namespace {

/// The level at which the result shows the mark of the top instead of a plain number.
constexpr int32_t TOP_LEVEL = 100;
// Multiplies the placeholder's own scale: 0.5 in the layout gives a dancer at 1.
constexpr float CHARA_SCALE = 2;
constexpr Vec2 CHARA_LIFT{0, 40};
constexpr const char* TEXT_EFFECT = "pq_Ef_TextNode_";
constexpr const char* FLASH_EFFECT = "pq_Ef_FlashNode";
constexpr const char* EFFECT_ANIMATION = "text";

}  // namespace

void DialogCharaStrengthResult::initSetup()
{
    setupFrame("menu/07_chara/ui_07_Injection_0.csb", "pq_ScrollFrame_L", messageText(MESSAGE_LEVEL_UP_RESULT_TITLE),
               [this] { closeDialog(false); });
    _frame->setClippingPanelSizeBigWidth();
    // The effects play over the whole window, not on its paper.
    for (const char* name : {TEXT_EFFECT, FLASH_EFFECT}) {
        // The reference keeps the node alive between the two parents. Its world position is read
        // before the removal, while the old parent still counts, and is turned into the layout's
        // coordinates once it has moved, so the effect stays where it was on the screen.
        const Ref<Node> effect = _paper[name].get();
        const Vec2 at = effect->getWorldPosition();
        effect->removeFromParent();
        _layout.addChild(effect.get());
        effect->setPosition(_layout->toLocal(at));
    }

    const ui::Element level = _paper["LvNode/LvParameter"];
    _level = level["LvText_PM"];
    _levelAtTop = level["pq_LvMax"];
    _topMark = level["MaxText"];
    _power = _paper["PowerNode/PowerParameter/PowerText_PM"];
    _hp = _paper["HpNode/HpParameter/HpText_PM"];
    _heal = _paper["HeartNode/HeartParameter/HeartText_PM"];
    _attribute = _paper["//PowerNode/PowerParameter/AttributeIcon"];
    _paper["//InfoText"].setMessage(MESSAGE_GREW_STRONGER);

    const ui::Element placeholder = _paper["CharaNode/CharaImage"];
    _chara = CharaSprite::create();
    placeholder.getParent().addChild(_chara);
    // Scale, rotation and place are taken from the placeholder, so it can be removed only after
    // these lines.
    _chara->setScale(placeholder->getScale() * CHARA_SCALE);
    _chara->setRotation(placeholder->getRotation());
    _chara->setPosition(placeholder->getPosition() + CHARA_LIFT);
    placeholder.remove();

    ui::Element shade = _shade;
    if (auto* widget = shade.as<Widget>()) {
        const std::function<void(Widget*, TouchPhase)> onTouch =
            guarded(this, [this](Widget* sender, TouchPhase phase) {
                if (phase == TouchPhase::Began)
                    return touchButtonBegan(sender);
                if (phase == TouchPhase::Ended && getTouchAction()) {
                    SoundUtils::playSe(SE_SYS_CANSEL);
                    closeDialog(false);
                }
                if (phase != TouchPhase::Moved)
                    touchButtonEnd();
            });
        widget->setOnTouch(onTouch);
    }
    _buttons.wire(_paper["OKButton/BgButton"], [this] { notify(okCallback); });
    // The button reads `okCallback` when it is pressed, so a callback set after `initSetup`
    // replaces this one and then has to close the dialog itself.
    okCallback = [this] { closeDialog(false); };
    _before = {};
    setupDialog_TimelineEffect();
}

void DialogCharaStrengthResult::setupDialog_TimelineEffect()
{
    // The old timelines and the holders' children both go first, so a second call does not stack
    // the effects.
    _effects.clear();
    const std::pair<const char*, const char*> effects[] = {
        {"menu/07_chara/ui_07_Injection_text.csb", TEXT_EFFECT},
        {"menu/07_chara/ui_07_Injection_eff.csb", FLASH_EFFECT},
    };
    for (const auto& [file, holder] : effects) {
        const ui::Element place = _layout[holder];
        place.removeAllChildren();
        if (const ui::Element effect = ui::load(file, place))
            _effects.emplace_back(effect.getTimeline());
    }
}

void DialogCharaStrengthResult::openDialog(int32_t unitId, const UnitData* before)
{
    closeDialog(true);
    _unitId = unitId;
    // A copy, so the caller's record need not outlive the call. With null, the comparison runs
    // against a default-made record.
    _before = before ? *before : UnitData{};
    setupParamater();
    _chara->setup(unitId);
    _chara->playAnime("wait", true, 1.0f);
    DialogBase::openDialog();
    for (const Ref<Timeline>& effect : _effects) {
        // An effect that loaded without a timeline is still in the list as an empty reference.
        if (effect)
            effect->play(EFFECT_ANIMATION, false);
    }
}

void DialogCharaStrengthResult::setupParamater()
{
    const UnitData* after = AccountData::getInstance()->getUnitDataFromUBID(_unitId);
    // Without a record the texts keep what they showed before.
    if (!after)
        return;
    // Each number is coloured by its new value against its old one, such as level 40 against 35.
    const Rgba levelColor = getParameterTextColor(after->unit_level, _before.unit_level);
    _level.setText(after->unit_level).setTextColor(levelColor);
    // At level 99 the plain number shows; at 100 it gives way to `_levelAtTop` and the mark. Both
    // numbers are filled either way, so just the visibility decides.
    const bool isTop = after->unit_level == TOP_LEVEL;
    _level.setVisible(!isTop);
    _levelAtTop.setVisible(isTop).setText(after->unit_level).setTextColor(levelColor);
    _topMark.setVisible(isTop).setColor({levelColor.r, levelColor.g, levelColor.b});
    _power.setText(after->attack).setTextColor(getParameterTextColor(after->attack, _before.attack));
    _hp.setText(after->hp).setTextColor(getParameterTextColor(after->hp, _before.hp));
    _heal.setText(after->heal).setTextColor(getParameterTextColor(after->heal, _before.heal));
    if (const UnitDataBase* base = after->getUnitBase())
        _attribute.setPicture(fmt::format("menu/00_common/ui_00_common/00_attributeicon_b{:02}.png", base->attribute));
}
