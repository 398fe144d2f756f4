/*
 * Turns a boss's messages into a queue of commands and runs them one at a time. pushMessage
 * appends the steps, setup rewinds the queue and starts the updates, and update calls a command's
 * start handler in one frame and asks from the next frame on whether it has ended. Balloons, cards
 * and leaving nodes are listed in mPendingNodes while they move, and the two wait commands hold
 * the queue until that list is empty. Messages have to be queued before the first update after
 * setup, because an exhausted queue removes the node.
 */
#include "screens/battle/view/EnemySpeechNode.h"

#include "base/app/GameApp.h"
#include "base/sound/SoundUtils.h"
#include "battle/engine/controller/StageController.h"
#include "data/master/records/UnitRecords.h"
#include "engine/Engine.h"
#include "parts/dancers/CharaSprite.h"
#include "ui/Ui.h"

#include <algorithm>

#include <fmt/format.h>

namespace {

constexpr int32_t LAYOUT_PRIORITY = 10000;
constexpr const char* FACE_LAYOUT = "stage/ui_05_cutin_enemy.csb";
constexpr const char* BALLOON_LAYOUT = "stage/ui_05_cutin_eserif.csb";
// The leader's attribute fills two digits: attribute 3 gives "stage/ui_05_card_03.csb".
constexpr const char* CARD_LAYOUT = "stage/ui_05_card_{:02d}.csb";

/// The poses that a face of a speech stands for.
const char* poseOf(int32_t face)
{
    switch (face) {
    case 1: return "wait_00";
    case 2: return "wait_01";
    // Also the pose a face enters with, since FaceEnter shows face 0.
    default: return "catch_00";
    }
}

engine::Vec2 designCentre()
{
    const engine::Size size = GameApp::getDesignSize();
    return {size.width / 2, size.height / 2};
}

}  // namespace

void EnemySpeechNode::initNextCursor(engine::Node* balloon)
{
    engine::Node* anime = balloon ? balloon->find<engine::Node>("Node/end/anime") : nullptr;
    if (engine::Timeline* timeline = anime ? engine::Timeline::of(anime) : nullptr)
        timeline->play("play", true);
}

// Switches the whole "Node/end" branch, the parent of the "anime" node that initNextCursor sets
// looping. A null balloon, or one without that branch, is left alone.
void EnemySpeechNode::setNextCursorVisible(engine::Node* balloon, bool visible)
{
    if (engine::Node* cursor = balloon ? balloon->find<engine::Node>("Node/end") : nullptr)
        cursor->setVisible(visible);
}

// Resets the wait time to 0, so setWaitTime has to come after it. The queued commands are kept, so
// messages may be pushed beforehand. The touch layer and the back key listener are made on the
// first call alone; a later call doesn't change whether touches are swallowed.
void EnemySpeechNode::setup(StageController* controller, bool swallowsTouches)
{
    mController = controller;
    mCommandIndex = 0;
    mCommandPhase = Phase::Waiting;
    mWaitTime = 0;
    if (!mTouchLayout) {
        engine::Panel* touch = NodeUtils::createTouchLayout();
        touch->setSwallowTouches(swallowsTouches);
        touch->setTouchEnabled(true);
        touch->setOnClick([this] { _onTap(); });
        addChild(touch);
        mTouchLayout = touch;
        NodeUtils::addEventListenerBackKey(this, [this] { return _onTap(); });
    }
    scheduleUpdate();
}

// A tap counts only while a TapWait has armed it. The back key gets the result, false meaning that
// the press was not used here.
bool EnemySpeechNode::_onTap()
{
    if (!mTapArmed)
        return false;
    mTapped = true;
    return true;
}

// Appends a command with its handlers bound to this node, which owns the queue. A type without an
// end check finishes at the first update after its start. Each command has its own allocation, so
// the returned reference stays valid when the vector grows.
EnemySpeechCommand& EnemySpeechNode::_push(EnemySpeechCommand::Type type, int32_t param)
{
    using Type = EnemySpeechCommand::Type;
    auto command = std::make_unique<EnemySpeechCommand>();
    command->mType = type;
    command->mParam = param;
    const auto start = [this](bool (EnemySpeechNode::*handler)(const EnemySpeechCommand&)) {
        return [this, handler](const EnemySpeechCommand& which) { return (this->*handler)(which); };
    };
    switch (type) {
    case Type::FaceEnter: command->mStartFunc = start(&EnemySpeechNode::_commandStart_onFaceEnter); break;
    case Type::FaceChange: command->mStartFunc = start(&EnemySpeechNode::_commandStart_onFaceChange); break;
    case Type::Message: command->mStartFunc = start(&EnemySpeechNode::_commandStart_onMessage); break;
    case Type::Hide: command->mStartFunc = start(&EnemySpeechNode::_commandStart_onHide); break;
    case Type::CardEnter: command->mStartFunc = start(&EnemySpeechNode::_commandStart_onCardEnter); break;
    case Type::CardExit: command->mStartFunc = start(&EnemySpeechNode::_commandStart_onCardExit); break;
    case Type::ActionWait: command->mCheckEndFunc = start(&EnemySpeechNode::_commandCheckEnd_onActionWait); break;
    case Type::TapWait:
        command->mStartFunc = start(&EnemySpeechNode::_commandStart_onTapWait);
        command->mCheckEndFunc = start(&EnemySpeechNode::_commandCheckEnd_onTapWait);
        break;
    }
    return *mCommands.emplace_back(std::move(command));
}

