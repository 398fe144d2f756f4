#include "screens/battle/host/StageLayer_PopupWindow.h"

#include "ui/Ui.h"

namespace {

constexpr int32_t POPUP_PRIORITY = 1234;

}  // namespace

bool StageLayer_PopupWindow::_setupWindow(const std::string& layout, ScrollFrameParts::eFRAME_SIZE size,
                                          int32_t titleMessage)
{
    LayoutCache::loadData(layout, POPUP_PRIORITY);
    _layout = LayoutCache::createNode(layout);
    engine::Node* frame = ScrollFrameParts::createNodeAndTimelineFromFrameSize(size);
    if (!_layout || !frame)
        return false;
    _window = ScrollFrameParts::create();
    if (!_window || !_window->initSetup(frame, size))
        return false;
    _window->setTitleText(messageText(titleMessage));
    _window->setEnableCloseButton(false);
    if (engine::Node* joint = _window->getJointNode())
        joint->addChild(_layout);
    addChild(frame);

    // Nothing is pressed before the window has opened.
    engine::Node* guard = NodeUtils::createTouchLayout();
    addChild(guard);
    _window->playAnim({}, [guard = engine::Ref<engine::Node>(guard)] { guard->removeFromParent(); });
    _setCallback(_layout);
    return true;
}
