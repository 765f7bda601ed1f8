// The sign-in calendar, opened by the hall shortcut bar's sign-in icon:
// built for the server's month, signed in by a tap on
// the glowing cell, refused by the server the second time that day.
#include "ActivityServerFixture.h"
#include "SeamStandIn.h"

#include "view/activity/SignInPanel2.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/GoodsData.h"
#include "model/data/SignInData.h"
#include "model/proxy/GuideEngine.h"
#include "model/proxy/SignInProxy.h"
#include "tips/AlertBox.h"

#include <vector>

namespace vela::test {
namespace {

std::vector<SignInPrizeCell*> cellsOf(VLNode* panel)
{
    std::vector<SignInPrizeCell*> cells;
    VLArray* children = ViewStage::widget(panel, "scroll_view")->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* cell = dynamic_cast<SignInPrizeCell*>(children->objectAtIndex(i))) {
            cells.push_back(cell);
        }
    }
    return cells;
}

std::string countText(VLNode* panel)
{
    return dynamic_cast<ui::Label*>(ViewStage::widget(panel, "total_sign_in_count"))->getStringValue();
}

class SignInPanelTest : public ActivityServerTest {
protected:
    SignInPanel2* openPanel()
    {
        SignInData::getInstance()->parseJsonData("dbc/");
        GoodsData::getInstance()->parseJsonData("dbc/");
        SignInProxy::getInstance();
        // The hall shortcut bar's sign-in icon.
        if (!tapShortcut(ShortcutBar::kSignIn)) {
            return nullptr;
        }
        auto* panel = dynamic_cast<SignInPanel2*>(stage.scene()->getChildren()->lastObject());
        // A pop-up that grows in takes a tap once it has grown (0.3 s).
        stage.step(10);
        return panel;
    }
};

TEST_F(SignInPanelTest, TheGlowingCellSignsInOnceADay)
{
    setClock(localNoon(2027, 1, 1));
    ASSERT_TRUE(logIn("sign-panel", "Quill"));
    SignInPanel2* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->shownMonth(), 1);
    std::vector<SignInPrizeCell*> cells = cellsOf(panel);
    ASSERT_EQ(cells.size(), 31u);
    EXPECT_TRUE(cells[0]->isSignable());
    EXPECT_NE(cells[0]->animation(), nullptr) << "the next cell glows";
    EXPECT_FALSE(cells[1]->isSignable());
    EXPECT_EQ(cells[1]->getVIPLevel(), 2) << "the second day is doubled from VIP 2";
    stage.expectGolden("goldens/activity/sign_in_grid.png");

    // A VIP 0 player on a plain cell: the tap signs in, the server's reply masks it.
    const int goldBefore = PlayerInfoData::getInstance()->getCharDef().gold();
    stage.tap(cells[0]);
    ASSERT_TRUE(stage.stepUntil([&] { return cells[0]->isPrizeGained(); }));
    EXPECT_FALSE(cells[1]->isSignable()) << "signed in today: no further sign-in";
    EXPECT_EQ(countText(panel), "Sign-ins this month: 1");
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().gold(), goldBefore + 1000);

    // The next day the second cell glows; it asks about VIP first, and the direct gain signs in.
    setClock(localNoon(2027, 1, 2));
    panel->updateInfo();
    ASSERT_TRUE(cells[1]->isSignable());
    stage.tap(cells[1]);
    auto* box = dynamic_cast<AlertBox*>(stage.scene()->getChildren()->lastObject());
    ASSERT_NE(box, nullptr) << "below VIP 2 the panel asks first";
    stage.step(10);
    stage.tap(box->cancelButton());
    ASSERT_TRUE(stage.stepUntil([&] { return cells[1]->isPrizeGained(); }));
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().totalsignintimes(), 2);

    // A second sign-in that day is refused by the server and changes nothing.
    bool refused = false;
    Watcher watcher("NetConnection_20037", [&](VLObject* object) {
        pb::msg_gainSignInPrizeRes reply;
        refused = ProxyReplies::parseReply(object, reply, "msg_gainSignInPrizeRes") &&
                  reply.res() == pb::msg_gainSignInPrizeRes::FAILED;
    });
    SignInProxy::getInstance()->sendGainSignInPrizeReq();
    ASSERT_TRUE(stage.stepUntil([&] { return refused; }));
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().totalsignintimes(), 2);
    EXPECT_FALSE(cells[2]->isPrizeGained());
}

TEST_F(SignInPanelTest, AFebruaryOfALeapYearHasTwentyNineCellsAndTheRulesCloseOnATouch)
{
    setClock(localNoon(2028, 2, 10));
    ASSERT_TRUE(logIn("sign-leap", "Leap"));
    SignInPanel2* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(cellsOf(panel).size(), 29u);
    EXPECT_FLOAT_EQ(
        dynamic_cast<ui::ScrollView*>(ViewStage::widget(panel, "scroll_view"))->getInnerContainerSize().height,
        4 * SignInPanel2::kRowHeight);

    // The tips button shows the rules over the calendar; a touch anywhere closes them.
    stage.tap(ViewStage::widget(panel, "button_tips"));
    stage.step(2);
    auto* rules = dynamic_cast<SignInRulePanel*>(stage.scene()->getChildren()->lastObject());
    ASSERT_NE(rules, nullptr);
    stage.expectGolden("goldens/activity/sign_in_rules.png");
    rules->retain();
    stage.tap(VLPoint(10, 10));
    EXPECT_EQ(rules->getParent(), nullptr);
    rules->release();
    EXPECT_NE(panel->getParent(), nullptr);
}

// A guide that is running.
struct RunningGuide : GuideEngine {
    bool isActived() const override { return true; }
};

// The hall asks for the calendar on a new day of a player who signed in before, guide or not; while the guide
// runs no calendar opens over its steps.
TEST_F(SignInPanelTest, WhileTheGuideRunsTheCalendarDoesNotOpen)
{
    setClock(localNoon(2027, 1, 1));
    ASSERT_TRUE(logIn("sign-guided", "Guided"));
    SignInData::getInstance()->parseJsonData("dbc/");
    const unsigned int children = stage.scene()->getChildrenCount();
    {
        RunningGuide guide;
        SeamStandIn<GuideEngine> standIn(guide);
        HallNotices::kActivityPanelShowSignInView.post();
        EXPECT_EQ(stage.scene()->getChildrenCount(), children);
    }
    HallNotices::kActivityPanelShowSignInView.post();
    EXPECT_NE(dynamic_cast<SignInPanel2*>(stage.scene()->getChildren()->lastObject()), nullptr);
}

}  // namespace
}  // namespace vela::test
