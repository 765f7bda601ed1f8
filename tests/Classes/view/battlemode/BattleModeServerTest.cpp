// The street-overlord and boss-rush screens against the local game server.
#include "../../model/proxy/GameServerSession.h"
#include "BattleModeFixtures.h"
#include "GoodsFixtures.h"
#include "LocalGameServer.h"
#include "PostRecorder.h"
#include "VLDirector.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/LanguageManager.h"
#include "model/BattleModeNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SoldierData.h"
#include "model/login/LoginManager.h"
#include "model/proxy/BattleModeProxy.h"
#include "model/proxy/GoodsProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "model/proxy/RookieGuideProxy.h"
#include "model/proxy/SoldierProxy.h"
#include "model/proxy/StreetRushProxy.h"
#include "pb/battle.pb.h"
#include "pb/soldier.pb.h"
#include "service/net/NetConnection.h"
#include "tips/ItemDropEffect.h"
#include "view/activity/CPrizeContentPanel.h"
#include "view/battlemode/BattleModeViewNotices.h"
#include "view/battlemode/BossRushMapView.h"
#include "view/battlemode/BossRushModeView.h"
#include "view/battlemode/BossRushReadyPanel.h"
#include "view/battlemode/BossRushShopView.h"
#include "view/battlemode/SelectGarrisonGeneralView.h"
#include "view/battlemode/StreetOverlordItem.h"
#include "view/battlemode/StreetOverlordModeView.h"
#include "view/battlemode/StreetRushTreaseChestsView.h"
#include "view/common/AsynchronousBlockView.h"

#include "view/mall/PaymentPanel.h"
#include "view/pve/PVESectionInfoView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

class BattleModeServerTest : public ::testing::Test {
protected:
    void TearDown() override { NetConnection::getInstance()->close(); }
    bool logIn(const std::string& account, const std::string& name)
    {
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        return port != 0 && logInNewPlayer(port, account, name);
    }
    static std::vector<CBossRushShopGoodsItem*> cells(CBossRushShopView* shop)
    {
        std::vector<CBossRushShopGoodsItem*> list;
        VLArray* children = ViewStage::widget(shop, "goods_bg")->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            list.push_back(dynamic_cast<CBossRushShopGoodsItem*>(children->objectAtIndex(i)));
        }
        return list;
    }

    ViewStage stage;
    // At the level the chooser opens the street rush at, whose battles the server starts from it on.
    LocalGameServer server{{"--new-character-level", "25"}};
};

