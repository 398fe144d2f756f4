/*
 * Plays an enemy's motions and moves the booth and speakers around it. setup builds the layout,
 * finds its parts and chains the motions, so that short ones end in an idle loop. playAnime is
 * where the motion state changes; that state decides whether a hit may interrupt and whether the
 * body bounces. Shakes run apart from motions: callers set bits, and update starts or stops the
 * matching shakes.
 */
#include "screens/battle/chara/EnemyCharaSprite.h"

#include "base/text/FormatText.h"
#include "battle/engine/controller/StageController.h"
#include "ui/actions/ShakeAction.h"

#include <array>

using namespace engine;

namespace {

constexpr int32_t PAUSED_BY_SKILLS_TAG = 10000;
constexpr int32_t DAMAGE_LEVELS = 5;
constexpr float OUTLINE_WIDTH = 1;
constexpr float SHAKE_SECONDS = 1;
constexpr Vec2 SPEAKER_SHAKE{5, 5};
constexpr Vec2 BOOTH_SHAKE{3, 2};
constexpr float SPEAKER_PULSE = 0.2f;

bool startsWith(const std::string& text, std::string_view prefix)
{
    return text.starts_with(prefix);
}

}  // namespace

bool EnemyCharaSprite::init()
{
    mMotionEnabled = false;
    mMotionState = MotionState::Initial;
    mHoldsSkillPose = false;
    mDamageLevel = 0;
    mShownDamageEffect = mDamageEffect = 0;
    mBackSprite = mCharaTop = mSpeakerL = mSpeakerR = mBooth = {};
    return StageCharaSpriteBase::init();
}

void EnemyCharaSprite::setup(StageController* controller, int32_t unitId, eColorIndex boothColor,
                             const std::string& layout)
{
    mController = controller;
    mColorIndex = boothColor;
    // The layout has to exist before _prepareBooth looks up its parts.
    CharaSprite::setup(unitId, layout);
    _prepareBooth(boothColor);
}

void EnemyCharaSprite::_prepareBooth(eColorIndex color)
{
    mMotionName.clear();
    // Drops the parts of an earlier layout; without a new one they stay empty, and the shakes and
    // speaker pulse skip them.
    mBackSprite = mCharaTop = mSpeakerL = mSpeakerR = mBooth = {};
    // The requested bits in mDamageEffect are kept, so update sees a difference and starts those
    // shakes again on the new parts.
    mShownDamageEffect = 0;
    if (mCsbNode) {
        mCharaTop = mCsbNode->tryFind("//pq_chara_top");
        const int32_t index = static_cast<int32_t>(color);
        // Colour index 3 looks for 05_ui03_001.png and 05_ui03_002.png. If a frame is not found,
        // the layout's own picture stays.
        for (const auto& [path, picture] : {std::pair{"//booth", "stage/parts/05_ui%02d_001.png"},
                                            std::pair{"//booth_back", "stage/parts/05_ui%02d_002.png"}})
            if (auto* sprite = mCsbNode->tryFind<Sprite>(path))
                if (SpriteFrame* frame = spriteFrames().find(formatText(picture, index)))
                    sprite->setFrame(frame);
        mSpeakerL = mCsbNode->tryFind("Node/speaker/l/pq");
        mSpeakerR = mCsbNode->tryFind("Node/speaker/r/pq");
        mBooth = mCsbNode->tryFind("Node/pq_booth");
        mBackSprite = mCsbNode->tryFind<Sprite>("//pq_back");
        for (auto [element, home] :
             {std::pair{&mSpeakerL, &mSpeakerLHome}, {&mSpeakerR, &mSpeakerRHome}, {&mBooth, &mBoothHome}})
            if (Node* node = element->get()) {
                node->setTag(PAUSED_BY_SKILLS_TAG);
                *home = node->getPosition();
            }
    }
    prepareEffects();
    _chainMotions();
    playAnime("init", false);
}

void EnemyCharaSprite::_chainMotions()
{
    Timeline* timeline = getTimeline();
    if (!timeline)
        return;
    std::vector<std::string> toIdle{"in", "skill_start", "skill_end"};
    // Each level that setDamageMotion can choose needs its ending here, or the enemy would not go
    // back to idle after the hit.
    for (int32_t level = 1; level <= DAMAGE_LEVELS; ++level) {
        toIdle.push_back("damage" + std::to_string(level));
        toIdle.push_back("skill_damage" + std::to_string(level));
    }
    for (const std::string& motion : toIdle)
        timeline->setOnEnd(motion, guarded(this, [this] { setIdleMotion(); }));
    timeline->setOnEnd("dead", guarded(this, [this] { playAnime("init", false); }));
}

EnemyCharaSprite::MotionState EnemyCharaSprite::_getStateOf(const std::string& motion)
{
    // Since skill_end already counts as idle, a hit may interrupt it, while skill_start and
    // skill_loop hold out against hits.
    if (motion == "loop" || motion == "skill_end")
        return MotionState::Idle;
    if (motion == "skill_loop" || motion == "skill_start")
        return MotionState::Skill;
    if (startsWith(motion, "damage") || startsWith(motion, "skill_damage"))
        return MotionState::Damage;
    if (motion == "init")
        return MotionState::Initial;
    return MotionState::Other;
}

