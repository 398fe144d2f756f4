// The home's side of the disc: a character's speech in the comment balloon, the blocker that ends it, the detail
// dialog of a held character, the leave animation, and the invitation balloon over the menu.

#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/PlayerRecords.h"
#include "data/master/records/UnitRecords.h"
#include "engine/services/Random.h"
#include "screens/home/HomeDisc.h"
#include "screens/home/HomeLayer.h"

#include "base/platform/NativeBridge.h"
#include "base/sound/SoundPlayer.h"
#include "chrome/MenuNode.h"
#include "parts/charadetail/DialogCharaDetail.h"
#include "parts/drama/CharaGekiLayer.h"
#include "screens/home/HomeNavigator.h"
#include "shell/intents/AccessoryIntent.h"
#include "ui/Ui.h"
#include "ui/dialogs/Dialogs.h"

using namespace engine;

namespace {

constexpr const char* COMMENT_TEXT_PATH = "frame_anim/pq_SkillDiscription";
constexpr const char* COMMENT_POP_IN = "animation0";
// The draw runs over 0 to 3. speechOf gives 0, 1 and 2 a speech text each and lets 3 fall to its
// default, so a larger number needs new cases there.
constexpr int32_t SPEECH_CHOICES = 4;
constexpr int32_t FOREGROUND_ACTION_TAG = 9999;
constexpr float FOREGROUND_DELAY = 0.01f;

// The countdown's starting value, read from record 1 of the basic info. Without that record it is
// 0, which updateInviteDraw takes as no countdown running.
float inviteDrawTime()
{
    const MGameBasicInfo* basic = ConstData::getInstance()->getMGameBasicInfo(1);
    return basic ? static_cast<float>(basic->multi_invite_draw_time_limit) : 0;
}

/// The "manage_id" of the first random invitation, or 0.
int32_t firstInviteId()
{
    const auto& invitations = AccountData::getInstance()->getRandomInviteList();
    return invitations.empty() ? 0 : invitations.front().manage_id;
}

}  // namespace

// Text and voice are chosen together, so that the balloon shows what is heard. A choice outside 0
// to 2 gets the flavor text.
HomeLayer::Speech HomeLayer::speechOf(const UnitDataBase& unit, int32_t choice)
{
    switch (choice) {
    case 0: return {unit.textData.speech_text[0], VC_SYS_HOME_A};
    case 1: return {unit.textData.speech_text[1], VC_SYS_HOME_B};
    case 2: return {unit.textData.speech_text[2], VC_SYS_HOME_C};
    default: return {unit.textData.flavor_text, VC_SYS_GET};
    }
}

// Draws again until the result differs from the last one, so that a character does not repeat
// herself: with 2 as the last choice, a draw of 2 is thrown away and a following 0 is returned. A
// last choice of -1 matches no draw and leaves all four open. The loop can end because there is
// more than one choice.
int32_t HomeLayer::drawSpeechChoice(int32_t last)
{
    int32_t choice = last;
    while (choice == last)
        choice = Random::shared().integer(0, SPEECH_CHOICES - 1);
    return choice;
}

/// A drama's guide who dances in the band leaves the disc while she speaks, so that she is not drawn twice.
void HomeLayer::_leaveTheDiscToGuides()
{
    const CharaGekiLayer* drama = nullptr;
    // The drama may hang on this layer or on its parent. The first one found is kept, this layer's
    // own before the parent's, and a null parent counts as having no children.
    for (const Node* holder : {static_cast<const Node*>(this), static_cast<const Node*>(getParent())})
        for (const Node* child : holder ? holder->getChildren() : std::vector<Node*>{})
            if (const auto* found = dynamic_cast<const CharaGekiLayer*>(child); found && !drama)
                drama = found;
    std::vector<int32_t> guides;
    const ConstData* master = ConstData::getInstance();
    // With no drama on stage the list stays empty, and the loop below then shows each character
    // again. The same call thus takes a guide off the disc and brings her back.
    for (const int32_t unitId : drama ? drama->getStagedUnitIds() : std::vector<int32_t>{})
        if (const UnitDataBase* base = master->getUnitBase(unitId))
            guides.push_back(base->zukan_id);
    const std::vector<int32_t>& slots = _disc->getSlots();
    for (int32_t index = 0; index < _disc->getShownCount() && index < std::ssize(slots); ++index) {
        // The index counts the places shown on the disc, while the value stored there is the team
        // slot. The comparison goes by zukan_id, so a different unit with the same zukan_id leaves
        // too. A place without a master record stays shown.
        const UnitDataBase* base = _unitBaseAt(slots[static_cast<size_t>(index)]);
        _disc->setCharaShown(index, !base || std::ranges::find(guides, base->zukan_id) == guides.end());
    }
}

