#pragma once

#include "engine/scene/Scene.h"
#include "screens/battle/host/UICallbackInterface.h"
#include "ui/dialogs/ScrollFrameParts.h"

class StageController;

/// What the battle's small dialogs share: a layout inside a paper window, whose named taps the battle binds.
class StageLayer_PopupWindow : public engine::Layer, public UICallbackInterface {
public:
    engine::Node* getLayout() const { return _layout; }

protected:
    /// Puts the layout into a window of that size and opens it; false when either cannot be made.
    bool _setupWindow(const std::string& layout, ScrollFrameParts::eFRAME_SIZE size, int32_t titleMessage);
    void _onKeyEvent(engine::Node* node, const std::string& name) override { _onTapEvent(node, name); }

    engine::Ref<StageController> _controller;
    engine::Node* _layout = nullptr;  // in the window
    engine::Ref<ScrollFrameParts> _window;
};
