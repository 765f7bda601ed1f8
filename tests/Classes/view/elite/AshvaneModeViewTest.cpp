// The elite season's mode view against the local game server at 19:30: the week's pool from the server, taps
// that set generals into their quality's slot and take them out, the refused searches (also once the day's
// entries are used, until the open hours end), and a search paired with a second player
// (tests/tools/match_rival.py, a process of its own) whose record fills an opponent item.
#include "view/elite/AshvaneModeView.h"

#include "../battlemode/BattleModeFixtures.h"
#include "EliteFixtures.h"
#include "LayoutCheck.h"
#include "TestPaths.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "battle/net/BattleNet.h"
#include "manager/LanguageManager.h"
#include "model/data/SkillData.h"
#include "model/login/ZoneManager.h"
#include "tips/TipsManager.h"
#include "view/elite/AshvaneGeneralCell.h"
#include "view/elite/AshvaneRoleItem.h"
#include "view/elite/AshvaneRulePanel.h"
#include "view/elite/AshvaneShopPanel.h"

#include <cstdlib>
#include <fstream>

namespace vela::test {
namespace {

class AshvaneModeViewTest : public EliteServerCase {
protected:
    void TearDown() override
    {
        EliteServerCase::TearDown();
        CBattleNet::purgeSharedBattleNet();
    }
    AshvaneModeView* openView()
    {
        auto* view = dynamic_cast<AshvaneModeView*>(stage.open("AshvaneModeView"));
        stage.step(2);
        return view;
    }
    // Taps a pool cell and lets its flight land.
    void setGeneral(AshvaneModeView* view, int poolIndex)
    {
        stage.tap(view->poolCell(poolIndex));
        stage.stepSeconds(AshvaneModeView::kFlightSeconds + 0.1f);
    }
    std::string text(AshvaneModeView* view, const char* name) const
    {
        return static_cast<ui::Label*>(ViewStage::widget(view, name))->getStringValue();
    }
    void startRival()
    {
        const std::string command = python() + " " + sourceDir() + "/tests/tools/match_rival.py " + binaryDir() +
                                    "/python " + std::to_string(port) + " elite-rival Rival " + rivalSearching +
                                    " elite; echo $? > " + rivalDone;
        ASSERT_EQ(std::system(("(" + command + ") > /dev/null 2>&1 &").c_str()), 0);
    }
    int rivalStatus() const
    {
        std::ifstream in(rivalDone);
        int status = -1;
        in >> status;
        return status;
    }

    std::string rivalDone = dir.file("rival.status");
    std::string rivalSearching = dir.file("rival.searching");
};

TEST_F(AshvaneModeViewTest, TheWeeksPoolFillsTheSlotsOfItsQualitiesByTapsAndEmptiesThemAgain)
{
    ASSERT_TRUE(logIn("elite-pool", "Pooler"));
    AshvaneModeView* view = openView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->poolCell(0)->getTemplateId(), 501) << "row 1: quality 5, as the server sent it";
    EXPECT_EQ(view->poolCell(12)->getTemplateId(), 201) << "row 4: quality 2";
    EXPECT_EQ(text(view, "enter_count_txt2"), "5");
    EXPECT_EQ(text(view, "count_down_txt"), "01:30:00") << "to 21:00";
    stage.expectGolden("goldens/elite/ashvane_mode_view.png");
    EXPECT_EQ(layoutFaults(stage, view, "AshvaneModeView"), std::vector<std::string>{})
        << "the pool clear of the plates";

    // The rule button shows the season's rules over the view until their close button.
    stage.tap(ViewStage::widget(view, "rule_btn"));
    stage.step(2);
    AshvaneRulePanel* rules = childOf<AshvaneRulePanel>(stage.scene());
    ASSERT_NE(rules, nullptr);
    stage.expectGolden("goldens/elite/ashvane_rule_panel.png");
    rules->retain();
    stage.tap(ViewStage::widget(rules, "button_close"));
    EXPECT_EQ(rules->getParent(), nullptr);
    rules->release();

    // A pressed pool cell shows its general's skill at level 60 until the touch ends.
    SkillData::getInstance()->parseJsonData("dbc/");
    stage.press(ViewStage::centreOf(view->poolCell(0)));
    EXPECT_NE(TipsManager::shownTips(), nullptr) << "Aldric's Guard at level 60";
    stage.cancel();
    EXPECT_EQ(TipsManager::shownTips(), nullptr);

