/*
 * Starts a scene before the test body, with one frame already run, and ends the director after it.
 */
#pragma once

#include "FakeView.h"
#include "GLTestContext.h"
#include "SteppedDirector.h"

#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

namespace vela::test {

// A running scene on a 480 x 320 window, frames of 0.1 s.
class RunningSceneTest : public ::testing::Test {
protected:
    RunningSceneTest()
    {
        director->setOpenGLView(window);
        director->runWithScene(scene);
        frames.frame();
    }
    ~RunningSceneTest() override
    {
        // Skipped when no director exists any more, for instance because the test ended it.
        if (VLDirector::existingDirector()) {
            director->end();
            director->mainLoop();
        }
    }

    // Declaration order matters: the GL context is built first and destroyed last.
    GLTestContext gl{32, 32};
    SteppedDirector frames;
    VLDirector* director = VLDirector::sharedDirector();
    FakeView* window = new FakeView();  // the director's
    VLScene* scene = VLScene::create();
};

}  // namespace vela::test
