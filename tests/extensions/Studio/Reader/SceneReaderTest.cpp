/*
 * Checks that a scene file, as JSON text or as a binary export, is turned into the right tree of
 * nodes and components, and that number texts are parsed within range. The fixture puts the same
 * scene in both formats into the test's resources, the shared reader loads them, and the result is
 * compared as text or looked up by tag. The reader remembers the root of its latest successful
 * load, and getNodeByTag searches that root, so a lookup has to come before the next load. This
 * state outlives a single call, which is why the fixture purges the reader after each test.
 */
#include "ArmatureStage.h"
#include "SceneFixtures.h"

#include "Components/VLComAttribute.h"
#include "Components/VLComController.h"
#include "Components/VLComRender.h"
#include "Reader/SceneReader.h"
#include "Reader/SceneReaderFiles.h"
#include "Reader/StudioLoader.h"
#include "Trigger/TriggerMng.h"
#include "cocoa/VLArray.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <sstream>

using namespace vela;
using namespace vela::extension;

namespace {

// Root tag 1 at (5, 6) with an attribute component; "hero" (tag 2) shows the
// rig armature and has a controller; "sprite" (tag 3, hidden, z 4, scaled,
// turned) shows rig.png and holds "deep" (tag 7); "skipped" is of another
// class, with a child tagged 9; "plain" (tag 7) has no keys but its tag.
const char* const kScene = R"({
  "classname": "VLNode", "name": "scene", "x": 5, "y": 6, "objecttag": 1,
  "components": [{"classname": "VLComAttribute", "name": "stats",
                  "fileData": {"path": "scene/stats.json", "resourceType": 0}}],
  "gameobjects": [
    {"classname": "VLNode", "name": "hero", "objecttag": 2, "x": 10, "y": 20,
     "components": [
       {"classname": "VLArmature", "fileData": {"path": "armature/rig.ExportJson", "resourceType": 0},
        "selectedactionname": "walk"},
       {"classname": "VLComController"}]},
    {"classname": "VLNode", "name": "sprite", "objecttag": 3, "visible": 0, "zorder": 4, "scalex": 2,
     "scaley": 0.5, "rotation": 30,
     "components": [{"classname": "VLSprite", "name": "look",
                     "fileData": {"path": "armature/rig.png", "resourceType": 0}}],
     "gameobjects": [{"classname": "VLNode", "name": "deep", "objecttag": 7}]},
    {"classname": "VLSprite", "name": "skipped", "objecttag": 8,
     "gameobjects": [{"classname": "VLNode", "objecttag": 9}]},
    {"classname": "VLNode", "name": "plain", "objecttag": 7}]
})";

class SceneReaderTest : public test::ArmatureStage {
protected:
    // The base stage is set up before the files are added. Both level files are written from the
    // same text, so a difference between their trees comes from the reading of the format and not
    // from the data.
    void SetUp() override
    {
        ArmatureStage::SetUp();
        // This is the file that the root's attribute component names. Its 12 is read back through
        // getInt to show that the component loaded it.
        files.resource("scene/stats.json", R"({"hp": 12})");
        files.resource("scene/level.json", kScene);
        files.resource("scene/level.csb", test::SceneBinaryLayout::write(kScene));
    }

    // The reader is purged while the stage is still up, so that neither a remembered root nor a
    // creation listener reaches the next test.
    void TearDown() override
    {
        SceneReader::purge();
        ArmatureStage::TearDown();
    }

    static SceneReader* reader() { return SceneReader::sharedSceneReader(); }