// Gives 0 for a slot outside the team; callers take a value below 1 as an empty slot. The number
// is the key of the owned unit, not of its master record, which _unitBaseAt reaches in a second
// lookup.
int32_t HomeLayer::_unitIdAt(int32_t slot) const
{
    const TeamData* team = AccountData::getInstance()->getCurrentTeam();
    if (slot < 0 || slot >= TeamData::SlotCount)
        return 0;
    return team->unit_no[static_cast<size_t>(slot)];
}

// Goes from the slot to the owned unit, and from its m_unit_id to the master record. The result is
// null when there is no owned unit, so callers must check it.
const UnitDataBase* HomeLayer::_unitBaseAt(int32_t slot) const
{
    const UnitData* unit = AccountData::getInstance()->getUnitDataFromUBID(_unitIdAt(slot));
    return unit ? ConstData::getInstance()->getUnitBase(unit->m_unit_id) : nullptr;
}

// Only prepares a speech: text, voice and choice are kept in members until playCharaRandomSpeech
// uses them. Without a unit at the focused slot the earlier speech stays in place.
void HomeLayer::setupCharaRandomSpeech()
{
    const UnitDataBase* unit = _unitBaseAt(_focusedPosition);
    if (!unit)
        return;
    _lastChoice = drawSpeechChoice(_lastChoice);
    const Speech speech = speechOf(*unit, _lastChoice);
    _speechText = speech.text;
    _voiceIndex = speech.voice;
}

void HomeLayer::playCharaRandomSpeech()
{
    // The earlier voice is asked to stop first, or two lines would be heard over each other when
    // the player taps quickly.
    if (SoundPlayer* previous = _voicePlayer.get())
        previous->requestStop();
    _comment[COMMENT_TEXT_PATH].setText(_speechText);
    const UnitDataBase* unit = _unitBaseAt(_focusedPosition);
    _voicePlayer = SoundUtils::playVoice(static_cast<eVOICE_INDEX>(_voiceIndex), unit ? unit->voice_id : 0);
    if (!_comment.isVisible())
        _comment.show();
    // The pop-in is started over even when the balloon was already visible, so that a second line
    // from the same character is seen to arrive.
    if (_commentTimeline) {
        _commentTimeline->pause();
        _commentTimeline->setSpeed(1);
        _commentTimeline->play(COMMENT_POP_IN);
    }
}

void HomeLayer::onDiscTapped(int32_t slot)
{
    if (_discLocked)
        return;
    // The navigator is hidden while a character speaks, so this is a further tap on the character
    // already speaking. She gets another line at once, without the disc having to settle again.
    if (slot == _focusedPosition && _navigator && !_navigator->isVisible()) {
        setupCharaRandomSpeech();
        return playCharaRandomSpeech();
    }
    _focusedPosition = slot;
    if (_unitIdAt(slot) < 1)
        return;
    // The rule against repeating a line holds for one character at a time; -1 opens all four
    // choices for the new one.
    _lastChoice = -1;
    setupCharaRandomSpeech();
    const UnitDataBase* unit = _unitBaseAt(slot);
    // A collaboration unit may have no text for the drawn choice. She then stays silent and the
    // navigator comes back; for the others the old balloon is hidden until onDiscAdjustComplete
    // plays the line prepared here.
    if (!unit || !unit->is_collabo || !_speechText.empty()) {
        _comment.hide();
    } else if (_navigator && !_navigator->isVisible()) {
        _comment.hide();
        _showNavigator(true);
    }
    _disc->stopAllCharaJumpAnim();
    // The halo's current frame is handed over so that the character's rhythm starts from where the
    // halo is, not from its beginning.
    if (_haloTimeline)
        _disc->setRhythmAnimationFrameAndStartToNowFocusChara(_haloTimeline->getCurrentFrame());
}

void HomeLayer::onDiscAdjustComplete(int32_t slot)
{
    if (_discLocked)
        return;
    _focusedPosition = slot;
    if (_unitIdAt(slot) < 1)
        return;
    const UnitDataBase* unit = _unitBaseAt(slot);
    // The same test as in onDiscTapped, on the text prepared there. A silent collaboration unit
    // skips the balloon and the blocker but still jumps below.
    if (!unit || !unit->is_collabo || !_speechText.empty()) {
        playCharaRandomSpeech();
        if (_navigator && _navigator->isVisible())
            _navigator->setVisible(false);
        _layout["mail_button"].hide();
        _layout["news_button"].hide();
        // While the speech is out, a click anywhere on the blocker ends it: the disc starts to
        // turn, and onDiscAutoRotateStart puts the screen back.
        addClickBlocker([this] {
            if (_discLocked)
                return;
            _disc->startRotation();
            onDiscAutoRotateStart();
        });
    }
    _disc->execNowFocusCharaJumpAnim();
}

