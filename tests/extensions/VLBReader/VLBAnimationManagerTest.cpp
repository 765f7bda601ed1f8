/*
 * Plays sequences from small documents built in memory on the fixture's 0.1 s frame clock, then
 * checks what the nodes, the delegate and the callbacks show. The sequence tests put the read root
 * under the running scene, where its actions advance, and fetch its manager from the root's user
 * object. A sequence is written as duration, name, id and chained id, and a node's animated map is
 * keyed by that sequence id. The last tests drive a manager or single actions directly, without a
 * document.
 */
#include "VLBReader/VLBAnimationManager.h"

#include "VLBFixtures.h"

#include "VLBReader/VLBActions.h"
#include "VLBReader/VLBInterfaces.h"
#include "VLBReader/VLBSequence.h"

#include "actions/VLActionTransform.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vela::test {
namespace {

using namespace extension;

// Stores the names as std::string, so the log does not depend on how long the manager's pointer
// stays valid.
struct FinishLog : VLBAnimationManagerDelegate {
    void sequenceFinished(const char* name) override { names.push_back(name); }
    std::vector<std::string> names;
};

VLBKey at(float time, VLBValueWriter value, unsigned easing = 1)
{
    return VLBKey{time, easing, 0, std::move(value)};
}

class VLBAnimationManagerTest : public VLBTest {
protected:
    // Steps until the log holds `count` names; false after 60 frames.
    bool stepUntilFinished(size_t count)
    {
        // The limit keeps a run that reports nothing from hanging the test: 60 frames of 0.1 s are
        // 6 s. The count is checked before a step, so a log that is already long enough costs no
        // frame.
        for (int i = 0; i < 60 && finished.names.size() < count; ++i) {
            step();
        }
        return finished.names.size() >= count;
    }

    // A fixture member is still there during TearDown, when a manager may still hold its address;
    // a local would be gone once the test body returns.
    FinishLog finished;
};

TEST_F(VLBAnimationManagerTest, ChainedSequencesPlayInOrder)
{
    // The last value is the id to play next: 0 is followed by 1, and -1 ends the chain after
    // "climb".
    document.addSequence({0.5f, "walk", 0, 1});
    document.addSequence({0.3f, "climb", 1, -1});
    VLBNode hero{"VLSprite", {{0, "position", vlb::xyType(0, 0, 0)}}};
    hero.animated[0] = {{"position", 0, {at(0, vlb::xy(0, 0)), at(0.5f, vlb::xy(10, 0))}}};
    hero.animated[1] = {{"position", 0, {at(0, vlb::xy(10, 0)), at(0.3f, vlb::xy(10, 10))}}};
    VLNode* root = stageRead(VLBNode{"VLNode", {}, {hero}}, 0);
    ASSERT_NE(root, nullptr);
    VLBAnimationManager* manager = managerOf(root);
    manager->setDelegate(&finished);
    auto* sprite = static_cast<VLNode*>(root->getChildren()->objectAtIndex(0));
    EXPECT_STREQ(manager->getRunningSequenceName(), "walk");

    // When "walk" is reported the manager has already gone on to "climb". Both keyframes of
    // "climb" have x = 10, so the check on x holds even if the second run has begun to move the
    // sprite.
    ASSERT_TRUE(stepUntilFinished(1));
    EXPECT_EQ(finished.names, std::vector<std::string>{"walk"});
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 10);
    EXPECT_STREQ(manager->getRunningSequenceName(), "climb");
    ASSERT_TRUE(stepUntilFinished(2));
    EXPECT_EQ(finished.names, (std::vector<std::string>{"walk", "climb"}));
    EXPECT_TRUE(sprite->getPosition().equals(VLPoint(10, 10)));
    EXPECT_EQ(manager->getRunningSequenceName(), nullptr);
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "climb");
    step(10);
    EXPECT_EQ(finished.names.size(), 2u);
}

