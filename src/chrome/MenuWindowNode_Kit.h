/*
 * Declares the building blocks of a menu window: buttons that take touches, badges and balloons
 * that decorate them, and animations that open or close content. MenuButton owns a TapButton and a
 * Badge, and PopUpMenuButton adds a Balloon and further timelines to that. Objects come from
 * create() without nodes and are bound to the layout by their setup functions afterwards. Nodes
 * and timelines of the layout are held through engine::Weak, so they stay the scene's to own,
 * while the helper objects are held through engine::Ref.
 */
#pragma once

#include "chrome/MenuWindowNode.h"
#include "ui/steps/StepMachine.h"

/// Makes a button of the layout switch scenes, or do what its owner says, under the scene's lock.
class MenuWindowNode::TapButton : public engine::Object {
public:
    static TapButton* create() { return engine::create<TapButton>(); }

    void setup(engine::Widget* button, TouchManager* lock, bool overrideAllowed, eSceneID scene, PressedFunc pressed,
               SwitchFunc switchFunc, EndFunc end);
    // Overwrites _pressed, so a callback set before is dropped, not chained. The function comes by
    // value and is moved in, which spares a copy.
    void setButtonPressedCallback(PressedFunc pressed) { _pressed = std::move(pressed); }
    void setOverrideSceneSwitchButtonPressedCallback(OverrideFunc override) { _override = std::move(override); }
    void setTouchEnabled(bool enabled);
    engine::Widget* getButton() const { return _button; }

    bool getTouchAction() const;
    void setTouchAction(bool touching);
    void touchButtonBegan(engine::Node* node);
    void touchButtonEnd(engine::Node* node);

private:
    void _onTouch(engine::Widget* sender, engine::TouchPhase phase);
    void _release();

    // Held weakly because the layout owns the widget; a caller of getButton() has to test the
    // result for null.
    engine::Weak<engine::Widget> _button;
    bool _overrideAllowed = false;
    eSceneID _scene = SCENE_NONE;
    PressedFunc _pressed;
    SwitchFunc _switch;
    // Empty until setOverrideSceneSwitchButtonPressedCallback() fills it, as setup() has no
    // parameter for it. Calling an empty std::function throws, so it needs a test before the call.
    OverrideFunc _override;
    EndFunc _end;
    TouchManager* _lock = nullptr;  // the scene's, which outlives the window
    bool _enabled = true;
};

/// A tap button with its badge and the animation that shows its content opening.
class MenuWindowNode::MenuButton : public engine::Object {
public:
    static MenuButton* create() { return engine::create<MenuButton>(); }

    // Does nothing in this class and takes no nodes; button, badge and unlock animation each have
    // a setup function of their own below.
    virtual void setup() {}
    void setupButton(engine::Widget* button, TouchManager* lock, bool overrideAllowed, eSceneID scene,
                     PressedFunc pressed, SwitchFunc switchFunc, EndFunc end);
    void setupBadge(engine::Node* node, TextFunc text);
    void setupUnlockAnimation(engine::Node* node, engine::Timeline* timeline, const std::string& displayName,
                              const std::string& unlockName, bool opened);
    void setUnlockAnimationEndCallback(std::function<void()> onEnd);
    void playUnlockAnimation();

    engine::Widget* getButton() const;
    void renewBadgeText();
    void setBadgeVisible(bool visible);
    void setTouchEnabled(bool enabled);
    void setButtonPressedCallback(PressedFunc pressed);
    void setOverrideSceneSwitchButtonPressedCallback(OverrideFunc override);

private:
    engine::Ref<TapButton> _tapButton;
    engine::Ref<Badge> _badge;
    // Timeline and node belong to the layout and may go before this object does; the two names are
    // copies of its own.
    engine::Weak<engine::Timeline> _unlockTimeline;
    std::string _displayName;
    std::string _unlockName;
    engine::Weak<engine::Node> _unlockNode;
};

/// A large button: a balloon, a picture, timelines that pulse on the beat and one that turns.
class MenuWindowNode::PopUpMenuButton : public MenuWindowNode::MenuButton {
public:
    // Hides MenuButton::create(), which would give a plain MenuButton without balloon, rhythm or
    // rotation.
    static PopUpMenuButton* create() { return engine::create<PopUpMenuButton>(); }