void HomeLayer::onDiscAutoRotateStart()
{
    if (_discLocked)
        return;
    // The disc can start turning without a speech on show. The navigator and the two buttons are
    // brought back only if the balloon had taken their place, while the blocker goes in either
    // case.
    if (_comment.isVisible()) {
        _comment.hide();
        _showNavigator(true);
        _layout["mail_button"].show();
        _layout["news_button"].show();
    }
    removeClickBlocker();
}

// The panel is made once and used again as long as it exists, but its touch handler is replaced on
// each call, so the latest onClick is the one that runs.
void HomeLayer::addClickBlocker(std::function<void()> onClick)
{
    if (!_clickBlocker) {
        Panel* blocker = NodeUtils::createTouchLayout();
        addChild(blocker);
        _clickBlocker = blocker;
    }
    // A press on the resting front character may still become its long press; a release after the long press has
    // fired is no click.
    _clickBlocker->setOnTouch([this, onClick = std::move(onClick)](Widget* blocker, TouchPhase phase) {
        if (phase == TouchPhase::Began) {
            _disc->pressFrontAt(blocker->getTouchBeganPosition());
        } else if (phase == TouchPhase::Cancelled) {
            _disc->releaseFront();
        } else if (phase == TouchPhase::Ended && !_disc->releaseFront() && onClick) {
            onClick();
        }
    });
}

void HomeLayer::removeClickBlocker()
{
    if (Panel* blocker = _clickBlocker.get())
        blocker->removeFromParent();
    // Clearing the handle lets the next addClickBlocker make a new panel. Calling this with no
    // blocker present does nothing.
    _clickBlocker = nullptr;
}

void HomeLayer::onDiscLongPress(int32_t slot)
{
    if (_discLocked)
        return;
    _focusedPosition = slot;
    if (_unitIdAt(slot) < 1)
        return;
    SoundUtils::playSe(SE_SYS_KIRIKAE);
    std::vector<int32_t> unitIds;
    int32_t start = 0;
    // Empty slots are left out, so the start must be counted in the shortened list and not in
    // slots. With slots 0, 2 and 3 filled and slot 2 held, the list has three entries and start is
    // 1, the list's size just before that unit is added.
    for (int32_t filled = 0; filled < TeamData::SlotCount; ++filled) {
        if (_unitIdAt(filled) < 1)
            continue;
        if (filled == slot)
            start = static_cast<int32_t>(unitIds.size());
        unitIds.push_back(_unitIdAt(filled));
    }
    // The dialog is made at the first long press and kept; later presses only give it new
    // arguments and open it again.
    if (!_charaDetail) {
        _charaDetail = ui::addDialog<DialogCharaDetail>(_dialogNode, &_touchManager);
        // Strengthening and evolving an accessory are switched off, so the detail never asks for another scene; a
        // request would lead to the accessory scene with the detail's intent.
        _charaDetail->_onSceneChangeRequest = [this] {
            Intent intent = _charaDetail->_resultIntent;
            AccessoryIntent{.backTo = SCENE_HOME}.writeTo(intent);
            _switchScene(SCENE_ACCESSORY, &intent);
        };
    }
    // The flags must match the units one for one, so their number is taken from the finished list.
    _charaDetail->setArgByUnitIdList(getServerAPICall(), unitIds, std::vector<bool>(unitIds.size(), true), start,
                                     false);
    _charaDetail->openDialog();
}

void HomeLayer::transitionAnimationStartAndEndCallbackExecute(std::function<void()> onEnd)
{
    _disc->transitionEndFunc = [this, onEnd = std::move(onEnd)] {
        // The first end of the animation sets the flag and goes on; a later one finds it set and
        // returns, so that onEnd cannot switch the scene twice.
        if (std::exchange(_sceneSwitchStarted, true))
            return;
        if (onEnd)
            onEnd();
    };
    _disc->playTransitionAnimation();
}

