#include "ArmatureStage.h"
#include "ParticleFixtures.h"

#include "Armature/display/VLBatchNode.h"
#include "Armature/display/VLDisplayFactory.h"
#include "Armature/display/VLDisplayManager.h"
#include "Armature/display/VLSkin.h"
#include "Armature/physics/VLColliderDetector.h"
#include "cocoa/VLAutoreleasePool.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "math/VLGLMatrix.h"
#include "math/VLMatrix.h"
#include "particle_nodes/VLParticleSystemQuad.h"
#include "shaders/VLGLStateCache.h"

#include <gtest/gtest.h>

using namespace vela;
using namespace vela::extension;

namespace {

class VLArmatureTest : public test::ArmatureStage {
protected:
    // Armatures "fan0" .. "fan<levels-1>": each has ten bones showing the next level.
    static void addFanArmatures(int levels)
    {
        VLArmatureDataManager* manager = VLArmatureDataManager::sharedArmatureDataManager();
        for (int level = 0; level < levels; ++level) {
            VLOwned<VLArmatureData> armature(new VLArmatureData());
            armature->name = "fan" + std::to_string(level);
            for (int b = 0; b < 10; ++b) {
                VLOwned<VLBoneData> bone(new VLBoneData());
                bone->init();
                bone->name = "b" + std::to_string(b);
                VLArmatureDisplayData* display = VLArmatureDisplayData::create();
                display->displayName = "fan" + std::to_string(level + 1);
                bone->addDisplayData(display);
                armature->addBoneData(bone.get());
            }
            manager->addArmatureData(armature->name.c_str(), armature.get());
        }
    }

    // Every skin, nested ones too, writes into the atlas its armature gives now.
    static void expectSkinsOnCurrentAtlases(VLArmature* armature)
    {
        for (VLDictElement* element : *armature->getBoneDic()) {
            auto* bone = static_cast<VLBone*>(element->getObject());
            for (VLObject* entry : *bone->getDisplayManager()->getDecorativeDisplayList()) {
                VLNode* display = static_cast<VLDecorativeDisplay*>(entry)->getDisplay();
                if (auto* skin = dynamic_cast<VLSkin*>(display)) {
                    EXPECT_EQ(armature->getTexureAtlasWithTexture(skin->getTexture()), skin->getTextureAtlas());
                } else if (auto* nested = dynamic_cast<VLArmature*>(display)) {
                    expectSkinsOnCurrentAtlases(nested);
                }
            }
        }
    }

    // The armatures nested anywhere under this one.
    static int nestedCount(VLArmature* armature)
    {
        int count = 0;
        for (VLDictElement* element : *armature->getBoneDic()) {
            auto* bone = static_cast<VLBone*>(element->getObject());
            for (VLObject* entry : *bone->getDisplayManager()->getDecorativeDisplayList()) {
                auto* nested = dynamic_cast<VLArmature*>(static_cast<VLDecorativeDisplay*>(entry)->getDisplay());
                count += nested ? 1 + nestedCount(nested) : 0;
            }
        }
        return count;
    }

    static void expectColour(const test::GLTestContext::Pixel& p, int r, int g, int b)
    {
        EXPECT_EQ(r, p.r);
        EXPECT_EQ(g, p.g);
        EXPECT_EQ(b, p.b);
    }
};

}  // namespace

