/*
 * Gives the battle code two callbacks, so that it can read the current scene and build layouts
 * without including the classes that do so. The scene manager is looked up on each call, and the
 * scene reads as 0 when there is none.
 */
#include "top/Seams_Battle.h"

#include "battle/engine/controller/StageSettingData.h"
#include "battle/engine/script/CScriptManager.h"
#include "shell/scene/CustomSceneManager.h"
#include "ui/nodes/LayoutCache.h"

void installBattleSeams()
{
    StageSettingData::setSceneReader([]() -> int32_t {
        const CustomSceneManager* scenes = CustomSceneManager::getInstance();
        return scenes ? static_cast<int32_t>(scenes->getCurrentSceneID()) : 0;
    });
    CScriptManager::setLayoutBuilder([](const std::string& file) { return LayoutCache::createNodeAndTimeline(file); });
}
