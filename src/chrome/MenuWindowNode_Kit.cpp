/*
 * Implements the parts a menu button is built from: touch handling, badge, unlock animation, text
 * balloon, and the open and close animation of a button layer. MenuButton owns a TapButton and a
 * Badge and forwards calls to them, doing nothing for a part that was not set up. The parts look
 * up their nodes, widgets and timelines through members that are checked for null at use, so setup
 * has to run before the other calls have an effect. LayerToggleAnimation also keeps a state, which
 * it changes when an animation starts, not when it ends.
 */
#include "chrome/MenuWindowNode_Kit.h"

#include "base/text/FormatText.h"
#include "engine/app/Director.h"
#include "ui/Ui.h"
#include "ui/widgets/NumberBalloonParts.h"

using namespace engine;

// The tap button

void MenuWindowNode::TapButton::setup(Widget* button, TouchManager* lock, bool overrideAllowed, eSceneID scene,
                                      PressedFunc pressed, SwitchFunc switchFunc, EndFunc end)
{
    if (!button)
        return;
    _button = button;
    _lock = lock;
    _overrideAllowed = overrideAllowed;
    _scene = scene;
    _pressed = std::move(pressed);
    _switch = std::move(switchFunc);
    _end = std::move(end);
    // The handler holds a weak reference, so the widget does not keep this object alive and a
    // touch after its destruction does nothing.
    button->setOnTouch([self = Weak<TapButton>(this)](Widget* sender, TouchPhase phase) {
        if (TapButton* tap = self)
            tap->_onTouch(sender, phase);
    });
}

void MenuWindowNode::TapButton::setTouchEnabled(bool enabled)
{
    // The flag is kept here as well as on the widget because _onTouch reads it, which covers a
    // touch already in progress when the button is disabled.
    _enabled = enabled;
    if (Widget* button = _button)
        button->setTouchEnabled(enabled);
}

bool MenuWindowNode::TapButton::getTouchAction() const
{
    // Without a lock this reports no touch, so the button works on its own.
    return _lock && _lock->getIsTouch();
}

void MenuWindowNode::TapButton::setTouchAction(bool touching)
{
    if (_lock)
        _lock->setIsTouch(touching);
}

void MenuWindowNode::TapButton::touchButtonBegan(Node* node)
{
    if (_lock)
        _lock->touchButtonBegin(node);
}

void MenuWindowNode::TapButton::touchButtonEnd(Node* node)
{
    if (_lock)
        _lock->touchButtonEnd(node);
}

void MenuWindowNode::TapButton::_onTouch(Widget* sender, TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began:
        // A new touch is not registered while the shared lock reports one, which may come from
        // another button using the same lock.
        if (!getTouchAction() && _enabled)
            touchButtonBegan(sender);
        return;
    case TouchPhase::Moved: return;
    case TouchPhase::Cancelled: return touchButtonEnd(sender);
    case TouchPhase::Ended:
        // The lock is told about the end before the action runs, and also when the button was
        // disabled during the touch. Otherwise it could go on reporting a touch and block the
        // other buttons.
        touchButtonEnd(sender);
        if (_enabled)
            _release();
        return;
    }
}

void MenuWindowNode::TapButton::_release()
{
    // What runs may replace the scene or these very functions, so it runs on copies and with this kept alive.
    const Ref<TapButton> keep(this);
    const EndFunc end = _end;
    // At most one route runs. An allowed override comes first and receives the scene and both
    // functions, so it decides what happens to them. Next comes the pressed function, which is
    // handed the switch function and must call it itself if the scene is to change. With neither,
    // the scene's values are packed into an intent and the switch is called directly. The end
    // function follows whichever route was taken, even none.
    if (_override && _overrideAllowed) {
        _override(_scene, _pressed, _switch);
    } else if (_pressed) {
        _pressed(_switch);
    } else if (_switch) {
        Intent intent;
        MenuWindowNode::getValueMap(_scene, &intent);
        _switch(&intent);
    }
    if (end)
        end();
}

// The menu button

void MenuWindowNode::MenuButton::setupButton(Widget* button, TouchManager* lock, bool overrideAllowed, eSceneID scene,
                                             PressedFunc pressed, SwitchFunc switchFunc, EndFunc end)
{
    // With a null button no TapButton is created, so getButton returns null and the later setters
    // do nothing.
    if (!button)
        return;
    _tapButton = TapButton::create();
    _tapButton->setup(button, lock, overrideAllowed, scene, std::move(pressed), std::move(switchFunc), std::move(end));
}

// The text function is called during this setup, so the data it reads must already be available.
void MenuWindowNode::MenuButton::setupBadge(Node* node, TextFunc text)
{
    _badge = Badge::create();
    _badge->setup(node, std::move(text));
}

