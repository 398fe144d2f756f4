/*
 * Holds the test scenes by name and puts one on the screen. Constants register their fill
 * functions at start-up, and show() runs the chosen one on a fresh layer before it hands the scene
 * to the game's scene manager.
 */
#include "journeys/runner/TestScene.h"

#include "journeys/runner/Failure.h"
#include "journeys/runner/Screen.h"
#include "shell/scene/CustomSceneManager.h"

namespace journey {
namespace {

constexpr engine::Rgba nightSky{0x14, 0x10, 0x2e, 0xff};
/// No screen has it, and the game treats it like any screen after the title.
constexpr auto testSceneId = static_cast<eSceneID>(19999);

std::map<std::string, TestScene::Fill>& allScenes()
{
    static std::map<std::string, TestScene::Fill> scenes;
    return scenes;
}

}  // namespace

TestScene::TestScene(const std::string& name, Fill fill)
{
    // A name registered twice keeps the later function.
    allScenes()[name] = std::move(fill);
}

void TestScene::show(const std::string& name)
{
    const auto found = allScenes().find(name);
    // Checked before anything is built, so an unknown name leaves the current scene alone.
    if (found == allScenes().end())
        throw Failure("there is no test scene \"{}\"", name);

    auto* scene = engine::Scene::create();
    scene->add<engine::ColorLayer>(nightSky);
    auto* layer = scene->add<engine::Layer>();
    // Lets fill functions count from the design area's corner.
    layer->setPosition(designOrigin());
    found->second(*layer);
    CustomSceneManager::getInstance()->toReplaceSceneDirect(testSceneId, scene);
}

}  // namespace journey
