/*
 * Drives a team's HP gauge on an existing layout. init looks up the nodes, and a part that is
 * missing is skipped from then on. update reads the real HP and lets the shown HP follow it, so
 * the two bars can display the difference. The damage, heal and poison actions set a pause that
 * holds the shown HP still for a moment before it moves. The multi-player variant adds the user's
 * icon and name, and tints the gauge while that user is away from the room.
 */
#include "screens/battle/hud/HPGaugeNodeAccessor.h"

#include "battle/engine/records/StageUserDataSet.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/LoadingBar.h"
#include "engine/widgets/Text.h"
#include "parts/dancers/CharaSprite.h"
#include "screens/battle/hud/StageReadout.h"
#include "screens/battle/view/EffectManager.h"
#include "ui/actions/ShakeAction.h"
#include "ui/nodes/NodeUtils.h"

#include <cmath>

namespace act = engine::act;
using engine::Rgb;

namespace {

constexpr const char* BAR_PROGRAM = "color2";
constexpr float SHAKE_SECONDS = 0.5f;
constexpr engine::Vec2 SHAKE_RANGE{10, 10};
constexpr Rgb HEAL_FLASH{152, 152, 152};
constexpr Rgb POISON_FLASH{72, 16, 127};
constexpr int32_t EFFECT_Z = 40003;
constexpr int32_t LEADER_NAME_SCREEN = 19;
constexpr int32_t LEADER_TEXT_SCREEN = 20;
constexpr int32_t NAME_LENGTH = 7;
constexpr Rgb AWAY_TINT{166, 166, 166};

void useBarProgram(engine::LoadingBar* bar)
{
    if (!bar)
        return;
    // The shader program is used just when it is registered; the colour is set either way.
    if (bar->getRenderer() && engine::programs().find(BAR_PROGRAM))
        bar->getRenderer()->useProgram(BAR_PROGRAM);
    bar->setColor(HPGaugeNodeAccessor::BAR_COLOR);
}

}  // namespace

HPGaugeNodeAccessor::HPGaugeNodeAccessor(StageUserDataSet* dataSet, engine::Node* layout, engine::Node* effectParent,
                                         bool showsNumber)
{
    // The call names this class because a virtual call in a constructor would not reach a derived
    // init anyway.
    HPGaugeNodeAccessor::init(dataSet, layout, effectParent, showsNumber);
}

void HPGaugeNodeAccessor::init(StageUserDataSet* dataSet, engine::Node* layout, engine::Node* effectParent,
                               bool showsNumber)
{
    mDataSet = dataSet;
    mLayout = layout;
    mEffectParent = effectParent;
    if (!layout)
        return;
    // A layout without a node named "root" serves as its own root, so shakes and effects still
    // have a target.
    mRoot = layout->tryFind<engine::Node>("//root");
    if (!mRoot)
        mRoot = layout;
    mFrontBar = layout->tryFind<engine::LoadingBar>("//slider_front");
    mBackBar = layout->tryFind<engine::LoadingBar>("//slider_back");
    useBarProgram(mFrontBar);
    useBarProgram(mBackBar);
    mHpBg = layout->tryFind<engine::Node>("//hp/bg");
    mHpNumber = showsNumber ? layout->tryFind<engine::Text>("//pq_hp_num") : nullptr;
    mDescription = layout->tryFind<engine::Node>("//description");
    mLeaderIcon = layout->tryFind<engine::Node>("//leader_icon");
    const StageTeamData* team = dataSet ? dataSet->getTeamData() : nullptr;
    if (mDescription && team)
        NodeUtils::setParamToLeaderSkillFrame(mDescription, team->leaderSkill, team->getLeaderSkillLevel(),
                                              LEADER_NAME_SCREEN, LEADER_TEXT_SCREEN);
    // The shown HP starts at the real one, so the gauge does not roll on its first update.
    mShownHp = _readHp().hp;
}

HPGaugeNodeAccessor::HP HPGaugeNodeAccessor::_readHp() const
{
    const StageTeamData* team = mDataSet ? mDataSet->getTeamData() : nullptr;
    if (!team)
        return {};
    // Damage already dealt but still pending counts as lost: 500 HP with 120 pending reads as 380.
    // The result does not go below 0.
    return {std::max(team->hp - team->pendingDamage, 0.0), static_cast<double>(team->maxHp)};
}

