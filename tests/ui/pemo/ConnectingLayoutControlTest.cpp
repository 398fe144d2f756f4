/*
 * Checks that the connecting indicator appears with a request and outlasts its answer by two
 * updates.
 */
#include "ui/pemo/nodes/ConnectingLayoutControl.h"

#include "net/requests/AccountRequests.h"
#include "support/ServerLink.h"

namespace {

using ConnectingIndicator = support::ServerLinkTest;

TEST_F(ConnectingIndicator, GoesInTheThirdFrameAfterTheAnswer)
{
    Pemo::ConnectingLayoutControl control;
    control.setup(&call, 3);
    control.update();
    EXPECT_FALSE(control.isShown());

    call.request(PostDataKVS_gameStart(), {});
    control.update();
    settle(call);
    // The answer is in by now; the first two updates still show it and the third hides it.
    for (const bool shown : {true, true, false}) {
        control.update();
        EXPECT_EQ(control.isShown(), shown);
    }
}

}  // namespace
