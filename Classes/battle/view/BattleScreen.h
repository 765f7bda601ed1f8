#pragma once

#include "battle/BattlePresentation.h"

#include <memory>

namespace vela {
class VLNode;
}

class BattleDimming;

// The battle as the logic's presentation sees it: the dimming over the
// running battle's map layer while the pause switch is on. The start-up
// installs one for the whole run; the battle layer hands it its map layer
// when the battle is built and takes it back (null) when it goes. The root
// layer's pause flag and the scripts' pause are the battle layer's and its
// scripts', which keep the presentation's empty answers until they exist.
// Main thread only.
class BattleScreen : public BattlePresentation {
public:
    BattleScreen();
    ~BattleScreen() override;

    // The map layer to dim (not retained; it must outlive its use here), or
    // null; a dimming on the last one goes.
    void showOn(vela::VLNode* mapLayer);
    void setDimmed(bool dimmed) override;

private:
    std::unique_ptr<BattleDimming> dimming;
};
