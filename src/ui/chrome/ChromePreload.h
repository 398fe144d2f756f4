#pragma once

#include <string>
#include <vector>

namespace ui {

/// The layouts of the menu bar and of the dialog manager, for a screen's list of layouts to build ahead.
std::vector<std::string> chromeLayouts();

/// Reads and parses the layouts of the menu bar, its window, the status bar, the title band and the invitation
/// button, and loads their sheets: for a screen with chrome to call in its preloading, on the loading worker.
void preloadChrome();

}  // namespace ui