TEST_F(VLArmatureTest, BuildsEveryBoneOnceWithBrokenParentsAtTheTop)
{
    VLArmature* armature = VLArmature::create("rig");
    ASSERT_NE(nullptr, armature);
    EXPECT_EQ("rig", armature->getName());
    EXPECT_EQ(8u, armature->getBoneDic()->count());
    EXPECT_EQ(8u, armature->getChildrenCount());
    VLBone* root = armature->getBone("root");
    VLBone* hand = armature->getBone("hand");
    ASSERT_TRUE(root && hand);
    EXPECT_EQ(root, hand->getParentBone());
    EXPECT_EQ(hand, armature->getBone("gem")->getParentBone());
    EXPECT_EQ(nullptr, armature->getBone("nobody"));
    // A parent naming the bone itself, a parent loop and a missing parent end at the top.
    EXPECT_EQ(nullptr, armature->getBone("loop")->getParentBone());
    EXPECT_EQ(nullptr, armature->getBone("orphan")->getParentBone());
    VLBone* ping = armature->getBone("ping");
    VLBone* pong = armature->getBone("pong");
    EXPECT_TRUE((ping->getParentBone() == pong) != (pong->getParentBone() == ping));

    // The armature holds its record: it outlives the data manager's copy.
    VLArmatureData* data = armature->getArmatureData();
    const unsigned int held = data->retainCount();
    VLArmatureDataManager::sharedArmatureDataManager()->removeArmatureData("rig");
    EXPECT_EQ(held - 1, data->retainCount());
    EXPECT_EQ("rig", data->name);
}

TEST_F(VLArmatureTest, BoneParentChangesThatWouldMakeALoopAreRefused)
{
    VLArmature* armature = VLArmature::create("rig");
    VLBone* root = armature->getBone("root");
    VLBone* hand = armature->getBone("hand");
    VLBone* gem = armature->getBone("gem");
    armature->changeBoneParent(root, "gem");   // below itself
    armature->changeBoneParent(hand, "hand");  // itself
    EXPECT_EQ(nullptr, root->getParentBone());
    EXPECT_EQ(root, hand->getParentBone());
    root->removeChildBone(hand, true);  // ends: the tree has no loop
    EXPECT_EQ(nullptr, hand->getParentBone());
    EXPECT_EQ(nullptr, gem->getParentBone());
    armature->changeBoneParent(gem, "root");
    EXPECT_EQ(root, gem->getParentBone());
}

TEST_F(VLArmatureTest, UnknownNamesGiveNoArmatureAndTheEmptyNameANewOne)
{
    EXPECT_EQ(nullptr, VLArmature::create("nobody"));

    VLArmature* fresh = VLArmature::create();
    ASSERT_NE(nullptr, fresh);
    EXPECT_EQ("new_armature", fresh->getName());
    EXPECT_EQ(0u, fresh->getBoneDic()->count());
    VLArmatureDataManager* manager = VLArmatureDataManager::sharedArmatureDataManager();
    EXPECT_EQ(fresh->getArmatureData(), manager->getArmatureData("new_armature"));
    EXPECT_EQ(fresh->getAnimation()->getAnimationData(), manager->getAnimationData("new_armature"));
    EXPECT_EQ(1u, fresh->getBlendFunc().src);
    EXPECT_EQ(771u, fresh->getBlendFunc().dst);
    EXPECT_EQ(0, fresh->boundingBox().size.width);
}

TEST_F(VLArmatureTest, NestedArmatureIsLinkedAndOneThatNestsItselfIsRefused)
{
    VLArmature* armature = VLArmature::create("rig");
    VLBone* gem = armature->getBone("gem");
    VLArmature* orb = gem->getChildArmature();
    ASSERT_NE(nullptr, orb);
    EXPECT_EQ("orb", orb->getName());
    EXPECT_EQ(gem, orb->getParentBone());
    EXPECT_EQ(DISPLAY_ARMATURE, gem->getDisplayRenderNodeType());

    VLBone* mirror = armature->getBone("mirror");
    EXPECT_EQ(nullptr, mirror->getChildArmature());
    VLDecorativeDisplay* refused = mirror->getDisplayManager()->getDecorativeDisplayByIndex(0);
    ASSERT_NE(nullptr, refused);
    EXPECT_EQ(nullptr, refused->getDisplay());

    // Hiding the nested armature clears the link.
    gem->changeDisplayWithIndex(-1, false);
    EXPECT_EQ(nullptr, gem->getChildArmature());
    EXPECT_EQ(nullptr, orb->getParentBone());
}

