/*
 * Drives the reader that turns JSON into a node tree, from a file with createNode or from text
 * with loadNodeWithContent, and walks the result by child index. Reading a file also puts its
 * action into ActionTimelineCache, from where a test can fetch it by the file's name and run it on
 * the tree. Reader and cache are singletons that carry state from one call to the next, such as
 * the path prefix, so the fixture destroys both after a test. The later tests feed nested,
 * self-naming and oversized input and check where reading stops.
 */
#include "ActionTimeline/NodeReader.h"

#include "ActionTimeline/ActionTimeline.h"
#include "ActionTimeline/ActionTimelineCache.h"
#include "ActionTimeline/TimelineActionData.h"
#include "ImageEncoders.h"
#include "Reader/GUIReader.h"
#include "ScopedFileUtils.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "UIFixtures.h"
#include "VLScheduler.h"
#include "base_nodes/VLNodeRGBA.h"
#include "cocoa/VLArray.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::studio::timeline {

namespace {

class NodeReaderTest : public test::UIGLTest {
protected:
    // Without this, state would leak between tests: the path prefix test, for one, ends with path
    // recording switched off on the shared reader.
    void TearDown() override
    {
        NodeReader::destroyInstance();
        ActionTimelineCache::destroyInstance();
        UIGLTest::TearDown();
    }

    // The index must be below the node's child count; nothing here checks it.
    static VLNode* childAt(VLNode* node, unsigned int index)
    {
        return static_cast<VLNode*>(node->getChildren()->objectAtIndex(index));
    }

    // -1 means that no action data is attached. That differs from 0, the tag of a node whose file
    // entry names none.
    static int actionTagOf(VLNode* node)
    {
        auto* data = dynamic_cast<TimelineActionData*>(node->getUserObject());
        return data ? data->getActionTag() : -1;
    }

    // An opaque 4 x 2 PNG file.
    static std::string png()
    {
        test::PngFixture image;
        image.width = 4;
        image.height = 2;
        image.colorType = 6;  // RGBA
        // 4 pixels by 2 rows by 4 channels make 32 bytes. The tests need an image that loads and
        // do not look at its pixels.
        image.rows.assign(4 * 2 * 4, 200);
        return test::encodePng(image);
    }

    // The node itself counts, so a leaf gives 1. The recursion goes as deep as the tree, which the
    // reader's depth limit keeps short.
    static unsigned int countNodes(VLNode* node)
    {
        unsigned int count = 1;
        for (unsigned int i = 0; i < node->getChildrenCount(); ++i) {
            count += countNodes(childAt(node, i));
        }
        return count;
    }

    test::ScopedFileUtils files;
};

// The sprite and the timeline are tied together by actionTag 2 alone. Of the five children two can
// be built, the first and the last; "Nope" takes its own child down with it. The last child has
// neither "visible" nor "actionTag", to show what a node gets when they are left out.
constexpr const char* kScene = R"({"nodeTree": {"classname": "Node",
    "options": {"tag": 3, "actionTag": 9, "visible": true, "x": 5, "scaleX": 2, "rotationSkewX": 10,
                "anchorPointX": 0.5, "anchorPointY": 0.5, "opacity": 100, "colorR": 10},
    "children": [
        {"classname": "Sprite", "options": {"fileName": "hero", "flipX": true, "visible": true, "actionTag": 2,
                                            "ZOrder": 4}},
        {"classname": "Nope", "options": {}, "children": [{"classname": "Node", "options": {}}]},
        {"classname": "Particle", "options": {"plistFile": "none.plist", "visible": true}},
        {"classname": "Sprite", "options": {"fileName": "none.png", "visible": true}},
        {"classname": "Node", "options": {"x": 0, "y": 0}}]},
    "action": {"duration": 30, "timelines": [
        {"frameType": "PositionFrame", "actionTag": 2, "frames": [
            {"frameIndex": 0, "tween": true, "x": 0, "y": 0}, {"frameIndex": 30, "x": 300, "y": 30}]}]}})";

}  // namespace

