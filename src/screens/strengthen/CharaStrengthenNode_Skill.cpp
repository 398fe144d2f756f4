/*
 * Runs the show for raising a dancer's skill or leader skill, from the confirm dialog to the fade
 * that ends it. A decision stores the unit as it was, with the item and the type, and calls
 * enhanceSkillFunc; startSkillLevelupDirection works from those stored values and begins the white
 * fade. At full white _skillMidpoint starts the effect, and _updateSkillEndWatch opens the
 * matching result once the timeline reaches the clip's end. Closing that result leads to
 * finishSkillLevelUpDirection. The flags directionBusy, skillEndLatch and skillTappable mark which
 * stage the show is in.
 */
#include "base/app/GameApp.h"
#include "base/sound/SoundPlayer.h"
#include "base/sound/SoundUtils.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/ItemRecords.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Panel.h"
#include "net/requests/UnitRequests.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/icons/UnitIconHorizontalScrollParts.h"
#include "screens/strengthen/CharaStrengthenNode.h"
#include "screens/strengthen/DialogSkillStrengthen.h"
#include "screens/strengthen/DialogSkillStrengthenError.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/nodes/NodeUtils.h"

#include <fmt/format.h>

using namespace engine;
using namespace engine::act;

// The skill's show: tickets fall on the dancer in a white flash, a tap hurries it, and the result of the skill or the
// leader skill follows; its closing fades back to the screen.

namespace {

constexpr const char* EFFECT_FILE = "menu/07_chara/ui_07_StrengtheningEf.csb";
constexpr int32_t WHITE_Z = 30;
constexpr int32_t TOUCH_Z = 10;
constexpr float CHARA_SCALE = 2.0f;

// Used as a pair: _skillMidpoint pauses the music for the jingle and finishSkillLevelUpDirection
// resumes it. With no music player the call does nothing.
void pauseMusic(bool pause)
{
    if (SoundPlayer* player = SoundUtils::getLastedBgmPlayer(true))
        player->requestPause(pause);
}

}  // namespace

void CharaStrengthenNode::_setupSkillDialogs()
{
    _skillConfirm = ui::addDialog<DialogSkillStrengthenConfirm>(
        this, nullptr, guarded(this, [this](int32_t itemId, int32_t count, eEnhanceApiType type) {
            _onSkillDecided(itemId, count, type);
        }));
    _skillResult = ui::addDialog<DialogActiveSkillStrengthenResult>(this, _lock);
    _leaderResult = ui::addDialog<DialogPassiveSkillStrengthenResult>(this, _lock);
    // Both results share one closing path, so the show ends the same way whichever of them was
    // opened.
    for (DialogBase* result : {static_cast<DialogBase*>(_skillResult), static_cast<DialogBase*>(_leaderResult)}) {
        result->setClosedCallback(guarded(this, [this] { finishSkillLevelUpDirection(); }));
        result->setEnabledBackKeyEvent(false);
    }
    _skillError = ui::addDialog<DialogSkillStrengthenError>(this, _lock);
}

void CharaStrengthenNode::_onSkillDecided(int32_t itemId, int32_t count, eEnhanceApiType type)
{
    const UnitData* unit = currentUnit();
    if (!unit)
        return;
    // The whole unit is copied before the request goes out, because the result dialogs need the
    // level from before the rise and the account's unit may have changed by then.
    skillBaseUnit = *unit;
    skillItemId = itemId;
    skillApiType = static_cast<int32_t>(type);
    if (enhanceSkillFunc)
        enhanceSkillFunc(unit->m_unit_id, itemId, count, type);
    _skillConfirm->closeDialog();
}

