// The mall opened from the hall's button against the local game server: a
// purchase within its limit and one past it, a recharge that only the
// server's confirmation credits, and an exchange within the VIP allowance.
#include "view/mall/MallPanel.h"

#include "../../model/proxy/GameServerSession.h"
#include "LayoutCheck.h"
#include "LocalGameServer.h"
#include "ViewStage.h"

#include "../../../../app/StoreGlue.h"
#include "../bag/BagStage.h"
#include "../bag/GoodsServerSession.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseAutoExtendScrollView.h"
#include "base/BaseButton.h"
#include "base/BaseTabGroup.h"
#include "base/ViewDepths.h"
#include "cocoa/VLArray.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "layers_scenes_transitions_nodes/VLTransition.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "mediator/ApplicationMediator.h"
#include "model/SocialNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginManager.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/PaymentProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "model/proxy/RookieGuideProxy.h"
#include "pb/exchange.pb.h"
#include "pb/goods.pb.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "pb/recharge.pb.h"
#include "platform/PlatformManager.h"
#include "platform/SdkWrapper.h"
#include "scene/Hall/HallScene.h"
#include "service/net/NetConnection.h"
#include "service/net/PbCheck.h"
#include "tips/AlertBox.h"
#include "tips/CommonAlert.h"
#include "view/activity/VipPopView.h"
#include "view/avatar/CharacterAvatarCore.h"
#include "view/common/CharacterLevelUpPopupPanel.h"
#include "view/mall/ExchangePanel.h"
#include "view/mall/FirstRechargePrizePanel.h"
#include "view/mall/GoodsCell.h"
#include "view/mall/GoodsCellPanel.h"
#include "view/mall/MallBuyTryFashionView.h"
#include "view/mall/MallNotices.h"
#include "view/mall/PaymentPanel.h"
#include "view/mall/PopupSellRubbishGoodsPanel.h"
#include "view/mall/RechargeCellPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vela::test {
namespace {

// The shipped daily supply: three a day, 10 money each after its discount.
constexpr int kDailySupply = 401002;
constexpr int kDailySupplyPrice = 10;
// The shipped fashions on sale to a boy: a cap (200 money at 80 %) and a coat (300).
constexpr int kScoutCap = 101001;
constexpr int kFieldCoat = 103001;
constexpr int kCapPrice = 160;
constexpr int kCapAndCoatPrice = kCapPrice + 300;
constexpr int kVipOneBag = 401001;     // a VIP gift bag of VIP 1, 100 money
constexpr int kLevelFiveBag = 401003;  // listed from character level 5 on
constexpr int kBrokenSpear = 401101;   // rubbish: 2 gold a piece
constexpr int kSpareManual = 200101;
constexpr int kSweepVoucherGoods = 426001;  // five in the VIP 1 bag
constexpr int kGiftsTab = 4;                // the bag's tab of gift bags

// Sets the player's gold and money by the server's debug request.
bool setFortune(int gold, int money)
{
    pb::msg_debugChangeFortune fortune;
    fortune.set_gold(gold);
    fortune.set_money(money);
    return ask(pb::DEBUG_CHANGE_FORTUNE, &fortune, pb::DEBUG_CHANGE_FORTUNE);
}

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
    explicit MallServerTest(std::vector<std::string> more = {}) : server(withOptions(std::move(more))) {}
    void SetUp() override
    {
        port = server.started() ? gamePort(server.httpPort()) : 0;
        ASSERT_TRUE(port != 0 && logInNewPlayer(port, account(), "Buyer"));
        // The login's handler of the record, made before it is asked for, takes it into the model.
        bool stored = false;
        Watcher watcher("NetConnection_14", [&](VLObject*) { stored = true; });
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
        // The login's own first scene (the interlude of a new player) comes
        // with the guide's reply, through a fade: replaced only once it is in.
        EXPECT_TRUE(stage.stepUntil([] { return RookieGuideProxy::getInstance()->isGuideInfoReceived(); }));
        stage.step(2);
        EXPECT_TRUE(stage.stepUntil(
            [] { return !dynamic_cast<VLTransitionScene*>(VLDirector::sharedDirector()->getRunningScene()); }));
        VLDirector::sharedDirector()->replaceScene(HallScene::scene());
        stage.stepSeconds(0.6f);  // entered, past the entry's touch block
        SocialNotices::kShowHallAsynchronousBlockView.post(false);
        return tapHallsMall();
    }
    // The mall from the button of the hall running.
    MallPanel* tapHallsMall()
    {
        VLArray* layers = running()->getChildren();
        auto* hall = dynamic_cast<HallScene*>(layers && layers->count() ? layers->objectAtIndex(0) : nullptr);
        if (!hall) {
            return nullptr;
        }
        stage.tap(ViewStage::widget(hall, "button_mall"));
        auto* mall = dynamic_cast<MallPanel*>(stage.mediator().keptView(MallRoutes::kMallPanel.name));
        stage.step(15);
        return mall && mall->getParent() ? mall : nullptr;
    }
    bool leaveMall(MallPanel* mall)
    {
        stage.tap(ViewStage::widget(mall->returnGroup(), BaseFullScreenPanel::kReturnButton));
        return stage.stepUntil([&] { return mall->getParent() == nullptr; });
    }
    static std::vector<std::string> withOptions(std::vector<std::string> more)
    {
        more.insert(more.begin(), {"--confirm-recharges", "1.5", "--debug-requests"});
        return more;
    }
    // Whether the page of the tab showing lists the template.
    static bool lists(MallPanel* mall, int templateId)
    {
        auto* page = dynamic_cast<GoodsCellPanel*>(mall->currentPage());
        const std::vector<pb::GoodsTemplateDef*> shown =
            page ? page->goodsList() : std::vector<pb::GoodsTemplateDef*>{};
        return std::any_of(shown.begin(), shown.end(), [templateId](const pb::GoodsTemplateDef* goods) {
            return goods->templateid() == templateId;
        });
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

    static MallFashionCell* fashionCellOf(MallPanel* mall, int templateId)
    {
        return dynamic_cast<MallFashionCell*>(cellOf(mall, templateId));
    }

    LocalGameServer server;
    ViewStage stage;
    int port = 0;
};

TEST_F(MallServerTest, ABuyWithinItsLimitIsAppliedAndOnePastItRefused)
{
    MallPanel* mall = openMall();
    ASSERT_NE(mall, nullptr);
    EXPECT_EQ(mall->currentTag(), MALL_TAB_PROPS);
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

// The validity form, opened by a fashion's buy button. The cap's table row allows seven days, thirty days and
// for good: seven days come chosen. The same goods with a row that names none of the three (the client's table
// changed for it) open with none chosen and the confirm grey, and a tap on it sends nothing; once the player
// picks thirty days the confirm takes it and the server sells the cap for its price.
TEST_F(MallServerTest, TheValidityFormConfirmsOnlyOnceAValidityIsChosen)
{
    ASSERT_TRUE(setFortune(0, 1000));
    MallPanel* mall = openMall();
    ASSERT_NE(mall, nullptr);
    tapTab(mall, MALL_TAB_FASHION);
    ASSERT_NE(fashionCellOf(mall, kScoutCap), nullptr);
    stage.tap(ViewStage::widget(fashionCellOf(mall, kScoutCap), "button"));
    stage.step(10);
    auto* dialog = topOf<PaymentPanel>(running());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getCurrentPayType(), pb::SEVEN_DAY);
    EXPECT_TRUE(dialog->validityButton(pb::SEVEN_DAY)->isToggled());
    EXPECT_TRUE(ViewStage::widget(dialog, "button_confirm")->isTouchEnabled());
    stage.tap(ViewStage::widget(dialog, "button_cancel"));
    stage.step(2);
    ASSERT_EQ(topOf<PaymentPanel>(running()), nullptr);

    pb::GoodsTemplateDef* cap = GoodsData::getInstance()->getGoodsTemplate(kScoutCap);
    ASSERT_NE(cap, nullptr);
    const int shippedMask = cap->buygoodsvaliddayslimit();
    cap->set_buygoodsvaliddayslimit(8);
    stage.tap(ViewStage::widget(fashionCellOf(mall, kScoutCap), "button"));
    stage.step(10);
    cap->set_buygoodsvaliddayslimit(shippedMask);
    dialog = topOf<PaymentPanel>(running());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getCurrentPayType(), pb::RENEW_NONE);
    ui::Widget* confirm = ViewStage::widget(dialog, "button_confirm");
    EXPECT_FALSE(confirm->isTouchEnabled());
    EXPECT_EQ(textOf(dialog, "amount"), "0 " + LanguageManager::translate("MONEY"));
    int replies = 0;
    Watcher bought("NetConnection_32", [&](VLObject*) { ++replies; });
    stage.tap(confirm);
    stage.step(2);
    EXPECT_EQ(topOf<PaymentPanel>(running()), dialog) << "the dialog stays open";

