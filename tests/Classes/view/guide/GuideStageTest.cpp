// The tutorial on the view stage, from the shipped guide files: the arrow's
// touch rules, the progress the server's replies hand on, the arrow swapped
// for a dialog at a check point, and the pictures of both overlays.
#include "PostRecorder.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseDelayAutoRemoveTouchLayer.h"
#include "base/BaseView.h"
#include "base/ViewNotices.h"
#include "battle/layer/ui/LiterallyLabel.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "mediator/ApplicationMediator.h"
#include "model/ModelNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "pb/login.pb.h"
#include "sprite_nodes/VLSprite.h"
#include "view/activity/CVIPContentActivityPanel.h"
#include "view/guide/ArrowMaskView.h"
#include "view/guide/DialogView.h"
#include "view/guide/GuideNotices.h"
#include "view/guide/RookieGuide.h"
#include "view/hall/HallNotices.h"
#include "view/hall/HallRoutes.h"
#include "view/hall/Toolbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

namespace vela::test {
namespace {

// Touches that began on the layer below.
int began(const TouchEventLog& log)
{
    return static_cast<int>(std::count(log.events.begin(), log.events.end(), 0));
}

// The views on the running scene by name, in order.
std::vector<std::string> viewsOn(VLScene* scene)
{
    std::vector<std::string> names;
    for (VLObject* child : *scene->getChildren()) {
        if (auto* view = dynamic_cast<NamedView*>(child)) {
            names.emplace_back(view->viewName());
        }
    }
    return names;
}

// The server's progress, and its list of independent guides passed (none), as the guide proxy hands them on.
void replyProgress(int progress)
{
    RookieGuideData::getInstance()->setMainLineGuideProgress(progress);
    RookieGuide* guide = RookieGuide::getInstance();
    if (!guide->isActived()) {
        guide->setPassedMainLineGuideInfo(progress);
    }
    guide->setPassedIndependentGuideInfo("");
    guide->refreshGuide();
}

class GuideStageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
        character->set_charname("Tam");
        character->set_gender(pb::GIRL);
        guide = RookieGuide::getInstance();
        ASSERT_TRUE(guide->loadMainLineGuideConfig());
        ASSERT_TRUE(guide->loadIndependentGuideConfig());
    }

    // The player reads every line of the dialog on screen.
    void readDialog()
    {
        for (int line = 0; line < 4 && guide->getDialogView() && guide->getDialogView()->getParent(); ++line) {
            stage.tap(VLPoint(640, 100));
            stage.step(2);
        }
    }

    ViewStage stage;
    RookieGuide* guide = nullptr;
};

TEST_F(GuideStageTest, EventsBeforeTheProgressAreReplayedWhenItArrivesAndTheDialogLeadsToTheArrow)
{
    GuideNotices::kHallSceneEntered.post();  // the hall shows before the login's guide reply
    EXPECT_EQ(guide->pendingConditionCount(), 2u) << "the hall's two events for the main line";
    EXPECT_EQ(guide->getDialogView(), nullptr);

    replyProgress(1);  // past the first battle: step 2 is current
    stage.step(2);
    DialogView* talk = guide->getDialogView();
    ASSERT_NE(talk, nullptr);
    ASSERT_NE(talk->getParent(), nullptr) << "the queued hall event started the welcome";
    EXPECT_EQ(guide->pendingConditionCount(), 0u);
    EXPECT_EQ(talk->getContentLabel()->getText(), "Welcome, commander. The hall is yours.");

    stage.tap(VLPoint(640, 600));  // anywhere: the line is shown, so the next comes
    stage.step(2);
    EXPECT_EQ(talk->getNameLabel()->getText(), "Tam") << "#name is the player's name";
    EXPECT_NE(talk->getAvatarSprite(), nullptr);
    EXPECT_EQ(DialogView::shownAvatar(*guide->getMainLineGuides().at(2)->dialogGroups.at("welcome")->dialogs[1]),
              "Common/avatar_girl.png");
    stage.tap(VLPoint(640, 600));
    stage.step(2);
    EXPECT_EQ(talk->getParent(), nullptr) << "the last line read closes the dialog";
    EXPECT_TRUE(guide->getMainLineGuides().count(2) == 0) << "the step completed";
    EXPECT_EQ(guide->getArrowMaskView(), nullptr) << "no step is current until the server confirms step 2";

    replyProgress(2);
    stage.step(2);
    ArrowMaskView* arrow = guide->getArrowMaskView();
    ASSERT_NE(arrow, nullptr) << "step 3 starts in the hall: the arrow on the general button";
    EXPECT_NE(arrow->getParent(), nullptr);
    EXPECT_TRUE(arrow->getTextFrame()->isVisible());
}

