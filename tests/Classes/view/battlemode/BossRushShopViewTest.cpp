// The boss rush's shop: its countdown, its cells and their life across a renewal.
#include "view/battlemode/BossRushShopView.h"

#include "BattleModeFixtures.h"
#include "GoodsFixtures.h"
#include "PostRecorder.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/BattleModeProxy.h"
#include "pb/battle_mode.pb.h"
#include "pb/messageId.pb.h"
#include "view/battlemode/BattleModeViewNotices.h"
#include "view/mall/PaymentPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

// The lambda handed to setClock captures nothing, so the time it returns has to live outside the
// fixture. A test lets time pass by adding seconds here; stepping the stage leaves this value
// alone.
int32_t clockAt = 0;

class BossRushShopViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The start time lies 29 minutes 45 seconds before a renewal at nine, the figure the first
        // test expects in the open shop.
        clockAt = localTime(8, 30, 15);
        TimeData::setClock([] { return clockAt; });
        CBattleModeProxy::getInstance()->init();
        shippedGoods(kManual, 2001, "Drill manual");
        shippedGoods(kSpear, CBossRushShopGoodsItem::kBargainSecondType, "Broken spear");
        PlayerInfoData::getInstance()->mutableCharDef()->set_bossrushticket(12);
    }
    // The clock is set for the whole program, so it is taken back here; otherwise a later test
    // would go on reading clockAt.
    void TearDown() override { TimeData::setClock(nullptr); }

    // Two goods named as the shipped table names them (copied here), drawn by their shipped pictures.
    static constexpr int kManual = 200101;
    static constexpr int kSpear = 401101;
    static void shippedGoods(int templateId, int secondType, const char* name)
    {
        // The template has to be added first, because the next line fetches it again by its id to
        // fill in the name and picture.
        addGoodsTemplate(templateId, secondType);
        pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(templateId);
        goods->set_name(name);
        goods->set_resource("goods_" + std::to_string(templateId));
    }

    struct Offer {
        int id;
        int templateId;
        int count;
        bool sold;
    };
    // Delivers one whole list as the server's reply. A second call stands for a renewal, since its
    // list takes the place of the first.
    static void offer(std::initializer_list<Offer> offers)
    {
        pb::msg_BossRushShopGoodsListRefurbishRes list;
        for (const Offer& o : offers) {
            pb::BossRushShopGoodsDef* goods = list.add_shopgoods();
            goods->set_goodsid(o.id);
            goods->set_goodstemplateid(o.templateId);
            goods->set_goodscount(o.count);
            // The price follows from the id, so a test can tell which offer a cell shows: offer 1
            // costs 4 tickets, offer 2 costs 8.
            goods->set_needbossrushticket(4 * o.id);
            goods->set_issell(o.sold);
        }
        deliverReply(pb::BOSS_RUSH_SHOP_GOODS_LIST_REFURBISH, list);
    }
    CBossRushShopView* open()
    {
        auto* shop = dynamic_cast<CBossRushShopView*>(stage.open("CBossRushShopView"));
        stage.step(8);
        return shop;
    }
    // Collects the cells as they stand now. Call it again after each reply, because a reply can
    // replace the cells and leave earlier pointers stale. A child of another class would show up
    // as a null entry.
    static std::vector<CBossRushShopGoodsItem*> cells(CBossRushShopView* shop)
    {
        std::vector<CBossRushShopGoodsItem*> list;
        VLArray* children = ViewStage::widget(shop, "goods_bg")->getChildren();
        // The array itself may be null when the widget has no children, and the result is then an
        // empty list.
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            list.push_back(dynamic_cast<CBossRushShopGoodsItem*>(children->objectAtIndex(i)));
        }
        return list;
    }
    // The texts of the cell's labels, name first.
    static std::vector<std::string> texts(CBossRushShopGoodsItem* cell)
    {
        std::vector<std::string> found;
        // The labels hang one level down, under the cell's first child, which is also the node
        // that grows when pressed.
        VLArray* parts = static_cast<VLNode*>(cell->getChildren()->objectAtIndex(0))->getChildren();
        for (unsigned int i = 0; i < parts->count(); ++i) {
            if (auto* label = dynamic_cast<ui::Label*>(parts->objectAtIndex(i))) {
                found.push_back(label->getStringValue());
            }
        }
        return found;
    }

    ViewStage stage;
};

TEST_F(BossRushShopViewTest, TheCountdownRunsToTheNextRenewalHour)
{
    struct Case {
        int hour, minute, second;
        const char* shown;
        int renewalHour = 9;
    };
    // At nine sharp a full day is shown, not zero. The odd hours wrap by 24 in both directions: 48
    // counts as 0, -1 as 23 and 105 as 9, so 08:00:00 with hour 105 leaves one hour.
    const Case cases[] = {
        {8, 30, 15, "00:29:45"},
        {9, 0, 0, "24:00:00"},
        {23, 59, 59, "09:00:01"},
        {9, 0, 1, "23:59:59"},
        // A settings hour outside the day still gives a countdown within one.
        {0, 30, 0, "23:30:00", 48},
        {23, 30, 0, "23:30:00", -1},
        {8, 0, 0, "01:00:00", 105},
    };
    for (const Case& c : cases) {
        const time_t at = localTime(c.hour, c.minute, c.second);
        EXPECT_EQ(CBossRushShopView::countdownText(*localtime(&at), c.renewalHour), c.shown)
            << "renewal hour " << c.renewalHour;
    }
    CBossRushShopView* shop = open();
    EXPECT_EQ(ViewStage::labelText(shop, "time_txt"), "00:29:45");
    // The clock moves five seconds while the stage runs little more than one. The expected
    // 00:29:40 therefore shows that the label is worked out from the clock at each refresh and not
    // counted down by itself.
    clockAt += 5;
    stage.stepSeconds(1.1f);
    EXPECT_EQ(ViewStage::labelText(shop, "time_txt"), "00:29:40");
}

