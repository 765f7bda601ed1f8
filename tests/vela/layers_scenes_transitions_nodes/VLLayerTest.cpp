/*
 * Drives layers on and off the stage by calling onEnter and onExit directly, and checks what the
 * shared director's touch dispatcher, keypad dispatcher and scheduler then deliver to them. Probe
 * layers and a watcher write every touch start they receive into one log, so a comparison with
 * that log checks both who was served and in which order. The dispatcher outlives a single test,
 * which is why the fixture initialises it before and after each one. The final test does without
 * the fixture, because it needs the director gone.
 */
#include "layers_scenes_transitions_nodes/VLLayer.h"

#include "VLDirector.h"
#include "VLScheduler.h"
#include "actions/VLActionManager.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLSet.h"
#include "keypad_dispatcher/VLKeypadDispatcher.h"
#include "layers_scenes_transitions_nodes/VLLayerMultiplex.h"
#include "script_support/VLScriptSupport.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDispatcher.h"
#include "touch_dispatcher/VLTouchHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela {

namespace {
using Log = std::vector<std::string>;

// A layer that logs the touches it is given and counts its timer ticks.
class ProbeLayer : public VLLayer {
public:
    // The layer is autoreleased: tests do not release it, and the pool popped in TearDown lets it
    // go.
    static ProbeLayer* create(Log* log, const std::string& name)
    {
        ProbeLayer* layer = new ProbeLayer();
        layer->log = log;
        layer->name = name;
        return vlAutoreleasedIfInit(layer, layer->init());
    }
    bool vlTouchBegan(VLTouch* touch, VLEvent* event) override
    {
        log->push_back(name + ":began");
        // The base class is asked first, and claims can only turn its yes into a no. The log entry
        // above is written in either case.
        return VLLayer::vlTouchBegan(touch, event) && claims;
    }
    void vlTouchesBegan(VLSet*, VLEvent*) override { log->push_back(name + ":touchesBegan"); }
    void keyBackClicked() override { log->push_back(name + ":back"); }
    void tick(float) { ++ticks; }

    Log* log = nullptr;
    std::string name;
    bool claims = true;
    int ticks = 0;
};

// Offers touches at a given priority and logs what reaches it.
class Watcher : public VLObject, public VLTouchDelegate {
public:
    explicit Watcher(Log* log) : log(log) {}
    bool vlTouchBegan(VLTouch*, VLEvent*) override
    {
        log->push_back("watcher:began");
        // Refusing leaves the touch to whoever comes next, so the watcher observes without
        // changing the outcome.
        return false;
    }
    void vlTouchesBegan(VLSet*, VLEvent*) override { log->push_back("watcher:touchesBegan"); }
    Log* log;
};

// Holds one touch in a set, ready to be dispatched as often as a test likes, and the log shared by
// the probes and the watcher.
class VLLayerTest : public testing::Test {
protected:
    void SetUp() override
    {
        touches.addObject(&touch);
        dispatcher->init();
    }
    void TearDown() override
    {
        // Initialised again before the pool is popped, so that registrations left by a test are
        // dropped before its layers are.
        dispatcher->init();
        VLPoolManager::sharedPoolManager()->pop();
    }

    ProbeLayer* layer(const std::string& name) { return ProbeLayer::create(&log, name); }
    // Sends one touch start and returns only the entries it caused: the log is cleared first and
    // swapped out afterwards, which leaves it empty for the next call.
    Log touchBegan()
    {
        log.clear();
        dispatcher->touchesBegan(&touches, nullptr);
        Log taken;
        taken.swap(log);
        return taken;
    }
    VLTouchHandler* handlerOf(VLLayer* l) { return dispatcher->findHandler(l); }
    // Searches the targeted handlers alone, whereas handlerOf finds a layer registered in either
    // way.
    bool isTargeted(VLLayer* l) { return dispatcher->findHandler(dispatcher->getTargetedHandlers(), l) != nullptr; }
    void tickScheduler() { VLDirector::sharedDirector()->getScheduler()->update(0.1f); }

    // Fetched anew for each test, since the fixture is constructed once per test; a pointer kept
    // longer could outlast its director.
    VLTouchDispatcher* dispatcher = VLDirector::sharedDirector()->getTouchDispatcher();
    Log log;
    Watcher watcher{&log};
    VLTouch touch;
    // Declared after touch and so destroyed before it: the set lets go of the touch while that
    // still exists.
    VLSet touches;
};
}  // namespace

