#pragma once

#include "engine/net/HttpClient.h"

#include <string>

/// A call that carries the options' device token to the server; the screens' call of the connection is one
/// (net/call/ServerAPICall.h).
class DeviceTokenCall {
public:
    virtual ~DeviceTokenCall() = default;

    /// Gives the server this token, or, with none, takes back the one that it has.
    virtual void requestDeviceToken(const std::string* token, engine::HttpClient::Completion completion,
                                    int32_t slot) = 0;
};
