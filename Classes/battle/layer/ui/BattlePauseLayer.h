#pragma once

#include "base/BaseTouchLayer.h"
#include "manager/WealthSeams.h"

class BattleRoot;

// The veil over a paused battle: a continue button and, where the player
// may give the battle up, a flee button that asks first. It claims every
// touch at its priority; whether the battle itself stands still is the
// caller's choice. Continue resumes the battle and takes the veil off; a
// confirmed flee hands the battle's end to the networking (BattleOrders)
// and leaves the veil up until the battle scene goes. Main thread only.
//
//     root->getRootNode()->addChild(CBattlePauseLayer::create(-128, *root), 2147483647);
class CBattlePauseLayer : public BaseTouchLayer {
public:
    // The battle's level decides whether the player may flee.
    static CBattlePauseLayer* create(int touchPriority, const BattleRoot& battle);

    const char* viewName() const override { return "CBattlePauseLayer"; }
    using BaseTouchLayer::init;
    virtual bool init(int touchPriority, const BattleRoot& battle);

    void onClickButton(vela::VLObject* sender);
    void onFleeButton(vela::VLObject* sender);
    void onContinueFleeGame(vela::VLObject* sender, ConfirmBoxResultType result);

    // Not in a newcomer battle, nor in the first chapter's first seven
    // sections before the player has fought them once.
    static bool isFleeAllowed(const BattleRoot& battle);
};
