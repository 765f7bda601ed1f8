/*
 * Checks that a component controller is registered with the director's touch, keypad and
 * accelerometer services according to its flags, and that attaching a component gets its owner's
 * update running. Each test works on the shared director and reads the dispatchers directly to see
 * what a setter changed. That director is shared between tests, so a test has to leave it without
 * registrations of its own. The last test steps frames by hand and counts updates.
 */
#include "Components/VLComController.h"

#include "SteppedDirector.h"

#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "keypad_dispatcher/VLKeypadDispatcher.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/linux/VLAccelerometer.h"
#include "touch_dispatcher/VLTouchDispatcher.h"
#include "touch_dispatcher/VLTouchHandler.h"

#include <gtest/gtest.h>

using namespace vela;
using namespace vela::extension;

namespace {

// Counts the frames it is updated in.
class CountingController : public VLComController {
public:
    // The elapsed time is ignored: one call counts as one frame, however long it lasted.
    void update(float) override { ++updates; }
    int updates = 0;
};

class VLComControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        VLDirector::sharedDirector();
        controller = VLComController::create();
    }
    void TearDown() override
    {
        // The dispatcher belongs to the shared director, so a delegate left here could still be
        // registered when the next test counts handlers.
        touches()->removeAllDelegates();
        VLPoolManager::sharedPoolManager()->pop();
        VLPoolManager::sharedPoolManager()->push();
    }

    static VLTouchDispatcher* touches() { return VLDirector::sharedDirector()->getTouchDispatcher(); }
    // The handler registered for the controller in the targeted (or standard) list, or null.
    VLTouchHandler* handlerIn(VLArray* list) { return list ? touches()->findHandler(list, controller) : nullptr; }

    VLComController* controller = nullptr;
};

}  // namespace

TEST_F(VLComControllerTest, TouchRegistrationFollowsModeAndPriority)
{
    EXPECT_STREQ("VLComController", controller->getName());
    controller->setTouchPriority(-5);  // touches off: only stored
    EXPECT_EQ(nullptr, touches()->findHandler(controller));
    controller->setTouchEnabled(true);
    controller->setTouchEnabled(true);  // registers once
    EXPECT_EQ(1u, touches()->getStandardHandlers()->count());
    EXPECT_EQ(0, handlerIn(touches()->getStandardHandlers())->getPriority());  // mode 0 uses priority 0

    // A mode change with touches on moves the registration: it leaves the standard list and
    // appears in the targeted one, now with the -5 stored earlier.
    controller->setTouchMode(kVLTouchesOneByOne);
    EXPECT_EQ(nullptr, handlerIn(touches()->getStandardHandlers()));
    ASSERT_NE(nullptr, handlerIn(touches()->getTargetedHandlers()));
    EXPECT_EQ(-5, handlerIn(touches()->getTargetedHandlers())->getPriority());
    // With a targeted handler in place, a new priority reaches it at once, without switching
    // touches off and on.
    controller->setTouchPriority(3);
    EXPECT_EQ(3, handlerIn(touches()->getTargetedHandlers())->getPriority());

    controller->setTouchEnabled(false);
    EXPECT_EQ(nullptr, touches()->findHandler(controller));
    EXPECT_TRUE(controller->vlTouchBegan(nullptr, nullptr));  // a plain controller claims the touch
}

TEST_F(VLComControllerTest, KeypadAndAccelerometerFollowTheirFlags)
{
    VLKeypadDispatcher* keypad = VLDirector::sharedDirector()->getKeypadDispatcher();
    VLAccelerometer* accelerometer = VLDirector::sharedDirector()->getAccelerometer();
    // Counted from whatever is registered already, so the test does not depend on an empty
    // dispatcher.
    const unsigned int before = keypad->delegateCount();
    controller->setKeypadEnabled(true);
    controller->setKeypadEnabled(true);
    EXPECT_EQ(before + 1, keypad->delegateCount());
    controller->setKeypadEnabled(false);
    EXPECT_EQ(before, keypad->delegateCount());

    {
        VLComController* held = VLComController::create();
        // The retain and release balance, which leaves the autorelease pool with the last
        // reference. The pop below therefore destroys the controller.
        held->retain();
        held->setAccelerometerEnabled(true);
        EXPECT_EQ(static_cast<VLAccelerometerDelegate*>(held), accelerometer->getDelegate());
        held->release();
    }
    VLPoolManager::sharedPoolManager()->pop();  // the controller goes while still the delegate
    VLPoolManager::sharedPoolManager()->push();
    EXPECT_EQ(nullptr, accelerometer->getDelegate());
}

TEST_F(VLComControllerTest, AttachingSchedulesTheOwnersUpdateForEveryComponent)
{
    test::SteppedDirector stepped;
    VLScene* scene = VLScene::create();
    VLDirector::sharedDirector()->runWithScene(scene);
    auto* counting = new CountingController();
    counting->autorelease();
    ASSERT_TRUE(scene->addComponent(counting));
    stepped.frame();
    stepped.frame();
    // The exact count after two frames is left open. Later steps are measured from it, so one more
    // frame must give exactly one more update.
    const int afterTwo = counting->updates;
    EXPECT_GE(afterTwo, 1);
    counting->onExit();  // leaves the owner's update scheduled
    stepped.frame();
    EXPECT_EQ(afterTwo + 1, counting->updates);
    scene->removeAllComponents();
    VLDirector::sharedDirector()->end();
    stepped.frame();
}
