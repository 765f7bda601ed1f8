// The card shop against the local game server, opened by the hall's
// card-shop button: a free one-draw when its timer allows and refused
// before, a ten-draw, and the draw's result shown from the server's reply.
#include "view/mall/CardShopPanel.h"

#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "VLDirector.h"
#include "base/BaseItemCell.h"
#include "cocoa/VLArray.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/CacheManager.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "model/PopupNotices.h"
#include "model/SocialNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginManager.h"
#include "model/proxy/DrawCardProxy.h"
#include "model/proxy/GeneralProxy2.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/PVEProxy.h"
#include "pb/draw_card.pb.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "platform/PostLogManager.h"
#include "scene/Hall/HallScene.h"
#include "scene/Interlude/InterludeAnimationScene.h"
#include "service/net/NetConnection.h"
#include "support/user_default/VLUserDefault.h"
#include "tips/AlertBox.h"
#include "view/guide/RookieGuide.h"
#include "view/mall/CardBoxCoverView.h"
#include "view/mall/CardBoxView.h"
#include "view/mall/DrawCardEffectView.h"
#include "view/mall/DropItemCell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

VLScene* running()
{
    return VLDirector::sharedDirector()->getRunningScene();
}

template <typename View>
View* topOf()
{
    VLArray* children = running()->getChildren();
    for (int at = children ? static_cast<int>(children->count()) - 1 : -1; at >= 0; --at) {
        if (auto* view = dynamic_cast<View*>(children->objectAtIndex(at))) {
            return view;
        }
    }
    return nullptr;
}

// The last view of the name on the running scene, or null.
NamedView* topNamed(const char* name)
{
    VLArray* children = running()->getChildren();
    for (int at = children ? static_cast<int>(children->count()) - 1 : -1; at >= 0; --at) {
        auto* view = dynamic_cast<NamedView*>(children->objectAtIndex(at));
        if (view && std::string(view->viewName()) == name) {
            return view;
        }
    }
    return nullptr;
}

// A result over the shop after a free draw: the soldier box's count-down to the next one shows through the
// dim, its digits counting the wall clock's seconds.
constexpr GoldenTolerance kCountdownShows{2, 8};

class CardShopServerTest : public ::testing::Test {
protected:
    // A seeded draw: the pictures show the same cards on each run. The hall's card-shop button opens the shop
    // once the first story section is passed.
    CardShopServerTest() : server({"--draw-seed", "7", "--new-character-passes", "1", "--debug-requests"}) {}

    void SetUp() override
    {
        // A new character's client plays the interlude's opening part, which starts the first story battle; an
        // earlier case of this process left the flag at the second part, which draws another picture below.
        InterludeAnimationScene::isFirstTimePlayOver = false;
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        ASSERT_TRUE(port != 0 &&
                    logInNewPlayer(port, ::testing::UnitTest::GetInstance()->current_test_info()->name(), "Drawer"));
        // The login's handler of the record, made before it is asked for, takes it into the model.
        bool stored = false;
        Watcher watcher("NetConnection_14", [&](VLObject*) { stored = true; });
        bool passes = false;
        Watcher passRecords(messageNotice(pb::PVE_PASS_RECORDS), [&](VLObject*) { passes = true; });
        DataManager::sharedDataManager()->parseAllTemplateData();
        LoginManager::getInstance();
        GoodsProxy::getInstance()->sendBatchRequest();
        // The generals, as the login asks for them: a draw's activation comes to their handler.
        GeneralProxy2::getInstance()->sendGetCharGenerals();
        DrawCardProxy::getInstance()->clearPlayerState();
        DrawCardProxy::getInstance()->sendBatchRequest();
        PVEProxy::getInstance()->init();
        NetConnection::getInstance()->sendMessage(pb::GET_PLAYER_INFO);
        ASSERT_TRUE(stage.stepUntil([&] { return stored && passes; }));
        // The record's handler preloads the new general's show's armature.
        ASSERT_TRUE(stage.stepInRealTimeUntil(
            [] { return CacheManager::getInstance()->getCacheAim(CacheManager::kPreloadedName) != nullptr; }));
        // The interlude's opening part then starts the first story battle, which a new character without a
        // line-up cannot build: its refusal is closed and its dim left to fade before the shop opens, so that
        // no alert comes over the shop at a moment of the machine's choosing.
        AlertBox* refusal = nullptr;
        ASSERT_TRUE(stage.stepUntil([&] { return (refusal = topOf<AlertBox>()) != nullptr; }));
        stage.stepSeconds(1);  // past its coming in
        stage.tap(ViewStage::widget(refusal, "button_close"));
        ASSERT_TRUE(stage.stepUntil([&] { return topOf<AlertBox>() == nullptr; }));
        stage.stepSeconds(1);
    }
    void TearDown() override
    {
        NetConnection::getInstance()->close();
        InterludeAnimationScene::isFirstTimePlayOver = false;
        CacheManager::destroyInstance();
    }

