/*
 * Drives a touch dispatcher with hand-made touches and checks exactly which callbacks reach its
 * delegates, and in what order. Three receivers append a line per callback to one log owned by the
 * fixture; a test registers them, sends batches through the dispatcher's phase calls and reads the
 * log with take(), which empties it for the next step. One-shot hooks change registrations from
 * inside a callback, while a dispatch is still running. A last test checks on its own how a touch
 * keeps its previous point.
 */
#include "touch_dispatcher/VLTouchDispatcher.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLSet.h"
#include "touch_dispatcher/VLTouch.h"
#include "touch_dispatcher/VLTouchDelegateProtocol.h"
#include "touch_dispatcher/VLTouchHandler.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vela {

namespace {
using Log = std::vector<std::string>;

// Logs "<name>:<event> <touch id>" ("<name>:touches<phase> <count>" for the
// standard callbacks); claims began touches when `claims` is set.
class Receiver : public VLObject, public VLTouchDelegate {
public:
    Receiver(Log* log, std::string name, bool claims = true) : claims(claims), log(log), name(std::move(name)) {}

    bool vlTouchBegan(VLTouch* touch, VLEvent*) override
    {
        // Logging comes first and may run the hook, so a hook that changes claims still affects
        // the answer to this very touch.
        record("began", touch);
        return claims;
    }
    void vlTouchMoved(VLTouch* touch, VLEvent*) override { record("moved", touch); }
    void vlTouchEnded(VLTouch* touch, VLEvent*) override { record("ended", touch); }
    void vlTouchCancelled(VLTouch* touch, VLEvent*) override { record("cancelled", touch); }
    void vlTouchesBegan(VLSet* touches, VLEvent*) override { recordSet("touchesBegan", touches); }
    void vlTouchesMoved(VLSet* touches, VLEvent*) override { recordSet("touchesMoved", touches); }
    void vlTouchesEnded(VLSet* touches, VLEvent*) override { recordSet("touchesEnded", touches); }
    void vlTouchesCancelled(VLSet* touches, VLEvent*) override { recordSet("touchesCancelled", touches); }

    // Public so that a test can change the answer between two phases of the same touch.
    bool claims;
    // Runs once, after the next callback has been logged.
    std::function<void()> hook;

private:
    void record(const char* event, VLTouch* touch)
    {
        log->push_back(name + ":" + event + " " + std::to_string(touch->getID()));
        runHook();
    }
    void recordSet(const char* event, VLSet* touches)
    {
        log->push_back(name + ":" + event + " " + std::to_string(touches->count()));
        runHook();
    }
    void runHook()
    {
        // The hook is moved out and cleared before it runs, so a callback made from inside it
        // finds none and cannot run it again. The explicit null is needed because a moved-from
        // std::function is left in an unspecified state.
        if (auto run = std::move(hook)) {
            hook = nullptr;
            run();
        }
    }

    // Borrowed from the fixture, which must outlive the receiver.
    Log* log;
    std::string name;
};

class VLTouchDispatcherTest : public testing::Test {
protected:
    void SetUp() override
    {
        dispatcher.init();
        first.setTouchInfo(1, 10, 20);
        second.setTouchInfo(2, 30, 40);
    }
    // Runs before the fixture's members are destroyed, so the pool manager is purged while
    // receivers, sets and dispatcher still exist.
    void TearDown() override { VLPoolManager::purgePoolManager(); }

    // A set holding the given touches (fixture-owned, like the GL view's).
    VLSet* batch(std::initializer_list<VLTouch*> touches)
    {
        // Each call adds a new set and keeps the earlier ones until the fixture goes, so pointers
        // handed out before stay valid.
        sets.emplace_back();
        for (VLTouch* touch : touches) {
            sets.back().addObject(touch);
        }
        return &sets.back();
    }
    Log take()
    {
        Log taken;
        // Swapping with an empty log hands over the lines and clears the shared one, so the next
        // expectation sees only what happened since.
        taken.swap(log);
        return taken;
    }

    // Declared first and so destroyed last: the receivers below keep a pointer to it.
    Log log;
    VLTouch first;
    VLTouch second;
    std::deque<VLSet> sets;  // stable addresses
    Receiver a{&log, "a"};
    Receiver b{&log, "b"};
    Receiver c{&log, "c"};
    VLTouchDispatcher dispatcher;  // destroyed first: it holds the receivers
};
}  // namespace