    stage.tap(ViewStage::centreOf(dialog->validityButton(pb::THIRTY_DAY)));
    stage.step();
    EXPECT_EQ(dialog->getCurrentPayType(), pb::THIRTY_DAY);
    EXPECT_FALSE(dialog->validityButton(pb::SEVEN_DAY)->isToggled());
    EXPECT_TRUE(confirm->isTouchEnabled());
    EXPECT_EQ(dialog->total(), kCapPrice);
    stage.expectGolden("goldens/mall/payment_panel_validity.png");
    stage.tap(confirm);
    ASSERT_TRUE(stage.stepUntil([&] { return replies == 1; }));
    EXPECT_TRUE(stage.stepUntil([] { return money() == 1000 - kCapPrice; })) << money();
    EXPECT_TRUE(stage.stepUntil(
        [] { return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kScoutCap, true) == 1; }));
}

// No screen offers a renewal yet: the mediator's notice stands in for the view that would post it. The
// dialog renews the owned cap for seven days, and the local server charges its price.
TEST_F(MallServerTest, TheRenewalNoticeOpensTheDialogForAnOwnedCapWhoseRenewalTheServerCharges)
{
    ASSERT_TRUE(setFortune(0, 1000));
    ASSERT_TRUE(giveGoods({{kScoutCap, 1}}));
    ASSERT_TRUE(stage.stepUntil(
        [] { return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kScoutCap, true) == 1; }));
    ASSERT_NE(openMall(), nullptr);
    MallNotices::kShowPaymentPanelWithRenewGoodsMode.post(nullptr);
    stage.step();
    EXPECT_EQ(topOf<PaymentPanel>(running()), nullptr) << "no item, no dialog";

    const pb::CharacterGoodsItemDef* cap = GoodsData::getInstance()->getCharacterGoodsByTemplateId(kScoutCap, true)[0];
    const std::string itemId = cap->itemid();
    MallNotices::kShowPaymentPanelWithRenewGoodsMode.post(cap);
    stage.step(10);
    auto* dialog = topOf<PaymentPanel>(running());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mode(), PAYMENT_MODE_RENEW);
    EXPECT_EQ(textOf(dialog, "title"), LanguageManager::translate("PAYMENT_PANEL_TITLE_RENEW"));
    EXPECT_EQ(dialog->getCurrentPayType(), pb::SEVEN_DAY);
    EXPECT_EQ(dialog->total(), kCapPrice);
    pb::msg_renewItemRes reply;
    bool answered = false;
    Watcher renewed(messageNotice(pb::RENEW_ITEM), [&](VLObject* object) {
        const std::string* body = NetConnection::bodyOf(object);
        answered = body && reply.ParseFromString(*body);
    });
    stage.tap(ViewStage::widget(dialog, "button_confirm"));
    ASSERT_TRUE(stage.stepUntil([&] { return answered; }));
    EXPECT_EQ(reply.res(), pb::msg_renewItemRes::OK);
    EXPECT_EQ(reply.itemid(), itemId);
    EXPECT_EQ(reply.validdays(), 7);
    EXPECT_TRUE(stage.stepUntil([] { return money() == 1000 - kCapPrice; })) << money();
    EXPECT_EQ(topOf<PaymentPanel>(running()), nullptr);
}

