/*
 * Hands scripts' scene switches to the scene manager and returns its answer; a replacement passes
 * 0 as its fade time.
 */
#include "GameScriptScenes.h"

#include "manager/SceneManager.h"

bool GameScriptScenes::replaceScene(vela::VLScene* next)
{
    return SceneManager::getInstance()->replaceScene(next, 0);
}

bool GameScriptScenes::pushScene(vela::VLScene* scene)
{
    return SceneManager::getInstance()->pushScene(scene);
}

bool GameScriptScenes::popScene()
{
    return SceneManager::getInstance()->popScene();
}
