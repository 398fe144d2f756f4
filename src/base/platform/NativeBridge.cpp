/*
 * Puts questions and orders to the Java activity, each as a method name plus a JNI signature, and
 * falls back to a default for the questions. Small helpers fix the signature and the default for
 * flags, numbers and texts. The advertising id travels the other way: updateAdvertisingID asks for
 * it, the activity hands it in through the bound getAdID, and the getters read the kept copy under
 * a mutex.
 */
#include "base/platform/NativeBridge.h"

#include "base/app/DesignSize.h"
#include "host/Java.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// One Java String in, nothing back.
constexpr const char* TAKES_TEXT = "(Ljava/lang/String;)V";
constexpr const char* UNKNOWN_VERSION = "0.0.1";

// Guards mAdvertisingId and mTrackingEnabled, which the activity may set on another thread than
// the one that reads them.
std::mutex advertisingMutex;

host::Method activity(const char* name, const char* signature)
{
    return {host::ACTIVITY_CLASS, name, signature};
}

// A false may be the activity's answer or the default; the caller cannot tell which.
bool askFlag(const char* name)
{
    return host::ask(activity(name, "()Z"), false);
}

int32_t askNumber(const char* name)
{
    return host::ask<int32_t>(activity(name, "()I"), 0);
}

std::string askText(const char* name, const std::string& fallback = "")
{
    return host::ask(activity(name, "()Ljava/lang/String;"), fallback);
}

/// The activity may call these as soon as it has loaded the library, before there is an application object.
const bool nativesBound = [] {
    host::Natives::bind("getNativeDesignSize", [](auto&) { return host::Integers{DESIGN_WIDTH, DESIGN_HEIGHT}; });
    // The activity has to pass the id first and the tracking flag second, as the types are fixed
    // by position.
    host::Natives::bind("getAdID", [](const host::Arguments& given) {
        NativeBridge::setAdvertisingIDAtOnce(std::get<std::string>(given[0]), std::get<bool>(given[1]));
        return host::JavaValue();
    });
    // The value itself carries nothing; initialising the constant is what runs the bindings while
    // the library loads.
    return true;
}();

}  // namespace

bool NativeBridge::isOnCreateFinished()
{
    return askFlag("isOnCreateFinished");
}

bool NativeBridge::isWifiConnected()
{
    return askFlag("isWifiConnected");
}

int32_t NativeBridge::getWifiLevel()
{
    return askNumber("getWifiLevel");
}

int32_t NativeBridge::getBatteryLevel()
{
    return askNumber("getBatteryLevel");
}

int32_t NativeBridge::getConnectionType()
{
    return askNumber("getConnectionType");
}

int32_t NativeBridge::getSignalLevel()
{
    return askNumber("getSignalLevel");
}

int32_t NativeBridge::getVersionCode()
{
    return askNumber("getVersionCode");
}

std::string NativeBridge::getDeviceModel()
{
    return askText("getDeviceModel", "Unknown-Android-Device");
}

std::string NativeBridge::getAppVersion()
{
    return askText("getAppVersion", UNKNOWN_VERSION);
}

std::string NativeBridge::getOSVersion()
{
    return askText("getOSVersion", UNKNOWN_VERSION);
}

std::string NativeBridge::genUUID()
{
    return askText("genUUID");
}

std::string NativeBridge::getDeviceToken()
{
    return askText("getDeviceToken");
}

std::string NativeBridge::getClipBoardString()
{
    return askText("getClipBoardString");
}

std::string NativeBridge::getUrlSchemeParameter()
{
    // The Java name has URL in capitals, unlike the C++ one. JNI names are case-sensitive, so the
    // string must match the Java method exactly.
    return askText("getURLSchemeParameter");
}

std::string NativeBridge::getUrlSchemeMaintenancePathThroughParameter()
{
    return askText("getURLSchemeMaintenancePathThroughParameter");
}

void NativeBridge::setClipBoardString(const std::string& text)
{
    host::call(activity("setClipBoardString", TAKES_TEXT), {text});
}

void NativeBridge::clearUrlSchemeParameter()
{
    // Clearing means setting an empty text through the Java setter.
    host::call(activity("setURLSchemeParameter", TAKES_TEXT), {std::string()});
}

void NativeBridge::setStaminaNotifiy(int64_t time, const std::string& message)
{
    // J is a 64-bit Java long, so the time has to stay an int64_t, and the arguments must keep the
    // signature's order.
    host::call(activity("setStaminaNotification", "(JLjava/lang/String;)V"), {time, message});
}

void NativeBridge::setSleepEnabled(bool enabled)
{
    host::call(activity("setSleepEnabled", "(Z)V"), {enabled});
}

void NativeBridge::vibrate(float seconds)
{
    // Negative times count as 0 and the rest is rounded to the nearest millisecond: 0.25 gives
    // 250, -1 gives 0.
    const auto milliseconds = static_cast<int64_t>(std::lround(std::max(0.0f, seconds) * 1000.0f));
    host::call(activity("vibrate", "(J)V"), {milliseconds});
}

void NativeBridge::outputLog()
{
    host::call(activity("outputLog", "()V"));
}

std::string NativeBridge::toMD5(const std::string& text, const std::string& salt)
{
    const auto method = activity("toMD5", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    return host::ask(method, std::string(), {text, salt});
}

std::string NativeBridge::getAdvertisingID()
{
    // The lock covers the copy only. The mutex is not recursive, so holding it during the request
    // would deadlock if the activity answered on this same thread. The caller gets the id from
    // before the refresh.
    std::unique_lock lock(advertisingMutex);
    std::string id = mAdvertisingId;
    lock.unlock();
    updateAdvertisingID();
    return id;
}

bool NativeBridge::getIsTrackingEnabled()
{
    // Unlike getAdvertisingID, this asks for no refresh.
    std::scoped_lock lock(advertisingMutex);
    return mTrackingEnabled;
}

void NativeBridge::updateAdvertisingID()
{
    host::call(activity("updateAdvertisingInfo", "()V"));
}

void NativeBridge::setAdvertisingIDAtOnce(const std::string& id, bool trackingEnabled)
{
    // Both values are replaced under one lock, so a reader never copies a half-written id.
    std::scoped_lock lock(advertisingMutex);
    mAdvertisingId = id;
    mTrackingEnabled = trackingEnabled;
}