TEST_F(VLLayerTest, NewLayerCoversTheWindowFromItsLowerLeftCorner)
{
    VLLayer* fresh = VLLayer::create();
    EXPECT_TRUE(fresh->getAnchorPoint().equals(vlp(0.5f, 0.5f)));
    EXPECT_TRUE(fresh->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(fresh->getContentSize().equals(VLDirector::sharedDirector()->getWinSize()));
    EXPECT_FALSE(fresh->isTouchEnabled());
    EXPECT_EQ(fresh->getTouchMode(), kVLTouchesAllAtOnce);
    fresh->setContentSize(VLSize(100, 40));
    fresh->setPosition(10, 10);
    // The position is the lower left corner although the anchor is the centre. If the anchor
    // counted, the box would start at (10 - 50, 10 - 20) = (-40, -10).
    EXPECT_TRUE(fresh->boundingBox().equals(VLRect(10, 10, 100, 40)));
}

TEST_F(VLLayerTest, TouchRegistrationFollowsTheStage)
{
    ProbeLayer* probe = layer("layer");
    probe->setTouchEnabled(true);
    EXPECT_EQ(handlerOf(probe), nullptr);  // not running: only the flag
    probe->onEnter();
    ASSERT_NE(handlerOf(probe), nullptr);
    // On stage the setter acts at once, in both directions, without waiting for the next onEnter.
    probe->setTouchEnabled(false);
    EXPECT_EQ(handlerOf(probe), nullptr);
    probe->setTouchEnabled(true);
    probe->onExit();
    EXPECT_EQ(handlerOf(probe), nullptr);
    // Leaving the stage removes the handler but keeps the wish, so the next onEnter can register
    // the layer again.
    EXPECT_TRUE(probe->isTouchEnabled());
}

TEST_F(VLLayerTest, OneByOneLayerClaimsAndSwallowsEveryTouch)
{
    // The watcher listens both ways, as a targeted delegate behind the layer (5 comes after 4) and
    // as a standard one. Any watcher entry in the log would mean that the touch got past the
    // layer.
    dispatcher->addTargetedDelegate(&watcher, 5, false);
    dispatcher->addStandardDelegate(&watcher, 0);
    ProbeLayer* probe = layer("layer");
    probe->setTouchMode(kVLTouchesOneByOne);
    probe->setTouchPriority(4);
    probe->setTouchEnabled(true);
    probe->onEnter();
    EXPECT_EQ(touchBegan(), (Log{"layer:began"}));
    probe->onExit();
    // The watcher is a member of the fixture, not a pooled object, so the dispatcher must not keep
    // it beyond the test.
    dispatcher->removeDelegate(&watcher);
}

TEST_F(VLLayerTest, AllAtOnceLayerAlwaysRegistersAtPriorityZero)
{
    ProbeLayer* probe = layer("layer");
    probe->setTouchEnabled(true);
    probe->onEnter();
    // The priority is stored but not used in this mode; it takes effect below, once the mode
    // becomes one by one.
    probe->setTouchPriority(-10);
    EXPECT_FALSE(isTargeted(probe));
    EXPECT_EQ(handlerOf(probe)->getPriority(), 0);
    EXPECT_EQ(touchBegan(), (Log{"layer:touchesBegan"}));

    probe->setTouchMode(kVLTouchesOneByOne);
    ASSERT_TRUE(isTargeted(probe));
    EXPECT_EQ(handlerOf(probe)->getPriority(), -10);
    // Changing the mode on stage moves the registration. A standard handler left behind would
    // serve the layer twice for one touch.
    EXPECT_EQ(dispatcher->getStandardHandlers()->count(), 0u);
    probe->onExit();
}

TEST_F(VLLayerTest, ScriptTouchHandlerSetsTheNextRegistration)
{
    ProbeLayer* probe = layer("layer");
    // Registered before the layer enters, because mode, priority and swallowing are read when the
    // touch handler is made. No touch is sent here, so the script handler 9 is not called by one.
    probe->registerScriptTouchHandler(9, false, -5, false);
    probe->setTouchEnabled(true);
    probe->onEnter();
    ASSERT_TRUE(isTargeted(probe));
    // The cast relies on the assertion above, which has found the layer among the targeted
    // handlers.
    auto* handler = static_cast<VLTargetedTouchHandler*>(handlerOf(probe));
    EXPECT_EQ(handler->getPriority(), -5);
    EXPECT_FALSE(handler->isSwallowsTouches());
    probe->onExit();
    probe->unregisterScriptTouchHandler();
    EXPECT_EQ(probe->getScriptTouchHandlerEntry(), nullptr);
}

TEST_F(VLLayerTest, ChildLayersOfEqualPriorityAreServedBeforeTheirParent)
{
    ProbeLayer* parent = layer("parent");
    ProbeLayer* child = layer("child");
    parent->addChild(child);
    for (ProbeLayer* l : {parent, child}) {
        l->setTouchMode(kVLTouchesOneByOne);
        l->setTouchEnabled(true);
    }
    // The child has to refuse, or it would swallow the touch and the log would end before the
    // parent.
    child->claims = false;
    // Entering the parent enters its children too, so this one call registers both layers.
    parent->onEnter();
    EXPECT_EQ(touchBegan(), (Log{"child:began", "parent:began"}));
    parent->onExit();
}

TEST_F(VLLayerTest, SwitchedOffTouchesLeaveTheLayerRegistered)
{
    ProbeLayer* probe = layer("layer");
    probe->setTouchEnabled(true);
    probe->onEnter();
    // Unlike setTouchEnabled(false), this blocks delivery and leaves the handler in place.
    probe->setTouchEnabled2(false);
    EXPECT_TRUE(touchBegan().empty());
    EXPECT_NE(handlerOf(probe), nullptr);
    probe->setTouchEnabled2(true);
    EXPECT_EQ(touchBegan(), (Log{"layer:touchesBegan"}));
    probe->onExit();
}

TEST_F(VLLayerTest, ExitPausesTheLayersTimersAndCleanupStopsThem)
{
    ProbeLayer* probe = layer("layer");
    probe->onEnter();
    probe->schedule(VL_SCHEDULE_SELECTOR(ProbeLayer::tick));
    // A new timer spends its first update starting its clock, so two updates make one tick.
    tickScheduler();
    tickScheduler();
    EXPECT_EQ(probe->ticks, 1);
    probe->onExit();
    tickScheduler();
    EXPECT_EQ(probe->ticks, 1);
    probe->onEnter();
    // A single update is enough for a tick this time: the timer was paused and resumed, not
    // started afresh.
    tickScheduler();
    EXPECT_EQ(probe->ticks, 2);
    probe->onExit();
    probe->cleanup();
    // Entering resumes whatever timers the layer still has, and after cleanup there are none.
    probe->onEnter();
    tickScheduler();
    EXPECT_EQ(probe->ticks, 2);
    probe->onExit();
}

TEST_F(VLLayerTest, KeypadRegistrationFollowsTheStage)
{
    VLKeypadDispatcher* keypad = VLDirector::sharedDirector()->getKeypadDispatcher();
    ProbeLayer* probe = layer("layer");
    probe->setKeypadEnabled(true);
    // The result tells whether a delegate was there to take the key, so it doubles as a test of
    // registration.
    EXPECT_FALSE(keypad->dispatchKeypadMSG(kTypeBackClicked));
    probe->onEnter();
    EXPECT_TRUE(keypad->dispatchKeypadMSG(kTypeBackClicked));
    // Switching off and on while on stage must leave one registration, which onExit then removes
    // completely.
    probe->setKeypadEnabled(false);
    probe->setKeypadEnabled(true);
    probe->onExit();
    EXPECT_FALSE(keypad->dispatchKeypadMSG(kTypeBackClicked));
    EXPECT_EQ(log, (Log{"layer:back"}));
}

TEST_F(VLLayerTest, MultiplexShowsOneLayerAndSwitchingCleansUpTheOther)
{
    ProbeLayer* first = layer("first");
    ProbeLayer* second = layer("second");
    // The null ends the variable argument list and must not be left out.
    VLLayerMultiplex* multiplex = VLLayerMultiplex::create(first, second, nullptr);
    multiplex->onEnter();
    EXPECT_EQ(first->getParent(), multiplex);
    first->schedule(VL_SCHEDULE_SELECTOR(ProbeLayer::tick));

    multiplex->switchTo(1);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), multiplex);
    EXPECT_EQ(multiplex->getChildrenCount(), 1u);

    multiplex->switchTo(0);
    // Two updates are needed, since a surviving timer would not tick on the first one either.
    tickScheduler();
    tickScheduler();
    EXPECT_EQ(first->ticks, 0);  // its timer went with the cleanup
    EXPECT_EQ(first->getParent(), multiplex);

    multiplex->switchTo(2);  // no such layer: nothing changes
    EXPECT_EQ(first->getParent(), multiplex);
    multiplex->switchToAndReleaseMe(1);
    multiplex->switchTo(0);  // its slot is empty now: refused
    EXPECT_EQ(second->getParent(), multiplex);
    multiplex->onExit();
}

