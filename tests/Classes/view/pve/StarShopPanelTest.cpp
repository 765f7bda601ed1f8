// The star shop's countdown, its buy confirmation of a good sold for money and the level list's opening place.
#include "view/pve/StarShopPanel.h"

#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLTextureCache.h"
#include "view/pve/StarShopBuyPanel.h"
#include "view/pve/StarShopOpenPanel.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::test {
namespace {

// Each row pairs a clock minute and second with the text shown. For a nonzero second, both fields
// are 59 less the clock's, padded to two digits: 0:30 gives 59:29, and 59:59 gives 00:00.
TEST(StarShopPanelTest, TheCountdownReadsTheTimeToTheNextFullHour)
{
    struct Case {
        int minute;
        int second;
        const char* text;
    };
    const Case cases[] = {{15, 0, "44:00"}, {15, 1, "44:58"}, {59, 59, "00:00"}, {0, 30, "59:29"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CStarShopPanel::refurbishLeftText(c.minute, c.second), c.text) << c.minute << ":" << c.second;
    }
}

TEST(StarShopPanelTest, TheLevelListOpensAtItsTopForTheFirstTwoLevelsAndStopsAtItsEnd)
{
    EXPECT_EQ(CStarShopOpenPanel::percentFor(1, 460), 0);
    EXPECT_EQ(CStarShopOpenPanel::percentFor(2, 460), 0);
    // Level 3 opens 123 along a range of 460, about 26.7 percent; the tolerance absorbs float
    // rounding. Level 9 would lie beyond the range, so it is held at 100.
    EXPECT_NEAR(CStarShopOpenPanel::percentFor(3, 460), 123.0f / 460 * 100, 0.01f);
    EXPECT_EQ(CStarShopOpenPanel::percentFor(9, 460), 100);
}

TEST(StarShopPanelTest, AGoodSoldForMoneyShowsItsMoneyPriceAndStaysOpenWhenTheMoneyIsShort)
{
    ViewStage stage;
    GoodsData::getInstance()->parseJsonData("dbc/");
    PlayerInfoData::getInstance()->mutableCharDef()->set_money(5);
    // An id absent from the goods tables yields null instead of a panel, so the tables must be
    // parsed before either create call.
    EXPECT_EQ(CStarShopBuyPanel::create(999999, 1, 10, 0), nullptr) << "no such goods";
    CStarShopBuyPanel* buy = CStarShopBuyPanel::create(101001, 1, 10, 0);
    ASSERT_NE(buy, nullptr);
    stage.scene()->addChild(buy);
    stage.step(2);
    EXPECT_STREQ(dynamic_cast<ui::Label*>(ViewStage::widget(buy, "goods_price_txt"))->getStringValue(), "10");
    auto* icon = dynamic_cast<ui::ImageView*>(ViewStage::widget(buy, "price_ico_img"));
    auto* sprite = dynamic_cast<VLSprite*>(icon->getVirtualRenderer());
    ASSERT_NE(sprite, nullptr);
    // The texture cache returns one shared object per path, so equal pointers prove that the icon
    // shows the money picture.
    EXPECT_EQ(sprite->getTexture(), VLTextureCache::sharedTextureCache()->addImage("ui/common/ico/money.png"));
    stage.expectGolden("goldens/pve/star_shop_buy_panel.png");
    stage.tap(ViewStage::widget(buy, "confirm_btn"));
    // The player holds 5 against a price of 10, so the confirm tap must leave the panel attached
    // to the scene.
    EXPECT_EQ(buy->getParent(), stage.scene()) << "short of money, nothing is bought and the panel stays";
}

}  // namespace
}  // namespace vela::test
