#pragma once

#include <functional>

class PostDataKVS_Interface;
class ServerAPICall;

namespace support {

/// Sends a record on the call and waits for the outcome. Throws when that is a failure.
void mustSend(ServerAPICall& call, PostDataKVS_Interface&& record);

/// Opens a session as the title does, for the device that the connection state names; registers it if need be.
void runLoginChain(ServerAPICall& call);

}  // namespace support