void MenuWindowNode::MenuButton::setupUnlockAnimation(Node* node, Timeline* timeline, const std::string& displayName,
                                                      const std::string& unlockName, bool opened)
{
    if (!node)
        return;
    _unlockNode = node;
    _unlockTimeline = timeline;
    _displayName = displayName;
    _unlockName = unlockName;
    // A locked entry starts hidden and is revealed by playUnlockAnimation. An opened one is shown
    // at once, with its display animation if it has one.
    node->setVisible(opened);
    if (opened && timeline && !displayName.empty())
        timeline->play(displayName);
}

void MenuWindowNode::MenuButton::setUnlockAnimationEndCallback(std::function<void()> onEnd)
{
    // Needs setupUnlockAnimation first, since the timeline and name come from there. Without them
    // onEnd is dropped.
    if (Timeline* timeline = _unlockTimeline; timeline && !_unlockName.empty())
        timeline->setOnEnd(_unlockName, std::move(onEnd));
}

void MenuWindowNode::MenuButton::playUnlockAnimation()
{
    Timeline* timeline = _unlockTimeline;
    if (!timeline || _unlockName.empty())
        return;
    // The node was hidden if the entry was set up as locked, so it must be shown for the animation
    // to be seen.
    if (Node* node = _unlockNode)
        node->setVisible(true);
    timeline->play(_unlockName);
}

Widget* MenuWindowNode::MenuButton::getButton() const
{
    return _tapButton ? _tapButton->getButton() : nullptr;
}

void MenuWindowNode::MenuButton::renewBadgeText()
{
    if (_badge)
        _badge->renew();
}

void MenuWindowNode::MenuButton::setBadgeVisible(bool visible)
{
    if (_badge)
        _badge->setVisible(visible);
}

void MenuWindowNode::MenuButton::setTouchEnabled(bool enabled)
{
    if (_tapButton)
        _tapButton->setTouchEnabled(enabled);
}

void MenuWindowNode::MenuButton::setButtonPressedCallback(PressedFunc pressed)
{
    if (_tapButton)
        _tapButton->setButtonPressedCallback(std::move(pressed));
}

void MenuWindowNode::MenuButton::setOverrideSceneSwitchButtonPressedCallback(OverrideFunc override)
{
    if (_tapButton)
        _tapButton->setOverrideSceneSwitchButtonPressedCallback(std::move(override));
}

// The pop-up button

void MenuWindowNode::PopUpMenuButton::setupBalloon(Node* node, const std::string& text)
{
    _balloon = Balloon::create();
    _balloon->setup(node, text);
}

void MenuWindowNode::PopUpMenuButton::setupButtonSprite(Sprite* sprite, const std::string& frameName)
{
    if (!sprite)
        return;
    sprite->setPicture(frameName);
}

void MenuWindowNode::PopUpMenuButton::setupRhythm(const std::vector<Timeline*>& timelines)
{
    _rhythmTimelines.assign(timelines.begin(), timelines.end());
}

void MenuWindowNode::PopUpMenuButton::setupRotationAnimation(Timeline* timeline)
{
    if (timeline)
        _rotationTimeline = timeline;
}

// Puts all rhythm timelines on the same frame and holds them there, so they move in step as the
// caller passes new frames.
void MenuWindowNode::PopUpMenuButton::setRhythmFrameIndex(int32_t frame)
{
    for (Timeline* timeline : _rhythmTimelines) {
        if (timeline)
            timeline->pauseAt(frame);
    }
}

void MenuWindowNode::PopUpMenuButton::beginRotation()
{
    if (Timeline* timeline = _rotationTimeline)
        timeline->playFrom(0, true);
}

// The badge

MenuWindowNode::Badge::~Badge() = default;

void MenuWindowNode::Badge::setup(Node* node, TextFunc text)
{
    _node = node;
    _text = std::move(text);
    _numberBalloon = NumberBalloonParts::create();
    _numberBalloon->initSetup(node, 0);
    // Fills in the first text. This has to follow the creation of _numberBalloon, because renew
    // does nothing without it.
    renew();
}

// Asks the text function again each time instead of storing a string. A missing function counts as
// empty text.
void MenuWindowNode::Badge::renew()
{
    if (_numberBalloon)
        _numberBalloon->setBalloonText(_text ? _text() : std::string());
}

void MenuWindowNode::Badge::setVisible(bool visible)
{
    if (Node* node = _node)
        node->setVisible(visible);
}

// The balloon

void MenuWindowNode::Balloon::setup(Node* node, const std::string& text)
{
    if (!node)
        return;
    _node = node;
    _text = node->find(NODE_NAME_TEXT);
    setText(text);
}

void MenuWindowNode::Balloon::setText(const std::string& text)
{
    Node* node = _node;
    if (!node || !_text.get())
        return;
    // Empty text hides the whole balloon and leaves the old string in place, unseen until a new
    // text replaces it.
    node->setVisible(!text.empty());
    if (!text.empty())
        ui::Element(_text.get()).setText(text);
}

// The layer toggle

