/*
 * Loads a dialog's layout, builds the scroll window around it and binds the taps named in it.
 * Derived dialogs rely on its result: on false there is no window and no tap is bound.
 */
#include "screens/battle/host/StageLayer_PopupWindow.h"

#include "ui/Ui.h"
#include "ui/dialogs/ScrollWindow.h"

namespace {

constexpr int32_t POPUP_PRIORITY = 1234;

}  // namespace

bool StageLayer_PopupWindow::_setupWindow(const std::string& layout, ScrollFrameParts::eFRAME_SIZE size,
                                          int32_t titleMessage)
{
    LayoutCache::loadData(layout, POPUP_PRIORITY);
    _layout = LayoutCache::createNode(layout);
    if (!_layout)
        return false;
    const ui::ScrollWindow window =
        ui::buildScrollWindow(*this, {.size = size, .title = messageText(titleMessage), .content = _layout});
    if (!window.root)
        return false;
    _window = window.frame;
    // Nothing is pressed before the window has opened.
    _window->playAnimCovered(this, ScrollFrameParts::Cover::UntilEnd);
    // Binding starts at the layout, so names on the window's own frame are not looked at.
    _setCallback(_layout);
    return true;
}