// Builds the show's nodes once: startSkillLevelupDirection calls this while _skillEffect is still
// empty, and later shows reuse what is made here.
void CharaStrengthenNode::initSkillLevelUpDirection()
{
    _skillEffect = ui::load(EFFECT_FILE, _layout);
    _skillEffect.hide();
    _skillTimeline = _skillEffect.getTimeline();
    // Kept for two uses: a tap jumps to just before this frame, and the end watch compares the
    // current frame with it.
    _skillEndFrame = _skillTimeline->getAnimation("AwakeningEf").end;
    _tickets = _skillEffect->findAll("//pq_TicketImage");
    _skillChara = CharaSprite::create();
    const ui::Element holder = _skillEffect["pq_CharaNode"];
    // Cascading is set on the holder, the dancer and the inner sprite alike, so that a fade of the
    // holder reaches the picture; one link without it would stop the opacity there.
    holder->setCascadeOpacity(true);
    holder->setCascadeColor(true);
    _skillChara->setCascadeOpacity(true);
    _skillChara->setCascadeColor(true);
    holder.addChild(_skillChara);
    const std::vector<UnitData>& units = AccountData::getInstance()->getUnits();
    // Any held dancer will do here, or 0 when there is none, since _skillMidpoint sets up the
    // current one when it shows the effect.
    _skillChara->setup(units.empty() ? 0 : units.front().m_unit_id);
    _skillChara->setScale(CHARA_SCALE);
    if (Sprite* inner = _skillChara->getCharaSprite())
        inner->setCascadeOpacity(true);
    _skillTimeline->setOnEvent(guarded(this, [this](const FrameEvent& event) {
        if (event.name != "Jump")
            return;
        _skillChara->playAnime("jump_2", true, 1.0f);
        if (SpriteFrame* frame = CharaSprite::globalGetSpriteFrameFromIndex(_currentUnitId, 2))
            _skillChara->getCharaSprite()->setFrame(frame);
    }));
    // The callback belongs to the timeline itself, so it takes a plain pointer; a counted
    // reference would make the timeline keep itself alive.
    _skillTimeline->setOnEnd("AwakeningEf",
                             [timeline = _skillTimeline.get()] { timeline->play("BothEfEndRoop", true); });

    _skillWhite = ColorLayer::create({255, 255, 255, 255}, GameApp::getVisibleSize());
    _fullScreen(_skillWhite, WHITE_Z);
    _skillWhite->setVisible(false);
    _skillTouch = NodeUtils::createTouchLayout();
    _skillTouch->setContentSize(GameApp::getVisibleSize());
    _skillTouch->setAnchorPoint({0, 0});
    _fullScreen(_skillTouch, TOUCH_Z);
    _skillTouch->setVisible(false);
    const std::function<void(TouchPhase)> onTouch = guarded(this, [this](TouchPhase phase) {
        if (phase == TouchPhase::Ended && skillTappable)
            _onSkillTap();
    });
    _skillTouch->setOnTouch(onTouch);
}

void CharaStrengthenNode::startSkillLevelupDirection()
{
    // Looked up afresh by id, so this is the account's present unit while skillBaseUnit keeps the
    // old values.
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(skillBaseUnit.m_unit_id);
    if (!unit)
        return;
    _currentUnitId = unit->m_unit_id;
    _status.setupSwitchStatus(unit);
    touchButtonBegan(nullptr);
    skillTappable = false;
    if (!_skillEffect)
        initSkillLevelUpDirection();

    const ItemDataBase* item = ConstData::getInstance()->getItemBase(skillItemId);
    const std::string picture = item ? fmt::format("item/icon/{:05}.png", item->image_id) : std::string();
    for (Node* ticket : _tickets) {
        // Without an item record or a texture the tickets are hidden, so they never fall with the
        // picture of an earlier item. Image id 12 gives item/icon/00012.png.
        Texture* texture = picture.empty() ? nullptr : textures().load(picture);
        ticket->setVisible(texture != nullptr);
        if (texture)
            static_cast<Sprite*>(ticket)->setTexture(texture);
    }
    _skillTouch->setVisible(true);
    // The layer is shared with the closing fade, which leaves it black, so running actions,
    // opacity and colour are all reset before the new fade.
    _skillWhite->stopAllActions();
    _skillWhite->setOpacity(0);
    _skillWhite->setColor(colors::white);
    _skillWhite->setVisible(true);
    skillEndLatch = false;
    directionBusy = true;
    SoundUtils::playSe(SE_SYS_FADE);
    // One second up to full white, the midpoint, then one second back. Taps count from the end of
    // the second fade, when the button lock taken above is released too.
    _skillWhite->runAction(sequence(
        {fadeIn(1.0f), call(guarded(this, [this] { _skillMidpoint(); })), fadeOut(1.0f), call(guarded(this, [this] {
             touchButtonEnd(nullptr);
             _skillWhite->setVisible(false);
             skillTappable = true;
         }))}));
}

