/*
 * Tests menu items that show one of up to three images, for the normal, selected and disabled
 * states. The images are tagged children of the item; the state decides which is visible, and the
 * normal one stands in for one that is absent. The tests use plain sized nodes where only
 * ownership and visibility matter, and real files and sprite frames for the image items.
 * Replacing, sharing and removing images is checked through parents, tags and child counts.
 */
#include "menu_nodes/VLMenuItemSprite.h"

#include "../sprite_nodes/SpriteTestSupport.h"

#include "ScopedFileUtils.h"
#include "base_nodes/VLNodeRGBA.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrame.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace vela {

namespace {
class SpriteItemListener : public VLObject {
public:
    void onTap(VLObject*) { ++taps; }
    int taps = 0;
};

// A node with only a size is enough, as these items read the size, parent and visibility of an
// image and nothing here draws it.
VLNode* image(float width, float height)
{
    VLNode* node = VLNodeRGBA::create();
    node->setContentSize(VLSize(width, height));
    return node;
}

// Per image kind (normal, selected, disabled): 1 shown, 0 hidden, -1 absent.
using Shown = std::array<int, 3>;
// Gathers all three slots in one value, so a comparison also catches two images shown at once or
// none.
Shown shownOf(VLMenuItemSprite* item)
{
    Shown shown;
    VLNode* images[] = {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()};
    for (int i = 0; i < 3; ++i) {
        shown[i] = images[i] ? (images[i]->isVisible() ? 1 : 0) : -1;
    }
    return shown;
}

// Image files on a real GL context for the image items.
class VLMenuItemSpriteTest : public test::SpriteGLTest {
protected:
    test::ScopedFileUtils files;
    SpriteItemListener listener;
};
}  // namespace

