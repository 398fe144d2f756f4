#pragma once

#include "host/Java.h"
#include "host/desktop/DesktopStore.h"

#include <map>

namespace host {

/// Answers the Java side's methods on a desktop. Main thread only.
class DesktopJava : public Java {
public:
    /// What the device reports; tests change it freely.
    struct Device {
        bool created = true;
        int32_t batteryLevel = 100;  ///< per cent, plus 10000 while charging
        int32_t connectionType = 2;  ///< below 0 none, 0 or 1 mobile, 2 wireless
        int32_t signalLevel = 4;
        std::string model = "ORVN-Desktop";
        std::string appVersion = "1.0.0";
        int32_t versionCode = 1;
        std::string systemVersion = "1.0";
        std::string pushToken = "desktop";
        std::optional<int64_t> freeBytes;  ///< the disk's own figure when unset
    };

    DesktopJava();

    /// A method that it does not know is recorded as a miss.
    std::optional<JavaValue> invoke(const Method& method, const Arguments& arguments) override;

    /// As if the app had been opened by "scheme://invite/PARAMETER" or "scheme://maintenance/PARAMETER".
    void openLink(const std::string& link);

    /// The latest arguments of a method whose effect a desktop cannot show (notifications, achievements, attribution
    /// events); nothing when it was never called.
    std::optional<Arguments> lastCall(const std::string& name) const;
    /// The same, and forgets it, so that the next question hears only of later calls.
    std::optional<Arguments> takeCall(const std::string& name);

    Device device;
    DesktopStore store;

private:
    using Answer = std::function<JavaValue(const Arguments&)>;

    void _addDeviceMethods();
    void _addActivityMethods();
    void _addFileMethods();
    void _addStoreMethods();
    void _addNotedMethods();

    void _setClipboard(const std::string& text);
    std::string _getClipboard() const;

    std::map<Method, Answer> _methods;
    std::map<std::string, Arguments> _lastCalls;
    std::string _clipboard;  ///< for when there is no window system
    std::string _inviteParameter;
    std::string _maintenanceParameter;
};

}  // namespace host
