#pragma once

#include "engine/events/Listeners.h"

#include <map>

namespace engine {

/// Whatever typed text goes to while it has the focus. It must give the focus up before it is destroyed.
class TextReceiver {
public:
    virtual void onTextInserted(const std::string& utf8) = 0;
    virtual void onBackspace() = 0;
    virtual void onReturn() = 0;
    /// The focus went to another receiver, or the back key took it away.
    virtual void onFocusLost() = 0;

protected:
    ~TextReceiver() = default;
};

/// The one way in for a window and for tests alike. Input waits here and is delivered as the next frame begins.
class Input {
public:
    /// Points are in world coordinates; View::toWorld converts from pixels.
    void touch(TouchPhase phase, Vec2 point, int32_t id = 0);
    void key(Key key, bool pressed);
    /// Press and release.
    void pressKey(Key key);
    void text(std::string utf8);

    /// Null hides the keyboard. The receiver that loses the focus to another is told; releaseTextFocus tells nobody.
    void setTextFocus(TextReceiver* receiver);
    void releaseTextFocus(TextReceiver* receiver);
    TextReceiver* getTextFocus() const { return _textFocus; }

    void deliver();
    /// Delivers what waits and cancels the fingers that are still down.
    void cancelTouches();
    void clear();

private:
    void _deliverTouch(TouchPhase phase, Vec2 point, int32_t id);
    void _deliverKey(Key key, bool pressed);

    std::vector<std::function<void()>> _waiting;
    std::map<int32_t, Touch> _fingers;
    TextReceiver* _textFocus = nullptr;
};

Input& input();

}  // namespace engine