TEST_F(VLTouchDispatcherTest, SwallowingHandlerKeepsItsTouchFromEveryoneAfterIt)
{
    dispatcher.addTargetedDelegate(&b, 0, true);
    // Registered after b, yet first in line because -128 is below 0. It claims and swallows, so
    // neither b nor the standard delegate c hears of the touch.
    dispatcher.addTargetedDelegate(&a, -128, true);
    dispatcher.addStandardDelegate(&c, 0);

    dispatcher.touchesBegan(batch({&first}), nullptr);
    dispatcher.touchesMoved(batch({&first}), nullptr);
    dispatcher.touchesEnded(batch({&first}), nullptr);
    EXPECT_EQ(take(), (Log{"a:began 1", "a:moved 1", "a:ended 1"}));
    // Ended: the touch is no longer a's.
    dispatcher.touchesMoved(batch({&first}), nullptr);
    // b never got to claim the touch at began, so the move passes it by as well and goes to the
    // standard delegate alone.
    EXPECT_EQ(take(), (Log{"c:touchesMoved 1"}));
}

TEST_F(VLTouchDispatcherTest, NonSwallowingHandlersShareTheTouchWithEveryone)
{
    dispatcher.addTargetedDelegate(&a, -1, false);
    dispatcher.addTargetedDelegate(&b, 0, false);
    dispatcher.addStandardDelegate(&c, 0);

    // Both targeted delegates claim the touch without swallowing it, so both follow it to its
    // cancel, and the standard delegate comes after them in each phase.
    dispatcher.touchesBegan(batch({&first}), nullptr);
    dispatcher.touchesCancelled(batch({&first}), nullptr);
    EXPECT_EQ(take(), (Log{"a:began 1", "b:began 1", "c:touchesBegan 1", "a:cancelled 1", "b:cancelled 1",
                           "c:touchesCancelled 1"}));
}

TEST_F(VLTouchDispatcherTest, TouchRefusedAtBeganIsNeverFollowed)
{
    a.claims = false;
    dispatcher.addTargetedDelegate(&a, 0, true);
    dispatcher.addStandardDelegate(&c, 0);
    dispatcher.touchesBegan(batch({&first}), nullptr);
    // Too late to matter: the claim is settled by the answer at began, so moved and ended skip a
    // and still reach c.
    a.claims = true;
    dispatcher.touchesMoved(batch({&first}), nullptr);
    dispatcher.touchesEnded(batch({&first}), nullptr);
    EXPECT_EQ(take(), (Log{"a:began 1", "c:touchesBegan 1", "c:touchesMoved 1", "c:touchesEnded 1"}));
}

TEST_F(VLTouchDispatcherTest, LowerPriorityFirstAndLatestOfEqualPriorityFirst)
{
    dispatcher.addStandardDelegate(&a, 5);
    dispatcher.addStandardDelegate(&b, 5);
    dispatcher.addStandardDelegate(&c, -5);
    dispatcher.addStandardDelegate(&a, -100);  // already registered: dropped
    dispatcher.touchesBegan(batch({&first}), nullptr);
    // c at -5 comes before the two at 5, and of those b was added last and goes first. Had the
    // second registration of a counted, -100 would have put it at the head.
    EXPECT_EQ(take(), (Log{"c:touchesBegan 1", "b:touchesBegan 1", "a:touchesBegan 1"}));
}

TEST_F(VLTouchDispatcherTest, SetPriorityResortsAndIgnoresUnregisteredDelegates)
{
    dispatcher.addTargetedDelegate(&a, 1, false);
    dispatcher.addTargetedDelegate(&b, 2, false);
    // Takes a from 1 to 3, behind b at 2.
    dispatcher.setPriority(3, &a);
    dispatcher.setPriority(-7, &c);  // not registered: nothing happens
    EXPECT_EQ(dispatcher.findHandler(&c), nullptr);
    EXPECT_EQ(dispatcher.getTargetedHandlers()->count(), 2u);
    dispatcher.touchesBegan(batch({&first}), nullptr);
    EXPECT_EQ(take(), (Log{"b:began 1", "a:began 1"}));
}

TEST_F(VLTouchDispatcherTest, DelegateRemovedInsideACallbackHearsTheRestOfTheBatchOnly)
{
    dispatcher.addTargetedDelegate(&a, 0, false);
    // Asked for at the first touch, the removal takes effect only when the dispatch ends, so a
    // still hears the second touch of the set.
    a.hook = [&] { dispatcher.removeDelegate(&a); };
    dispatcher.touchesBegan(batch({&first, &second}), nullptr);
    EXPECT_EQ(take().size(), 2u);  // both touches of the batch, in the set's order
    dispatcher.touchesEnded(batch({&first, &second}), nullptr);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(dispatcher.findHandler(&a), nullptr);
}

TEST_F(VLTouchDispatcherTest, DelegateAddedInsideACallbackWaitsForTheNextDispatch)
{
    dispatcher.addStandardDelegate(&a, 0);
    // The addition is held back while the dispatch runs. From the next one on b is asked before
    // the standard delegate a and swallows touch 2.
    a.hook = [&] { dispatcher.addTargetedDelegate(&b, -1, true); };
    dispatcher.touchesBegan(batch({&first}), nullptr);
    EXPECT_EQ(take(), (Log{"a:touchesBegan 1"}));
    dispatcher.touchesBegan(batch({&second}), nullptr);
    EXPECT_EQ(take(), (Log{"b:began 2"}));
}