TEST_F(BattleModeServerTest, TheStreetComesFromTheServerItsChestOpensTheNextBuildingAndAResetRedrawsIt)
{
    GoodsData::getInstance()->parseJsonData("dbc/");  // the shipped goods, which the chest's prizes name
    ASSERT_TRUE(logIn("street-player", "Lamp"));
    auto* view = dynamic_cast<StreetOverlordModeView*>(stage.open("StreetOverlordView"));
    ASSERT_NE(view, nullptr);
    StreetRushProxy* street = StreetRushProxy::getInstance();
    ASSERT_TRUE(pumpUntil([&] { return street->getStreetOverlordBuildingInfo()->size() == 4; }));
    EXPECT_TRUE(view->item(0)->isEnabled());
    EXPECT_EQ(view->item(0)->status(), SECTION_STATUS_NEXT);
    EXPECT_EQ(view->item(3)->status(), SECTION_STATUS_LOCKED);
    EXPECT_FALSE(view->item(4)->isEnabled());

    PostRecorder opened({BattleModeViewNotices::kShowStreetOverlordSectionInfo.name});
    stage.tap(view->item(0));
    ASSERT_EQ(opened.posts.size(), 1u);
    EXPECT_EQ(notice_slot::Slot<int>::decode(opened.posts[0].object), 0);
    // The building's detail came over the street; its close button gives the street back.
    auto* detail = dynamic_cast<PVESectionInfoView*>(static_cast<VLNode*>(stage.scene()->getChildren()->lastObject()));
    ASSERT_NE(detail, nullptr);
    const VLKeepAlive keep(detail);
    EXPECT_EQ(detail->streetBuilding(), street->getBuildingInfoByPos(0));
    stage.step(8);  // its entry
    stage.tap(ViewStage::widget(detail, "button_close"));
    stage.step();
    ASSERT_EQ(detail->getParent(), nullptr);

    // A won battle, reported to the server, has taken the first building: its chest opens from the street.
    ASSERT_TRUE(fightAlone(startOf(pb::STREET_RUSH, 0), pb::WIN, 1, 0, server.timePasses()));
    street->sendGetStreetRushInfoMsg();
    ASSERT_TRUE(pumpUntil([&] { return street->getMaxPassedRecord() == 1; }));
    ASSERT_TRUE(view->chest(0)->isTouchEnabled());
    // The general who took it is offered as its garrison; the choice's close keeps him there.
    auto* garrison =
        dynamic_cast<SelectGarrisonGeneralView*>(view->getChildByTag(StreetOverlordModeView::kGarrisonViewTag));
    ASSERT_NE(garrison, nullptr);
    const std::string fought = street->getBuildingInfoByPos(0)->wargenerals(0);
    EXPECT_TRUE(ViewStage::widget(garrison, "item0")->isVisible());
    EXPECT_FALSE(ViewStage::widget(garrison, "item1")->isVisible());
    stage.step(2);
    stage.tap(ViewStage::widget(garrison, "close_btn"));
    ASSERT_TRUE(pumpUntil([&] { return view->item(0)->garrisonFrame() != nullptr; }));
    EXPECT_TRUE(street->generalIsGarrison(fought));
    EXPECT_EQ(view->getChildByTag(StreetOverlordModeView::kGarrisonViewTag), nullptr);
    stage.tap(view->item(1));
    EXPECT_EQ(lastTipText(stage.scene()), LanguageManager::translate("PLEASE_OPEN_PRE_TREASURE_CHESTS"));
    // The chest lists the goods the server pays into the bag: the first building's two drill manuals.
    GoodsProxy::getInstance();  // it keeps the bag from the replies and pushes
    ASSERT_TRUE(ask(pb::CHARACTER_GOODS_ITEMS, nullptr, pb::CHARACTER_GOODS_ITEMS));
    const int manuals = GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(200101, true);
    stage.tap(view->chest(0));
    ASSERT_TRUE(pumpUntil([&] { return street->getCanEnterNextSection(); }));
    auto* prizes = dynamic_cast<StreetRushTreaseChestsView*>(view->getChildren()->lastObject());
    ASSERT_NE(prizes, nullptr);
    ASSERT_EQ(prizes->prizeList()->getItems()->count(), 1u);
    auto* line = static_cast<ui::Widget*>(prizes->prizeList()->getItem(0));
    EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(ViewStage::widget(line, "nam_txt"))->getStringValue()),
              "Drill manual");
    EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(ViewStage::widget(line, "count_txt"))->getStringValue()), "2");
    ASSERT_TRUE(pumpUntil(
        [&] { return GoodsData::getInstance()->getCharacterGoodsCountByTemplateId(200101, true) == manuals + 2; }));
    stage.step(2);
    stage.tap(ViewStage::widget(prizes, "pickup_btn"));
    EXPECT_EQ(prizes->getParent(), nullptr);
    auto* drop = dynamic_cast<ItemDropEffect*>(
        static_cast<VLNode*>(VLDirector::sharedDirector()->getRunningScene()->getChildren()->lastObject()));
    ASSERT_NE(drop, nullptr);
    EXPECT_GT(drop->goodsIconCount(), 0u);
    drop->removeFromParent();
    EXPECT_FALSE(view->chest(0)->isTouchEnabled());
    stage.tap(view->item(1));
    ASSERT_EQ(opened.posts.size(), 2u);
    EXPECT_EQ(notice_slot::Slot<int>::decode(opened.posts[1].object), 1);

    // The day's free reset, as the player's record and the VIP rows of the login tell it: the server answers
    // with the street anew, nothing taken, and the free reset used.
    auto* next = dynamic_cast<PVESectionInfoView*>(static_cast<VLNode*>(stage.scene()->getChildren()->lastObject()));
    ASSERT_NE(next, nullptr);
    stage.step(8);
    stage.tap(ViewStage::widget(next, "button_close"));
    LoginManager::getInstance();
    RookieGuideProxy::getInstance();  // it answers the modules the record's level opens, and lifts the wait
    CPlayerProxy::getInstance()->init();
    ASSERT_TRUE(ask(pb::GET_PLAYER_INFO, nullptr, pb::GET_PLAYER_INFO));
    ASSERT_TRUE(pumpUntil([&] {
        return CPlayerProxy::getInstance()->getVipConfig(0) != nullptr &&
               !dynamic_cast<AsynchronousBlockView*>(static_cast<VLNode*>(stage.scene()->getChildren()->lastObject()));
    }));
    const pb::CharDef& player = PlayerInfoData::getInstance()->getCharDef();
    EXPECT_EQ(player.freeresetstreetrushtimes(), 1);
    stage.tap(stage.widget(view, "button_reset"));
    EXPECT_EQ(lastTipText(stage.scene()), LanguageManager::translate("FREE_RELOAD_STREET_OVERLORD_PROGRESS"));
    static_cast<VLNode*>(stage.scene()->getChildren()->lastObject())->removeFromParent();
    int redraws = 0;
    const VLNotificationSubscription redrawn = BattleModeNotices::kUpdateStreetOverlordInfo.observe([&] { ++redraws; });
    view->onConfirmReset(CONFIRM_BOX_CONFIRM);
    ASSERT_TRUE(pumpUntil([&] { return redraws == 1 && player.freeresetstreetrushtimes() == 0; }));
    EXPECT_EQ(view->item(0)->status(), SECTION_STATUS_NEXT);
    EXPECT_FALSE(view->chest(0)->isVisible());

    // The next reset is the day's first for money, which the VIP row allows: the server takes its price.
    EXPECT_EQ(street->getRemainResetCount(), 7);
    const int money = player.money();
    stage.tap(stage.widget(view, "button_reset"));
    EXPECT_EQ(lastTipText(stage.scene()), LanguageManager::translate("MONEY_RELOAD_STREET_OVERLORD_PROGRESS", 25));
    view->onConfirmReset(CONFIRM_BOX_CONFIRM);
    ASSERT_TRUE(pumpUntil([&] { return player.money() == money - 25; }));
    EXPECT_EQ(player.dailyresetstreetrushmodecount(), 1);
    EXPECT_EQ(street->getRemainResetCount(), 6);
}

