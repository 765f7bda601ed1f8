#pragma once

#include "battle/net/BattleWar.h"
#include "pb/battle.pb.h"

#include <vector>

namespace vela {
class VLNode;
class VLScene;
}  // namespace vela
class CBattleLayer;

// The battle's root layer (CBattleLayer) as the war the controller runs: it
// builds the layer from a set-up, lets the players enter, starts it with
// the HUD and the count-down its mode has, and shows it on a scene of its
// own pushed over the running one; finishing the war tears the layer down
// and brings the scene under it back. A PVE battle the controller shows
// over the screen it was started from (CBattleNet::isOverlayBattle) is
// added on top of the running scene instead, every touch delegate under it
// switched off until the war is finished. Made through the BattleRoots the
// start-up installs. Main thread only.
//
//     RootsOf<CBattleLayerWar> roots;
//     BattleRoots::install(&roots);
class CBattleLayerWar : public BattleWar {
public:
    static CBattleLayerWar* create();
    ~CBattleLayerWar() override;

    bool initWar(const pb::msg_BattleLoadingStartBro& setup, const pb::MapDef& map) override;
    void playerEnter(const pb::BattlePlayerDef& player) override;
    void startWar() override;
    bool getIsStart() const override;
    int getBattleMode() const override;
    bool getClientMode() const override;
    void finishWar() override;

    // Null before initWar and after finishWar.
    CBattleLayer* getBattleLayer() const { return layer; }
    vela::VLScene* getScene() const { return scene; }

private:
    CBattleLayerWar() = default;
    void giveSection(int mode);
    void setUpHud();
    void setUpCountDown();
    void show();
    void switchTouchesOff(vela::VLNode* node);
    void switchTouchesBackOn();

    CBattleLayer* layer = nullptr;   // retained
    vela::VLScene* scene = nullptr;  // retained
    unsigned int sceneLevel = 0;     // the stack's size with the scene on top
    // The nodes under the running scene whose touches the war switched off, retained.
    std::vector<vela::VLNode*> touchesOff;
    // The layer keeps the map's record for its set-up and its scripts.
    pb::MapDef map;
};
