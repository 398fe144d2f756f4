#include "net/requests/AccountRequests.h"

#include "base/platform/NativeBridge.h"
#include "net/connection/HttpContext.h"

void PostDataKVS_sessionCreate::addPairs()
{
    add("UUID", HttpContext::getInstance()->getUUID());
    add("nativeToken", nativeToken);
    addUnlessEmpty("nativeSessionId", nativeSessionId);
}

void PostDataKVS_updateLoginInfo::addPairs()
{
    addUnlessEmpty("multiErrorLog", multiErrorLog);
    add("advertising_id", NativeBridge::getAdvertisingID());
    add("is_tracking_enabled", NativeBridge::getIsTrackingEnabled());
}

void PostDataKVS_updateUserOption::addPairs()
{
    POST_FIELDS(push_notification, notify_stamina_full, notify_event_start, notify_gacha_update,
                notify_maintenance_over, do_not_disturb);
}
