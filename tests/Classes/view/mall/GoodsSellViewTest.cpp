// The sale and the card split of a bag stack, opened by the bag's tips over
// the goods the local game server keeps, and answered by its real replies.
#include "view/mall/GoodsSellView.h"

#include "../bag/BagStage.h"
#include "../bag/GoodsServerSession.h"
#include "../battlemode/BattleModeFixtures.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "model/data/GoodsData.h"
#include "service/net/NetConnection.h"
#include "tips/AlertBox.h"
#include "tips/PopupTips2.h"
#include "tips/RoleFashionBag.h"
#include "tips/TipsManager.h"
#include "view/mall/GeneralCardSplitView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

constexpr int kSoldManual = 200101;  // permanent, 50 gold: 5 a piece
constexpr int kSplitCard = 501001;   // a general card of quality 3: 3 souls each
constexpr int kSplitSoul = 502001;
constexpr int kCardsTab = 3;
constexpr int kSoldFashion = 103001;  // a permanent coat

std::string sellViewText(VLNode* view, const char* name)
{
    auto* label = dynamic_cast<ui::Label*>(ViewStage::widget(view, name));
    return label ? label->getStringValue() : "";
}

class GoodsSellViewTest : public ::testing::Test {
protected:
    void TearDown() override { NetConnection::getInstance()->close(); }
    void tap(VLNode* view, const char* button)
    {
        stage.tap(ViewStage::widget(view, button));
        stage.step();
    }
    static int held(int templateId)
    {
        return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(templateId, true);
    }

    ViewStage stage;
    LocalGameServer server{{"--debug-requests"}};
};

TEST_F(GoodsSellViewTest, TheTipsSellButtonSellsTheCountChosenWithinThePiecesHeld)
{
    ASSERT_TRUE(logInWithGoods(server, "seller", {{kSoldManual, 12}}));
    const int gold = serverGold();
    BagPanel2* bag = openBag(stage);
    ASSERT_NE(bag, nullptr);
    stage.tap(bagTipsButton(stage, bag, 0, "button_left"));
    stage.step(kSettleFrames);
    auto* view = topView<GoodsSellView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(sellViewText(view, "count"), "12");
    EXPECT_EQ(sellViewText(view, "sell_count"), "1") << "the one that confirming sells, before any press";
    EXPECT_EQ(sellViewText(view, "sell_price"), "5");
    EXPECT_EQ(sellViewText(view, "gain_gold"), "5");
    EXPECT_FALSE(ViewStage::widget(view, "button-1")->isTouchEnabled());
    EXPECT_TRUE(ViewStage::widget(view, "button+10")->isTouchEnabled());

    // +10 to 11 opens -10; a second +10 is past the 12 held: the limit alert, the count stays.
    tap(view, "button+10");
    EXPECT_EQ(sellViewText(view, "sell_count"), "11");
    EXPECT_TRUE(ViewStage::widget(view, "button-10")->isTouchEnabled());
    tap(view, "button+10");
    EXPECT_EQ(view->count(), 11);
    EXPECT_EQ(lastTipText(VLDirector::sharedDirector()->getRunningScene()), "At most 12 to sell");
    EXPECT_TRUE(ViewStage::widget(view, "button+10")->isTouchEnabled()) << "the alert is the only stop";
    tap(view, "button-10");
    EXPECT_EQ(view->count(), 1);
    EXPECT_FALSE(ViewStage::widget(view, "button-10")->isTouchEnabled());
    tap(view, "button_max");
    tap(view, "button-1");
    EXPECT_EQ(view->count(), 11);
    EXPECT_EQ(sellViewText(view, "gain_gold"), "55");
    stage.step(40);  // the alert fades
    stage.expectGolden("goldens/mall/goods_sell_view.png");

    // A double tap on confirm sells once.
    view->retain();
    view->onTouchButtonConfirmHandler();
    view->onTouchButtonConfirmHandler();
    EXPECT_EQ(view->getParent(), nullptr);
    view->release();
    EXPECT_TRUE(pumpUntil([] { return held(kSoldManual) == 1; }));
    EXPECT_EQ(serverGold(), gold + 11 * 5);
}

