#pragma once

#include "battle/net/BattleWar.h"
#include "seams/InstalledSeam.h"

// What makes the battle root the controller sets a battle up on: the
// start-up installs the root layer's (RootsOf<CBattleLayerWar>), tests their
// own worlds. While nothing is installed no battle can be set up. Main
// thread only.
class BattleRoots : public InstalledSeam<BattleRoots> {
public:
    virtual ~BattleRoots() = default;
    // A fresh root (autoreleased), null when none can be made.
    virtual BattleWar* makeRoot()
    {
        vela::VLLog("nothing makes the battle's root");
        return nullptr;
    }
};

// Makes the roots of one war type through its create().
template <typename War>
class RootsOf : public BattleRoots {
public:
    BattleWar* makeRoot() override { return War::create(); }
};
