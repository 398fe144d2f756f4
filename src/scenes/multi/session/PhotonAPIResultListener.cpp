/*
 * Ties the registration at the session to the listener's lifetime: joining takes an explicit call,
 * the destructor leaves, and both do nothing without a session.
 */
#include "scenes/multi/session/PhotonAPIResultListener.h"

#include "scenes/multi/session/NetworkLogic.h"

PhotonAPIResultListener::~PhotonAPIResultListener()
{
    if (NetworkLogic* session = NetworkLogic::getInstance())
        session->removeResultCallbackListener(this);
}

void PhotonAPIResultListener::addCallbackToNetworkLogic()
{
    if (NetworkLogic* session = NetworkLogic::getInstance())
        session->addResultCallbackListener(this);
}
