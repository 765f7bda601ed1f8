#pragma once

#include "actions/VLAction.h"
#include "cocoa/VLGeometry.h"

namespace vela {

// Keeps a followed node in the middle of the screen by moving the action's
// target (normally a layer or scene that holds the followed node). With a
// world rectangle the target's position is clamped so the screen never
// shows what lies outside it; an axis in which the world is smaller than
// the screen is pinned to its middle, and a world smaller in both axes
// never moves the target. Ends when the followed node leaves the stage.
//
//     world->runAction(VLFollow::create(hero, VLRect(0, 0, 4096, 1024)));
class VLFollow : public VLAction {
public:
    ~VLFollow() override;

    // Autoreleased; VLRectZero means no boundary. Takes the director's
    // window size: without a director it fails (null) and says so.
    static VLFollow* create(VLNode* followedNode, const VLRect& worldRect);
    bool initWithTarget(VLNode* followedNode, const VLRect& worldRect);

    VLObject* copyWithZone(VLZone* zone) override;
    bool isDone() override;
    void step(float dt) override;

    bool isBoundarySet() const { return boundarySet; }
    void setBoudarySet(bool value) { boundarySet = value; }

private:
    VLNode* followedNode = nullptr;  // retained until destruction, past stop
    bool boundarySet = false;
    bool boundaryFullyCovered = false;
    VLPoint halfScreenSize;
    VLPoint fullScreenSize;
    float leftBoundary = 0;
    float rightBoundary = 0;
    float topBoundary = 0;
    float bottomBoundary = 0;
};

}  // namespace vela
