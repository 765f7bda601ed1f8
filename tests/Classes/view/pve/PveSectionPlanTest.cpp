// A section's difficulty plan over the chapter map: its panels by what is passed and the player's level, the taps
// that start a battle, open the sweep panel or close the plan, and the cutting of a sweep reply into runs.
#include "view/pve/PveSectionPlan.h"

#include "LayoutCheck.h"
#include "PostRecorder.h"
#include "PveFixtures.h"
#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseButton.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/ModelViews.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/PVEProxy.h"
#include "pb/battle.pb.h"
#include "pb/pve.pb.h"
#include "shaders/VLShaderCache.h"
#include "view/formation/FormationNotices.h"
#include "view/pve/BattlefieldRaidsPanel.h"
#include "view/pve/BattlefieldRaidsPrizePanel.h"
#include "view/pve/PVEMysteryAwardBattleIco.h"
#include "view/pve/PVEView.h"
#include "view/pve/PveSectionItemPlan.h"
#include "view/pve/PveSectionItemPrize.h"
#include "view/pve/PveStarTipPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace vela::test {
namespace {

// Drives the plan through the real chapter map: a test records passes and a level in the shared
// data objects, opens the map toward a section, then taps the stage and reads the panels back. The
// data objects are singletons that outlive a test, so the fixture resets them before each one.
class PveSectionPlanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the shipped tables must be parsed before the third difficulty is
        // added, because that step copies the parsed second-difficulty maps through an unchecked
        // pointer.
        PVEData* pve = PVEData::getInstance();
        pve->parseJsonData("dbc/");
        GoodsData::getInstance()->parseJsonData("dbc/");
        pve->clearPlayerState();
        pve->setCurrentSection(0, 0);
        pve->setNormalMode(true);
        addHardestDifficulty(1);
        // Level 20 is above the level 10 that the added difficulty needs, so level locks no
        // chapter 1 panel unless a test lowers it.
        setLevel(20);
    }
    static void setLevel(int level) { PlayerInfoData::getInstance()->mutableCharDef()->set_level(level); }
    // Takes the section number as the table holds it, difficulty included: 3 is the third
    // section's first difficulty, 103 its second, and 203 would be the added hardest one. The
    // section must exist, since its map id is read without a check. Each pass is worth three
    // stars, which the mystery test counts on.
    static void pass(int chapter, int section)
    {
        PVEData* pve = PVEData::getInstance();
        pb::PvePassRecord record;
        record.set_mapid(pve->getPveMap(chapter, section)->mapid());
        record.set_chapter(chapter);
        record.set_section(section);
        record.set_times(1);
        record.set_starcount(3);
        pve->setPVEPassRecord(record);
        pve->clearNewPass();
    }
    // The chapter map opened toward a section (as a material source opens it), past the panels' entry.
    CPveSectionPlan* enterToward(int chapter, int section)
    {
        // The target goes in before the scene is made, as nothing later here tells the map which
        // section to open. With 0, 0 the map opens without a plan.
        PVEData::getInstance()->setTargetSection(chapter, section);
        VLScene* scene = PVEView::scene();
        VLDirector::sharedDirector()->replaceScene(scene);
        // Lets the panels finish sliding in; a tap made sooner would be ignored.
        stage.stepSeconds(1.2f);
        // The view is expected as the scene's first child. If it is not, map becomes null and the
        // caller gets a null plan to assert on instead of a crash.
        map = dynamic_cast<PVEView*>(scene->getChildren()->objectAtIndex(0));
        return map ? map->sectionPlan() : nullptr;
    }
    // A point on the panel, 100 to the right of its position and halfway up, which takes the
    // position to be the panel's lower left corner in stage coordinates.
    static VLPoint inside(CPveSectionItemPlan* panel)
    {
        const VLPoint at = panel->getPosition();
        return VLPoint(at.x + 100, at.y + panel->getPanelH() / 2);
    }
    // Judges the look by the shader the widget is drawn with, not by an enabled flag, so it sees
    // what the player would see.
    static bool isGray(ui::Widget* widget)
    {
        return widget->getVirtualRenderer()->getShaderProgram() ==
               VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureGray);
    }
    // Finds the first direct child of the wanted type; grandchildren are not searched. A node
    // without children may have no array at all, hence the check in the loop. Tests also use the
    // null result to show that a panel is closed.
    template <typename View>
    static View* child(VLNode* parent)
    {
        VLArray* children = parent->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (auto* view = dynamic_cast<View*>(children->objectAtIndex(i))) {
                return view;
            }
        }
        return nullptr;
    }

    ViewStage stage;
    // Set by enterToward and owned by the running scene; null until then.
    PVEView* map = nullptr;
};

