// The mall opened from the hall's button against the local game server: a
// purchase within its limit and one past it, a recharge that only the
// server's confirmation credits, and an exchange within the VIP allowance.
#include "view/mall/MallPanel.h"

#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "ViewStage.h"

#include "../../../../app/StoreGlue.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseAutoExtendScrollView.h"
#include "base/BaseTabGroup.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/DataManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/SocialNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginManager.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/PaymentProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/login.pb.h"
#include "platform/PlatformManager.h"
#include "platform/SdkWrapper.h"
#include "scene/Hall/HallScene.h"
#include "service/net/NetConnection.h"
#include "tips/AlertBox.h"
#include "view/mall/ExchangePanel.h"
#include "view/mall/GoodsCell.h"
#include "view/mall/GoodsCellPanel.h"
#include "view/mall/PaymentPanel.h"
#include "view/mall/RechargeCellPanel.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

// The shipped daily supply: three a day, 10 money each after its discount.
constexpr int kDailySupply = 401002;
constexpr int kDailySupplyPrice = 10;

std::string textOf(VLNode* view, const char* name)
{
    auto* label = dynamic_cast<ui::Label*>(ViewStage::widget(view, name));
    return label ? label->getStringValue() : "";
}

template <typename View>
View* topOf(VLScene* scene)
{
    return dynamic_cast<View*>(scene->getChildren()->lastObject());
}

class MallServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        ASSERT_TRUE(port != 0 && logInNewPlayer(port, account(), "Buyer"));
        bool stored = false;
        Watcher watcher("NetConnection_14", [&](VLObject* object) {
            pb::msg_playerInfo info;
            stored = ProxyReplies::parseReply(object, info, "msg_playerInfo");
            if (stored) {
                PlayerInfoData::getInstance()->mutableCharDef()->CopyFrom(info.char_());
            }
        });
        // The proxies and the login's handlers of the pushes, as after a login.
        DataManager::sharedDataManager()->parseAllTemplateData();
        LoginManager::getInstance();
        GoodsProxy::getInstance()->sendBatchRequest();
        PaymentProxy::getInstance()->sendBatchRequest();
        NetConnection::getInstance()->sendMessage(pb::GET_PLAYER_INFO);
        ASSERT_TRUE(stage.stepUntil([&] { return stored; }));
        EXPECT_TRUE(stage.stepUntil([&] { return !GoodsData::getInstance()->getRechargeConfigs().empty(); }));
        CPlayerProxy::getInstance()->init();
        EXPECT_TRUE(stage.stepUntil([] { return CPlayerProxy::getInstance()->getVipConfig(0) != nullptr; }));
        EXPECT_GT(PlayerInfoData::getInstance()->getExchangeGoldTimesLimit(), 0);
    }
    void TearDown() override { NetConnection::getInstance()->close(); }
    static std::string account() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    // The hall, and the mall from its button.
    MallPanel* openMall()
    {
        VLDirector::sharedDirector()->replaceScene(HallScene::scene());
        stage.stepSeconds(0.6f);  // entered, past the entry's touch block
        VLArray* layers = running()->getChildren();
        auto* hall = dynamic_cast<HallScene*>(layers && layers->count() ? layers->objectAtIndex(0) : nullptr);
        if (!hall) {
            return nullptr;
        }
        SocialNotices::kShowHallAsynchronousBlockView.post(false);
        stage.tap(ViewStage::widget(hall, "button_mall"));
        auto* mall = dynamic_cast<MallPanel*>(stage.mediator().keptView(MallRoutes::kMallPanel.name));
        stage.step(15);
        return mall && mall->getParent() ? mall : nullptr;
    }
    void tapTab(MallPanel* mall, int tag)
    {
        stage.tap(ViewStage::centreOf(mall->tabGroup()->getChildByTag(tag)));
        stage.step(2);
    }
    static GoodsCell* cellOf(MallPanel* mall, int templateId)
    {
        auto* page = dynamic_cast<GoodsCellPanel*>(mall->currentPage());
        VLArray* cells = page ? page->grid()->getAllNodes() : nullptr;
        for (unsigned int i = 0; cells && i < cells->count(); ++i) {
            auto* cell = dynamic_cast<GoodsCell*>(cells->objectAtIndex(i));
            if (cell && cell->getGoodsInfo() && cell->getGoodsInfo()->templateid() == templateId) {
                return cell;
            }
        }
        return nullptr;
    }
    // The login's replies switch scenes: the views open on the running one.
    static VLScene* running() { return VLDirector::sharedDirector()->getRunningScene(); }
    static int money() { return PlayerInfoData::getInstance()->getCharDef().money(); }

    LocalGameServer server{{"--confirm-recharges", "1.5"}};
    ViewStage stage;
};

