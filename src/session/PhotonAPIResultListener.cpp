/*
 * Ties a result listener to the session: it is added on request and removed on destruction, and
 * both do nothing without a session.
 */
#include "session/PhotonAPIResultListener.h"

#include "session/NetworkLogic.h"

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