TEST(VLLayerWithoutDirectorTest, ALayerThatOutlivesTheDirectorLeavesTheStageWithoutStartingOne)
{
    VLLayer* survivor = VLLayer::create();
    ASSERT_NE(survivor, nullptr);
    // This reference carries the layer past the pop of the pool below, which gives up the
    // autoreleased one.
    survivor->retain();
    survivor->setTouchEnabled(true);
    survivor->setKeypadEnabled(true);
    survivor->setAccelerometerEnabled(true);
    survivor->onEnter();
    VLPoolManager::sharedPoolManager()->pop();
    VLDirector::existingDirector()->end();
    // end only requests the shutdown; the next pass of the main loop carries it out.
    VLDirector::existingDirector()->mainLoop();
    ASSERT_EQ(VLDirector::existingDirector(), nullptr);

    // Stand-ins for the director's scheduler and action manager, so that
    // nothing below has a reason to start a director.
    VLScheduler scheduler;
    VLActionManager manager;
    VLScheduler::setMainScheduler(&scheduler);
    VLActionManager::setMainActionManager(&manager);
    // The layer is still on stage here, so switching the keypad off has to cope with a dispatcher
    // that no longer exists.
    survivor->setKeypadEnabled(false);
    survivor->onExit();
    // Entering again with touches and accelerometer still enabled covers registration as well as
    // removal without a director.
    survivor->onEnter();
    survivor->onExit();
    survivor->release();
    VLScheduler::setMainScheduler(nullptr);
    VLActionManager::setMainActionManager(nullptr);
    EXPECT_EQ(VLDirector::existingDirector(), nullptr);
}

}  // namespace vela
