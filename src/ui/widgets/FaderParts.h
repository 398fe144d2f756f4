#pragma once

#include "ui/nodes/Element.h"
#include "ui/touch/ButtonGroup.h"

namespace engine {
class Slider;
}

/// Picks a number with a slider and two buttons of a host's layout (see the component "fader"). Keep it in a Ref.
class FaderParts : public engine::Object {
public:
    /// Sent whenever the plus button adds one.
    static constexpr const char* PLUS_EVENT_NAME = "buttonTapped";

    static FaderParts* create() { return engine::create<FaderParts>(); }

    void initSetup(engine::Node* host);
    /// The gauge spans `min` to `max`; the player may choose from `base` to `limit`. A negative limit means none.
    void setParameter(int32_t min, int32_t base, int32_t max, int32_t limit);
    void setNowSliderValue(int32_t value);
    int32_t getNowSliderValue() const;
    void updatePlusMinusButtonState();

    void setChangeCallback(std::function<void()> callback) { _onChange = std::move(callback); }
    void execCB_OnChangeSliderParamater();
    void setSound(eSE_INDEX sound) { _sound = sound; }
    /// The pulse of the gauge that shows the chosen number.
    static engine::Action* createActionGaugeValiable();

    /// The buttons work only under a lock.
    void setTouchManager(TouchManager* lock) { _buttons.setTouchManager(lock); }
    bool getTouchAction() const;
    void setTouchAction(bool touching);
    void touchButtonBegan(const engine::Node* pressed = nullptr);
    void touchButtonEnd(const engine::Node* = nullptr);

private:
    void _wire(engine::Widget* button, void (FaderParts::*step)());
    void _stepDown();
    void _stepUp();
    void _onSlide(bool isPress);
    float _getPercent(int32_t value) const;

    ui::Element _minus, _plus, _baseGauge, _chosenGauge, _fullMark;
    engine::Weak<engine::Slider> _slider;
    ButtonGroup _buttons;
    int32_t _min = 0;
    int32_t _max = 0;
    int32_t _base = 0;
    int32_t _limit = 0;
    int32_t _reported = 0;
    std::function<void()> _onChange;
    eSE_INDEX _sound = SE_SYS_KIRIKAE;
};