TEST_F(VLArmatureTest, NestedArmaturesOfOneCreateStopAtTheBudget)
{
    addFanArmatures(4);                        // 10 + 100 + 1000 nested armatures without a budget
    for (int round = 0; round < 2; ++round) {  // each create has its own budget
        VLArmature* armature = VLArmature::create("fan0");
        ASSERT_NE(nullptr, armature);
        EXPECT_EQ(VLDisplayFactory::kMaxNestedArmatures, nestedCount(armature));
    }
    VLArmature* small = VLArmature::create("fan1");  // 10 + 100 fit
    EXPECT_EQ(110, nestedCount(small));
}

TEST_F(VLArmatureTest, DrawsEachBoneSpriteAtItsPlaceAndMovesItWithTheMovement)
{
    VLArmature* armature = VLArmature::create("rig");
    ASSERT_NE(nullptr, armature);
    drawFrame(armature);
    expectColour(pixel(8, 8), 255, 0, 0);    // root
    expectColour(pixel(8, 18), 0, 255, 0);   // hand, 10 above
    expectColour(pixel(18, 18), 0, 255, 0);  // the nested armature on gem
    expectColour(pixel(13, 8), 0, 0, 0);

    // Blend in over 5 frames, then 4 more to the key frame at x + 8.
    armature->getAnimation()->play("walk");
    for (int i = 0; i < 9; ++i) {
        armature->update(kFrame);
    }
    EXPECT_NEAR(16, armature->getBone("root")->getWorldInfo()->x, 0.01f);
    drawFrame(armature);
    expectColour(pixel(16, 8), 255, 0, 0);
    expectColour(pixel(16, 18), 0, 255, 0);
    expectColour(pixel(26, 18), 0, 255, 0);
    expectColour(pixel(8, 8), 0, 0, 0);
}

TEST_F(VLArmatureTest, QuadsThatCannotWaitInTheFrameBatchDrawWithTheMatricesOfTheirOwnDraw)
{
    VLArmature* armature = VLArmature::create("rig");
    ASSERT_NE(nullptr, armature);
    drawFrame(armature);
    expectColour(pixel(8, 8), 255, 0, 0);

    // A model-view of w 2 is the same place, but projective: the quads are
    // drawn at once, in the armature's place now, not the last draw's.
    armature->setPosition(VLPoint(8, 0));
    kmMat4 doubled;
    kmMat4Scaling(&doubled, 2, 2, 2);
    doubled.mat[15] = 2;
    kmGLPushMatrix();
    kmGLMultMatrix(&doubled);
    drawFrame(armature);
    kmGLPopMatrix();
    expectColour(pixel(16, 8), 255, 0, 0);
    expectColour(pixel(8, 8), 0, 0, 0);
}

TEST_F(VLArmatureTest, ColourAndOpacityCascadeToTheDisplays)
{
    VLArmature* armature = VLArmature::create("rig");
    armature->setColor({200, 255, 255});
    auto* skin = static_cast<VLSkin*>(armature->getBone("root")->getDisplayRenderNode());
    EXPECT_EQ(200, skin->getColor().r);
    armature->getBone("root")->getTweenData()->red = 128;
    armature->getBone("root")->updateColor();
    EXPECT_EQ(100, skin->getColor().r);  // 200 x 128 / 255
    armature->setOpacity(128);
    EXPECT_EQ(128, skin->getOpacity());
}

