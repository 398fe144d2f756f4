#pragma once

#include "base/sound/SoundIndex.h"

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace ui {

/// A confirm dialog for one use: it has a lock of its own, the back key closes it, and it then removes itself.
struct Question {
    std::string title;
    std::string text;
    std::string decideLabel;
    std::string cancelLabel;
    /// Each runs after the dialog has gone.
    std::function<void()> onDecided = [] {};
    std::function<void()> onCanceled = [] {};
    std::function<void()> onBackKey = [] {};
    eSE_INDEX backKeySound = SE_SYS_CANSEL;

    void askOn(engine::Node* parent, int32_t zOrder = 0) const;
};

}  // namespace ui
