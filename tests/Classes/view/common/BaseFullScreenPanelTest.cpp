/*
 * Puts a small panel on a stage and follows it from fade-in to removal. The stage records touches
 * below the panel, and two subscriptions note when the toolbar is told to go and to come back, so
 * the tests can check both what the panel blocks and what it announces. Currency values come from
 * the shared player data: a test sets them, posts the fortune notice and then steps frames, since
 * the shown numbers move with the frames. Where a panel is read after it has left the scene, the
 * test retains it first and releases it at the end.
 */
#include "view/common/BaseFullScreenPanel.h"

#include "TouchEventLog.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseTouchLayer.h"
#include "base/BaseTouchSprite.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/data/PlayerInfoData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

// Behind the widgets' touch groups (priority 0), ahead of the hall.
class Panel : public BaseFullScreenPanel {
public:
    // The last argument is the touch priority, 1, between the widgets' 0 and the 2 at which the
    // hall is recorded.
    static Panel* create(bool showBackground, bool fadeIn) { return vlCreate<Panel>(showBackground, fadeIn, 1); }
    const char* viewName() const override { return "Panel"; }
    void returnHandler() override
    {
        ++returns;
        // The base handler must still run after the count, since it does the actual leaving.
        BaseFullScreenPanel::returnHandler();
    }
    int returns = 0;
};

class BaseFullScreenPanelTest : public ::testing::Test {
protected:
    Panel* open(bool showBackground, bool fadeIn)
    {
        Panel* panel = Panel::create(showBackground, fadeIn);
        stage.scene()->addChild(panel);
        return panel;
    }

    // The order of these members matters. The recorder is made from the stage, and the
    // subscriptions write into the toolbar list, so each has to be built after what it uses and
    // destroyed before it.
    ViewStage stage;
    const TouchEventLog& touches = stage.recordTouchesBelow(2);  // the hall under the panel
    std::vector<std::string> toolbar;
    VLNotificationSubscription removed = ViewNotices::kRemoveToolbar.observe([this] { toolbar.push_back("remove"); });
    VLNotificationSubscription added = ViewNotices::kAddToolbar.observe([this] { toolbar.push_back("add"); });
};

TEST_F(BaseFullScreenPanelTest, FadesInOverTheHallWithItsStripAndReturnButtonAndBlocksTheHall)
{
    PlayerInfoData* player = PlayerInfoData::getInstance();
    player->mutableCharDef()->set_gold(1200);
    player->mutableCharDef()->set_money(34);
    Panel* panel = open(true, true);
    // The two NONE places make no label, which leaves two in the strip.
    panel->showIconLabel(ICON_LABEL_GOLD, ICON_LABEL_MONEY, ICON_LABEL_NONE, ICON_LABEL_NONE);
    panel->addReturnBtn();
    ASSERT_EQ(panel->iconLabels().size(), 2u);
    const float width = panel->iconLabels()[0]->getContentSize().width;
    EXPECT_FLOAT_EQ(panel->iconLabels()[0]->getPositionX(), width / 2 + 110);
    // Labels follow each other at their own width plus 70: the first centre lies at half a width
    // plus 110, the second at one and a half widths plus 180.
    EXPECT_FLOAT_EQ(panel->iconLabels()[1]->getPositionX(), width * 1.5f + 180);
    EXPECT_EQ(std::string(panel->iconLabels()[0]->label()->getStringValue()), "1200");
    EXPECT_EQ(toolbar, std::vector<std::string>{"remove"});
    ASSERT_NE(panel->fadeMask(), nullptr);
    // The mask starts fully opaque, so the panel does not flash up before its fade begins.
    EXPECT_EQ(panel->fadeMask()->getOpacity(), 255);
    stage.step();
    stage.stepSeconds(0.4f);
    stage.step();
    EXPECT_EQ(panel->fadeMask(), nullptr) << "the fade removes its mask";
    stage.expectGolden("goldens/common/full_screen_panel.png");

    stage.tap(VLPoint(640, 500));
    EXPECT_TRUE(touches.events.empty()) << "the background swallows the touch";
}

