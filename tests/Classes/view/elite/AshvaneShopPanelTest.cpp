// The honour shop opened by the mode view's shop button, fed by the local server's offer: rows of three, one
// panel at a time, the purchase dialog in its honour mode, the refresh refused without honour, an item bought
// with honour won in matches, the free refresh's count-down.
#include "view/elite/AshvaneShopPanel.h"

#include "EliteFixtures.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseAutoExtendScrollView.h"
#include "view/elite/AshvaneModeView.h"
#include "view/elite/AshvaneShopItems.h"
#include "view/mall/PaymentPanel.h"

namespace vela::test {
namespace {

class AshvaneShopPanelTest : public EliteServerCase {
protected:
    // The mode view, opened once the server's seven shop items have come; null if they never do.
    AshvaneModeView* openModeView()
    {
        if (!pumpUntil([] { return CBattleModeProxy2::getInstance()->getHonourShopItems().size() == 7; })) {
            return nullptr;
        }
        auto* mode = dynamic_cast<AshvaneModeView*>(stage.open("AshvaneModeView"));
        stage.step(2);
        return mode;
    }
    AshvaneShopPanel* openShop(AshvaneModeView* mode)
    {
        stage.tap(ViewStage::widget(mode, "shop_btn"));
        stage.stepSeconds(0.3f);  // slid in
        return mode->shopPanel();
    }
    AshvaneShopRowItem* row(AshvaneShopPanel* shop, int index) const
    {
        return dynamic_cast<AshvaneShopRowItem*>(shop->list()->getAllNodes()->objectAtIndex(index));
    }
};

TEST_F(AshvaneShopPanelTest, TheServersSevenItemsFillThreeRowsAndATapOpensTheHonourPurchase)
{
    ASSERT_TRUE(logIn("honour-shopper", "Shopper"));
    AshvaneModeView* mode = openModeView();
    ASSERT_NE(mode, nullptr);
    AshvaneShopPanel* shop = openShop(mode);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->list()->getNodeTotalCount(), 3);
    const int perRow[] = {3, 3, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(row(shop, i)->goodsCount(), perRow[i]) << "row " << i;
    }
    EXPECT_EQ(std::string(static_cast<ui::Label*>(ViewStage::widget(shop, "Label_komoney1"))->getStringValue()), "0");
    stage.expectGolden("goldens/elite/ashvane_shop_panel.png");

    // One panel at a time.
    stage.tap(ViewStage::widget(mode, "shop_btn"));
    EXPECT_EQ(mode->shopPanel(), shop);

    AshvaneShopGoodsItem* first = row(shop, 0)->goodsItem(0);
    stage.tap(first);
    stage.step();
    auto* payment = childOf<PaymentPanel>(stage.scene());
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->mode(), PAYMENT_MODE_HONOUR);
    EXPECT_EQ(payment->total(), 20);
    payment->removeFromParent();

    // The refresh needs 20 honour: refused here without a request.
    stage.tap(ViewStage::widget(shop, "refurbish_btn"));
    stage.step();
    EXPECT_EQ(shop->list()->getNodeTotalCount(), 3);

    shop->retain();
    stage.tap(ViewStage::widget(shop, "return_btn"));
    stage.stepSeconds(0.3f);
    EXPECT_EQ(shop->getParent(), nullptr);
    shop->release();
    EXPECT_EQ(mode->shopPanel(), nullptr) << "the mode view forgets the closed shop";
    EXPECT_NE(openShop(mode), nullptr) << "and opens a new one";
}

// Honour won in four elite matches (tests/tools/elite_winner.py plays them for the account, a process of its
// own) buys an item: the purchase dialog's confirm sends it, and the server's answers mark it sold and show the
// honour it left; the refresh for honour then puts the item on sale again.
TEST_F(AshvaneShopPanelTest, HonourWonInMatchesBuysAnItemAndItsRefreshSellsItAgain)
{
    port = gamePort(server.httpPort());
    ASSERT_TRUE(port != 0 && logInAWinner(port, "honour-winner", "Winner", 4));
    ASSERT_EQ(PlayerInfoData::getInstance()->getCharDef().honourvalue(), 40);
    AshvaneModeView* mode = openModeView();
    ASSERT_NE(mode, nullptr);
    AshvaneShopPanel* shop = openShop(mode);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(ViewStage::labelText(shop, "Label_komoney1"), "40");

    // The first item: two of the goods 200101 for 20 honour.
    stage.tap(row(shop, 0)->goodsItem(0));
    stage.step();
    auto* payment = childOf<PaymentPanel>(stage.scene());
    ASSERT_NE(payment, nullptr);
    stage.stepSeconds(0.5f);
    stage.tap(ViewStage::widget(payment, "button_confirm"));
    ASSERT_TRUE(stage.stepUntil([&] { return row(shop, 0) && row(shop, 0)->goodsItem(0)->isSold(); }))
        << "the server's answer rebuilt the list with the item sold";
    EXPECT_TRUE(stage.stepUntil([shop] { return ViewStage::labelText(shop, "Label_komoney1") == "20"; }));
    EXPECT_EQ(ViewStage::labelText(mode, "Label_komoney1"), "20") << "the mode view hears the new honour too";

    // A sold item opens no purchase dialog.
    ASSERT_EQ(childOf<PaymentPanel>(stage.scene()), nullptr) << "the confirm closed the dialog";
    stage.tap(row(shop, 0)->goodsItem(0));
    stage.step();
    EXPECT_EQ(childOf<PaymentPanel>(stage.scene()), nullptr);

    // The refresh takes the last 20 honour and offers every item again.
    stage.tap(ViewStage::widget(shop, "refurbish_btn"));
    ASSERT_TRUE(stage.stepUntil([&] { return row(shop, 0) && !row(shop, 0)->goodsItem(0)->isSold(); }));
    EXPECT_TRUE(stage.stepUntil([shop] { return ViewStage::labelText(shop, "Label_komoney1") == "0"; }));
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().honourvalue(), 0);
}

TEST(AshvaneShopPanelClockTest, TheCountDownRunsToTheNextFullHour)
{
    const struct {
        int minute;
        int second;
        const char* shown;
    } cases[] = {{16, 0, "44:00"}, {16, 1, "43:59"}, {59, 59, "00:01"}, {0, 0, "60:00"}};
    for (const auto& c : cases) {
        struct tm now {};
        now.tm_hour = 10;
        now.tm_min = c.minute;
        now.tm_sec = c.second;
        EXPECT_EQ(AshvaneShopPanel::countdownText(now), c.shown) << c.minute << ":" << c.second;
    }
    EXPECT_EQ(AshvaneShopPanel::rowsOf(7), 3);
    EXPECT_EQ(AshvaneShopPanel::rowsOf(6), 2);
    EXPECT_EQ(AshvaneShopPanel::rowsOf(0), 0);
}

}  // namespace
}  // namespace vela::test
