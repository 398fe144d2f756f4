/*
 * Queues touches, keys and text, and hands them out in order when deliver() is called. It follows
 * each finger that is down to supply its start and previous location, and sends keys to the
 * focused text receiver or, without one, to the event dispatcher.
 */
#include "engine/events/Input.h"

#include "engine/events/EventDispatcher.h"

namespace engine {

void Input::touch(TouchPhase phase, Vec2 point, int32_t id)
{
    _waiting.push_back([=, this] { _deliverTouch(phase, point, id); });
}

void Input::key(Key key, bool pressed)
{
    _waiting.push_back([=, this] { _deliverKey(key, pressed); });
}

void Input::pressKey(Key pressed)
{
    key(pressed, true);
    key(pressed, false);
}

void Input::text(std::string utf8)
{
    _waiting.push_back([this, utf8 = std::move(utf8)] {
        // The focus is read on delivery, so an earlier entry in the queue can still change who
        // gets the text.
        if (_textFocus)
            _textFocus->onTextInserted(utf8);
    });
}

void Input::setTextFocus(TextReceiver* receiver)
{
    // Switched before the callback, so onFocusLost() already sees the new focus.
    TextReceiver* previous = std::exchange(_textFocus, receiver);
    if (previous && previous != receiver)
        previous->onFocusLost();
}

void Input::releaseTextFocus(TextReceiver* receiver)
{
    // Gives up the focus without calling onFocusLost(), and only for the receiver that holds it.
    if (_textFocus == receiver)
        _textFocus = nullptr;
}

void Input::deliver()
{
    // Input queued by a handler lands in the fresh list and waits for the next call.
    for (const auto& delivery : std::exchange(_waiting, {}))
        delivery();
}

void Input::cancelTouches()
{
    // Touches still waiting must begin before they can be cancelled. The loop uses a copy, since
    // each cancel erases its finger.
    deliver();
    for (const auto& [id, finger] : std::map(_fingers))
        _deliverTouch(TouchPhase::Cancelled, finger.location, id);
}

void Input::clear()
{
    *this = {};
}

void Input::_deliverTouch(TouchPhase phase, Vec2 point, int32_t id)
{
    if (phase == TouchPhase::Began) {
        // Ends a touch that still holds this id; for an unknown id the call finds no finger and
        // returns.
        _deliverTouch(TouchPhase::Cancelled, point, id);
        _fingers[id] = {id, point, point, point};
    }
    const auto finger = _fingers.find(id);
    if (finger == _fingers.end())
        return;

    finger->second.previousLocation = std::exchange(finger->second.location, point);
    const Touch touch = finger->second;
    // Forgotten before the dispatch, so a handler that calls cancelTouches() does not end this
    // finger twice.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        _fingers.erase(finger);
    events().dispatchTouch(phase, touch);
}

void Input::_deliverKey(Key key, bool pressed)
{
    if (!_textFocus)
        return events().dispatchKey(key, pressed);
    // The back key acts on its release, so that the release does not go on to close the dialog as well.
    if (key == Key::Back && !pressed)
        setTextFocus(nullptr);
    else if (key == Key::Backspace && pressed)
        _textFocus->onBackspace();
    else if (key == Key::Enter && pressed)
        _textFocus->onReturn();
}

Input& input()
{
    static auto* instance = new Input;
    return *instance;
}

}  // namespace engine
