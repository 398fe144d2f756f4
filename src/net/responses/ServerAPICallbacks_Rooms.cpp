/*
 * Handles the multiplayer room answers. The handlers copy the few values the requester needs from
 * the JSON root onto the Answer, or let a shared reader decide whether it was read, and the table
 * selects them by API name. Apart from that path, readList parses a raw body by itself and needs
 * no Answer.
 */
#include "net/connection/API_NAME.h"
#include "net/responses/Answer.h"
#include "net/responses/ResponseHandler.h"
#include "net/responses/ResponseReaders.h"
#include "net/responses/RoomResponses.h"

namespace {

void createRoom(Answer& answer)
{
    const auto room = answer.root().get<ResponseMultiRoomInfo>("room_info");
    answer.put("room_shard", room.room_shard);
    answer.put("manage_id", room.manage_id);
    answer.put("room_no", room.room_no);
    answer.markRead();
}

void multiAdvanceLot(Answer& answer)
{
    answer.put("session_id", answer.root().get<std::string>("session_id"));
    answer.markRead();
}

// The reader's result becomes the read mark, unlike in handlers that mark the answer
// unconditionally.
void multiGetRandomInvite(Answer& answer)
{
    answer.markRead(_responseToResponseRandomInvite(answer.root(), "random_invite"));
}

const ResponseHandler handlers[] = {
    {{&API_NAME::MULTI_SET_EXIST_USER, &API_NAME::MULTI_COMEBACK_NOTIFICATION, &API_NAME::SEND_MULTI_INVITE,
      &API_NAME::MULTI_SEND_RANDOM_INVITE, &API_NAME::MULTI_JOIN_RANDOM_INVITE,
      &API_NAME::MULTI_INVITE_LINE_UP_CREATE_URL, &API_NAME::MULTI_INVITE_LINE_GET_ROOM_NO},
     ResponseHandler::resultOnly},
    {{&API_NAME::MULTI_CREATE_ROOM}, createRoom},
    {{&API_NAME::MULTI_ADVANCE_LOT, &API_NAME::HIGHLY_EFFECTIVE_MULTI_ADVANCE_LOT, &API_NAME::ADVENT_MULTI_ADVANCE_LOT},
     multiAdvanceLot},
    {{&API_NAME::MULTI_GET_RANDOM_INVITE}, multiGetRandomInvite},
    {{&API_NAME::MULTI_GET_ROOM_LIST, &API_NAME::MULTI_JOIN_ROOM, &API_NAME::MULTI_RELEASE_ROOM,
      &API_NAME::MULTI_LEAVE_ROOM, &API_NAME::MULTI_SEARCH_ROOM},
     ResponseHandler::parseOnly},
};

}  // namespace

// Tells two cases apart for the caller: nullopt means the body could not be parsed or converted,
// an empty vector means it was read and holds no rooms.
std::optional<std::vector<ResponseMultiRoomList>> ResponseMultiRoomList::readList(const std::string& body)
{
    try {
        // The document is local, so the list has to be converted to plain records before the
        // return ends its life.
        const json::Document document(body);
        return document.root().get<std::vector<ResponseMultiRoomList>>("room_list");
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