TEST_F(GuideStageTest, TheArrowSwallowsTapsOutsideItsSpotAndPassesTapsInside)
{
    const TouchEventLog& below = stage.recordTouchesBelow(INT_MIN + 64);
    GuideNotices::kHallSceneEntered.post();
    replyProgress(2);
    stage.step(2);
    ArrowMaskView* arrow = guide->getArrowMaskView();
    ASSERT_NE(arrow, nullptr);
    const HollowRectangle& spot = *guide->getMainLineGuides().at(3)->arrows.at("general_button")->rectangle;
    const VLPoint inside(spot.x + spot.width / 2, spot.y + spot.height / 2);

    stage.tap(VLPoint(900, 500));
    stage.step(1);
    EXPECT_EQ(began(below), 0) << "a tap outside the spot is swallowed";
    EXPECT_EQ(arrow->pulseCount(), 1u) << "with a pulse on the spot";
    VLKeepAlive kept(arrow);
    stage.press(inside);
    stage.drag(VLPoint(inside.x + 40, inside.y));
    stage.release(VLPoint(inside.x + 40, inside.y));
    stage.step(1);
    EXPECT_EQ(began(below), 1) << "a drag from the spot reaches what lies below";
    EXPECT_NE(arrow->getParent(), nullptr) << "and leaves the arrow up";
    stage.step(60);
    EXPECT_EQ(arrow->pulseCount(), 0u) << "the pulse takes itself away when it is over";
    stage.tap(inside);
    stage.step(1);
    EXPECT_EQ(began(below), 2) << "a tap on the spot reaches what lies below";
    EXPECT_EQ(arrow->getParent(), nullptr) << "and takes the arrow away";
}

// The shipped arrow stands over the hall toolbar's general button, unfolded
// as the hall shows it: a tap on the hole reaches that button.
TEST_F(GuideStageTest, TheArrowsHoleLiesOverTheToolbarsGeneralButton)
{
    HallNotices::kShowToolBar.post();
    auto* bar = dynamic_cast<Toolbar*>(stage.mediator().keptView(HallRoutes::kToolbar.name));
    ASSERT_NE(bar, nullptr);
    stage.step(15);  // unfolded, and past the 0.4 s that block its buttons
    GuideNotices::kHallSceneEntered.post();
    replyProgress(2);
    stage.step(2);
    ASSERT_NE(guide->getArrowMaskView(), nullptr);
    const HollowRectangle& spot = *guide->getMainLineGuides().at(3)->arrows.at("general_button")->rectangle;
    const VLPoint button = ViewStage::centreOf(bar->button(Toolbar::kGeneral));
    EXPECT_TRUE(VLRect(spot.x, spot.y, spot.width, spot.height).containsPoint(button))
        << "the general button's centre " << button.x << "," << button.y;

    PostRecorder posts({HallNotices::kShowGeneralPanel.name});
    ArrowMaskView* arrow = guide->getArrowMaskView();
    VLKeepAlive kept(arrow);
    stage.tap(VLPoint(spot.x + spot.width / 2, spot.y + spot.height / 2));
    EXPECT_EQ(posts.names(), std::vector<std::string>{HallNotices::kShowGeneralPanel.name});
    EXPECT_EQ(arrow->getParent(), nullptr) << "the tap took the arrow away";
}

// "ShowView" opens a built view by its route; a name nothing registered opens nothing.
TEST_F(GuideStageTest, ShowViewOpensTheNamedViewThroughItsRoute)
{
    guide->executeAction("ShowView", HallRoutes::kSettingPanel.name);
    EXPECT_EQ(viewsOn(stage.scene()), std::vector<std::string>{HallRoutes::kSettingPanel.name});
    for (const char* unknown : {"NoSuchPanel", ""}) {
        guide->executeAction("ShowView", unknown);
        EXPECT_EQ(viewsOn(stage.scene()).size(), 1u) << unknown;
    }
}

