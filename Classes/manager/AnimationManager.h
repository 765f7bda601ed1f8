#pragma once

#include "base_nodes/VLNode.h"

#include <string>

namespace vela::extension {
class VLArmature;
}

// Shows the first movement of an exported armature by stepping its frames
// itself: one frame every second scheduler tick, in an endless loop, instead
// of letting the armature play at its own speed. Created stopped, resting
// on the first frame; play() starts or restarts from frame 0, stop() halts
// and hides it. Main thread only.
//
//     AnimationManager* glow = AnimationManager::create("Animation/glow/glow.ExportJson", "glow");
//     panel->addChild(glow);
//     glow->play();
class AnimationManager : public vela::VLNode {
public:
    // Null when the armature cannot be made or has no movement.
    static AnimationManager* create(std::string file, std::string name);

    using VLNode::init;
    virtual bool init(std::string file, std::string name);

    void update(float delta) override;
    void play();
    void stop();
    void setAnimaitonPosition(const vela::VLPoint& position);

    vela::extension::VLArmature* getArmature() const { return armature; }
    // The frame the next step shows.
    int getFrameIndex() const { return frameIndex; }
    int getFrameCount() const { return frameCount; }

private:
    vela::extension::VLArmature* armature = nullptr;  // a child
    int frameIndex = 0;
    int tickCounter = 0;
    int frameCount = 0;
};
