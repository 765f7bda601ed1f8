// The activity list against the local server, opened as a player reaches
// it: the hall's mall, a first recharge confirmed by the store, and the mall
// entered again on its exchange tab, whose first recharge's offer collects
// into the list. A level-12 character sees its two reached level activities
// and the first recharge first, claims one by a tap (the row shrinks out and
// the list is rebuilt from the proxy) and goes on from a level activity not
// reached. Its frame keeps taps that begin inside it.
#include "ActivityServerFixture.h"

#include "view/activity/CActivityPanel.h"

#include "../../../../app/StoreGlue.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseTabGroup.h"
#include "base/BaseUIScrollView.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "model/SocialNotices.h"
#include "model/proxy/PaymentProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "platform/PlatformManager.h"
#include "platform/SdkWrapper.h"
#include "scene/Hall/HallScene.h"
#include "tips/AlertBox.h"
#include "tips/CommonAlert.h"
#include "view/activity/ActivityNotices.h"
#include "view/activity/VipPopView.h"
#include "view/hall/HallNotices.h"
#include "view/mall/FirstRechargePrizePanel.h"
#include "view/mall/MallPanel.h"
#include "view/mall/MallRoutes.h"
#include "view/mall/RechargeCellPanel.h"

namespace vela::test {
namespace {

constexpr int kFirstRecharge = 105;

template <typename View>
View* topOf(VLScene* scene)
{
    return scene->getChildren() ? dynamic_cast<View*>(scene->getChildren()->lastObject()) : nullptr;
}

class CActivityPanelTest : public ActivityServerTest {
protected:
    CActivityPanelTest() : ActivityServerTest({"--new-character-level", "12", "--confirm-recharges", "0"})
    {
        CActivityProxy::destroyInstance();  // no activities of an earlier player
        SdkWrapper::getInstance()->setOperations(&SdkHelper::getInstance());
        PlatformManager::destroyInstance();  // a fresh one hears this connection's order replies
        PlatformManager::getInstance();
    }
    ~CActivityPanelTest() override { SdkWrapper::getInstance()->setOperations(nullptr); }

    // Logged in with the tiers and the VIP levels the mall's recharge tab shows, and the hall entered.
    bool enterHall()
    {
        if (!start(localNoon(2027, 1, 3), "list-player", "Lister")) {
            return false;
        }
        CPlayerProxy::getInstance()->init();
        PaymentProxy::getInstance()->sendBatchRequest();
        if (!stage.stepUntil([] { return GoodsData::getInstance()->getRechargeConfig(2) != nullptr; })) {
            return false;
        }
        hall = HallScene::create();
        stage.scene()->addChild(hall);
        stage.stepSeconds(0.6f);  // past the entry's touch block
        SocialNotices::kShowHallAsynchronousBlockView.post(false);
        return true;
    }

    MallPanel* tapMall()
    {
        stage.tap(ViewStage::widget(hall, "button_mall"));
        stage.step(15);
        auto* mall = dynamic_cast<MallPanel*>(stage.mediator().keptView(MallRoutes::kMallPanel.name));
        return mall && mall->getParent() ? mall : nullptr;
    }

    void tapTab(MallPanel* mall, int tag)
    {
        stage.tap(ViewStage::centreOf(mall->tabGroup()->getChildByTag(tag)));
        stage.step(2);
    }

    // The recharge of 300 (VIP 1) from the mall's recharge tab, until the server's record of the first recharge
    // came; the mall is left on its exchange tab.
    bool rechargeInTheMall()
    {
        MallPanel* mall = tapMall();
        if (!mall) {
            return false;
        }
        tapTab(mall, MallPanel::kRecharge);
        auto* page = dynamic_cast<RechargeCellPanel*>(mall->currentPage());
        if (!page || page->cells().size() < 2) {
            return false;
        }
        stage.tap(ViewStage::widget(page->cells()[1], "button"));
        stage.step(10);
        AlertBox* box = topOf<AlertBox>(stage.scene());
        if (!box) {
            return false;
        }
        stage.tap(box->confirmButton());
        if (!stage.stepInRealTimeUntil([] { return CActivityProxy::getInstance()->getActivity(kFirstRecharge); })) {
            return false;
        }
        // VIP 1 reached: its pop-up closed by its button.
        if (!stage.stepUntil([&] { return topOf<VipPopView>(stage.scene()) != nullptr; })) {
            return false;
        }
        stage.tap(ViewStage::widget(topOf<VipPopView>(stage.scene()), "close_btn"));
        // The recharge's tip fades out by itself.
        if (!stage.stepUntil([&] { return topOf<CommonAlert>(stage.scene()) == nullptr; })) {
            return false;
        }
        tapTab(mall, MallPanel::kExchange);
        stage.tap(ViewStage::widget(mall->returnGroup(), BaseFullScreenPanel::kReturnButton));
        return stage.stepUntil([&] { return mall->getParent() == nullptr; });
    }

