/*
 * Stands in for the phone's Java methods with a table keyed by class, name and signature, which
 * the constructor fills and invoke searches. Its answers read the device fields, the link
 * parameters and the clipboard at the time of the call, so a change to them shows in the next
 * answer. Store methods return nothing themselves; their results come back through Natives.
 * Methods without an effect here leave their arguments in _lastCalls, where lastCall and takeCall
 * find them.
 */
#include "host/desktop/DesktopJava.h"

#include "engine/services/Files.h"
#include "engine/services/Misses.h"
#include "host/desktop/Md5.h"
#include "host/desktop/Uuid.h"

#include <SDL.h>

namespace host {

namespace {

constexpr const char* GIVES_TEXT = "()Ljava/lang/String;";
constexpr const char* TAKES_TEXT = "(Ljava/lang/String;)V";
constexpr int32_t CONNECTION_WIRELESS = 2;
constexpr const char* NO_ADVERTISING_ID = "adid-unknown";

// Throws std::out_of_range when the argument is missing and std::bad_variant_access when it is not
// a string.
const std::string& textAt(const Arguments& arguments, size_t index)
{
    return std::get<std::string>(arguments.at(index));
}

/// Answers with the variable's value at the time of the call.
template <class T>
auto reporting(const T& variable)
{
    // The reference must stay valid as long as the table entry, so it is used here for members of
    // the object that owns the table. The variable's type picks the JavaValue alternative: an
    // int32_t field answers ask<int32_t>, while ask<int64_t> would get its fallback.
    return [&variable](const Arguments&) { return JavaValue(variable); };
}

/// Makes a void method of an action.
template <class Action>
auto doing(Action action)
{
    return [action](const Arguments& arguments) {
        action(arguments);
        // An empty JavaValue is still an answer, so host::call returns true for a void method and
        // false for an unknown one.
        return JavaValue();
    };
}

// Creates the folder on each request, which also gives freeDiskBytes an existing path to measure.
std::string resourceFolder()
{
    const std::string folder = engine::Files::writablePath() + "resources";
    engine::Files::createDirectory(folder);
    return folder;
}

int64_t freeDiskBytes()
{
    std::error_code error;
    // The overload with an error code reports failure instead of throwing; a disk that cannot be
    // measured then counts as having 0 bytes left.
    const auto space = std::filesystem::space(resourceFolder(), error);
    return error ? 0 : static_cast<int64_t>(space.available);
}

}  // namespace

// No two of these groups register the same key, so their order does not matter; a repeated key
// would silently replace the earlier answer.
DesktopJava::DesktopJava()
{
    _addDeviceMethods();
    _addActivityMethods();
    _addFileMethods();
    _addStoreMethods();
    _addNotedMethods();
}

std::optional<JavaValue> DesktopJava::invoke(const Method& method, const Arguments& arguments)
{
    // The whole key has to match: "vibrate" is registered with "(J)V", so asking for it with "()V"
    // is a miss.
    const auto found = _methods.find(method);
    if (found == _methods.end()) {
        engine::Misses::record("java", method.className + "." + method.name + method.signature);
        return std::nullopt;
    }
    return found->second(arguments);
}

void DesktopJava::openLink(const std::string& link)
{
    const auto after = [&](std::string_view marker) {
        const size_t at = link.find(marker);
        return at == link.npos ? "" : link.substr(at + marker.size());
    };
    _inviteParameter = after("://invite/");
    _maintenanceParameter = after("://maintenance/");
}

std::optional<Arguments> DesktopJava::lastCall(const std::string& name) const
{
    const auto found = _lastCalls.find(name);
    return found == _lastCalls.end() ? std::nullopt : std::optional(found->second);
}

std::optional<Arguments> DesktopJava::takeCall(const std::string& name)
{
    // lastCall returns a copy, which stays valid after the entry is erased; erasing a name that
    // was never noted does nothing.
    std::optional<Arguments> last = lastCall(name);
    _lastCalls.erase(name);
    return last;
}

void DesktopJava::_addDeviceMethods()
{
    const auto add = [this](const char* name, const char* signature, Answer answer) {
        _methods[{ACTIVITY_CLASS, name, signature}] = std::move(answer);
    };
    add("isOnCreateFinished", "()Z", reporting(device.created));
    add("isWifiConnected", "()Z", [this](auto&) { return device.connectionType == CONNECTION_WIRELESS; });
    add("getWifiLevel", "()I", reporting(device.signalLevel));
    add("getSignalLevel", "()I", reporting(device.signalLevel));
    add("getBatteryLevel", "()I", reporting(device.batteryLevel));
    add("getConnectionType", "()I", reporting(device.connectionType));
    add("getDeviceModel", GIVES_TEXT, reporting(device.model));
    add("getAppVersion", GIVES_TEXT, reporting(device.appVersion));
    add("getVersionCode", "()I", reporting(device.versionCode));
    add("getOSVersion", GIVES_TEXT, reporting(device.systemVersion));
    add("getDeviceToken", GIVES_TEXT, reporting(device.pushToken));
}

void DesktopJava::_addActivityMethods()
{
    const auto add = [this](const char* name, const char* signature, Answer answer) {
        _methods[{ACTIVITY_CLASS, name, signature}] = std::move(answer);
    };
    add("genUUID", GIVES_TEXT, [](auto&) { return makeUuid(); });
    add("setClipBoardString", TAKES_TEXT, doing([this](auto& given) { _setClipboard(textAt(given, 0)); }));
    add("getClipBoardString", GIVES_TEXT, [this](auto&) { return _getClipboard(); });
    add("getURLSchemeParameter", GIVES_TEXT, reporting(_inviteParameter));
    // The game can overwrite the invite parameter, for instance with an empty text once it is
    // used; the maintenance parameter changes only through openLink.
    add("setURLSchemeParameter", TAKES_TEXT, doing([this](auto& given) { _inviteParameter = textAt(given, 0); }));
    add("getURLSchemeMaintenancePathThroughParameter", GIVES_TEXT, reporting(_maintenanceParameter));
    // The getAdID handler runs before invoke returns, so it has to be bound before this method is
    // called.
    add("updateAdvertisingInfo", "()V", [](auto&) {
        return Natives::call("getAdID", {std::string(NO_ADVERTISING_ID), false});
    });
    // The two texts are joined without a separator, so "ab" with "c" gives the same digest as "a"
    // with "bc".
    add("toMD5", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
        [](auto& given) { return md5Hex(textAt(given, 0) + textAt(given, 1)); });
}

void DesktopJava::_addFileMethods()
{
    _methods[{FILE_CLASS, "getResourcePath", GIVES_TEXT}] = [](auto&) { return resourceFolder(); };
    _methods[{FILE_CLASS, "getFreeSpace", "()J"}] = [this](auto&) {
        return device.freeBytes.value_or(freeDiskBytes());
    };
}

void DesktopJava::_addStoreMethods()
{
    // The action's type is left open because each lambda has its own; doing turns it into an
    // Answer.
    const auto add = [this](const char* name, const char* signature, auto action) {
        _methods[{STORE_CLASS, name, signature}] = doing(action);
    };
    add("n2jInit", "()V", [this](auto&) { store.initialize(); });
    // Without product ids the refresh reports no products but still delivers the receipts of all
    // that is owned.
    add("n2jRefresh", "()V", [this](auto&) { store.refresh({}); });
    add("n2jRefresh", "([Ljava/lang/String;)V", [this](auto& given) { store.refresh(std::get<Strings>(given.at(0))); });
    add("n2jPurchase", TAKES_TEXT, [this](auto& given) { store.purchase(textAt(given, 0)); });
    add("n2jConsume", TAKES_TEXT, [this](auto& given) { store.consume(textAt(given, 0)); });
}

void DesktopJava::_addNotedMethods()
{
    const Method noted[] = {
        {ACTIVITY_CLASS, "setStaminaNotification", "(JLjava/lang/String;)V"},
        {ACTIVITY_CLASS, "setSleepEnabled", "(Z)V"},
        {ACTIVITY_CLASS, "outputLog", "()V"},
        {ACTIVITY_CLASS, "vibrate", "(J)V"},
        {UTILITY_CLASS, "deleteAllKey", "()V"},
        {ACHIEVEMENT_CLASS, "init", "()V"},
        {ACHIEVEMENT_CLASS, "login", "()V"},
        {ACHIEVEMENT_CLASS, "logout", "()V"},
        {ACHIEVEMENT_CLASS, "unlockAchievement", TAKES_TEXT},
        {ACHIEVEMENT_CLASS, "showAchievements", "()V"},
        {ATTRIBUTION_CLASS, "trackEventBoot", "(I)V"},
        {ATTRIBUTION_CLASS, "trackEventTutorialEnd", "()V"},
        {ATTRIBUTION_CLASS, "trackEventPurchase", "()V"},
        {ATTRIBUTION_CLASS, "trackEventGacha", "(II)V"},
        {ATTRIBUTION_CLASS, "trackEventBeginStage", "(III)V"},
        {ATTRIBUTION_CLASS, "trackEventEndStage", "(I)V"},
    };
    // The name is copied into the answer because the array ends with this function. Calls are
    // noted by name alone, without class or signature, so every name in the list has to be
    // different.
    for (const auto& method : noted)
        _methods[method] = doing([this, name = method.name](auto& given) { _lastCalls[name] = given; });
}

void DesktopJava::_setClipboard(const std::string& text)
{
    _clipboard = text;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetClipboardText(text.c_str());
}

std::string DesktopJava::_getClipboard() const
{
    // With video running, the system clipboard is asked instead of the own copy, since other
    // programs may have changed it.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return _clipboard;
    // SDL allocates this text for the caller, so it must be released with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

}  // namespace host