// Runs while the layer is fully white, so the change of dancer, the refreshed icons and the start
// of the clip are covered.
void CharaStrengthenNode::_skillMidpoint()
{
    _skillEffect.show();
    _skillChara->setup(_currentUnitId);
    _skillChara->stopAnime("wait");
    if (SpriteFrame* frame = CharaSprite::globalGetSpriteFrameFromIndex(_currentUnitId, 1))
        _skillChara->getCharaSprite()->setFrame(frame);
    if (_scroller) {
        _scroller->updateCharaStatusIconParamater(_currentUnitId);
        _scroller->updateGrayOutSelectUnit();
    }
    _skillTimeline->play("AwakeningEf");
    renewSkillLevelUpItemCount();
    pauseMusic(true);
    SoundUtils::playSe(JNG_AWAKE);
}

void CharaStrengthenNode::_onSkillTap()
{
    if (SoundPlayer* jingle = SoundUtils::getSePlayer(JNG_AWAKE))
        jingle->requestStop();
    SoundUtils::playSe(JNG_AWAKE_SKIP);
    _skillChara->playAnime("jump_2", true, 1.0f);
    if (SpriteFrame* frame = CharaSprite::globalGetSpriteFrameFromIndex(_currentUnitId, 2))
        _skillChara->getCharaSprite()->setFrame(frame);
    _skillWhite->setOpacity(0);
    _skillWhite->stopAllActions();
    skillTappable = false;
    // The clip is taken up one frame before its end, 119 for an end of 120, so it still finishes
    // in the usual way: the end callback starts the loop and the end watch sees the last frame.
    _skillTimeline->playRange(_skillTimeline->getAnimation("AwakeningEf"), _skillEndFrame - 1, false);
}

void CharaStrengthenNode::_updateSkillEndWatch()
{
    // After the clip its end callback keeps the timeline playing in a loop, so these tests can
    // hold on many calls in a row; the latch lets the result open on the first of them.
    if (!_skillTimeline || skillEndLatch || !directionBusy || !_skillEffect.isVisible() ||
        !_skillTimeline->isPlaying() || _skillTimeline->getCurrentFrame() < _skillEndFrame)
        return;
    skillEndLatch = true;
    openSkillLevelUpResultDialog(static_cast<eEnhanceApiType>(skillApiType));
}

void CharaStrengthenNode::openSkillLevelUpResultDialog(eEnhanceApiType type)
{
    switch (type) {
    case eEnhanceApiType::LeaderSkill:
        _leaderResult->renew(_currentUnitId, skillBaseUnit.leader_skill_level);
        _leaderResult->openScrollDialog();
        return;
    case eEnhanceApiType::Skill:
        _skillResult->renew(_currentUnitId, skillBaseUnit.skill_level);
        _skillResult->openScrollDialog();
        return;
    default: finishSkillLevelUpDirection(); return;  // only the two skills have a result to close
    }
}

void CharaStrengthenNode::finishSkillLevelUpDirection()
{
    if (!_skillWhite)
        return;
    _skillWhite->stopAllActions();
    _skillWhite->setOpacity(0);
    _skillWhite->setColor(colors::black);
    _skillWhite->setVisible(true);
    touchButtonBegan(nullptr);
    skillTappable = false;
    // Half a second to black, then the effect is hidden and its loop paused under cover, then half
    // a second back. The lock, the music and directionBusy are released at the very end, so the
    // show counts as busy until the screen is clear again.
    _skillWhite->runAction(sequence({fadeIn(0.5f),
                                     call(guarded(this,
                                                  [this] {
                                                      _skillEffect.hide();
                                                      _skillTimeline->pause();
                                                  })),
                                     fadeOut(0.5f), call(guarded(this, [this] {
                                         touchButtonEnd(nullptr);
                                         _skillWhite->setVisible(false);
                                         _skillTouch->setVisible(false);
                                         pauseMusic(false);
                                         directionBusy = false;
                                     }))}));
}