    void setup() override { MenuButton::setup(); }
    void setupBalloon(engine::Node* node, const std::string& text);
    void setupButtonSprite(engine::Sprite* sprite, const std::string& frameName);
    void setupRhythm(const std::vector<engine::Timeline*>& timelines);
    void setupRotationAnimation(engine::Timeline* timeline);
    void setRhythmFrameIndex(int32_t frame);
    void beginRotation();

private:
    engine::Ref<Balloon> _balloon;
    // setupRhythm() is given bare pointers; these references do not keep the timelines alive, so
    // each needs a null test before it is used.
    std::vector<engine::Weak<engine::Timeline>> _rhythmTimelines;
    engine::Weak<engine::Timeline> _rotationTimeline;
};

/// A count or a mark on a button's corner, from a function.
class MenuWindowNode::Badge : public engine::Object {
public:
    static Badge* create() { return engine::create<Badge>(); }
    ~Badge() override;

    void setup(engine::Node* node, TextFunc text);
    void renew();
    void setVisible(bool visible);

private:
    engine::Weak<engine::Node> _node;
    engine::Ref<NumberBalloonParts> _numberBalloon;
    TextFunc _text;
};

/// A speech balloon beside a button, shown while it has something to say.
class MenuWindowNode::Balloon : public engine::Object {
public:
    static constexpr const char* NODE_NAME_TEXT = "IinfoImage_0/pq_Text";

    static Balloon* create() { return engine::create<Balloon>(); }

    void setup(engine::Node* node, const std::string& text);
    void setText(const std::string& text);

private:
    engine::Weak<engine::Node> _node;
    engine::Weak<engine::Node> _text;
};

/// Opens and closes a layer of buttons, one animation at a time.
class MenuWindowNode::LayerToggleAnimation : public engine::Object {
public:
    // Unscoped, so a value converts without a cast to the int32_t keys of _animationNames and
    // _endCallbacks. eState is scoped and does not convert, which keeps a state from being used as
    // a key by mistake.
    enum eAnimation : int32_t { ANIMATION_OPEN = 0, ANIMATION_CLOSE = 1 };
    enum class eState : int32_t { Opened = 0, Closed = 1 };

    static LayerToggleAnimation* create() { return engine::create<LayerToggleAnimation>(); }

    void setup(engine::Timeline* timeline, const std::string& openName, const std::string& closeName,
               engine::Widget* swallowPanel, const std::vector<engine::Widget*>& childButtons, bool opened);
    void open();
    void close();
    void toggle();
    // True in the Opened state alone. The machine starts from Closed, so a new object answers
    // false.
    bool isOpened() const { return _state.is(eState::Opened); }
    void setupAnimationEndCallback(eAnimation animation, std::function<void()> onEnd);
    void playAnimation(eAnimation animation, bool immediate);

private:
    bool _isIdle() const;
    void _showChildren(bool visible);

    ui::StepMachine<eState> _state{eState::Closed};
    engine::Weak<engine::Timeline> _timeline;
    std::unordered_map<int32_t, std::string> _animationNames;
    std::unordered_map<int32_t, std::function<void()>> _endCallbacks;
    engine::Weak<engine::Widget> _swallowPanel;
    std::vector<engine::Weak<engine::Widget>> _childButtons;
};

/// One of several numbered pictures, or none.
class MenuWindowNode::MultiDiamondBalloon : public engine::Object {
public:
    // The number is padded to two digits: 3 gives "DiamondSellNode/pq_InfoImage03".
    static constexpr const char* NODE_NAME_NODE_ROOT_FORMAT = "DiamondSellNode/pq_InfoImage%02d";

    static MultiDiamondBalloon* create() { return engine::create<MultiDiamondBalloon>(); }

    void setup(engine::Node* node);
    void setHeight(int32_t number);
    // Counts the entries, not the highest number: pictures 1 and 3 alone give 2.
    size_t getPictureCount() const { return _pictures.size(); }

private:
    std::unordered_map<int32_t, engine::Weak<engine::Node>> _pictures;
};
