/*
 * Plays a unit's awakening on the strengthen screen, from the confirm dialog to the refreshed
 * screen. _awakeFlowConfirm hands the request to awakenUnitFunc; startAwakeUnitPostProcess finds
 * the resulting unit and starts the effect, whose white fade calls _awakeMidpoint at full cover to
 * swap the pictures. Timeline events, taps and the end watch then lead to _awakeEffectEnded, which
 * opens the result or goes straight to the closing fade. awakeBaseUnit holds the unit as it was
 * before the awakening until _awakeEndRefresh overwrites it, so the steps between can compare old
 * with new. rarityUp, set at the midpoint, decides which route ends the effect.
 */
#include "base/app/GameApp.h"
#include "base/logic/GameLogic.h"
#include "base/sound/SoundPlayer.h"
#include "base/sound/SoundUtils.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Text.h"
#include "parts/dancers/CharaSprite.h"
#include "parts/icons/UnitIconHorizontalScrollParts.h"
#include "screens/strengthen/CharaStrengthenNode.h"
#include "screens/strengthen/DialogCharaAwake.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/nodes/NodeUtils.h"

#include <fmt/format.h>

using namespace engine;
using namespace engine::act;
using namespace nsDialogCharaAwake;

// The awakening show: a white flash, the dancer among its jumping copies, at a change of form the new stars with a
// comment and a voice, then the result, and a black fade back to the screen. A tap hurries it along.

namespace {

constexpr const char* EFFECT_FILE = "menu/07_chara/ui_07_AwakeningEf_1.csb";
constexpr const char* RARITY_UP_FILE = "menu/07_chara/csd/ui_07_AwakeEf_RarityUp.csb";
// The three layers share _layout as parent: the result dialog lies over the tap layer, and the
// fade colour covers both.
constexpr int32_t WHITE_Z = 30;
constexpr int32_t TOUCH_Z = 10;
constexpr int32_t RESULT_Z = 20;
constexpr int32_t PICTURE_TAG = 1;
// Where a tap resumes the main effect when a star panel is still to come; without one the tap goes
// to the last frame but one.
constexpr int32_t RARITY_RESUME_FRAME = 219;
// Each copy place has a top and a bottom holder, so with pq_CharaNode there are 1 + 6 * 2 = 13
// sprites.
constexpr int32_t COPY_COUNT = 6;
constexpr float COPY_SCALE = 2.0f;
constexpr float COPY_INNER_Y = 231;
constexpr int32_t TOP_STARS = 5;
constexpr int32_t ROOT_PAUSE_FRAME = 45;

SoundPlayer* music()
{
    return SoundUtils::getLastedBgmPlayer(true);
}

void pauseMusic(bool pause)
{
    if (SoundPlayer* player = music())
        player->requestPause(pause);
}

// The tens digit upwards of rarity is the star count: 45 gives 4 and 50 gives 5. A unit without a
// master record counts as 0 stars.
int32_t starsOf(const UnitDataBase* master)
{
    return master ? master->rarity / 10 : 0;
}

}  // namespace

// Adds a layer to _layout and shifts it back by the design origin, on each axis only where that
// origin is positive: an origin of (0, 40) places the layer at (0, -40).
Node* CharaStrengthenNode::_fullScreen(Node* layer, int32_t zOrder)
{
    _layout.addChild(layer, zOrder);
    const Vec2 offset = ui::designOrigin();
    layer->setPosition({offset.x > 0 ? -offset.x : 0, offset.y > 0 ? -offset.y : 0});
    return layer;
}

