/*
 * Builds small bone trees and checks where each bone ends up, which parent it has and how its tree
 * is limited. The transform cases share one path: bones join an armature by name, values go into
 * their tween data, an update carries these into the transforms, and the result is read back in
 * armature space. The other cases rearrange the tree, through the armature or through the bones
 * themselves, and check that the parent and child ends of a link agree. The armatures created as
 * "rig" come with their bones, while the unnamed ones get theirs from the test.
 */
#include "ArmatureStage.h"

#include "Armature/display/VLDisplayManager.h"
#include "Armature/display/VLSkin.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace vela;
using namespace vela::extension;

namespace {

// Half of pi, in radians. As a float its cosine comes out near zero but not at zero, so results
// built on it need a tolerance.
const float kQuarter = 1.5707964f;

// The defaults describe a bone at its origin, unturned and at scale 1, so {} is a bone that
// changes nothing and {1, 0} a plain move.
struct Pose {
    float x = 0, y = 0, skewX = 0, skewY = 0, scaleX = 1, scaleY = 1;
};

// These are plain field writes, so the values show in a bone's transform only after the armature
// has been updated.
void setPose(VLBaseData* data, const Pose& pose)
{
    data->x = pose.x;
    data->y = pose.y;
    data->skewX = pose.skewX;
    data->skewY = pose.skewY;
    data->scaleX = pose.scaleX;
    data->scaleY = pose.scaleY;
}

// The offsets get a wider tolerance than the matrix terms, as they hold larger numbers and float
// rounding grows with the value.
void expectTransform(const VLAffineTransform& expected, const VLAffineTransform& actual)
{
    EXPECT_NEAR(expected.a, actual.a, 1e-5f);
    EXPECT_NEAR(expected.b, actual.b, 1e-5f);
    EXPECT_NEAR(expected.c, actual.c, 1e-5f);
    EXPECT_NEAR(expected.d, actual.d, 1e-5f);
    EXPECT_NEAR(expected.tx, actual.tx, 1e-4f);
    EXPECT_NEAR(expected.ty, actual.ty, 1e-4f);
}

class VLBoneTest : public test::ArmatureStage {};

}  // namespace

