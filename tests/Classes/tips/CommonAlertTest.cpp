#include "tips/CommonAlert.h"

#include "TouchEventLog.h"
#include "ViewStage.h"

#include "base/BaseTouchLayer.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "tips/TipsManager.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::test {
namespace {

// The alert's timeline at fixed frames: rising and fading in, on screen,
// fading out, gone; touches pass under it all the while.
TEST(CommonAlertTest, ItRisesFadesInStaysFadesOutAndGoesAtTwoSecondsWithoutTakingATouch)
{
    ViewStage stage;
    TouchEventLog under;
    BaseTouchLayer* below = BaseTouchLayer::create(0);
    below->addTouchEventListener(&under, under.listener());
    stage.scene()->addChild(below);

    const std::string said = "This section is not open yet";
    VLNode* shown = TipsManager::showAlert(said);
    auto* alert = dynamic_cast<CommonAlert*>(shown);
    ASSERT_NE(alert, nullptr);
    alert->retain();  // to look at it after it has gone
    EXPECT_EQ(std::string(alert->label()->getString()), said);
    EXPECT_FLOAT_EQ(alert->getContentSize().width, 1280);
    EXPECT_FLOAT_EQ(alert->getContentSize().height, CommonAlert::kBandHeight);
    const float startY = 720 / 2 + 120;
    EXPECT_FLOAT_EQ(alert->getPositionY(), startY);
    stage.step();  // the actions' clocks start

    stage.stepSeconds(0.1f);
    EXPECT_FLOAT_EQ(alert->getPositionY(), startY + CommonAlert::kRise);
    EXPECT_GT(alert->getOpacity(), 40);
    EXPECT_LT(alert->getOpacity(), 90);
    stage.expectGolden("goldens/tips/common_alert_rising.png");
    stage.tap(VLPoint(640, startY + CommonAlert::kRise + 20));
    EXPECT_EQ(under.events, (std::vector<int>{0, 2})) << "the alert takes no touch";

    stage.stepSeconds(0.4f);
    EXPECT_EQ(alert->getOpacity(), 255);
    stage.expectGolden("goldens/tips/common_alert_shown.png");
    stage.stepSeconds(1.0f);  // 1.5 s: half faded
    EXPECT_GT(alert->getOpacity(), 100);
    EXPECT_LT(alert->getOpacity(), 155);
    EXPECT_EQ(alert->getParent(), stage.scene());
    stage.stepSeconds(0.6f);
    EXPECT_EQ(alert->getParent(), nullptr) << "gone after two seconds";
    alert->release();
    below->addTouchEventListener(nullptr, nullptr);
}

}  // namespace
}  // namespace vela::test
