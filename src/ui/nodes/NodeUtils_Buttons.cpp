// The press animation of the game's buttons, and clicks with a sound.

#include "ui/nodes/NodeUtils.h"

#include "base/sound/SoundUtils.h"
#include "engine/widgets/Button.h"

using namespace engine;

/// A button's user object.
class NodeUtils::CommonDesignButtonState : public Object {
public:
    // Null for a null button, and for one whose user object is missing or of another class.
    static CommonDesignButtonState* of(const Widget* button)
    {
        return button ? dynamic_cast<CommonDesignButtonState*>(button->getUserObject()) : nullptr;
    }

    // animNode must not be null, because its z-order is read here; zOrderNode may be.
    CommonDesignButtonState(Node* animNode, Node* zOrderNode)
        : _animNode(animNode), _zOrderNode(zOrderNode), _savedZOrder(animNode->getLocalZOrder())
    {}

    void setPressed(bool pressed) { _pressed = pressed; }

    // The follower copies this button's phase from its next tick on. It takes over the progress
    // too, so that both scales move from the same value.
    void lead(CommonDesignButtonState& follower)
    {
        // Two linked buttons can lead each other in turn. If this one kept its old leader, each
        // would copy the other's phase and neither would read its own touches.
        _leader = nullptr;
        follower._leader = this;
        follower._progress = _progress;
    }

    void tick(float dt)
    {
        _phase = _leader ? _leader->_phase : _ownPhase();
        // Kept up to date while following as well, so that _ownPhase has the right history once
        // the leader is gone.
        _pressedBefore = _pressed;

        // Progress moves only in Idle and Held, by dt / 0.05. Held ticks of 0.02 s take it from 0
        // to 0.4, 0.8 and a clamped 1, and the scale to 1.08, 1.16 and 1.2. The ticks on which a
        // press begins or ends change the z-order instead.
        if (_phase == Phase::Idle || _phase == Phase::Held)
            _progress = std::clamp(_progress + (_phase == Phase::Held ? dt : -dt) / GROWING_SECONDS, 0.f, 1.f);
        else if (_zOrderNode)
            _zOrderNode->setLocalZOrder(_savedZOrder + (_phase == Phase::JustPressed ? 1 : 0));
        if (_animNode)
            _animNode->setScale(1 + _progress * (HELD_SCALE - 1));
    }

private:
    enum class Phase { Idle, JustPressed, Held, JustReleased };

    static constexpr float GROWING_SECONDS = 0.05f;
    static constexpr float HELD_SCALE = 1.2f;

    // Compares the touch state with that of the previous tick, so a touch that begins and ends
    // between two ticks goes unnoticed.
    Phase _ownPhase() const
    {
        if (_pressed)
            return _pressedBefore ? Phase::Held : Phase::JustPressed;
        return _pressedBefore ? Phase::JustReleased : Phase::Idle;
    }

    bool _pressed = false;
    bool _pressedBefore = false;
    Weak<Node> _animNode;
    Weak<Node> _zOrderNode;
    int32_t _savedZOrder;
    Phase _phase = Phase::Idle;
    Weak<CommonDesignButtonState> _leader;
    float _progress = 0;
};

void NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent4(Widget* button, Node* animNode, Node* zOrderNode,
                                                                       Widget* linked, PressHandler handler)
{
    if (!button || !animNode)
        return;
    // The widget's own zoom is turned off, which leaves the press scale to tick.
    if (auto* zooming = dynamic_cast<Button*>(button))
        zooming->setPressZoomEnabled(false);

    const Ref<CommonDesignButtonState> fresh = make<CommonDesignButtonState>(animNode, zOrderNode);
    button->setUserObject(fresh);
    button->schedule("scheduleKey", [fresh](float dt) { fresh->tick(dt); });
    button->setOnTouch([handler = std::move(handler), linked = Weak(linked)](Widget* sender, TouchPhase phase) {
        // The handler may drop the last other reference to the button. This one keeps it alive
        // until the callback ends.
        const Ref<Widget> held = sender;
        const bool accepted = handler && handler(sender, phase);
        // Looked up only after the handler has run, since the handler may have replaced the user
        // object.
        auto* state = CommonDesignButtonState::of(sender);
        if (!state)
            return;
        // Ended and Cancelled release the button whatever the handler returned, and so does a
        // refused Began or Moved. With an empty handler nothing is accepted, so the button never
        // animates.
        state->setPressed(accepted && (phase == TouchPhase::Began || phase == TouchPhase::Moved));
        if (auto* follower = CommonDesignButtonState::of(linked); follower && accepted && phase == TouchPhase::Began)
            state->lead(*follower);
    });
}

void NodeUtils::setCommonDesignButtonScalingAnimationAndAddTouchEvent3(Widget* button, Node* animNode, Widget* linked,
                                                                       PressHandler handler)
{
    setCommonDesignButtonScalingAnimationAndAddTouchEvent4(button, animNode, animNode, linked, std::move(handler));
}

bool NodeUtils::addClickEventListenerCommonDesignButton(Widget* button, Node* animNode, Handler onClick,
                                                        eSE_INDEX sound)
{
    if (!dynamic_cast<Button*>(button) || !onClick)
        return false;
    setCommonDesignButtonScalingAnimationAndAddTouchEvent3(
        button, animNode, nullptr, [onClick = std::move(onClick), sound](Widget*, TouchPhase phase) {
            // Only Ended counts as a click, and the sound plays only if onClick returns true.
            if (phase == TouchPhase::Ended && onClick())
                SoundUtils::playSe(sound);
            return phase != TouchPhase::Cancelled;
        });
    return true;
}

bool NodeUtils::addClickEventListenerCommonDesignButton(Widget* button, Handler onClick, eSE_INDEX sound)
{
    return addClickEventListenerCommonDesignButton(button, button, std::move(onClick), sound);
}

bool NodeUtils::addClickEventListenerCommonDesignButtonWithParent(Widget* button, Handler onClick, eSE_INDEX sound)
{
    return button && addClickEventListenerCommonDesignButton(button, button->getParent(), std::move(onClick), sound);
}

bool NodeUtils::addClickEventListener(Widget* widget, Handler onClick, eSE_INDEX sound)
{
    if (!widget || !onClick)
        return false;
    widget->setOnClick([onClick = std::move(onClick), sound] {
        if (onClick())
            SoundUtils::playSe(sound);
    });
    return true;
}