TEST_F(NodeReaderTest, BuildsTheNodeTreeWithItsProperties)
{
    addSolidFrame("hero", 4, 4, 255, 0, 0);
    files.resource("ui/scene.json", kScene);
    VLNode* root = NodeReader::getInstance()->createNode("ui/scene.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(root->getTag(), 3);
    EXPECT_EQ(actionTagOf(root), 9);
    EXPECT_TRUE(root->isVisible());
    // Keys that are left out have different fallbacks: y reads as 0, while scaleY below stays 1
    // and the green channel 255.
    EXPECT_TRUE(root->getPosition().equals(VLPoint(5, 0)));
    EXPECT_FLOAT_EQ(root->getScaleX(), 2);
    EXPECT_FLOAT_EQ(root->getScaleY(), 1);
    EXPECT_FLOAT_EQ(root->getRotationX(), 10);
    EXPECT_TRUE(root->getAnchorPoint().equals(VLPoint(0, 0))) << "both anchors at 0.5 keep a plain node's own";
    // Opacity and colour need the RGBA kind of node, so a "Node" entry has to be built as one.
    auto* rgba = dynamic_cast<VLNodeRGBA*>(root);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->getOpacity(), 100);
    EXPECT_EQ(rgba->getColor().r, 10);
    EXPECT_EQ(rgba->getColor().g, 255);

    ASSERT_EQ(root->getChildrenCount(), 2u)
        << "the unknown class, the missing particle list and the missing sprite image are left out";
    // Children stand in file order, whatever the sprite's z order of 4, and dropped entries leave
    // no gap: the fifth entry becomes child 1.
    auto* sprite = dynamic_cast<VLSprite*>(childAt(root, 0));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_FALSE(sprite->isFlipY());
    EXPECT_EQ(sprite->getZOrder(), 4);
    EXPECT_EQ(actionTagOf(sprite), 2);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 4) << "the sprite frame, without the folder prefix";
    VLNode* bare = childAt(root, 1);
    EXPECT_FALSE(bare->isVisible()) << "a node without \"visible\" is hidden";
    // The tag is 0 and not -1, so action data is attached even when the file gives no tag.
    EXPECT_EQ(actionTagOf(bare), 0);
}

// The file's action is cached under its name; a clone run on the tree plays
// its key frames at 1/30 s per engine frame.
TEST_F(NodeReaderTest, TreePlaysItsCachedTimelineAction)
{
    addSolidFrame("hero", 4, 4, 255, 0, 0);
    files.resource("ui/scene.json", kScene);
    VLNode* root = NodeReader::getInstance()->createNode("ui/scene.json");
    ASSERT_NE(root, nullptr);
    // This has to follow createNode, which is what fills the cache under this name.
    ActionTimeline* action = ActionTimelineCache::getInstance()->createAction("ui/scene.json");
    ASSERT_NE(action, nullptr);
    // The tree is in no scene, so it is entered by hand; an action run on a node that is not
    // running would stay paused.
    root->onEnter();
    root->runAction(action);
    action->gotoFrameAndPlay(0, true);
    VLNode* sprite = childAt(root, 0);
    // An update of 1/30 s moves the timeline on by two frames, so five of them reach frame 10.
    // There x is 300 * 10 / 30 = 100 and y is 30 * 10 / 30 = 10.
    for (int step = 1; step <= 5; ++step) {
        VLScheduler::getMainScheduler()->update(1.0f / 30);
    }
    EXPECT_NEAR(sprite->getPositionX(), 100, 1e-3) << "frame 10 of 30";
    EXPECT_NEAR(sprite->getPositionY(), 10, 1e-3);
    // Balances the onEnter made by hand; cleanup then stops the action so that the shared
    // scheduler does not go on driving it.
    root->onExit();
    root->cleanup();
}