    // The hall, and the card shop from its button.
    CardShopPanel* openShop()
    {
        VLDirector::sharedDirector()->replaceScene(HallScene::scene());
        stage.stepSeconds(0.6f);  // entered, past the entry's touch block
        SocialNotices::kShowHallAsynchronousBlockView.post(false);
        auto* hall = topOf<HallScene>();
        if (!hall) {
            return nullptr;
        }
        stage.tap(ViewStage::widget(hall, "button_card_shop"));
        stage.step(15);
        return topOf<CardShopPanel>();
    }
    // The result of the draw the tap sent, once its cards and buttons are shown.
    DrawCardEffectView* resultOf(size_t cards)
    {
        DrawCardEffectView* result = nullptr;
        if (!stage.stepUntil([&] { return (result = topOf<DrawCardEffectView>()) != nullptr; })) {
            return nullptr;
        }
        stage.stepSeconds(DrawCardEffectView::kBoxSeconds + cards * DrawCardEffectView::kCardInterval + 1);
        return result->cells().size() == cards ? result : nullptr;
    }
    // A tap on the box's cover button, and the cover slid open.
    void openCover(CardBoxView* box)
    {
        stage.tap(box->cover()->button());
        stage.stepSeconds(CardBoxCoverView::kSlideSeconds + 0.1f);
    }
    static int gold() { return PlayerInfoData::getInstance()->getCharDef().gold(); }
    LocalGameServer server;
    ViewStage stage;
};