// The cap renewed to permanent, then renewed again from a bag that does not know it: the local server refuses
// the second renewal, charging nothing, and the player waiting on it is told the purchase failed.
TEST_F(MallServerTest, ARenewalTheServerRefusesSaysThePurchaseFailed)
{
    ASSERT_TRUE(setFortune(0, 1000));
    ASSERT_TRUE(giveGoods({{kScoutCap, 1}}));
    ASSERT_TRUE(stage.stepUntil(
        [] { return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kScoutCap, true) == 1; }));
    ASSERT_NE(openMall(), nullptr);
    std::vector<pb::msg_renewItemRes::ResCode> replies;
    Watcher renewed(messageNotice(pb::RENEW_ITEM), [&](VLObject* object) {
        pb::msg_renewItemRes reply;
        const std::string* body = NetConnection::bodyOf(object);
        replies.push_back(body && reply.ParseFromString(*body) ? reply.res() : pb::msg_renewItemRes::OK);
    });
    for (size_t renewal = 1; renewal <= 2; ++renewal) {
        MallNotices::kShowPaymentPanelWithRenewGoodsMode.post(
            GoodsData::getInstance()->getCharacterGoodsByTemplateId(kScoutCap, true)[0]);
        stage.step(10);
        auto* dialog = topOf<PaymentPanel>(running());
        ASSERT_NE(dialog, nullptr) << renewal;
        stage.tap(ViewStage::centreOf(dialog->validityButton(pb::PERMANENT)));
        stage.step();
        stage.tap(ViewStage::widget(dialog, "button_confirm"));
        ASSERT_TRUE(stage.stepUntil([&] { return replies.size() == renewal; })) << renewal;
        EXPECT_EQ(topOf<CommonAlert>(running()) != nullptr, renewal == 2) << "a word for the refusal alone";
    }
    EXPECT_EQ(replies, (std::vector{pb::msg_renewItemRes::OK, pb::msg_renewItemRes::FAILED}));
    const CommonAlert* told = topOf<CommonAlert>(running());
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->label()->getString(), LanguageManager::translate("GOODS_BUY_FAILED"));
    EXPECT_TRUE(stage.stepUntil([] { return money() == 1000 - kCapPrice; })) << money();
}