TEST_F(VLArmatureTest, DisplaysSwitchByIndexAndAnIndexPastTheEndShowsNothing)
{
    VLArmature* armature = VLArmature::create("rig");
    VLBone* root = armature->getBone("root");
    VLDisplayManager* displays = root->getDisplayManager();
    VLNode* red = root->getDisplayRenderNode();
    ASSERT_NE(nullptr, red);

    VLSpriteDisplayData* green = VLSpriteDisplayData::create();
    green->displayName = "green.png";
    root->addDisplay(green, 5);  // past the end: appended at 1
    ASSERT_EQ(2u, displays->getDecorativeDisplayList()->count());
    EXPECT_EQ(red, root->getDisplayRenderNode());  // not the current index: nothing changes

    struct Step {
        int index;
        bool force;
        int expectedIndex;
        int expectedType;
    };
    const Step steps[] = {
        {1, false, 1, DISPLAY_SPRITE}, {1, true, 1, DISPLAY_SPRITE},  // same index: only the force flag
        {7, false, -1, DISPLAY_NONE},  {0, false, 0, DISPLAY_SPRITE},
        {-1, false, -1, DISPLAY_NONE}, {-1, false, -1, DISPLAY_NONE},
    };
    for (const Step& step : steps) {
        root->changeDisplayWithIndex(step.index, step.force);
        EXPECT_EQ(step.expectedIndex, displays->getCurrentDisplayIndex()) << step.index;
        EXPECT_EQ(step.expectedType, displays->getDisplayRenderNodeType()) << step.index;
        EXPECT_EQ(step.force, displays->getForceChangeDisplay()) << step.index;
        EXPECT_EQ(step.expectedIndex >= 0, root->getDisplayRenderNode() != nullptr) << step.index;
    }
    root->changeDisplayWithIndex(1, false);
    auto* shown = static_cast<VLSkin*>(root->getDisplayRenderNode());
    EXPECT_EQ("green.png", shown->getDisplayName());
    // Removing the entry below the current one keeps the node shown, now one place lower.
    root->removeDisplay(0);
    EXPECT_EQ(shown, root->getDisplayRenderNode());
    EXPECT_EQ(0, displays->getCurrentDisplayIndex());
    root->removeDisplay(9);  // outside the list: nothing
    EXPECT_EQ(1u, displays->getDecorativeDisplayList()->count());
    EXPECT_EQ(nullptr, displays->getDecorativeDisplayByIndex(3));

    // A ready-made skin at the current index shows at once.
    VLSkin* skin = VLSkin::createWithSpriteFrameName("red.png");
    root->addDisplay(skin, 0);
    EXPECT_EQ(skin, root->getDisplayRenderNode());
    EXPECT_EQ(nullptr, VLSkin::createWithSpriteFrameName("missing.png"));

    // Two removals below the shown entry: it stays shown and keeps updating
    // (the list is its only holder besides the bone's render node).
    root->addDisplay(VLSkin::createWithSpriteFrameName("green.png"), 1);
    root->addDisplay(VLSkin::createWithSpriteFrameName("green.png"), 2);
    root->changeDisplayWithIndex(2, false);
    VLNode* last = root->getDisplayRenderNode();
    armature->retain();
    VLPoolManager::sharedPoolManager()->pop();
    root->removeDisplay(0);
    root->removeDisplay(0);
    EXPECT_EQ(0, displays->getCurrentDisplayIndex());
    EXPECT_EQ(last, root->getDisplayRenderNode());
    EXPECT_EQ(last, displays->getCurrentDecorativeDisplay()->getDisplay());
    armature->update(kFrame);
    armature->release();
}

TEST_F(VLArmatureTest, SpriteNamesAreLookedUpAsPngFrames)
{
    VLArmature* armature = VLArmature::create("rig");
    VLBone* root = armature->getBone("root");
    for (const char* name : {"green.jpg", "green", "green.png"}) {
        VLSpriteDisplayData* data = VLSpriteDisplayData::create();
        data->displayName = name;
        root->addDisplay(data, 0);
        root->changeDisplayWithIndex(0, false);
        auto* skin = dynamic_cast<VLSkin*>(root->getDisplayRenderNode());
        ASSERT_NE(nullptr, skin) << name;
        EXPECT_EQ("green.png", skin->getDisplayName()) << name;
    }
}

