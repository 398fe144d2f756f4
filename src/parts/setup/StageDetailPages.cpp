/*
 * Connects a page's buttons to the caller's callbacks, replacing the frame's own OK button with
 * one loaded under the scroll frame.
 */
#include "parts/setup/StageDetailPages.h"

#include "ui/Ui.h"
#include "ui/dialogs/ScrollFrameParts.h"
#include "ui/touch/ButtonGroup.h"

namespace StageDetailPages {

void wirePage(const ui::Element& frame, ScrollFrameParts* scroll, ButtonGroup& buttons, const char* okButtonLayout,
              const std::function<void()>& close, const std::function<void()>& next,
              const std::function<void()>& previous)
{
    frame.optional("pq_OKButton").hide();
    // With a null scroll frame no OK button is loaded and close stays unwired, so the scroll
    // window has to be built before this call.
    if (scroll) {
        const ui::Element ok = ui::load(okButtonLayout, scroll->getJointNode());
        buttons.wire(ok["pq_OKButton/Button"], close, {.sound = SE_NONE});
    }
    buttons.wire(frame["pq_NextButton/R_Button/pq_Button"], next, {.sound = SE_NONE});
    buttons.wire(frame["pq_BackButton/L_Button/pq_Button"], previous, {.sound = SE_NONE});
    frame["pq_NextButton"].loop(ui::RHYTHM_ANIMATION);
    frame["pq_BackButton"].loop(ui::RHYTHM_ANIMATION);
    // Either node may be absent from the layout.
    for (const char* name : {"fade", "Panel"})
        if (auto* widget = frame.optional(name).as<engine::Widget>())
            widget->setTouchEnabled(false);
}

}  // namespace StageDetailPages