TEST_F(NodeReaderTest, NestedNodeFilesAndThePathPrefix)
{
    files.resource("ui/parts/inner.json", R"({"nodeTree": {"classname": "Node", "options": {"x": 7, "y": 8,
        "visible": true}, "children": [{"classname": "Node", "options": {"tag": 1}}]},
        "action": {"duration": 4}})");
    // The nested file is named by its whole path, but the image by its bare name, so the image can
    // be found only through the folder prefix. The including entry sets a tag and no position,
    // which shows what it overrides and what it leaves to the inner file.
    files.resource("ui/outer.json", R"({"nodeTree": {"classname": "Node", "options": {"visible": true},
        "children": [{"classname": "Node", "options": {"fileName": "ui/parts/inner.json", "tag": 5}},
                     {"classname": "Sprite", "options": {"fileName": "hero.png", "tag": 6}}]}})");
    files.resource("ui/hero.png", png());
    files.resource("ui/loop.json", R"({"nodeTree": {"classname": "Node", "options": {"fileName": "ui/loop.json"}}})");
    NodeReader* reader = NodeReader::getInstance();
    VLNode* outer = reader->createNode("ui/outer.json");
    ASSERT_NE(outer, nullptr);
    VLNode* inner = childAt(outer, 0);
    EXPECT_EQ(inner->getTag(), 5);
    EXPECT_TRUE(inner->getPosition().equals(VLPoint(7, 8))) << "x and y at 0 keep the inner file's position";
    EXPECT_EQ(inner->getChildrenCount(), 1u);
    // While the inner file is read the prefix is its own folder. If that stayed in force,
    // "hero.png" would be looked for in "ui/parts/", the sprite would be dropped and the count
    // would be 1.
    ASSERT_EQ(outer->getChildrenCount(), 2u) << "the sprite after the nested file is found in the outer folder";
    EXPECT_EQ(childAt(outer, 1)->getTag(), 6);
    EXPECT_EQ(reader->getJsonPath(), "ui/") << "the outer file's folder comes back after the nested file";
    // The layout reader has a file path of its own, which must move together with the node
    // reader's.
    EXPECT_EQ(extension::GUIReader::shareReader()->getFilePath(), "ui/");
    // Nested files have their actions cached too, under their own names, even when the action has
    // no timelines.
    EXPECT_NE(ActionTimelineCache::getInstance()->createAction("ui/parts/inner.json"), nullptr);

    VLNode* loop = reader->createNode("ui/loop.json");
    ASSERT_NE(loop, nullptr) << "the file naming itself is refused inside, leaving a plain node";
    EXPECT_EQ(loop->getChildrenCount(), 0u);

    // A file without a folder must clear the prefix, not keep the "ui/" of the read before.
    files.resource("top.json", R"({"nodeTree": {"classname": "Node"}})");
    reader->createNode("top.json");
    EXPECT_EQ(reader->getJsonPath(), "");
    // With recording off, reading a file in a folder leaves the prefix as it was, here empty.
    reader->setRecordJsonPath(false);
    reader->createNode("ui/outer.json");
    EXPECT_EQ(reader->getJsonPath(), "");
}

// Widget classes are read by the layout reader from the node object, whose
// own keys then give the node properties.
TEST_F(NodeReaderTest, WidgetChildSitsInATouchGroupOfItsZOrder)
{
    // The widget entry keeps tag, visibility and position beside "options" and not inside it,
    // unlike the plain nodes; just the z order and the size are in "options".
    VLNode* root = NodeReader::getInstance()->loadNodeWithContent(R"({"nodeTree": {"classname": "Node",
        "options": {"visible": true}, "children": [
            {"classname": "Panel", "visible": true, "tag": 6, "actionTag": 8, "x": 3, "y": 4,
             "options": {"ZOrder": 3, "width": 10, "height": 10},
             "children": [{"classname": "Panel", "options": {"name": "inner"}, "children": []}]}]}})");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    // The group takes the widget's place under the root and carries its z order, so the widget has
    // to be looked up inside it.
    auto* group = dynamic_cast<ui::TouchGroup*>(childAt(root, 0));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getZOrder(), 3);
    ui::Widget* widget = group->getWidgetByTag(6);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(actionTagOf(widget), 8);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(widget->getPosition().equals(VLPoint(3, 4)));
    // The node reader must not go through "children" as well, or the inner panel would be added
    // twice and the count would be 2.
    EXPECT_EQ(widget->getChildrenCount(), 1u) << "the widget's own children come from the layout reader";

    VLNode* alone = NodeReader::getInstance()->loadNodeWithContent(
        R"({"nodeTree": {"classname": "Panel", "visible": true, "options": {}}})");
    ASSERT_NE(dynamic_cast<ui::Widget*>(alone), nullptr) << "a widget at the root has no touch group";
    EXPECT_EQ(alone->getParent(), nullptr);
}

