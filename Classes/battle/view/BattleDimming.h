#pragma once

#include "battle/BattleControl.h"

namespace vela {
class VLLayerColor;
class VLNode;
}  // namespace vela

// The dimming over the battle map while the battle is paused: one black
// layer of alpha 136 on the map layer, 40 points to the left (where the map
// layer sits in from the screen's edge). The battle layer makes one with its
// map layer and hands it to BattleControl::init. Main thread only.
class BattleDimming : public BattleControl::Dimming {
public:
    // `mapLayer` is not retained and must outlive this; null shows nothing.
    explicit BattleDimming(vela::VLNode* mapLayer) : mapLayer(mapLayer) {}
    ~BattleDimming() override;
    BattleDimming(const BattleDimming&) = delete;
    BattleDimming& operator=(const BattleDimming&) = delete;

    void setDimmed(bool dimmed) override;

private:
    void drop();

    vela::VLNode* mapLayer;
    vela::VLLayerColor* layer = nullptr;  // retained while shown
};
