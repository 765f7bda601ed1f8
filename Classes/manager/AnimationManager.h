#pragma once

#include "base_nodes/VLNode.h"

#include <functional>
#include <string>

namespace vela::extension {
class VLArmature;
}
namespace vela::ui {
class Widget;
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
    // Plays the exported armature's first movement once, at its own speed, as a node of the widget at the
    // point; when it is over it takes itself off and `over` runs. The armature, or null (logged) when it
    // cannot be made.
    static vela::extension::VLArmature* playOnce(vela::ui::Widget* parent, const char* file, const char* name,
                                                 const vela::VLPoint& at, std::function<void()> over);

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
