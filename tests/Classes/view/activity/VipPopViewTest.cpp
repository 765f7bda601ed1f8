// The VIP level-up pop-up against the local server: a recharge the server
// confirms raises the VIP level, and its push opens the pop-up with the
// level's privileges; its button leads to the centre's VIP page.
#include "ActivityServerFixture.h"

#include "view/activity/VipPopView.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/ViewDepths.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/login/LoginPlatform.h"
#include "model/proxy/PaymentProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "platform/PlatformManager.h"

namespace vela::test {
namespace {

class VipPopViewTest : public ActivityServerTest {
protected:
    VipPopViewTest() : ActivityServerTest({"--confirm-recharges", "0"})
    {
        PlatformManager::destroyInstance();  // a fresh one hears this connection's order replies
        PlatformManager::getInstance();
    }
};

template <typename View>
View* topOf(VLScene* scene)
{
    return scene->getChildren() ? dynamic_cast<View*>(scene->getChildren()->lastObject()) : nullptr;
}

TEST_F(VipPopViewTest, ARechargeRaisingTheVipLevelOpensThePopUpWithTheLevelsPrivileges)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "vip-riser", "Regal"));
    bool configured = false;
    Watcher configs("NetConnection_20040", [&](VLObject*) { configured = true; });
    CPlayerProxy::getInstance()->init();
    ASSERT_TRUE(pumpUntil([&] { return configured; }));
    PaymentProxy::getInstance()->sendBatchRequest();
    ASSERT_TRUE(stage.stepUntil([] { return GoodsData::getInstance()->getRechargeConfig(2) != nullptr; }));

    // The recharge of 300 reaches VIP 1 (100 recharged).
    LoginPlatform::current().buyProduct("2");
    ASSERT_TRUE(stage.stepUntil([&] { return topOf<VipPopView>(stage.scene()) != nullptr; }));
    VipPopView* pop = topOf<VipPopView>(stage.scene());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().viplevel(), 1);
    EXPECT_EQ(std::string(dynamic_cast<ui::Label*>(stage.widget(pop, "title_txt"))->getStringValue()),
              "Welcome to VIP 1!");
    EXPECT_EQ(pop->lineCount(), 5)
        << "the gift, 10 gold exchanges, 4 action power purchases, 2 corpse-mode battles, 2 arena fights";
    stage.step(10);
    stage.expectGolden("goldens/activity/vip_pop_view.png");

    // A touch beside its buttons reaches nothing below it.
    const TouchEventLog& below = stage.recordTouchesBelow(ViewDepths::kTips.touchPriority + 1);
    stage.tap(VLPoint(20, 20));
    EXPECT_TRUE(below.events.empty());
    EXPECT_EQ(pop->getParent(), stage.scene());

    stage.tap(stage.widget(pop, "see_detail_info_btn"));
    EXPECT_EQ(pop->getParent(), nullptr);
    auto* centre = dynamic_cast<ActivityCenter*>(stage.mediator().keptView("ActivityCenter"));
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->selectedTab()->getActivityType(), ActivityCenter::kVipType);
}

TEST_F(VipPopViewTest, ALevelWithoutAConfigurationShowsTheTitleAlone)
{
    VipPopView* pop = VipPopView::create(12);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->lineCount(), 0);
}

}  // namespace
}  // namespace vela::test