// Three cases in order of precedence: a countdown still running in MenuNode goes on with its
// remaining time, a new link parameter starts one, and otherwise a new random invitation does. If
// none applies, the balloon is hidden.
void HomeLayer::_decideInviteOnEntry()
{
    bool show = false;
    const std::string parameter = NativeBridge::getUrlSchemeParameter();
    if (MenuNode::mulitiInviteDrawTimeLimit > 0) {
        show = true;
    } else if (!parameter.empty() && parameter != MenuNode::multiInviteLINEParameter) {
        // The parameter is remembered so that entering the home again with the same one does not
        // announce it a second time.
        MenuNode::multiInviteLINEParameter = parameter;
        MenuNode::mulitiInviteDrawTimeLimit = inviteDrawTime();
        MenuNode::isMulitiInviteLINE = true;
        show = true;
    } else if (const int32_t id = firstInviteId(); id != 0 && id != MenuNode::multiInviteNormalManageId) {
        // Here the parameter is either empty or the one already remembered, so this clears the
        // memory or leaves it as it is. The invitation's id is not stored yet; updateInviteDraw
        // does that once the countdown runs.
        MenuNode::multiInviteLINEParameter = parameter;
        MenuNode::mulitiInviteDrawTimeLimit = inviteDrawTime();
        MenuNode::isMulitiInviteLINE = false;
        show = true;
    }
    setButtonEventText(_layout.optional("pq_MultiButtonNode"), show, show ? COMMENT_TEXT : "");
}

// Works only while a countdown is running, so a new invitation is picked up here just during that
// time. The balloon is hidden during a drama, but the time goes on running.
void HomeLayer::updateInviteDraw(float dt)
{
    if (MenuNode::mulitiInviteDrawTimeLimit <= 0)
        return;
    Node* balloon = _layout.optional("pq_MultiButtonNode");
    setButtonEventText(balloon, !CharaGekiLayer::isCharagekiPlay, COMMENT_TEXT);
    MenuNode::mulitiInviteDrawTimeLimit -= dt;
    // With 0.01 seconds left and a step of 0.016 the rest becomes negative, the balloon closes,
    // and the next call returns at the top.
    if (MenuNode::mulitiInviteDrawTimeLimit < 0)
        setButtonEventText(balloon, false, "");
    // Checked after the expiry, so that an invitation arriving in the same step opens the balloon
    // again with a full countdown. Storing its id keeps it from refilling the time at each step.
    if (const int32_t id = firstInviteId(); id != 0 && id != MenuNode::multiInviteNormalManageId) {
        setButtonEventText(balloon, true, COMMENT_TEXT);
        MenuNode::mulitiInviteDrawTimeLimit = inviteDrawTime();
        MenuNode::multiInviteNormalManageId = id;
        MenuNode::isMulitiInviteLINE = false;
    }
}

void HomeLayer::_onForeground()
{
    // A check still waiting is dropped first, so that coming back twice in quick succession leaves
    // one. The parameter is read when the delay has passed, and unlike on entry, one seen before
    // counts again.
    stopActionByTag(FOREGROUND_ACTION_TAG);
    runAction(act::tagged(FOREGROUND_ACTION_TAG, act::after(FOREGROUND_DELAY, [this] {
                              const std::string parameter = NativeBridge::getUrlSchemeParameter();
                              if (parameter.empty())
                                  return;
                              MenuNode::multiInviteLINEParameter = parameter;
                              MenuNode::mulitiInviteDrawTimeLimit = inviteDrawTime();
                              MenuNode::isMulitiInviteLINE = true;
                              setButtonEventText(_layout.optional("pq_MultiButtonNode"), true, COMMENT_TEXT);
                          })));
}

void HomeLayer::setButtonEventText(Node* node, bool show, const std::string& text)
{
    // Callers look the node up as optional, so a layout without it is an ordinary case.
    if (!node)
        return;
    const ui::Element balloon = ui::Element(node)["pq_Node/pq_window_sell"];
    balloon.setVisible(show);
    if (!show)
        return;
    balloon["IinfoImage_0/pq_Text"].setText(text);
    setButtonMultiFirstTimeText(node, AccountData::getInstance()->getMultiFirstTimeNum() > 0, true);
}

void HomeLayer::setButtonMultiFirstTimeText(Node* node, bool show, bool second)
{
    const ui::Element holder = node ? ui::Element(node).optional("pq_Node") : nullptr;
    if (!holder)
        return;
    const ui::Element diamond = holder["pq_Diamond"];
    diamond.setVisible(show);
    if (!show)
        return;
    // Just one of the two pictures is visible at a time; setButtonEventText asks for the second.
    diamond["DiamondSellNode/pq_InfoImage01"].setVisible(!second);
    diamond["DiamondSellNode/pq_InfoImage02"].setVisible(second);
}