TEST_F(VLArmatureTest, BoneAtPointHitsTheShownSkinAndSkipsOtherChildren)
{
    VLArmature* armature = VLArmature::create("rig");
    armature->addChild(VLNode::create());  // not a bone
    EXPECT_EQ(armature->getBone("root"), armature->getBoneAtPoint(8, 8));
    EXPECT_EQ(armature->getBone("hand"), armature->getBoneAtPoint(7, 19));
    EXPECT_EQ(nullptr, armature->getBoneAtPoint(13, 8));
    armature->setPosition(VLPoint(100, 0));
    EXPECT_EQ(armature->getBone("root"), armature->getBoneAtPoint(108, 8));
}

TEST_F(VLArmatureTest, BoundingBoxCoversTheShownDisplays)
{
    VLArmature* armature = VLArmature::create("rig");
    const VLRect box = armature->boundingBox();
    EXPECT_FLOAT_EQ(6, box.origin.x);
    EXPECT_FLOAT_EQ(6, box.origin.y);
    EXPECT_FLOAT_EQ(14, box.size.width);  // red from 6, the nested green to 20
    EXPECT_FLOAT_EQ(14, box.size.height);
    EXPECT_FLOAT_EQ(14, armature->getContentSize().width);
}

TEST_F(VLArmatureTest, ColliderVerticesFollowTheBoneAndTheArmature)
{
    VLArmature* armature = VLArmature::create("rig");
    VLBone* root = armature->getBone("root");
    VLArray* bodies = root->getColliderBodyList();
    ASSERT_NE(nullptr, bodies);
    ASSERT_EQ(1u, bodies->count());
    VLArray* vertices = static_cast<ColliderBody*>(bodies->objectAtIndex(0))->getCalculatedVertexList();
    ASSERT_EQ(4u, vertices->count());
    auto vertex = [&](unsigned int i) { return static_cast<VLContourVertex2*>(vertices->objectAtIndex(i)); };
    // Contour vertices sit about the display's anchor: (1, 1) of the image at the bone's (8, 8).
    auto expectVertexAt = [&](float x, float y) {
        bool found = false;
        for (unsigned int i = 0; i < vertices->count(); ++i) {
            found = found || (std::abs(vertex(i)->x - x) < 1e-3f && std::abs(vertex(i)->y - y) < 1e-3f);
        }
        EXPECT_TRUE(found) << x << ", " << y;
    };
    expectVertexAt(9, 9);
    expectVertexAt(8, 8);

    armature->getAnimation()->play("walk");
    for (int i = 0; i < 9; ++i) {
        armature->update(kFrame);
    }
    expectVertexAt(17, 9);
    armature->setPosition(VLPoint(100, 50));
    armature->update(0);
    expectVertexAt(117, 59);

    // Hidden, the detector stops following and keeps its last vertices.
    root->changeDisplayWithIndex(-1, false);
    EXPECT_EQ(nullptr, root->getColliderBodyList());
    armature->setPosition(VLPoint(0, 0));
    armature->update(0);
    expectVertexAt(117, 59);
}