TEST_F(VLTouchDispatcherTest, RemoveAndAddAgainDuringADispatchKeepsTheFirstRegistration)
{
    dispatcher.addStandardDelegate(&a, 10);
    dispatcher.addStandardDelegate(&b, 0);
    b.hook = [&] {
        dispatcher.removeDelegate(&a);
        // The new addition only cancels the pending removal: a keeps its old handler, and the
        // priority of -10 given here is not taken over.
        dispatcher.addStandardDelegate(&a, -10);
        // Added then removed within one dispatch: never registered.
        dispatcher.addStandardDelegate(&c, -20);
        dispatcher.removeDelegate(&c);
    };
    dispatcher.touchesBegan(batch({&first}), nullptr);
    take();
    EXPECT_EQ(dispatcher.findHandler(&a)->getPriority(), 10);
    EXPECT_EQ(dispatcher.findHandler(&c), nullptr);
}

TEST_F(VLTouchDispatcherTest, RemoveAllDuringADispatchAppliesWhenItEnds)
{
    dispatcher.addStandardDelegate(&a, 0);
    dispatcher.addStandardDelegate(&b, 1);
    // b comes after a and is still called, because the handler lists stay whole until the running
    // dispatch is over.
    a.hook = [&] { dispatcher.removeAllDelegates(); };
    dispatcher.touchesBegan(batch({&first}), nullptr);
    EXPECT_EQ(take(), (Log{"a:touchesBegan 1", "b:touchesBegan 1"}));
    EXPECT_EQ(dispatcher.getStandardHandlers()->count(), 0u);
}

TEST_F(VLTouchDispatcherTest, TargetedAndStandardRegistrationsAreBothRemoved)
{
    dispatcher.addTargetedDelegate(&a, 0, true);
    dispatcher.addStandardDelegate(&a, 0);
    // A delegate may stand in both lists at once, and one call takes it out of both. The null call
    // after it must change nothing.
    dispatcher.removeDelegate(&a);
    dispatcher.removeDelegate(nullptr);
    EXPECT_EQ(dispatcher.getTargetedHandlers()->count() + dispatcher.getStandardHandlers()->count(), 0u);
}

TEST_F(VLTouchDispatcherTest, SwitchedOffDelegateStaysRegisteredButHearsNothing)
{
    dispatcher.addTargetedDelegate(&a, 0, true);
    dispatcher.addStandardDelegate(&b, 0);
    // While switched off, a neither claims nor swallows, so b needs its own switch to stay silent.
    a.setTouchEnabled2(false);
    b.setTouchEnabled2(false);
    dispatcher.touchesBegan(batch({&first}), nullptr);
    EXPECT_TRUE(take().empty());
    a.setTouchEnabled2(true);
    b.setTouchEnabled2(true);
    dispatcher.touchesBegan(batch({&second}), nullptr);
    // b is on again too; it is silent here because a swallows the touch.
    EXPECT_EQ(take(), (Log{"a:began 2"}));
}

TEST_F(VLTouchDispatcherTest, DispatchSwitchedOffDropsEveryPhase)
{
    dispatcher.addTargetedDelegate(&a, 0, false);
    dispatcher.addStandardDelegate(&b, 0);
    // Both delegates are registered and willing, so the empty log after all four phases can only
    // come from this switch.
    dispatcher.setDispatchEvents(false);
    dispatcher.touchesBegan(batch({&first}), nullptr);
    dispatcher.touchesMoved(batch({&first}), nullptr);
    dispatcher.touchesEnded(batch({&first}), nullptr);
    dispatcher.touchesCancelled(batch({&first}), nullptr);
    EXPECT_TRUE(take().empty());
}

TEST_F(VLTouchDispatcherTest, RegistrationKeepsTheDelegateAlive)
{
    // The starting count is read, not assumed, so the test checks only the one reference that
    // registration adds.
    const unsigned int alone = a.retainCount();
    dispatcher.addTargetedDelegate(&a, 0, true);
    // Emptying the pool first leaves only lasting references in the count compared below.
    VLPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(a.retainCount(), alone + 1);
    dispatcher.removeDelegate(&a);
    EXPECT_EQ(a.retainCount(), alone);
}

TEST(VLTouchTest, PreviousPointOfANewTouchIsTheViewOrigin)
{
    VLTouch touch;
    touch.setTouchInfo(4, 5, 6);
    EXPECT_EQ(touch.getID(), 4);
    EXPECT_TRUE(touch.getPreviousLocationInView().equals(VLPointZero));
    // The second call moves the current point (5, 6) to the previous one and takes (7, 9) as
    // current.
    touch.setTouchInfo(4, 7, 9);
    EXPECT_TRUE(touch.getLocationInView().equals(vlp(7, 9)));
    EXPECT_TRUE(touch.getPreviousLocationInView().equals(vlp(5, 6)));
}

}  // namespace vela
