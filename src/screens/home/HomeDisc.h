#pragma once

#include "base/sound/BpmTime.h"
#include "ui/nodes/Element.h"
#include "ui/nodes/TNodeObject.h"
#include "ui/touch/ButtonGroup.h"

class CharaSprite;

namespace engine {
class Timeline;
class Widget;
}  // namespace engine

/// The turntable of the home screen: the current team stands on a tilted disc that turns by itself, brings a tapped
/// character to the front, bobs to the menu music and spins the team away when the player leaves.
///
/// Everything per character is kept by shown index, the character's place among the filled team slots, so that a
/// slot whose unit is not owned keeps its place on the disc and leaves a gap.
class HomeDisc : public TNodeObject<HomeDisc> {
public:
    static constexpr const char* CSB_FILE_NAME = "menu/03_home/ui_03_HomeDisc_1.csb";
    static constexpr const char* CSB_GLOW_LIGHT = "menu/03_home/ui_03_GlowLight.csb";
    static constexpr const char* NODE_NAME_DISC = "disc";
    static constexpr const char* NODE_NAME_CHARA = "chara_%d";
    static constexpr const char* NODE_NAME_CHARA_NODE = "CharaNode";
    static constexpr const char* NODE_NAME_CHARA_BUTTON = "pq_CharaButton";
    static constexpr const char* NODE_NAME_SPOT_LIGHT = "SpotLight";
    static constexpr const char* ANIMATION_NAME_LIGHT = "Light";
    static constexpr const char* ANIMATION_NAME_CLOSE = "close";
    static constexpr const char* MOTION_WAIT = "wait";
    static constexpr const char* MOTION_JUMP = "jump_2";

    static constexpr float TILT = -79;
    static constexpr float RADIUS = 200;
    static constexpr float AUTO_SPEED = 12;
    static constexpr float MIN_FOCUS_SPEED = 240;
    static constexpr float LONG_PRESS_SECONDS = 1.2f;
    static constexpr float IDLE_SECONDS = 10;
    static constexpr int32_t JUMP_ACTION_TAG = 100;
    /// The bob of a character lasts these frames, once a beat.
    static constexpr int32_t RHYTHM_FRAMES = 60;

    enum State : int32_t { STATE_AUTO_ROTATION, STATE_FOCUSING, STATE_RESTING };

    /// Each gets the team slot (0 to 3) of the character concerned.
    std::function<void(int32_t)> frontCharaChangedFunc;
    std::function<void(int32_t)> frontCharaLongPressFunc;
    std::function<void(int32_t)> charaTappedFunc;
    std::function<void(int32_t)> adjustCompleteFunc;
    std::function<void()> autoRotateStartFunc;
    std::function<void()> jumpEndFunc;
    /// Once for each character that has flown off, or once when there is none.
    std::function<void()> transitionEndFunc;

    static std::vector<std::string> precreateCsbFilename() { return {CSB_FILE_NAME}; }

    /// Before setup.
    void setTouchManager(TouchManager* lock) { _buttons.setTouchManager(lock); }
    void setup();

    /// One step of turning, resting and flying off; the home scene calls it every frame.
    void updateState(float dt);
    /// Keeps the bob on the beat.
    void update(float dt) override;

    void startRotation();
    /// The speech's click blocker lies over the disc and hands on a press where the front character stands, so that
    /// a resting front character can still be held. True when the press starts a long press there.
    bool pressFrontAt(engine::Vec2 point);
    /// Ends that press; true when its long press has fired.
    bool releaseFront();
    void setFocusSpeed(float speed);
    void setRotateDisc(float angle);
    void setRotateChara(float angle);

    void execNowFocusCharaJumpAnim();
    void stopAllCharaJumpAnim();
    void setRhythmAnimationFrameAndStartToNowFocusChara(int32_t frame);
    void playRhythmAnimation();
    void playTransitionAnimation();

    bool getTouchAction() const { return _buttons.getTouchAction(); }
    void setTouchAction(bool touching) { _buttons.setTouchAction(touching); }
    void touchButtonBegan(const engine::Node* node) { _buttons.touchButtonBegan(node); }
    void touchButtonEnd(const engine::Node* node) { _buttons.touchButtonEnd(node); }

    State getState() const { return _state; }
    float getAngle() const { return _angle; }
    int32_t getFrontIndex() const { return _frontIndex; }
    int32_t getShownCount() const { return _shownCount; }
    /// The team slot of each shown character.
    const std::vector<int32_t>& getSlots() const { return _slots; }
    /// Null at a shown index whose unit is not owned.
    CharaSprite* getSprite(int32_t index) const;
    engine::Node* getCharaNode(int32_t index) const;
    /// Takes the dancer at a shown index off the disc, or back onto it; its place and its touches stay.
    void setCharaShown(int32_t index, bool shown);
    /// Degrees between two shown characters; 0 on an empty disc.
    float getStep() const { return _shownCount > 0 ? 360.0f / static_cast<float>(_shownCount) : 0; }

    /// Where a character stands on the disc, from its centre, at a turn of `radians`.
    static engine::Vec2 placeOnCircle(float width, float radians);
    /// The shown index at the front at a disc angle; 0 on an empty disc.
    static int32_t frontSector(float angle, int32_t count);
    /// The local z order of the character `k` places behind the front one.
    static int32_t drawOrder(int32_t count, int32_t k);
    /// 1 at the front, 0.8 at the back.
    static float perspectiveScale(float angle, float step, int32_t index);

private:
    struct Chara {
        engine::Node* node = nullptr;  ///< "chara_%d", owned by the layout
        engine::Node* holder = nullptr;
        CharaSprite* sprite = nullptr;
        engine::Timeline* rhythm = nullptr;
        ui::Element spotlight;
    };

    void _readTempo();
    void updateDisc(float dt);
    void updateCharaDrawOrder();
    void _applyPerspective();
    void updateTransitionAnimation(float dt);
    void _onCharaTouch(engine::Widget* button, engine::TouchPhase phase);
    void _cancelLongPress();
    bool _isValidIndex(int32_t index) const { return index >= 0 && index < _shownCount; }
    int32_t _slotOf(int32_t index) const { return _isValidIndex(index) ? _slots[static_cast<size_t>(index)] : -1; }

    ButtonGroup _buttons;
    ui::Element _root;
    ui::Element _disc;
    std::vector<Chara> _charas;  ///< by shown index
    std::vector<int32_t> _slots;
    int32_t _shownCount = 0;
    int32_t _frontIndex = -1;

    State _state = STATE_AUTO_ROTATION;
    float _angle = 0;
    float _targetAngle = 90;
    float _focusSpeed = MIN_FOCUS_SPEED;
    float _idleTime = 0;
    float _longPressTime = 0;
    bool _longPressPending = false;
    bool _longPressFired = false;
    engine::Vec2 _touchBegan;
    engine::Vec2 _touchMoved;

    BpmTime _tempo;
    bool _tempoKnown = false;

    bool _transitionRunning = false;
    float _transitionOffset = 0;
    float _transitionTime = 0;
};
