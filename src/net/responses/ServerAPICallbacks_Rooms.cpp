#include "net/responses/ServerAPICallbacks.h"

#include "net/responses/Answer.h"
#include "net/responses/ResponseReaders.h"
#include "net/responses/RoomResponses.h"

void ServerAPICallbacks::responseCallback_createRoom(Answer& answer)
{
    const auto room = answer.root().get<ResponseMultiRoomInfo>("room_info");
    answer.put("room_shard", room.room_shard);
    answer.put("manage_id", room.manage_id);
    answer.put("room_no", room.room_no);
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_MultiAdvanceLot(Answer& answer)
{
    answer.put("session_id", answer.root().get<std::string>("session_id"));
    answer.markRead();
}

void ServerAPICallbacks::responseCallback_MultiGetRandomInvite(Answer& answer)
{
    answer.markRead(_responseToResponseRandomInvite(answer.root(), "random_invite"));
}