TEST_F(VLArmatureTest, BatchNodeDrawsConsecutiveArmaturesOfOneTextureWithOneCall)
{
    VLArmature* first = VLArmature::create("rig");
    VLArmature* second = VLArmature::create("rig");
    second->setPosition(VLPoint(10, 0));
    // Counts the draw calls of the second of two frames: on the first, a
    // nested armature has no atlas of its own yet and the pass flushes before it.
    auto drawsOfSteadyFrame = [](std::initializer_list<VLNode*> nodes) {
        for (int frame = 0; frame < 2; ++frame) {
            g_uNumberOfDraws = 0;
            glClear(GL_COLOR_BUFFER_BIT);
            for (VLNode* node : nodes) {
                node->visit();
            }
        }
        return g_uNumberOfDraws;
    };
    // Each armature alone: one call for all its skins and its nested armature's.
    EXPECT_EQ(2u, drawsOfSteadyFrame({first, second}));

    // In the batch, the nested armatures on the gems too: the second one's
    // at (28, 18), its top armature being 10 to the right.
    VLBatchNode* batch = VLBatchNode::create();
    for (VLArmature* armature : {first, second}) {
        batch->addChild(armature);
    }
    EXPECT_EQ(batch, first->getBatchNode());
    EXPECT_EQ(1u, drawsOfSteadyFrame({batch}));
    for (int dx : {0, 10}) {
        expectColour(pixel(8 + dx, 8), 255, 0, 0);
        expectColour(pixel(18 + dx, 18), 0, 255, 0);
    }
    // Moved in the batch, the nested armature follows on the next update.
    second->setPosition(VLPoint(10, 4));
    drawsOfSteadyFrame({batch});
    second->update(0);
    drawsOfSteadyFrame({batch});
    expectColour(pixel(28, 22), 0, 255, 0);
    expectColour(pixel(28, 18), 0, 0, 0);

    // Taken out again, the armature draws through its own atlases.
    batch->removeChild(second, true);
    EXPECT_EQ(nullptr, second->getBatchNode());
    EXPECT_EQ(1u, drawsOfSteadyFrame({second}));
    expectColour(pixel(18, 12), 255, 0, 0);
    expectColour(pixel(28, 22), 0, 255, 0);
}

TEST_F(VLArmatureTest, ConsecutiveArmaturesOfOneAtlasShareOneDrawCallAndKeepTheirOrder)
{
    // Three figures under plain nodes, as a battle's units are: all three in
    // one call, each at its own place.
    VLNode* root = VLNode::create();
    VLArmature* figures[3];
    for (int i = 0; i < 3; ++i) {
        VLNode* unit = VLNode::create();
        unit->setPosition(VLPoint(static_cast<float>(10 * (i % 2)), static_cast<float>(12 * (i / 2))));
        figures[i] = VLArmature::create("rig");
        figures[i]->getBone("gem")->changeDisplayWithIndex(-1, false);
        unit->addChild(figures[i]);
        root->addChild(unit);
    }
    auto drawsOfSteadyFrame = [&] {
        drawFrame(root);
        g_uNumberOfDraws = 0;
        drawFrame(root);
        return g_uNumberOfDraws;
    };
    EXPECT_EQ(1u, drawsOfSteadyFrame());
    expectColour(pixel(8, 8), 255, 0, 0);
    expectColour(pixel(18, 8), 255, 0, 0);
    expectColour(pixel(8, 20), 255, 0, 0);
    expectColour(pixel(18, 18), 0, 255, 0);

    // A layer drawn between two of them ends the run: over the first, under
    // the second.
    VLLayerColor* layer = VLLayerColor::create(vlc4(0, 0, 255, 255), kSize, kSize);
    layer->setPosition(VLPoint(-10, 0));  // over the whole picture
    figures[1]->getParent()->addChild(layer, -1);
    EXPECT_EQ(3u, drawsOfSteadyFrame());
    expectColour(pixel(8, 8), 0, 0, 255);
    expectColour(pixel(18, 8), 255, 0, 0);
    expectColour(pixel(8, 20), 255, 0, 0);

    // A bone of its own blend is a run of its own; the skins after it that
    // it does not overlap join the run before it.
    layer->removeFromParent();
    figures[1]->getBone("hand")->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
    EXPECT_EQ(2u, drawsOfSteadyFrame());
}

TEST_F(VLArmatureTest, BatchNodeDrawsOtherChildrenInTheirPlaceBetweenItsArmatures)
{
    // A blue layer between two armatures: over the first, under the second,
    // which is drawn in the batch's own GL state again.
    VLBatchNode* batch = VLBatchNode::create();
    VLArmature* under = VLArmature::create("rig");
    VLArmature* over = VLArmature::create("rig");
    over->setPosition(VLPoint(10, 0));
    for (VLArmature* armature : {under, over}) {
        armature->getBone("gem")->changeDisplayWithIndex(-1, false);
    }
    batch->addChild(under);
    batch->addChild(VLLayerColor::create(vlc4(0, 0, 255, 255), kSize, kSize));
    batch->addChild(over);
    for (int frame = 0; frame < 2; ++frame) {
        drawFrame(batch);
        expectColour(pixel(8, 8), 0, 0, 255);
        expectColour(pixel(18, 8), 255, 0, 0);
        expectColour(pixel(18, 18), 0, 255, 0);
    }
}