TEST_F(GoodsSellViewTest, TheTipsSplitButtonSplitsCardsIntoSoulsByTheirQuality)
{
    ASSERT_TRUE(logInWithGoods(server, "splitter", {{kSplitCard, 3}}));
    BagPanel2* bag = openBag(stage);
    ASSERT_NE(bag, nullptr);
    tapBagTab(stage, bag, kCardsTab);
    stage.tap(bagTipsButton(stage, bag, 0, "button_left"));
    stage.step(kSettleFrames);
    auto* view = topView<GeneralCardSplitView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(sellViewText(view, "output_info"), "X3");
    EXPECT_EQ(sellViewText(view, "split_count"), "1");
    EXPECT_EQ(sellViewText(view, "total_output_info"), "X3");
    EXPECT_FALSE(ViewStage::widget(view, "button+10")->isTouchEnabled()) << "three cards: no step of ten";
    tap(view, "button+1");
    tap(view, "button+1");
    EXPECT_EQ(sellViewText(view, "total_output_info"), "X9");
    tap(view, "button+1");
    EXPECT_EQ(view->count(), 3) << "past the three held";
    EXPECT_EQ(lastTipText(VLDirector::sharedDirector()->getRunningScene()), "At most 3 to split");
    stage.step(40);
    stage.expectGolden("goldens/mall/card_split_view.png");
    view->retain();
    tap(view, "button_confirm");
    EXPECT_EQ(view->getParent(), nullptr);
    view->release();
    EXPECT_TRUE(pumpUntil([] { return held(kSplitSoul) == 9; }));
    EXPECT_TRUE(pumpUntil([] { return held(kSplitCard) == 0; }));
}

// A fashion's tips (as its cells show them on a tap) sell it in the view with the fashion's own cell.
TEST_F(GoodsSellViewTest, AFashionSoldFromItsTipsShowsInAFashionCell)
{
    ASSERT_TRUE(logInWithGoods(server, "tailor", {{kSoldFashion, 1}}));
    const std::vector<pb::CharacterGoodsItemDef*> held =
        GoodsData::getInstance()->getCharacterGoodsByTemplateId(kSoldFashion, true);
    ASSERT_EQ(held.size(), 1u);
    TipsManager::showHandleableItemTips(held[0]);
    stage.step(kSettleFrames);
    auto* tips = topView<PopupTips2Layer>();
    ASSERT_NE(tips, nullptr);
    stage.tap(tips->getPopup()->button("button_left"));
    stage.step(kSettleFrames);
    auto* view = topView<GoodsSellView>();
    ASSERT_NE(view, nullptr);
    VLArray* inCell = ViewStage::widget(view, "item_cell")->getChildren();
    RoleFashionBag* fashion = nullptr;
    for (unsigned int i = 0; inCell && i < inCell->count() && !fashion; ++i) {
        fashion = dynamic_cast<RoleFashionBag*>(inCell->objectAtIndex(i));
    }
    ASSERT_NE(fashion, nullptr);
    EXPECT_EQ(fashion->itemId(), held[0]->itemid());
    EXPECT_EQ(sellViewText(view, "goods_name"), "Field coat");
    stage.expectGolden("goldens/mall/fashion_sell_view.png");
}

// The stack sold away while the view is open (the server's reply to a sale the bag sent) leaves the view
// on what it showed: its buttons read the bag by the item's id, and the server refuses the sale of a stack gone.
TEST_F(GoodsSellViewTest, AStackSoldAwayWhileTheViewIsOpenLeavesTheViewSafe)
{
    ASSERT_TRUE(logInWithGoods(server, "vanisher", {{kSoldManual, 4}}));
    BagPanel2* bag = openBag(stage);
    ASSERT_NE(bag, nullptr);
    stage.tap(bagTipsButton(stage, bag, 0, "button_left"));
    stage.step(kSettleFrames);
    auto* view = topView<GoodsSellView>();
    ASSERT_NE(view, nullptr);
    const std::string itemId = GoodsData::getInstance()->getCharacterGoodsByTemplateId(kSoldManual, true)[0]->itemid();
    GoodsProxy::getInstance()->sendSellGoodsReq(itemId, 4);
    ASSERT_TRUE(pumpUntil([] { return held(kSoldManual) == 0; }));
    ASSERT_EQ(GoodsData::getInstance()->getCharacterGoods(itemId), nullptr);
    const int gold = serverGold();

    tap(view, "button_max");
    EXPECT_EQ(view->count(), 1);
    tap(view, "button_confirm");
    stage.step(kSettleFrames);
    EXPECT_EQ(serverGold(), gold);
}

// What one piece sells for: a tenth of the gold price for permanent goods, 1 for time-limited ones.
TEST(GoodsSellViewPriceTest, PermanentGoodsSellForATenthOfTheirGoldPriceOthersForOne)
{
    struct Case {
        int validities;
        int goldPrice;
        int64_t perPiece;
    };
    for (const Case& c : {Case{4, 95, 9}, Case{4, 5, 0}, Case{1, 95, 1}, Case{7, 1000, 1}}) {
        pb::GoodsTemplateDef goods;
        goods.set_buygoodsvaliddayslimit(c.validities);
        goods.set_goldprice(c.goldPrice);
        EXPECT_EQ(GoodsSellView::goldPerPiece(goods), c.perPiece) << c.validities << "/" << c.goldPrice;
    }
}

}  // namespace
}  // namespace vela::test