TEST_F(VLBAnimationManagerTest, AnAnimatedNodeTheGameFreedIsLeftOutOfLaterRuns)
{
    document.addSequence({0.5f, "walk", 0});
    VLBNode hero{"VLSprite", {{0, "position", vlb::xyType(0, 0, 0)}}};
    hero.animated[0] = {{"position", 0, {at(0, vlb::xy(0, 0)), at(0.5f, vlb::xy(10, 0))}}};
    VLBNode friendNode{"VLSprite", {{0, "position", vlb::xyType(0, 0, 0)}}};
    friendNode.animated[0] = {{"position", 0, {at(0, vlb::xy(0, 5)), at(0.5f, vlb::xy(10, 5))}}};
    VLNode* root = stageRead(VLBNode{"VLNode", {}, {hero, friendNode}}, 0);
    ASSERT_NE(root, nullptr);
    VLBAnimationManager* manager = managerOf(root);
    // Fetched before the hero goes, because the removal shifts this child from index 1 to index 0.
    auto* kept = static_cast<VLNode*>(root->getChildren()->objectAtIndex(1));
    // The removal gives up the parent's reference and the pop gives up the pool's. The root
    // survives the pop because the stage holds it.
    static_cast<VLNode*>(root->getChildren()->objectAtIndex(0))->removeFromParentAndCleanup(true);
    VLPoolManager::sharedPoolManager()->pop();  // the hero is freed

    // "walk" also has a track for the freed node, which the run must leave out while it still
    // moves the second sprite. Six frames are 0.6 s, past the last keyframe at 0.5 s.
    manager->runAnimationsForSequenceNamed("walk");
    step(6);
    EXPECT_TRUE(kept->getPosition().equals(VLPoint(10, 5)));
    // A new node at any address is not taken for the freed one.
    manager->stopAllAnimations();
}

TEST_F(VLBAnimationManagerTest, ASequenceChainedToItselfRepeatsAndUnknownIdsDoNothing)
{
    // The chained id 0 is the sequence's own id, so it starts over at its end. At 0.2 s a round,
    // three reports fit well within 60 frames.
    document.addSequence({0.2f, "pulse", 0, 0});
    document.addSequence({0.2f, "ghost", 1, 9});
    VLNode* root = stageRead(VLBNode{"VLNode"}, 0);
    ASSERT_NE(root, nullptr);
    VLBAnimationManager* manager = managerOf(root);
    manager->setDelegate(&finished);
    ASSERT_TRUE(stepUntilFinished(3));
    EXPECT_STREQ(manager->getRunningSequenceName(), "pulse");

    // An id or name without a sequence must leave the current run alone, not stop it.
    manager->runAnimationsForSequenceIdTweenDuration(42, 0);
    manager->runAnimationsForSequenceNamed("nope");
    EXPECT_STREQ(manager->getRunningSequenceName(), "pulse");
    // A chained id that names no sequence ends the chain.
    manager->runAnimationsForSequenceNamed("ghost");
    // Three names were logged before. The replaced "pulse" run is not reported, or it would take
    // the fourth place instead of "ghost".
    ASSERT_TRUE(stepUntilFinished(4));
    EXPECT_EQ(finished.names.back(), "ghost");
    EXPECT_EQ(manager->getRunningSequenceName(), nullptr);
}