TEST_F(BaseFullScreenPanelTest, ACurrencyCountsOverTwoSecondsBlinkingAndAReturnShowsTheNewValueAtOnce)
{
    auto shown = [](Panel* panel, size_t i) { return std::string(panel->iconLabels()[i]->label()->getStringValue()); };
    PlayerInfoData* player = PlayerInfoData::getInstance();
    player->mutableCharDef()->set_gold(1200);
    player->mutableCharDef()->set_money(34);
    Panel* panel = open(false, false);
    // The panel is taken off the scene and put back later in this test; without this hold the
    // removal could destroy it.
    panel->retain();
    panel->showIconLabel(ICON_LABEL_GOLD, ICON_LABEL_MONEY, ICON_LABEL_NONE, ICON_LABEL_NONE);
    stage.step();

    player->mutableCharDef()->set_money(94);  // 60 over 60 frames
    // Falls by 600 over the same 60 frames, so 10 a frame: after six frames 1140 is shown, while
    // the money has risen by 1 a frame from 34 to 40.
    player->mutableCharDef()->set_gold(600);
    ModelNotices::kUpdatePlayerFortuneInfo.post();
    // The notice by itself changes no number; the counting starts with the next frame.
    EXPECT_EQ(shown(panel, 1), "34");
    stage.step(6);
    EXPECT_EQ(shown(panel, 1), "40");
    EXPECT_EQ(shown(panel, 0), "1140");
    const vlColor3B money = panel->iconLabels()[1]->label()->getColor();
    EXPECT_TRUE(money.r < 100 && money.g == 255) << "a rise blinks green";
    EXPECT_LT(panel->iconLabels()[0]->label()->getColor().g, 100) << "a fall blinks red";
    stage.expectGolden("goldens/common/full_screen_panel_counting.png");
    // With the six frames before, this makes the full 60, and both labels must land exactly on
    // their new values.
    stage.step(54);
    EXPECT_EQ(shown(panel, 1), "94");
    EXPECT_EQ(shown(panel, 0), "600");

    player->mutableCharDef()->set_gold(900);
    ModelNotices::kUpdatePlayerFortuneInfo.post();
    // Three frames leave the count from 600 to 900 unfinished, so the removal comes in the middle
    // of a blink.
    stage.step(3);
    panel->removeFromParent();
    EXPECT_TRUE(panel->iconLabels()[0]->label()->getColor().g == 255 &&
                panel->iconLabels()[0]->label()->getColor().r == 255)
        << "leaving ends the blink white";
    player->mutableCharDef()->set_gold(5000);
    stage.scene()->addChild(panel);
    EXPECT_EQ(shown(panel, 0), "5000") << "the value changed while away is shown at once";
    panel->release();
}

TEST_F(BaseFullScreenPanelTest, AnUnseenBackgroundStillBlocksAndANoticeRemovesThePanelWithItsToolbarNotice)
{
    Panel* panel = open(false, false);
    EXPECT_FALSE(panel->background()->isVisible());
    stage.tap(VLPoint(300, 300));
    EXPECT_TRUE(touches.events.empty());
    ViewNotices::kHideFullScreenPanel.post();
    EXPECT_EQ(toolbar, (std::vector<std::string>{"remove", "add"}));
    // The same tap that was swallowed before now reaches the hall, which shows that the blocking
    // ends with the panel.
    stage.tap(VLPoint(300, 300));
    EXPECT_EQ(touches.events, (std::vector<int>{0, 2}));

    open(false, false);
    ViewNotices::kRookieGuideAutoRemoveView.post();
    // The second panel adds its own pair of notices to the first two, so this way of leaving also
    // gives the toolbar back.
    EXPECT_EQ(toolbar.size(), 4u);
}

TEST_F(BaseFullScreenPanelTest, TheReturnButtonBlacksOutThenRemovesAndASecondPressRemovesAtOnce)
{
    for (bool pressAgain : {false, true}) {
        Panel* panel = open(true, false);
        panel->retain();
        panel->addReturnBtn();
        stage.step();
        ui::Widget* button = ViewStage::widget(panel, BaseFullScreenPanel::kReturnButton);
        ASSERT_NE(button, nullptr);
        stage.tap(button);
        ASSERT_NE(panel->fadeMask(), nullptr);
        stage.step();
        // Far enough for the black to cover the panel, but not for the whole way out: it is hidden
        // and still a child of the scene.
        stage.stepSeconds(0.2f);
        stage.step();
        EXPECT_FALSE(panel->isVisible()) << "hidden under the black";
        EXPECT_EQ(panel->getParent(), stage.scene());
        if (pressAgain) {
            stage.tap(button);
            EXPECT_EQ(panel->getParent(), nullptr);
            // The touch's end, when it reaches the panel, still runs the handler.
            panel->onReturn(button, ui::TOUCH_EVENT_ENDED);
            EXPECT_EQ(panel->returns, 2);
            // Waits past the time the black-out would have taken, so that anything it left running
            // would show up in the child count.
            stage.stepSeconds(0.5f);
            EXPECT_EQ(stage.scene()->getChildrenCount(), 1u) << "no black-out left behind, only the hall";
        } else {
            stage.stepSeconds(0.2f);
            stage.step();
            EXPECT_EQ(panel->getParent(), nullptr);
        }
        EXPECT_EQ(panel->fadeMask(), nullptr);
        panel->release();
    }
    // One pair for each round. The second press and the late end of its touch must not give the
    // toolbar back twice.
    EXPECT_EQ(toolbar, (std::vector<std::string>{"remove", "add", "remove", "add"}));
}

TEST(BaseFullScreenPanelNodesTest, VerticalCentringKeepsXAndStopsAtANull)
{
    ViewStage stage;
    VLNode* node = VLNode::create();
    node->setContentSize(VLSize(10, 100));
    node->setPosition(VLPoint(7, 3));
    VLNode* after = VLNode::create();
    BaseFullScreenPanel::verticalCenterNode({node, nullptr, after});
    EXPECT_FLOAT_EQ(node->getPositionX(), 7);
    // A height of 100 centred on a stage 720 high gives (720 - 100) / 2 = 310.
    EXPECT_FLOAT_EQ(node->getPositionY(), 310);
    EXPECT_FLOAT_EQ(after->getPositionY(), 0) << "the list ends at the null";
}

}  // namespace
}  // namespace vela::test