TEST_F(CardShopServerTest, AFreeDrawWhenTheTimerAllowsAndRefusedBeforeThenTheResultsButtons)
{
    CardShopPanel* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_LE(shop->soldierBox()->countdownSeconds(), 0) << "the first one-draw is free";
    EXPECT_TRUE(shop->soldierBox()->cover()->isReminderShown()) << "its red dot";
    EXPECT_TRUE(shop->generalBox()->cover()->isReminderShown());
    stage.expectGolden("goldens/mall/card_shop.png");

    openCover(shop->soldierBox());
    EXPECT_TRUE(shop->soldierBox()->cover()->isOpened());
    stage.tap(ViewStage::widget(shop->soldierBox(), "button_one"));
    DrawCardEffectView* result = resultOf(1);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->revealed(), 1);
    EXPECT_TRUE(ViewStage::widget(result, "button_3")->isEnabled());
    stage.expectGolden("goldens/mall/draw_result_one.png", kCountdownShows);
    EXPECT_EQ(gold(), kNewCharacterGold) << "free";
    const int inBag = static_cast<int>(GoodsData::getInstance()->getCharacterGoodsList().size());
    EXPECT_GE(inBag, 1);

    // Collected; the next one-draw waits for the timer and costs 10000 gold, which a new character lacks.
    stage.tap(ViewStage::widget(result, "button_3"));
    EXPECT_EQ(result->getParent(), nullptr);
    ASSERT_TRUE(stage.stepUntil([&] { return shop->soldierBox()->countdownSeconds() > 0; }));
    EXPECT_FALSE(shop->soldierBox()->cover()->isReminderShown()) << "the next free draw is not due";
    stage.expectGolden("goldens/mall/card_shop_opened.png", kCountdownShows);
    stage.stepSeconds(CardBoxView::kButtonPause);
    stage.tap(ViewStage::widget(shop->soldierBox(), "button_one"));
    stage.stepSeconds(1);
    EXPECT_EQ(topOf<DrawCardEffectView>(), nullptr) << "nothing sent";
    EXPECT_TRUE(DrawCardProxy::getInstance()->canDraw);
    auto* shortage = topOf<AlertBox>();
    ASSERT_NE(shortage, nullptr) << "the gold shortage shown";
    stage.tap(ViewStage::widget(shortage, "button_close"));
    stage.step(10);

    // The guide's steps: one box's cover opened and the other's shut, the buttons paused, the shop closed.
    RookieGuide* guide = RookieGuide::getInstance();
    guide->executeAction("PostNotification", "PAYMENT_LINK_GENERAL");
    stage.stepSeconds(CardBoxCoverView::kSlideSeconds + 0.1f);
    EXPECT_FALSE(shop->soldierBox()->cover()->isOpened());
    EXPECT_TRUE(shop->generalBox()->cover()->isOpened());
    guide->executeAction("PostNotification", "PAYMENT_LINK_SOLDIER");
    stage.stepSeconds(CardBoxCoverView::kSlideSeconds + 0.1f);
    EXPECT_TRUE(shop->soldierBox()->cover()->isOpened());
    EXPECT_FALSE(shop->generalBox()->cover()->isOpened());
    guide->executeAction("PostNotification", "DELAY_ENABLE_BUTTON");
    stage.tap(ViewStage::widget(shop->soldierBox(), "button_one"));
    stage.step(10);
    EXPECT_EQ(topOf<AlertBox>(), nullptr) << "the paused button takes no touch";
    shop->retain();
    guide->executeAction("PostNotification", "HIDE_DRAW_CARD_SHOP_VIEW");
    EXPECT_TRUE(stage.stepUntil([&] { return shop->getParent() == nullptr; }));
    shop->release();
    shop = openShop();
    ASSERT_NE(shop, nullptr);

    // The return button answers over the panel's background and leaves after the black-out.
    shop->retain();
    stage.tap(ViewStage::widget(shop->returnGroup(), BaseFullScreenPanel::kReturnButton));
    EXPECT_TRUE(stage.stepUntil([&] { return shop->getParent() == nullptr; }));
    shop->release();
}

// Entering the shop after the hall's point sends the report server (the local server's) one funnel report of
// point 14, on entering; entering again sends none, as a report that follows shows.
TEST_F(CardShopServerTest, EnteringTheShopReportsItsFunnelPointOnce)
{
    ConfigHost& host = ConfigManager::getInstance()->host();
    const std::string configured = host.reportUrl();
    host.setReportUrl("http://127.0.0.1:" + std::to_string(server.httpPort()));
    VLUserDefault* settings = VLUserDefault::sharedUserDefault();
    constexpr int kHallPoint = 9;
    settings->setIntegerForKey(PostLogManager::kRemainPointKey, kHallPoint);
    const std::vector<std::string> before = server.funnelPoints();
    const std::string shopPoint = std::to_string(CardShopPanel::kFunnelPoint);
    const bool opened = openShop() != nullptr;
    const bool reported = stage.stepUntil([&] { return !server.funnelPoints().empty(); });
    // The client's reports go out one after another: one sent after the second entry arrives after anything
    // that entry sent.
    const bool openedAgain = openShop() != nullptr;
    PostLogManager::getInstance()->reportLog("10", "after");
    const bool followed = stage.stepUntil([&] { return server.funnelPoints().size() >= 2; });
    host.setReportUrl(configured);
    ASSERT_TRUE(opened && openedAgain);
    EXPECT_EQ(before, std::vector<std::string>()) << "nothing before the shop is entered";
    ASSERT_TRUE(reported && followed);
    EXPECT_EQ(server.funnelPoints(), (std::vector<std::string>{shopPoint, "after"}));
    EXPECT_EQ(settings->getIntegerForKey(PostLogManager::kRemainPointKey, 0), CardShopPanel::kFunnelPoint);
}