TEST_F(PveSectionPlanTest, ThePanelsShowTheirPrizesLimitsAndOnlyTheHighestPassedDifficultyOffersASweep)
{
    // Passes the whole first difficulty and the third section's second one. Panels 1 and 2 of
    // section 3 are then passed and panel 3 is not, so the sweep belongs on panel 2.
    for (int section : {1, 2, 3, 103}) {
        pass(1, section);
    }
    CPveSectionPlan* plan = enterToward(1, 3);
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plan->isEntryFinished());
    for (int d = 1; d <= 3; ++d) {
        EXPECT_EQ(plan->panel(d)->getPositionX(), plan->planX(d)) << d;
    }
    EXPECT_EQ(plan->panel(1)->sweepButton(), nullptr);
    EXPECT_NE(plan->panel(2)->sweepButton(), nullptr);
    EXPECT_EQ(plan->panel(3)->sweepButton(), nullptr);
    // The passed boss shows its award list with random badges; the hardest, not passed, its first-pass award.
    const std::vector<CPveSectionItemPrize*>& passed = plan->panel(1)->prizeCells();
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_EQ(passed[0]->prizeType(), PRIZE_GOODS);
    // Each badge, at the cell's upper left, leaves the goods' word whole.
    for (CPveSectionItemPrize* cell : passed) {
        EXPECT_EQ(layoutFaults(stage, cell, "CPveSectionItemPrize"), std::vector<std::string>{});
    }
    EXPECT_EQ(plan->panel(3)->prizeCells().size(), 0u) << "no first-pass award is configured for it";
    EXPECT_NE(plan->panel(1)->enterButton(), nullptr);
    stage.expectGolden("goldens/pve/pve_section_plan.png");
}

// The second chapter ships its hardest difficulty: its plan opens from the shipped table alone.
TEST_F(PveSectionPlanTest, TheSecondChaptersShippedDifficultiesOpenItsPlan)
{
    // With chapter 1's first difficulty passed, chapter 2 can be entered. The fixture adds maps to
    // chapter 1 alone, so a third panel here can come only from the shipped table.
    for (int section : {1, 2, 3}) {
        pass(1, section);
    }
    CPveSectionPlan* plan = enterToward(2, 1);
    ASSERT_NE(plan, nullptr);
    for (int d = 1; d <= 3; ++d) {
        ASSERT_NE(plan->panel(d), nullptr) << d;
    }
    EXPECT_NE(plan->panel(1)->enterButton(), nullptr) << "the first difficulty is open";
}

TEST_F(PveSectionPlanTest, LevelsBelowADifficultysOpeningShowTheLevelInsteadOfTheEnterButton)
{
    // One panel at one player level. With an empty limit the enter button is checked against grey;
    // otherwise the limit text must stand in its place and grey is not read.
    struct Case {
        int level;
        int difficulty;
        std::string limit;  // empty: an enter button
        bool grey;
    };
    // Pairs around each opening level: 4 is one short of 5 and shows the limit, while 5 itself
    // already gives a button. The hardest needs the 10 set by the fixture, so 9 is refused and 12
    // is not.
    const Case cases[] = {
        {4, 2, "Opens at level 5", false},
        {9, 3, "Opens at level 10", false},
        {5, 2, "", true},  // open by level, the section before it not passed
        {12, 3, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " difficulty " + std::to_string(c.difficulty));
        setLevel(c.level);
        auto* panel = new CPveSectionItemPlan();
        panel->autorelease();
        // Section 2 is used because it has a section before it, and no pass is recorded in this
        // test, so a high enough level still leaves the button grey.
        const pb::PveMap* shown = PVEData::getInstance()->getPVEMapByChapterAndSection(1, 2, c.difficulty);
        ASSERT_TRUE(panel->init(c.difficulty, false, false, false, shown));
        if (c.limit.empty()) {
            ASSERT_NE(panel->enterButton(), nullptr);
            EXPECT_EQ(isGray(panel->enterButton()), c.grey);
            // Asks for the pressed look directly; on a locked button it must not replace the grey
            // one.
            panel->showPressEnterButton();
            EXPECT_TRUE(isGray(panel->enterButton())) << "a locked button keeps its look";
        } else {
            EXPECT_EQ(panel->enterButton(), nullptr);
            ASSERT_NE(panel->limitText(), nullptr);
            EXPECT_EQ(panel->limitText()->getStringValue(), c.limit);
        }
    }
}

