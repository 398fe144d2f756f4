// A library of its own, which the test's activity loads after the game's: it prints what the game sees of Java.

#include "base/platform/AppsFlyer.h"
#include "base/platform/NativeBridge.h"
#include "base/platform/StorageUtils.h"
#include "host/Java.h"

#include <fmt/ranges.h>
#include <jni.h>

namespace {

// Binds a handler that writes a call from Java as its name, each value after a space, and a
// semicolon, as in "PaymentFailure 7 e;".
void printCalls(const std::string& name)
{
    // The name is captured by copy because the handler is kept after this function has returned.
    host::Natives::bind("j2nOn" + name, [name](const host::Arguments& arguments) {
        fmt::print("{}", name);
        for (const auto& argument : arguments) {
            const auto print = [](const auto& value) {
                // An alternative of an empty type has no value to format, so it prints nothing,
                // not even the space.
                if constexpr (!std::is_empty_v<std::decay_t<decltype(value)>>)
                    fmt::print(" {}", value);
            };
            std::visit(print, argument);
        }
        fmt::print(";");
        return host::JavaValue();
    });
}

}  // namespace

// The machine finds this function by its name, which spells out the package, the class and the
// method. The order of the prints is that of the text which the test expects.
extern "C" JNIEXPORT void JNICALL Java_app_orvn_GameActivity_probe(JNIEnv*, jclass)
{
    using Bridge = NativeBridge;
    fmt::print("answers {} {} {}\n", Bridge::isOnCreateFinished(), Bridge::getBatteryLevel(),
               StorageUtils::getStorageFreeSpace());
    fmt::print("advertising {} {}\n", Bridge::getAdvertisingID(), Bridge::getIsTrackingEnabled());

    AppsFlyer::sendPurchase();  // there is no such class
    fmt::print("absent {} thrown {} null '{}'\n", Bridge::getDeviceModel(), Bridge::getWifiLevel(),
               Bridge::getDeviceToken());

    for (int i = 0; i < 1000; ++i)  // enough for the machine to complain if references leaked
        Bridge::setClipBoardString("祭🏮");
    fmt::print("text {}\n", Bridge::getClipBoardString());
    // 1 << 33 is 8589934592, which 32 bits cannot hold, so a number narrowed on its way would show
    // in the next line.
    Bridge::setStaminaNotifiy(int64_t{1} << 33, "!");
    fmt::print("long {}\n", Bridge::getClipBoardString());

    for (const char* name : {"Initialized", "ProductRequestSuccess", "ProductRequestFailure", "PaymentSuccess",
                             "PaymentFailure", "PaymentCanceled", "ConsumeSuccess", "ConsumeFailure"})
        printCalls(name);
    // The handlers must be bound by now, as the calls that follow from this one are what they
    // print.
    host::call({host::STORE_CLASS, "n2jRefresh", "([Ljava/lang/String;)V"}, {host::Strings{"x", "y"}});
    // Standard output goes to a file here and is buffered, so it is written out before control
    // returns to Java.
    std::fflush(stdout);
}