void MenuWindowNode::LayerToggleAnimation::setup(Timeline* timeline, const std::string& openName,
                                                 const std::string& closeName, Widget* swallowPanel,
                                                 const std::vector<Widget*>& childButtons, bool opened)
{
    if (!timeline)
        return;
    _timeline = timeline;
    _swallowPanel = swallowPanel;
    _childButtons.assign(childButtons.begin(), childButtons.end());
    // The names must be in place before the end callbacks are registered, and those before
    // playAnimation, which looks up both.
    _animationNames = {{ANIMATION_OPEN, openName}, {ANIMATION_CLOSE, closeName}};
    setupAnimationEndCallback(ANIMATION_OPEN, guarded(this, [this] { _showChildren(true); }));
    setupAnimationEndCallback(ANIMATION_CLOSE, guarded(this, [this] {
                                  if (Widget* panel = _swallowPanel)
                                      panel->setTouchEnabled(false);
                              }));
    // The starting state is reached without playing: the immediate call jumps to the last frame
    // and runs the end callback. For an opened layer that shows the children. For a closed one it
    // turns off the panel's touch, so the children are hidden separately below.
    _state.set(opened ? eState::Opened : eState::Closed);
    playAnimation(opened ? ANIMATION_OPEN : ANIMATION_CLOSE, true);
    if (!opened)
        _showChildren(false);
}

void MenuWindowNode::LayerToggleAnimation::open()
{
    // Calls during a running animation are ignored, not queued. The same test guards close, so a
    // second toggle in mid-animation has no effect.
    if (!_isIdle() || _state.is(eState::Opened))
        return;
    // The panel takes touches from the start of opening, while the children appear at the end of
    // the animation. Closing mirrors this: the children vanish first and the panel is turned off
    // last.
    if (Widget* panel = _swallowPanel)
        panel->setTouchEnabled(true);
    playAnimation(ANIMATION_OPEN, false);
    _state.set(eState::Opened);
}

void MenuWindowNode::LayerToggleAnimation::close()
{
    if (!_isIdle() || _state.is(eState::Closed))
        return;
    _showChildren(false);
    playAnimation(ANIMATION_CLOSE, false);
    _state.set(eState::Closed);
}

void MenuWindowNode::LayerToggleAnimation::toggle()
{
    if (_state.is(eState::Opened))
        close();
    else
        open();
}

void MenuWindowNode::LayerToggleAnimation::setupAnimationEndCallback(eAnimation animation, std::function<void()> onEnd)
{
    Timeline* timeline = _timeline;
    const auto name = _animationNames.find(animation);
    if (!timeline || name == _animationNames.end())
        return;
    // A copy is kept because an immediate play calls it by hand. Setting another callback for the
    // same animation replaces the one stored by setup, including its work on the children or the
    // panel.
    _endCallbacks[animation] = onEnd;
    timeline->setOnEnd(name->second, std::move(onEnd));
}

void MenuWindowNode::LayerToggleAnimation::playAnimation(eAnimation animation, bool immediate)
{
    Timeline* timeline = _timeline;
    const auto name = _animationNames.find(animation);
    if (!timeline || name == _animationNames.end())
        return;
    if (!immediate) {
        timeline->play(name->second);
        return;
    }
    // Jumps to the final frame and pauses instead of playing, so the stored end callback is run
    // here to leave the layer as a full playback would.
    timeline->pauseAt(timeline->getAnimation(name->second).end);
    if (const auto onEnd = _endCallbacks.find(animation); onEnd != _endCallbacks.end() && onEnd->second)
        onEnd->second();
}

bool MenuWindowNode::LayerToggleAnimation::_isIdle() const
{
    const Timeline* timeline = _timeline;
    // Without a timeline the layer never counts as idle, so open and close do nothing.
    return timeline && !timeline->isPlaying();
}

void MenuWindowNode::LayerToggleAnimation::_showChildren(bool visible)
{
    for (Widget* button : _childButtons) {
        if (button)
            button->setVisible(visible);
    }
}

// The diamond balloon

void MenuWindowNode::MultiDiamondBalloon::setup(Node* node)
{
    if (!node)
        return;
    // Pictures are numbered from 1 and the search stops at the first gap: with 1, 2 and 4 present,
    // 4 is not collected.
    for (int32_t number = 1;; ++number) {
        Node* picture = node->tryFind(formatText(NODE_NAME_NODE_ROOT_FORMAT, number));
        if (!picture)
            break;
        _pictures[number] = picture;
    }
    // No key is 0, so this hides every picture.
    setHeight(0);
}

// Shows the picture with this exact number and hides the rest. With three pictures, 2 shows the
// second alone and 5 shows none.
void MenuWindowNode::MultiDiamondBalloon::setHeight(int32_t number)
{
    for (const auto& [key, picture] : _pictures) {
        if (Node* node = picture)
            node->setVisible(key == number);
    }
}