TEST_F(PveSectionPlanTest, TapsStartTheBattleOpenTheSweepOrCloseThePlan)
{
    // The pass is what gives panel 1 its sweep button.
    pass(1, 1);
    CPveSectionPlan* plan = enterToward(1, 1);
    ASSERT_NE(plan, nullptr);
    PostRecorder posts{FormationNotices::kShowBattleFormationPanel.name};

    // Pressed on one panel and released on another: nothing.
    stage.press(inside(plan->panel(2)));
    stage.release(inside(plan->panel(3)));
    EXPECT_TRUE(posts.posts.empty());

    const VLRect sweep = plan->panel(1)->getBattlefieldRaidsButtonRect();
    // An empty rectangle would mean there is no sweep button, and the tap below would test
    // nothing.
    ASSERT_GT(sweep.size.width, 0);
    PostRecorder guide{"CHECK_NO_PARAMETER_GUIDE_CONDITION"};
    stage.tap(VLPoint(sweep.getMidX(), sweep.getMidY()));
    auto* raids = child<CBattlefieldRaidsPanel>(plan);
    ASSERT_NE(raids, nullptr);
    EXPECT_EQ(guide.posts.size(), 1u) << "the guide hears the sweep open";
    stage.expectGolden("goldens/pve/battlefield_raids_panel.png");
    // A second press within a second of the first asks nothing more; the guide hears both.
    TimeData::setClock([] { return 5000; });
    stage.tap(ViewStage::widget(raids, "count1_btn"));
    // Without this the blocking view could take the second tap, and the test would no longer show
    // that the one-second limit is what stops it.
    ModelViews::current().hideBlockingView();  // as the server's refusal does
    stage.tap(ViewStage::widget(raids, "count10_btn"));
    // Gives the real clock back; a frozen one would carry over into later tests.
    TimeData::setClock(nullptr);
    // Still the 1 of the first press; had the second gone through, this would be 10.
    EXPECT_EQ(PVEProxy::getInstance()->askedRaidsCount(), 1);
    // One for opening the sweep and one for each of the two presses, the refused one included.
    EXPECT_EQ(guide.posts.size(), 3u);
    stage.tap(ViewStage::widget(raids, "close_btn"));
    EXPECT_EQ(raids->getParent(), nullptr);
    EXPECT_TRUE(posts.posts.empty());

    // The earlier press on panel 2 posted nothing because its release fell elsewhere; here both
    // land on the same panel.
    stage.tap(inside(plan->panel(2)));
    EXPECT_EQ(posts.names().size(), 1u) << "the difficulty goes to the formation panel";
}

TEST_F(PveSectionPlanTest, OnePlanAtATimeTakesNoTouchWhileSlidingInAndASectionWithoutAllDifficultiesHasNone)
{
    CPveSectionPlan* plan = enterToward(1, 1);
    ASSERT_NE(plan, nullptr);
    EXPECT_FALSE(map->openSectionPlan(1, 2));
    EXPECT_EQ(map->sectionPlan(), plan) << "one plan at a time";
    stage.tap(VLPoint(20, 700));  // beside the panels
    stage.stepSeconds(1.0f);
    EXPECT_EQ(map->sectionPlan(), nullptr);

    ASSERT_TRUE(map->openSectionPlan(1, 2));
    plan = map->sectionPlan();
    // Tapped before a single frame has passed, so the slide has only begun. The same tap closed
    // the settled plan above; here it must be dropped, not kept for later.
    stage.tap(VLPoint(20, 700));
    stage.stepSeconds(1.0f);
    EXPECT_EQ(map->sectionPlan(), plan) << "no touch is served while the panels slide in";
    EXPECT_EQ(CPveSectionPlan::create(501, 1), nullptr) << "a tower floor has one difficulty";
}

