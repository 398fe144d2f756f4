/*
 * Reads the three lists in the order the container holds them, and asks about failure once at the
 * end, so a damaged file yields nothing rather than half a project.
 */
#include "sound/data/Project.h"

namespace sound {

std::optional<Project> Project::parse(Bytes file)
{
    const auto body = openContainer(std::move(file), "OSPJ", std::nullopt);
    if (!body)
        return std::nullopt;

    ByteReader reader(*body);
    Project project;
    project.categories = reader.list([&] {
        // Braces evaluate left to right, which keeps these reads in file order.
        return Category{reader.byte(), reader.byte(), reader.real(), reader.list([&] { return Curve::read(reader); })};
    });
    project.controls = reader.list([&] { return Control{reader.byte(), reader.text()}; });
    project.busSettings = reader.list([&] {
        return BusSetting{reader.text(), reader.list([&] { return reader.real(); })};
    });
    if (reader.failed())
        return std::nullopt;
    return project;
}

}  // namespace sound
