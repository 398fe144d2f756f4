#include "data/saves/OptionSetting.h"

#include "base/platform/NativeBridge.h"
#include "net/call/ServerAPICall.h"
#include "net/requests/AccountRequests.h"

bool OptionSetting::callDeviceTokenAPI(ServerAPICall* call, bool enabled, engine::HttpClient::Completion completion,
                                       int32_t slot)
{
    if (!enabled) {
        call->request(PostDataKVS_deleteDeviceToken(), std::move(completion), slot);
        return true;
    }
    const std::string token = NativeBridge::getDeviceToken();
    if (token.empty())
        return false;
    call->request(PostDataKVS_setDeviceToken(token), std::move(completion), slot);
    return true;
}
