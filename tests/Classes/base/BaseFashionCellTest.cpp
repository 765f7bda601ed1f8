// The fashion cell's strengthen tag and digits by the item's level, its locked background and what clearCell and
// a wrapped widget do with them.
#include "base/BaseFashionCell.h"

#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "model/data/GoodsData.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLTextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vela::test {
namespace {

constexpr int kScoutCap = 101001;  // a hat: its level in the item's first property

class BaseFashionCellTest : public ::testing::Test {
protected:
    // Reads the goods tables into the shared GoodsData first, so that the item's template can be
    // looked up when a cell is given the item.
    void SetUp() override
    {
        GoodsData::getInstance()->parseJsonData("dbc/");
        item.set_itemid("bag-cap");
        item.set_templateid(kScoutCap);
        item.set_count(1);
    }
    // Reaches the texture through the ImageView's inner renderer. Expects the background to be an
    // ImageView, and returns null if the renderer is not a sprite.
    static VLTexture2D* backgroundOf(BaseCell* cell)
    {
        auto* sprite =
            dynamic_cast<VLSprite*>(dynamic_cast<ui::ImageView*>(cell->getBackground())->getVirtualRenderer());
        return sprite ? sprite->getTexture() : nullptr;
    }
    static VLTexture2D* texture(const char* file) { return VLTextureCache::sharedTextureCache()->addImage(file); }

    ViewStage stage;
    pb::CharacterGoodsItemDef item;
};

TEST_F(BaseFashionCellTest, TheTagAndDigitsShowFromLevelOneAndClearCellHidesThemAndUnlocks)
{
    auto* cell = vlCreate<BaseFashionCell>(BaseFashionCell::kBackground);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->strengthenTag()->getParent(), cell);
    struct Case {
        int level;
        bool shown;
        const char* digits;
    };
    // The order matters. Level 0 comes after 7 to show that it hides the label without rewriting
    // it, so the digits still read 7, and 12 then shows that a hidden tag comes back.
    for (const Case& c : {Case{7, true, "7"}, Case{0, false, "7"}, Case{12, true, "12"}}) {
        SCOPED_TRACE(c.level);
        // The level is written into the item itself, and setItemInfo() is called again afterwards
        // so that the cell picks it up.
        GoodsData::getInstance()->setCharacterGoodsPropertyValue("StrengthenLevel", c.level, &item);
        cell->setItemInfo(&item);
        EXPECT_EQ(cell->strengthenLevel(), c.level);
        EXPECT_EQ(cell->strengthenTag()->isVisible(), c.shown);
        EXPECT_EQ(cell->strengthenLabel()->isVisible(), c.shown);
        EXPECT_EQ(std::string(cell->strengthenLabel()->getStringValue()), c.digits);
        EXPECT_FALSE(cell->isExpired()) << "bag items carry no validity";
        EXPECT_EQ(cell->expireTag(), nullptr);
    }
    ASSERT_NE(cell->getImage(), nullptr);
    const VLSize icon = cell->getImage()->getContentSize();
    // The longer side after scaling may not exceed kIconSide. The extra 0.01 only absorbs float
    // rounding.
    EXPECT_LE(std::max(icon.width, icon.height) * cell->getImage()->getScale(), BaseFashionCell::kIconSide + 0.01f);

    // Locked first so that clearCell() has a state to undo, both in the flag and in the background
    // texture.
    cell->lockCell(true);
    EXPECT_TRUE(cell->isLocked());
    EXPECT_EQ(backgroundOf(cell), texture(BaseFashionCell::kLockedBackground));
    cell->clearCell();
    EXPECT_FALSE(cell->isLocked());
    EXPECT_EQ(backgroundOf(cell), texture(BaseFashionCell::kBackground));
    EXPECT_FALSE(cell->strengthenTag()->isVisible());
    // Clearing resets the digits to 0, whereas setting a level 0 item leaves the old ones in
    // place.
    EXPECT_EQ(std::string(cell->strengthenLabel()->getStringValue()), "0");
    EXPECT_FALSE(cell->isUsing());
}

TEST_F(BaseFashionCellTest, AWrappedWidgetHoldsTheTags)
{
    ui::ImageView* holder = ui::ImageView::create();
    holder->loadTexture(BaseFashionCell::kBackground);
    auto* wrapped = vlCreate<BaseFashionCell>(static_cast<ui::Widget*>(holder));
    ASSERT_NE(wrapped, nullptr);
    // A cell with its own background parents the tag to itself. A wrapping cell has to use the
    // widget, since that is what stands on screen.
    EXPECT_EQ(wrapped->strengthenTag()->getParent(), holder);
    EXPECT_EQ(wrapped->strengthenLabel()->getParent(), holder);
    EXPECT_FALSE(wrapped->strengthenTag()->isVisible());
}

}  // namespace
}  // namespace vela::test
