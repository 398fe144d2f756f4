#pragma once

#include "engine/base/Object.h"

namespace engine {
class Node;
}

class ServerAPICall;

namespace ui {

/// Lends a screen's call object to a dialog, so that the loading overlay and the error dialog appear over the
/// dialog, and gives it back to where it stood:
///
///     _loan.lend(_call, this);   // as the dialog opens
///     _loan.giveBack();          // as it closes, before any callback that may send through the call
///
/// It gives nothing back by itself: the call object may be gone before the dialog.
class CallLoan {
public:
    /// Notes where the call stands now, for a dialog that lends it later.
    void remember(ServerAPICall* call);
    /// Notes where the call stands, unless that was noted since the last giving back, and moves it onto the
    /// borrower.
    void lend(ServerAPICall* call, engine::Node* borrower, int32_t zOrder = 0);
    /// Puts it back; harmless when nothing was noted.
    void giveBack();
    bool isLent() const { return _lent; }

private:
    ServerAPICall* _call = nullptr;
    engine::Weak<engine::Node> _parent;
    int32_t _zOrder = 0;
    bool _noted = false;
    bool _lent = false;
};

}  // namespace ui
