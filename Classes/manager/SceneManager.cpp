#include "manager/SceneManager.h"

#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/VLCommon.h"

#include <algorithm>

using vela::VLDirector;
using vela::VLNode;

namespace {
SceneManager* s_instance = nullptr;
}  // namespace

SceneManager* SceneManager::getInstance()
{
    if (!s_instance) {
        s_instance = new SceneManager();
    }
    return s_instance;
}

void SceneManager::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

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