    // One line per node, depth-first: tag, position, visibility, z-order,
    // scale, rotation, the class of a sprite or armature node, and the
    // components by name.
    static std::string describe(VLNode* node, int depth = 0)
    {
        // A node at depth 1 is indented by two spaces. The object "hero" on an empty node gives "
        // 2 (10,20) shown z0 s1x1 r0 [VLArmature] [VLComController]". A node without a tag of its
        // own prints -1, as the render nodes do.
        std::ostringstream out;
        out << std::string(depth * 2, ' ') << node->getTag() << " (" << node->getPosition().x << ","
            << node->getPosition().y << ") " << (node->isVisible() ? "shown" : "hidden") << " z" << node->getZOrder()
            << " s" << node->getScaleX() << "x" << node->getScaleY() << " r" << node->getRotation();
        const bool armature = dynamic_cast<VLArmature*>(node) != nullptr;
        if (armature) {
            out << " armature";  // its bones are not listed
        } else if (dynamic_cast<VLSprite*>(node)) {
            out << " sprite";
        }
        // The names are probed in this fixed order, so the text does not depend on the order in
        // which components were attached. A component under a name not listed here would not show
        // in the text. "look" is the name given in the scene, while the armature and the
        // controller have no name there and are found by their class.
        for (const char* name : {"stats", "VLArmature", "VLComController", "look"}) {
            if (node->getComponent(name)) {
                out << " [" << name << "]";
            }
        }
        out << "\n";
        // An armature is given a null list here to hide its bones, and a node whose child array
        // was not made ends the descent in the same way.
        if (VLArray* children = armature ? nullptr : node->getChildren()) {
            for (VLObject* child : *children) {
                out << describe(static_cast<VLNode*>(child), depth + 1);
            }
        }
        return out.str();
    }
};

// The render node is a child of an empty node carrying the component,
// added when the component is attached, before the object's children.
const char* const kOnEmptyNodes = R"(1 (5,6) shown z0 s1x1 r0 [stats]
  2 (10,20) shown z0 s1x1 r0 [VLArmature] [VLComController]
    -1 (0,0) shown z0 s1x1 r0 armature
  3 (0,0) hidden z4 s2x0.5 r30 [look]
    -1 (0,0) shown z0 s1x1 r0 sprite
    7 (0,0) shown z0 s1x1 r0
  7 (0,0) shown z0 s1x1 r0
)";

// The render node is the object's node, with the object's other components.
const char* const kAsRenderNodes = R"(1 (5,6) shown z0 s1x1 r0 [stats]
  2 (10,20) shown z0 s1x1 r0 armature [VLComController]
  3 (0,0) hidden z4 s2x0.5 r30 sprite
    7 (0,0) shown z0 s1x1 r0
  7 (0,0) shown z0 s1x1 r0
)";

}  // namespace

// Loads four files with the same scene, each once per attach type, so eight trees are compared
// with two expected texts.
TEST_F(SceneReaderTest, JsonAndBinaryScenesBuildTheSameTreeForBothAttachTypes)
{
    // The extension is matched in any letter case; the binary body stored or compressed.
    files.resource("scene/other.Json", kScene);
    files.resource("scene/other.Csb", test::SceneBinaryLayout::write(kScene, true));
    for (const char* file : {"scene/level.json", "scene/level.csb", "scene/other.Json", "scene/other.Csb"}) {
        SCOPED_TRACE(file);
        VLNode* onEmpty = reader()->createNodeWithSceneFile(file, AttachToEmptyNode);
        ASSERT_NE(nullptr, onEmpty);
        EXPECT_EQ(kOnEmptyNodes, describe(onEmpty));
        auto* attributes = dynamic_cast<VLComAttribute*>(onEmpty->getComponent("stats"));
        ASSERT_NE(nullptr, attributes);
        // The default passed is 0, so a 12 can only come from the attribute file.
        EXPECT_EQ(12, attributes->getInt("hp", 0));
        // Tag 2 has to be looked up before the second load below, which makes another tree the
        // searched one. In this mode the armature is not the tagged node itself, so it is reached
        // through the render component.
        auto* render = dynamic_cast<VLComRender*>(reader()->getNodeByTag(2)->getComponent("VLArmature"));
        ASSERT_NE(nullptr, render);
        auto* armature = dynamic_cast<VLArmature*>(render->getNode());
        ASSERT_NE(nullptr, armature);
        // The scene's "selectedactionname" is what starts this movement during the load.
        EXPECT_EQ("walk", armature->getAnimation()->getCurrentMovementID());

        VLNode* asRender = reader()->createNodeWithSceneFile(file, AttachComponentType(5));  // any value but 0
        ASSERT_NE(nullptr, asRender);
        EXPECT_EQ(kAsRenderNodes, describe(asRender));
        // Once the frame's pool lets go, the sprite is held by its parent alone.
        asRender->retain();
        // The pop releases what was autoreleased so far, while the retain above keeps the tree
        // alive. The push gives the code that follows a pool again.
        VLPoolManager::sharedPoolManager()->pop();
        VLPoolManager::sharedPoolManager()->push();
        // The one reference is that of the parent's child array. A reader or component that also
        // kept the sprite would make it 2.
        EXPECT_EQ(1u, reader()->getNodeByTag(3)->retainCount());
        // This gives up the last reference, so the tree is gone before the next file is loaded.
        asRender->release();
    }
}