TEST_F(BattleModeServerTest, ABossRunItsBoxTheShopRenewedWhileOpenTheFightAndTheReset)
{
    addGoodsTemplate(200101, 2001);
    addGoodsTemplate(101001, 1001);
    ASSERT_TRUE(logIn("boss-player", "Anvil"));
    CBattleModeProxy* mode = CBattleModeProxy::getInstance();
    mode->init();
    ASSERT_TRUE(pumpUntil([&] { return mode->getCurWarMap() == 1 && mode->getBossRushShopGoods().size() == 3; }));
    // Map 1 is won, its battle reported: the server leaves its box.
    ASSERT_TRUE(fightAlone(startOf(pb::BOSS_RUSH), pb::WIN, 1, 0, server.timePasses()));
    mode->setBossRushBattleResult(true, 0);
    ASSERT_TRUE(pumpUntil([&] { return !mode->getBossRushBoxAwards().empty(); }));

    auto* view = dynamic_cast<CBossRushModeView*>(stage.open("TranscripBossRushModeView"));
    ASSERT_NE(view, nullptr);
    stage.step(8);
    CBossRushMapView* map = view->mapView();
    ASSERT_TRUE(map->box(1)->isTouchEnabled());
    stage.tap(map->box(1));
    ASSERT_TRUE(pumpUntil([&] { return mode->getBossRushBoxAwards().empty(); }));
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().bossrushticket(), 5);
    EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(ViewStage::widget(view, "ticket_txt1"))->getStringValue()), "5");
    // The box's burst ends in its prizes' preview, which its OK closes.
    CPrizeContentPreviewPanel* preview = nullptr;
    ASSERT_TRUE(stage.stepUntil([&] {
        VLNode* top =
            static_cast<VLNode*>(VLDirector::sharedDirector()->getRunningScene()->getChildren()->lastObject());
        return (preview = dynamic_cast<CPrizeContentPreviewPanel*>(top)) != nullptr;
    }));
    stage.step(10);
    stage.tap(ViewStage::widget(preview, "ok_btn"));
    stage.step(2);

    stage.tap(ViewStage::widget(view, "shop_btn"));
    CBossRushShopView* shop = view->shopView();
    ASSERT_NE(shop, nullptr);
    stage.step(8);
    std::vector<CBossRushShopGoodsItem*> before = cells(shop);
    ASSERT_EQ(before.size(), 3u);
    // The renewal while the shop is open: fresh cells over the fresh list.
    int renewals = 0;
    const VLNotificationSubscription renewed = BattleModeNotices::kUpdateBossRushShop.observe([&] { ++renewals; });
    mode->sendBossRushShopRefurbishMsg(true);
    ASSERT_TRUE(pumpUntil([&] { return renewals == 1; }));
    std::vector<CBossRushShopGoodsItem*> after = cells(shop);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NE(after[0], before[0]);

    // The first offer costs 4 tickets: the purchase dialog shows its fixed count and sends it.
    stage.tap(after[0]);
    stage.step(10);
    auto* dialog =
        dynamic_cast<PaymentPanel*>(VLDirector::sharedDirector()->getRunningScene()->getChildren()->lastObject());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mode(), PAYMENT_MODE_BOSS_RUSH);
    EXPECT_EQ(dialog->total(), 4);
    EXPECT_FALSE(ViewStage::widget(dialog, "button_plus")->isTouchEnabled());
    stage.tap(ViewStage::widget(dialog, "button_confirm"));
    ASSERT_TRUE(pumpUntil([&] { return !cells(shop).empty() && cells(shop)[0]->isSell(); }));
    EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(ViewStage::widget(shop, "ticket_txt1"))->getStringValue()), "1");
    EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(ViewStage::widget(view, "ticket_txt1"))->getStringValue()), "1");
    // The next renewal leaves the bought offer out.
    mode->sendBossRushShopRefurbishMsg(true);
    ASSERT_TRUE(pumpUntil([&] { return renewals == 2; }));
    EXPECT_EQ(cells(shop).size(), 2u);
    stage.tap(ViewStage::widget(shop, "return_btn"));
    stage.step(10);

    // Map 2's fight with the character's war soldier, from the server's soldiers: the server's boss goes to
    // the battle's start.
    pb::SoldierTemplateDef kind;
    kind.set_templateid(10001);
    kind.set_resource("soldier_10001");
    SoldierData::getInstance()->setSoldierTemplate(kind);
    SoldierProxy::getInstance();
    ASSERT_TRUE(ask(pb::CHARACTER_SOLDIERS, nullptr, pb::CHARACTER_SOLDIERS));
    ASSERT_NE(SoldierData::getInstance()->getWarSoldier(), nullptr);
    RecordedBossRushes started;
    SeamStandIn<BattleModeStarts> standIn{started};
    stage.tap(map->city(2));
    auto* panel = dynamic_cast<CBossRushReadyPanel*>(view->getChildren()->lastObject());
    ASSERT_NE(panel, nullptr);
    stage.step(4);
    stage.tap(ViewStage::widget(panel, "start_btn"));
    ASSERT_TRUE(pumpUntil([&] { return !started.bosses.empty(); }));
    EXPECT_EQ(started.bosses, (std::vector<std::string>{"boss2"}));
    EXPECT_EQ(panel->getParent(), nullptr);

    // The day's reset takes the run back to map 1, and the map with it.
    view->onConfirmReset(CONFIRM_BOX_CONFIRM);
    ASSERT_TRUE(pumpUntil([&] { return mode->getCurWarMap() == 1; }));
    EXPECT_TRUE(map->city(1)->isTouchEnabled());
    EXPECT_FALSE(map->city(2)->isVisible());
}

