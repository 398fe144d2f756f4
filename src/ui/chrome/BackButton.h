#pragma once

#include "ui/nodes/TNodeObject.h"
#include "ui/touch/ButtonGroup.h"

/// An invisible anchor that claims the back button of the nearest menu bar for its screen.
class BackButton : public TNodeObject<BackButton> {
public:
    /// The name that menu bars must have to be found.
    static std::string getSearchRootName() { return "MenuNode_82085"; }

    void setup();
    void setTouchManager(TouchManager* lock) { _buttons.setTouchManager(lock); }
    /// It plays its own sound.
    void setTouchFunc(std::function<void()> function) { _onTouch = std::move(function); }
    void touchFunc();

    void update(float dt) override;

private:
    Node* _findMenu();

    ButtonGroup _buttons;
    engine::Weak<Node> _menu;
    std::function<void()> _onTouch;
};