// Past the tutorial, the VIP gift's guide shows the VIP 1 gift in the hall from level 5 on; closing the panel
// passes the guide.
TEST_F(GuideStageTest, FromLevelFiveTheVipGiftsGuideShowsTheGiftWhoseClosingPassesIt)
{
    pb::CharDef* character = PlayerInfoData::getInstance()->mutableCharDef();
    character->set_level(4);
    GuideNotices::kHallSceneEntered.post();
    replyProgress(3);  // the main line is over
    stage.step(2);
    const auto shownPanel = [this] {
        VLArray* shown = stage.scene()->getChildren();
        return shown ? dynamic_cast<CVIPContentActivityPanel*>(shown->lastObject()) : nullptr;
    };
    EXPECT_EQ(shownPanel(), nullptr) << "level 4";
    character->set_level(5);
    ModelNotices::kCharacterLevelUp.post();
    stage.step(2);
    CVIPContentActivityPanel* panel = shownPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(guide->isSpecifiedIndependentGuideActived("vip_gift"));
    EXPECT_EQ(std::string(static_cast<ui::Label*>(ViewStage::widget(panel, "text2"))->getStringValue()),
              "Reach VIP 1 and receive:");
    stage.step(30);  // shown after half a second, then grown
    VLKeepAlive kept(panel);
    stage.tap(ViewStage::widget(panel, "close_btn"));
    stage.step(30);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_TRUE(RookieGuideData::getInstance()->isIndependentGuidePassed("vip_gift"));
}

TEST_F(GuideStageTest, TheCheckPointSwapsTheArrowForADialogAndABlockedOneWaitsForAReconnection)
{
    GuideNotices::kHallSceneEntered.post();
    replyProgress(2);
    stage.step(2);
    ASSERT_NE(guide->getArrowMaskView(), nullptr);

    guide->executeAction("BlockCheckPoint", "1");
    ViewNotices::kViewShowed.post("GeneralPanel");  // the generals list, built in its own feature
    EXPECT_NE(guide->getArrowMaskView(), nullptr) << "a blocked check point is not tested";

    ModelNotices::kServerReconnectSucceed.post();
    ViewNotices::kViewShowed.post("GeneralPanel");
    stage.step(2);
    EXPECT_EQ(guide->getArrowMaskView(), nullptr) << "the dialog takes the arrow's place";
    ASSERT_NE(guide->getDialogView(), nullptr);
    EXPECT_NE(guide->getDialogView()->getParent(), nullptr);
    readDialog();
    ASSERT_NE(guide->getArrowMaskView(), nullptr) << "the read dialog leads on to a general's card";
    EXPECT_NE(guide->getArrowMaskView()->getParent(), nullptr);
    EXPECT_EQ(guide->getArrowMaskView()->getArrowData()->name, "general_card");
    ViewNotices::kViewShowed.post("GeneralPanel");
    EXPECT_EQ(guide->getArrowMaskView()->getArrowData()->name, "general_card")
        << "the check point, passed, blocks itself: the list shown again brings no dialog";
}

// The arrow the read dialog leads to: a tap on its spot at once, meant for the dialog, is swallowed and leaves
// the arrow up; once the moment is over a tap on the spot reaches the card below.
TEST_F(GuideStageTest, ATapOnTheNextArrowsSpotAsTheDialogEndsIsHeldAndLeavesTheArrowUp)
{
    const TouchEventLog& below = stage.recordTouchesBelow(INT_MIN + 64);
    GuideNotices::kHallSceneEntered.post();
    replyProgress(2);
    stage.step(2);
    ViewNotices::kViewShowed.post("GeneralPanel");
    stage.step(2);
    while (guide->getDialogView() && guide->getDialogView()->getParent() && !guide->getArrowMaskView()) {
        stage.tap(VLPoint(640, 100));
        stage.step(1);
    }
    ArrowMaskView* arrow = guide->getArrowMaskView();
    ASSERT_NE(arrow, nullptr);
    VLKeepAlive kept(arrow);
    const HollowRectangle& spot = *arrow->getArrowData()->rectangle;
    const VLPoint inside(spot.x + spot.width / 2, spot.y + spot.height / 2);

    stage.tap(inside);
    stage.step(1);
    EXPECT_EQ(began(below), 0);
    EXPECT_NE(arrow->getParent(), nullptr) << "the arrow stays for the tap it is there for";
    stage.stepSeconds(BaseDelayAutoRemoveTouchLayer::kSeconds);
    stage.tap(inside);
    stage.step(1);
    EXPECT_EQ(began(below), 1);
    EXPECT_EQ(arrow->getParent(), nullptr);
}

