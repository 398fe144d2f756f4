#pragma once

#include "ui/dialogs/DialogBase.h"

#include <string>

/// The small windows of the ranked battles (a season's start, an opponent's dancers) share their frame and their end.
namespace ranked {

/// Frames a window whose layout is loaded into its content: the scroll frame of that size in place of the layout's
/// stand-in `frame`, with its shade and without a close button, under the window's own lock, by the node's name.
void frameWindow(DialogBase& window, TouchManager& lock, ScrollFrameParts::eFRAME_SIZE size, const char* frame,
                 const std::string& title, const char* name);
/// Opens it: its one button runs `close`, it takes every key but the back key, which closes it, and once closed it
/// plays the switching sound and removes itself.
void openWindow(DialogBase& window, std::function<void()> close);

}  // namespace ranked