TEST_F(SceneReaderTest, GetNodeByTagSearchesTheLastRootDepthFirst)
{
    EXPECT_EQ(nullptr, reader()->getNodeByTag(1));  // nothing loaded
    VLNode* root = reader()->createNodeWithSceneFile("scene/level.json");
    ASSERT_NE(nullptr, root);
    // The search starts with the root itself, not with its children.
    EXPECT_EQ(root, reader()->getNodeByTag(1));
    // Tag 7: "deep" below the second branch comes before "plain", a later sibling.
    VLNode* deep = reader()->getNodeByTag(7);
    ASSERT_NE(nullptr, deep);
    // Both candidates have tag 7, so the parent tells them apart: "deep" sits below tag 3, "plain"
    // directly below the root.
    EXPECT_EQ(reader()->getNodeByTag(3), deep->getParent());
    EXPECT_EQ(nullptr, reader()->getNodeByTag(9));  // under a skipped object
    EXPECT_EQ(nullptr, reader()->getNodeByTag(42));

    // A failed load keeps the previous root.
    EXPECT_EQ(nullptr, reader()->createNodeWithSceneFile("scene/missing.json"));
    EXPECT_EQ(root, reader()->getNodeByTag(1));
}

// The reader remembers the root without keeping it alive, so a lookup after the root's end must
// give null and not touch the freed node.
TEST_F(SceneReaderTest, TheReaderForgetsARootThatIsGone)
{
    VLNode* root = reader()->createNodeWithSceneFile("scene/level.csb");
    ASSERT_NE(nullptr, root);
    root->retain();
    // After this the test's own retain is the only thing that holds the root.
    VLPoolManager::sharedPoolManager()->pop();  // the frame's pool lets go
    VLPoolManager::sharedPoolManager()->push();
    EXPECT_EQ(root, reader()->getNodeByTag(1));
    root->release();
    EXPECT_EQ(nullptr, reader()->getNodeByTag(1));
    // -1 is the tag of a node that was given none. Without a root even this value must find
    // nothing.
    EXPECT_EQ(nullptr, reader()->getNodeByTag(-1));
}

// The files fail at different stages, from an empty text to a body that is missing, and after each
// one the root loaded first must still be found.
TEST_F(SceneReaderTest, BadFilesGiveNullAndLeaveTheLastRoot)
{
    VLNode* root = reader()->createNodeWithSceneFile("scene/level.json");
    files.resource("bad/empty.json", "");
    // The NUL is built with a count because a literal that starts with one would become an empty
    // string.
    files.resource("bad/zero.csb", std::string(1, '\0') + "rest");
    files.resource("bad/broken.json", R"({"classname": "VLNode",)");
    files.resource("bad/garbage.csb", "not a binary export at all, but long enough to be read");
    // This is a complete binary file, but its root is an array where a scene needs an object.
    files.resource("bad/list.csb", test::SceneBinaryLayout::stamped(
                                       test::StudioBinaryWriter().write(rapidjson::Document().SetArray(), false)));
    files.resource("bad/bare.csb", test::SceneBinaryLayout::write("{}").substr(0, 88));  // the header alone
    // The last four entries have no file behind them: a missing binary, another extension, no
    // extension, and a null name. The list type is spelled out because it cannot be deduced from
    // string literals mixed with nullptr.
    for (const char* file : std::initializer_list<const char*>{"bad/empty.json", "bad/zero.csb", "bad/broken.json",
                                                               "bad/garbage.csb", "bad/list.csb", "bad/bare.csb",
                                                               "bad/none.csb", "bad/scene.xml", "bad/scene", nullptr}) {
        SCOPED_TRACE(file ? file : "null");
        EXPECT_EQ(nullptr, reader()->createNodeWithSceneFile(file));
        EXPECT_EQ(root, reader()->getNodeByTag(1));
    }
}

// In contrast to a file that cannot be read, this one parses, and the old root is given up
// although no new one is built. Tag 1 is on the old root and in the refused file, so a null shows
// that neither is searched.
TEST_F(SceneReaderTest, ARootOfAnotherClassGivesNullAndForgetsTheRoot)
{
    files.resource("scene/sprite.json", R"({"classname": "VLSprite", "objecttag": 1})");
    ASSERT_NE(nullptr, reader()->createNodeWithSceneFile("scene/level.json"));
    EXPECT_EQ(nullptr, reader()->createNodeWithSceneFile("scene/sprite.json"));
    EXPECT_EQ(nullptr, reader()->getNodeByTag(1));
}