// The shipped arena guide waits in the hall, past the main line, for the server to open the PVP module:
// its arrow lets only the tap on the arena button through, and the arena's view showing saves the guide
// as passed.
TEST_F(GuideStageTest, TheArenaGuideStartsWhenThePvpModuleOpens)
{
    const TouchEventLog& below = stage.recordTouchesBelow(INT_MIN + 64);
    GuideNotices::kHallSceneEntered.post();
    replyProgress(3);  // the main line is over
    stage.step(2);
    ASSERT_EQ(guide->getArrowMaskView(), nullptr);
    ManagerNotices::kActivateModule.post("RankSports");
    EXPECT_EQ(guide->getArrowMaskView(), nullptr) << "another module opens nothing";

    ManagerNotices::kActivateModule.post("PVP");  // as the guide proxy posts it from the server's list
    stage.step(2);
    EXPECT_TRUE(guide->isSpecifiedIndependentGuideActived("pvp"));
    ArrowMaskView* arrow = guide->getArrowMaskView();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getParent(), stage.scene());
    EXPECT_EQ(arrow->getArrowData()->name, "pvp_button");
    stage.tap(VLPoint(640, 600));
    stage.tap(VLPoint(1060, 330));  // the hall's arena button
    stage.step(1);
    EXPECT_EQ(began(below), 1) << "only the tap on the arena button reaches the hall";

    ViewNotices::kViewShowed.post("PVPModeChooseView");  // the arena's scene, built in its own feature
    EXPECT_FALSE(guide->isActived());
    EXPECT_EQ(guide->getArrowMaskView(), nullptr);
    EXPECT_TRUE(RookieGuideData::getInstance()->isIndependentGuidePassed("pvp"));
}

// A panel that says it left when its scene goes, as every view does.
struct LeavingPanel : VLNode {
    void onExit() override
    {
        ViewNotices::kViewHid.post("RoleAttributePanel");
        VLNode::onExit();
    }
};

// The general's panel leaving as its scene is torn down puts the next arrow on that scene, which is
// no longer running: the overlay never enters nor leaves, and the guide keeps it until it shows the
// next one.
TEST_F(GuideStageTest, AnArrowShownOnASceneBeingTornDownIsKeptUntilTheNext)
{
    GuideNotices::kHallSceneEntered.post();
    replyProgress(2);
    stage.step(2);
    auto* panel = new LeavingPanel;
    panel->autorelease();
    stage.scene()->addChild(panel);
    stage.takeBackScene();
    stage.step(2);  // the old scene and what it held are gone
    ArrowMaskView* arrow = guide->getArrowMaskView();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getArrowData()->name, "list_return");
    EXPECT_EQ(arrow->getParent(), nullptr);
    guide->executeAction("ShowArrowView", "general_button");
    ASSERT_NE(guide->getArrowMaskView(), nullptr);
    EXPECT_EQ(guide->getArrowMaskView()->getParent(), stage.scene());
}

TEST_F(GuideStageTest, GoldensOfTheArrowAndTheDialog)
{
    // A light ground: the hole shows it as it is, the rest of the screen dimmed.
    stage.scene()->addChild(VLLayerColor::create(vlc4(220, 220, 220, 255)), 0);
    GuideNotices::kHallSceneEntered.post();
    replyProgress(2);
    stage.step(10);
    ASSERT_NE(guide->getArrowMaskView(), nullptr);
    stage.expectGolden("goldens/guide/arrow_mask.png", GoldenTolerance{24, 40});

    ViewNotices::kViewShowed.post("GeneralPanel");
    stage.step(15);
    ASSERT_NE(guide->getDialogView(), nullptr);
    stage.expectGolden("goldens/guide/dialog.png", GoldenTolerance{24, 40});
}

}  // namespace
}  // namespace vela::test
