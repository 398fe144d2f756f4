/*
 * Restarts a countdown while the call is connecting, lets it run down afterwards, and reports to
 * the call only when the overlay's state changes.
 */
#include "ui/pemo/nodes/ConnectingLayoutControl.h"

#include "net/call/ServerAPICall.h"

namespace Pemo {

void ConnectingLayoutControl::setup(ServerAPICall* call, int32_t lingerFrames)
{
    _call = call;
    _linger = lingerFrames;
}

void ConnectingLayoutControl::update(float)
{
    if (!_call)
        return endImmediate();
    // With a linger of 3, the updates after a request leave 2, 1 and 0, and the last one hides the
    // overlay.
    _remaining = _call->isConnecting() ? _linger : std::max(_remaining - 1, 0);
    if (_remaining == 0)
        _show(false);
    else if (_call->isConnecting())
        _show(true);
}

void ConnectingLayoutControl::endImmediate()
{
    _remaining = 0;
    _show(false);
}

void ConnectingLayoutControl::_show(bool shown)
{
    if (std::exchange(_shown, shown) != shown && _call)
        _call->setLoading("byConnectingLayoutControl", shown);
}

}  // namespace Pemo
