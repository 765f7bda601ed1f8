// The social screens' container: opened by its route on the running scene at
// z-order 0, it leaves when its close notice is posted, and a later notice
// finds nothing to close.
#include "view/social/CSocialPanel.h"

#include "ViewStage.h"

#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "mediator/ApplicationMediator.h"
#include "view/social/SocialViewNotices.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

TEST(CSocialPanelTest, OpensAtTheBottomOfTheSceneAndLeavesOnItsCloseNotice)
{
    ViewStage stage;
    auto* panel = dynamic_cast<CSocialPanel*>(stage.mediator().openNamedView(SocialRoutes::kCSocialPanel.name));
    ASSERT_NE(panel, nullptr);
    VLKeepAlive kept(panel);
    EXPECT_EQ(panel->getParent(), stage.scene());
    EXPECT_EQ(panel->getZOrder(), 0);

    SocialViewNotices::kCloseSocialPanel.post();
    stage.step();
    EXPECT_EQ(panel->getParent(), nullptr);
    SocialViewNotices::kCloseSocialPanel.post();  // off the scene: it observes nothing
    stage.step();
    EXPECT_EQ(panel->getParent(), nullptr);
}

}  // namespace
}  // namespace vela::test
