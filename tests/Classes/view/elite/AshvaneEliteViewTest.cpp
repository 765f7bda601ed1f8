// The elite season's information view at noon, fed by the local server: no elite score yet, so every rank row
// shows the empty look; the week's sixteen generals; the season's number, counted from the zone list's opening.
#include "view/elite/AshvaneEliteView.h"

#include "EliteFixtures.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "model/proxy/RankProxy.h"
#include "view/elite/AshvaneElitePages.h"

namespace vela::test {
namespace {

class AshvaneEliteViewTest : public EliteServerCase {
protected:
    AshvaneEliteViewTest() : EliteServerCase(12) {}
};

TEST_F(AshvaneEliteViewTest, TheRankRowsWaitForScoresAndTheWeeksGeneralsShow)
{
    ASSERT_TRUE(logIn("elite-reader", "Reader"));
    RankProxy::getInstance()->init();
    auto* view = dynamic_cast<AshvaneEliteView*>(stage.open("AshvaneEliteView"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(pumpUntil([] { return !RankProxy::getInstance()->getLevelRankList().empty(); }));
    stage.step(2);
    for (int i = 0; i < AshvaneRankView::kRows; ++i) {
        SCOPED_TRACE(i);
        ui::Widget* row = view->rankPage()->row(i);
        ASSERT_NE(row, nullptr);
        for (const char* name : {"name_txt", "score_txt2", "rank_name_txt"}) {
            EXPECT_EQ(std::string(static_cast<ui::Label*>(ViewStage::widget(row, name))->getStringValue()), "------");
        }
    }
    EXPECT_EQ(view->weekPage()->cell(0)->getTag(), 501);
    EXPECT_EQ(view->weekPage()->cell(15)->getTag(), 204);
    EXPECT_TRUE(view->weekPage()->cell(15)->isTouchEnabled());
    // The local zone opened on 2026-01-01, a Thursday: its first season ended on the Sunday after, and
    // Wednesday 2027-03-03 falls in the week of the 62nd.
    EXPECT_EQ(std::string(view->season()->getStringValue()), LanguageManager::translate("ELIT_SEASON", 62));
    stage.expectGolden("goldens/elite/ashvane_elite_view.png");
}

// Season 1 runs from the opening day to the first Sunday after it, later ones Monday to Sunday; a Sunday
// opening is season 0 and season 1 the week after.
TEST(AshvaneEliteViewSeasonTest, SeasonsCountWeeksFromTheOpeningDay)
{
    const auto day = [](int mday) {
        struct tm date {};
        date.tm_year = 127;
        date.tm_mon = 2;
        date.tm_mday = mday;
        date.tm_isdst = -1;
        return std::mktime(&date);
    };
    const time_t wednesday = day(3), sunday = day(7);
    const struct {
        time_t today;
        time_t opened;
        int season;
    } cases[] = {{wednesday, wednesday, 1}, {day(7), wednesday, 1},  {day(8), wednesday, 2},
                 {day(14), wednesday, 2},   {day(15), wednesday, 3}, {sunday, sunday, 0},
                 {day(8), sunday, 1},       {day(14), sunday, 1},    {day(15), sunday, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(AshvaneEliteView::seasonOf(c.today, c.opened), c.season) << c.today << " " << c.opened;
    }
}

}  // namespace
}  // namespace vela::test
