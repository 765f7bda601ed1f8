// The VIP gift panel against the local server, opened by its notice as the
// guide asks for it: below the panel's level its button leads to the VIP
// privileges; a recharge that reaches VIP 1 brings the level's gift mail, and
// the panel then says that the gift waits in the prize centre. Each level
// shows its own price line.
#include "ActivityServerFixture.h"
#include "SeamStandIn.h"

#include "view/activity/CVIPContentActivityPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/login/LoginPlatform.h"
#include "model/proxy/GuideEngine.h"
#include "model/proxy/PaymentProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "platform/PlatformManager.h"
#include "view/guide/GuideNotices.h"

namespace vela::test {
namespace {

class CVIPContentActivityPanelTest : public ActivityServerTest {
protected:
    CVIPContentActivityPanelTest() : ActivityServerTest({"--confirm-recharges", "0"})
    {
        CActivityProxy::destroyInstance();
        PlatformManager::destroyInstance();  // a fresh one hears this connection's order replies
        PlatformManager::getInstance();
    }

    CVIPContentActivityPanel* open(int level)
    {
        // As the game opens it: the guide's step that shows the level's gift.
        GuideNotices::kShowView.post(("VIPPrizePanel," + std::to_string(level)).c_str());
        auto* panel = dynamic_cast<CVIPContentActivityPanel*>(stage.scene()->getChildren()->lastObject());
        stage.step(30);  // shown after half a second, then grown
        return panel;
    }

    static std::string text(CVIPContentActivityPanel* panel, const char* name)
    {
        return static_cast<ui::Label*>(ViewStage::widget(panel, name))->getStringValue();
    }
};

TEST_F(CVIPContentActivityPanelTest, BelowItsLevelTheButtonLeadsToTheVipPrivileges)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "vip-gift", "Giver"));
    CVIPContentActivityPanel* panel = open(1);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVipLevel());
    EXPECT_FALSE(ViewStage::widget(panel, "gain_status_txt")->isVisible());
    EXPECT_EQ(text(panel, "text2"), "Reach VIP 1 and receive:");
    EXPECT_EQ(text(panel, "text4"), "Recharge 1 to reach it") << "the device's language 1";
    EXPECT_EQ(text(panel, "text7"), "VIP 1: gold and a gift");
    stage.expectGolden("goldens/activity/vip_gift_panel.png");

    stage.tap(ViewStage::widget(panel, "gain_btn"));
    auto* centre = dynamic_cast<ActivityCenter*>(stage.mediator().keptView("ActivityCenter"));
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->selectedTab()->getActivityType(), ActivityCenter::kVipType);
}

TEST_F(CVIPContentActivityPanelTest, AtItsLevelItTellsOfTheGiftMailTheRechargeBrought)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "vip-gifted", "Gifted"));
    bool configured = false;
    Watcher configs("NetConnection_20040", [&](VLObject*) { configured = true; });
    CPlayerProxy::getInstance()->init();
    ASSERT_TRUE(pumpUntil([&] { return configured; }));
    PaymentProxy::getInstance()->sendBatchRequest();
    ASSERT_TRUE(stage.stepUntil([] { return GoodsData::getInstance()->getRechargeConfig(2) != nullptr; }));
    LoginPlatform::current().buyProduct("2");  // 300 recharged: VIP 1
    ASSERT_TRUE(stage.stepUntil(
        [] { return CActivityProxy::getInstance()->getPrizeMailByPrizeId(pb::VIP1_ACTIVITY) != nullptr; }));
    ASSERT_TRUE(stage.stepUntil([] { return PlayerInfoData::getInstance()->getCharDef().viplevel() == 1; }));
    stage.scene()->removeAllChildren();  // the level-up's pop-ups

    CVIPContentActivityPanel* panel = open(1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel, "gain_status_txt"), "Your gift waits in the prize centre");
    EXPECT_FALSE(ViewStage::widget(panel, "gain_btn")->isVisible());
    stage.tap(ViewStage::widget(panel, "close_btn"));
    ASSERT_TRUE(stage.stepUntil([&] { return stage.scene()->getChildrenCount() == 0; })) << "it flies off";

    const std::pair<int, const char*> kPrices[] = {{2, "Recharge 20 to reach it"}, {3, "Recharge 100 to reach it"}};
    for (const auto& [level, price] : kPrices) {
        panel = open(level);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(ViewStage::widget(panel, "gain_btn")->isVisible()) << level;
        EXPECT_EQ(text(panel, "text4"), price);
        panel->close();
    }
}

// Counts the guide's resumes.
struct GuideResumes : GuideEngine {
    void resumeGuide() override { ++count; }
    int count = 0;
};

// The guide's step names the panel with its level; the panel's flight off on its close button lets the
// guide go on.
TEST_F(CVIPContentActivityPanelTest, TheGuideNamesThePanelWithItsLevelAndGoesOnWhenItCloses)
{
    GuideResumes guide;
    SeamStandIn<GuideEngine> standIn(guide);
    GuideNotices::kShowView.post("VIPPrizePanel,2");
    auto* panel = dynamic_cast<CVIPContentActivityPanel*>(stage.scene()->getChildren()->lastObject());
    ASSERT_NE(panel, nullptr);
    stage.step(30);
    EXPECT_EQ(text(panel, "text2"), "Reach VIP 2 and receive:");
    stage.tap(ViewStage::widget(panel, "close_btn"));
    EXPECT_EQ(guide.count, 0) << "not before it is gone";
    ASSERT_TRUE(stage.stepUntil([&] { return guide.count == 1; })) << "its exit resumes the guide";
    const unsigned int children = stage.scene()->getChildrenCount();
    for (const char* refused : {"VIPPrizePanel,0", "VIPPrizePanel,x", "VIPPrizePanel,"}) {
        GuideNotices::kShowView.post(refused);
        EXPECT_EQ(stage.scene()->getChildrenCount(), children) << refused;
    }
}

}  // namespace
}  // namespace vela::test
