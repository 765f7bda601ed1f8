/*
 * Adds a dark layer to the map layer on request, and detaches and releases it when dimming ends or
 * the object is destroyed.
 */
#include "battle/view/BattleDimming.h"

#include "layers_scenes_transitions_nodes/VLLayerColor.h"

using vela::VLLayerColor;

BattleDimming::~BattleDimming()
{
    drop();
}

void BattleDimming::setDimmed(bool dimmed)
{
    if (!dimmed) {
        drop();
        return;
    }
    // A repeated request keeps the layer already shown.
    if (layer || !mapLayer) {
        return;
    }
    vela::vlSetRetained(layer, VLLayerColor::create(vela::vlc4(0, 0, 0, 136)));
    if (layer) {
        layer->setPositionX(-40);
        mapLayer->addChild(layer);
    }
}

void BattleDimming::drop()
{
    if (layer && layer->getParent()) {
        layer->removeFromParent();
    }
    vela::vlReleaseNull(layer);
}
