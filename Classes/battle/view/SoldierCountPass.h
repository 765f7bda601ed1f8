#pragma once

#include "base_nodes/VLNode.h"
#include "math/VLMatrix.h"

#include <vector>

// The units' count panels drawn after every unit on the map's picture, in
// the order they were visited: between a unit's figures and the next
// unit's, a panel breaks the figures' batch; drawn together, the panels'
// pictures and numbers (one texture, SoldierSoldiersPanel) share the
// frame's quad batch, all of them in one call, overlapping panels covering
// each other in their order. So a panel shows over every unit, not under
// the units made after its own. Two nodes on the picture: one before the
// units opens the pass (panels visited then wait in it with their
// model-view), this one after them draws and closes it; a panel visited
// while no pass is open draws as any node does. Main thread only.
//
//     SoldierCountPass* pass = SoldierCountPass::showOn(picture, unitsZ);
//     if (!SoldierCountPass::defer(panel)) { panel->VLNode::visit(); }
class SoldierCountPass : public vela::VLNode {
public:
    // The pass's two nodes on `picture`, just below and above `unitsZ`.
    static SoldierCountPass* showOn(vela::VLNode* picture, int unitsZ);
    // Takes both nodes off their picture.
    void hide();
    ~SoldierCountPass() override;

    // While a pass is open, keeps the node (and its place: its transform on
    // the current model-view) for the pass's draw; false when none is open.
    static bool defer(vela::VLNode* panel);
    // Draws the waiting panels and closes the pass.
    void visit() override;

private:
    class Opening;
    struct Waiting {
        vela::VLNode* panel;  // retained until drawn
        vela::kmMat4 modelView;
    };

    void open();
    void forget();
    void drawWaiting();

    Opening* opening = nullptr;  // retained
    std::vector<Waiting> waiting;
    static SoldierCountPass* s_open;
};
