/*
 * Translates between a scene's name and its eSceneID by searching one compile-time table from the
 * front. The two directions differ when nothing matches: a name that is not found throws, with a
 * message that depends on whether the word is a number, while an id that is not found is written
 * as that number.
 */
#include "journeys/runner/SceneNames.h"

#include "journeys/runner/Failure.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>
#include <vector>

namespace journey {
namespace {

struct NamedScene {
    std::string_view name;
    eSceneID id;
};

/// Made by the build from the enumerators of eSceneID.h.
constexpr NamedScene namedScenes[] = {
#include "journeys/SceneNames.inc"
};

const NamedScene* byName(std::string_view name)
{
    const auto found = std::ranges::find(namedScenes, name, &NamedScene::name);
    return found != std::end(namedScenes) ? found : nullptr;
}

const NamedScene* byId(eSceneID id)
{
    // Where two entries share an id, the first one's name is given.
    const auto found = std::ranges::find(namedScenes, id, &NamedScene::id);
    return found != std::end(namedScenes) ? found : nullptr;
}

std::vector<std::string_view> allNames()
{
    std::vector<std::string_view> names;
    for (const NamedScene& scene : namedScenes)
        names.push_back(scene.name);
    return names;
}

}  // namespace

eSceneID sceneNamed(std::string_view name)
{
    if (const NamedScene* scene = byName(name))
        return scene->id;
    // The number is parsed only to word the refusal, since every path from here throws. For
    // `10001x` parsing stops at the x, short of the word's end, so it is refused as an unknown
    // name.
    int32_t number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error == std::errc() && end == name.data() + name.size()) {
        if (const NamedScene* scene = byId(static_cast<eSceneID>(number)))
            throw Failure("a scene goes by its name: write {} for {}", scene->name, name);
        throw Failure("a scene goes by its name, and {} is the number of none", name);
    }
    throw Failure("\"{}\" names no scene; eSceneID.h names them, written here in small letters without SCENE_: {}",
                  name, fmt::join(allNames(), ", "));
}

std::string sceneName(eSceneID id)
{
    const NamedScene* scene = byId(id);
    return scene ? std::string(scene->name) : std::to_string(static_cast<int32_t>(id));
}

}  // namespace journey