TEST_F(CardShopServerTest, ATenDrawShowsTenCardsInTwoRowsAndADoubleTapSendsOnce)
{
    // A free one-draw, then ten from its result's ten-draw button once the player holds the 90000 gold.
    CardShopPanel* shop = openShop();
    ASSERT_NE(shop, nullptr);
    openCover(shop->soldierBox());
    int replies = 0;
    Watcher drawn("NetConnection_20122", [&](VLObject*) { ++replies; });
    shop->onTouchOneHandler(shop->soldierBox());
    shop->onTouchOneHandler(shop->soldierBox());
    DrawCardEffectView* first = resultOf(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(replies, 1) << "the second touch came while the draw awaited its reply";
    // The result's ten-draw button draws again: ten cards from the server, once the player has the gold.
    pb::msg_debugChangeFortune fortune;
    fortune.set_gold(CardShopPanel::kNormalTen);
    ASSERT_TRUE(ask(pb::DEBUG_CHANGE_FORTUNE, &fortune, pb::DEBUG_CHANGE_FORTUNE));
    ASSERT_TRUE(stage.stepUntil([] { return gold() == CardShopPanel::kNormalTen; }));
    stage.tap(ViewStage::widget(first, "button_1"));
    stage.tap(ViewStage::widget(first, "button_1"));
    EXPECT_EQ(first->getParent(), nullptr);
    DrawCardEffectView* result = resultOf(10);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->revealed(), 10);
    EXPECT_GT(result->cells()[0]->getPositionY(), result->cells()[5]->getPositionY()) << "the upper row first";
    stage.expectGolden("goldens/mall/draw_result_ten.png", kCountdownShows);
    EXPECT_EQ(result->prizeTips(), nullptr) << "the soldier box promises no best card";
    stage.tap(ViewStage::widget(result, "button_3"));
    EXPECT_EQ(replies, 2) << "the second tap came after the result closed";
    EXPECT_EQ(gold(), 0);

    // A result of three cards, which no draw gives, still ends in the buttons; a card not shown as goods
    // shows its count in the card digits.
    std::vector<CardInfoStruct> cards(3);
    for (CardInfoStruct& card : cards) {
        card.templateId = 200101;
        card.count = 2;
        card.showAsItemCell = true;
    }
    cards[0].showAsItemCell = false;
    const PopupNotices::CardDraw three{true, cards};
    PopupNotices::kShowDrawCardEffect.post(&three);
    result = resultOf(3);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(ViewStage::widget(result, "button_3")->isEnabled()) << "three cards still end in the buttons";
    EXPECT_STREQ(result->cells()[0]->countLabel()->getStringValue(), "2");
    EXPECT_STREQ(result->cells()[1]->countLabel()->getStringValue(), "") << "its goods cell counts it";
}

