/*
 * Loads small records through the class loaders and checks which properties reach the resulting
 * nodes. Most tests go through readOne, which reads a record, keeps the log and casts the node to
 * the expected class. A property can end in one of several ways: applied to the node, logged as
 * unexpected, dropped silently, or kept among the loader's custom properties, so the tests look at
 * the node, the log and the loader. Frames, images and embedded documents have to be cached or
 * registered before the read that names them.
 */
#include "VLBReader/VLClassLoaders.h"

#include "ImageEncoders.h"
#include "VLBFixtures.h"

#include "VLBReader/VLBInterfaces.h"
#include "VLBReader/VLBValue.h"

#include "GUI/VLControlExtension/VLControlButton.h"
#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "GUI/VLScrollView/VLScrollView.h"
#include "base_nodes/VLProtocols.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "menu_nodes/VLMenuItemSprite.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

using namespace extension;

class VLClassLoadersTest : public VLBTest {
protected:
    // Reads one record (with the log captured) and returns its node.
    template <typename T>
    T* readOne(const VLBNode& record)
    {
        // Output is captured only around the read, so the log holds the messages of the latest
        // record alone. The cast gives null both for a failed read and for a node of another
        // class, which is why callers assert on the result before using it.
        testing::internal::CaptureStdout();
        VLNode* node = read(record);
        log = testing::internal::GetCapturedStdout();
        return dynamic_cast<T*>(node);
    }

    // A sprite frame of a small texture, cached under `name`.
    void cacheFrame(const char* name)
    {
        // Frames are looked up by this name, so a record can name a sheet that was never loaded,
        // such as none.plist, and still get its frame.
        VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            VLSpriteFrame::createWithTexture(whiteTexture(4), VLRect(0, 0, 4, 4)), name);
    }

    std::string log;
};

TEST_F(VLClassLoadersTest, GradientTakesItsOwnColoursButNotAPlainColour)
{
    auto* gradient = readOne<VLLayerGradient>(VLBNode{"VLLayerGradient",
                                                      {{13, "startColor", vlb::color(1, 2, 3)},
                                                       {12, "endOpacity", vlb::byte(40)},
                                                       {13, "color", vlb::color(9, 9, 9)},
                                                       {9, "isKeyboardEnabled", vlb::check(true)}}});
    ASSERT_NE(gradient, nullptr);
    // Colour (1, 2, 3) has a different number in each channel, so reading 3 as blue also shows
    // that the channel order is kept.
    EXPECT_EQ(gradient->getStartColor().b, 3);
    EXPECT_EQ(gradient->getEndOpacity(), 40);
    EXPECT_NE(log.find("Unexpected property: 'color'!"), std::string::npos) << log;
    // The keyboard flag is taken without complaint, unlike the plain colour, so its name must not
    // turn up in the log.
    EXPECT_EQ(log.find("isKeyboardEnabled"), std::string::npos) << log;
}