TEST_F(NodeReaderTest, BadInputGivesNull)
{
    NodeReader* reader = NodeReader::getInstance();
    // In turn: no text, text that breaks off, a root that is not an object, an unknown class, no
    // class name at all, and a file that does not exist.
    EXPECT_EQ(reader->loadNodeWithContent(""), nullptr);
    EXPECT_EQ(reader->loadNodeWithContent(R"({"nodeTree": )"), nullptr);
    EXPECT_EQ(reader->loadNodeWithContent("[]"), nullptr);
    EXPECT_EQ(reader->loadNodeWithContent(R"({"nodeTree": {"classname": "Nope"}})"), nullptr);
    EXPECT_EQ(reader->loadNodeWithContent(R"({"nodeTree": {"options": {}}})"), nullptr);
    EXPECT_EQ(reader->createNode("ui/missing.json"), nullptr);
    // Wrong types below a good root are passed over and do not fail the read: a number among the
    // textures, "options" that is no object, a child that is a number and a class name that is
    // one.
    EXPECT_NE(reader->loadNodeWithContent(R"({"textures": [3, "a.plist"], "texturesPng": [],
        "nodeTree": {"classname": "Node", "options": 5, "children": [7, {"classname": 1}]}})"),
              nullptr);

    // 400 must stay above kMaxDepth: with a shallower input the tree would end by itself and the
    // limit would go untested. A level opens an object and an array, so the parser has to take 800
    // nested brackets before the reader cuts the tree.
    std::string deep;
    for (int i = 0; i < 400; ++i) {
        deep += R"({"classname": "Node", "children": [)";
    }
    for (int i = 0; i < 400; ++i) {
        deep += "]}";
    }
    VLNode* root = reader->loadNodeWithContent(R"({"nodeTree": )" + deep + "}");
    ASSERT_NE(root, nullptr);
    // The root counts as level 1. Following the first child is enough, as a level holds no more
    // than one.
    int levels = 1;
    for (VLNode* node = root; node->getChildrenCount() > 0; node = childAt(node, 0)) {
        ++levels;
    }
    EXPECT_EQ(levels, NodeReader::kMaxDepth);
}

// Each file names the next one twice: without a budget 2^40 nodes.
TEST_F(NodeReaderTest, NestedFilesThatFanOutStopAtTheBudget)
{
    constexpr int kFiles = 40;
    for (int i = 0; i < kFiles; ++i) {
        const std::string next =
            R"({"classname": "Node", "options": {"fileName": "f)" + std::to_string(i + 1) + R"(.json"}})";
        files.resource("f" + std::to_string(i) + ".json",
                       R"({"nodeTree": {"classname": "Node", "children": [)" + next + "," + next + "]}}");
    }
    // The last file names no other, so the chain has a proper end and only the budget can cut it
    // short.
    files.resource("f" + std::to_string(kFiles) + ".json", R"({"nodeTree": {"classname": "Node"}})");
    VLNode* root = NodeReader::getInstance()->createNode("f0.json");
    ASSERT_NE(root, nullptr);
    EXPECT_LE(countNodes(root), static_cast<unsigned int>(NodeReader::kMaxNodes));
    // The budget belongs to one outermost call. "f39.json" needs just three nodes, but it would be
    // refused if the count of the read before were carried over.
    EXPECT_NE(NodeReader::getInstance()->createNode("f39.json"), nullptr) << "the next read has a fresh budget";
}

