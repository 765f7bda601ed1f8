#pragma once

namespace vela {
class VLLayerColor;
class VLNode;
}  // namespace vela

// The dimming over the battle map while the battle is paused: one black
// layer of alpha 136 on the map layer, 40 points to the left (where the map
// layer sits in from the screen's edge). The battle's screen (BattleScreen)
// keeps one on the running battle's map layer. Main thread only.
class BattleDimming {
public:
    // `mapLayer` is not retained and must outlive this; null shows nothing.
    explicit BattleDimming(vela::VLNode* mapLayer) : mapLayer(mapLayer) {}
    ~BattleDimming();
    BattleDimming(const BattleDimming&) = delete;
    BattleDimming& operator=(const BattleDimming&) = delete;

    // Shows the layer while `dimmed`; one at most.
    void setDimmed(bool dimmed);

private:
    void drop();

    vela::VLNode* mapLayer;
    vela::VLLayerColor* layer = nullptr;  // retained while shown
};
