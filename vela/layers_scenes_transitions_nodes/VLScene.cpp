#include "layers_scenes_transitions_nodes/VLScene.h"

#include "VLDirector.h"

namespace vela {

VLScene::VLScene()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(VLPoint(0.5f, 0.5f));
}

VLScene* VLScene::create()
{
    VLScene* scene = new VLScene();
    scene->init();
    scene->autorelease();
    return scene;
}

bool VLScene::init()
{
    // Never fails: asking for the director makes one when there is none.
    setContentSize(VLDirector::sharedDirector()->getWinSize());
    return true;
}

}  // namespace vela
