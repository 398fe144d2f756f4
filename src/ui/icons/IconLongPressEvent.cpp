/*
 * Turns presses on icon buttons into events and opens a matching detail dialog for them. A sender
 * sits on a button, times the touch and dispatches its value under an event name; a receiver
 * listening to the same name asks its factory, then the usual kinds, for a dialog. The receiver
 * holds the dialog as a child, and that child is what blocks further presses until it is removed.
 */
#include "ui/icons/IconLongPressEvent.h"

#include "data/account/records/UnitData.h"
#include "ui/Ui.h"
#include "ui/dialogs/CharaDetailDialogInterface.h"
#include "ui/dialogs/DialogAccessoryDetail2.h"
#include "ui/dialogs/DialogBase.h"
#include "ui/dialogs/DialogIconDetail.h"
#include "ui/dialogs/Dialogs.h"

using namespace engine;

namespace {

// Sender and receiver both resolve their names here, so two that were given empty names still meet
// on the same event.
std::string nameOrDefault(const std::string& eventName)
{
    return eventName.empty() ? IconLongPressEventData::DEFAULT_EVENT_NAME : eventName;
}

/// Unplaced: the receiver places the dialog, whoever made it.
DialogBase* createUsualDialog(const IconLongPressEventData& object)
{
    if (DialogIconDetail::isSupportType(object.type)) {
        auto* dialog = ui::addDialog<DialogIconDetail>(ui::DialogPlace::madeAhead(), nullptr);
        dialog->setArg(object.type, object.id, object.count, object.flag);
        return dialog;
    }
    if (object.type == ServerObjectType_Unit) {
        CharaDetailDialogInterface* dialog = CharaDetailDialogInterface::make();
        if (!dialog)
            return nullptr;
        dialog->setup();
        // Only an id is known, not an owned unit, so a temporary one at level 1 is made up for the
        // dialog.
        UnitData unit;
        unit.m_unit_id = object.id;
        unit.unit_level = 1;
        unit.skill_level = unit.leader_skill_level = 1;
        dialog->setArgByUnitDataList(nullptr, {unit}, {}, 0, true);
        return dialog;
    }
    if (object.type == ServerObjectType_Accessory) {
        auto* dialog = ui::addDialog<DialogAccessoryDetail2>(ui::DialogPlace::madeAhead(), nullptr);
        dialog->setArg_byAccBaseId(object.id, object.flag);
        return dialog;
    }
    return nullptr;
}

}  // namespace

bool IconLongPressEventSenderInterface::init(const std::string& eventName)
{
    _eventName = nameOrDefault(eventName);
    return true;
}

void IconLongPressEventSenderInterface::onEnter()
{
    // The parent button is reachable only once the node is in the tree, so the handler is
    // installed on entering, not in init. A parent that is no Button is left alone, and no press
    // is then timed.
    Node::onEnter();
    if (auto* button = dynamic_cast<Button*>(getParent())) {
        // The button keeps this handler and may outlive the sender, hence the weak reference.
        button->setOnTouch([sender = Weak<IconLongPressEventSenderInterface>(this)](TouchPhase phase) {
            if (sender)
                sender->_onTouch(phase);
        });
    }
}

void IconLongPressEventSenderInterface::_onTouch(TouchPhase phase)
{
    // Small finger movements neither end the press nor restart its timing.
    if (phase == TouchPhase::Moved)
        return;
    if (phase == TouchPhase::Began) {
        _heldSeconds = 0;
        return scheduleUpdate();
    }
    // This tests whether a press is being timed, not whether the time is above zero, so a tap
    // released before the first update still sends. After a long press has been reported the value
    // is empty and the release sends nothing. It must be read before _stopTiming clears it.
    const bool sends = phase == TouchPhase::Ended && _heldSeconds;
    _stopTiming();
    if (sends)
        sendEvent();
}

void IconLongPressEventSenderInterface::update(float dt)
{
    // With steps of 0.3 the sums are 0.3, 0.6 and 0.9, so the third update passes 0.685 and sends.
    if (!_heldSeconds || (*_heldSeconds += dt) < LONG_PRESS_SECONDS)
        return;
    // Timing stops before the event goes out, so the same press cannot be reported again.
    _stopTiming();
    sendEvent();
}

void IconLongPressEventSenderInterface::_stopTiming()
{
    _heldSeconds.reset();
    unscheduleUpdate();
}

bool IconLongPressEventSender::init(int32_t type, int32_t id, int32_t count, bool flag, const std::string& eventName)
{
    setValue(type, id, count, flag);
    return init(eventName);
}

void IconLongPressEventSender::setValue(int32_t type, int32_t id, int32_t count, bool flag)
{
    // The data pointer is carried over, so setDataPtr may be called before or after this.
    _value = {static_cast<eServerObjectType>(type), id, count, flag, _value.data};
}

void IconLongPressEventSender::sendEvent()
{
    if (!isVisible() || !isRunning())
        return;
    // Listeners get a pointer to this local copy: changing the sender meanwhile does not alter it,
    // but they must not keep it beyond the dispatch.
    const IconLongPressEventData value = _value;
    events().dispatch(getEventName(), &value);
}

bool IconLongPressEventReceiver::init(const std::string& eventName)
{
    _listener = Subscription(listenTo(nameOrDefault(eventName), [this](CustomEvent& event) { _onPress(event); }));
    return true;
}

void IconLongPressEventReceiver::_onPress(CustomEvent& event)
{
    const auto* object = event.get<IconLongPressEventData>();
    // An open dialog counts as a child, which keeps it to one at a time. A hidden or occupied
    // receiver leaves the event unstopped for others.
    if (!object || !isVisible() || getChildCount() > 0)
        return;
    // The event is stopped only once a dialog has opened, so a kind unknown here can still be
    // handled by another receiver.
    if (openDialog(object->type, object->id, object->count, object->flag, object->data))
        event.stopPropagation();
}

bool IconLongPressEventReceiver::openDialog(eServerObjectType type, int32_t id, int32_t count, bool flag, void* data)
{
    DialogBase* dialog = _factory ? _factory(type, id, count, flag, data) : nullptr;
    if (!dialog)
        dialog = createUsualDialog({type, id, count, flag, data});
    if (!dialog)
        return false;

    addChild(dialog);
    ui::placeAtDesignOrigin(dialog);
    // A dialog without a transition is open as soon as it is asked to, but opening begins with a forced close.
    dialog->setOpenedCallback([dialog] {
        dialog->onBackKey([dialog] { dialog->removeFromParent(); }, {.soundAfter = true, .whileHidden = true});
    });
    dialog->openDialog();
    // Set only after openDialog; set earlier, that first forced close could remove the dialog
    // while it is opening.
    dialog->setClosedCallback([dialog] { dialog->removeFromParent(); });
    return true;
}
