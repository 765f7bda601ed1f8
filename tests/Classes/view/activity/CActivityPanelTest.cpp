// The activity list against the local server: a level-12 character sees its
// two reached level activities first, claims one by a tap (the row shrinks
// out and the list is rebuilt from the proxy) and goes on from the third.
// Its frame keeps taps that begin inside it.
#include "ActivityServerFixture.h"

#include "view/activity/CActivityPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseUIScrollView.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "view/activity/ActivityNotices.h"
#include "view/hall/HallNotices.h"

namespace vela::test {
namespace {

class CActivityPanelTest : public ActivityServerTest {
protected:
    CActivityPanelTest() : ActivityServerTest({"--new-character-level", "12"})
    {
        CActivityProxy::destroyInstance();  // no activities of an earlier player
    }

    CActivityPanel* open()
    {
        ManagerNotices::kShowCActivityPanel.post();
        auto* panel = dynamic_cast<CActivityPanel*>(stage.scene()->getChildren()->lastObject());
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
};

TEST_F(CActivityPanelTest, TheReachedActivitiesComeFirstAClaimTakesItsRowAndAGoToCloses)
{
    ASSERT_TRUE(start(localNoon(2027, 1, 3), "list-player", "Lister"));
    CActivityPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(ids(panel), (std::vector<int>{101, 102, 103, 104}));
    const std::vector<CActivityItemPanel*> rows = panel->rows();
    EXPECT_TRUE(rows[0]->isClaimable());
    EXPECT_TRUE(rows[1]->isClaimable());
    EXPECT_FALSE(rows[2]->isClaimable());
    EXPECT_GT(rows[0]->getPositionY(), rows[2]->getPositionY()) << "the first at the top";
    EXPECT_EQ(rows[1]->cellCount(), 2) << "gold and money";
    EXPECT_FALSE(ViewStage::widget(rows[1], "time_txt")->isVisible()) << "a claimable row counts nothing down";
    EXPECT_TRUE(ViewStage::widget(rows[2], "time_txt")->isVisible());
    EXPECT_FALSE(ViewStage::widget(rows[2], "gain_btn")->isVisible());
    stage.expectGolden("goldens/activity/activity_list.png");

    const int gold = PlayerInfoData::getInstance()->getCharDef().gold();
    stage.tap(ViewStage::widget(rows[1], "gain_btn"));
    ASSERT_TRUE(stage.stepUntil([&] { return ids(panel).size() == 3 && ids(panel)[1] == 103; }));
    EXPECT_EQ(ids(panel), (std::vector<int>{101, 103, 104}));
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().gold(), gold + 5000);

    bool toCampaign = false;
    auto campaign = HallNotices::kActivityPanelShowPveView.observe([&] { toCampaign = true; });
    stage.step(10);
    stage.tap(ViewStage::widget(panel->rows()[1], "goto_btn"));
    EXPECT_TRUE(toCampaign);
    EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(CActivityPanelTest, ATapClosesTheListOnlyWhenItBeginsAndEndsOutsideTheFrame)
{
    CActivityPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->rows().empty());
    EXPECT_EQ(panel->scrollView()->getInnerContainerSize().height, panel->scrollView()->getSize().height)
        << "an empty list's container is the list's own";
    stage.press(VLPoint(600, 360));
    stage.release(VLPoint(60, 360));
    EXPECT_EQ(panel->getParent(), stage.scene());
    stage.tap(VLPoint(60, 360));
    EXPECT_EQ(panel->getParent(), nullptr);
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