// The general box's free first draw brings ten souls of a general the new player lacks: the result waits for
// that general's show, whose button closes it without leaving for the general's panel, and then shows the
// souls' card and the buttons. Its ten again, confirmed after a touch beside the confirm box, draws ten.
TEST_F(CardShopServerTest, ADrawThatCompletesANewGeneralShowsItBeforeItsCardThenTenAgain)
{
    CardShopPanel* shop = openShop();
    ASSERT_NE(shop, nullptr);
    int infoPanels = 0;
    Watcher info("ShowGeneralInfoPanel", [&](VLObject*) { ++infoPanels; });
    ASSERT_TRUE(shop->generalBox()->cover()->button()->isVisible()) << "the passed section opens the box";
    openCover(shop->generalBox());
    const size_t generalsBefore = GeneralData2::getInstance()->getCharacterGeneralList().size();
    stage.tap(ViewStage::widget(shop->generalBox(), "button_one"));
    DrawCardEffectView* result = nullptr;
    ASSERT_TRUE(stage.stepUntil([&] { return (result = topOf<DrawCardEffectView>()) != nullptr; }));
    ASSERT_TRUE(stage.stepUntil([&] { return result->isWaitingForGeneral(); }));
    EXPECT_EQ(result->revealed(), 0);
    NamedView* show = nullptr;
    ASSERT_TRUE(stage.stepUntil([&] { return (show = topNamed("GeneralActivatedPanel")) != nullptr; }));
    ui::Widget* exit = ViewStage::widget(dynamic_cast<VLNode*>(show), "exit_btn");
    ASSERT_TRUE(stage.stepUntil([exit] { return exit->isEnabled(); })) << "once the armature brings it in";
    // The draw activated the general on the server, which said so: a general gained now, without the mark of
    // one held before.
    EXPECT_EQ(GeneralData2::getInstance()->getCharacterGeneralList().size(), generalsBefore + 1);
    EXPECT_FALSE(ViewStage::widget(dynamic_cast<VLNode*>(show), "have_general_image")->isVisible());
    stage.step(20);
    stage.tap(exit);
    stage.step(2);
    EXPECT_EQ(topNamed("GeneralActivatedPanel"), nullptr);
    EXPECT_FALSE(result->isWaitingForGeneral());
    stage.stepSeconds(DrawCardEffectView::kCardInterval + 1);
    EXPECT_EQ(result->revealed(), 1);
    EXPECT_TRUE(ViewStage::widget(result, "button_3")->isEnabled());
    EXPECT_EQ(result->prizeTips(), nullptr) << "a single card has no such line";
    EXPECT_EQ(infoPanels, 0);

    // Ten again asks first; a touch outside the box's panel leaves it open, and its confirm then draws ten.
    pb::msg_debugChangeFortune fortune;
    fortune.set_money(CardShopPanel::kAdvancedTen);
    ASSERT_TRUE(ask(pb::DEBUG_CHANGE_FORTUNE, &fortune, pb::DEBUG_CHANGE_FORTUNE));
    ASSERT_TRUE(stage.stepUntil(
        [] { return PlayerInfoData::getInstance()->getCharDef().money() == CardShopPanel::kAdvancedTen; }));
    stage.tap(ViewStage::widget(result, "button_1"));
    AlertBox* box = nullptr;
    ASSERT_TRUE(stage.stepUntil([&] { return (box = topOf<AlertBox>()) != nullptr; }));
    EXPECT_EQ(result->getParent(), nullptr);
    stage.stepSeconds(1);  // past its coming in
    stage.tap(VLPoint(10, 10));
    stage.step(2);
    ASSERT_EQ(topOf<AlertBox>(), box) << "still open";
    stage.tap(box->confirmButton());
    ASSERT_TRUE(stage.stepUntil([] { return PlayerInfoData::getInstance()->getCharDef().money() == 0; }));
    // Its general's show, when a card completes one, closes by itself. Its souls complete the general of the
    // first draw, held since: the server's reply to the ten says so, and the show carries the mark of a general
    // held before rather than the first draw's news.
    DrawCardEffectView* ten = nullptr;
    ASSERT_TRUE(stage.stepUntil([&] { return (ten = topOf<DrawCardEffectView>()) != nullptr; }));
    NamedView* again = nullptr;
    ASSERT_TRUE(stage.stepUntil([&] { return (again = topNamed("GeneralActivatedPanel")) != nullptr; }));
    ui::Widget* againExit = ViewStage::widget(dynamic_cast<VLNode*>(again), "exit_btn");
    ASSERT_TRUE(stage.stepUntil([againExit] { return againExit->isEnabled(); }));
    EXPECT_TRUE(ViewStage::widget(dynamic_cast<VLNode*>(again), "have_general_image")->isVisible());
    ASSERT_TRUE(stage.stepUntil([&] { return ViewStage::widget(ten, "button_3")->isEnabled(); }));
    EXPECT_EQ(ten->revealed(), 10);
    ASSERT_NE(ten->prizeTips(), nullptr) << "the general box's ten hold one of its best";
    EXPECT_EQ(std::string(ten->prizeTips()->getStringValue()),
              LanguageManager::translate(DrawCardEffectView::kPrizeTipsKey));
}

