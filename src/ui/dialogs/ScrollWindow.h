#pragma once

#include "ui/dialogs/ScrollFrameParts.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Panel;
}

namespace ui {

/// The half-dark shade that most scroll dialogs put over the screen behind them.
inline constexpr uint8_t HALF_SHADE = 128;

/// What becomes of the other children of the frame's parent, in a layout that nests the frame.
enum class FrameSiblings : uint8_t {
    /// They move onto the paper as they are.
    Move,
    /// Each is taken off with its actions and timers stopped, then put on the paper.
    MoveCleanedUp,
    /// They stay where the layout places them.
    Stay,
};

/// What a scroll dialog's window is made of. The defaults are the common case, a frame built on the dialog with no
/// close button, no shade and the usual opening sound, so that a dialog states only where it differs:
///
///     _window = ui::buildScrollWindow(*this, {.size = ScrollFrameParts::FRAME_L,
///                                             .name = "BattleRanking",
///                                             .title = messageText(MESSAGE_TITLE),
///                                             .lock = &_lock,
///                                             .shade = ui::HALF_SHADE,
///                                             .content = _body});
struct ScrollWindowPlan {
    /// A layout that nests the frame at the path `frame` ("pq_ScrollFrame_L", "//pq_ScrollFrame_XL", whose ending
    /// tells the size). Without a frame path, a frame of `size` is built.
    Element layout;
    std::string frame;
    FrameSiblings siblings = FrameSiblings::Move;
    /// The siblings that never move, by name.
    std::vector<std::string> keep = {"fade"};
    ScrollFrameParts::eFRAME_SIZE size = ScrollFrameParts::FRAME_S;
    /// The built frame's node name; empty keeps the name that its layout gives it.
    std::string name;
    std::string title;
    TouchManager* lock = nullptr;
    /// With it the frame shows its close button, which sounds and runs it.
    std::function<void()> onClose;
    eSE_INDEX openingSound = SE_SYS_POPUP;
    /// The opacity of a black shade that comes first on the dialog; none at 0.
    uint8_t shade = 0;
    /// Put on the dialog after the shade and before the frame, off the paper.
    engine::Node* outside = nullptr;
    /// Moved onto the paper, after any siblings. Should a built frame's layout be missing, it goes onto the dialog
    /// itself instead.
    engine::Node* content = nullptr;
};

/// What buildScrollWindow made. The nodes belong to the dialog's tree; the dialog keeps the frame.
struct ScrollWindow {
    engine::Panel* shade = nullptr;
    /// Always made; without its root it works nothing.
    engine::Ref<ScrollFrameParts> frame;
    /// The frame's node; null when its layout is missing.
    engine::Node* root = nullptr;
};

/// Builds the window in this order: the shade, the node outside, the frame (set up with its lock, title, close button
/// and opening sound), the siblings and then the content on the paper. A nested frame's layout is left where it is.
/// Nothing plays: the dialog unrolls the scroll when it opens, by `ScrollFrameParts::playAnimCovered`, by
/// `DialogBase::openOnScroll`, or through one of the scroll dialogs' bases.
ScrollWindow buildScrollWindow(engine::Node& dialog, ScrollWindowPlan plan);

}  // namespace ui
