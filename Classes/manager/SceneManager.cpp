/*
 * Keeps the nesting counts of the current scene and view names, places nodes on the running scene
 * and passes scene switches to the director. The two sides are not linked: replaceScene, pushScene
 * and popScene leave the counts alone, so callers report names through enterScene and exitScene
 * themselves. The scene name matters here only to commonZOrder.
 */
#include "manager/SceneManager.h"

#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "layers_scenes_transitions_nodes/VLTransition.h"
#include "platform/VLCommon.h"

#include <algorithm>

using vela::VLDirector;
using vela::VLNode;
using vela::VLScene;

namespace {
SceneManager* s_sceneManager = nullptr;
}  // namespace

SceneManager* SceneManager::getInstance()
{
    if (!s_sceneManager) {
        s_sceneManager = new SceneManager();
    }
    return s_sceneManager;
}

void SceneManager::destroyInstance()
{
    delete s_sceneManager;
    s_sceneManager = nullptr;
}

// Only one name is remembered. Entering A twice gives A with 2; entering B then gives B with 1,
// and leaving B clears the name rather than bringing A back.
void SceneManager::NamedCount::enter(const std::string& entered)
{
    if (entered.empty()) {
        return;
    }
    count = entered == name ? count + 1 : 1;
    name = entered;
}

void SceneManager::NamedCount::exit(const std::string& left)
{
    if (left.empty()) {
        return;
    }
    count = left == name ? count - 1 : 0;
    if (count < 1) {
        name.clear();
    }
}

int SceneManager::commonZOrder(int zOrder) const
{
    // In the PVE scene the asked z-order is ignored, so 9 becomes 4; elsewhere -1 becomes 0 and 7
    // stays 7.
    return scene.name == kPveSceneName ? kPveCommonZOrder : std::max(zOrder, 0);
}

namespace {

void addToRunningScene(VLNode* node, int zOrder)
{
    VL_RETURN_IF(!node, , "no node to add");
    vela::VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    VL_RETURN_IF(!running, , "no running scene to add to");
    running->addChild(node, zOrder);
}

}  // namespace

void SceneManager::addToRunSceneCommon(VLNode* node, int zOrder)
{
    addToRunningScene(node, commonZOrder(zOrder));
}

void SceneManager::addToRunSceneTop(VLNode* node)
{
    addToRunningScene(node, kTopZOrder);
}

namespace {

// The director, when it runs a scene that a switch can replace.
VLDirector* switchingDirector(VLScene* next)
{
    VL_RETURN_NULL_IF(!next, "no scene to switch to");
    VLDirector* director = VLDirector::existingDirector();
    VL_RETURN_NULL_IF(!director || !director->getRunningScene(), "no running scene to switch from");
    return director;
}

}  // namespace

bool SceneManager::replaceScene(VLScene* next, float fadeSeconds)
{
    VLDirector* director = switchingDirector(next);
    if (!director) {
        return false;
    }
    // A duration of 0 or less hands the director the scene itself, with no transition around it.
    director->replaceScene(fadeSeconds > 0 ? vela::VLTransitionFade::create(fadeSeconds, next) : next);
    return true;
}

bool SceneManager::pushScene(VLScene* scene)
{
    VLDirector* director = switchingDirector(scene);
    if (!director) {
        return false;
    }
    director->pushScene(scene);
    return true;
}

bool SceneManager::popScene()
{
    VLDirector* director = VLDirector::existingDirector();
    // The stack size includes the running scene, so 2 is the least that leaves one to return to.
    VL_RETURN_FALSE_IF(!director || director->getSceneStackSize() < 2, "no scene below the running one");
    director->popScene();
    return true;
}