TEST_F(VLBAnimationManagerTest, FirstFramesTweensAndBaseValues)
{
    document.addSequence({1, "fade", 0});
    document.addSequence({1, "move", 1});
    VLBNode hero{"VLSprite", {{0, "position", vlb::xyType(5, 5, 0)}, {12, "opacity", vlb::byte(200)}}};
    hero.animated[0] = {{"opacity", 12, {at(0, vlb::byte(0)), at(1, vlb::byte(100))}}};
    hero.animated[1] = {{"position", 0, {at(0, vlb::xy(20, 0))}}};
    // Read without an auto-play id, so nothing runs before the first call below.
    VLNode* root = stageRead(VLBNode{"VLNode", {}, {hero}});
    ASSERT_NE(root, nullptr);
    auto* sprite = static_cast<VLSprite*>(root->getChildren()->objectAtIndex(0));
    VLBAnimationManager* manager = managerOf(root);

    manager->runAnimationsForSequenceNamed("fade");
    EXPECT_EQ(sprite->getOpacity(), 0);  // the first keyframe at once
    step(15);
    EXPECT_EQ(sprite->getOpacity(), 100);

    // "move" leaves the opacity to its document value and sets its single keyframe at once.
    manager->runAnimationsForSequenceNamed("move");
    EXPECT_EQ(sprite->getOpacity(), 200);
    EXPECT_TRUE(sprite->getPosition().equals(VLPoint(20, 0)));

    // With a tween the node moves to the first frame over the tween's time.
    manager->runAnimationsForSequenceNamedTweenDuration("fade", 0.5f);
    // At the call the opacity is still the 200 that "move" restored. Three frames are 0.3 s of the
    // 0.5 s tween, so it lies between 200 and the first keyframe's 0. Twenty more frames reach 2.3
    // s, past tween and sequence together (1.5 s), which leaves the last keyframe's 100.
    EXPECT_EQ(sprite->getOpacity(), 200);
    step(3);
    EXPECT_GT(sprite->getOpacity(), 0);
    EXPECT_LT(sprite->getOpacity(), 200);
    step(20);
    EXPECT_EQ(sprite->getOpacity(), 100);
}

TEST_F(VLBAnimationManagerTest, VisibilityChangesAtItsKeyframeAndScalesFollowTheResolution)
{
    // This setting is static and outlasts a reader; TearDown puts 1 back. With 2, the scale
    // keyframes (1, 1) and (2, 3) show as (2, 2) and (4, 6).
    VLBReader::setResolutionScale(2);
    document.addSequence({2, "blink", 0});
    VLBNode hero{"VLSprite", {{4, "scale", vlb::xyType(1, 1, 1)}}};
    hero.animated[0] = {
        {"visible", 9, {at(0, vlb::check(true)), at(1, vlb::check(false), 5)}},
        {"scale", 4, {at(0, vlb::xy(1, 1)), at(0.5f, vlb::xy(2, 3))}},
    };
    VLNode* root = stageRead(VLBNode{"VLNode", {}, {hero}}, 0);
    ASSERT_NE(root, nullptr);
    auto* sprite = static_cast<VLSprite*>(root->getChildren()->objectAtIndex(0));
    EXPECT_EQ(sprite->getScaleX(), 2);
    // 0.8 s lies between the last scale keyframe at 0.5 s and the visibility keyframe at 1 s. Five
    // more frames reach 1.3 s and pass it.
    step(8);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getScaleX(), 4);
    EXPECT_EQ(sprite->getScaleY(), 6);
    step(5);
    EXPECT_FALSE(sprite->isVisible());
}

// An owner whose callback keyframes record their order.
class CallbackOwner : public VLObject, public VLBSelectorResolver {
public:
    void first(VLNode*)
    {
        calls.push_back("first");
        if (reaction) {
            // Moved to a local and cleared before it runs, so it happens once: with the replay
            // reaction, a later call of first would otherwise start yet another replay. The
            // explicit reset is needed because a moved-from std::function is left in an
            // unspecified state.
            std::function<void()> once = std::move(reaction);
            reaction = nullptr;
            once();
        }
    }
    void second(VLNode*) { calls.push_back("second"); }
    SEL_MenuHandler resolveMenuItemSelector(VLObject*, const char*) override { return nullptr; }
    SEL_CallFuncN resolveCallFuncSelector(VLObject*, const char* name) override
    {
        // As a std::string the name is compared by its text, not by its address.
        const std::string selector = name;
        if (selector == "first") {
            return VL_CALLFUNCN_SELECTOR(CallbackOwner::first);
        }
        return selector == "second" ? VL_CALLFUNCN_SELECTOR(CallbackOwner::second) : nullptr;
    }
    SEL_VLControlHandler resolveControlSelector(VLObject*, const char*) override { return nullptr; }
    std::vector<std::string> calls;
    std::function<void()> reaction;  // run by the first call of first
};