// The show of the drawn general left untouched closes at its armature's end: the result's reveal goes on
// just as after its button, and no general's panel opens.
TEST_F(CardShopServerTest, AGeneralsShowThatEndsByItselfLetsTheRevealGoOn)
{
    CardShopPanel* shop = openShop();
    ASSERT_NE(shop, nullptr);
    int infoPanels = 0;
    Watcher info("ShowGeneralInfoPanel", [&](VLObject*) { ++infoPanels; });
    openCover(shop->generalBox());
    stage.tap(ViewStage::widget(shop->generalBox(), "button_one"));
    DrawCardEffectView* result = nullptr;
    ASSERT_TRUE(stage.stepUntil([&] { return (result = topOf<DrawCardEffectView>()) != nullptr; }));
    ASSERT_TRUE(stage.stepUntil([&] { return result->isWaitingForGeneral(); }));
    ASSERT_TRUE(stage.stepUntil([] { return topNamed("GeneralActivatedPanel") != nullptr; }));
    ASSERT_TRUE(stage.stepUntil([] { return topNamed("GeneralActivatedPanel") == nullptr; }));
    EXPECT_FALSE(result->isWaitingForGeneral());
    stage.stepSeconds(DrawCardEffectView::kCardInterval + 1);
    EXPECT_EQ(result->revealed(), 1);
    EXPECT_TRUE(ViewStage::widget(result, "button_3")->isEnabled());
    EXPECT_EQ(infoPanels, 0);
}

// The free one-draws by the record the server sends: the timers, the soldier box's five a day, and a day's
// count past five (bad data) that must not read as a free draw.
TEST(CardShopFreeDrawTest, TheRecordsTimersAndTheDaysCountDecideTheFreeDraw)
{
    constexpr int64_t kNow = 1000000;
    struct Case {
        bool advanced;
        int64_t sinceLast;
        int freeToday;
        bool free;
    };
    for (const Case& c :
         {Case{false, CardShopPanel::kNormalFreeWait, 4, true},
          Case{false, CardShopPanel::kNormalFreeWait - 1, 0, false},
          Case{false, CardShopPanel::kNormalFreeWait, 5, false}, Case{false, CardShopPanel::kNormalFreeWait, 6, false},
          Case{true, CardShopPanel::kAdvancedFreeWait, 9, true},
          Case{true, CardShopPanel::kAdvancedFreeWait - 1, 0, false}}) {
        pb::DrawCardRecord record;
        record.set_lastfreetimenormalmode(kNow - c.sinceLast);
        record.set_lastfreetimeadvancedmode(kNow - c.sinceLast);
        record.set_todayfreetimesnormalmode(c.freeToday);
        EXPECT_EQ(CardShopPanel::isFreeDraw(c.advanced, record, kNow), c.free)
            << c.advanced << " " << c.sinceLast << " " << c.freeToday;
    }
}

// A closed cover takes the tap meant for the draw button below; its button slides it open and shut, one
// step a tap; a locked box hides the button behind the lock's tips.
TEST(CardBoxCoverTest, TheCoverHidesTheDrawButtonsUntilItsButtonOpensIt)
{
    ViewStage stage;
    CardBoxView* box = CardBoxView::create();
    ASSERT_NE(box, nullptr);
    int ones = 0;
    box->addTouchEventListener([&](CardBoxView*) { ++ones; }, nullptr);
    stage.scene()->addChild(box);
    stage.step();
    CardBoxCoverView* cover = box->cover();
    ui::Widget* one = ViewStage::widget(box, "button_one");
    stage.tap(one);
    EXPECT_EQ(ones, 0) << "covered";
    stage.expectGolden("goldens/mall/card_box_covered.png");

    const float top = cover->topCover()->getPositionY();
    stage.tap(cover->button());
    stage.stepSeconds(CardBoxCoverView::kSlideSeconds + 0.1f);
    EXPECT_TRUE(cover->isOpened());
    EXPECT_FLOAT_EQ(cover->topCover()->getPositionY(), top + CardBoxCoverView::kTopSlide);
    cover->openCover(true);
    stage.stepSeconds(CardBoxCoverView::kSlideSeconds + 0.1f);
    EXPECT_FLOAT_EQ(cover->topCover()->getPositionY(), top + CardBoxCoverView::kTopSlide) << "already open";
    stage.tap(one);
    EXPECT_EQ(ones, 1);
    stage.tap(cover->button());
    stage.stepSeconds(CardBoxCoverView::kSlideSeconds + 0.1f);
    EXPECT_FALSE(cover->isOpened());
    EXPECT_FLOAT_EQ(cover->topCover()->getPositionY(), top);

    box->activateCardBox(false);
    EXPECT_FALSE(cover->button()->isVisible());
    EXPECT_TRUE(cover->lockTips()->isVisible());
}

}  // namespace
}  // namespace vela::test