bool EnemyCharaSprite::playAnime(const std::string& motion, bool loop, float speed)
{
    Timeline* timeline = getTimeline();
    if (!timeline)
        return false;
    mMotionName = motion;
    timeline->setSpeed(speed);
    timeline->play(motion, loop);
    mMotionState = _getStateOf(motion);
    if (mMotionState == MotionState::Damage) {
        mFrameChangeRate = 100;
    } else {
        // Any motion other than damage forgets the last hit, so the next one plays however small
        // it is.
        mDamageLevel = 0;
        mFrameChangeRate = DEFAULT_FRAME_CHANGE_RATE;
    }
    return true;
}

void EnemyCharaSprite::setIdleMotion()
{
    // The end callbacks come here too, so with motions switched off a finished motion is not
    // followed by a loop.
    if (mMotionEnabled)
        playAnime(mHoldsSkillPose ? "skill_loop" : "loop", true);
}

void EnemyCharaSprite::startSkillMotion()
{
    if (!mMotionEnabled || mHoldsSkillPose)
        return;
    // Set before playing, because the end of skill_start asks setIdleMotion for a loop and must
    // get skill_loop.
    mHoldsSkillPose = true;
    playAnime("skill_start", false);
}

void EnemyCharaSprite::endSkillMotion()
{
    if (!mMotionEnabled || !mHoldsSkillPose)
        return;
    mHoldsSkillPose = false;
    playAnime("skill_end", false);
}

void EnemyCharaSprite::setDamageMotion(int64_t damage)
{
    if (!mMotionEnabled)
        return;
    const StageTeamData* team = mController ? mController->getEnemyTeam() : nullptr;
    // A team without hit points takes every hit as a small one.
    const double maxHp = team && team->maxHp > 0 ? team->maxHp : 0;
    const double share = maxHp > 0 ? static_cast<double>(damage) / maxHp * 100 : 0;
    // Absolute damage separates levels 1 and 2 (10 gives 1, 11 gives 2); the share of maximum
    // health then overrides it. Of 1000 hit points, 20 lost gives level 3, 50 level 4 and 100
    // level 5.
    int32_t level = damage < 11 ? 1 : 2;
    if (share >= 10)
        level = 5;
    else if (share >= 5)
        level = 4;
    else if (share >= 2)
        level = 3;

    // While level 4 plays, a level 3 hit is dropped and another level 4 starts the motion again.
    if (mMotionState == MotionState::Skill || (mMotionState == MotionState::Damage && level < mDamageLevel))
        return;
    // Stored before playAnime, which keeps the level for damage motions and clears it for others.
    mDamageLevel = level;
    playAnime((mHoldsSkillPose ? "skill_damage" : "damage") + std::to_string(level), false);
}

void EnemyCharaSprite::_updateShakes()
{
    const std::array<std::tuple<int32_t, Node*, Vec2, Vec2>, 3> parts{{
        {SHAKE_LEFT_SPEAKER, mSpeakerL.get(), mSpeakerLHome, SPEAKER_SHAKE},
        {SHAKE_RIGHT_SPEAKER, mSpeakerR.get(), mSpeakerRHome, SPEAKER_SHAKE},
        {SHAKE_BOOTH, mBooth.get(), mBoothHome, BOOTH_SHAKE},
    }};
    for (const auto& [bit, node, home, amplitude] : parts) {
        // The exclusive or picks the bits that changed: with 1 shown and 5 requested only the
        // booth, bit 4, is touched and the left speaker shakes on undisturbed.
        if (((mDamageEffect ^ mShownDamageEffect) & bit) == 0 || !node)
            continue;
        node->stopAllActions();
        // A speaker may be caught in the middle of its pulse, which pauses during the shake.
        if (bit != SHAKE_BOOTH)
            node->setScale(1);
        // A stopped shake can leave the part off its place, so it goes home before a new shake
        // begins as well.
        node->setPosition(home);
        if (mDamageEffect & bit)
            node->runAction(act::forever(ShakeAction::create(SHAKE_SECONDS, amplitude)));
    }
    mShownDamageEffect = mDamageEffect;
}

void EnemyCharaSprite::update(float dt)
{
    CharaSprite::update(dt);
    // Runs before the speaker pulse below, which reads the bits recorded here.
    _updateShakes();

    showEffects(OUTLINE_WIDTH);
    if (isShown(EFFECT_OUTLINE))
        setOutlineColor({1, 1, 1 - 0.5f * getPulsePhase(), 1});

    // In other states the scale goes back to 1, so that a bounce cut short does not leave the body
    // stretched.
    const bool bounces = mMotionState == MotionState::Idle || mMotionState == MotionState::Skill;
    for (Node* node : {mCharaTop.get(), mBackSprite.get()}) {
        if (bounces)
            bounce(node);
        else if (node)
            node->setScale(1);
    }

    // A beat fraction of 0.5 gives a scale of 0.9.
    const float pulse = 1 - SPEAKER_PULSE * getBeatFraction();
    for (auto [node, bit, home] : {std::tuple{mSpeakerL.get(), SHAKE_LEFT_SPEAKER, mSpeakerLHome},
                                   std::tuple{mSpeakerR.get(), SHAKE_RIGHT_SPEAKER, mSpeakerRHome}})
        if (node && (mShownDamageEffect & bit) == 0) {
            node->setScale(pulse);
            node->setPosition(home);
        }
}
