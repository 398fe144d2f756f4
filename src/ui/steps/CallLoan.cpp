/*
 * Moves a call object onto a borrowing node and later back to the parent and z-order noted before
 * the move.
 */
#include "ui/steps/CallLoan.h"

#include "engine/scene/Node.h"
#include "net/call/ServerAPICall.h"

namespace ui {

void CallLoan::remember(ServerAPICall* call)
{
    _call = call;
    _noted = call != nullptr;
    if (call) {
        _parent = call->getParentNode();
        _zOrder = call->getZOrder();
    }
}

void CallLoan::lend(ServerAPICall* call, engine::Node* borrower, int32_t zOrder)
{
    if (!call)
        return;
    // A second lend of the same call keeps the first note, so giveBack does not return it to a
    // borrower.
    if (!_noted || _call != call)
        remember(call);
    call->setParentNode(borrower, zOrder);
    _lent = true;
}

void CallLoan::giveBack()
{
    if (_call && _noted)
        _call->setParentNode(_parent.get(), _zOrder);
    _noted = false;
    _lent = false;
}

}  // namespace ui
