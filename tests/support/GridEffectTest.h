#pragma once

#include "WindowDrawTest.h"

#include "actions/VLActionGrid.h"
#include "effects/VLGrid.h"
#include "sprite_nodes/VLSprite.h"

namespace vela::test {

// A window-filling quadrant picture to run grid effects on. Effects are
// stepped by hand: the first step shows t = 0, each further one adds dt.
class GridEffectTest : public WindowDrawTest {
protected:
    void SetUp() override
    {
        WindowDrawTest::SetUp();
        picture = VLSprite::createWithTexture(quadrantTexture(kSize));
        picture->setPosition(kSize / 2, kSize / 2);
        picture->retain();
    }

    void TearDown() override
    {
        picture->release();
        WindowDrawTest::TearDown();
    }

    // Starts the action on the picture and steps it `steps` times by dt after the first step.
    void run(VLFiniteTimeAction* action, int steps, float dt = 0.25f)
    {
        action->startWithTarget(picture);
        action->step(0);
        for (int k = 0; k < steps; ++k) {
            action->step(dt);
        }
    }

    VLGrid3D* mesh() const { return dynamic_cast<VLGrid3D*>(picture->getGrid()); }
    VLTiledGrid3D* tiles() const { return dynamic_cast<VLTiledGrid3D*>(picture->getGrid()); }

    void draw()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        picture->visit();
    }

    VLSprite* picture = nullptr;
};

}  // namespace vela::test
