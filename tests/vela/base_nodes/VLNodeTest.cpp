/*
 * Exercises VLNode through its public calls: child order and tags, stage events, scheduling,
 * script events, transforms and the matrix stack. Many tests build a small tree of RecordingNode
 * objects that write name:event entries into the fixture's log, drive it with visit(), stage calls
 * or scheduler steps, then compare the log or the node's state. Nodes from create() belong to the
 * autorelease pool, which the fixture pops after each test; nodes from new need a release(). The
 * scheduler, the script engine and the draw switch are shared by the whole process, so a test that
 * changes them puts them back.
 */
#include "base_nodes/VLNode.h"

#include "VLDirector.h"
#include "VLScheduler.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "math/VLGLMatrix.h"
#include "script_support/VLScriptSupport.h"

#include "FakeScriptEngine.h"
#include "RecordingNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vela {

using test::RecordingNode;
using Log = RecordingNode::Log;

namespace {
// Counts update() calls; a plain node's update only reaches its components.
class TickingNode : public VLNode {
public:
    void update(float) override { ++updates; }
    void tick(float) { ++ticks; }
    int updates = 0;
    int ticks = 0;
};

class VLNodeTest : public testing::Test {
protected:
    void TearDown() override
    {
        // Nodes still in the pool write a destroyed entry to log as they die, so they must go
        // while the fixture's members are alive.
        VLPoolManager::sharedPoolManager()->pop();
        kmGLFreeAll();
    }

    // The node comes back autoreleased: it lives until the next pool pop unless a parent or a
    // retain() also holds it.
    RecordingNode* node(const std::string& name) { return RecordingNode::create(&log, name); }
    // Visits root and keeps only the draw entries.
    Log drawn(VLNode* root)
    {
        // Older events are dropped before the visit and the visit's own after it, so a later
        // comparison starts from an empty log.
        log.clear();
        root->visit();
        Log draws;
        for (const std::string& entry : log) {
            // The suffix is five characters long: "a:draw" passes and yields "a", while an entry
            // with no name before the suffix is skipped.
            if (entry.size() > 5 && entry.compare(entry.size() - 5, 5, ":draw") == 0) {
                draws.push_back(entry.substr(0, entry.size() - 5));
            }
        }
        log.clear();
        return draws;
    }
    // Advances the shared scheduler by 0.1 s. A new timer spends its first step starting its
    // clock, so an interval of 0 needs two steps to fire.
    void tickScheduler() { VLDirector::sharedDirector()->getScheduler()->update(0.1f); }

    Log log;
};
}  // namespace

TEST_F(VLNodeTest, NewNodeDefaults)
{
    VLNode* fresh = VLNode::create();
    EXPECT_EQ(fresh->getScale(), 1.0f);
    EXPECT_EQ(fresh->getScaleY(), 1.0f);
    EXPECT_TRUE(fresh->getAnchorPoint().equals(VLPointZero));
    EXPECT_EQ(fresh->getTag(), kVLNodeTagInvalid);
    EXPECT_EQ(fresh->getZOrder(), 0);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_FALSE(fresh->isRunning());
    // A node that never had a child has no array at all, so callers must expect null here even
    // though the count reads 0.
    EXPECT_EQ(fresh->getChildren(), nullptr);
    EXPECT_EQ(fresh->getChildrenCount(), 0u);
    EXPECT_EQ(fresh->description(), "<VLNode | Tag = -1>");
}

TEST_F(VLNodeTest, NegativeChildrenDrawBeforeTheParentAndEqualZInOrderOfArrival)
{
    RecordingNode* parent = node("p");
    parent->addChild(node("a"), 0);
    parent->addChild(node("b"), -1);
    parent->addChild(node("c"), 0);
    // Sorting waits for the visit.
    EXPECT_EQ(static_cast<RecordingNode*>(parent->getChildren()->objectAtIndex(1))->getName(), "b");
    // b has z-order -1 and comes before the parent; a and c share 0 and keep the order in which
    // they were added.
    EXPECT_EQ(drawn(parent), (Log{"b", "p", "a", "c"}));
    EXPECT_EQ(parent->getOrderOfArrival(), 0u);

    // Re-ordering with the same z-order moves the child behind its equals.
    parent->reorderChild(static_cast<VLNode*>(parent->getChildren()->objectAtIndex(1)), 0);
    // The first visit sorted the array to b, a, c, so index 1 was a; its new arrival puts it
    // behind c.
    EXPECT_EQ(drawn(parent), (Log{"b", "p", "c", "a"}));

    // No child was given a tag, so all three match the invalid one and the lookup returns the
    // first in the array.
    parent->getChildByTag(kVLNodeTagInvalid)->setZOrder(-5);  // the first in drawing order: b
    parent->addChild(node("d"), -5);
    // b took z-order -5 before d was added with the same value, so b stays ahead of d.
    EXPECT_EQ(drawn(parent), (Log{"b", "d", "p", "c", "a"}));
}

