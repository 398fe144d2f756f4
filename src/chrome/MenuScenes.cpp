/*
 * Tells the menu which screen it is built for and which are missing, and switches scenes.
 */
#include "chrome/MenuScenes.h"

#include "shell/scene/CustomSceneManager.h"
#include "shell/scene/Leave.h"

namespace MenuScenes {

eSceneID getShownSceneID()
{
    const CustomSceneManager* scenes = CustomSceneManager::getInstance();
    const eSceneID current = scenes->getCurrentSceneID();
    return current == SCENE_LOADING ? scenes->getLoadingNextSceneID() : current;
}

std::set<eSceneID>& getMissingScenes()
{
    // Starts empty, so no screen is missing at first; callers share this one set by reference.
    static std::set<eSceneID> missing = {};
    return missing;
}

bool isMissing(eSceneID scene)
{
    return getMissingScenes().contains(scene);
}

void replaceScene(eSceneID scene, const Intent* intent)
{
    ui::leave(scene, intent);
}

}  // namespace MenuScenes
