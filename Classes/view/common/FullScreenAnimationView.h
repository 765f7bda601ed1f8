#pragma once

#include "Studio/Armature/animation/VLArmatureAnimation.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"

#include <functional>

// Plays one armature's first movement once over the screen (a level-up, a
// quality upgrade, a battle's result) and removes itself when it completes;
// whenever it leaves the scene, completed or removed early, it calls its
// listener. It takes no touches. The caller adds it where it wants it.
// Main thread only.
//
//     auto* view = FullScreenAnimationView::create("Animation/dengjitisheng", 0, 120);
//     view->addOnCompleteEventListener([] { ... });
//     scene->addChild(view);
class FullScreenAnimationView : public vela::VLLayer {
public:
    // The armature named by the path's last part, from "<path>/<name>.ExportJson",
    // at the visible centre moved by (x, y); null when it does not load.
    static FullScreenAnimationView* create(const std::string& path, float x, float y);
    using vela::VLLayer::init;
    virtual bool init(const std::string& path, float x, float y);
    void addOnCompleteEventListener(std::function<void()> listener) { onComplete = std::move(listener); }
    void onExit() override;

private:
    void onMovementEventHandler(vela::extension::VLArmature* armature, vela::extension::MovementEventType type,
                                const char* movement);

    std::function<void()> onComplete;
};
