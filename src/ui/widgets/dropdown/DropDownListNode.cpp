/*
 * Runs a list that a button opens and closes with an animation for each direction. setup loads the
 * layout, hands the elements to the scroll view and wires the button; open and close then both go
 * through _switchTo, which notifies, plays the animation and switches the element buttons.
 * RateAnimation lets a change of direction start from where the running animation stands instead
 * of from the beginning.
 */
#include "ui/widgets/dropdown/DropDownListNode.h"

#include "ui/Ui.h"
#include "ui/widgets/ListTap.h"

using namespace engine;

namespace {

enum Animation : int32_t { Opening, Closing };

}  // namespace

bool DropDownListNode::ElementNode::setup(const std::string& file, const std::string& buttonName, Selection onSelect)
{
    setCascadeOpacity(true);
    _layout = LayoutCache::createNode(file);
    addChild(_layout);
    _button = _layout[buttonName];
    ui::setOnListTap(getButton(), [this, onSelect = std::move(onSelect)] {
        SoundUtils::playSe(SE_SYS_KIRIKAE);
        // The id is read at the time of the tap, so one assigned after setup counts.
        if (onSelect)
            onSelect(_id);
    });
    return getButton() != nullptr;
}

Widget* DropDownListNode::ElementNode::getButton() const
{
    return _button.as<Widget>();
}

void DropDownListNode::ListScrollViewNode::setup(ScrollView* view, const ElementInitailizeData& data)
{
    _view = view;
    _data = data;
    // A null element would otherwise take up a place in renew and be dereferenced there.
    std::erase(_data.elements, nullptr);
    if (!view)
        return;
    for (ElementNode* element : _data.elements)
        view->addChild(element);
    renew();
    view->scrollToTop();
}

void DropDownListNode::ListScrollViewNode::renew()
{
    if (!_view)
        return;
    const auto count = static_cast<float>(_data.elements.size());
    // Three elements 50 high with spacing 10 and margin 5 need 10 + 150 + 20 = 180. The max keeps
    // an empty list from subtracting a gap.
    const float height = 2 * _data.margin + count * _data.height + std::max(count - 1, 0.f) * _data.spacing;
    _view->setInnerSize({_view->getInnerSize().width, height});

    // Positions count up from the bottom, so y starts near the top and falls. The height is read
    // back from the view, so the elements hang from the top of whatever size it holds. With 180
    // and an anchor of 0.5, the three stand at 150, 90 and 30.
    float y = _view->getInnerSize().height - _data.margin - _data.height * _data.anchor;
    for (ElementNode* element : _data.elements) {
        element->setPosition(_data.x, y);
        y -= _data.height + _data.spacing;
    }
}

void DropDownListNode::RateAnimation::RateAnimationData::setup(const Timeline& timeline, const std::string& animation)
{
    frames = timeline.getAnimation(animation);
}

float DropDownListNode::RateAnimation::RateAnimationData::getAnimationRate(int32_t frame) const
{
    // An empty animation counts as finished, which also avoids dividing by zero.
    return frames.length() > 0 ? static_cast<float>(frame - frames.start) / static_cast<float>(frames.length()) : 1;
}

void DropDownListNode::RateAnimation::RateAnimationData::play(Timeline& timeline, float rate) const
{
    timeline.playRange(frames, frames.start + static_cast<int32_t>(rate * static_cast<float>(frames.length())), false);
}

void DropDownListNode::RateAnimation::setup(Timeline* timeline, const InitializeData& animations)
{
    _timeline = timeline;
    if (!timeline)
        return;
    for (const auto& [index, name] : animations)
        _animations[index].setup(*timeline, name);
}

void DropDownListNode::RateAnimation::play(int32_t index)
{
    if (!_timeline || !_animations.contains(index))
        return;
    const bool interrupts = _timeline->isPlaying() && _animations.contains(_running);
    // If opening is a quarter done, closing starts three quarters in, which fits animations that
    // mirror each other. With nothing running, done is 1 and the new one starts at its first
    // frame.
    const float done = interrupts ? _animations[_running].getAnimationRate(_timeline->getCurrentFrame()) : 1;
    _animations[index].play(*_timeline, 1 - std::clamp(done, 0.f, 1.f));
    _running = index;
}

void DropDownListNode::setup(const std::string& file, const std::string& scrollViewName, const std::string& buttonName,
                             const std::string& openAnimation, const std::string& closeAnimation,
                             const ElementInitailizeData& data, Notification notification)
{
    _notification = std::move(notification);
    setCascadeOpacity(true);
    _layout = ui::load(file, this);
    // _list stays null in this case, which setListButtonsEnabled allows for.
    if (!_layout)
        return;
    _view = _layout[scrollViewName];
    _button = _layout[buttonName];
    _topElement = data.topElement;
    _defaultId = data.defaultId;

    auto* view = _view.as<ScrollView>();
    if (view) {
        view->setClippingEnabled(true);
        view->setBarEnabled(false);
    }
    _list = add<ListScrollViewNode>();
    _list->setup(view, data);

    const auto toggle = [this] {
        toggleOpenAndClose();
        return true;
    };
    NodeUtils::addClickEventListenerCommonDesignButton(_button.as<Widget>(), toggle, SE_SYS_KIRIKAE);
    _animation.setup(_layout.getTimeline(), {{Opening, openAnimation}, {Closing, closeAnimation}});
}

void DropDownListNode::open()
{
    _switchTo(true);
}

void DropDownListNode::close()
{
    _switchTo(false);
}

void DropDownListNode::_switchTo(bool opens)
{
    // Called even when the state stays the same, and before _isOpen changes.
    if (_notification)
        _notification(opens);
    if (std::exchange(_isOpen, opens) == opens)
        return;
    _animation.play(opens ? Opening : Closing);
    if (auto* view = opens ? _view.as<ScrollView>() : nullptr)
        view->scrollToTop();
    // Closing disables the element buttons at once, without waiting for the animation to end.
    setListButtonsEnabled(opens);
}

void DropDownListNode::renew()
{
    if (_topElement)
        _topElement->renew(_currentId);
}

void DropDownListNode::reset()
{
    // setup only stores the default id; it becomes the current one here.
    _currentId = _defaultId;
    renew();
}

void DropDownListNode::setButtonTouchEnable(bool enabled)
{
    if (auto* button = _button.as<Widget>())
        button->setTouchEnabled(enabled);
}

void DropDownListNode::setListButtonsEnabled(bool enabled)
{
    if (!_list)
        return;
    for (const ElementNode* element : _list->getElements()) {
        if (Widget* button = element->getButton())
            button->setEnabled(enabled);
    }
}