    // The mall entered again on its exchange tab and its first recharge's offer tapped.
    CActivityPanel* open()
    {
        if (!tapMall()) {
            return nullptr;
        }
        auto* offer = topOf<FirstRechargePrizePanel>(stage.scene());
        if (!offer || offer->mode() != FirstRechargePrizePanel::kCollect) {
            return nullptr;
        }
        stage.tap(ViewStage::widget(offer, "button"));
        auto* panel = topOf<CActivityPanel>(stage.scene());
        stage.step(10);  // grown in
        return panel;
    }

    static std::vector<int> ids(const CActivityPanel* panel)
    {
        std::vector<int> all;
        for (CActivityItemPanel* row : panel->rows()) {
            all.push_back(row->templateId());
        }
        return all;
    }

    HallScene* hall = nullptr;
};

TEST_F(CActivityPanelTest, TheReachedActivitiesComeFirstAClaimTakesItsRowAndAGoToCloses)
{
    ASSERT_TRUE(enterHall());
    ASSERT_TRUE(rechargeInTheMall());
    CActivityPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(ids(panel), (std::vector<int>{101, 102, kFirstRecharge, 103, 104}));
    const std::vector<CActivityItemPanel*> rows = panel->rows();
    for (int claimable = 0; claimable < 3; ++claimable) {
        EXPECT_TRUE(rows[claimable]->isClaimable()) << claimable;
    }
    EXPECT_FALSE(rows[3]->isClaimable());
    EXPECT_GT(rows[0]->getPositionY(), rows[3]->getPositionY()) << "the first at the top";
    EXPECT_EQ(rows[1]->cellCount(), 2) << "gold and money";
    EXPECT_EQ(rows[2]->cellCount(), 3) << "the shipped row's gold, money and manuals";
    EXPECT_FALSE(ViewStage::widget(rows[1], "time_txt")->isVisible()) << "a claimable row counts nothing down";
    EXPECT_TRUE(ViewStage::widget(rows[3], "time_txt")->isVisible());
    EXPECT_FALSE(ViewStage::widget(rows[3], "gain_btn")->isVisible());
    stage.expectGolden("goldens/activity/activity_list.png");

    const int gold = PlayerInfoData::getInstance()->getCharDef().gold();
    stage.tap(ViewStage::widget(rows[1], "gain_btn"));
    ASSERT_TRUE(stage.stepUntil([&] { return ids(panel).size() == 4 && ids(panel)[1] == kFirstRecharge; }));
    EXPECT_EQ(ids(panel), (std::vector<int>{101, kFirstRecharge, 103, 104}));
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().gold(), gold + 5000);

    bool toCampaign = false;
    auto campaign = HallNotices::kActivityPanelShowPveView.observe([&] { toCampaign = true; });
    stage.step(10);
    stage.tap(ViewStage::widget(panel->rows()[2], "goto_btn"));
    EXPECT_TRUE(toCampaign);
    EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(CActivityPanelTest, ATapClosesTheListOnlyWhenItBeginsAndEndsOutsideTheFrame)
{
    ASSERT_TRUE(enterHall());
    ASSERT_TRUE(rechargeInTheMall());
    CActivityPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    stage.press(VLPoint(600, 360));
    stage.release(VLPoint(60, 360));
    EXPECT_EQ(panel->getParent(), stage.scene());
    stage.tap(VLPoint(60, 360));
    EXPECT_EQ(panel->getParent(), nullptr);
}

TEST(CActivityPanelEmptyTest, NoTemplatesGiveNoRowsAndTheListsOwnContainer)
{
    ViewStage stage;
    CActivityProxy::destroyInstance();
    auto* panel = CActivityPanel::create();
    ASSERT_NE(panel, nullptr);
    stage.scene()->addChild(panel);
    stage.step();
    EXPECT_TRUE(panel->rows().empty());
    EXPECT_EQ(panel->scrollView()->getInnerContainerSize().height, panel->scrollView()->getSize().height)
        << "an empty list's container is the list's own";
}

TEST(CActivityItemPanelTest, TheTimeLeftAndTheIconsTakenFromTheServer)
{
    ViewStage stage;  // the shipped language pack
    const std::pair<int64_t, const char*> kTimes[] = {{0, ""},
                                                      {59, "00min"},
                                                      {3600, "01h 00min"},
                                                      {90061, "01d 01h 01min"},
                                                      {31536000, "365d 00h 00min"},
                                                      {31536001, "Valid day permanent"}};
    for (const auto& [seconds, text] : kTimes) {
        EXPECT_EQ(CActivityItemPanel::timeText(seconds), text) << seconds;
    }
    EXPECT_TRUE(CActivityItemPanel::isSafeIcon("ui/activity_list/level.png"));
    for (const char* icon : {"", "/etc/level.png", "ui/../../level.png"}) {
        EXPECT_FALSE(CActivityItemPanel::isSafeIcon(icon)) << icon;
    }
}

}  // namespace
}  // namespace vela::test