// Visits without drawing still sort the children, so a later drawn visit
// (a picture of such frames) shows the tree as it stands.
TEST_F(VLNodeTest, AVisitThatDrawsNothingStillOrdersTheChildren)
{
    RecordingNode* parent = node("p");
    parent->addChild(node("a"), 0);
    parent->addChild(node("b"), -1);
    // The switch is static and acts on every node, so it has to be turned on again before anything
    // else is drawn.
    VLNode::setDrawsContent(false);
    EXPECT_EQ(drawn(parent), Log{});
    VLNode::setDrawsContent(true);
    EXPECT_EQ(static_cast<RecordingNode*>(parent->getChildren()->objectAtIndex(0))->getName(), "b");
    EXPECT_EQ(drawn(parent), (Log{"b", "p", "a"}));
}

TEST_F(VLNodeTest, ChildRemovingItselfWhileDrawnLivesUntilItsVisitEnds)
{
    RecordingNode* parent = node("p");
    // The pool pop below drops the pool's reference to the parent too, so the test needs one of
    // its own.
    parent->retain();
    RecordingNode* child = node("c");
    parent->addChild(child);
    VLPoolManager::sharedPoolManager()->pop();  // only the parent holds the child
    child->hook = [&](const std::string& event) {
        if (event == "draw") {
            // Gives up the parent's reference, the last one outside the running visit. If the
            // visit held none, the rest of this hook would run inside a destroyed node.
            child->removeFromParent();
            log.push_back("removed");
        }
    };
    parent->visit();
    EXPECT_EQ(log, (Log{"p:draw", "c:draw", "c:cleanup", "removed", "c:destroyed"}));
    parent->release();
}

TEST_F(VLNodeTest, InvisibleNodeHidesItsSubtreeButKeepsRunning)
{
    RecordingNode* parent = node("p");
    parent->addChild(node("child"));
    TickingNode* ticking = new TickingNode();
    ticking->autorelease();
    parent->addChild(ticking);
    parent->onEnter();
    ticking->scheduleUpdate();
    parent->setVisible(false);
    EXPECT_TRUE(drawn(parent).empty());
    tickScheduler();
    // One step is enough: an update callback has no clock to start first, unlike a timer.
    EXPECT_EQ(ticking->updates, 1);
    // The scheduler outlives the test, so the tree is stopped and cleaned up before the pool lets
    // go of it.
    parent->onExit();
    parent->cleanup();
}