TEST_F(MallServerTest, ARechargeIsRecordedByTheStoreAndCreditedOnlyOnceTheServerConfirmsIt)
{
    SdkWrapper::getInstance()->setOperations(&SdkHelper::getInstance());
    PlatformManager::destroyInstance();  // a fresh one hears this connection's order replies
    PlatformManager::getInstance();
    const size_t paid = LocalStore::shared().payments().size();
    MallPanel* mall = openMall();
    ASSERT_NE(mall, nullptr);
    tapTab(mall, MALL_TAB_RECHARGE);
    auto* page = dynamic_cast<RechargeCellPanel*>(mall->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->cells().empty());
    RechargeCell* first = page->cells().front();
    EXPECT_EQ(RechargeCell::amountText(*first->tier()), "60+60");
    EXPECT_TRUE(ViewStage::widget(first, "first_recharge_tips")->isVisible());
    // The tiers in rows below the tabs, three to a row inside the list, each button taking its press.
    EXPECT_EQ(layoutFaults(stage, mall, "MallPanel"), std::vector<std::string>{});
    stage.expectGolden("goldens/mall/mall_recharge.png");

    const int before = money();
    stage.tap(ViewStage::widget(first, "button"));
    stage.step(10);
    AlertBox* box = topOf<AlertBox>(running());
    ASSERT_NE(box, nullptr);
    stage.tap(box->confirmButton());
    ASSERT_TRUE(stage.stepUntil([&] { return LocalStore::shared().payments().size() == paid + 1; }));
    EXPECT_EQ(LocalStore::shared().payments().back().amount, 6) << "a tenth of the tier's money";
    EXPECT_EQ(money(), before) << "the store's payment grants nothing";
    const CommonAlert* waiting = nullptr;
    ASSERT_TRUE(stage.stepUntil([&] { return (waiting = topOf<CommonAlert>(running())) != nullptr; }))
        << "the order waiting for the store says so";
    EXPECT_EQ(waiting->label()->getString(), LanguageManager::translate("RECHARGE_WAITING_FOR_STORE"));

    EXPECT_TRUE(stage.stepInRealTimeUntil([&] { return money() == before + 120; })) << money();
    EXPECT_FALSE(ViewStage::widget(first, "first_recharge_tips")->isVisible());
    EXPECT_EQ(RechargeCell::amountText(*first->tier()), "60+6");
    SdkWrapper::getInstance()->setOperations(nullptr);
}