// Two lines with a face queue FaceEnter, then FaceChange, Message and TapWait twice over, then
// Hide and ActionWait. Without BalloonsAndFace the FaceEnter is left out, and the FaceChange steps
// then do nothing.
bool EnemySpeechNode::pushMessage(eBossMessageType type, const st_boss_msg* message)
{
    using Type = EnemySpeechCommand::Type;
    if (!message || message->display == st_boss_msg::Hidden)
        return false;
    // A negative type counts as handled, though nothing is queued for it.
    if (static_cast<int32_t>(type) < 0)
        return true;
    if (type == eBossMessageType::Card) {
        EnemySpeechCommand& card = _push(Type::CardEnter);
        card.mMessages.assign(message->texts.begin(), message->texts.end());
        // The card stays until the tap; the closing ActionWait then lets its exit play out before
        // the next message or the end of the speech.
        _push(Type::TapWait);
        _push(Type::CardExit);
        _push(Type::ActionWait);
        return true;
    }
    const int32_t lines = std::min<int32_t>(message->count, static_cast<int32_t>(message->faces.size()));
    if (lines <= 0)
        return false;
    if (message->display == st_boss_msg::BalloonsAndFace)
        _push(Type::FaceEnter);
    for (int32_t line = 0; line < lines; ++line) {
        _push(Type::FaceChange, message->faces[line]);
        // All lines carry the same sound name, but only the first has the message's sound type.
        // The others are Silent, so the sound plays once per message.
        EnemySpeechCommand& said = _push(Type::Message, line == 0 ? message->soundType : st_boss_msg::Silent);
        said.mSound = message->soundName;
        said.mMessages = {message->texts[line]};
        _push(Type::TapWait);
    }
    _push(Type::Hide);
    _push(Type::ActionWait);
    return true;
}

// Searches from the back for a Message command; a card has none, so its texts don't count.
// Messages pushed later don't move the callback, and a second call for the same line replaces the
// first.
bool EnemySpeechNode::setLastMessageCallback(std::function<void()> callback)
{
    for (auto command = mCommands.rbegin(); command != mCommands.rend(); ++command) {
        if ((*command)->mType == EnemySpeechCommand::Type::Message) {
            (*command)->mStartCallback = std::move(callback);
            return true;
        }
    }
    return false;
}

void EnemySpeechNode::update(float dt)
{
    // Skipping directions drops whatever is left of the queue. Nothing may touch the node after
    // removeFromParent, which can release it, hence the immediate return.
    if ((mController && mController->isDirectionSkipEnabled()) || mCommandIndex >= mCommands.size()) {
        unscheduleUpdate();
        removeFromParent();
        return;
    }
    EnemySpeechCommand& command = *mCommands[mCommandIndex];
    if (mCommandPhase == Phase::Waiting) {
        // Runs before the start handler, so the line's balloon does not exist yet when the
        // callback is called.
        if (command.mStartCallback)
            command.mStartCallback();
        // The handler's result is not looked at: a step whose layout is missing doesn't stall the
        // queue.
        if (command.mStartFunc)
            command.mStartFunc(command);
        mCommandPhase = Phase::Started;
        return;
    }
    // The time runs from the start of the wait, even while the balloon is still moving in. It is
    // added before the check: with a wait time of 0.5 and frames of 0.25, the second update meets
    // it.
    if (command.mType == EnemySpeechCommand::Type::TapWait)
        mWaitElapsed += dt;
    if (!command.mCheckEndFunc || command.mCheckEndFunc(command)) {
        ++mCommandIndex;
        mCommandPhase = Phase::Waiting;
    }
}

// The first unit of the enemy team stands for the boss. Null without a controller, a team or
// units.
const StageUnitData* EnemySpeechNode::_getEnemyLeader() const
{
    const StageTeamData* team = mController ? mController->getTeamData(TeamIndex::Enemy) : nullptr;
    return team && !team->units.empty() ? team->units.front() : nullptr;
}

