/*
 * Turns the push switch into a request on the given call, where a null token stands for taking the
 * server's one back.
 */
#include "data/saves/OptionSetting.h"

#include "base/platform/NativeBridge.h"

bool OptionSetting::callDeviceTokenAPI(DeviceTokenCall* call, bool enabled, engine::HttpClient::Completion completion,
                                       int32_t slot)
{
    if (!enabled) {
        call->requestDeviceToken(nullptr, std::move(completion), slot);
        return true;
    }
    const std::string token = NativeBridge::getDeviceToken();
    if (token.empty())
        return false;
    // The pointer leads to a local, so the call has to copy the text before it returns.
    call->requestDeviceToken(&token, std::move(completion), slot);
    return true;
}