TEST_F(VLArmatureTest, ArmaturesLetGoOfBatchAndTopAtlasesOnEveryPath)
{
    VLArmature* armature = VLArmature::create("rig");
    VLBatchNode* batch = VLBatchNode::create();
    batch->addChild(armature);
    batch->removeAllChildren();
    EXPECT_EQ(nullptr, armature->getBatchNode());
    expectSkinsOnCurrentAtlases(armature);

    // A batch node that goes while the armature is held elsewhere.
    auto* gone = new VLBatchNode();
    gone->init();
    gone->addChild(armature);
    gone->release();
    EXPECT_EQ(nullptr, armature->getBatchNode());
    expectSkinsOnCurrentAtlases(armature);
    drawFrame(armature);
    expectColour(pixel(8, 8), 255, 0, 0);

    // Taken off its bone, a nested armature draws into its own atlases.
    VLBone* gem = armature->getBone("gem");
    VLArmature* orb = gem->getChildArmature();
    ASSERT_NE(nullptr, orb);
    orb->retain();
    gem->changeDisplayWithIndex(-1, false);
    expectSkinsOnCurrentAtlases(orb);
    orb->release();
}

TEST_F(VLArmatureTest, SpecialBlendOfABoneIsARunOfItsOwn)
{
    VLArmature* armature = VLArmature::create("rig");
    armature->getBone("hand")->setBlendFunc({770, 771});
    drawFrame(armature);
    g_uNumberOfDraws = 0;
    drawFrame(armature);
    EXPECT_EQ(2u, g_uNumberOfDraws);  // hand alone, the rest (which it does not overlap) in one
}

TEST_F(VLArmatureTest, ParticleDisplayFollowsItsBoneAndDrawsBetweenTheSkins)
{
    files.resource("armature/spark.png", test::solidPng(2, 2));
    files.resource("armature/spark.plist", test::particlePlist({{"maxParticles", "4"},
                                                                {"particleLifespan", "1"},
                                                                {"emitterType", "0"},
                                                                {"duration", "-1"},
                                                                {"textureFileName", "spark.png"}}));
    VLArmature* armature = VLArmature::create("rig");
    VLBone* hand = armature->getBone("hand");
    VLParticleDisplayData* sparks = VLParticleDisplayData::create();
    sparks->displayName = "armature/spark.plist";
    hand->addDisplay(sparks, 1);
    hand->changeDisplayWithIndex(1, false);
    auto* system = dynamic_cast<VLParticleSystemQuad*>(hand->getDisplayRenderNode());
    ASSERT_NE(nullptr, system);
    EXPECT_EQ(DISPLAY_PARTICLE, hand->getDisplayRenderNodeType());
    EXPECT_EQ(armature, system->getParent());  // drawn by the armature, not its child
    EXPECT_EQ(8u, armature->getChildrenCount());

    armature->update(0);
    EXPECT_FLOAT_EQ(8, system->getPosition().x);
    EXPECT_FLOAT_EQ(18, system->getPosition().y);
    armature->getBone("root")->getTweenData()->x = 5;
    armature->getBone("root")->setTransformDirty(true);
    armature->update(0);
    EXPECT_FLOAT_EQ(13, system->getPosition().x);

    drawFrame(armature);
    g_uNumberOfDraws = 0;
    drawFrame(armature);
    EXPECT_LE(2u, g_uNumberOfDraws);  // the root's skin is flushed before the particles
    expectColour(pixel(13, 8), 255, 0, 0);
}