TEST_F(SceneReaderTest, ComponentsAreReadInOrderUpToANullAndDuplicatesAreRefused)
{
    // The entry with tag 2 mixes good, repeated and unusable components ahead of a null. The null
    // ends the component list, and the one after this object ends the object list in the same way.
    files.resource("scene/components.json", R"({"classname": "VLNode", "gameobjects": [
      {"classname": "VLNode", "objecttag": 2, "components": [
        {"classname": "VLComController"},
        {"classname": "VLComController"},
        {"classname": "NoSuchComponent"},
        {"name": "no class"},
        {"classname": "VLSprite", "fileData": {"path": "armature/rig.jpg", "resourceType": 0}},
        {"classname": "VLSprite", "name": "look", "fileData": {"path": "armature/rig.png", "resourceType": 0}},
        null,
        {"classname": "VLSprite", "name": "after null", "fileData": {"path": "armature/rig.png", "resourceType": 0}}]},
      null,
      {"classname": "VLNode", "objecttag": 3}]})");
    // The callback type is a member function of VLObject, hence this base class and the cast where
    // the listener is set. The object lives on the stack, so the reader must let go of it before
    // the test ends.
    struct Listener : VLObject {
        void heard(VLObject* component, void* data)
        {
            names.push_back(component ? static_cast<VLComponent*>(component)->getName() : "-");
            // The callback gets the source data even when no component could be made from it.
            EXPECT_NE(nullptr, static_cast<SerData*>(data)->_jsonDict);
        }
        std::vector<std::string> names;
    } listener;
    SceneReader::setCreationListener(&listener, static_cast<SceneReader::CreationCallback>(&Listener::heard));
    ASSERT_NE(nullptr, reader()->createNodeWithSceneFile("scene/components.json"));
    VLNode* node = reader()->getNodeByTag(2);
    ASSERT_NE(nullptr, node);
    EXPECT_NE(nullptr, node->getComponent("VLComController"));
    EXPECT_NE(nullptr, node->getComponent("look"));
    EXPECT_EQ(nullptr, node->getComponent("after null"));
    EXPECT_EQ(1u, node->getChildrenCount());        // the sprite of "look" alone
    EXPECT_EQ(nullptr, reader()->getNodeByTag(3));  // after the null object
    // Six entries come before the null and each is reported. The second controller is heard too,
    // although the node refuses it as a duplicate. The unknown class, the entry without a class
    // and the jpg sprite give no component and show as "-".
    EXPECT_EQ((std::vector<std::string>{"VLComController", "VLComController", "-", "-", "-", "look"}), listener.names);
    SceneReader::purge();  // clears the listener
    ASSERT_NE(nullptr, reader()->createNodeWithSceneFile("scene/components.json"));
    // The count stays at 6. With the listener still set, the second load would have made it 12.
    EXPECT_EQ(6u, listener.names.size());
}

TEST_F(SceneReaderTest, BinaryPropertiesThatAreAbsentKeepTheNodesOwnValues)
{
    // Each object sets one property and lacks the others, so a missing value that was read as 0
    // would show up as a hidden or flattened node.
    const std::string scene = R"({"classname": "VLNode", "gameobjects": [
      {"classname": "VLNode", "objecttag": 2, "visible": 0},
      {"classname": "VLNode", "objecttag": 3, "scalex": 3}]})";
    files.resource("scene/props.csb", test::SceneBinaryLayout::write(scene));
    ASSERT_NE(nullptr, reader()->createNodeWithSceneFile("scene/props.csb"));
    EXPECT_FALSE(reader()->getNodeByTag(2)->isVisible());
    VLNode* scaled = reader()->getNodeByTag(3);
    EXPECT_TRUE(scaled->isVisible());
    EXPECT_FLOAT_EQ(3.0f, scaled->getScaleX());
    EXPECT_FLOAT_EQ(1.0f, scaled->getScaleY());
    // The root has no "objecttag", so it keeps the tag a new node has.
    EXPECT_EQ(-1, scaled->getParent()->getTag());
}

