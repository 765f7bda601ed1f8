/*
 * Checks the login announcement panel and the row count of an entry's text. The panel is opened by
 * name after its announcements have been put into HttpConfigs, and it lists them in that order.
 * Opening it also writes to the user defaults, so the last case sets the character and the updated
 * image version first and reads the results afterwards.
 */
#include "view/login/AnnouncementPanel.h"

#include "SeamStandIn.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/login/HttpConfigs.h"
#include "model/proxy/ModelReactions.h"
#include "support/user_default/VLUserDefault.h"
#include "view/login/AnnouncementInfoItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vela::test {
namespace {

class AnnouncementPanelTest : public ::testing::Test {
protected:
    ViewStage stage;
    VLUserDefault* settings = VLUserDefault::sharedUserDefault();
};

TEST_F(AnnouncementPanelTest, EntryRowsCountLineBreaksAndOverflowingLines)
{
    const std::string wide(60, 'W');
    const float wideWidth = AnnouncementInfoItem::getLabelTextWidth(wide);
    // Worked out from the measured width rather than fixed, so that it follows the font: a text
    // 2.3 rows wide needs ceil(2.3) = 3 rows.
    const int wideRows = static_cast<int>(std::ceil(wideWidth / AnnouncementInfoItem::kContentWidth));
    ASSERT_GE(wideRows, 2) << "the stand-in font draws 60 letters wider than a row";
    struct Case {
        std::string content;
        int rows;
    };
    // A line break adds a row even with nothing after it, so "ends\n" counts 2, while an empty
    // text counts 0. Each line wraps on its own, which makes the last case 1 + wideRows.
    const Case cases[] = {
        {"", 0},
        {"short", 1},
        {"one\ntwo", 2},
        {"a\nb\nc", 3},
        {"ends\n", 2},
        {wide, wideRows},
        {"a\n" + wide, 1 + wideRows},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnnouncementInfoItem::getContentRowCount(c.content), c.rows) << c.content;
    }
    AnnouncementInfoItem* empty = AnnouncementInfoItem::create("Title", "");
    ASSERT_NE(empty, nullptr);
    // With no content rows, this is the height an entry has for its title alone.
    EXPECT_FLOAT_EQ(empty->getSize().height, 64);
}

TEST_F(AnnouncementPanelTest, ShowsTheAnnouncementsInOrderAndClosesOnItsButton)
{
    HttpConfigs::getInstance()->announcements = {{"First", "The first text.\nIts second line.", 1},
                                                 {"Second", "Another text.", 2}};
    auto* panel = dynamic_cast<AnnouncementPanel*>(stage.open("AnnouncementPanel"));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->list()->getItems()->count(), 2u);
    stage.step();
    stage.expectGolden("goldens/login/announcement_panel.png");
    stage.tap(VLPoint(640, 360));  // the panel's own area takes the touch
    EXPECT_EQ(panel->getParent(), stage.scene());
    stage.tap(stage.widget(panel, "button_close"));
    EXPECT_EQ(panel->getParent(), nullptr);

    // None over the tutorial.
    struct RunningGuide : ModelReactions {
        bool isGuideRunning() const override { return true; }
    } guide;
    SeamStandIn<ModelReactions> running{guide};
    EXPECT_EQ(stage.open("AnnouncementPanel"), nullptr);
}

TEST_F(AnnouncementPanelTest, OpeningRecordsTheImageVersionSeenAndTheTimeForTheCharacter)
{
    // The id ends the key read below, last_check_announcement_time_c7, so it has to be set before
    // the panel opens.
    PlayerInfoData::getInstance()->mutableCharDef()->set_charid("c7");
    // Opening copies this updated version to the key of the version seen, which is the one checked
    // below.
    settings->setStringForKey(AnnouncementPanel::kUpdatedImageVersionKey, "12");
    const auto before = TimeData::getInstance()->getNowTimeStamp();
    ASSERT_NE(stage.open("AnnouncementPanel"), nullptr);
    EXPECT_EQ(settings->getStringForKey(AnnouncementPanel::kImageVersionKey), "12");
    // The opening's second: the clock may tick over while the panel opens.
    const auto recorded = settings->getIntegerForKey("last_check_announcement_time_c7");
    EXPECT_GE(recorded, before);
    EXPECT_LE(recorded, TimeData::getInstance()->getNowTimeStamp());
}

}  // namespace
}  // namespace vela::test