// A fresh login of another account in the same run replaces the model's
// tiers while the mall keeps its pages: the recharge cells look their tiers
// up again and the fashion tab filters for the new character's gender.
TEST_F(MallServerTest, AFreshLoginOfAnotherAccountShowsTheKeptPagesForTheNewPlayer)
{
    MallPanel* mall = openMall();
    ASSERT_NE(mall, nullptr);
    tapTab(mall, MALL_TAB_FASHION);
    EXPECT_NE(fashionCellOf(mall, kFieldCoat), nullptr) << "the boy's coat";
    tapTab(mall, MALL_TAB_RECHARGE);
    auto* page = dynamic_cast<RechargeCellPanel*>(mall->currentPage());
    ASSERT_NE(page, nullptr);
    stage.tap(ViewStage::widget(mall->returnGroup(), BaseFullScreenPanel::kReturnButton));
    ASSERT_TRUE(stage.stepUntil([&] { return mall->getParent() == nullptr; }));

    NetConnection::getInstance()->close();
    stage.step();
    ASSERT_TRUE(logInNewPlayer(port, account() + "Girl", "Seller", pb::GIRL));
    ASSERT_TRUE(stage.stepUntil([] {
        return PlayerInfoData::getInstance()->getCharDef().gender() == pb::GIRL &&
               !GoodsData::getInstance()->getRechargeConfigs().empty();
    }));
    ASSERT_EQ(openMall(), mall) << "the same mall, its pages kept";
    tapTab(mall, MALL_TAB_RECHARGE);
    ASSERT_EQ(mall->currentPage(), page);
    ASSERT_FALSE(page->cells().empty());
    RechargeCell* first = page->cells().front();
    ASSERT_NE(first->tier(), nullptr);
    EXPECT_NE(textOf(first, "title").find("60+60"), std::string::npos) << textOf(first, "title");
    EXPECT_TRUE(ViewStage::widget(first, "first_recharge_tips")->isVisible());
    tapTab(mall, MALL_TAB_FASHION);
    EXPECT_NE(fashionCellOf(mall, kScoutCap), nullptr);
    EXPECT_EQ(fashionCellOf(mall, kFieldCoat), nullptr) << "no boy's coat for a girl";
}

TEST_F(MallServerTest, AnExchangeWithinTheVipAllowanceBuysGold)
{
    MallPanel* mall = openMall();
    ASSERT_NE(mall, nullptr);
    tapTab(mall, MALL_TAB_EXCHANGE);
    auto* page = dynamic_cast<ExchangePanel*>(mall->currentPage());
    ASSERT_NE(page, nullptr);
    const int limit = PlayerInfoData::getInstance()->getExchangeGoldTimesLimit();
    EXPECT_EQ(textOf(page, "today_remain_times"), std::to_string(limit) + " exchanges left today");
    EXPECT_EQ(textOf(page, "money"), "10");
    stage.expectGolden("goldens/mall/mall_exchange.png");
    const int gold = PlayerInfoData::getInstance()->getCharDef().gold();
    const int shown = std::stoi(textOf(page, "gold"));
    const int before = money();
    int rate = 0;
    Watcher exchanged(messageNotice(pb::EXCHANGE_GOLD), [&](VLObject* body) {
        pb::msg_exchangeGold reply;
        if (parseChecked(NetConnection::bodyOf(body), &reply)) {
            rate = reply.rate();
        }
    });
    stage.tap(ViewStage::widget(page, "button_exchange"));
    ASSERT_TRUE(stage.stepUntil([&] { return page->recordList()->getItems()->count() > 0; }));
    EXPECT_TRUE(stage.stepUntil([&] { return money() == before - 10; }));
    ASSERT_GT(rate, 0);
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().gold(), gold + rate * shown)
        << "the server pays what the tab showed";
    EXPECT_EQ(textOf(page, "today_remain_times"), std::to_string(limit - 1) + " exchanges left today");
}