// "color", "opacity" and "blendFunc" reach the node only where its class's
// loader takes them; elsewhere they are logged (the nine-slice sprite drops
// its blending silently), even on nodes that have the protocol.
TEST_F(VLClassLoadersTest, EachClassTakesTheSharedDrawingPropertiesItsLoaderNames)
{
    cacheFrame("bg.png");
    // A blend function is stored as two unsigned numbers, source then destination. Both are 1
    // here, and the check below looks at the destination.
    const VLBValueWriter blend = [](VLBDocument&, VLBBits& out) { out.uint(1).uint(1); };
    const struct {
        // Both masks use the same kVLBDrawn bits. A property in neither mask is dropped without a
        // message: the nine-slice row takes colour and opacity and logs nothing, so its blendFunc
        // bit is absent from both.
        const char* className;
        unsigned taken;
        unsigned logged;
        bool framed;  // colours and opacity need its image first
    } cases[] = {
        {"VLLayerColor", kVLBDrawnAll, 0, false},
        {"VLLayerGradient", kVLBDrawnBlendFunc, kVLBDrawnColor | kVLBDrawnOpacity, false},
        {"VLSprite", kVLBDrawnAll, 0, false},
        {"VLLabelBMFont", kVLBDrawnAll, 0, false},
        {"VLLabelTTF", kVLBDrawnAll, 0, false},
        {"VLParticleSystemQuad", kVLBDrawnBlendFunc, kVLBDrawnColor | kVLBDrawnOpacity, false},
        {"VLScale9Sprite", kVLBDrawnColor | kVLBDrawnOpacity, 0, true},
        {"VLMenu", 0, kVLBDrawnAll, false},
        {"VLControlButton", 0, kVLBDrawnAll, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        VLBNode record{c.className, {}};
        if (c.framed) {
            // Properties are applied in record order, so the frame has to be added ahead of the
            // colour and opacity that depend on it.
            record.properties.push_back({10, "spriteFrame", vlb::frame("none.plist", "bg.png")});
        }
        record.properties.push_back({13, "color", vlb::color(9, 8, 7)});
        record.properties.push_back({12, "opacity", vlb::byte(77)});
        record.properties.push_back({16, "blendFunc", blend});
        auto* node = readOne<VLNode>(record);
        ASSERT_NE(node, nullptr);
        auto* rgba = dynamic_cast<VLRGBAProtocol*>(node);
        auto* blending = dynamic_cast<VLBlendProtocol*>(node);
        // A node without the protocol counts as not having taken the property, because the null
        // test ends the expression as false. The number 8 is the green part of the colour (9, 8,
        // 7).
        EXPECT_EQ(rgba && rgba->getColor().g == 8, (c.taken & kVLBDrawnColor) != 0);
        EXPECT_EQ(rgba && rgba->getOpacity() == 77, (c.taken & kVLBDrawnOpacity) != 0);
        EXPECT_EQ(blending && blending->getBlendFunc().dst == 1, (c.taken & kVLBDrawnBlendFunc) != 0);
        // The quotes are part of the search text, so only the whole property name matches and not
        // a longer name that contains it.
        EXPECT_EQ(log.find("'color'") != std::string::npos, (c.logged & kVLBDrawnColor) != 0) << log;
        EXPECT_EQ(log.find("'opacity'") != std::string::npos, (c.logged & kVLBDrawnOpacity) != 0) << log;
        EXPECT_EQ(log.find("'blendFunc'") != std::string::npos, (c.logged & kVLBDrawnBlendFunc) != 0) << log;
    }
}

TEST_F(VLClassLoadersTest, NineSliceSizeComesFromThePreferredSize)
{
    // The content size comes later in the record and differs from the preferred size, so a loader
    // that simply applied both would end at 5 by 5.
    auto* sprite = readOne<VLScale9Sprite>(VLBNode{
        "VLScale9Sprite", {{1, "preferedSize", vlb::xyType(30, 20, 0)}, {1, "contentSize", vlb::xyType(5, 5, 0)}}});
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getPreferredSize().equals(VLSize(30, 20)));
    EXPECT_TRUE(sprite->getContentSize().equals(VLSize(30, 20)));
}

TEST_F(VLClassLoadersTest, ScrollViewTakesItsViewSizeAndAnEmbeddedContainer)
{
    VLBDocument content;
    // The container property names the document as "list", without the .vlbi extension under which
    // it is registered here.
    files.resource("list.vlbi", content.bytes(VLBNode{"VLLayer", {{1, "contentSize", vlb::xyType(100, 400, 0)}}}));
    auto* view = readOne<VLScrollView>(VLBNode{"VLScrollView",
                                               {{1, "contentSize", vlb::xyType(100, 300, 0)},
                                                {23, "container", vlb::str("list")},
                                                {20, "direction", vlb::sint(kVLScrollViewDirectionVertical)}}});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->getViewSize().equals(VLSize(100, 300)));
    ASSERT_NE(view->getContainer(), nullptr);
    EXPECT_TRUE(view->getContainer()->getContentSize().equals(VLSize(100, 400)));
    // The view is 300 high and its container 400, so the lowest offset is 300 - 400 = -100.
    EXPECT_FLOAT_EQ(view->minContainerOffset().y, -100);
}

TEST_F(VLClassLoadersTest, ButtonStatesAreAddressedBySuffix)
{
    cacheFrame("bg.png");
    auto* button =
        readOne<VLControlButton>(VLBNode{"VLControlButton",
                                         {{24, "title|1", vlb::str("Go")},
                                          {24, "title|3", vlb::str("Wait")},
                                          {13, "titleColor|2", vlb::color(200, 0, 0)},
                                          {10, "backgroundSpriteFrame|1", vlb::frame("none.plist", "bg.png")},
                                          {24, "note", vlb::str("custom")},
                                          {9, "enabled", vlb::check(false)},
                                          // Not states: a bare bar (read past the name once), others.
                                          {10, "backgroundSpriteFrame|", vlb::frame("none.plist", "bg.png")},
                                          {24, "title|", vlb::str("bare")},
                                          {24, "title|4", vlb::str("four")},
                                          {24, "title|12", vlb::str("twelve")}}});
    ASSERT_NE(button, nullptr);
    EXPECT_NE(log.find("Unexpected property: 'backgroundSpriteFrame|'!"), std::string::npos);
    EXPECT_STREQ(button->getTitleForState(VLControlStateDisabled)->getCString(), "Wait");
    EXPECT_STREQ(button->getTitleForState(VLControlStateNormal)->getCString(), "Go");
    EXPECT_EQ(button->getTitleColorForState(VLControlStateHighlighted).r, 200);
    EXPECT_FALSE(button->isEnabled());
    // Custom properties are kept on the loader, not on the button, so they are fetched from the
    // shared library after the read.
    VLNodeLoader* loader = VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary()->getVLNodeLoader("VLControlButton");
    auto* custom = dynamic_cast<VLBValue*>(loader->getCustomProperties()->objectForKey("note"));
    ASSERT_NE(custom, nullptr);
    EXPECT_STREQ(custom->getText(), "custom");
    for (const char* name : {"title|", "title|4", "title|12"}) {
        EXPECT_NE(loader->getCustomProperties()->objectForKey(name), nullptr) << name;
    }
}

