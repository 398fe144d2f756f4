/*
 * Runs the awakening show as a chain of callbacks. startAwakeUnitPostProcess picks the unit to
 * show and starts a sequence on the white layer; at full white _awakeMidpoint swaps the pictures
 * and prepares the result. From there the frame events of the main timeline, taps and
 * _updateAwakeEndWatch lead to _awakeEffectEnded, which opens the result or goes straight to the
 * closing fade. _awakeBaseUnit keeps the unit as it was before the awakening until
 * _awakeEndRefresh replaces it, since the steps between compare old and new. The nodes are built
 * once and reused, so _startAwakeDirection has to reset the flags of the previous run.
 */
#include "battle/scene/chara/CharaSprite.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Text.h"
#include "scenes/chara/icons/UnitIconHorizontalScrollParts.h"
#include "scenes/growth/strengthen/CharaStrengthenNode.h"
#include "scenes/growth/strengthen/DialogCharaAwake.h"
#include "shell/app/GameApp.h"
#include "shell/logic/GameLogic.h"
#include "shell/sound/SoundPlayer.h"
#include "shell/sound/SoundUtils.h"
#include "ui/Ui.h"
#include "ui/nodes/NodeUtils.h"

#include <fmt/format.h>

using namespace engine;
using namespace engine::act;
using namespace nsDialogCharaAwake;

// The awakening show: a white flash, the dancer among its jumping copies, at a change of form the new stars with a
// comment and a voice, then the result, and a black fade back to the screen. A tap hurries it along.

namespace {

constexpr const char* kEffectFile = "menu/07_chara/ui_07_AwakeningEf_1.csb";
constexpr const char* kRarityUpFile = "menu/07_chara/csd/ui_07_AwakeEf_RarityUp.csb";
// Stacking inside the layout: the tap layer at 10, the result at 20 above it, and the white layer
// at 30 over both, so that its fades cover them.
constexpr int32_t kWhiteZ = 30;
constexpr int32_t kTouchZ = 10;
constexpr int32_t kResultZ = 20;
constexpr int32_t kPictureTag = 1;
constexpr int32_t kRarityResumeFrame = 219;
constexpr int32_t kCopyCount = 6;
constexpr float kCopyScale = 2.0f;
constexpr float kCopyInnerY = 231;
constexpr int32_t kTopStars = 5;
constexpr int32_t kRootPauseFrame = 45;

SoundPlayer* music()
{
    return SoundUtils::getLastedBgmPlayer(true);
}

// Does nothing when no background music player is found.
void pauseMusic(bool pause)
{
    if (SoundPlayer* player = music())
        player->requestPause(pause);
}

// The stars are the tens of the rarity: 50 gives 5, and 45 still gives 4. A missing master record
// counts as 0 stars.
int32_t starsOf(const UnitDataBase* master)
{
    return master ? master->rarity / 10 : 0;
}

}  // namespace

// Adds the layer to the layout and moves it left and down by half of what the visible size has
// over the design size. With a visible width of 1200 and a design width of 1000 the layer sits at
// x = -100; in a direction where the screen is not larger it stays at 0.
Node* CharaStrengthenNode::_fullScreen(Node* layer, int32_t zOrder)
{
    _layout.addChild(layer, zOrder);
    const Size visible = GameApp::getVisibleSize();
    const Size design = GameApp::getDesignSize();
    const Vec2 offset{(visible.width - design.width) / 2, (visible.height - design.height) / 2};
    layer->setPosition({offset.x > 0 ? -offset.x : 0, offset.y > 0 ? -offset.y : 0});
    return layer;
}

