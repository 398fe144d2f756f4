/*
 * Forwards screen changes to the scene manager, which must already exist when any of these is
 * called. The fade is requested just before the switch, because a successful switch uses up the
 * pending mode and returns it to none.
 */
#include "shell/scene/Leave.h"

#include "shell/scene/CustomSceneManager.h"

namespace ui {

namespace {

CustomSceneManager& fading()
{
    CustomSceneManager& scenes = *CustomSceneManager::getInstance();
    scenes.setTransitionMode(TRANSITION_FADE);
    return scenes;
}

}  // namespace

bool leave(eSceneID scene, const Intent* intent, engine::Object* setting)
{
    return fading().toReplaceScene(scene, intent, setting);
}

bool leaveWithoutFade(eSceneID scene, const Intent* intent, engine::Object* setting)
{
    return CustomSceneManager::getInstance()->toReplaceScene(scene, intent, setting);
}

bool leaveBack(const Intent* intent)
{
    return fading().toBackScene(intent);
}

bool leavePrevious(const Intent* intent)
{
    return fading().toPrevScene(intent);
}

}  // namespace ui