TEST_F(VLMenuItemSpriteTest, TheStateChoosesTheImageShownFallingBackToTheNormalOne)
{
    using Act = std::function<void(VLMenuItemSprite*)>;
    const Act fresh = [](VLMenuItemSprite*) {};
    const Act select = [](VLMenuItemSprite* item) { item->selected(); };
    const Act selectAndBack = [](VLMenuItemSprite* item) {
        item->selected();
        item->unselected();
    };
    const Act disable = [](VLMenuItemSprite* item) { item->setEnabled(false); };
    const Act disableAndBack = [](VLMenuItemSprite* item) {
        item->setEnabled(false);
        item->setEnabled(true);
    };
    // With a selected image but no disabled one, disabling shows the normal image: the fallback
    // goes to normal, never to selected.
    const struct {
        const char* name;
        bool withSelected, withDisabled;
        Act act;
        Shown expected;
    } cases[] = {
        {"normal only, selected", false, false, select, {1, -1, -1}},
        {"normal only, disabled", false, false, disable, {1, -1, -1}},
        {"with selected, fresh", true, false, fresh, {1, 0, -1}},
        {"with selected, selected", true, false, select, {0, 1, -1}},
        {"with selected, unselected", true, false, selectAndBack, {1, 0, -1}},
        {"with selected, disabled", true, false, disable, {1, 0, -1}},
        {"all three, fresh", true, true, fresh, {1, 0, 0}},
        {"all three, selected", true, true, select, {0, 1, 0}},
        {"all three, disabled", true, true, disable, {0, 0, 1}},
        {"all three, enabled again", true, true, disableAndBack, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        // Each case gets new images, since a node that already has a parent would be refused.
        VLMenuItemSprite* item = VLMenuItemSprite::create(image(30, 10), c.withSelected ? image(30, 10) : nullptr,
                                                          c.withDisabled ? image(30, 10) : nullptr);
        c.act(item);
        EXPECT_EQ(shownOf(item), c.expected) << c.name;
    }
}

TEST_F(VLMenuItemSpriteTest, ImagesAreTaggedChildrenAndReplacingOneRemovesTheOld)
{
    // Three different sizes show which image the item takes its own size from: the normal one.
    VLNode* normal = image(30, 10);
    VLNode* selected = image(40, 40);
    VLNode* disabled = image(50, 50);
    VLMenuItemSprite* item =
        VLMenuItemSprite::create(normal, selected, disabled, &listener, VL_MENU_SELECTOR(SpriteItemListener::onTap));
    EXPECT_TRUE(item->getContentSize().equals(VLSize(30, 10)));
    EXPECT_TRUE(item->getAnchorPoint().equals(vlp(0.5f, 0.5f)));
    EXPECT_EQ(item->getChildByTag(1), normal);
    EXPECT_EQ(item->getChildByTag(2), selected);
    EXPECT_EQ(item->getChildByTag(3), disabled);
    EXPECT_TRUE(selected->getAnchorPoint().equals(vlp(0, 0)));
    item->activate();
    EXPECT_EQ(listener.taps, 1);

    // The normal image cannot become another kind; the same image again changes nothing.
    item->setSelectedImage(normal);
    item->setDisabledImage(normal);
    item->setSelectedImage(selected);
    EXPECT_EQ(item->getSelectedImage(), selected);
    EXPECT_EQ(item->getDisabledImage(), disabled);
    EXPECT_EQ(selected->getParent(), item);
    // Still three children: the refused calls added nothing, and setting the same selected image
    // again did not remove it.
    EXPECT_EQ(item->getChildrenCount(), 3u);

    VLNode* otherSelected = image(5, 5);
    item->setSelectedImage(otherSelected);
    EXPECT_EQ(selected->getParent(), nullptr);
    EXPECT_EQ(item->getChildByTag(2), otherSelected);
    // The item is not selected, so the new image has to be hidden as soon as it is set rather than
    // at the next change of state.
    EXPECT_FALSE(otherSelected->isVisible());
    // Only the normal image sets the item's size; the 5 × 5 selected one leaves it at 30 × 10.
    EXPECT_TRUE(item->getContentSize().equals(VLSize(30, 10)));

    VLNode* otherNormal = image(60, 20);
    item->setNormalImage(otherNormal);
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(item->getChildByTag(1), otherNormal);
    EXPECT_TRUE(item->getContentSize().equals(VLSize(60, 20)));
    // Null empties the slot and removes the old image, leaving the normal and selected ones as
    // children.
    item->setDisabledImage(nullptr);
    EXPECT_EQ(disabled->getParent(), nullptr);
    EXPECT_EQ(item->getChildrenCount(), 2u);

    // An image already in another slot or under another parent is refused.
    VLNode* twice = image(5, 5);
    // The selected slot takes the node first, so it already has a parent when the disabled slot
    // asks for it.
    VLMenuItemSprite* shared = VLMenuItemSprite::create(image(30, 10), twice, twice);
    EXPECT_EQ(shared->getSelectedImage(), twice);
    EXPECT_EQ(shared->getDisabledImage(), nullptr);
    item->setNormalImage(twice);
    item->setDisabledImage(twice);
    // A refused image leaves the slot as it was: the normal image stays, and the disabled slot
    // stays empty after being cleared above.
    EXPECT_EQ(item->getNormalImage(), otherNormal);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_EQ(twice->getParent(), shared);
}

TEST_F(VLMenuItemSpriteTest, ImageItemsLoadTheirFilesAndSpriteFrames)
{
    // The files differ in size, so the 8 × 6 expected below can only come from the normal one.
    files.resource("normal.png", whitePng(8, 6));
    files.resource("pressed.png", whitePng(4, 4));
    VLMenuItemImage* item =
        VLMenuItemImage::create("normal.png", "pressed.png", &listener, VL_MENU_SELECTOR(SpriteItemListener::onTap));
    ASSERT_NE(item, nullptr);
    ASSERT_NE(dynamic_cast<VLSprite*>(item->getNormalImage()), nullptr);
    ASSERT_NE(dynamic_cast<VLSprite*>(item->getSelectedImage()), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_TRUE(item->getContentSize().equals(VLSize(8, 6)));
    item->activate();
    EXPECT_EQ(listener.taps, 1);

    // A file that cannot be loaded gives no image.
    VLMenuItemImage* partial = VLMenuItemImage::create("normal.png", "missing.png", "missing.png");
    // A missing file for one state does not fail the whole item, which can still show its normal
    // image.
    ASSERT_NE(partial, nullptr);
    EXPECT_NE(partial->getNormalImage(), nullptr);
    EXPECT_EQ(partial->getSelectedImage(), nullptr);
    EXPECT_EQ(partial->getDisabledImage(), nullptr);

    VLMenuItemImage* empty = VLMenuItemImage::create();
    ASSERT_NE(empty, nullptr);
    // Without file names the item starts with no images at all, yet enabled, and its sprite frames
    // can be given afterwards.
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_TRUE(empty->isEnabled());
    VLTexture2D* sheet = textureOf(gridPixels(4, 4), 4, 4);
    // The rectangle is 3 wide and 2 high, which becomes the item's size; the two 1 × 1 frames set
    // after it must not change that.
    empty->setNormalSpriteFrame(VLSpriteFrame::createWithTexture(sheet, VLRect(0, 0, 3, 2)));
    empty->setSelectedSpriteFrame(VLSpriteFrame::createWithTexture(sheet, VLRect(0, 0, 1, 1)));
    empty->setDisabledSpriteFrame(VLSpriteFrame::createWithTexture(sheet, VLRect(1, 1, 1, 1)));
    EXPECT_TRUE(empty->getContentSize().equals(VLSize(3, 2)));
    EXPECT_EQ(empty->getChildrenCount(), 3u);
    // Images set from frames follow the state like any others, so the selected and disabled ones
    // start hidden.
    EXPECT_EQ(shownOf(empty), (Shown{1, 0, 0}));
}

}  // namespace vela