// Builds the effect, the two full-screen layers, the copies and the rarity panel, and leaves them
// hidden. _startAwakeDirection calls it on the first run, when _awakeEffect is still empty.
void CharaStrengthenNode::_initAwakeDirection()
{
    _awakeEffect = ui::load(kEffectFile, _layout);
    _awakeTimeline = _awakeEffect.getTimeline();
    _awakeTimeline->setOnEvent(guarded(this, [this](const FrameEvent& event) { _onAwakeFrameEvent(event.name); }));
    // Kept because both the end watch and the skip in _onAwakeTap measure against this frame.
    _awakeEndFrame = _awakeTimeline->getAnimation("AwakeningEf").end;

    _awakeWhite = ColorLayer::create({255, 255, 255, 255}, GameApp::getVisibleSize());
    _fullScreen(_awakeWhite, kWhiteZ);
    _awakeWhite->setVisible(false);
    _awakeTouch = NodeUtils::createTouchLayout();
    _awakeTouch->setContentSize(GameApp::getVisibleSize());
    _awakeTouch->setAnchorPoint({0, 0});
    _fullScreen(_awakeTouch, kTouchZ);
    _awakeTouch->setVisible(false);

    // pq_CharaNode has to come first: the jumps are played on _awakeCopies.front(), which is the
    // sprite in this holder. With two holders for each of the 6 copies the list has 13 places, the
    // second being "pq_AwakeEf_F/CopyCharaNode/00/pq_Top".
    std::vector<std::string> places{"pq_CharaNode"};
    for (int32_t i = 0; i < kCopyCount; ++i) {
        for (const char* end : {"pq_Top", "pq_Bottom"})
            places.push_back(fmt::format("pq_AwakeEf_F/CopyCharaNode/{:02}/{}", i, end));
    }
    // Only a picture to set the sprites up with; _startAwakeDirection sets them up again with the
    // unit that is awakened. An account without units gives id 0.
    const int32_t first =
        AccountData::getInstance()->getUnits().empty() ? 0 : AccountData::getInstance()->getUnits().front().m_unit_id;
    for (const std::string& place : places) {
        const ui::Element holder = _awakeEffect[place];
        holder->setCascadeOpacity(true);
        holder->setCascadeColor(true);
        auto* copy = CharaSprite::create();
        copy->setCascadeOpacity(true);
        copy->setCascadeColor(true);
        holder.addChild(copy);
        copy->setup(first);
        copy->setScale(kCopyScale);
        if (Sprite* inner = copy->getCharaSprite()) {
            inner->setPositionY(kCopyInnerY);
            inner->setCascadeOpacity(true);
        }
        _awakeCopies.push_back(copy);
    }

    _rarityUp = ui::load(kRarityUpFile, _awakeEffect["pq_RarityUpNode"]);
    _rarityTimeline = _rarityUp.getTimeline();
    _rarityComment = _rarityUp["Rarity_Comment/frame_anim/pq_SkillDiscription"];
    // The end of "disappear" is what opens the result when the rarity panel was shown, because
    // _updateAwakeEndWatch leaves that case alone. The star timeline is let go here, as the next
    // change of form loads a star layout of its own.
    _rarityTimeline->setOnEnd("disappear", guarded(this, [this] {
                                  _rarityUp.hide();
                                  _awakeEffectEnded();
                                  _rarityTimeline->pauseAt(0);
                                  if (_starTimeline)
                                      _starTimeline->pauseAt(0);
                                  _starTimeline = nullptr;
                              }));
    _awakeEffect.hide();
}

// Resets what the last run left behind, then starts the sequence that carries the first half of
// the show.
void CharaStrengthenNode::_startAwakeDirection()
{
    if (!_awakeEffect)
        _initAwakeDirection();
    // Takes away the handler of the previous run, so that a tap does nothing until the sequence
    // below sets a new one after the midpoint.
    _awakeTouch->setOnTouch({});
    _awakeTappable = false;
    _effectEnded = false;
    _voicePlayed = false;
    _voice = nullptr;
    // Until the midpoint the copies wear the look from before the awakening.
    for (CharaSprite* copy : _awakeCopies) {
        copy->setup(_awakeBaseUnit.m_unit_id);
        copy->playAnime("wait", false, 1.0f);
    }
    _awakeWhite->stopAllActions();
    _awakeWhite->setOpacity(0);
    _awakeWhite->setColor(colors::white);
    _awakeWhite->setVisible(true);
    _awakeTouch->setVisible(true);
    // Lets _updateAwakeEndWatch fire once more for this run.
    _endLatch = false;
    _rarityUpShown = false;
    _directionBusy = true;
    _rarityUp.hide();
    _rarityTimeline->pauseAt(0);
    _rarityUp["Rarity_Comment/pq_RarityStar"].removeAllChildren();
    _starTimeline = nullptr;

    // The loop keeps the timeline playing after the main animation, and _updateAwakeEndWatch
    // ignores a timeline that stands still. The callback is stored in the timeline it plays, so it
    // captures the bare pointer and takes no ownership.
    _awakeTimeline->setOnEnd("AwakeningEf",
                             [timeline = _awakeTimeline.get()] { timeline->play("BothEfEndRoop", true); });
    _awakeTimeline->setOnEnd("LuckUPEf", [] {});
    SoundUtils::playSe(SE_SYS_FADE);
    // One second up to full white, then the midpoint while nothing can be seen behind it, then the
    // tap handler, and one second back. The handler comes after the midpoint because _onAwakeTap
    // skips through the main animation, which the midpoint starts.
    _awakeWhite->runAction(sequence({call(guarded(this, [this] { touchButtonBegan(nullptr); })), fadeIn(1.0f),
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
                                     }))}));
}