// A file that names itself in six spellings is read once: each spelling is
// the file being read. Compared as written, the spellings would nest in every
// order, some two thousand reads.
TEST_F(NodeReaderTest, AFileNamingItselfAnyWayIsReadOnce)
{
    // Makes the folder "x", so that spellings going through "x/.." lead to a file that exists.
    files.resource("x/keep");
    std::string children;
    for (const char* name : {"a.json", "./a.json", "x/../a.json", ".//a.json", "././a.json", "x/./../a.json"}) {
        children += std::string(children.empty() ? "" : ",") + R"({"classname": "Node", "options": {"fileName": ")" +
                    name + R"("}})";
    }
    files.resource("a.json", R"({"nodeTree": {"classname": "Node", "children": [)" + children + "]}}");
    VLNode* root = NodeReader::getInstance()->createNode("a.json");
    ASSERT_NE(root, nullptr);
    // An include that is refused still leaves its node, so the count is 1 + 6.
    EXPECT_EQ(countNodes(root), 7u) << "the root and six plain nodes in place of the includes";
}

// Files of 64 KB, each naming the next twice: ten levels would read 64 MB in
// 2047 reads and make as many nodes, under the node budget; the byte budget
// stops at 4 MB.
TEST_F(NodeReaderTest, NestedFilesStopAtTheByteBudget)
{
    constexpr int kLevels = 10;
    // The spaces go behind the closing brace, where JSON allows them: they add bytes to a file but
    // no nodes.
    const std::string pad(64 * 1024, ' ');
    for (int i = 0; i < kLevels; ++i) {
        const std::string next =
            R"({"classname": "Node", "options": {"fileName": "g)" + std::to_string(i + 1) + R"(.json"}})";
        files.resource("g" + std::to_string(i) + ".json",
                       R"({"nodeTree": {"classname": "Node", "children": [)" + next + "," + next + "]}}" + pad);
    }
    files.resource("g" + std::to_string(kLevels) + ".json", R"({"nodeTree": {"classname": "Node"}})" + pad);
    VLNode* root = NodeReader::getInstance()->createNode("g0.json");
    ASSERT_NE(root, nullptr);
    // With a budget of 4 MB this is 4194304 / 65536 = 64 reads. The files are a little larger than
    // the padding, so the quotient does not come out too low.
    const unsigned int reads = NodeReader::kMaxBytes / pad.size();
    // A read file adds at most two nodes below its own, whether these are then filled or refused,
    // and the root adds one: 1 + 2 * 64 = 129.
    EXPECT_LE(countNodes(root), 1 + 2 * reads);
}

TEST_F(NodeReaderTest, AtlasWithoutItsImageIsSkipped)
{
    // The piece is 2 x 2 and lies inside the 4 x 2 image written below.
    const std::string frame =
        "<key>piece.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string>"
        "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{2,2}</string>"
        "</dict>";
    const std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>frames</key><dict>" +
        frame +
        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
        "</dict></dict></plist>\n";
    files.resource("ui/sheet.plist", plist);
    files.resource("ui/sheet.png", png());
    NodeReader* reader = NodeReader::getInstance();
    // Text has no file name to take a folder from, so the prefix that leads to "sheet.plist" is
    // set by hand.
    reader->setJsonPath("ui/");
    VLSpriteFrameCache* cache = VLSpriteFrameCache::sharedSpriteFrameCache();
    // The image is on disk both times; what differs is whether "texturesPng" names it. This read
    // has to come first, because an atlas once loaded stays in the shared cache and the piece
    // would be found there.
    ASSERT_NE(reader->loadNodeWithContent(R"({"textures": ["sheet.plist"], "nodeTree": {"classname": "Node"}})"),
              nullptr);
    EXPECT_EQ(cache->spriteFrameByName("piece.png"), nullptr);
    reader->loadNodeWithContent(
        R"({"textures": ["sheet.plist"], "texturesPng": ["sheet.png"], "nodeTree": {"classname": "Node"}})");
    EXPECT_NE(cache->spriteFrameByName("piece.png"), nullptr) << "with its image the atlas loads";
}

}  // namespace vela::studio::timeline
