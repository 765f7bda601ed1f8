#pragma once

#include "base_nodes/VLNode.h"

namespace vela {
class VLTextureAtlas;

namespace extension {

class VLArmature;

// Where a draw pass that batches armature quads stands: the atlas its quads
// go into now. An armature's draw and a batch node's take the same steps, so
// both hand the waiting quads to the frame's quad batch (VLQuadBatch, with
// the owner's program) at the same places: when the pass moves to another
// atlas, before a node that draws by itself, and at the end. The frame's
// batch draws the quads of consecutive passes of one texture, program and
// blend in one call. The atlas stays the pass's after it is handed over.
// Main thread only.
class VLAtlasPass {
public:
    explicit VLAtlasPass(VLNode* owner) : owner(owner) {}

    // Null before the first quad.
    VLTextureAtlas* getAtlas() const { return atlas; }
    void setAtlas(VLTextureAtlas* value) { atlas = value; }

    // Hands the quads waiting in the atlas to the frame's batch, which
    // empties it.
    void flush();
    // Quads go into `next` from now; those waiting are drawn first when they
    // sit in another atlas, or when the next quad is to be drawn `alone`.
    void moveTo(VLTextureAtlas* next, bool alone = false);
    // Draws an armature whose quads go into the pass's atlases, by `step`:
    // a bone's nested armature by its draw, a batch node's armature by its
    // visit. The waiting quads go first when the armature last wrote into
    // another atlas; the pass goes on in the atlas it leaves.
    void drawArmature(VLArmature* armature, void (VLArmature::*step)());
    // Draws a node that draws by itself after the waiting quads;
    // `restoreState` sets the pass's GL state again after it.
    template <typename Restore>
    void drawApart(VLNode* node, Restore restoreState)
    {
        flush();
        node->visit();
        restoreState();
    }

private:
    VLNode* owner;  // whose program draws the quads
    VLTextureAtlas* atlas = nullptr;
};

}  // namespace extension
}  // namespace vela