TEST_F(PveSectionPlanTest, TheMysteryIconShowsTheStarsMissingForItsBossAndTheTipsGoOpensTheAdvisedPlan)
{
    pass(1, 1);
    pb::PveMap* mystery = PVEData::getInstance()->getMysterySection();
    ASSERT_NE(mystery, nullptr);
    mystery->set_isbosslevel(true);
    mystery->set_enterstarlimit(45);
    pb::CharDef* player = PlayerInfoData::getInstance()->mutableCharDef();
    // Activated ten seconds ago with an entry time of 0, a state in which the map shows the icon.
    // It must be in place before the map is opened.
    player->set_activationmysteryawardbattletime(TimeData::getInstance()->getNowTimeStamp() - 10);
    player->set_entermysteryawardbattletime(0);
    enterToward(0, 0);
    ASSERT_TRUE(map && map->mysteryAwardIcon());

    stage.tap(ViewStage::centreOf(map->mysteryAwardIcon()));
    stage.stepSeconds(0.3f);
    auto* tip = child<CPveStarTipPanel>(map);
    ASSERT_NE(tip, nullptr);
    auto text = [tip](const char* name) {
        return std::string(dynamic_cast<ui::Label*>(ViewStage::widget(tip, name))->getStringValue());
    };
    // The limit of 45 less the three stars of the one pass.
    EXPECT_EQ(text("star_count_txt1"), "42");
    EXPECT_EQ(text("show_txt2"), "Try chapter 1 section 2, difficulty 1");
    stage.tap(ViewStage::widget(tip, "go_btn"));
    stage.stepSeconds(0.6f);
    EXPECT_EQ(child<CPveStarTipPanel>(map), nullptr);
    ASSERT_NE(map->sectionPlan(), nullptr);
    EXPECT_EQ(map->sectionPlan()->panel(1)->getPveMap()->section(), 2);

    // A mystery section that is no boss only says why.
    mystery->set_isbosslevel(false);
    // Together with the 0.6 seconds stepped after the go button, this lets the new plan finish its
    // slide, so that the tap beside the panels can close it.
    stage.stepSeconds(0.6f);
    stage.tap(VLPoint(20, 700));
    stage.stepSeconds(1.0f);
    ASSERT_EQ(map->sectionPlan(), nullptr);
    // Called directly, with the plan gone, so the missing tip can be due only to the section no
    // longer being a boss.
    map->openMysteryAwardSection();
    EXPECT_EQ(child<CPveStarTipPanel>(map), nullptr);
}

