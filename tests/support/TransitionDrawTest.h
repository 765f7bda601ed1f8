#pragma once

#include "SteppedDirector.h"
#include "WindowDrawTest.h"

#include "cocoa/VLTypes.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

namespace vela::test {

// Transitions drawn by the director's own frames into the 32 x 32 window of
// WindowDrawTest, on a step clock. The outgoing scene is red below and blue
// above, so a snapshot drawn upside down shows; the incoming one is green.
class TransitionDrawTest : public WindowDrawTest {
protected:
    static VLScene* outgoingScene()
    {
        VLScene* scene = VLScene::create();
        scene->addChild(VLLayerColor::create(vlc4(255, 0, 0, 255), kSize, kSize / 2));
        VLLayerColor* top = VLLayerColor::create(vlc4(0, 0, 255, 255), kSize, kSize / 2);
        top->setPosition(0, kSize / 2);
        scene->addChild(top);
        return scene;
    }

    static VLScene* incomingScene()
    {
        VLScene* scene = VLScene::create();
        scene->addChild(VLLayerColor::create(vlc4(0, 255, 0, 255)));
        return scene;
    }

    // Runs the outgoing scene (one frame), so that a transition made next
    // takes it as its outgoing scene.
    void runOutgoing()
    {
        director->runWithScene(outgoingScene());
        frames.frame(kQuarter);
    }

    // Replaces the running scene by the transition and draws the frame where
    // it enters, the one that shows the effect's start and `quarters` more
    // frames of a quarter second; the last stays in the window.
    void playQuarters(VLScene* transition, int quarters)
    {
        director->replaceScene(transition);
        for (int i = 0; i < quarters + 2; ++i) {
            frames.frame(kQuarter);
        }
    }

    static constexpr int64_t kQuarter = 250000;
    SteppedDirector frames;
};

}  // namespace vela::test
