/*
 * The caller first lets frameWindow put the scroll frame into a window with its layout already
 * loaded, then has openWindow wire the button, closing and keys before the opening starts.
 */
#include "screens/ranked/RankedWindow.h"

#include "base/sound/SoundUtils.h"
#include "engine/actions/Actions.h"
#include "engine/events/Listeners.h"

using namespace engine;

namespace ranked {

void frameWindow(DialogBase& window, TouchManager& lock, ScrollFrameParts::eFRAME_SIZE size, const char* frame,
                 const std::string& title, const char* name)
{
    window.setupScrollWindow(size, frame, "fade", title, false, true);
    window.setTouchManager(&lock);
    window.setName(name);
}

void openWindow(DialogBase& window, std::function<void()> close)
{
    window.setupCommonButton("//root/pq_Button1/Button", std::move(close));
    window.setClosingCallback([&window] {
        SoundUtils::playSe(SE_SYS_KIRIKAE);
        window.runAction(act::removeSelf());
    });
    // Stopped keys go no further than this window's listener; the back key is let through.
    window.listenToKeys()->onReleased = [](KeyEvent& event) {
        if (event.key != Key::Back)
            event.stopPropagation();
    };
    window.openScrollDialog();
}

}  // namespace ranked
