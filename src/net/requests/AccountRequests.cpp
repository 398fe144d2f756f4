#include "net/requests/AccountRequests.h"

#include "net/connection/HttpContext.h"
#include "shell/platform/NativeBridge.h"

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
    add("push_notification", push_notification);
    add("notify_stamina_full", notify_stamina_full);
    add("notify_event_start", notify_event_start);
    add("notify_gacha_update", notify_gacha_update);
    add("notify_maintenance_over", notify_maintenance_over);
    add("do_not_disturb", do_not_disturb);
}