TEST_F(VLClassLoadersTest, SpriteFramesComeFromSheetsOnceOrFromWholeImagesAndMissingOnesAreSkipped)
{
    cacheFrame("hero.png");
    auto* sprite =
        readOne<VLSprite>(VLBNode{"VLSprite",
                                  {{10, "displayFrame", vlb::frame("sheet.plist", "hero.png")},
                                   {10, "displayFrame", vlb::frame("sheet.plist", "missing.png")},
                                   {15, "flip", [](VLBDocument&, VLBBits& out) { out.flag(true).flag(false); }}}});
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("hero.png")));
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_EQ(reader->getLoadedSpriteSheet().count("sheet.plist"), 1u);

    PngFixture white;
    white.width = 8;
    white.height = 4;
    white.colorType = 2;  // RGB
    // Three bytes for each of the 8 by 4 pixels make 96 bytes, all white.
    white.rows.assign(8 * 4 * 3, 255);
    files.resource("ui/whole.png", encodePng(white));
    auto* whole = new VLBReader(VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary());
    whole->autorelease();
    // The image is registered as ui/whole.png but the record says whole.png, so the root path
    // supplies the folder.
    whole->setVLBRootPath("ui/");
    VLBDocument doc;
    const std::string bytes = doc.bytes(VLBNode{"VLSprite", {{10, "displayFrame", vlb::frame("", "whole.png")}}});
    // VLData copies the bytes, so it can be released right after the read, whatever becomes of the
    // string.
    auto* data = new VLData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    auto* wide = dynamic_cast<VLSprite*>(whole->readNodeGraphFromData(data, nullptr, VLSize(32, 32)));
    data->release();
    ASSERT_NE(wide, nullptr);
    // The frame covers the whole 8 by 4 image, not the 32 by 32 size passed to the reader.
    EXPECT_TRUE(wide->displayFrame()->getRect().size.equals(VLSize(8, 4)));
}

// A document owner that knows one menu selector.
class MenuOwner : public VLObject, public VLBSelectorResolver {
public:
    void onPlay(VLObject*) { ++plays; }
    SEL_MenuHandler resolveMenuItemSelector(VLObject*, const char* name) override
    {
        // Returning null for any other name lets the test below see what a menu item does when its
        // selector cannot be resolved.
        return std::string(name) == "onPlay" ? VL_MENU_SELECTOR(MenuOwner::onPlay) : nullptr;
    }
    SEL_CallFuncN resolveCallFuncSelector(VLObject*, const char*) override { return nullptr; }
    SEL_VLControlHandler resolveControlSelector(VLObject*, const char*) override { return nullptr; }
    int plays = 0;
};

TEST_F(VLClassLoadersTest, MenuItemBlocksResolveThroughTheOwner)
{
    // Readers and callbacks retain their owner, which may outlive the test's own reference.
    VLOwned<MenuOwner> held(new MenuOwner());
    MenuOwner& owner = *held;
    // Reads one menu item that starts disabled, with the given selector name and target number,
    // and passes the owner along so that the selector can be resolved. Log output is captured and
    // dropped.
    auto item = [&](const char* selector, unsigned target) {
        testing::internal::CaptureStdout();
        VLNode* node = read(VLBNode{"VLMenuItemImage",
                                    {{21, "block", vlb::block(selector, target)}, {9, "isEnabled", vlb::check(false)}}},
                            -1, &owner);
        testing::internal::GetCapturedStdout();
        return dynamic_cast<VLMenuItemImage*>(node);
    };
    VLMenuItemImage* play = item("onPlay", 2);
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->isEnabled());
    play->activate();  // disabled: no call
    play->setEnabled(true);
    play->activate();
    EXPECT_EQ(owner.plays, 1);
    // Each pair breaks one condition: a known selector with target 0, then an unknown selector
    // with target 2, the number that worked above.
    for (auto [selector, target] : {std::pair{"onPlay", 0u}, std::pair{"unknown", 2u}}) {
        VLMenuItemImage* inert = item(selector, target);
        ASSERT_NE(inert, nullptr);
        // Enabling the item first matters, since a disabled one would not call the owner in any
        // case and the count would prove nothing.
        inert->setEnabled(true);
        inert->activate();
    }
    EXPECT_EQ(owner.plays, 1);
}

}  // namespace
}  // namespace vela::test