// Gives a percentage for the bars. Anything but zero shows at least 1, so 3 of 1000 HP, really
// 0.3, still leaves a visible sliver. A maximum below 1 gives 0 and avoids the division.
float HPGaugeNodeAccessor::rateOf(double value, double max)
{
    if (max < 1)
        return 0;
    double rate = value * 100 / max;
    if (rate < 1 && value != 0)
        rate = 1;
    return static_cast<float>(rate);
}

void HPGaugeNodeAccessor::update(float dt, double bar, bool immediate)
{
    const auto [hp, max] = _readHp();
    // A maximum of 0 also stands for a missing team, where there is nothing to roll.
    if (immediate || max == 0) {
        mShownHp = hp;
        mWaitTime = 0;
    } else if (mShownHp != hp) {
        // The pause runs down just while shown and real HP differ, and the roll begins on the call
        // after it is used up.
        if (mWaitTime > 0) {
            mWaitTime -= dt;
        } else {
            // The step is a share of the maximum, so large and small teams roll at a like pace,
            // and at least 1, so that a small maximum still gets there. The min and max below stop
            // it from passing the real HP.
            const double step = std::max(mDeltaScale * STEP_SHARE * max, 1.0);
            mShownHp = mShownHp < hp ? std::min(mShownHp + step, hp) : std::max(mShownHp - step, hp);
        }
    }

    if (mHpBg) {
        // The half is a whole number: for a maximum of 101 it is 50, so 50 HP stays black and 49
        // pulses.
        const double half = static_cast<double>(static_cast<int64_t>(max) / 2);
        if (hp < half) {
            // The pulse follows the music position: full red at bar 0, half at 0.5, black at 1 and
            // red again at 2. Wrapping at 4 covers two whole cycles, so it causes no jump.
            const double pulse = 0.5 + 0.5 * std::cos(3.14159265358979 * std::fmod(bar, 4.0));
            mHpBg->setColor(Rgb(static_cast<int32_t>(pulse * 255), 0, 0));
        } else {
            mHpBg->setColor(engine::colors::black);
        }
    }

    if (mFrontBar && mBackBar) {
        // After a loss the front bar drops at once and the red back bar trails. With 600 of 1000
        // HP and 800 still shown, the front stands at 60 and the back at 80. After a gain the
        // white back bar jumps to the target and the front climbs to it.
        if (hp < mShownHp) {
            mBackBar->setColor(engine::colors::red);
            mBackBar->setPercent(rateOf(mShownHp, max));
            mFrontBar->setPercent(rateOf(hp, max));
        } else {
            mBackBar->setColor(engine::colors::white);
            mBackBar->setPercent(rateOf(hp, max));
            mFrontBar->setPercent(rateOf(mShownHp, max));
        }
    }
    if (mHpNumber)
        mHpNumber->setString(std::to_string(static_cast<int64_t>(mShownHp)));
}

void HPGaugeNodeAccessor::showLeaderSkillPopup(bool shows)
{
    if (mDescription)
        mDescription->setVisible(shows);
}

void HPGaugeNodeAccessor::showLeaderSkillIcon(bool shows)
{
    // A leader icon that is switched off is dimmed to about a quarter, not hidden.
    if (mLeaderIcon)
        mLeaderIcon->setOpacity(shows ? 255 : 64);
}

engine::Action* HPGaugeNodeAccessor::createActionDamage()
{
    // The shake and the callback start together when the caller runs the action. The callback uses
    // this accessor, which therefore has to live until then.
    return act::spawn(act::on(mRoot, ShakeAction::create(SHAKE_SECONDS, SHAKE_RANGE)), [this] {
        mWaitTime = HIT_PAUSE;
        createDamageEffect();
    });
}