TEST_F(BossRushShopViewTest, CellsShowNameCountPriceAndBadgeAndABoughtOneTakesTheSoldMark)
{
    // Template 999999 is never registered in SetUp. The spear has a count of 0 and the bargain
    // type, and its name is expected without any X and number behind it.
    offer({{1, kManual, 1, false}, {2, kSpear, 0, false}, {3, 999999, 1, false}});
    CBossRushShopView* shop = open();
    ASSERT_NE(shop, nullptr);
    std::vector<CBossRushShopGoodsItem*> list = cells(shop);
    // The offer of an unknown template gets no cell.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(texts(list[0]), (std::vector<std::string>{"Drill manual X1", "4"}));
    EXPECT_EQ(texts(list[1]), (std::vector<std::string>{"Broken spear", "8"}));
    EXPECT_EQ(ViewStage::labelText(shop, "ticket_txt2"), "12");

    // The recorder must be listening before the press, as the notice goes out during the tap.
    PostRecorder posts({BattleModeViewNotices::kShowPaymentPanelWithBuyBossRushMode.name});
    VLNode* background = static_cast<VLNode*>(list[0]->getChildren()->objectAtIndex(0));
    // Press and release are sent apart so that the scale can be read in between: the background
    // grows to 1.1 and is back at 1 once the finger lifts.
    stage.press(ViewStage::centreOf(list[0]));
    EXPECT_FLOAT_EQ(background->getScale(), 1.1f);
    stage.release(ViewStage::centreOf(list[0]));
    EXPECT_FLOAT_EQ(background->getScale(), 1);
    ASSERT_EQ(posts.posts.size(), 1u);
    // The notice carries the goods id, 1 for the first cell, and not its index, which would be 0.
    EXPECT_EQ(notice_slot::Slot<int>::decode(posts.posts[0].object), 1);
    // The notice opens the purchase dialog, left here (the boss-rush server test buys through it).
    stage.step(15);
    auto* dialog =
        dynamic_cast<PaymentPanel*>(VLDirector::sharedDirector()->getRunningScene()->getChildren()->lastObject());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mode(), PAYMENT_MODE_BOSS_RUSH);
    stage.tap(ViewStage::widget(dialog, "button_cancel"));

    // The dialog's purchase went through.
    pb::msg_BuyBossRushShopGoodsRes bought;
    // Cancelling the dialog bought nothing, so the reply is delivered by hand. Offer 1 costs 4 of
    // the 12 tickets, which leaves the 8 read below from ticket_txt1; the 12 stood in ticket_txt2.
    bought.set_result(pb::msg_BuyBossRushShopGoodsRes::SUCCEED);
    bought.set_goodsid(1);
    deliverReply(pb::BUY_BOSS_RUSH_SHOP_GOODS, bought);
    list = cells(shop);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0]->isSell());
    EXPECT_EQ(ViewStage::labelText(shop, "ticket_txt1"), "8");
    stage.step();
    stage.expectGolden("goldens/battlemode/boss_rush_shop.png");

    // The post of the first tap is dropped so that the check at the end sees just what the sold
    // cell does: it neither grows nor posts.
    posts.posts.clear();
    background = static_cast<VLNode*>(list[0]->getChildren()->objectAtIndex(0));
    stage.press(ViewStage::centreOf(list[0]));
    EXPECT_FLOAT_EQ(background->getScale(), 1);
    stage.release(ViewStage::centreOf(list[0]));
    EXPECT_TRUE(posts.posts.empty());
}

TEST_F(BossRushShopViewTest, ARenewalWhileOpenRebuildsTheCells)
{
    // Both offers share a template, and each still gets its own cell, so cells go by offer and not
    // by template.
    offer({{1, kManual, 1, false}, {2, kManual, 2, false}});
    CBossRushShopView* shop = open();
    ASSERT_EQ(cells(shop).size(), 2u);
    // The renewal replaces the list the cells were made from; a cell still
    // on screen reads its offer afresh.
    offer({{5, kSpear, 3, false}});
    std::vector<CBossRushShopGoodsItem*> list = cells(shop);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->goodsId(), 5);
    EXPECT_FALSE(list[0]->isSell());
    // Checked before the count is read, since a cell whose offer cannot be found would give a null
    // here.
    ASSERT_NE(list[0]->goods(), nullptr);
    EXPECT_EQ(list[0]->goods()->goodscount(), 3);
}

}  // namespace
}  // namespace vela::test