// The VIP gift bag's cell follows the VIP level the server pushes, and its purchase the server's record; the
// bag bought opens from the bag's tips.
TEST_F(MallServerTest, AVipGiftBagIsBoughtOnceFromItsVipLevelOn)
{
    MallPanel* mall = openMall();
    ASSERT_NE(mall, nullptr);
    auto* cell = dynamic_cast<VipGiftBagCell*>(cellOf(mall, kVipOneBag));
    ASSERT_NE(cell, nullptr);
    ui::Widget* buy = ViewStage::widget(cell, "button");
    ui::Widget* sold = ViewStage::widget(cell, "sold_mark");
    EXPECT_FALSE(buy->isTouchEnabled()) << "VIP 0";
    EXPECT_FALSE(sold->isEnabled());

    // Two orders of the first tier (120 recharged) make VIP 1 once the store's side confirms them.
    for (int order = 0; order < 2; ++order) {
        pb::msg_rechargeReq recharge;
        recharge.set_productid("1");
        ASSERT_TRUE(ask(pb::RECHARGE, &recharge, pb::RECHARGE));
    }
    ASSERT_TRUE(stage.stepInRealTimeUntil([] { return PlayerInfoData::getInstance()->getCharDef().viplevel() == 1; }));
    // The new VIP level's pop-up comes over the mall: the player closes it.
    ASSERT_TRUE(stage.stepUntil([&] { return topOf<VipPopView>(running()) != nullptr; }));
    stage.tap(ViewStage::widget(topOf<VipPopView>(running()), "close_btn"));
    stage.step(2);
    ASSERT_EQ(topOf<VipPopView>(running()), nullptr);
    cell = dynamic_cast<VipGiftBagCell*>(cellOf(mall, kVipOneBag));
    ASSERT_NE(cell, nullptr);
    buy = ViewStage::widget(cell, "button");
    EXPECT_TRUE(buy->isTouchEnabled());

    stage.stepSeconds(2.5f);  // the recharges' notes fade
    stage.tap(buy);
    stage.step(10);
    auto* dialog = topOf<PaymentPanel>(running());
    ASSERT_NE(dialog, nullptr);
    stage.tap(ViewStage::widget(dialog, "button_confirm"));
    EXPECT_TRUE(stage.stepUntil(
        [] { return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kVipOneBag, true) == 1; }));
    ASSERT_TRUE(stage.stepUntil([&] {
        auto* refilled = cellOf(mall, kVipOneBag);
        return refilled && ViewStage::widget(refilled, "sold_mark")->isEnabled();
    }));
    EXPECT_FALSE(ViewStage::widget(cellOf(mall, kVipOneBag), "button")->isTouchEnabled()) << "bought once";

    // Opened from the bag's tips, the bag gives what its template holds and its red point goes out.
    ASSERT_TRUE(leaveMall(mall));
    const int gold = PlayerInfoData::getInstance()->getCharDef().gold();
    BagPanel2* bag = openBag(stage);
    ASSERT_NE(bag, nullptr);
    tapBagTab(stage, bag, kGiftsTab);
    EXPECT_TRUE(bagCellAt(bag, 0)->isRemindShown()) << "a gift bag to open";
    ui::Widget* use = bagTipsButton(stage, bag, 0, "button_right");
    ASSERT_NE(use, nullptr);
    stage.tap(use);
    EXPECT_TRUE(stage.stepUntil(
        [] { return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kVipOneBag, true) == 0; }));
    EXPECT_TRUE(stage.stepUntil(
        [] { return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kSweepVoucherGoods, true) == 5; }));
    EXPECT_TRUE(stage.stepUntil([&] { return PlayerInfoData::getInstance()->getCharDef().gold() == gold + 5000; }));
    EXPECT_FALSE(bagCellAt(bag, 0)->isUsing()) << "no gift bag is left to open";
}

TEST_F(MallServerTest, TheFashionTabTriesFashionsOnAndBuysTheTriedOnesTogether)
{
    ASSERT_TRUE(setFortune(0, kCapAndCoatPrice));
    MallPanel* mall = openMall();
    ASSERT_NE(mall, nullptr);
    tapTab(mall, MALL_TAB_FASHION);
    auto* page = dynamic_cast<MallFashionPanel*>(mall->currentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(fashionCellOf(mall, kScoutCap), nullptr);
    ASSERT_NE(fashionCellOf(mall, kFieldCoat), nullptr);
    EXPECT_FALSE(page->saveButton()->isTouchEnabled()) << "nothing tried on";

    // Dressing a fashion twice keeps it once; restore empties the list.
    for (int templateId : {kScoutCap, kScoutCap, kFieldCoat}) {
        stage.tap(fashionCellOf(mall, templateId)->dressButton());
    }
    ASSERT_EQ(page->tryOnList().size(), 2u);
    EXPECT_TRUE(page->saveButton()->isTouchEnabled());
    stage.tap(page->restoreButton());
    EXPECT_TRUE(page->tryOnList().empty());
    EXPECT_FALSE(page->saveButton()->isTouchEnabled());
    stage.tap(fashionCellOf(mall, kScoutCap)->dressButton());
    stage.tap(fashionCellOf(mall, kFieldCoat)->dressButton());
    stage.step(10);
    stage.expectGolden("goldens/mall/mall_fashion.png");

    stage.tap(page->saveButton());
    stage.step(10);
    auto* dialog = topOf<MallBuyTryFashionView>(running());
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->cells().size(), 2u);
    EXPECT_EQ(dialog->cells()[0]->getFashion()->templateid(), kScoutCap);
    EXPECT_EQ(dialog->total(), kCapAndCoatPrice);
    stage.expectGolden("goldens/mall/try_fashion_view.png");
    dialog->retain();
    stage.tap(ViewStage::widget(dialog, "button_buy"));
    dialog->onTouchButtonBuyHandler();  // a second tap sends nothing more
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
    EXPECT_TRUE(page->tryOnList().empty());
    ASSERT_TRUE(stage.stepUntil([] { return money() == 0; })) << money();
    EXPECT_TRUE(stage.stepUntil(
        [] { return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kFieldCoat, true) == 1; }));
    EXPECT_EQ(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kScoutCap, true), 1);
}