TEST_F(BattleModeServerTest, TheReadyPanelAddsTheServersCarvingsOpenValuesAlwaysSecretOnesWhenActive)
{
    ASSERT_TRUE(logIn("carved-player", "Etcher"));
    CBattleModeProxy* mode = CBattleModeProxy::getInstance();
    mode->init();
    ASSERT_TRUE(pumpUntil([&] { return mode->getCurWarMap() == 1; }));
    pb::SoldierTemplateDef kind;
    kind.set_templateid(10001);
    kind.set_resource("soldier_10001");
    for (auto set : {&pb::SoldierTemplateDef::set_attack, &pb::SoldierTemplateDef::set_defence,
                     &pb::SoldierTemplateDef::set_crit, &pb::SoldierTemplateDef::set_evade}) {
        (kind.*set)(1000);
    }
    SoldierData::getInstance()->setSoldierTemplate(kind);
    SoldierProxy* soldiers = SoldierProxy::getInstance();
    ASSERT_TRUE(ask(pb::CHARACTER_SOLDIERS, nullptr, pb::CHARACTER_SOLDIERS));
    const pb::CharacterSoldierDef* war = SoldierData::getInstance()->getWarSoldier();
    ASSERT_NE(war, nullptr);
    const std::string warId = war->soldierid();
    const char* rows[] = {"attack_bg", "defence_bg", "crit_bg", "evade_bg"};
    const auto shown = [&] {
        auto* panel = dynamic_cast<CBossRushReadyPanel*>(stage.open("CBossRushReadyPanel"));
        stage.step(4);
        std::vector<int> values;
        for (const char* row : rows) {
            auto* label = panel ? dynamic_cast<ui::Label*>(
                                      ViewStage::widget(ViewStage::widget(panel->layoutRoot(), row), "value_txt"))
                                : nullptr;
            values.push_back(label ? std::stoi(label->getStringValue()) : -1);
        }
        if (panel) {
            panel->removeFromParent();
        }
        return values;
    };
    const std::vector<int> bare = shown();
    ASSERT_EQ(bare.size(), 4u);
    ASSERT_GE(bare[0], 1000);

    // The login's soldier requests: the server's carving templates and types, then the soldier's two carvings.
    soldiers->sendBatchRequest();
    ASSERT_TRUE(pumpUntil([&] {
        const auto* carvings = SoldierData::getInstance()->getSoldierTattoos(warId);
        return carvings && carvings->size() == 2 && SoldierData::getInstance()->getSoldierTattooType(2);
    }));
    // The fang's open value raises the attack, its dormant secret one not the crit; the shell's open value
    // raises the defence and its active secret one the evasion.
    const std::vector<int> carved = shown();
    EXPECT_EQ(carved, (std::vector<int>{bare[0] + 30, bare[1] + 24, bare[2], bare[3] + 9}));
}

}  // namespace
}  // namespace vela::test
