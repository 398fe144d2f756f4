#pragma once

#include "ui/nodes/NodeUtils.h"
#include "ui/nodes/TNodeObject.h"

namespace Pemo {

/// Swallows every touch of the screen while it is active, as it is after `setup`.
class Touchproof : public TNodeObject<Touchproof> {
public:
    void setup();
    void activate() { setActivated(true); }
    void deactivate() { setActivated(false); }
    void setActivated(bool activated);
    bool isActivated() const { return _activated; }

private:
    engine::Widget* _cover = nullptr;
    bool _activated = false;
};

/// Notices a tap anywhere, and lets it through. The tap is reported to the updates of one frame.
class TouchableScreenFace : public TNodeObject<TouchableScreenFace> {
public:
    void setup();
    bool isTouched() const { return _touched && !_ignored; }
    void ignoreTouch() { _ignored = true; }
    void update(float) override { _touched = _ignored = false; }

private:
    bool _touched = false;
    bool _ignored = false;
};

/// Lets touches through every widget of the subtree.
void disableAllSwallowers(engine::Node* node);

void setCommonDesignButtonScalingAnimationAndAddTouchEvent(engine::Widget* button, engine::Node* animNode,
                                                           engine::Widget* linked, NodeUtils::PressHandler handler);

}  // namespace Pemo