    BaseAshvaneGeneralCell* quality5 = view->slot(0);
    setGeneral(view, 0);
    EXPECT_EQ(quality5->getTemplateId(), 501);
    EXPECT_TRUE(view->poolCell(0)->isMarkedInBattle());
    // Another general of the quality takes the slot without a flight back; the same general leaves it.
    setGeneral(view, 1);
    EXPECT_EQ(quality5->getTemplateId(), 502);
    EXPECT_FALSE(view->poolCell(0)->isMarkedInBattle());
    EXPECT_TRUE(view->poolCell(1)->isMarkedInBattle());
    setGeneral(view, 1);
    EXPECT_EQ(quality5->getTemplateId(), 0);
    EXPECT_FALSE(view->poolCell(1)->isMarkedInBattle());
    EXPECT_TRUE(quality5->qualityBorder()->isVisible()) << "a slot keeps its quality's border";

    // While a quality's general flies, that quality takes no taps; another quality does.
    stage.tap(view->poolCell(4));
    stage.tap(view->poolCell(5));
    stage.tap(view->poolCell(8));
    stage.stepSeconds(AshvaneModeView::kFlightSeconds + 0.1f);
    EXPECT_EQ(view->slot(1)->getTemplateId(), 401);
    EXPECT_FALSE(view->poolCell(5)->isMarkedInBattle());
    EXPECT_EQ(view->slot(2)->getTemplateId(), 301);

    // The fourth general of a row needs a VIP level the new character lacks.
    ASSERT_FALSE(view->poolCell(3)->isVipCanUse());
    EXPECT_TRUE(view->poolCell(3)->vipFrame()->isVisible());
    setGeneral(view, 3);
    EXPECT_EQ(quality5->getTemplateId(), 0);

    // Three generals are not a search.
    stage.tap(view->searchButton());
    stage.step();
    EXPECT_EQ(view->mask(), nullptr);
    EXPECT_TRUE(view->searchButton()->isEnabled());
}

TEST_F(AshvaneModeViewTest, AFullSearchIsPairedWithARivalWhoFillsTheFirstOpponentAndTakesAnEntry)
{
    ASSERT_TRUE(logIn("elite-finder", "Finder"));
    CBattleNet* battles = CBattleNet::sharedBattleNet();  // hears the loading start
    AshvaneModeView* view = openView();
    ASSERT_NE(view, nullptr);
    for (int cell : {0, 4, 8, 12}) {
        setGeneral(view, cell);
    }
    startRival();
    ASSERT_TRUE(stage.stepUntil([this] { return std::ifstream(rivalSearching).good(); })) << "the rival searches";
    stage.tap(view->searchButton());
    stage.step();
    EXPECT_NE(view->mask(), nullptr);
    EXPECT_NE(view->cancelLayer(), nullptr);
    EXPECT_FALSE(view->searchButton()->isEnabled());
    ASSERT_NE(view->searchAnimation(), nullptr);
    EXPECT_TRUE(view->searchAnimation()->isVisible());

    ui::Label* name = static_cast<ui::Label*>(ViewStage::widget(view->roleItem(0), "name_txt"));
    ASSERT_TRUE(stage.stepInRealTimeUntil([name] { return std::string(name->getStringValue()) == "Rival"; }))
        << "the server paired the two elite searches";
    EXPECT_FALSE(ViewStage::widget(view->roleItem(0), "empty_image")->isVisible());
    const auto zone = ZoneManager::getInstance()->getZone(1);
    ASSERT_TRUE(zone && !zone->getZoneName().empty());
    EXPECT_EQ(ViewStage::labelText(view->roleItem(0), "in_area_txr1"), zone->getZoneName()) << "the rival's zone";
    EXPECT_TRUE(ViewStage::widget(view->roleItem(1), "empty_image")->isVisible()) << "the own record is skipped";
    EXPECT_TRUE(stage.stepUntil([battles] { return battles->getBattleMode() == pb::ELITE_MATCH; }));
    EXPECT_TRUE(stage.stepUntil([this] { return rivalStatus() >= 0; }));
    EXPECT_EQ(rivalStatus(), 0);
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().dailyelitematchtimes(), 4) << "the pairing took one";
}

TEST_F(AshvaneModeViewTest, CancellingASearchFreesTheViewAndKeepsItsSlots)
{
    ASSERT_TRUE(logIn("elite-lonely", "Lonely"));
    AshvaneModeView* view = openView();
    ASSERT_NE(view, nullptr);
    for (int cell : {0, 4, 8, 12}) {
        setGeneral(view, cell);
    }
    stage.tap(view->searchButton());
    stage.step();
    ASSERT_NE(view->cancelLayer(), nullptr);
    stage.tap(ViewStage::widget(view->cancelLayer(), "cancel_search_btn"));
    stage.step();
    EXPECT_EQ(view->mask(), nullptr);
    EXPECT_EQ(view->cancelLayer(), nullptr);
    EXPECT_TRUE(view->searchButton()->isEnabled());
    EXPECT_FALSE(view->searchAnimation()->isVisible());
    EXPECT_EQ(view->slot(3)->getTemplateId(), 201) << "the slots stay set";
}