TEST_F(VLNodeTest, ChildrenByTagAndRemoval)
{
    RecordingNode* parent = node("p");
    parent->addChild(node("a"), 0, 7);
    parent->addChild(node("b"), 0, 7);
    // Tags need not be unique. A lookup returns the first match and removal by tag takes out that
    // one child, so b still answers to 7 afterwards.
    EXPECT_EQ(static_cast<RecordingNode*>(parent->getChildByTag(7))->getName(), "a");
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    // An unknown tag, and a node that is not a child here, are ignored: the count stays at 2.
    parent->removeChildByTag(8);
    parent->removeChild(node("stranger"));
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    parent->removeChildByTag(7);
    EXPECT_EQ(static_cast<RecordingNode*>(parent->getChildByTag(7))->getName(), "b");
    parent->getChildByTag(7)->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(VLNodeTest, NullOrAlreadyParentedChildIsRefused)
{
    RecordingNode* first = node("first");
    RecordingNode* second = node("second");
    RecordingNode* child = node("child");
    first->addChild(nullptr);
    first->addChild(nullptr, 3);
    first->addChild(nullptr, 3, 4);
    first->addChild(child);
    // The refusal must come before anything is stored, or the child would now carry tag 2.
    second->addChild(child, 1, 2);
    first->addChild(child);
    EXPECT_EQ(first->getChildrenCount(), 1u);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(child->getTag(), kVLNodeTagInvalid);
}

TEST_F(VLNodeTest, ChildThatIsTheNodeOrOneOfItsParentsIsRefused)
{
    RecordingNode* top = node("top");
    RecordingNode* middle = node("middle");
    RecordingNode* bottom = node("bottom");
    top->addChild(middle);
    middle->addChild(bottom);
    // top has no parent, so the check for an already parented child would not stop it. The four
    // calls try a node under itself, with and without children, then loops of three and of two
    // nodes. Any of them would leave a parent chain that never reaches null.
    top->addChild(top);
    bottom->addChild(bottom, 1, 2);
    bottom->addChild(top);
    middle->addChild(top);
    EXPECT_EQ(top->getParent(), nullptr);
    EXPECT_EQ(top->getChildrenCount(), 1u);
    EXPECT_EQ(bottom->getChildrenCount(), 0u);
    EXPECT_EQ(middle->getChildrenCount(), 1u);
    // The chain ends, so world space is reached.
    EXPECT_EQ(bottom->convertToWorldSpace(VLPointZero).x, 0);
}

TEST_F(VLNodeTest, StageEventsRunTopDownAndChildrenJoinARunningParent)
{
    RecordingNode* root = node("root");
    RecordingNode* child = node("child");
    // Attached while nothing runs, so no event is sent yet; the subtree hears of the stage when
    // root enters.
    child->addChild(node("grandchild"));
    root->addChild(child);
    root->onEnter();
    root->onEnterTransitionDidFinish();
    EXPECT_EQ(log, (Log{"root:onEnter", "child:onEnter", "grandchild:onEnter", "root:onEnterTransitionDidFinish",
                        "child:onEnterTransitionDidFinish", "grandchild:onEnterTransitionDidFinish"}));
    log.clear();

    // root is running, so the newcomer gets both entry events inside addChild.
    root->addChild(node("late"));
    EXPECT_EQ(log, (Log{"late:onEnter", "late:onEnterTransitionDidFinish"}));
    log.clear();

    root->onExitTransitionDidStart();
    root->onExit();
    EXPECT_EQ(log, (Log{"root:onExitTransitionDidStart", "child:onExitTransitionDidStart",
                        "grandchild:onExitTransitionDidStart", "late:onExitTransitionDidStart", "root:onExit",
                        "child:onExit", "grandchild:onExit", "late:onExit"}));
    EXPECT_FALSE(child->isRunning());
}

TEST_F(VLNodeTest, RemovalRunsExitThenCleanupThenUnlinksThenReleases)
{
    RecordingNode* root = node("root");
    root->retain();
    root->onEnter();
    RecordingNode* child = node("child");
    root->addChild(child);
    VLPoolManager::sharedPoolManager()->pop();  // only root's array holds the child now
    log.clear();
    child->hook = [&](const std::string& event) {
        if (event == "cleanup") {
            // A cleanup handler may still use getParent(). The link is cut afterwards and the
            // array's reference goes last, which here destroys the child.
            log.push_back(child->getParent() == root ? "parent still set" : "parent gone");
        }
    };
    root->removeChild(child);
    EXPECT_EQ(log, (Log{"child:onExitTransitionDidStart", "child:onExit", "child:cleanup", "parent still set",
                        "child:destroyed"}));
    root->onExit();
    root->release();
}

TEST_F(VLNodeTest, RemovalWithoutCleanupPausesAndAJoinResumes)
{
    RecordingNode* root = node("root");
    root->onEnter();
    // Made with new and not autoreleased, so the test's own reference carries the child through
    // the removals until the release at the end.
    TickingNode* child = new TickingNode();
    root->addChild(child);
    child->schedule(VL_SCHEDULE_SELECTOR(TickingNode::tick));
    tickScheduler();  // the first tick only starts the timer's clock
    tickScheduler();
    EXPECT_EQ(child->ticks, 1);

    // Without cleanup the timer is kept but paused. Its clock has already started, so once the
    // child is added again a single step fires it and ticks goes from 1 to 2.
    root->removeChild(child, false);
    EXPECT_EQ(child->getParent(), nullptr);
    tickScheduler();
    EXPECT_EQ(child->ticks, 1);

    root->addChild(child);
    tickScheduler();
    EXPECT_EQ(child->ticks, 2);

    root->removeChild(child, true);
    root->addChild(child);
    tickScheduler();
    EXPECT_EQ(child->ticks, 2);  // cleanup unscheduled it for good
    root->onExit();
    root->removeAllChildren();
    child->release();
}

TEST_F(VLNodeTest, SelectorsScheduledOffStageWaitForOnEnter)
{
    TickingNode* ticking = new TickingNode();
    // Registered off the stage, the update sits paused; onEnter resumes it and onExit pauses it
    // again.
    ticking->scheduleUpdate();
    tickScheduler();
    EXPECT_EQ(ticking->updates, 0);
    ticking->onEnter();
    tickScheduler();
    EXPECT_EQ(ticking->updates, 1);
    ticking->onExit();
    tickScheduler();
    EXPECT_EQ(ticking->updates, 1);
    // onExit merely paused the update; cleanup takes it off the shared scheduler before the node
    // goes.
    ticking->cleanup();
    ticking->release();
}

TEST_F(VLNodeTest, KeyedFunctionsFollowTheStageAndTheirKeys)
{
    VLNode* ticking = new VLNode();
    std::vector<std::string> calls;
    ticking->schedule([&](float) { calls.push_back("every"); }, 0, "every");
    ticking->scheduleOnce([&](float) { calls.push_back("once"); }, 0.15f, "once");
    tickScheduler();
    tickScheduler();
    EXPECT_TRUE(calls.empty());  // off the stage: paused
    ticking->onEnter();
    tickScheduler();  // starts both clocks
    tickScheduler();
    tickScheduler();
    // Steps are 0.1 s. The first starts both clocks, the second reaches 0.1 and fires "every", the
    // third reaches 0.2, which passes 0.15 and fires "once" as well.
    EXPECT_EQ(calls, (std::vector<std::string>{"every", "every", "once"}));
    EXPECT_FALSE(ticking->isScheduled("once"));
    // Scheduling a key again replaces it, and a function may end its own key.
    ticking->schedule(
        [&](float) {
            calls.push_back("last");
            // Ends the key from inside its own function; the third step below must not call it
            // again.
            ticking->unschedule("every");
        },
        0, "every");
    calls.clear();
    tickScheduler();
    tickScheduler();
    tickScheduler();
    EXPECT_EQ(calls, (std::vector<std::string>{"last"}));
    // A key scheduled while the node is paused waits for its resume.
    ticking->pauseSchedulerAndActions();
    ticking->scheduleOnce([&](float) { calls.push_back("resumed"); }, 0, "paused");
    tickScheduler();
    tickScheduler();
    EXPECT_EQ(calls.back(), "last");
    ticking->resumeSchedulerAndActions();
    tickScheduler();
    tickScheduler();
    EXPECT_EQ(calls.back(), "resumed");
    // Cleanup ends them for good; a function may drop its node (its timer holds itself for the call).
    ticking->schedule([&](float) { calls.push_back("dropped"); }, 0, "every");
    // The node is still running, so cleanup ends the timers that exist but does not keep the one
    // scheduled next from firing.
    ticking->cleanup();
    tickScheduler();
    tickScheduler();
    EXPECT_EQ(calls.back(), "resumed");
    ticking->scheduleOnce(
        [&](float) {
            // The node leaves the stage, then loses its last reference inside its own callback.
            // The push that follows touches calls, a local of the test, and not the node.
            ticking->onExit();
            ticking->release();
            calls.push_back("released");
        },
        0, "drop");
    tickScheduler();
    tickScheduler();
    EXPECT_EQ(calls.back(), "released");
}

TEST_F(VLNodeTest, DestroyedParentLeavesSurvivorsWithoutAParent)
{
    VLNode* parent = new VLNode();
    RecordingNode* survivor = node("survivor");
    survivor->retain();
    parent->addChild(survivor);
    // Destroys the parent without removing the child first, so the destructor has to clear the
    // child's parent link or it would dangle.
    parent->release();
    EXPECT_EQ(survivor->getParent(), nullptr);
    survivor->release();
}

TEST_F(VLNodeTest, RemoveAllChildrenKeepsTheArrayForLaterAdditions)
{
    RecordingNode* root = node("root");
    root->onEnter();
    root->addChild(node("a"));
    root->addChild(node("b"));
    log.clear();
    root->removeAllChildrenWithCleanup(false);
    // Each child gets both exit events before the next one is touched, unlike the node's own exit
    // calls, which send one event through the whole tree at a time.
    EXPECT_EQ(log, (Log{"a:onExitTransitionDidStart", "a:onExit", "b:onExitTransitionDidStart", "b:onExit"}));
    // The emptied array stays, whereas a node that never had children returns null.
    ASSERT_NE(root->getChildren(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->onExit();
}

// In every stage walk one child leaves its parent in its own handler and
// the next removes a later sibling: the others still get the event once,
// and the removed sibling gets it from its removal alone (a running parent
// lets a child go through its exit handlers) or not at all.
TEST_F(VLNodeTest, StageWalksReachEverySiblingThoughChildrenLeaveDuringThem)
{
    struct Walk {
        std::string event;
        // The onEnter walk needs a tree that is off the stage; the other walks need one that has
        // entered.
        bool rootRunning;
        // How often the removed sibling gets the event. For onExitTransitionDidStart it is 1,
        // because root still runs and the removal sends it. For root's own onExit it is 0, because
        // root has stopped running before its children are walked. Removing all children gives 1
        // again, as root runs throughout.
        int removedGets;
        std::function<void(VLNode*)> run;
    };
    const Walk walks[] = {
        {"onEnter", false, 0, [](VLNode* root) { root->onEnter(); }},
        {"onEnterTransitionDidFinish", true, 0, [](VLNode* root) { root->onEnterTransitionDidFinish(); }},
        {"onExitTransitionDidStart", true, 1, [](VLNode* root) { root->onExitTransitionDidStart(); }},
        {"onExit", true, 0, [](VLNode* root) { root->onExit(); }},
        {"onExit", true, 1, [](VLNode* root) { root->removeAllChildrenWithCleanup(false); }},
    };
    for (const Walk& walk : walks) {
        RecordingNode* root = node("root");
        RecordingNode* leaving = node("leaving");
        RecordingNode* remover = node("remover");
        RecordingNode* removed = node("removed");
        std::vector<RecordingNode*> staying = {node("s1"), node("s2")};
        // leaving drops out at index 0, which moves remover from 1 to 0; a walk that counted
        // through the live array would then skip it. removed stands between the two staying nodes,
        // so a skip caused by its removal would show as well.
        for (RecordingNode* child : {leaving, remover, staying[0], removed, staying[1]}) {
            root->addChild(child);
        }
        if (walk.rootRunning) {
            root->onEnter();
            root->onEnterTransitionDidFinish();
        }
        // Once: the removal runs the leaving node's exit handlers again.
        bool left = false;
        leaving->hook = [&](const std::string& event) {
            if (event == walk.event && !left) {
                // Has to be set before the removal, which can come back into this hook and would
                // otherwise recurse.
                left = true;
                leaving->removeFromParentAndCleanup(false);
            }
        };
        remover->hook = [&](const std::string& event) {
            if (event == walk.event) {
                root->removeChild(removed, false);
            }
        };
        // Drops the entries from building the tree, so the counts below cover the walk alone.
        log.clear();
        walk.run(root);
        auto got = [&](RecordingNode* child) {
            // Whole entries are compared, so counting onEnter does not pick up
            // onEnterTransitionDidFinish.
            return std::count(log.begin(), log.end(), child->getName() + ":" + walk.event);
        };
        EXPECT_EQ(got(remover), 1) << walk.event;
        for (RecordingNode* child : staying) {
            EXPECT_EQ(got(child), 1) << walk.event << " " << child->getName();
            // The staying nodes run after onEnter and after either transition event, which leaves
            // that state alone; they have stopped after both onExit rows.
            EXPECT_EQ(child->isRunning(), walk.event == "onEnter" || walk.event.find("Transition") != std::string::npos)
                << walk.event << " " << child->getName();
        }
        EXPECT_EQ(got(removed), walk.removedGets) << walk.event;
        EXPECT_EQ(removed->getParent(), nullptr);
        root->removeAllChildrenWithCleanup(false);
        for (RecordingNode* child : staying) {
            EXPECT_EQ(child->getParent(), nullptr) << walk.event << " " << child->getName();
        }
        for (RecordingNode* left : {root, leaving, removed}) {
            // Nodes taken out early, or root itself, can still be on the stage here and must leave
            // it before the pool drops them.
            if (left->isRunning()) {
                left->onExit();
            }
        }
    }
}

namespace {
// Keeps event codes in order of arrival, while the base class keeps handler calls as text in
// calls.
class NodeEventEngine : public test::FakeScriptEngine {
public:
    int executeNodeEvent(VLNode*, int event) override
    {
        events.push_back(event);
        return 0;
    }
    std::vector<int> events;
};
}  // namespace

TEST_F(VLNodeTest, NodeEventsReachTheScriptEngine)
{
    auto* engine = new NodeEventEngine();
    VLScriptEngineManager::sharedManager()->setScriptEngine(engine);
    VLNode* scripted = VLNode::create();
    scripted->registerScriptHandler(5);
    // A second registration replaces the first, and the engine is told to remove handler 5.
    scripted->registerScriptHandler(6);
    scripted->onEnter();
    scripted->onEnterTransitionDidFinish();
    scripted->onExitTransitionDidStart();
    scripted->onExit();
    scripted->cleanup();
    EXPECT_EQ(engine->events, (std::vector<int>{kVLNodeOnEnter, kVLNodeOnEnterTransitionDidFinish,
                                                kVLNodeOnExitTransitionDidStart, kVLNodeOnExit, kVLNodeOnCleanup}));
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"removeHandler 5"}));
    // Handler 6 outlives the node's cleanup and goes when the node dies. The pop must therefore
    // come while this engine is still set, or the call would not be recorded.
    VLPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(engine->calls.back(), "removeHandler 6");
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
}

