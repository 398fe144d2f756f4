/*
 * Keeps one table from class names to creator functions, filled by registration and searched
 * whenever an object is made.
 */
#include "engine/layout/ObjectFactory.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, ObjectFactory::Creator>& creators()
{
    // Built on first use, so classes that register during static initialisation find it ready in
    // whatever order they run.
    static std::map<std::string, ObjectFactory::Creator> byName;
    return byName;
}

}  // namespace

void ObjectFactory::add(const std::string& className, Creator creator)
{
    creators()[className] = std::move(creator);
}

Object* ObjectFactory::create(const std::string& className)
{
    const auto found = creators().find(className);
    return found == creators().end() ? nullptr : found->second();
}

}  // namespace engine