TEST_F(MallServerTest, EnteringWithRubbishOffersItsSaleWhichTheServerPaysInGold)
{
    ASSERT_TRUE(giveGoods({{kBrokenSpear, 5}, {kSpareManual, 1}}));
    ASSERT_TRUE(stage.stepUntil(
        [] { return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kBrokenSpear, true) == 5; }));
    const int gold = PlayerInfoData::getInstance()->getCharDef().gold();
    MallPanel* mall = openMall();
    ASSERT_NE(mall, nullptr);
    auto* sale = topOf<PopupSellRubbishGoodsPanel>(running());
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->totalGold(), 5 * 2);
    EXPECT_EQ(sale->list()->getChildrenCount(), 1u);
    EXPECT_EQ(topOf<FirstRechargePrizePanel>(running()), nullptr);
    stage.step(10);
    stage.expectGolden("goldens/mall/sell_rubbish_panel.png");
    EXPECT_EQ(layoutFaults(stage, sale, "PopupSellRubbishGoodsPanel"), std::vector<std::string>{}) << "its row in it";
    stage.tap(ViewStage::widget(sale, "button_sell"));
    ASSERT_TRUE(stage.stepUntil([&] { return sale->getParent() == nullptr; }));
    EXPECT_NE(topOf<AlertBox>(running()), nullptr) << "the gold gained";
    EXPECT_TRUE(stage.stepUntil([&] { return PlayerInfoData::getInstance()->getCharDef().gold() == gold + 10; }));
    EXPECT_EQ(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kSpareManual, true), 1);
}

TEST_F(MallServerTest, ReenteringOnTheExchangeTabAdvertisesTheFirstRechargeWhichLeadsToTheRechargeTab)
{
    MallPanel* mall = openMall();
    ASSERT_NE(mall, nullptr);
    EXPECT_EQ(topOf<FirstRechargePrizePanel>(running()), nullptr) << "entered on the props tab";
    tapTab(mall, MALL_TAB_EXCHANGE);
    stage.tap(ViewStage::widget(mall->returnGroup(), BaseFullScreenPanel::kReturnButton));
    ASSERT_TRUE(stage.stepUntil([&] { return mall->getParent() == nullptr; })) << "gone after its black-out";
    ManagerNotices::kShowMallPanel.post(MALL_TAB_KEEP);
    stage.step(15);
    auto* advert = topOf<FirstRechargePrizePanel>(running());
    ASSERT_NE(advert, nullptr);
    EXPECT_EQ(advert->mode(), FirstRechargePrizePanel::kRecharge);
    stage.expectGolden("goldens/mall/first_recharge_prize_panel.png");
    advert->retain();
    stage.tap(ViewStage::widget(advert, "button"));
    stage.step(2);
    EXPECT_EQ(advert->getParent(), nullptr);
    advert->release();
    EXPECT_EQ(mall->currentTag(), MALL_TAB_RECHARGE);
}

// A character of level 4, 5 experience short of level 5, wins section 1-1
// (10 experience) between two openings of the mall: the server's level
// reply reaches the client, and the second opening lists the level 5 bag.
class MallLevelUpTest : public MallServerTest {
protected:
    MallLevelUpTest() : MallServerTest({"--new-character-level", "4", "--new-character-exp", "395"}) {}
};

TEST_F(MallLevelUpTest, ALevelGiftBagIsListedFromTheOpeningAfterTheLevelIsReached)
{
    MallPanel* mall = openMall();
    ASSERT_NE(mall, nullptr);
    EXPECT_TRUE(lists(mall, kDailySupply));
    EXPECT_FALSE(lists(mall, kLevelFiveBag)) << "level 4";
    ASSERT_TRUE(leaveMall(mall));

    pb::msg_StartBattleReq section = startOf(pb::STORY);
    section.set_chapter(1);
    section.set_section(1);
    ASSERT_TRUE(fightAlone(section, pb::WIN, 1, 3, server.timePasses()));
    ASSERT_TRUE(stage.stepUntil([] { return PlayerInfoData::getInstance()->getCharDef().level() == 5; }));
    // The level-up pop-up over the hall, closed by its button.
    CharacterLevelUpPopupPanel* levelUp = nullptr;
    ASSERT_TRUE(stage.stepUntil([&] { return (levelUp = topOf<CharacterLevelUpPopupPanel>(running())) != nullptr; }));
    stage.step(15);
    stage.tap(ViewStage::widget(levelUp, "button_close"));
    ASSERT_TRUE(stage.stepUntil([&] { return topOf<CharacterLevelUpPopupPanel>(running()) == nullptr; }));

    ASSERT_EQ(tapHallsMall(), mall);
    EXPECT_TRUE(lists(mall, kLevelFiveBag)) << "level 5, on the kept page";
    EXPECT_TRUE(lists(mall, kDailySupply));
}