// Creates the layout at the centre of the design screen but leaves adding it to the caller. When
// `exitAnimation` ends, the node leaves its parent, so dismissing it takes no more than playing
// that animation.
engine::Node* EnemySpeechNode::_addLayout(const std::string& file, const char* exitAnimation)
{
    LayoutCache::loadData(file, LAYOUT_PRIORITY);
    engine::Node* node = LayoutCache::createNodeAndTimeline(file);
    if (!node)
        return nullptr;
    node->setPosition(designCentre());
    if (engine::Timeline* timeline = engine::Timeline::of(node); timeline && exitAnimation) {
        // The weak reference keeps the callback from holding the node alive, and makes it do
        // nothing once the node is gone.
        timeline->setOnEnd(exitAnimation, [weak = engine::Weak<engine::Node>(node)] {
            if (engine::Node* gone = weak.get())
                gone->removeFromParent();
        });
    }
    return node;
}

// Starts the animation and makes the wait commands hold for it. A balloon may be listed twice, for
// coming in and for moving on; each entry is judged by the node's present state.
void EnemySpeechNode::_playPending(engine::Node* node, const char* animation)
{
    if (!node)
        return;
    if (engine::Timeline* timeline = engine::Timeline::of(node))
        timeline->play(animation);
    mPendingNodes.emplace_back(node);
}

// Takes the member by reference to empty it at once, so a new node can take its place while the
// old one still plays its exit. The pending list holds the old one meanwhile.
void EnemySpeechNode::_dismiss(engine::Ref<engine::Node>& node, const char* animation)
{
    _playPending(node.get(), animation);
    node = nullptr;
}

void EnemySpeechNode::_showFace(int32_t face)
{
    const StageUnitData* leader = _getEnemyLeader();
    auto* sprite = mFaceNode ? mFaceNode->find<engine::Sprite>("//pq_chara") : nullptr;
    if (sprite && leader)
        CharaSprite::setCharaSpriteFrameOnSprite(sprite, leader->getUBID(), poseOf(face), true);
}

void EnemySpeechNode::_playSound(const EnemySpeechCommand& command) const
{
    if (command.mSound.empty())
        return;
    if (command.mParam == st_boss_msg::Effect) {
        SoundUtils::playSe(command.mSound);
    } else if (command.mParam == st_boss_msg::Voice) {
        // The voice is the leader's own, or voice 0 when there is no leader. Kinds other than
        // Effect and Voice make no sound.
        const StageUnitData* leader = _getEnemyLeader();
        SoundUtils::playVoice(command.mSound, leader ? leader->getVoiceID() : 0);
    }
}

bool EnemySpeechNode::_commandStart_onFaceEnter(const EnemySpeechCommand&)
{
    if (mFaceNode)
        return true;
    engine::Node* face = _addLayout(FACE_LAYOUT, "out");
    if (!face)
        return false;
    // Has to be set before _showFace, which looks for the sprite inside mFaceNode.
    mFaceNode = face;
    _showFace(0);
    // The face is not made pending: after "in" it loops, so its timeline would never stop and the
    // waits would never end.
    if (engine::Timeline* timeline = engine::Timeline::of(face)) {
        timeline->setOnEnd("in", [timeline] { timeline->play("loop", true); });
        timeline->play("in");
    }
    addChild(face);
    return true;
}

bool EnemySpeechNode::_commandStart_onFaceChange(const EnemySpeechCommand& command)
{
    if (mFaceNode)
        _showFace(command.mParam);
    return true;
}

// Keeps up to two lines in the stack. When the third comes, the first plays "out02", the second
// plays "move01" and becomes the previous one, and the third plays "in01".
bool EnemySpeechNode::_commandStart_onMessage(const EnemySpeechCommand& command)
{
    _playSound(command);
    engine::Node* balloon = _addLayout(BALLOON_LAYOUT, "out02");
    if (!balloon)
        return false;
    initNextCursor(balloon);
    // The cursor stays hidden until the balloon has come in, when the "in01" callback shows it.
    setNextCursorVisible(balloon, false);
    if (auto* text = balloon->find<engine::Text>("//boss_text"); text && command.getMessage(0))
        text->setString(*command.getMessage(0));
    if (engine::Timeline* timeline = engine::Timeline::of(balloon)) {
        timeline->setOnEnd("in01", [weak = engine::Weak<engine::Node>(balloon)] {
            if (engine::Node* shown = weak.get())
                setNextCursorVisible(shown, true);
        });
    }
    // The balloon has no parent yet, which the pending check would take for finished. That check
    // runs in a later frame at the earliest, after addChild.
    _playPending(balloon, "in01");
    addChild(balloon);

    // Must come before the current balloon becomes the previous one, or that balloon would be
    // dismissed instead.
    _dismiss(mPrevMessageNode, "out02");
    if (mMessageNode) {
        _playPending(mMessageNode.get(), "move01");
        setNextCursorVisible(mMessageNode.get(), false);
        mPrevMessageNode = mMessageNode;
    }
    mMessageNode = balloon;
    return true;
}

