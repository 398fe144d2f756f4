#pragma once

#include <cstdint>
#include <string>

/// The device, as the Java activity reports it. Every answer has a default for when the activity lacks the method.
class NativeBridge {
public:
    static bool isOnCreateFinished();
    static bool isWifiConnected();
    static int32_t getWifiLevel();
    /// Per cent, plus 10000 while charging.
    static int32_t getBatteryLevel();
    /// Below 0 none, 0 or 1 mobile, 2 wireless.
    static int32_t getConnectionType();
    static int32_t getSignalLevel();

    static std::string getDeviceModel();
    static std::string getAppVersion();
    static int32_t getVersionCode();
    static std::string getOSVersion();
    static std::string genUUID();
    static std::string getDeviceToken();

    static void setClipBoardString(const std::string& text);
    static std::string getClipBoardString();

    static std::string getUrlSchemeParameter();
    static void clearUrlSchemeParameter();
    static std::string getUrlSchemeMaintenancePathThroughParameter();

    /// `time` is in Unix seconds; 0 cancels the notification.
    static void setStaminaNotifiy(int64_t time, const std::string& message);
    static void setSleepEnabled(bool enabled);
    static void outputLog();
    /// Shakes the phone for that long.
    static void vibrate(float seconds);
    static std::string toMD5(const std::string& text, const std::string& salt);

    /// The id known so far. Asking also has it refreshed for the next time.
    static std::string getAdvertisingID();
    static bool getIsTrackingEnabled();
    static void updateAdvertisingID();
    /// May be called from any thread.
    static void setAdvertisingIDAtOnce(const std::string& id, bool trackingEnabled);

private:
    static inline std::string mAdvertisingId;
    static inline bool mTrackingEnabled = false;
};
