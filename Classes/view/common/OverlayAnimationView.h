#pragma once

#include "base/BaseTouchLayer.h"

#include <functional>
#include <string>

// One movement of an armature played once at the visible centre, over the
// whole screen, taking every touch ahead of every view (as the blocking views
// do) while it plays: the rise of a suit level. It tells its listener of the
// movement's events (start, completion) and stays until its owner takes it
// off, which the listener may do from a completion. Main thread only.
class OverlayAnimationView : public BaseTouchLayer {
public:
    using MovementEvents = std::function<void(int eventType, const char* movement)>;

    // Null when the armature does not load from `armatureFile` or has no such movement.
    static OverlayAnimationView* create(const std::string& armatureFile, const std::string& armature,
                                        const std::string& movement, MovementEvents events);
    const char* viewName() const override { return "OverlayAnimationView"; }
    using BaseTouchLayer::init;
    virtual bool init(const std::string& armatureFile, const std::string& armature, const std::string& movement,
                      MovementEvents events);
    const std::string& getMovement() const { return movement; }

private:
    void tell(int eventType, const char* name);

    std::string movement;
    MovementEvents events;
};