// Runs once, from the first startAwakeDirection, and leaves everything built but hidden. What
// differs from show to show is set in startAwakeDirection and _awakeMidpoint instead.
void CharaStrengthenNode::initAwakeDirection()
{
    _awakeDirection.layout = ui::load(EFFECT_FILE, _layout);
    _awakeTimeline = _awakeDirection.layout.getTimeline();
    _awakeTimeline->setOnEvent(guarded(this, [this](const FrameEvent& event) { _onAwakeFrameEvent(event.name); }));
    // Kept because both the end watch and the skip in _onAwakeTap measure against this frame.
    _awakeEndFrame = _awakeTimeline->getAnimation("AwakeningEf").end;

    _awakeWhite = ColorLayer::create({255, 255, 255, 255}, GameApp::getVisibleSize());
    _fullScreen(_awakeWhite, WHITE_Z);
    _awakeWhite->setVisible(false);
    _awakeTouch = NodeUtils::createTouchLayout();
    _awakeTouch->setContentSize(GameApp::getVisibleSize());
    _awakeTouch->setAnchorPoint({0, 0});
    _fullScreen(_awakeTouch, TOUCH_Z);
    _awakeTouch->setVisible(false);

    // pq_CharaNode has to stay first: the jump animation is played on copies.front() alone.
    std::vector<std::string> places{"pq_CharaNode"};
    for (int32_t i = 0; i < COPY_COUNT; ++i) {
        for (const char* end : {"pq_Top", "pq_Bottom"})
            places.push_back(fmt::format("pq_AwakeEf_F/CopyCharaNode/{:02}/{}", i, end));
    }
    // Only gives the sprites something to be set up with, 0 if the account has no units; setChara
    // replaces it at every start.
    const int32_t first =
        AccountData::getInstance()->getUnits().empty() ? 0 : AccountData::getInstance()->getUnits().front().m_unit_id;
    for (const std::string& place : places) {
        const ui::Element holder = _awakeDirection.layout[place];
        holder->setCascadeOpacity(true);
        holder->setCascadeColor(true);
        auto* copy = CharaSprite::create();
        copy->setCascadeOpacity(true);
        copy->setCascadeColor(true);
        holder.addChild(copy);
        copy->setup(first);
        copy->setScale(COPY_SCALE);
        if (Sprite* inner = copy->getCharaSprite()) {
            inner->setPositionY(COPY_INNER_Y);
            inner->setCascadeOpacity(true);
        }
        _awakeDirection.copies.push_back(copy);
    }

    _rarityUp = ui::load(RARITY_UP_FILE, _awakeDirection.layout["pq_RarityUpNode"]);
    _rarityTimeline = _rarityUp.getTimeline();
    _rarityComment = _rarityUp["Rarity_Comment/frame_anim/pq_SkillDiscription"];
    // With a star panel this is the step that moves on to the result, since the end watch leaves
    // it alone when rarityUp is set. Both timelines go back to frame 0, and the star timeline is
    // dropped because the next change of form loads its own.
    _rarityTimeline->setOnEnd("disappear", guarded(this, [this] {
                                  _rarityUp.hide();
                                  _awakeEffectEnded();
                                  _rarityTimeline->pauseAt(0);
                                  if (_starTimeline)
                                      _starTimeline->pauseAt(0);
                                  _starTimeline = nullptr;
                              }));
    _awakeDirection.layout.hide();
}

// Resets all state of the previous show before the fade starts, so that a second awakening on the
// same screen begins like the first. The old form is shown here; the new one comes in at the
// midpoint.
void CharaStrengthenNode::startAwakeDirection()
{
    if (!_awakeDirection.layout)
        initAwakeDirection();
    // An empty handler keeps taps without effect until the fade has passed the midpoint, where the
    // real one is installed.
    _awakeTouch->setOnTouch({});
    _awakeTappable = false;
    effectEnded = false;
    voicePlayed = false;
    _voice = nullptr;
    _awakeDirection.setChara(awakeBaseUnit.m_unit_id);
    _awakeWhite->stopAllActions();
    // The layer may still be black from the last closing fade, so its opacity drops to 0 before it
    // is recoloured and shown.
    _awakeWhite->setOpacity(0);
    _awakeWhite->setColor(colors::white);
    _awakeWhite->setVisible(true);
    _awakeTouch->setVisible(true);
    endLatch = false;
    rarityUp = false;
    directionBusy = true;
    _rarityUp.hide();
    _rarityTimeline->pauseAt(0);
    _rarityUp["Rarity_Comment/pq_RarityStar"].removeAllChildren();
    _starTimeline = nullptr;

    _awakeWhite->runAction(getAwakeDirectionStartFadeAction());
}

/// Building it readies the effect's end callbacks and plays the fade's sound.
Action* CharaStrengthenNode::getAwakeDirectionStartFadeAction()
{
    // The closing loop follows the main effect on the same timeline, which keeps it playing;
    // _updateAwakeEndWatch only looks at a playing timeline.
    _awakeTimeline->setOnEnd("AwakeningEf",
                             [timeline = _awakeTimeline.get()] { timeline->play("BothEfEndRoop", true); });
    _awakeTimeline->setOnEnd("LuckUPEf", [] {});
    SoundUtils::playSe(SE_SYS_FADE);
    // The order matters: the midpoint runs when the white is opaque, which hides the swap, and
    // taps are accepted only after it, because _onAwakeTap reads the rarityUp it sets. The
    // touchButtonBegan at the front is matched by the touchButtonEnd after the last delay.
    return sequence({call(guarded(this, [this] { touchButtonBegan(nullptr); })), fadeIn(1.0f),
                     call(guarded(this, [this] { _awakeMidpoint(); })),
                     call(guarded(this,
                                  [this] {
                                      const std::function<void(TouchPhase)> onTouch =
                                          guarded(this, [this](TouchPhase phase) {
                                              if (phase == TouchPhase::Ended)
                                                  _onAwakeTap();
                                          });
                                      _awakeTouch->setOnTouch(onTouch);
                                  })),
                     fadeOut(1.0f), delay(1.0f), call(guarded(this, [this] {
                         touchButtonEnd(nullptr);
                         _awakeWhite->setVisible(false);
                     }))});
}