// The mode shops' purchases take the count form: the arena's count up to the
// points held, its bundle and the honour shop's fixed; the honour price is
// held against the honour, and the server checks it again.
TEST_F(MallServerTest, TheShopModesCountInTheCountFormAndTheHonourPriceMeetsTheHonourHeld)
{
    // A cap of three validities: the shop modes show a count whatever the validities.
    pb::GoodsTemplateDef* cap = GoodsData::getInstance()->getGoodsTemplate(kScoutCap);
    ASSERT_NE(cap, nullptr);
    // Over the mall, as a shop opens them.
    ASSERT_NE(openMall(), nullptr);
    pb::CharDef* player = PlayerInfoData::getInstance()->mutableCharDef();
    player->set_ranksportsexp(100);
    auto open = [&](PaymentPanel* dialog) {
        running()->addChild(dialog, ViewDepths::kPopup.zOrder);
        stage.step(10);
        return dialog;
    };

    PaymentPanel* arena = open(PaymentPanel::createWithBuyRankSprotsMode(5, 30, cap, 0));
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(textOf(arena, "count"), "1");
    for (int tap = 0; tap < 3; ++tap) {
        stage.tap(ViewStage::widget(arena, "button_plus"));
    }
    EXPECT_EQ(arena->count(), 3) << "a fourth is past the 100 points";
    EXPECT_EQ(textOf(arena, "amount"), "90 " + LanguageManager::translate("RANK_SPORTS_EXP"));
    arena->close();

    struct Fixed {
        PaymentPanelMode mode;
        const char* count;
        int64_t total;
    };
    for (const Fixed& c : {Fixed{PAYMENT_MODE_RANK_SPORTS_BUNDLE, "5", 40}, Fixed{PAYMENT_MODE_HONOUR, "2", 20}}) {
        PaymentPanel* dialog =
            open(c.mode == PAYMENT_MODE_HONOUR ? PaymentPanel::createWithBuyAshvaneMode(1, 20, cap, 2)
                                               : PaymentPanel::createWithBuyRankSprotsMode(6, 40, cap, 5));
        EXPECT_EQ(dialog->mode(), c.mode);
        EXPECT_EQ(textOf(dialog, "count"), c.count);
        EXPECT_EQ(dialog->total(), c.total);
        EXPECT_FALSE(ViewStage::widget(dialog, "button_plus")->isTouchEnabled());
        stage.tap(ViewStage::widget(dialog, "button_plus"));
        EXPECT_EQ(textOf(dialog, "count"), c.count);
        dialog->close();
    }
    EXPECT_EQ(PaymentPanel::createWithBuyBossRushMode(nullptr), nullptr);

    // No honour held: the shortage shown and nothing sent. Honour the server does not know of: its refusal,
    // and none of shop item 1 (two manuals) given.
    int replies = 0;
    const std::string reply = messageNotice(pb::BUY_HONOUR_SHOP_ITEM);
    Watcher bought(reply.c_str(), [&](VLObject*) { ++replies; });
    PaymentPanel* honour = open(PaymentPanel::createWithBuyAshvaneMode(1, 20, cap, 2));
    EXPECT_EQ(textOf(honour, "amount"), "20 " + LanguageManager::translate("ELITE_HONOUR"));
    stage.tap(ViewStage::widget(honour, "button_confirm"));
    EXPECT_EQ(honour->getParent(), nullptr);
    stage.stepSeconds(0.5f);
    EXPECT_EQ(replies, 0);
    player->set_money(0);
    player->set_honourvalue(50);
    honour = open(PaymentPanel::createWithBuyAshvaneMode(1, 20, cap, 2));
    stage.tap(ViewStage::widget(honour, "button_confirm"));
    ASSERT_TRUE(stage.stepUntil([&] { return replies == 1; })) << "money does not stand in for honour";
    stage.stepSeconds(0.5f);
    EXPECT_EQ(GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(kSpareManual, true), 0);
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
