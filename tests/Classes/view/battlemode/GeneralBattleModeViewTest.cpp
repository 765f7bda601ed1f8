// The general battle mode's screen, an empty shell that announces itself and follows the player, and the scene
// a general-mode battle comes back to.
#include "view/battlemode/GeneralBattleModeView.h"

#include "TouchEventLog.h"
#include "ViewStage.h"

#include "VLDirector.h"
#include "battle/net/BattleNet.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "mediator/ApplicationMediator.h"
#include "model/BattleModeNotices.h"
#include "model/ModelViews.h"
#include "pb/battle.pb.h"
#include "view/battlemode/BattleModeViewNotices.h"
#include "view/pve/TranscripModeChoseView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

TEST(GeneralBattleModeViewTest, ItAnnouncesItselfShowsNothingAndLeavesWithTheTutorial)
{
    ViewStage stage;
    const TouchEventLog& below = stage.recordTouchesBelow(0);
    stage.step();
    const std::vector<uint8_t> before = stage.pixels();
    std::vector<std::string> shown;
    std::vector<std::string> hid;
    // The tutorial raises the mediator's touch mask while it tests each showing: that one is not the view's.
    const auto notMask = [](std::vector<std::string>& names) {
        return [&names](const char* name) {
            if (std::string(name) != ApplicationMediator::kTouchMask.name) {
                names.push_back(name);
            }
        };
    };
    const VLNotificationSubscription showed = ViewNotices::kViewShowed.observe(notMask(shown));
    const VLNotificationSubscription hidden = ViewNotices::kViewHid.observe(notMask(hid));
    VLNode* view = stage.open("TranscripGeneralBattleModeView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"TranscripGeneralBattleModeView"}));
    stage.tap(VLPoint(640, 360));
    EXPECT_FALSE(below.events.empty()) << "without widgets the view catches no touch";
    // Without labels the notices have nothing to change.
    ManagerNotices::kUpdatePlayerInfo.post();
    BattleModeNotices::kUpdateGeneralBattleModeCount.post();
    BattleModeViewNotices::kUpdateMatchGenerals.post();
    stage.step();
    EXPECT_EQ(stage.pixels(), before);
    ViewNotices::kRookieGuideAutoRemoveView.post();
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(hid, std::vector<std::string>{}) << "its leaving is not announced";
}

// After a general-mode battle the instance-mode chooser comes back on a new scene with the mode's view over it.
TEST(GeneralBattleModeViewTest, AGeneralModeBattleComesBackToTheChooserWithTheViewOverIt)
{
    ViewStage stage;
    const SceneName& after = CBattleNet::sceneAfter(pb::GENERAL, 0);
    ModelViews::current().replaceScene(after);
    stage.stepSeconds(1.0f);
    VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
    ASSERT_NE(scene, stage.scene());
    VLArray* children = scene->getChildren();
    ASSERT_TRUE(children && children->count() == 2);
    EXPECT_NE(dynamic_cast<TranscripModeChoseView*>(children->objectAtIndex(0)), nullptr);
    EXPECT_NE(dynamic_cast<CGeneralBattleModeView*>(children->objectAtIndex(1)), nullptr);
}

}  // namespace
}  // namespace vela::test
