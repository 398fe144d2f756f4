/*
 * Builds a ring of dancers from the current team's filled slots and drives it from two calls a
 * frame. updateState moves the disc: it turns by itself, runs to a tapped dancer, rests, and after
 * ten idle seconds turns again, until the fly-off takes over for good. update only keeps the
 * bobbing in time with the music. The angle is the shared state: it decides who is in front, the
 * draw order and the sizes. setup must run first, and callbacks receive team slots while
 * everything inside works with shown indices.
 */
#include "screens/home/HomeDisc.h"

#include "base/text/FormatText.h"
#include "data/account/AccountData.h"
#include "data/master/ConstData.h"
#include "data/master/records/UnitRecords.h"
#include "parts/dancers/CharaSprite.h"
#include "ui/Ui.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

using namespace engine;

namespace {

constexpr int32_t CACHE_PRIORITY = 1234;
constexpr float DISC_Y = 53;
constexpr float SPRITE_SCALE = 1.5f;
constexpr Vec2 SPRITE_PLACE{0, -15};
constexpr float WAIT_SPEED = 0.5f;
constexpr float BACK_SCALE = 0.8f;
constexpr int32_t SPOTLIGHT_Z = -10;
constexpr float MOVE_CANCELS_LONG_PRESS = 6;
constexpr int32_t DEFAULT_BPM = 128;

constexpr float JUMP_SECONDS = 0.5f;
constexpr float JUMP_HEIGHT = 13;
constexpr int32_t JUMP_COUNT = 2;

constexpr float TRANSITION_SPIN_SECONDS = 0.7f;
constexpr float TRANSITION_SPIN_SPEED = 900;

/// Spotlight colours by attribute: water, wind, fire, soil.
constexpr std::array<Rgb, 4> SPOTLIGHT_COLORS{Rgb{0, 157, 255}, Rgb{48, 255, 67}, Rgb{255, 94, 193}, Rgb{255, 255, 74}};

/// The integer part, taken into 0 to 359.
int32_t wrapDegrees(float degrees)
{
    // The remainder keeps the sign of its input, so a negative one needs a full turn added: -90
    // becomes 270. The fraction is cut towards zero, so -0.5 gives 0.
    int32_t wrapped = static_cast<int32_t>(degrees) % 360;
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

}  // namespace

Vec2 HomeDisc::placeOnCircle(float width, float radians)
{
    // At 0 radians the place is straight below the centre, which is the front. With -pi/2 it is
    // (width / 2 + 200, width / 2), to the right. The width serves for both axes, so the disc is
    // taken to be square.
    return {width / 2 - RADIUS * std::sin(radians), width / 2 - RADIUS * std::cos(radians)};
}

int32_t HomeDisc::frontSector(float angle, int32_t count)
{
    if (count <= 0)
        return 0;
    const float step = 360.0f / static_cast<float>(count);
    // Half a step is added so that a sector is centred on its character instead of starting there.
    // With four characters and an angle of 100, p is 145, which is not below 90 but below 180, so
    // index 1 is in front; at 330, p wraps to 15 and index 0 is.
    const int32_t p = wrapDegrees(step * 0.5f + angle);
    for (int32_t j = 0; j < count; ++j) {
        if (p < static_cast<int32_t>(step * static_cast<float>(j + 1)))
            return j;
    }
    return 0;
}

int32_t HomeDisc::drawOrder(int32_t count, int32_t k)
{
    // With four, the places right and left of the front one are equally far away and share an
    // order: 14, 13, 12, 13 for k from 0 to 3. With other counts the order just falls with k, as
    // 13, 12, 11 for three.
    static constexpr std::array<int32_t, 4> FOUR{4, 3, 2, 3};
    if (count == 4)
        return 10 + FOUR[static_cast<size_t>(k)];
    return 10 + count - k;
}

float HomeDisc::perspectiveScale(float angle, float step, int32_t index)
{
    // The angle left between this character and the front. At 90 degrees the cosine is 0, so s0 is
    // 0.5 and the scale 0.5 + 0.5 * 0.8 = 0.9, halfway between front and back.
    const int32_t e = wrapDegrees(angle - step * static_cast<float>(index));
    const float s0 = 0.5f + 0.5f * std::cos(engine::toRadians(static_cast<float>(e)));
    return s0 + (1 - s0) * BACK_SCALE;
}

CharaSprite* HomeDisc::getSprite(int32_t index) const
{
    return _isValidIndex(index) ? _charas[static_cast<size_t>(index)].sprite : nullptr;
}

Node* HomeDisc::getCharaNode(int32_t index) const
{
    return _isValidIndex(index) ? _charas[static_cast<size_t>(index)].node : nullptr;
}

void HomeDisc::setCharaShown(int32_t index, bool shown)
{
    if (Node* holder = _isValidIndex(index) ? _charas[static_cast<size_t>(index)].holder : nullptr)
        holder->setVisible(shown);
}

void HomeDisc::setup()
{
    _root = LayoutCache::createNodeAndTimeline(CSB_FILE_NAME, CACHE_PRIORITY);
    addChild(_root);
    _root.setPosition({0, DISC_Y});

    _charas.clear();
    _slots.clear();
    _buttons.clear();
    _disc = _root[NODE_NAME_DISC];
    if (auto* disc = _disc.as<Widget>())
        disc->setSwallowTouches(false);
    if (_disc)
        _disc->setRotation3D({0, 0, 0});

    AccountData* account = AccountData::getInstance();
    if (const TeamData* team = account->getCurrentTeam()) {
        // Empty slots are left out, so units 5, 0, 7, 0 give the slots 0 and 2, and the shown
        // indices 0 and 1 stand opposite each other. Without a team the list stays empty, and the
        // loop below never touches the null pointer.
        for (int32_t slot = 0; slot < TeamData::SlotCount; ++slot) {
            if (team->unit_no[static_cast<size_t>(slot)] != 0)
                _slots.push_back(slot);
        }
    }
    _shownCount = static_cast<int32_t>(_slots.size());
    // Entries start with null pointers, and the loop may leave one half filled when a unit or node
    // is not found. That is why the other methods test the pointers they use.
    _charas.resize(_slots.size());

    const TeamData* team = account->getCurrentTeam();
    const float width = _disc ? _disc->getContentSize().width : 0;
    for (int32_t j = 0; j < _shownCount; ++j) {
        Chara& chara = _charas[static_cast<size_t>(j)];
        chara.node = _disc.find(formatText(NODE_NAME_CHARA, j));
        const int32_t unitId = team->unit_no[static_cast<size_t>(_slots[static_cast<size_t>(j)])];
        const UnitData* owned = account->getUnitDataFromUBID(unitId);
        if (!owned || !chara.node)
            continue;

        // Negative, because turning the disc by a positive angle adds to this one: a turn of j
        // steps brings character j to 0, the front. frontSector counts on the same direction.
        const float a = -2 * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(_shownCount);
        chara.node->setPosition(placeOnCircle(width, a));
        chara.node->setVisible(true);
        const ui::Element node = chara.node;
        chara.holder = node[NODE_NAME_CHARA_NODE];
        chara.rhythm = node.getTimeline();

        const UnitDataBase* base = ConstData::getInstance()->getUnitBase(owned->m_unit_id);
        if (!base || !chara.holder)
            continue;  // no picture to show
        auto* button = node.find<Widget>(std::string(NODE_NAME_CHARA_NODE) + "/" + NODE_NAME_CHARA_BUTTON);
        if (button) {
            // The tag carries the shown index to _onCharaTouch, which compares it with _frontIndex
            // and works out the target angle from it.
            button->setTag(j);
            _buttons.add(button);
            button->setOnTouch([this](Widget* pressed, TouchPhase phase) { _onCharaTouch(pressed, phase); });
        }

        chara.sprite = CharaSprite::create();
        chara.sprite->setup(base->unit_id);
        chara.holder->addChild(chara.sprite);
        chara.sprite->setScale(SPRITE_SCALE);
        chara.sprite->setAnchorPoint({0, 0});
        chara.sprite->setPosition(SPRITE_PLACE);
        chara.sprite->playAnime(MOTION_WAIT, true, WAIT_SPEED);

        chara.spotlight = LayoutCache::createNodeAndTimeline(CSB_GLOW_LIGHT, CACHE_PRIORITY);
        // Attributes count from 1, the colour table from 0. Any other attribute leaves the light
        // in the colour of its layout.
        if (base->attribute >= 1 && base->attribute <= static_cast<int32_t>(SPOTLIGHT_COLORS.size()))
            chara.spotlight.setColor(SPOTLIGHT_COLORS[static_cast<size_t>(base->attribute - 1)]);
        chara.holder->addChild(chara.spotlight, SPOTLIGHT_Z, NODE_NAME_SPOT_LIGHT);
        // Stays hidden until playTransitionAnimation shows it for the fly-off.
        chara.spotlight.hide();
    }

    // One step short of a full turn, so that the first update brings character 0 to the front.
    _angle = _shownCount > 0 ? 360 - 2 * std::numbers::pi_v<float> / static_cast<float>(_shownCount) : 0;
    if (_disc)
        _disc->setRotation3D({TILT, 0, _angle});
    // A step of no time sets turns, draw order and sizes before the first frame. _frontIndex is
    // still -1 on a new disc, so this also reports the first front character, provided
    // frontCharaChangedFunc was set before setup. It leaves the disc with its own turn only; the
    // tilt is carried by _root.
    updateDisc(0);
    _root->setRotation3D({TILT, 0, 0});

    playRhythmAnimation();  // at their own pace until the music's tempo is known
    setOnEnterTransitionFinished([this] { _readTempo(); });
    scheduleUpdate();
}

void HomeDisc::_readTempo()
{
    const int32_t bpm = SoundUtils::getBgmBpm(SoundUtils::getLastedBgmPlayer(true));
    _tempo.setBpm(bpm > 0 ? bpm : DEFAULT_BPM, 4);
    _tempoKnown = true;
}

void HomeDisc::update(float)
{
    // Until _readTempo has run, the timelines go on by themselves as playRhythmAnimation started
    // them.
    if (!_tempoKnown)
        return;
    const SoundPlayer* player = SoundUtils::getLastedBgmPlayer(true);
    const double beat = _tempo.secToBeat(static_cast<double>(SoundUtils::getBgmTime(player)) / 1000);
    // Only the fraction of the beat counts: beat 10.5 gives 0.5 * 59, so frame 29. Setting the
    // frame anew from the music's time on each call keeps the dancers together and stops them from
    // drifting off the beat.
    const auto frame = static_cast<int32_t>((beat - std::floor(beat)) * (RHYTHM_FRAMES - 1));
    for (const Chara& chara : _charas) {
        if (chara.rhythm)
            chara.rhythm->playRange({0, RHYTHM_FRAMES}, frame, true);
    }
}

void HomeDisc::updateState(float dt)
{
    // Nothing in this class clears the flag, so once the fly-off has begun, neither normal turning
    // nor the idle and long press times below run again.
    if (_transitionRunning)
        return updateTransitionAnimation(dt);
    if (_state != STATE_RESTING)
        return updateDisc(dt);

    if (_longPressPending) {
        if (_longPressTime + dt > LONG_PRESS_SECONDS) {
            // Cleared before the callback, so one press fires once. _longPressFired stays set for
            // releaseFront to report.
            _cancelLongPress();
            _longPressFired = true;
            if (frontCharaLongPressFunc)
                frontCharaLongPressFunc(_slotOf(_frontIndex));
        } else {
            _longPressTime += dt;
        }
    }
    // Counts only while resting, so the time spent turning to a tapped character is not part of
    // the ten seconds.
    _idleTime += dt;
    if (_idleTime >= IDLE_SECONDS) {
        startRotation();
        if (autoRotateStartFunc)
            autoRotateStartFunc();
    }
}

void HomeDisc::startRotation()
{
    _state = STATE_AUTO_ROTATION;
    _idleTime = 0;
}

bool HomeDisc::pressFrontAt(Vec2 point)
{
    // Cleared before any early return, so that releaseFront cannot report a long press left over
    // from an earlier touch.
    _longPressFired = false;
    if (_state != STATE_RESTING || _longPressPending || !_isValidIndex(_frontIndex))
        return false;
    const Node* node = _charas[static_cast<size_t>(_frontIndex)].node;
    const auto* button =
        node ? node->tryFind<Widget>(std::string(NODE_NAME_CHARA_NODE) + "/" + NODE_NAME_CHARA_BUTTON) : nullptr;
    if (!button || !button->hitTest(point))
        return false;
    _longPressTime = 0;
    _longPressPending = true;
    return true;
}

bool HomeDisc::releaseFront()
{
    _cancelLongPress();
    // Reads and clears in one go; a second release without a new long press gives false.
    return std::exchange(_longPressFired, false);
}

void HomeDisc::setFocusSpeed(float speed)
{
    // The lower limit matters for turns shorter than one step. With four characters, going from 80
    // to 91 asks for 11 / 90 * 240, about 29 degrees a second, and is raised to 240.
    _focusSpeed = std::max(MIN_FOCUS_SPEED, speed);
}

void HomeDisc::updateDisc(float dt)
{
    // Happens when the character already brought to the front is tapped again: the same formula
    // gives the same target, so there is no way to go. The disc rests again without calling
    // adjustCompleteFunc.
    if (_state == STATE_FOCUSING && _angle == _targetAngle) {
        _state = STATE_RESTING;
        return;
    }
    _angle += dt * (_state == STATE_AUTO_ROTATION ? AUTO_SPEED : _focusSpeed);
    if (_angle > 360)
        _angle -= 360;
    // Stopping exactly on the target is what makes the comparisons for equality in this method
    // work.
    if (_state == STATE_FOCUSING)
        _angle = std::min(_angle, _targetAngle);

    // _angle must already be advanced here, since the draw order is worked out from it. The front
    // index is then up to date before adjustCompleteFunc is told about it below.
    setRotateChara(_angle);
    updateCharaDrawOrder();
    setRotateDisc(_angle);

    if (_state == STATE_FOCUSING && _angle == _targetAngle) {
        // Set before the callback, so that the callback finds a resting disc and a startRotation
        // called from it is not overwritten.
        _state = STATE_RESTING;
        if (adjustCompleteFunc)
            adjustCompleteFunc(_slotOf(_frontIndex));
    }
}

void HomeDisc::setRotateChara(float angle)
{
    for (const Chara& chara : _charas) {
        // Takes back the tilt of _root and the turn of the disc, so that the characters stay
        // upright and face the viewer wherever they stand.
        if (chara.node)
            chara.node->setRotation3D({-TILT, 0, -angle});
    }
}

void HomeDisc::setRotateDisc(float angle)
{
    // Changes the disc and the sizes only. Whoever turns to a really different angle must also
    // call setRotateChara, or the characters lean with the disc.
    _angle = angle;
    if (_disc)
        _disc->setRotation3D({0, 0, angle});
    _applyPerspective();
}

void HomeDisc::_applyPerspective()
{
    // During the fly-off the characters keep their places on screen while the angle races on, so
    // sizes taken from the angle would be wrong for them.
    if (_transitionRunning)
        return;
    for (int32_t i = 0; i < _shownCount; ++i) {
        const Chara& chara = _charas[static_cast<size_t>(i)];
        // setup creates a sprite only after finding both node and holder, so a sprite that is not
        // null vouches for the other two.
        if (!chara.sprite)
            continue;
        const float scale = perspectiveScale(_angle, getStep(), i);
        chara.node->setScale(scale);
        if (chara.spotlight)
            chara.spotlight->setScaleY(scale);
    }
}

void HomeDisc::updateCharaDrawOrder()
{
    if (_shownCount == 0)
        return;
    const int32_t front = frontSector(_angle, _shownCount);
    for (int32_t k = 0; k < _shownCount; ++k) {
        // Counts on from the front and wraps round: with three characters and 2 in front, the
        // order is 2, 0, 1.
        if (Node* node = _charas[static_cast<size_t>((front + k) % _shownCount)].node)
            node->setLocalZOrder(drawOrder(_shownCount, k));
    }
    if (front != _frontIndex) {
        _frontIndex = front;
        if (frontCharaChangedFunc)
            frontCharaChangedFunc(_slotOf(front));
    }
}

void HomeDisc::_onCharaTouch(Widget* button, TouchPhase phase)
{
    const int32_t tag = button->getTag();
    switch (phase) {
    case TouchPhase::Began:
        touchButtonBegan(button);
        // Only the front character of a resting disc can be held; a press on another one can only
        // become a tap.
        if (_state == STATE_RESTING && !_longPressPending && tag == _frontIndex) {
            _longPressTime = 0;
            _longPressPending = true;
        }
        return;
    case TouchPhase::Moved:
        _touchBegan = button->getTouchBeganPosition();
        _touchMoved = button->getTouchMovePosition();
        // The distance is cut to whole units before comparing, so 6.9 still counts as holding
        // still and 7 ends the long press. Either axis is enough.
        if (std::abs(static_cast<int32_t>(_touchMoved.x - _touchBegan.x)) > MOVE_CANCELS_LONG_PRESS ||
            std::abs(static_cast<int32_t>(_touchMoved.y - _touchBegan.y)) > MOVE_CANCELS_LONG_PRESS)
            _cancelLongPress();
        return;
    case TouchPhase::Ended:
        // Taps during a running turn are ignored, so its target cannot change halfway; a disc
        // turning by itself can be caught.
        if (_state != STATE_FOCUSING && getTouchAction() && _isValidIndex(tag)) {
            SoundUtils::playSe(SE_SYS_DISC_TAP);
            _state = STATE_FOCUSING;
            const float step = getStep();
            _targetAngle = step * static_cast<float>(tag) + 1;  // a degree past, so that the front is settled
            // With four characters, at 300 and with character 1 tapped, the target is 91; the
            // angle becomes -60, the same position, and the disc runs 151 degrees forward.
            // wrapDegrees copes with the negative angle meanwhile.
            if (_angle > _targetAngle)
                setRotateDisc(_angle - 360);  // always forward
            // A turn takes as long as one step at the least speed, however far it goes.
            setFocusSpeed((_targetAngle - _angle) / step * MIN_FOCUS_SPEED);
            if (charaTappedFunc)
                charaTappedFunc(_slotOf(tag));
            _idleTime = 0;
        }
        touchButtonEnd(button);
        _cancelLongPress();
        return;
    case TouchPhase::Cancelled: touchButtonEnd(button); return;
    }
}

void HomeDisc::_cancelLongPress()
{
    _longPressTime = 0;
    _longPressPending = false;
}

void HomeDisc::execNowFocusCharaJumpAnim()
{
    if (!_isValidIndex(_frontIndex))
        return;
    const Chara& chara = _charas[static_cast<size_t>(_frontIndex)];
    if (chara.rhythm)
        chara.rhythm->pause();
    if (!chara.sprite)
        return;
    chara.holder->setScale(1);
    chara.sprite->playAnime(MOTION_JUMP, true, 1);
    CharaSprite* sprite = chara.sprite;
    // Two hops on the spot within half a second. The tag lets stopAllCharaJumpAnim find this
    // action among others.
    sprite->runAction(act::tagged(
        JUMP_ACTION_TAG, act::sequence(act::jumpBy(JUMP_SECONDS, {0, 0}, JUMP_HEIGHT, JUMP_COUNT), [this, sprite] {
            sprite->playAnime(MOTION_WAIT, true, WAIT_SPEED);
            if (jumpEndFunc)
                jumpEndFunc();
        })));
}

void HomeDisc::stopAllCharaJumpAnim()
{
    for (const Chara& chara : _charas) {
        if (!chara.sprite)
            continue;
        // Stopping the action also drops its last step, so jumpEndFunc is not called for a jump
        // cut short. The sprite may hang in mid-air at that moment, hence the position set next.
        chara.sprite->stopActionByTag(JUMP_ACTION_TAG);
        chara.sprite->setPosition(SPRITE_PLACE);
        chara.sprite->playAnime(MOTION_WAIT, true, WAIT_SPEED);
    }
}

void HomeDisc::setRhythmAnimationFrameAndStartToNowFocusChara(int32_t frame)
{
    if (!_isValidIndex(_frontIndex))
        return;
    if (Timeline* rhythm = _charas[static_cast<size_t>(_frontIndex)].rhythm)
        rhythm->playRange({0, RHYTHM_FRAMES}, std::clamp(frame, 0, RHYTHM_FRAMES), true);
}

void HomeDisc::playRhythmAnimation()
{
    for (const Chara& chara : _charas) {
        if (chara.rhythm)
            chara.rhythm->playRange({0, RHYTHM_FRAMES}, 0, true);
    }
}

void HomeDisc::playTransitionAnimation()
{
    _transitionRunning = true;
    // Jumps end first, so that the dancers take off from their proper place and no hop mixes with
    // the flight.
    stopAllCharaJumpAnim();
    _transitionOffset = 0;

    bool anyFlies = false;
    for (int32_t i = 0; i < _shownCount; ++i) {
        Chara& chara = _charas[static_cast<size_t>(i)];
        if (!chara.sprite)
            continue;
        // The take-off sounds once, with the first to fly, also when the first slot holds nobody to show.
        if (!std::exchange(anyFlies, true))
            SoundUtils::playSe(SE_SYS_SYUTUZIN);
        chara.spotlight.show();
        if (Timeline* light = chara.spotlight.getTimeline()) {
            light->setSpeed(1);
            light->play(ANIMATION_NAME_LIGHT);
        }
        chara.holder->stopAllActions();
        chara.holder->setScale(1);
        if (chara.rhythm)
            chara.rhythm->pause();
        chara.sprite->playAnime(MOTION_WAIT, true, 1);
        chara.sprite->playAnime(MOTION_JUMP, true, 1);
        // Copied for the steps below, which run long after this pass of the loop is over.
        CharaSprite* sprite = chara.sprite;
        const ui::Element spotlight = chara.spotlight;
        // A squash, a stretch and a shot upwards. The scales multiply what is there: 1.5 becomes
        // 1.95 wide and 1.2 high, then 1.365 and 1.56. The light closes after about 0.35 seconds,
        // and the end is reported after about 0.75, just past the 0.7 seconds of the disc's spin.
        sprite->runAction(act::sequence(
            act::scaleBy(0.07f, 1.3f, 0.8f), act::scaleBy(0.07f, 0.7f, 1.3f), act::moveBy(0.157f, {0, 1200}),
            act::delay(0.05f),
            [sprite, spotlight] {
                sprite->playAnime(MOTION_JUMP, true, 1);
                if (Timeline* light = spotlight.getTimeline()) {
                    light->setSpeed(1);
                    light->play(ANIMATION_NAME_CLOSE);
                }
            },
            act::delay(0.4f),
            [this] {
                if (transitionEndFunc)
                    transitionEndFunc();
            }));
    }
    // With nobody to fly off, the scene would wait for ever.
    if (!anyFlies && transitionEndFunc)
        transitionEndFunc();
}

void HomeDisc::updateTransitionAnimation(float dt)
{
    // 0.7 seconds at 900 degrees make about 630 degrees, one and three quarter turns. After that
    // the angle stands still and the lines below repeat the same placement.
    if (_transitionTime < TRANSITION_SPIN_SECONDS) {
        _transitionTime += dt;
        _angle += dt * TRANSITION_SPIN_SPEED;
        if (_angle > 360)
            _angle -= 360;
        // Runs against the angle by the same amount. Moving the characters back along the circle
        // as the disc turns forward keeps them where they stood on screen, so the disc spins
        // beneath them and they fly straight up.
        _transitionOffset -= dt * TRANSITION_SPIN_SPEED;
    }
    setRotateChara(_angle);
    if (_shownCount > 0 && _disc) {
        const float width = _disc->getContentSize().width;
        for (int32_t i = 0; i < _shownCount; ++i) {
            if (Node* node = _charas[static_cast<size_t>(i)].node) {
                const float a = engine::toRadians(_transitionOffset) -
                                2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(_shownCount);
                node->setPosition(placeOnCircle(width, a));
            }
        }
    }
    setRotateDisc(_angle);
}
