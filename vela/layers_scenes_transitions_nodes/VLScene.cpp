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
    return vlAutoreleasedIfInit(scene, scene->init());
}

bool VLScene::init()
{
    // Fails without a director rather than starting one as a side effect.
    VLDirector* director = VLDirector::existingDirector();
    if (!director) {
        return false;
    }
    setContentSize(director->getWinSize());
    return true;
}

}  // namespace vela