// Everything that must change unseen happens here, in one call at full white: the new picture, the
// star panel, the icons, the result's contents and the status panel. If there is no current unit
// it returns before the effect is shown.
void CharaStrengthenNode::_awakeMidpoint()
{
    const UnitData* unit = currentUnit();
    if (!unit)
        return;
    _awakeDirection.layout.show();
    _awakeTimeline->play("AwakeningEf");
    // Differing ids mean that the unit became its evolution; an awakening within one form keeps
    // the id and leaves rarityUp false.
    if (unit->m_unit_id != awakeBaseUnit.m_unit_id) {
        // A change of form: the new picture, and unless a partner form says nothing, the stars and a comment.
        _chara->stopActionByTag(PICTURE_TAG);
        _chara->setup(unit->m_unit_id);
        const UnitDataBase* master = unit->getUnitBase();
        const int32_t stars = starsOf(master);
        const std::string comment =
            master ? (stars == TOP_STARS ? master->textData.text_wake_h : master->textData.text_wake_l) : "";
        if (master && (!master->is_collabo || !comment.empty())) {
            rarityUp = true;
            _rarityUp.show();
            const ui::Element holder = _rarityUp["Rarity_Comment/pq_RarityStar"];
            holder.removeAllChildren();
            // The file is named after the step in stars, so a unit that now has 5 loads
            // ui_07_Rarity4_5.csb.
            const ui::Element starLayout =
                ui::load(fmt::format("menu/07_chara/csd/ui_07_Rarity{}_{}.csb", stars - 1, stars), holder);
            _starTimeline = starLayout.getTimeline();
            _rarityComment.setText(comment);
        }
    }
    if (_scroller) {
        _scroller->updateCharaStatusIconParamater(unit->m_unit_id);
        _scroller->updateGrayOutSelectUnit();
    }
    // Has to exist before showParamAwakeingResultDialog, which returns without doing anything when
    // there is no dialog.
    if (!_awakeResult) {
        _awakeResult = ui::addDialog<DialogCharaAwakeResult>({_layout, RESULT_Z}, ui::DialogLock::onceSetUp(_lock));
    }
    showParamAwakeingResultDialog(_awakeType, 0);
    renewSkillLevelUpItemCount();
    // The copies leave their waiting animation and take a still frame of the new unit. A frame
    // that can't be found leaves the old picture in place.
    for (CharaSprite* copy : _awakeDirection.copies) {
        copy->stopAnime("wait");
        if (SpriteFrame* frame = CharaSprite::globalGetSpriteFrameFromIndex(unit->m_unit_id, 1))
            copy->getCharaSprite()->setFrame(frame);
    }
    _status.setupSwitchStatus(unit);
    // Stays paused through the result dialog; the end of _startAwakeEndFade resumes it.
    pauseMusic(true);
    SoundUtils::playSe(JNG_AWAKE);
}

// Reacts to events placed on the main effect's timeline. "play" and "voice_play" count only when
// the form changed, so the same effect serves both kinds of awakening.
void CharaStrengthenNode::_onAwakeFrameEvent(const std::string& name)
{
    const UnitDataBase* master = currentUnit() ? currentUnit()->getUnitBase() : nullptr;
    if (name == "Jump" && !_awakeDirection.copies.empty()) {
        _awakeDirection.copies.front()->playAnime("jump_2", true, 1.0f);
    } else if (name == "play" && rarityUp) {
        // From here a tap no longer skips the main effect, it only moves the star panel along.
        effectEnded = true;
        _rarityTimeline->play("appear");
        if (_starTimeline) {
            // The callback is stored on the very timeline it plays, so it takes a raw pointer and
            // claims no ownership.
            _starTimeline->setOnEnd("rarity_up", [star = _starTimeline.get()] { star->play("loop", true); });
            _starTimeline->play("rarity_up");
        }
    } else if (name == "voice_play" && rarityUp && !_voice && master) {
        _voice = SoundUtils::playVoice(starsOf(master) == TOP_STARS ? VC_SYS_WAKE_H : VC_SYS_WAKE_L, master->voice_id);
        voicePlayed = true;
    }
}

