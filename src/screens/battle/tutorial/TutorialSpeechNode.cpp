/*
 * Shows a tutorial line in a speech bubble, letter by letter, and lets a touch or the back key
 * move it on. setMessage fills the bubble and starts a scheduled update, which reveals the letters
 * and then the next icon, and unschedules itself when the line is finished. The center variant
 * shares this machinery through its own set of layout paths, and adds a speaker that is a dancer,
 * the mascot or nobody.
 */
#include "screens/battle/tutorial/TutorialSpeechNode.h"

#include "base/sound/SoundUtils.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/Text.h"
#include "parts/dancers/CharaSprite.h"
#include "ui/mascot/MascotChara.h"
#include "ui/nodes/LayoutCache.h"
#include "ui/nodes/NodeUtils.h"

namespace {

constexpr int32_t LAYOUT_PRIORITY = 1234;
constexpr float CHARA_SCALE = 1.6f;          // a dancer of the stage, made as large as the mascot
constexpr engine::Vec2 CHARA_FEET{0, -190};  // standing where the mascot stands

const TutorialSpeechNode::Paths LOWER{TutorialSpeechNode::LAYOUT, "root/end", "root/end/anime", "root/text/pq_text",
                                      "TutorialSpeechUpdate"};

}  // namespace

TutorialSpeechNode::TutorialSpeechNode() : mPaths(LOWER) {}

TutorialSpeechNodeCenter::TutorialSpeechNodeCenter()
    : TutorialSpeechNode(Paths{CENTER_LAYOUT, "fukidasi/root/end", "fukidasi/root/end/anime", "fukidasi/root/pq_text",
                               "TutorialSpeechUpdateCenter"})
{}

bool TutorialSpeechNode::init()
{
    return Node::init() && _initBubble();
}

bool TutorialSpeechNode::_initBubble()
{
    // Only a missing layout makes this fail. The icon, text and touch panel may be absent, which
    // is why they are tested wherever they are used.
    mLayout = LayoutCache::createNodeAndTimeline(mPaths.layout, LAYOUT_PRIORITY);
    if (!mLayout)
        return false;
    mTimeline = engine::Timeline::of(mLayout);
    // The bubble stays hidden until _startLine has a line to show.
    mLayout->setVisible(false);
    addChild(mLayout);
    mNextIcon = mLayout->tryFind<engine::Node>(mPaths.nextIcon);
    if (mNextIcon)
        mNextIcon->setVisible(false);
    if (engine::Node* anime = mLayout->tryFind<engine::Node>(mPaths.nextAnimation))
        if (engine::Timeline* blink = engine::Timeline::of(anime))
            blink->play("play", true);
    mText = mLayout->tryFind<engine::Text>(mPaths.text);

    mTouchLayout = NodeUtils::createTouchLayout();
    if (mTouchLayout) {
        // Touches are not swallowed, so what lies under the panel can still receive them.
        mTouchLayout->setSwallowTouches(false);
        addChild(mTouchLayout);
        const auto advance = [this] {
            _advance();
            return true;
        };
        NodeUtils::addClickEventListener(mTouchLayout, advance, SE_NONE);
        NodeUtils::addEventListenerBackKey(mTouchLayout, advance, SE_NONE);
    }
    return true;
}

void TutorialSpeechNode::_advance()
{
    // Input counts only once the line is fully presented, and once per line, so repeated taps do
    // not repeat the sound.
    if (!isFinishedDirection() || mAdvanced)
        return;
    mAdvanced = true;
    SoundUtils::playSe(SE_GAME_MES, 0);
}

bool TutorialSpeechNode::setMessage(int32_t icon, int32_t, const std::string& text)
{
    auto* face = mLayout ? mLayout->tryFind<engine::Sprite>("root/icon/pq_chara") : nullptr;
    engine::Texture* texture = CharaSprite::getIconTexture(icon);
    // Checked before anything is changed: on false the bubble still has its old face and line, and
    // TutorialDrawNode removes it.
    if (!face || !mText || !texture)
        return false;
    face->setTexture(texture);
    _startLine(text);
    // A new line may come while the last one is still being revealed. The running schedule is then
    // kept, so letters do not appear at double speed.
    if (!isScheduled(mPaths.scheduleKey))
        schedule(mPaths.scheduleKey, LETTER_INTERVAL, [this](float dt) { update(dt); });
    return true;
}

