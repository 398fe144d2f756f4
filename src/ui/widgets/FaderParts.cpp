/*
 * Keeps a slider, two step buttons and a gauge in agreement on one number. initSetup finds the
 * parts and wires their events, then setParameter sets the range; after that, button steps and
 * slider moves all go through setNowSliderValue, which redraws the gauge, reports a change and
 * refreshes the buttons. The slider, when there is one, holds the number as a distance from _min;
 * without it, _reported is the number.
 */
#include "ui/widgets/FaderParts.h"

#include "ui/Ui.h"

using namespace engine;

namespace {

constexpr Rgb FULL_COLOR{252, 222, 0};
constexpr Rgb BASE_COLOR{0, 181, 255};
constexpr Rgb PULSE_COLOR{127, 127, 127};
constexpr float PULSE_SECONDS = 0.5f;

void enableButton(const ui::Element& button, bool enabled)
{
    if (auto* widget = button.as<Widget>())
        widget->setEnabled(enabled);
    button.getParent().setColor(enabled ? colors::white : colors::gray);
}

}  // namespace

void FaderParts::initSetup(Node* host)
{
    const ui::Element layout = host;
    _minus = layout["//MinusButton/pq_MinusButton"];
    _plus = layout["//PlusButton/pq_PlusButton"];
    _baseGauge = layout["//pq_Slider_base"];
    _chosenGauge = layout["//pq_SliderTrans_a"];
    _fullMark = layout["//pq_MaxImage"];
    _slider = layout.find<Slider>("//pq_SliderHandle_a");

    _wire(_minus.as<Widget>(), &FaderParts::_stepDown);
    _wire(_plus.as<Widget>(), &FaderParts::_stepUp);
    if (_slider)
        _slider->setOnEvent(guarded(this, [this](Slider::Event event) { _onSlide(event == Slider::Event::Pressed); }));
}

void FaderParts::_wire(Widget* button, void (FaderParts::*step)())
{
    if (!button)
        return;
    _buttons.add(button);
    const std::function<void(Widget*, TouchPhase)> onTouch =
        guarded(this, [this, step](Widget* sender, TouchPhase phase) {
            if (phase == TouchPhase::Began)
                return touchButtonBegan(sender);
            // A step runs only if getTouchAction still holds when the finger lifts, so the release
            // below has to come after it. A cancelled touch releases without stepping.
            if (phase == TouchPhase::Ended && getTouchAction())
                (this->*step)();
            if (phase != TouchPhase::Moved)
                touchButtonEnd();
        });
    button->setOnTouch(onTouch);
}

void FaderParts::_stepDown()
{
    if (getNowSliderValue() <= _base)
        return;
    SoundUtils::playSe(_sound);
    setNowSliderValue(getNowSliderValue() - 1);
}

void FaderParts::_stepUp()
{
    if (getNowSliderValue() >= _limit)
        return;
    SoundUtils::playSe(_sound);
    // Sent before the value changes, while the change callback comes after it.
    events().dispatch(PLUS_EVENT_NAME);
    setNowSliderValue(getNowSliderValue() + 1);
}

void FaderParts::_onSlide(bool isPress)
{
    if (isPress)
        SoundUtils::playSe(_sound);
    // The handle can be dragged outside the allowed range, so the value is pulled back and written
    // to the slider again: with a base of 3 and a limit of 8, 1 becomes 3 and 10 becomes 8.
    const int32_t value = std::max(getNowSliderValue(), _base);
    setNowSliderValue(_limit >= 1 ? std::min(value, _limit) : value);
}

void FaderParts::setParameter(int32_t min, int32_t base, int32_t max, int32_t limit)
{
    _min = min;
    _base = base;
    _max = max;
    _limit = limit >= 0 && limit < max ? limit : max;
    // Set directly, so new parameters do not trigger the change callback.
    _reported = base;

    const bool isFull = base == max;
    if (_slider) {
        _slider->setMaxPercent(max - min);
        _slider->setPercent(base - min);
        _slider->setVisible(!isFull);
        _slider->setTouchEnabled(!isFull && _limit != base);
    }
    _fullMark.setVisible(isFull);
    _baseGauge.setColor(isFull ? FULL_COLOR : BASE_COLOR).setPercent(_getPercent(base));
    _chosenGauge.setPercent(_getPercent(base));
    updatePlusMinusButtonState();

    // Without this, each further setParameter would add another endless pulse to the gauge.
    if (_chosenGauge)
        _chosenGauge->stopAllActions();
    _chosenGauge.runAction(createActionGaugeValiable());
}

float FaderParts::_getPercent(int32_t value) const
{
    // With a range of 10 to 60, 25 gives 30. An empty range counts as full, which also avoids a
    // division by zero.
    return _max == _min ? 100 : static_cast<float>(value - _min) * 100 / static_cast<float>(_max - _min);
}

int32_t FaderParts::getNowSliderValue() const
{
    return _slider ? _slider->getPercent() + _min : _reported;
}

void FaderParts::setNowSliderValue(int32_t value)
{
    if (_slider)
        _slider->setPercent(value - _min);
    _chosenGauge.setPercent(std::round(_getPercent(value)));
    // _reported takes the new value before the callback runs, so the callback reads the right
    // number even without a slider. Setting the same value again reports nothing.
    if (std::exchange(_reported, value) != value)
        execCB_OnChangeSliderParamater();
    updatePlusMinusButtonState();
}

void FaderParts::updatePlusMinusButtonState()
{
    const bool canRise = getNowSliderValue() < _limit;
    const bool canFall = getNowSliderValue() > _base;
    enableButton(_plus, canRise);
    enableButton(_minus, canFall);
    if (_slider)
        _slider->setEnabled(canRise || canFall);
}

void FaderParts::execCB_OnChangeSliderParamater()
{
    // The copy keeps the function alive if it replaces _onChange while it runs.
    if (const auto callback = _onChange)
        callback();
}

Action* FaderParts::createActionGaugeValiable()
{
    return act::forever(
        act::sequence(act::tintTo(PULSE_SECONDS, PULSE_COLOR), act::tintTo(PULSE_SECONDS, colors::white)));
}

bool FaderParts::getTouchAction() const
{
    return _buttons.getTouchAction();
}

void FaderParts::setTouchAction(bool touching)
{
    _buttons.setTouchAction(touching);
}

void FaderParts::touchButtonBegan(const Node* pressed)
{
    if (TouchManager* lock = _buttons.getTouchManager())
        lock->touchButtonBegin(pressed);
}

void FaderParts::touchButtonEnd(const Node*)
{
    if (TouchManager* lock = _buttons.getTouchManager())
        lock->touchButtonEnd();
}