// One tap does one of several things, depending on progress. During "appear" it jumps to the
// finished panel with the stars looping; once the panel stands still it plays "disappear", which
// leads to the result. Until effectEnded is set it also cuts the main effect short.
void CharaStrengthenNode::_onAwakeTap()
{
    if (rarityUp && _rarityUp.isVisible()) {
        const FrameRange appear = _rarityTimeline->getAnimation("appear");
        const int32_t frame = _rarityTimeline->getCurrentFrame();
        if (_rarityTimeline->isPlaying() && appear.start <= frame && frame <= appear.end) {
            _rarityTimeline->pauseAt(appear.end);
            if (_starTimeline) {
                _starTimeline->pauseAt(_starTimeline->getAnimation("rarity_up").end);
                _starTimeline->play("loop", true);
            }
        } else if (!_rarityTimeline->isPlaying()) {
            _rarityTimeline->play("disappear");
        }
        if (SoundPlayer* voice = _voice.get())
            voice->requestStop();
        voicePlayed = true;
    }
    if (effectEnded)
        return;
    if (SoundPlayer* jingle = SoundUtils::getSePlayer(JNG_AWAKE))
        jingle->requestStop();
    SoundUtils::playSe(JNG_AWAKE_SKIP);
    if (!_awakeDirection.copies.empty())
        _awakeDirection.copies.front()->playAnime("jump_2", true, 1.0f);
    _awakeWhite->setOpacity(0);
    _awakeWhite->stopAllActions();
    effectEnded = true;
    // With a star panel the effect can't jump to its end, because the panel is started by the
    // "play" event and the result waits for the panel to go. Otherwise an end frame of 300 would
    // resume at 299, and the end watch takes over almost at once.
    _awakeTimeline->playRange(_awakeTimeline->getAnimation("AwakeningEf"),
                              rarityUp ? RARITY_RESUME_FRAME : _awakeEndFrame - 1, false);
}

// Detects the end of the main effect by frame number, so it has to be called repeatedly while the
// show runs. endLatch lets it act once per show; startAwakeDirection clears it.
void CharaStrengthenNode::_updateAwakeEndWatch()
{
    if (!directionBusy || endLatch || !_awakeTimeline || !_awakeTimeline->isPlaying())
        return;
    if (_awakeTimeline->getCurrentFrame() < _awakeEndFrame)
        return;
    endLatch = true;
    if (!rarityUp)
        _awakeEffectEnded();
}

void CharaStrengthenNode::_awakeEffectEnded()
{
    effectEnded = true;
    if (_awakeResult && _awakeResult->awakeType >= 0) {
        _awakeResult->openDialog();
        return;
    }
    _startAwakeEndFade();  // a step without its records has no result to show
}

// Fills the result for one page and sets what OK does there. Page 0 of a skill cap or rarity step
// may be followed by page 1 with the raised values; page 1 fails the page test, so its OK leads to
// the closing fade.
void CharaStrengthenNode::showParamAwakeingResultDialog(int32_t type, int32_t page)
{
    const UnitData* unit = currentUnit();
    if (!unit || !_awakeResult)
        return;
    _awakeResult->setAwakeUnitParam(unit->m_unit_id, static_cast<eAwakeType>(type));
    _awakeResult->okCallback = guarded(this, [this, page] {
        // An OK pressed while the closing fade runs would otherwise start that fade again.
        if (endFadeRunning)
            return;
        const UnitData* shown = currentUnit();
        if (page == 0 && (_awakeType == SkillLvCapUp || _awakeType == RarityUp) && shown &&
            DialogCharaAwakeResult::isAwakeParamUp(shown->m_unit_id, shown->phase)) {
            showParamAwakeingResultDialog(ParamUp, 1);
            _awakeResult->openDialog();
            return;
        }
        _startAwakeEndFade();
    });
}

// Hides the cleanup under black: _awakeEndRefresh runs between the two half-second fades.
// directionBusy is cleared only after the second, and the tutorial continues last, when input,
// music and flags are back to normal.
void CharaStrengthenNode::_startAwakeEndFade()
{
    _awakeWhite->stopAllActions();
    _awakeWhite->setOpacity(0);
    _awakeWhite->setColor(colors::black);
    _awakeWhite->setVisible(true);
    touchButtonBegan(nullptr);
    endFadeRunning = true;
    _awakeWhite->runAction(sequence(
        {fadeIn(0.5f), call(guarded(this, [this] { _awakeEndRefresh(); })), fadeOut(0.5f), call(guarded(this, [this] {
             touchButtonEnd(nullptr);
             _awakeTouch->setVisible(false);
             _awakeWhite->setVisible(false);
             endFadeRunning = false;
             directionBusy = false;
             pauseMusic(false);
             if (tutorialContinueFunc)
                 tutorialContinueFunc(1);
         }))}));
}

