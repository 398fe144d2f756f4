#pragma once

#include "engine/widgets/Widget.h"
#include "ui/icons/IconNode.h"
#include "ui/touch/ButtonGroup.h"

/// An icon that is picked from a list: its button obeys the screen's lock, and lets touches through to the list.
class ListIconNode : public IconNode {
public:
    /// Hears every phase of a press.
    void setTouchCallback(engine::TouchHandler callback) { _touchCallback = std::move(callback); }
    void setTouchManager(TouchManager* lock) { _buttons.setTouchManager(lock); }
    TouchManager* getTouchManager() const { return _buttons.getTouchManager(); }

protected:
    void wireButton();

private:
    ButtonGroup _buttons;
    engine::TouchHandler _touchCallback;
};
