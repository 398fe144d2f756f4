#include "host/Java.h"

#include "host/desktop/DesktopJava.h"

#include <map>
#include <mutex>

namespace host {

namespace {

std::mutex sideMutex;
std::shared_ptr<Java> installed;

/// Made on first use, because handlers may be bound while the library loads, and never destroyed, because the Java
/// side may call while the process exits.
struct Handlers {
    std::mutex mutex;
    std::map<std::string, Natives::Handler> byName;

    static Handlers& get()
    {
        static auto* handlers = new Handlers;
        return *handlers;
    }
};

}  // namespace

std::shared_ptr<Java> Java::current()
{
    std::scoped_lock lock(sideMutex);
    if (!installed)
        installed = std::make_shared<DesktopJava>();
    return installed;
}

void Java::install(std::shared_ptr<Java> side)
{
    std::scoped_lock lock(sideMutex);
    installed.swap(side);
}

bool call(const Method& method, const Arguments& arguments)
{
    return Java::current()->invoke(method, arguments).has_value();
}

void Natives::bind(const std::string& name, Handler handler)
{
    Handlers& handlers = Handlers::get();
    std::scoped_lock lock(handlers.mutex);
    handlers.byName[name] = std::move(handler);
}

JavaValue Natives::call(const std::string& name, const Arguments& arguments)
{
    Handlers& handlers = Handlers::get();
    std::unique_lock lock(handlers.mutex);
    const Handler handler = handlers.byName[name];
    lock.unlock();
    return handler ? handler(arguments) : JavaValue();
}

}  // namespace host