engine::Action* HPGaugeNodeAccessor::createActionHeal()
{
    // The tint of 0 seconds sets the flash colour at once, and the second one fades it back to the
    // bar's normal colour.
    return act::spawn(act::on(mFrontBar ? static_cast<engine::Node*>(mFrontBar) : mRoot,
                              act::sequence(act::tintTo(0, HEAL_FLASH), act::tintTo(0.5f, BAR_COLOR))),
                      [this] { mWaitTime = HIT_PAUSE; });
}

engine::Action* HPGaugeNodeAccessor::createActionPoison()
{
    // The same flash as for a heal, but fading over 2 seconds, together with the shake and both
    // effects.
    return act::spawn(act::on(mFrontBar ? static_cast<engine::Node*>(mFrontBar) : mRoot,
                              act::sequence(act::tintTo(0, POISON_FLASH), act::tintTo(2, BAR_COLOR))),
                      act::on(mRoot, ShakeAction::create(SHAKE_SECONDS, SHAKE_RANGE)), [this] {
                          mWaitTime = HIT_PAUSE;
                          createPoisonEffect();
                          createDamageEffect();
                      });
}

void HPGaugeNodeAccessor::createDamageEffect()
{
    if (!mEffectParent || !mRoot)
        return;
    engine::Node* effect = EffectManager::playDisposable("stage/ui_05_edamage.csb", "damage", mEffectParent, EFFECT_Z);
    // The root's position is converted into the space of the effect parent's own parent, then made
    // relative to the effect parent. A root at (300, 200) there and an effect parent at (100, 50)
    // put the effect at (200, 150).
    if (effect && mEffectParent->getParent())
        effect->setPosition(mEffectParent->getParent()->toLocal(mRoot->getWorldPosition()) -
                            mEffectParent->getPosition());
}

void HPGaugeNodeAccessor::createPoisonEffect()
{
    if (!mEffectParent || !mFrontBar)
        return;
    engine::Node* effect =
        EffectManager::playDisposable("stage/ui_05_effect_poison.csb", "play", mEffectParent, EFFECT_Z);
    if (!effect)
        return;
    const double max = _readHp().max;
    // The effect goes to the end of the shown HP, not the real one. With 300 of 1000 shown on a
    // bar 400 wide, it stands 120 to the right of the bar's position.
    const double share = max > 0 ? std::min(mShownHp / max, 1.0) : 0;
    effect->setPosition(mFrontBar->getPosition() +
                        engine::Vec2{static_cast<float>(mFrontBar->getContentSize().width * share), 0});
}

MultiHPGaugeNodeAccessor::MultiHPGaugeNodeAccessor(StageUserDataSet* dataSet, engine::Node* layout,
                                                   engine::Node* effectParent, bool showsNumber,
                                                   const StageReadout* readout)
    : mReadout(readout)
{
    // The base is built by its default constructor, so its init runs just once, from within this
    // one.
    MultiHPGaugeNodeAccessor::init(dataSet, layout, effectParent, showsNumber);
}

void MultiHPGaugeNodeAccessor::init(StageUserDataSet* dataSet, engine::Node* layout, engine::Node* effectParent,
                                    bool showsNumber)
{
    HPGaugeNodeAccessor::init(dataSet, layout, effectParent, showsNumber);
    const StageTeamData* team = dataSet ? dataSet->getTeamData() : nullptr;
    if (!mRoot || !team)
        return;
    // The team may have no units or an empty first place; the layout's own icon then stays.
    if (auto* icon = mRoot->tryFind<engine::Sprite>("//pq_icon"); icon && !team->units.empty() && team->units[0])
        if (engine::Texture* texture = CharaSprite::getIconTexture(team->units[0]->getUBID()))
            icon->setTexture(texture);
    if (auto* name = mRoot->tryFind<engine::Text>("pq_name"))
        name->setString(team->getOmitUserName(NAME_LENGTH));
}

void MultiHPGaugeNodeAccessor::update(float dt, double bar, bool immediate)
{
    HPGaugeNodeAccessor::update(dt, bar, immediate);
    if (!mLayout)
        return;
    const bool away = mReadout && mDataSet && mReadout->isAwayFromRoom(*mDataSet);
    // The colour is set on each update, so the tint goes away by itself once the user is back.
    mLayout->setColor(away ? AWAY_TINT : engine::colors::white);
}