void CharaStrengthenNode::_awakeEndRefresh()
{
    _awakeDirection.layout.hide();
    _awakeTimeline->pause();
    if (_awakeResult && _awakeResult->isVisible())
        _awakeResult->closeDialog(false);
    const UnitData* unit = currentUnit();
    if (!unit)
        return;
    if (_scroller) {
        // Only a rise in stars, say from 4 to 5, replaces the icon, which needs the old id as well
        // as the new one.
        if (starsOf(awakeBaseUnit.getUnitBase()) < starsOf(unit->getUnitBase())) {
            _scroller->replaceCharaStatusIconParamater(awakeBaseUnit.m_unit_id, unit->m_unit_id);
            _scroller->setGrayoutUnitIdList({unit->m_unit_id});
            _scroller->updateGrayOutSelectUnit();
            _renewCloudMax();
            _renewJewelCount();
        }
        _scroller->updateCharaNewIcon(true);
        _scroller->updateCharaAwakingPossibleIcon();
    }
    // Must come after the icon replacement above, which still needs the old unit. From here the
    // next awakening starts from the new state.
    awakeBaseUnit = *unit;
    if (!GameLogic::isCanUnitAwaken(unit->m_unit_id)) {
        // The awakening button is done with: it stops on its last look.
        _renewAwakeMax();
        startAwakenButtonTargetTimelineList();
        if (Timeline* root = _layout.getTimeline())
            root->pauseAt(ROOT_PAUSE_FRAME);
        startAwakenButtonTargetTimelineList();
        if (_scroller)
            _scroller->setIsEnableTouchControll(true);
        if (_soulTimeline && _soulTimeline->hasAnimation("on"))
            _soulTimeline->pauseAt(_soulTimeline->getAnimation("on").end);
    }
}

// Looks for the unit under its old id first. If the account no longer has it, the master's
// evolution_ubid is tried: a base unit 101 with evolution 102 is then found as 102. If neither is
// there, no show starts.
void CharaStrengthenNode::startAwakeUnitPostProcess()
{
    // An awakening at the end of a form turns the dancer into its evolution.
    AccountData* account = AccountData::getInstance();
    const UnitData* unit = account->getUnitDataFromUBID(awakeBaseUnit.m_unit_id);
    if (!unit) {
        const UnitDataBase* master = awakeBaseUnit.getUnitBase();
        unit = master ? account->getUnitDataFromUBID(master->evolution_ubid) : nullptr;
    }
    if (!unit)
        return;
    _currentUnitId = unit->m_unit_id;
    _status.setupSwitchStatus(unit);
    startAwakeDirection();
    _renewSoulCount();
    if (unitChangedFunc)
        unitChangedFunc(unit->m_unit_id);
}

// Opens the confirm dialog if the unit has a next step. The dialog is built once and its callbacks
// read awakeBaseUnit when pressed, so they also fit a unit chosen later.
void CharaStrengthenNode::_awakeFlowConfirm()
{
    const UnitAwakenInfo* next = GameLogic::getUnitNextAwakeInfo(awakeBaseUnit.m_unit_id);
    if (!next)
        return;
    const int32_t chips = AccountData::getInstance()->getUserData().chips;
    const eAssetShortageType shortage = shortageOf(awakeBaseUnit.piece_num, chips, *next);
    if (!_awakeConfirm) {
        _awakeConfirm =
            ui::addDialog<DialogCharaAwakeConfirm>(_layout["pq_DialogNode"], ui::DialogLock::onceSetUp(_lock));
        _awakeConfirm->yesCallback = guarded(this, [this] {
            _awakeConfirm->closeDialog(false);
            // The type is stored before the request goes out, because _awakeMidpoint uses
            // _awakeType to fill the result.
            if (!GameLogic::getUnitNextAwakeInfo(awakeBaseUnit.m_unit_id))
                return;
            _awakeType = _awakeConfirm->awakeType;
            if (awakenUnitFunc)
                awakenUnitFunc(awakeBaseUnit.m_unit_id, 0);
        });
        _awakeConfirm->noCallback = guarded(this, [this] { _awakeConfirm->closeDialog(false); });
    }
    _awakeConfirm->setAwakeUnitParam(awakeBaseUnit.m_unit_id, shortage);
    _awakeConfirm->openDialog();
    events().dispatch("buttonTapped");
}