TEST_F(VLBoneTest, WorldTransformsCombineTweenNodeAndParent)
{
    struct Case {
        const char* what;
        Pose parent;
        Pose child;
        VLPoint childPosition;
        VLAffineTransform expected;  // the child's, in armature space
    };
    // The child's own matrix is mapped through its parent's. Under the scaled parent, x = 3
    // becomes 2 * 3 + 1 = 7 and y = 0 becomes 2 * 0 + 1 = 1, and the scale of 2 carries over.
    // Skews of minus and plus a quarter together make a pure rotation, with a = 0, b = 1, c = -1
    // and d = 0.
    const Case cases[] = {
        {"plain tween values", {}, {5, 6, 0, 0, 2, 3}, VLPointZero, VLAffineTransformMake(2, 0, 0, 3, 5, 6)},
        {"a parent turned a quarter maps (10, 0) to (0, 10)",
         {0, 0, -kQuarter, kQuarter, 1, 1},
         {10, 0},
         VLPointZero,
         VLAffineTransformMake(0, 1, -1, 0, 0, 10)},
        {"a scaled, moved parent", {1, 1, 0, 0, 2, 2}, {3, 0}, VLPointZero, VLAffineTransformMake(2, 0, 0, 2, 7, 1)},
        {"the child's node position adds to its tween",
         {},
         {1, 0},
         VLPoint(4, 5),
         VLAffineTransformMake(1, 0, 0, 1, 5, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VLArmature* armature = VLArmature::create();  // data version 0.1: no rest pose
        VLBone* parent = VLBone::create("parent");
        VLBone* child = VLBone::create("child");
        // The parent goes in first because the child's call refers to it by name.
        armature->addBone(parent, "");
        armature->addBone(child, "parent");
        setPose(parent->getTweenData(), c.parent);
        setPose(child->getTweenData(), c.child);
        child->setPosition(c.childPosition);
        armature->update(0);
        expectTransform(c.expected, child->nodeToArmatureTransform());
    }
}

TEST_F(VLBoneTest, RestPoseJoinsTheWorldValuesWithoutDriftingTheTweenData)
{
    // Version 1.1: a tween at zero offsets puts the bone exactly on its record.
    VLArmature* armature = VLArmature::create("rig");
    VLBone* root = armature->getBone("root");
    VLBone* hand = armature->getBone("hand");
    expectTransform(VLAffineTransformMake(1, 0, 0, 1, 8, 8), root->nodeToArmatureTransform());
    expectTransform(VLAffineTransformMake(1, 0, 0, 1, 8, 18), hand->nodeToArmatureTransform());

    // The hand is dirtied only through its parent, frame after frame.
    const VLFrameData before = *hand->getTweenData();
    // If the update wrote the rest pose back into the tween data, the hand would gain its record
    // again on each pass: its y offset of 10 from the root would be added five times.
    for (int frame = 0; frame < 5; ++frame) {
        root->setTransformDirty(true);
        armature->update(1.0f / 60);
    }
    EXPECT_FLOAT_EQ(before.x, hand->getTweenData()->x);
    EXPECT_FLOAT_EQ(before.y, hand->getTweenData()->y);
    EXPECT_FLOAT_EQ(before.scaleX, hand->getTweenData()->scaleX);
    expectTransform(VLAffineTransformMake(1, 0, 0, 1, 8, 18), hand->nodeToArmatureTransform());
    EXPECT_FLOAT_EQ(8, hand->getWorldInfo()->x);
    EXPECT_FLOAT_EQ(1, hand->getWorldInfo()->scaleX);
}

TEST_F(VLBoneTest, ChildBonesAddOnceAndRemoveRecursively)
{
    VLArmature* armature = VLArmature::create();
    VLBone* parent = VLBone::create("parent");
    VLBone* child = VLBone::create("child");
    armature->addBone(parent, "");
    armature->addBone(child, "parent");
    // addBone has already linked the two, so this second add must leave a single entry.
    parent->addChildBone(child);
    EXPECT_EQ(1u, parent->getChildBones()->count());

    const char* grandchildren[] = {"a", "b", "c"};
    for (const char* name : grandchildren) {
        armature->addBone(VLBone::create(name), "child");
    }
    ASSERT_EQ(3u, child->getChildBones()->count());
    parent->removeChildBone(armature->getBone("a"), true);  // not its child: nothing
    EXPECT_EQ(3u, child->getChildBones()->count());

    // Recursion unlinks the whole branch, so a, b and c lose their parent as well. The armature
    // still finds them by name: leaving the tree is not the same as leaving the armature.
    parent->removeChildBone(child, true);
    EXPECT_EQ(nullptr, child->getParentBone());
    EXPECT_EQ(0u, child->getChildBones()->count());
    for (const char* name : grandchildren) {
        EXPECT_EQ(nullptr, armature->getBone(name)->getParentBone()) << name;
    }
}

TEST_F(VLBoneTest, ChangeBoneParentToNullLeavesTheBoneOutOfTheUpdate)
{
    VLArmature* armature = VLArmature::create();
    VLBone* parent = VLBone::create("parent");
    VLBone* child = VLBone::create("child");
    armature->addBone(parent, "");
    armature->addBone(child, "parent");
    // A null name and an empty one differ: null detaches the bone from the walk that updates
    // transforms, while "" makes it a top bone.
    armature->changeBoneParent(child, nullptr);
    EXPECT_EQ(nullptr, child->getParentBone());
    child->getTweenData()->x = 42;
    child->setTransformDirty(true);
    armature->update(0);
    EXPECT_FLOAT_EQ(0, child->nodeToArmatureTransform().tx);  // not reached

    armature->changeBoneParent(child, "");  // no bone of that name: a top bone again
    armature->update(0);
    EXPECT_FLOAT_EQ(42, child->nodeToArmatureTransform().tx);

    // Only the child goes; its former parent remains as the armature's one child.
    armature->removeBone(child, true);
    EXPECT_EQ(nullptr, armature->getBone("child"));
    EXPECT_EQ(1u, armature->getChildrenCount());
}

TEST_F(VLBoneTest, RemovingABoneAloneLiftsItsChildrenToItsParent)
{
    VLArmature* armature = VLArmature::create();
    // Keeps the armature alive when the pool is popped below; the release at the end balances it.
    armature->retain();
    // Parents are listed before their children, since each is looked up by name. The first entry
    // spells out std::pair because the list's element type is deduced from it alone.
    for (const auto& [name, parent] :
         {std::pair{"top", ""}, {"middle", "top"}, {"a", "middle"}, {"b", "middle"}, {"lone", ""}, {"under", "lone"}}) {
        armature->addBone(VLBone::create(name), parent);
    }
    VLPoolManager::sharedPoolManager()->pop();  // the armature alone holds its bones
    // With no other owner left, a removed bone can be destroyed at once, so its children have to
    // be moved to the new parent by then. "middle" has a parent to hand them to; "lone" has none,
    // so its child becomes a top bone.
    armature->removeBone(armature->getBone("middle"), false);
    armature->removeBone(armature->getBone("lone"), false);
    EXPECT_EQ(nullptr, armature->getBone("middle"));
    VLBone* top = armature->getBone("top");
    for (const char* name : {"a", "b"}) {
        EXPECT_EQ(top, armature->getBone(name)->getParentBone()) << name;
    }
    EXPECT_EQ(2u, top->getChildBones()->count());
    VLBone* under = armature->getBone("under");
    EXPECT_EQ(nullptr, under->getParentBone());  // a top bone now, still updated
    under->getTweenData()->x = 7;
    under->setTransformDirty(true);
    armature->update(0);
    EXPECT_FLOAT_EQ(7, under->nodeToArmatureTransform().tx);

    armature->changeBoneParent(armature->getBone("a"), "b");
    EXPECT_EQ(armature->getBone("b"), armature->getBone("a")->getParentBone());
    armature->release();
}

TEST_F(VLBoneTest, ZOrderFollowsTheTweenAndTheRecord)
{
    VLArmature* armature = VLArmature::create("rig");
    VLBone* hand = armature->getBone("hand");
    EXPECT_EQ(1, hand->getZOrder());
    // Setting the field does not touch the node, so updateZOrder has to bring the sum over.
    hand->getTweenData()->zOrder = 3;
    hand->updateZOrder();
    EXPECT_EQ(4, hand->getZOrder());  // tween 3 + record 1 from version 0.3 on
}

TEST_F(VLBoneTest, ABoneAddedUnderAnotherParentLeavesTheOldOneSoNoLoopForms)
{
    VLArmature* armature = VLArmature::create();
    for (const char* name : {"a", "b", "c"}) {
        armature->addBone(VLBone::create(name), "");
    }
    VLBone* a = armature->getBone("a");
    VLBone* b = armature->getBone("b");
    VLBone* c = armature->getBone("c");
    ASSERT_TRUE(a->addChildBone(b));
    ASSERT_TRUE(c->addChildBone(b));
    ASSERT_FALSE(a->getChildBones()->containsObject(b));
    EXPECT_EQ(c, b->getParentBone());
    // Allowed only because b has left a's list. Had a kept it, a and b would contain each other,
    // and walking down the tree for the height or the update would not end.
    ASSERT_TRUE(b->addChildBone(a));  // c > b > a, no loop back to b
    EXPECT_EQ(2, c->getHeight());
    EXPECT_EQ(0, a->getHeight());
    armature->update(0);
}

TEST_F(VLBoneTest, TwoChainsJoinOnlyWithinTheDepthCap)
{
    VLArmature* armature = VLArmature::create();
    // Two chains of 40 bones; either end under the other would make 80 levels.
    for (const char* chain : {"x", "y"}) {
        std::string parent;
        for (int level = 0; level < 40; ++level) {
            const std::string name = chain + std::to_string(level);
            armature->addBone(VLBone::create(name.c_str()), parent.c_str());
            parent = name;
        }
    }
    VLBone* yTop = armature->getBone("y0");
    VLBone* xEnd = armature->getBone("x39");
    // Refused without a return value: y0 just stays without a parent.
    armature->changeBoneParent(yTop, "x39");
    EXPECT_EQ(nullptr, yTop->getParentBone());
    // 40 levels plus the 39 from y1 down would make 79, still too deep. A refused add must also
    // leave the old link whole.
    EXPECT_FALSE(xEnd->addChildBone(armature->getBone("y1")));  // under y0: it stays there
    EXPECT_EQ(yTop, armature->getBone("y1")->getParentBone());

    armature->changeBoneParent(armature->getBone("y20"), "x39");  // 40 + 20 levels fit
    EXPECT_EQ(xEnd, armature->getBone("y20")->getParentBone());
    EXPECT_FALSE(yTop->getChildBones()->containsObject(armature->getBone("y20")));
    // Height counts the levels below a bone, so a chain of 60 bones gives 59.
    EXPECT_EQ(59, armature->getBone("x0")->getHeight());
}
