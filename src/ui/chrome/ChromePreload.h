#pragma once

namespace ui {

/// Reads and parses the layouts of the menu bar, its window, the status bar, the title band and the invitation
/// button, and loads their sheets: for a screen with chrome to call in its preloading, on the loading worker.
void preloadChrome();

}  // namespace ui