namespace {
VLPoint apply(VLNode* node, VLPoint p)
{
    return VLPointApplyAffineTransform(p, node->nodeToParentTransform());
}

void expectPoint(VLPoint actual, VLPoint expected)
{
    // Rotation and skew go through trigonometric functions, so points are compared within 1e-4 and
    // not exactly.
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}
}  // namespace

TEST_F(VLNodeTest, NodeToParentTransformAgainstHandComputedPoints)
{
    struct Case {
        const char* what;
        std::function<void(VLNode*)> set;
        VLPoint local;
        // Where local must land in the parent's space. An x rotation of 45 turns the y axis alone,
        // so (0, 1) goes to (sin 45, cos 45), about (0.707, 0.707).
        VLPoint inParent;
    };
    const Case cases[] = {
        {"position", [](VLNode* n) { n->setPosition(10, 20); }, {1, 2}, {11, 22}},
        {"anchor lands on the position",
         [](VLNode* n) {
             // The anchor lies at (0.5·100, 0.5·40) = (50, 20) inside the node. Scaling happens
             // around it, so that point lands on the position whatever the scale.
             n->setContentSize(VLSize(100, 40));
             n->setAnchorPoint(vlp(0.5f, 0.5f));
             n->setPosition(10, 20);
             n->setScale(2);
         },
         {50, 20},
         {10, 20}},
        {"scale per axis", [](VLNode* n) { n->setScale(2, 3); }, {1, 1}, {2, 3}},
        {"90 degrees turn clockwise", [](VLNode* n) { n->setRotation(90); }, {1, 0}, {0, -1}},
        {"x-axis rotation turns the y axis",
         [](VLNode* n) { n->setRotationX(45); },
         {0, 1},
         {0.70710677f, 0.70710677f}},
        {"skew x 45",
         [](VLNode* n) {
             // x gains y·tan 45 = 1 and the position adds 5, so (0, 1) becomes (6, 1).
             n->setSkewX(45);
             n->setPosition(5, 0);
         },
         {0, 1},
         {6, 1}},
        {"skew about the anchor",
         [](VLNode* n) {
             n->setContentSize(VLSize(10, 10));
             n->setAnchorPoint(vlp(0.5f, 0.5f));
             n->setSkewY(45);
         },
         {5, 5},
         {0, 0}},
        {"ignored anchor puts the origin at the position",
         [](VLNode* n) {
             n->setContentSize(VLSize(100, 40));
             n->setAnchorPoint(vlp(0.5f, 0.5f));
             // Without this call the anchor would sit at the position and the origin would map to
             // (10 - 50, 10 - 20) = (-40, -10).
             n->ignoreAnchorPointForPosition(true);
             n->setPosition(10, 10);
         },
         {0, 0},
         {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VLNode* n = VLNode::create();
        n->nodeToParentTransform();  // a cached value must not survive the setters
        c.set(n);
        expectPoint(apply(n, c.local), c.inParent);
        expectPoint(VLPointApplyAffineTransform(c.inParent, n->parentToNodeTransform()), c.local);
    }
}

TEST_F(VLNodeTest, RotationAccessorsAndAnchorInPoints)
{
    VLNode* n = VLNode::create();
    n->setRotation(30);
    EXPECT_EQ(n->getRotationX(), 30);
    EXPECT_EQ(n->getRotationY(), 30);
    n->setRotationX(10);
    // getRotation() answers with the x rotation, even once the two axes have been set apart.
    EXPECT_EQ(n->getRotation(), 10);
    n->setContentSize(VLSize(100, 40));
    n->setAnchorPoint(vlp(0.5f, 0.5f));
    expectPoint(n->getAnchorPointInPoints(), {50, 20});
}

TEST_F(VLNodeTest, BoundingBoxWithAndWithoutTheAnchor)
{
    VLNode* n = VLNode::create();
    n->setContentSize(VLSize(100, 40));
    n->setAnchorPoint(vlp(0.5f, 0.5f));
    n->setPosition(10, 10);
    // The corner is the position less the anchor: 10 - 50 = -40 and 10 - 20 = -10.
    EXPECT_TRUE(n->boundingBox().equals(VLRect(-40, -10, 100, 40)));
    n->ignoreAnchorPointForPosition(true);
    EXPECT_TRUE(n->boundingBox().equals(VLRect(10, 10, 100, 40)));
}

TEST_F(VLNodeTest, WorldTransformsFollowTheParentChainBothWays)
{
    VLNode* root = VLNode::create();
    VLNode* parent = VLNode::create();
    VLNode* child = VLNode::create();
    root->addChild(parent);
    parent->addChild(child);
    parent->setPosition(100, 0);
    parent->setScale(2);
    child->setPosition(10, 5);
    child->setContentSize(VLSize(4, 2));
    child->setAnchorPoint(vlp(0.5f, 0.5f));  // child's (2, 1) sits at (10, 5)

    // (3, 2) is (1, 1) past the anchor, so it is (11, 6) in the parent; doubling gives (22, 12)
    // and the parent's position adds 100 to x.
    expectPoint(child->convertToWorldSpace({3, 2}), {122, 12});
    expectPoint(child->convertToNodeSpace({122, 12}), {3, 2});
    // These two calls measure from the anchor, so (1, 1) is the same spot as (3, 2) above.
    expectPoint(child->convertToWorldSpaceAR({1, 1}), {122, 12});
    expectPoint(child->convertToNodeSpaceAR({122, 12}), {1, 1});

    parent->setRotation(37);
    child->setSkewX(12);
    const VLPoint p(-31.5f, 74.25f);
    expectPoint(child->convertToWorldSpace(child->convertToNodeSpace(p)), p);
}

TEST_F(VLNodeTest, AdditionalTransformSurvivesRecomputation)
{
    VLNode* n = VLNode::create();
    n->setPosition(1, 0);
    // The extra transform is kept and applied again whenever the node's own one is rebuilt: 1 + 7
    // = 8, then 2 + 7 = 9 after the move.
    n->setAdditionalTransform(VLAffineTransformMake(1, 0, 0, 1, 7, 0));
    expectPoint(apply(n, {0, 0}), {8, 0});
    n->setPosition(2, 0);
    expectPoint(apply(n, {0, 0}), {9, 0});
}

// Each setter that changes where or whether the node is drawn calls the
// hook once; given the value the node already has, it does not. The setup
// leaves one axis matching the new value, which a guard on that axis alone
// would take for no change.
TEST_F(VLNodeTest, PlacementSettersCallTheHookOnlyWhenTheValueChanges)
{
    struct Counter : VLNode {
        void onTransformChanged() override { ++changes; }
        int changes = 0;
    };
    struct Case {
        const char* what;
        void (*setup)(VLNode*);
        void (*set)(VLNode*);
    };
    auto none = [](VLNode*) {};
    // In the scale row x is already 2 while y is still 1: a check of x alone would skip
    // setScale(2) and leave y behind.
    const Case cases[] = {
        {"position", none, [](VLNode* n) { n->setPosition(3, 4); }},
        {"position x", [](VLNode* n) { n->setPosition(0, 4); }, [](VLNode* n) { n->setPositionX(3); }},
        {"position y", [](VLNode* n) { n->setPosition(3, 0); }, [](VLNode* n) { n->setPositionY(4); }},
        {"scale", [](VLNode* n) { n->setScaleX(2); }, [](VLNode* n) { n->setScale(2); }},
        {"scale x", none, [](VLNode* n) { n->setScaleX(2); }},
        {"scale y", none, [](VLNode* n) { n->setScaleY(2); }},
        {"two scales", [](VLNode* n) { n->setScaleX(2); }, [](VLNode* n) { n->setScale(2, 3); }},
        {"rotation", [](VLNode* n) { n->setRotationX(30); }, [](VLNode* n) { n->setRotation(30); }},
        {"rotation x", none, [](VLNode* n) { n->setRotationX(30); }},
        {"rotation y", none, [](VLNode* n) { n->setRotationY(30); }},
        {"skew x", none, [](VLNode* n) { n->setSkewX(10); }},
        {"skew y", none, [](VLNode* n) { n->setSkewY(10); }},
        {"anchor", none, [](VLNode* n) { n->setAnchorPoint(vlp(0.5f, 0.5f)); }},
        {"content size", none, [](VLNode* n) { n->setContentSize(VLSize(8, 8)); }},
        {"own origin", none, [](VLNode* n) { n->ignoreAnchorPointForPosition(true); }},
        {"vertex z", none, [](VLNode* n) { n->setVertexZ(2); }},
        {"hidden", none, [](VLNode* n) { n->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Counter* n = new Counter();
        n->autorelease();
        c.setup(n);
        // The setup may have called the hook itself, so counting starts here.
        n->changes = 0;
        c.set(n);
        EXPECT_EQ(n->changes, 1);
        c.set(n);
        EXPECT_EQ(n->changes, 1);
    }
}

TEST_F(VLNodeTest, VisitMultipliesTheTransformWithVertexZAndRestoresTheStack)
{
    struct Probe : VLNode {
        // draw() runs inside the visit with the node's transform on top of the stack, so this
        // copies the matrix its drawing would use.
        void draw() override { kmGLGetMatrix(kmGLModelViewMode, &seen); }
        kmMat4 seen;
    };
    Probe* probe = new Probe();
    probe->autorelease();
    probe->setPosition(3, 4);
    probe->setVertexZ(-2);
    kmGLMatrixMode(kmGLModelViewMode);
    // Starting from identity makes the matrix seen in draw() the node's own transform alone.
    kmGLLoadIdentity();
    probe->visit();
    // The matrix is stored by columns, so elements 12 to 14 are the translation: the position,
    // then vertex z.
    EXPECT_EQ(probe->seen.mat[12], 3);
    EXPECT_EQ(probe->seen.mat[13], 4);
    EXPECT_EQ(probe->seen.mat[14], -2);
    kmMat4 after;
    kmGLGetMatrix(kmGLModelViewMode, &after);
    // x is back at 0, not 3; a matrix left on the stack would move whatever is drawn next.
    EXPECT_EQ(after.mat[12], 0);
}

}  // namespace vela
