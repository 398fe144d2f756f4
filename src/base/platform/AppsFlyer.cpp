/*
 * Sends each milestone to a Java method named after the event, with integers as the only
 * arguments.
 */
#include "base/platform/AppsFlyer.h"

#include "host/Java.h"

namespace {

/// Every event takes integers only.
void track(const char* event, const host::Arguments& numbers = {})
{
    host::call({host::ATTRIBUTION_CLASS, event, "(" + std::string(numbers.size(), 'I') + ")V"}, numbers);
}

}  // namespace

void AppsFlyer::sendBoot(int32_t auid)
{
    track("trackEventBoot", {auid});
}

void AppsFlyer::sendTutorialEnd()
{
    track("trackEventTutorialEnd");
}

void AppsFlyer::sendPurchase()
{
    track("trackEventPurchase");
}

void AppsFlyer::sendGacha(int32_t first, int32_t second)
{
    track("trackEventGacha", {first, second});
}

void AppsFlyer::sendBeginStage(int32_t stage, int32_t mode, bool isMulti)
{
    // The flag travels as 1 or 0, since track declares integers only.
    track("trackEventBeginStage", {stage, mode, isMulti ? 1 : 0});
}

void AppsFlyer::sendEndStage(int32_t value)
{
    track("trackEventEndStage", {value});
}
