#pragma once

#include "host/desktop/DesktopStore.h"

namespace host {

/// The desktop's stand-in for a phone's store sheet, drawn over every scene: it asks whether to buy, with Buy and
/// Cancel (the back key cancels), and after a purchase shows its receipt until OK or the back key. While it stands,
/// nothing below it hears a touch or a key.
class StoreSheet {
public:
    static DesktopStore::Sheet make();
};

}  // namespace host
