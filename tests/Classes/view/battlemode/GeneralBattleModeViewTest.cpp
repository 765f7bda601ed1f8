// The general battle mode's screen, an empty shell that announces itself and follows the player.
#include "view/battlemode/GeneralBattleModeView.h"

#include "ViewStage.h"

#include "manager/ManagerNotices.h"
#include "mediator/ApplicationMediator.h"
#include "model/BattleModeNotices.h"
#include "view/battlemode/BattleModeViewNotices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

TEST(GeneralBattleModeViewTest, ItAnnouncesItselfShowsNothingAndLeavesWithTheTutorial)
{
    ViewStage stage;
    stage.step();
    const std::vector<uint8_t> before = stage.pixels();
    std::vector<std::string> shown;
    // The tutorial raises the mediator's touch mask while it tests each showing: that one is not the view's.
    const VLNotificationSubscription showed = ViewNotices::kViewShowed.observe([&](const char* name) {
        if (std::string(name) != ApplicationMediator::kTouchMask.name) {
            shown.push_back(name);
        }
    });
    VLNode* view = stage.open("TranscripGeneralBattleModeView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"TranscripGeneralBattleModeView"}));
    // Without labels the notices have nothing to change.
    ManagerNotices::kUpdatePlayerInfo.post();
    BattleModeNotices::kUpdateGeneralBattleModeCount.post();
    BattleModeViewNotices::kUpdateMatchGenerals.post();
    stage.step();
    EXPECT_EQ(stage.pixels(), before);
    ViewNotices::kRookieGuideAutoRemoveView.post();
    EXPECT_EQ(view->getParent(), nullptr);
}

}  // namespace
}  // namespace vela::test