TEST_F(MallServerTest, ABuyWithinItsLimitIsAppliedAndOnePastItRefused)
{
    MallPanel* mall = openMall();
    ASSERT_NE(mall, nullptr);
    EXPECT_EQ(mall->currentTag(), MallPanel::kProps);
    GoodsCell* cell = cellOf(mall, kDailySupply);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(textOf(cell, "text_2"), "3");
    stage.expectGolden("goldens/mall/mall_props.png");

    // Plus stops at the day's three; a double tap on confirm sends once.
    stage.tap(ViewStage::widget(cell, "button"));
    stage.step(10);
    auto* dialog = topOf<PaymentPanel>(running());
    ASSERT_NE(dialog, nullptr);
    for (int tap = 0; tap < 3; ++tap) {
        stage.tap(ViewStage::widget(dialog, "button_plus"));
    }
    EXPECT_EQ(dialog->count(), 3);
    EXPECT_EQ(textOf(dialog, "count"), "3");
    EXPECT_EQ(dialog->total(), 3 * kDailySupplyPrice);
    stage.step(30);  // the limit alert fades
    stage.expectGolden("goldens/mall/payment_panel_count.png");
    int replies = 0;
    Watcher bought("NetConnection_32", [&](VLObject*) { ++replies; });
    const int before = money();
    dialog->retain();
    dialog->onTouchButtonConfirmHandler();
    dialog->onTouchButtonConfirmHandler();
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
    // The grid's cells are made again on a refill: looked up afresh.
    ASSERT_TRUE(stage.stepUntil([&] { return textOf(cellOf(mall, kDailySupply), "text_2") == "0"; }));
    EXPECT_TRUE(stage.stepUntil([&] { return money() == before - 3 * kDailySupplyPrice; })) << money();
    stage.stepSeconds(0.5f);
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kDailySupply, true), 3);

    // None left: the buy button shows the limit box, and a purchase sent anyway is refused.
    stage.tap(ViewStage::widget(cellOf(mall, kDailySupply), "button"));
    stage.step(10);
    AlertBox* limitBox = topOf<AlertBox>(running());
    ASSERT_NE(limitBox, nullptr);
    EXPECT_EQ(topOf<PaymentPanel>(running()), nullptr);
    stage.tap(ViewStage::widget(limitBox, "button_close"));
    stage.step(10);
    PaymentProxy::getInstance()->sendBuyGoodsReq(kDailySupply, pb::PERMANENT, 1);
    ASSERT_TRUE(stage.stepUntil([&] { return replies == 2; }));
    stage.stepSeconds(0.5f);
    EXPECT_EQ(money(), before - 3 * kDailySupplyPrice);
    EXPECT_EQ(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kDailySupply, true), 3);
}

TEST_F(MallServerTest, ARechargeIsRecordedByTheStoreAndCreditedOnlyOnceTheServerConfirmsIt)
{
    SdkWrapper::getInstance()->setOperations(&SdkHelper::getInstance());
    PlatformManager::destroyInstance();  // a fresh one hears this connection's order replies
    PlatformManager::getInstance();
    const size_t paid = LocalStore::shared().payments().size();
    MallPanel* mall = openMall();
    ASSERT_NE(mall, nullptr);
    tapTab(mall, MallPanel::kRecharge);
    auto* page = dynamic_cast<RechargeCellPanel*>(mall->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->cells().empty());
    RechargeCell* first = page->cells().front();
    EXPECT_EQ(RechargeCell::amountText(*first->tier()), "60+60");
    EXPECT_TRUE(ViewStage::widget(first, "first_recharge_tips")->isVisible());

    const int before = money();
    stage.tap(ViewStage::widget(first, "button"));
    stage.step(10);
    AlertBox* box = topOf<AlertBox>(running());
    ASSERT_NE(box, nullptr);
    stage.tap(box->confirmButton());
    ASSERT_TRUE(stage.stepUntil([&] { return LocalStore::shared().payments().size() == paid + 1; }));
    EXPECT_EQ(LocalStore::shared().payments().back().amount, 6) << "a tenth of the tier's money";
    EXPECT_EQ(money(), before) << "the store's payment grants nothing";

    EXPECT_TRUE(stage.stepInRealTimeUntil([&] { return money() == before + 120; })) << money();
    EXPECT_FALSE(ViewStage::widget(first, "first_recharge_tips")->isVisible());
    EXPECT_EQ(RechargeCell::amountText(*first->tier()), "60+6");
    SdkWrapper::getInstance()->setOperations(nullptr);
}

TEST_F(MallServerTest, AnExchangeWithinTheVipAllowanceBuysGold)
{
    MallPanel* mall = openMall();
    ASSERT_NE(mall, nullptr);
    tapTab(mall, MallPanel::kExchange);
    auto* page = dynamic_cast<ExchangePanel*>(mall->currentPage());
    ASSERT_NE(page, nullptr);
    const int limit = PlayerInfoData::getInstance()->getExchangeGoldTimesLimit();
    EXPECT_EQ(textOf(page, "today_remain_times"), std::to_string(limit) + " exchanges left today");
    EXPECT_EQ(textOf(page, "money"), "10");
    const int gold = PlayerInfoData::getInstance()->getCharDef().gold();
    const int before = money();
    stage.tap(ViewStage::widget(page, "button_exchange"));
    ASSERT_TRUE(stage.stepUntil([&] { return page->recordList()->getItems()->count() > 0; }));
    EXPECT_TRUE(stage.stepUntil([&] { return money() == before - 10; }));
    EXPECT_GT(PlayerInfoData::getInstance()->getCharDef().gold(), gold);
    EXPECT_EQ(textOf(page, "today_remain_times"), std::to_string(limit - 1) + " exchanges left today");
}

// The stored record of the last exchanges: entries of another shape are skipped.
TEST(ExchangePanelTest, TheRecordKeepsOnlyEntriesOfARateAndAnAmount)
{
    using Entries = std::vector<std::pair<int, int>>;
    EXPECT_EQ(ExchangePanel::parseRecord("1,10000|2,20200"), (Entries{{1, 10000}, {2, 20200}}));
    EXPECT_EQ(ExchangePanel::parseRecord("1,10000|broken|5,1,2|10,100"), (Entries{{1, 10000}, {10, 100}}));
    EXPECT_TRUE(ExchangePanel::parseRecord("").empty());
}

}  // namespace
}  // namespace vela::test