TEST_F(AshvaneModeViewTest, WithTheDaysEntriesUsedTheOpenHoursRefuseTheSearchAndLaterHoursSendItAsPractice)
{
    port = gamePort(server.httpPort());
    ASSERT_TRUE(port != 0 && logInAWinner(port, "elite-spent", "Spent", 5));
    AshvaneModeView* view = openView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(ViewStage::widget(view, "enter_full_txt")->isVisible());
    EXPECT_FALSE(ViewStage::widget(view, "enter_count_txt2")->isVisible());
    for (int cell : {0, 4, 8, 12}) {
        setGeneral(view, cell);
    }
    stage.tap(view->searchButton());
    stage.step();
    EXPECT_EQ(lastTipText(stage.scene()), LanguageManager::translate("ELITE_ENTER_COUNT_FULL"));
    EXPECT_EQ(view->mask(), nullptr);

    // At 22:00 the same search is sent, and the server takes it as practice: it stays searching.
    const int32_t late = eliteDayAt(22);
    ASSERT_EQ(dir.write("clock", std::to_string(late)), clockFile);
    TimeData::setClock([late] { return late; });
    stage.stepSeconds(1.0f);
    stage.tap(view->searchButton());
    stage.step();
    ASSERT_NE(view->mask(), nullptr);
    ASSERT_TRUE(fetchRecord()) << "an answer after the search's";
    stage.step();
    EXPECT_NE(view->mask(), nullptr) << "no refusal came";
    EXPECT_NE(view->cancelLayer(), nullptr);
}

// The count-down runs to 21:00 and then shows the open hours; outside them no entry count is consulted.
TEST(AshvaneModeViewClockTest, TheCountDownEndsAtNineAndShowsTheOpenHours)
{
    ViewStage stage;
    int32_t now = eliteDayAt(20) + 29 * 60 + 55;  // 20:59:55
    TimeData::setClock([&now] { return now; });
    auto* view = dynamic_cast<AshvaneModeView*>(stage.open("AshvaneModeView"));
    ASSERT_NE(view, nullptr);
    stage.step();
    auto* countDown = static_cast<ui::Label*>(ViewStage::widget(view, "count_down_txt"));
    EXPECT_EQ(std::string(countDown->getStringValue()), "00:00:05");
    now += 5;
    stage.stepSeconds(1.1f);
    EXPECT_EQ(std::string(countDown->getStringValue()), LanguageManager::translate("ASHVANE_MODE_OPEN_TIME"));
    EXPECT_EQ(std::string(static_cast<ui::Label*>(ViewStage::widget(view, "activity_time_txt"))->getStringValue()),
              LanguageManager::translate("OPEN_TIME"));
    TimeData::setClock(nullptr);
}

// On a screen taller than the layouts (which the views move to its middle), the honour tips of the mode view
// and of its shop still open beside the finger.
TEST(AshvaneModeViewTallScreenTest, TheHonourTipsOpenBesideTheFinger)
{
    ViewStage stage;
    VLDirector::sharedDirector()->getOpenGLView()->setDesignResolutionSize(1280, 960, kResolutionExactFit);
    const auto expectTipsBesideTheFinger = [&stage](VLNode* view, ui::Widget* tips) {
        const VLPoint finger = ViewStage::centreOf(ViewStage::widget(view, "Button_showtips"));
        stage.press(finger);
        stage.release(finger);
        ASSERT_NE(tips->getParent(), nullptr);
        const VLPoint at = tips->getParent()->convertToWorldSpace(tips->getPosition());
        EXPECT_NEAR(at.x, finger.x - 190, 0.5f);
        EXPECT_NEAR(at.y, finger.y + 20, 0.5f);
    };
    auto* mode = dynamic_cast<AshvaneModeView*>(stage.open("AshvaneModeView"));
    ASSERT_NE(mode, nullptr);
    stage.step();
    expectTipsBesideTheFinger(mode, mode->honourTips());
    stage.tap(ViewStage::widget(mode, "shop_btn"));
    stage.stepSeconds(0.3f);  // slid in
    AshvaneShopPanel* shop = mode->shopPanel();
    ASSERT_NE(shop, nullptr);
    expectTipsBesideTheFinger(shop, shop->honourTips());
}

}  // namespace
}  // namespace vela::test