// Changes everything on the screen from the old state to the new one while the white covers it.
// Without a current unit it leaves the screen as it is.
void CharaStrengthenNode::_awakeMidpoint()
{
    const UnitData* unit = _currentUnit();
    if (!unit)
        return;
    _awakeEffect.show();
    _awakeTimeline->play("AwakeningEf");
    // _awakeBaseUnit still holds the unit from before, so a different id means that the awakening
    // led to another form.
    if (unit->m_unit_id != _awakeBaseUnit.m_unit_id) {
        // A change of form: the new picture, and unless a partner form says nothing, the stars and a comment.
        _chara->stopActionByTag(kPictureTag);
        _chara->setup(unit->m_unit_id);
        const UnitDataBase* master = unit->getUnitBase();
        // The top rarity has a text of its own: rarity 50 gives 5 stars and text_wake_h, rarity 40
        // gives 4 stars and text_wake_l.
        const int32_t stars = starsOf(master);
        const std::string comment =
            master ? (stars == kTopStars ? master->textData.text_wake_h : master->textData.text_wake_l) : "";
        if (master && (!master->is_collabo || !comment.empty())) {
            // This flag decides who opens the result: when set, the end of the panel's
            // "disappear"; when not, the end watch of the main timeline.
            _rarityUpShown = true;
            _rarityUp.show();
            const ui::Element holder = _rarityUp["Rarity_Comment/pq_RarityStar"];
            holder.removeAllChildren();
            // The layout is named after the step between two rarities, so 5 stars load
            // "ui_07_Rarity4_5.csb".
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
    // Created on the first run and kept for later ones.
    if (!_awakeResult) {
        _awakeResult = DialogCharaAwakeResult::create();
        _layout.addChild(_awakeResult, kResultZ);
        _awakeResult->setup();
        _awakeResult->setTouchManager(_lock);
    }
    // Fills in page 0 of the result now; _awakeEffectEnded opens it later.
    _showParamAwakeingResultDialog(_awakeType, 0);
    _renewSkillLevelUpItemCount();
    // The copies go over to a still frame of the new unit. If that frame is not found they keep
    // the picture they have.
    for (CharaSprite* copy : _awakeCopies) {
        copy->stopAnime("wait");
        if (SpriteFrame* frame = CharaSprite::globalGetSpriteFrameFromIndex(unit->m_unit_id, 1))
            copy->getCharaSprite()->setFrame(frame);
    }
    _status.setupSwitchStatus(unit);
    // The music rests while the jingle plays and comes back at the end of the closing fade.
    pauseMusic(true);
    SoundUtils::playSe(JNG_AWAKE);
}

// The main timeline calls this with the names of its frame events, which time the jump, the rarity
// panel and the voice.
void CharaStrengthenNode::_onAwakeFrameEvent(const std::string& name)
{
    const UnitDataBase* master = _currentUnit() ? _currentUnit()->getUnitBase() : nullptr;
    if (name == "Jump" && !_awakeCopies.empty()) {
        _awakeCopies.front()->playAnime("jump_2", true, 1.0f);
    } else if (name == "play" && _rarityUpShown) {
        // From here a tap no longer skips the main animation; it only acts on the rarity panel.
        _effectEnded = true;
        _rarityTimeline->play("appear");
        if (_starTimeline) {
            // The stars rise once and then loop. The raw pointer is captured for the same reason
            // as in _startAwakeDirection: the callback belongs to the timeline it plays.
            _starTimeline->setOnEnd("rarity_up", [star = _starTimeline.get()] { star->play("loop", true); });
            _starTimeline->play("rarity_up");
        }
    } else if (name == "voice_play" && _rarityUpShown && !_voice && master) {
        _voice = SoundUtils::playVoice(starsOf(master) == kTopStars ? VC_SYS_WAKE_H : VC_SYS_WAKE_L, master->voice_id);
        _voicePlayed = true;
    }
}

// A tap acts on two levels. With the rarity panel visible it first jumps to the end of "appear"
// and, once the panel's timeline stands still, plays "disappear", which ends in the result. If the
// main animation has not been ended yet, it also skips that forward.
void CharaStrengthenNode::_onAwakeTap()
{
    if (_rarityUpShown && _rarityUp.isVisible()) {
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
        _voicePlayed = true;
    }
    if (_effectEnded)
        return;
    if (SoundPlayer* jingle = SoundUtils::getSePlayer(JNG_AWAKE))
        jingle->requestStop();
    SoundUtils::playSe(JNG_AWAKE_SKIP);
    if (!_awakeCopies.empty())
        _awakeCopies.front()->playAnime("jump_2", true, 1.0f);
    _awakeWhite->setOpacity(0);
    _awakeWhite->stopAllActions();
    _effectEnded = true;
    // With a rarity panel to come, the animation goes on from the frame set for it. Otherwise it
    // goes on one frame before the end, 299 for an end at 300, so that it still runs out by itself
    // and the end watch notices.
    _awakeTimeline->playRange(_awakeTimeline->getAnimation("AwakeningEf"),
                              _rarityUpShown ? kRarityResumeFrame : _awakeEndFrame - 1, false);
}

// Watches for the main animation to reach its last frame and acts on it once a run, with _endLatch
// closing the door behind it. When the rarity panel is shown, the result waits for that panel
// instead.
void CharaStrengthenNode::_updateAwakeEndWatch()
{
    if (!_directionBusy || _endLatch || !_awakeTimeline || !_awakeTimeline->isPlaying())
        return;
    if (_awakeTimeline->getCurrentFrame() < _awakeEndFrame)
        return;
    _endLatch = true;
    if (!_rarityUpShown)
        _awakeEffectEnded();
}

void CharaStrengthenNode::_awakeEffectEnded()
{
    _effectEnded = true;
    if (_awakeResult && _awakeResult->awakeType >= 0) {
        _awakeResult->openDialog();
        return;
    }
    _startAwakeEndFade();  // a step without its records has no result to show
}

// Fills the result and decides what its OK button does. Page 0 is the awakening itself; after
// SkillLvCapUp or RarityUp a page 1 with ParamUp follows if isAwakeParamUp says so. On page 1 the
// page test fails, so OK leads to the closing fade.
void CharaStrengthenNode::_showParamAwakeingResultDialog(int32_t type, int32_t page)
{
    const UnitData* unit = _currentUnit();
    if (!unit || !_awakeResult)
        return;
    _awakeResult->setAwakeUnitParam(unit->m_unit_id, static_cast<eAwakeType>(type));
    _awakeResult->okCallback = guarded(this, [this, page] {
        // The closing fade is already on its way, and a second OK would start it again from the
        // beginning.
        if (_endFadeRunning)
            return;
        const UnitData* shown = _currentUnit();
        if (page == 0 && (_awakeType == SkillLvCapUp || _awakeType == RarityUp) && shown &&
            DialogCharaAwakeResult::isAwakeParamUp(shown->m_unit_id, shown->phase)) {
            _showParamAwakeingResultDialog(ParamUp, 1);
            _awakeResult->openDialog();
            return;
        }
        _startAwakeEndFade();
    });
}

// Uses the layer of the white flash again, this time in black; _startAwakeDirection sets it back
// to white.
void CharaStrengthenNode::_startAwakeEndFade()
{
    _awakeWhite->stopAllActions();
    _awakeWhite->setOpacity(0);
    _awakeWhite->setColor(colors::black);
    _awakeWhite->setVisible(true);
    touchButtonBegan(nullptr);
    _endFadeRunning = true;
    // Half a second to black, the refresh behind it, and half a second back. _directionBusy is
    // cleared before tutorialContinueFunc runs, so the tutorial goes on with the show already
    // over.
    _awakeWhite->runAction(sequence(
        {fadeIn(0.5f), call(guarded(this, [this] { _awakeEndRefresh(); })), fadeOut(0.5f), call(guarded(this, [this] {
             touchButtonEnd(nullptr);
             _awakeTouch->setVisible(false);
             _awakeWhite->setVisible(false);
             _endFadeRunning = false;
             _directionBusy = false;
             pauseMusic(false);
             if (tutorialContinueFunc)
                 tutorialContinueFunc(1);
         }))}));
}

void CharaStrengthenNode::_awakeEndRefresh()
{
    _awakeEffect.hide();
    _awakeTimeline->pause();
    if (_awakeResult && _awakeResult->isVisible())
        _awakeResult->closeDialog(false);
    const UnitData* unit = _currentUnit();
    if (!unit)
        return;
    if (_scroller) {
        // Has to come before _awakeBaseUnit is overwritten below, because it compares the old
        // stars with the new. A rise from 4 to 5 stars, for example, replaces the old unit's icon
        // in the list with the new unit's.
        if (starsOf(_awakeBaseUnit.getUnitBase()) < starsOf(unit->getUnitBase())) {
            _scroller->replaceCharaStatusIconParamater(_awakeBaseUnit.m_unit_id, unit->m_unit_id);
            _scroller->setGrayoutUnitIdList({unit->m_unit_id});
            _scroller->updateGrayOutSelectUnit();
            _renewCloudMax();
            _renewJewelCount();
        }
        _scroller->updateCharaNewIcon(true);
        _scroller->updateCharaAwakingPossibleIcon();
    }
    // From here on the awakened unit is the starting point of the next awakening.
    _awakeBaseUnit = *unit;
    if (!GameLogic::isCanUnitAwaken(unit->m_unit_id)) {
        // The awakening button is done with: it stops on its last look.
        _renewAwakeMax();
        _startAwakenButtonTargetTimelineList();
        if (Timeline* root = _layout.getTimeline())
            root->pauseAt(kRootPauseFrame);
        _startAwakenButtonTargetTimelineList();
        if (_scroller)
            _scroller->setIsEnableTouchControll(true);
        if (_soulTimeline && _soulTimeline->hasAnimation("on"))
            _soulTimeline->pauseAt(_soulTimeline->getAnimation("on").end);
    }
}

void CharaStrengthenNode::startAwakeUnitPostProcess()
{
    // An awakening at the end of a form turns the dancer into its evolution.
    AccountData* account = AccountData::getInstance();
    // A unit still held under its old id has kept its form. Otherwise the evolution named by its
    // master record is looked up, and if the account has neither, no show is started.
    const UnitData* unit = account->getUnitDataFromUBID(_awakeBaseUnit.m_unit_id);
    if (!unit) {
        const UnitDataBase* master = _awakeBaseUnit.getUnitBase();
        unit = master ? account->getUnitDataFromUBID(master->evolution_ubid) : nullptr;
    }
    if (!unit)
        return;
    // Only the current unit moves on here; _awakeBaseUnit stays at the old state for the
    // comparisons during the show.
    _currentUnitId = unit->m_unit_id;
    _status.setupSwitchStatus(unit);
    _startAwakeDirection();
    _renewSoulCount();
    if (unitChangedFunc)
        unitChangedFunc(unit->m_unit_id);
}

// Opens the question before an awakening. A shortage does not stop the dialog from opening; it is
// handed over for the dialog to deal with.
void CharaStrengthenNode::_awakeFlowConfirm()
{
    const UnitAwakenInfo* next = GameLogic::getUnitNextAwakeInfo(_awakeBaseUnit.m_unit_id);
    if (!next)
        return;
    const int32_t chips = AccountData::getInstance()->getUserData().chips;
    const eAssetShortageType shortage = shortageOf(_awakeBaseUnit.piece_num, chips, *next);
    if (!_awakeConfirm) {
        _awakeConfirm = DialogCharaAwakeConfirm::create();
        _layout["pq_DialogNode"].addChild(_awakeConfirm);
        _awakeConfirm->setup();
        _awakeConfirm->setTouchManager(_lock);
        // Set once, when the dialog is created. The callback reads _awakeBaseUnit at the time of
        // the tap, so it also serves units chosen later.
        _awakeConfirm->yesCallback = guarded(this, [this] {
            _awakeConfirm->closeDialog(false);
            if (!GameLogic::getUnitNextAwakeInfo(_awakeBaseUnit.m_unit_id))
                return;
            // Kept for after the request: _awakeMidpoint and the OK button of the result choose by
            // this type.
            _awakeType = _awakeConfirm->awakeType;
            if (awakenUnitFunc)
                awakenUnitFunc(_awakeBaseUnit.m_unit_id, 0);
        });
        _awakeConfirm->noCallback = guarded(this, [this] { _awakeConfirm->closeDialog(false); });
    }
    _awakeConfirm->setAwakeUnitParam(_awakeBaseUnit.m_unit_id, shortage);
    _awakeConfirm->openDialog();
    events().dispatch("buttonTapped");
}