// Which entries each run takes, the section detail's and the sweep panel's alike: a run's entry of experience
// and gold (or one of each) begins its share and its goods follow, so a run without goods keeps its own.
TEST_F(PveSectionPlanTest, EachSweepRunsShareBeginsAtItsOwnExperienceAndGold)
{
    struct Entry {
        int experience;
        int gold;
        int goods;  // a template id, 0 for none
    };
    // What one run should receive. Goods are compared by count and order, not by template id.
    struct Share {
        int experience;
        int gold;
        std::vector<int> goods;  // counts, in template order of first sight
        bool operator==(const Share& other) const
        {
            return std::tie(experience, gold, goods) == std::tie(other.experience, other.gold, other.goods);
        }
    };
    struct Case {
        const char* what;
        int runs;
        std::vector<Entry> entries;
        std::vector<Share> shares;
    };
    const Entry award{10, 100, 0};
    const Entry manual{0, 0, 200101};
    const Entry potion{0, 0, 101001};
    // Traced for experience and gold apart: 10 opens run 1, 100 joins it because it has no gold
    // yet, the manual follows, and the next 10 opens run 2 because run 1 already has experience.
    // With more awards than runs, the last run takes the surplus: the third award lifts run 2 to
    // 20 and 200. An entry of zeros without goods still opens a run.
    const Case cases[] = {
        {"goods in the first run only",
         3,
         {award, manual, award, award},
         {{10, 100, {1}}, {10, 100, {}}, {10, 100, {}}}},
        {"goods in the last run only",
         3,
         {award, award, award, potion},
         {{10, 100, {}}, {10, 100, {}}, {10, 100, {1}}}},
        {"experience and gold apart",
         2,
         {{10, 0, 0}, {0, 100, 0}, manual, {10, 0, 0}, {0, 100, 0}},
         {{10, 100, {1}}, {10, 100, {}}}},
        {"a second experience moves on", 2, {{10, 0, 0}, {10, 0, 0}, manual}, {{10, 0, {}}, {10, 0, {1}}}},
        {"runs that won nothing", 2, {{0, 0, 0}, manual, {0, 0, 0}}, {{0, 0, {1}}, {0, 0, {}}}},
        {"one template adds up", 1, {award, manual, potion, manual}, {{10, 100, {2, 1}}}},
        {"more runs' awards than runs", 2, {award, award, manual, award}, {{10, 100, {}}, {20, 200, {1}}}},
        {"runs past the list", 3, {award}, {{10, 100, {}}, {0, 0, {}}, {0, 0, {}}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        pb::msg_StartBattlefieldRaidsRes reply;
        reply.set_result(pb::msg_StartBattlefieldRaidsRes::SUCCEED);
        reply.set_totalcount(row.runs);
        for (const Entry& entry : row.entries) {
            pb::PD_GameAwardInfo* sent = reply.add_awardlist();
            sent->set_experience(entry.experience);
            sent->set_gold(entry.gold);
            // An entry without goods leaves both goods fields unset.
            if (entry.goods != 0) {
                sent->set_goodstemplateid(entry.goods);
                sent->set_goodscount(1);
            }
        }
        std::vector<Share> shares;
        // The runs asked equal the reply's total here, so the cutting of the count plays no part.
        for (const BattlefieldRaidsAwardInfo& run : BattlefieldRaidsAwardInfo::split(reply, row.runs)) {
            Share share{run.experience, run.gold, {}};
            for (const BattlefieldRaidsAwardGoods& goods : run.goods) {
                share.goods.push_back(goods.count);
            }
            shares.push_back(share);
        }
        EXPECT_TRUE(shares == row.shares);
    }
}

// A sweep reply's total count: 0 or below is no sweep, whatever the list holds; one above the runs asked (or
// above ten) is cut to them, and the runs kept show every gold granted.
TEST_F(PveSectionPlanTest, TheSweepSharesGuardTheTotalCountAndShowEveryGoldGranted)
{
    struct Case {
        int total;
        int entries;
        size_t shares;
        int asked = 10;
    };
    // Total 5 with 3 asked gives three shares, and the last takes the two extra entries: 100, 100
    // and 300. Twelve asked and sent are still cut to ten, holding all 1200 gold. Three runs with
    // an empty list give three empty shares, and the largest int must not set the number of
    // shares.
    for (const Case& row : {Case{0, 4, 0}, Case{-2, 4, 0}, Case{0, 0, 0}, Case{2, 4, 2}, Case{3, 0, 3},
                            Case{5, 5, 3, 3}, Case{2147483647, 10, 10}, Case{12, 12, 10, 12}}) {
        SCOPED_TRACE(row.total);
        pb::msg_StartBattlefieldRaidsRes reply;
        reply.set_result(pb::msg_StartBattlefieldRaidsRes::SUCCEED);
        reply.set_totalcount(row.total);
        for (int i = 0; i < row.entries; ++i) {
            reply.add_awardlist()->set_gold(100);
        }
        const std::vector<BattlefieldRaidsAwardInfo> shares = BattlefieldRaidsAwardInfo::split(reply, row.asked);
        ASSERT_EQ(shares.size(), row.shares);
        int gold = 0;
        for (const BattlefieldRaidsAwardInfo& share : shares) {
            gold += share.gold;
        }
        // Cutting runs must lose no gold: the shares add up to all the entries, or to nothing when
        // there was no sweep.
        EXPECT_EQ(gold, row.shares > 0 ? 100 * row.entries : 0);
    }
}

}  // namespace
}  // namespace vela::test