// Clears everything on show; parts that were never shown are null and are passed over.
bool EnemySpeechNode::_commandStart_onHide(const EnemySpeechCommand&)
{
    _dismiss(mFaceNode, "out");
    _dismiss(mPrevMessageNode, "out02");
    _dismiss(mMessageNode, "out01");
    _dismiss(mCardNode, "out");
    return true;
}

bool EnemySpeechNode::_commandStart_onCardEnter(const EnemySpeechCommand& command)
{
    if (mCardNode)
        return true;
    SoundUtils::playSe(SE_GAME_BCARD);
    const StageUnitData* leader = _getEnemyLeader();
    if (!leader)
        return false;
    engine::Node* card = _addLayout(fmt::format(CARD_LAYOUT, leader->getAttribute()), "out");
    if (!card)
        return false;
    if (auto* icon = card->find<engine::Node>("//pq_icon")) {
        engine::Sprite* portrait = engine::Sprite::create();
        portrait->setName("Figure");
        CharaSprite::setCharaSpriteFrameOnSprite(portrait, leader->getUBID(), "", false);  // its first pose
        // A dancer's whole figure is far larger than a spirit's: it shrinks into the card's frame, clear of the words.
        const engine::Size figure = portrait->getContentSize();
        // An empty figure would divide by zero. A figure of 800 x 1000 in a frame of 400 x 400
        // gets the least of 1, 0.5 and 0.4, so 0.4; the 1 keeps small figures from being enlarged.
        if (const engine::Node* frame = icon->getParent(); frame && figure.width > 0 && figure.height > 0) {
            const engine::Size room = frame->getContentSize();
            portrait->setScale(std::min({1.0F, room.width / figure.width, room.height / figure.height}));
        }
        icon->addChild(portrait);
    }
    // The order has to match that of the message's texts: text 0 is the name, text 4 the address.
    // A label without a text keeps what the layout has.
    const char* labels[] = {"//label_name", "//label_title", "//label_company", "//label_comment", "//label_address"};
    for (size_t index = 0; index < std::size(labels); ++index) {
        if (auto* label = card->find<engine::Text>(labels[index]); label && command.getMessage(index))
            label->setString(*command.getMessage(index));
    }
    mCardNode = card;
    if (engine::Timeline::of(card))
        _playPending(card, "in");
    addChild(card);
    return true;
}

bool EnemySpeechNode::_commandStart_onCardExit(const EnemySpeechCommand&)
{
    _dismiss(mCardNode, "out");
    return true;
}

// Forgets earlier taps, and refuses new ones until the end check arms the wait.
bool EnemySpeechNode::_commandStart_onTapWait(const EnemySpeechCommand&)
{
    mTapped = false;
    mTapArmed = false;
    mWaitElapsed = 0;
    return true;
}

// Drops the nodes that have come to rest: those off the scene tree's parent, those whose timeline
// has stopped, and those with neither timeline nor running actions. The step ends when none is
// left.
bool EnemySpeechNode::_commandCheckEnd_onActionWait(const EnemySpeechCommand&)
{
    std::erase_if(mPendingNodes, [](const engine::Ref<engine::Node>& node) {
        if (!node->getParent())
            return true;
        const engine::Timeline* timeline = engine::Timeline::of(node.get());
        return timeline ? !timeline->isPlaying() : node->getActions().empty();
    });
    return mPendingNodes.empty();
}

// Waits for the animations, then the minimum time, then a tap. The first check to get that far
// only arms the tap, so a tap made during the animation can't skip the line. Auto advance leaves
// out the arming and the tap, but keeps both waits and the sound.
bool EnemySpeechNode::_commandCheckEnd_onTapWait(const EnemySpeechCommand& command)
{
    if (!_commandCheckEnd_onActionWait(command))
        return false;
    if (mWaitTime > 0 && mWaitElapsed < mWaitTime)
        return false;
    if (!mAutoAdvance) {
        if (!mTapArmed) {
            mTapped = false;
            mTapArmed = true;
            return false;
        }
        if (!mTapped)
            return false;
    }
    mTapArmed = false;
    SoundUtils::playSe(SE_GAME_MES);
    return true;
}