TEST_F(VLBAnimationManagerTest, CallbackKeyframesFireInFileOrderOnTheirTarget)
{
    // Readers and callbacks retain their owner, which may outlive the test's own reference.
    VLOwned<CallbackOwner> held(new CallbackOwner());
    CallbackOwner& owner = *held;
    document.addSequence(
        {1, "talk", 0, -1, {{0.3f, "second", 2}, {0.3f, "first", 2}, {0.3f, "unknown", 2}, {0.3f, "first", 1}}});
    VLNode* root = stageRead(VLBNode{"VLNode"}, 0, &owner);
    ASSERT_NE(root, nullptr);
    // Two frames reach 0.2 s, before the callbacks at 0.3 s; three more reach 0.5 s. The last
    // number of a callback picks its target: 2 is the owner, 1 the document's root.
    step(2);
    EXPECT_TRUE(owner.calls.empty());
    step(3);
    // The root is no resolver, and an unknown selector adds nothing.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"second", "first"}));
}

// A callback keyframe's handler takes the document's root away, its
// parent, or the last reference to it, plays the sequence again or stops the
// root's actions, while the keyframe runs: nothing reads freed memory, and
// the handler is told.
TEST_F(VLBAnimationManagerTest, CallbackKeyframesMayRemoveOrReplayTheirDocument)
{
    const struct {
        const char* name;
        std::function<void(VLScene* stage, VLNode* root)> run;
    } reactions[] = {
        {"removes the root", [](VLScene*, VLNode* root) { root->removeFromParentAndCleanup(true); }},
        {"removes the root's parent",
         [](VLScene*, VLNode* root) { root->getParent()->removeFromParentAndCleanup(true); }},
        {"drops the last reference", [](VLScene* stage, VLNode*) { stage->removeAllChildrenWithCleanup(true); }},
        {"plays the sequence again",
         [](VLScene*, VLNode* root) { managerOf(root)->runAnimationsForSequenceNamed("talk"); }},
        {"removes the other callback", [](VLScene*, VLNode* root) { root->stopAllActions(); }},
    };
    document.addSequence({1, "talk", 0, -1, {{0.3f, "first", 2}, {0.3f, "second", 2}, {0.6f, "first", 2}}});
    for (const auto& reaction : reactions) {
        SCOPED_TRACE(reaction.name);
        // A new owner for each round starts with an empty call list.
        VLOwned<CallbackOwner> owner(new CallbackOwner());
        VLNode* holder = VLNode::create();
        stage->addChild(holder);
        // Not stageRead, because the root goes under the holder: one reaction needs a parent below
        // the scene that it can remove.
        VLNode* root = read(VLBNode{"VLNode"}, 0, owner.get());
        ASSERT_NE(root, nullptr);
        holder->addChild(root);
        vlReleaseNull(reader);
        VLPoolManager::sharedPoolManager()->pop();  // from here on the holder alone keeps the root
        // Holds the table entry by reference and the root as a plain pointer. Both are valid when
        // it runs, since the steps follow in the same round and the root lives until the reaction
        // drops it.
        owner->reaction = [this, &reaction, root] { reaction.run(stage, root); };
        step(8);
        ASSERT_FALSE(owner->calls.empty());
        // Just the first call is common to all reactions; what follows depends on what the
        // reaction did.
        EXPECT_EQ(owner->calls.front(), "first");
        stage->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(VLBAnimationManagerTest, TheListedRootIsHandedOutInPlaceWithoutTakingItsReferences)
{
    VLOwned<VLNode> root(new VLNode());
    VLOwned<VLNode> child(new VLNode());
    root->init();
    child->init();
    // Declared after the nodes, so it is destroyed before them.
    VLOwned<VLBAnimationManager> manager(new VLBAnimationManager());
    manager->setRootNode(root.get());
    manager->addDocumentOutletNode(child.get());
    manager->addDocumentOutletNode(root.get());
    manager->addDocumentCallbackNode(root.get());
    // Counted after the root is set and listed, so the later comparison shows that the handed-out
    // arrays gave back what they took.
    const unsigned int references = root->retainCount();
    // Callers may empty what they are handed.
    VLArray* outlets = manager->getDocumentOutletNodes();
    ASSERT_EQ(outlets->count(), 2u);
    EXPECT_EQ(outlets->objectAtIndex(0), child.get());
    EXPECT_EQ(outlets->objectAtIndex(1), root.get());
    outlets->removeAllObjects();
    manager->getDocumentCallbackNodes()->removeAllObjects();
    EXPECT_EQ(root->retainCount(), references);
    EXPECT_EQ(manager->getDocumentOutletNodes()->count(), 2u);
    // A new root is listed where it was; the old one stays listed as a node of its own.
    manager->setRootNode(child.get());
    outlets = manager->getDocumentOutletNodes();
    ASSERT_EQ(outlets->count(), 2u);
    EXPECT_EQ(outlets->objectAtIndex(0), child.get());
    EXPECT_EQ(outlets->objectAtIndex(1), root.get());
    EXPECT_EQ(manager->getDocumentCallbackNodes()->objectAtIndex(0), root.get());
}

class VLBActionsTest : public VLBTest {};

TEST_F(VLBActionsTest, RotationsDoNotWrapAndInstantEasesShowTheEnd)
{
    VLNode* node = new VLNode();
    node->init();
    struct Case {
        float from, to, half;
    } cases[] = {{0, 720, 360}, {350, 10, 180}};
    // The angles are interpolated as plain numbers: 350 to 10 passes (350 + 10) / 2 = 180 instead
    // of going up over 360, and 720 stays two full turns.
    for (const Case& c : cases) {
        node->setRotation(c.from);
        VLBRotateTo* turn = VLBRotateTo::create(1, c.to);
        turn->startWithTarget(node);
        turn->update(0.5f);
        EXPECT_FLOAT_EQ(node->getRotation(), c.half);
        // The copy must carry the end angle and start afresh from the node's rotation. The caller
        // owns what copy() returns, hence the release below.
        auto* copy = static_cast<VLBRotateTo*>(turn->copy());
        node->setRotation(c.from);
        copy->startWithTarget(node);
        copy->update(1);
        EXPECT_FLOAT_EQ(node->getRotation(), c.to);
        copy->release();
    }
    node->setRotationY(0);
    VLBRotateYTo* tilt = VLBRotateYTo::create(1, 90);
    tilt->startWithTarget(node);
    tilt->update(0.5f);
    EXPECT_FLOAT_EQ(node->getRotationY(), 45);

    node->setPosition(VLPoint(0, 0));
    VLBEaseInstant* jump = VLBEaseInstant::create(VLMoveTo::create(1, VLPoint(8, 0)));
    jump->startWithTarget(node);
    // A plain move would stand at x = 0.8 after a tenth of its time; under this ease it is already
    // at 8.
    jump->update(0.1f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 8);

    VLBSoundEffect* sound = VLBSoundEffect::actionWithSoundFile("hit.wav", 1.5f, -0.5f, 0.25f);
    auto* soundCopy = static_cast<VLBSoundEffect*>(sound->copy());
    EXPECT_EQ(soundCopy->getSoundFile(), "hit.wav");
    EXPECT_EQ(soundCopy->getPan(), -0.5f);
    soundCopy->release();
    node->release();
}

}  // namespace
}  // namespace vela::test