void TutorialSpeechNode::_startLine(const std::string& text)
{
    // The string is set first, because the letter count and the letters hidden below are taken
    // from it.
    if (mText)
        mText->setString(text);
    setTouchLayoutVisible(true);
    mAdvanced = false;
    mShownLetters = 0;
    mSinceComplete = 0;
    mLetterCount = mText ? mText->getStringLength() : 0;
    if (mText)
        for (int32_t i = 0; i < mLetterCount; ++i)
            if (engine::Node* letter = mText->getRenderer()->getLetter(i))
                letter->setVisible(false);
    if (mLayout)
        mLayout->setVisible(true);
}

void TutorialSpeechNode::update(float dt)
{
    // One letter per call: a line of 3 letters is revealed by calls 1 to 3, and time begins to add
    // up in mSinceComplete on call 4. An empty line starts with that at once.
    if (mShownLetters < mLetterCount) {
        if (engine::Node* letter = mText ? mText->getRenderer()->getLetter(mShownLetters) : nullptr)
            letter->setVisible(true);
        ++mShownLetters;
        return;
    }
    // Read before dt is added, so the time of this call counts from the next one.
    const bool finished = isFinishedDirection();
    setNextIconVisible(finished && !mAdvanced);
    mSinceComplete += dt;
    if (finished)
        unschedule(mPaths.scheduleKey);
}

void TutorialSpeechNode::setTouchLayoutVisible(bool visible)
{
    if (mTouchLayout)
        mTouchLayout->setVisible(visible);
}

void TutorialSpeechNode::setNextIconVisible(bool visible)
{
    if (mNextIcon)
        mNextIcon->setVisible(visible);
}

bool TutorialSpeechNodeCenter::init()
{
    // Does the work of the base init in its place; once _initBubble has succeeded, mLayout is not
    // null.
    if (!Node::init() || !_initBubble())
        return false;
    mSpeakerHolder = mLayout->tryFind<engine::Node>("pq_node");
    mBalloon = mLayout->tryFind<engine::Node>("fukidasi");
    if (mSpeakerHolder) {
        mSpeakerHolder->setVisible(false);
        // Both speakers are created once and share the holder; setMessage chooses which of them is
        // visible.
        mMascot = MascotChara::create();
        mCharaSprite = CharaSprite::create();
        if (mCharaSprite) {
            mCharaSprite->setScale(CHARA_SCALE);
            mCharaSprite->setPosition(CHARA_FEET);
        }
        if (mMascot)
            mSpeakerHolder->addChild(mMascot);
        if (mCharaSprite)
            mSpeakerHolder->addChild(mCharaSprite);
    }
    return true;
}

bool TutorialSpeechNodeCenter::setMessage(int32_t icon, int32_t second, const std::string& text)
{
    const auto showSpeaker = [this](bool shows) {
        if (mSpeakerHolder)
            mSpeakerHolder->setVisible(shows);
    };
    // A mascot that stops rendering keeps its last picture, so she is hidden as well as stopped.
    const auto stopMascot = [this] {
        if (mMascot) {
            mMascot->setRenderEnabled(false);
            mMascot->setVisible(false);
        }
    };
    // A negative icon shows no speaker, a positive one is the dancer's number, and 0 is the
    // mascot, with the second value as her status.
    if (icon < 0) {
        showSpeaker(false);
        stopMascot();
    } else if (icon > 0) {
        // The dancer's frames are loaded before setup is called for the same icon.
        CharaSprite::loadSpriteFrameCache(icon);
        showSpeaker(true);
        stopMascot();
        if (mCharaSprite) {
            mCharaSprite->setVisible(true);
            mCharaSprite->setup(icon);
        }
    } else {
        showSpeaker(true);
        if (mMascot) {
            mMascot->setup(static_cast<MascotChara::eMascotStatus>(second), true);
            mMascot->setRenderEnabled(true);
            mMascot->setVisible(true);
        }
        if (mCharaSprite)
            mCharaSprite->setVisible(false);
    }
    // Must come before the length is read, since it sets mLetterCount. Empty text hides the
    // balloon and leaves just the speaker, if there is one.
    _startLine(text);
    const bool saysSomething = mLetterCount > 0;
    if (mText)
        mText->setVisible(saysSomething);
    if (mBalloon)
        mBalloon->setVisible(saysSomething);
    if (!isScheduled(mPaths.scheduleKey))
        schedule(mPaths.scheduleKey, LETTER_INTERVAL, [this](float dt) { update(dt); });
    // Unlike the lower bubble, this one accepts each message, so an unknown icon does not get it
    // removed.
    return true;
}

void TutorialSpeechNodeCenter::onExitTransitionStarted()
{
    TutorialSpeechNode::onExitTransitionStarted();
    if (mMascot) {
        mMascot->unscheduleUpdate();
        mMascot->setVisible(false);
    }
}
