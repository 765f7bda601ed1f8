#include "battle/BattleControl.h"

#include "layers_scenes_transitions_nodes/VLLayerColor.h"

using vela::VLLayerColor;

BattleControl* BattleControl::getInstance()
{
    static BattleControl* instance = new BattleControl();
    return instance;
}

void BattleControl::init(vela::VLNode* layer)
{
    dropDimmingLayer();
    mapLayer = layer;
    pauseCount = 0;
}

void BattleControl::finish()
{
    dropDimmingLayer();
    mapLayer = nullptr;
}

void BattleControl::dropDimmingLayer()
{
    if (dimmingLayer && dimmingLayer->getParent()) {
        dimmingLayer->removeFromParent();
    }
    vela::vlReleaseNull(dimmingLayer);
}

void BattleControl::triggerSkillPause()
{
    ++pauseCount;
    if (dimmingLayer || !mapLayer) {
        return;
    }
    vela::vlSetRetained(dimmingLayer, VLLayerColor::create(vela::vlc4(0, 0, 0, 136)));
    if (dimmingLayer) {
        // The map layer sits 40 points in from the left edge of the screen.
        dimmingLayer->setPositionX(-40);
        mapLayer->addChild(dimmingLayer);
    }
}

void BattleControl::triggerSkillContinue()
{
    if (pauseCount > 0) {
        --pauseCount;
    }
    if (pauseCount == 0) {
        dropDimmingLayer();
    }
}