TEST_F(SceneReaderTest, BinaryObjectsWithTooFewChildrenAreSkippedNotOverread)
{
    // Short objects and component nodes: the positions read lie past their last child.
    rapidjson::Document scene;
    // The filler keys only take up child places. In the root "gameobjects" is the twelfth child.
    // In "y" it is the thirteenth and "components" the fourteenth, and those components are again
    // too short or not objects.
    scene.Parse(R"({"a0": 0, "a1": 0, "a2": 0, "a3": 0, "a4": 0, "a5": 0, "a6": 0, "a7": 0, "a8": 0, "a9": 0,
                    "a10": 0, "gameobjects": [{"name": "x", "classname": "VLNode"}, {"name": "only"}, {},
                                              {"name": "y", "classname": "VLNode", "a2": 0, "a3": 0, "a4": 0,
                                               "a5": 0, "a6": 0, "a7": 0, "a8": 0, "a9": 0, "a10": 0, "a11": 0,
                                               "gameobjects": [], "components": [{"x": 1}, {}, [1, 2]]}]})");
    files.resource("scene/short.csb", test::SceneBinaryLayout::stamped(test::StudioBinaryWriter().write(scene, false)));
    VLNode* root = reader()->createNodeWithSceneFile("scene/short.csb");
    ASSERT_NE(nullptr, root);
    ASSERT_NE(nullptr, root->getChildren());
    // The two are "x" and "y", which name a node class. The object with only a name and the empty
    // one add nothing, and the malformed components do not stop "y" from being built.
    EXPECT_EQ(2u, root->getChildrenCount());
}

TEST_F(SceneReaderTest, NestingBeyondTheLimitIsLeftOut)
{
    std::string deep;
    // Ten levels more than the limit, so the tree ends because of the limit and not because the
    // data runs out.
    const int levels = scenefiles::kMaxSceneDepth + 10;
    // Each pass opens one object and leaves its child list open for the second loop to close. The
    // tag equals the depth: the root has 0, its child 1, and so on.
    for (int i = 0; i < levels; ++i) {
        deep += R"({"classname": "VLNode", "objecttag": )" + std::to_string(i) + R"(, "gameobjects": [)";
    }
    for (int i = 0; i < levels; ++i) {
        deep += "]}";
    }
    files.resource("scene/deep.json", deep);
    VLNode* root = reader()->createNodeWithSceneFile("scene/deep.json");
    ASSERT_NE(nullptr, root);
    // Depth kMaxSceneDepth is the last one built, and the node directly below it is dropped with
    // all it holds.
    EXPECT_NE(nullptr, reader()->getNodeByTag(scenefiles::kMaxSceneDepth));
    EXPECT_EQ(nullptr, reader()->getNodeByTag(scenefiles::kMaxSceneDepth + 1));
}

TEST_F(SceneReaderTest, VersionAndPurge)
{
    EXPECT_STREQ("1.2.0.0", SceneReader::sceneReaderVersion());
    SceneReader* first = reader();
    EXPECT_EQ(first, reader());
    SceneReader::purge();
    SceneReader::purge();  // nothing left to purge
    // A purge is not final, as the next call provides a reader again.
    EXPECT_NE(nullptr, reader());
}

TEST(SceneFilesTest, ValueTextsAreClampedToTheirNumberType)
{
    // Each text is read with the default 7, so the zeros for "abc" and "" show that the default
    // stands in for a null pointer and not for a text without a number. A fraction is cut towards
    // zero: "-3.75" gives -3.
    const struct {
        const char* text;
        int whole;
        float number;
    } cases[] = {
        {"12", 12, 12.0f},
        {"-3.75", -3, -3.75f},
        {"99999999999", INT32_MAX, 99999999999.0f},
        {"-99999999999", INT32_MIN, -99999999999.0f},
        {"1e300", 1, FLT_MAX},  // a whole number stops at the exponent, as the C library's reading does
        {"-1e300", -1, -FLT_MAX},
        {"abc", 0, 0.0f},
        {"", 0, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.whole, scenefiles::intOf(c.text, 7)) << c.text;
        EXPECT_FLOAT_EQ(c.number, scenefiles::floatOf(c.text, 7)) << c.text;
    }
    // The text has no digits, so the whole number is 0, as for "abc".
    EXPECT_EQ(0, scenefiles::intOf("nan", 7));
    EXPECT_EQ(7, scenefiles::intOf(nullptr, 7));
    EXPECT_FLOAT_EQ(7.5f, scenefiles::floatOf(nullptr, 7.5f));
}
