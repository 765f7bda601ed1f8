#include "battle/layer/operate/OperateLayer.h"

#include "../HudStage.h"

#include "battle/include/BattleDebugFlag.h"
#include "battle/layer/BattleLayer.h"
#include "battle/player/LoopbackBattleOrders.h"
#include "battle/script/BattleLuaManager.h"
#include "manager/LanguageManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the touch input asks of the city pictures and the city menu, as lines "what city".
struct FigureLog : OperateFigures {
    explicit FigureLog(std::vector<std::string>& lines) : lines(lines) {}
    void note(const char* what, CCity& city) { lines.push_back(std::string(what) + " " + id(city)); }
    static std::string id(CCity& city) { return std::to_string(city.getMapCityId()); }

    void showSelectSelf(CCity& city) override { note("self", city); }
    void showSelectEnemy(CCity& city) override { note("enemy", city); }
    void hideSelect(CCity& city) override { note("hide", city); }
    void startArrow(CCity& city, float, float) override { note("start", city); }
    void stopArrow(CCity& city) override { note("stop", city); }
    void aimArrow(CCity& city, float, float) override { note("aim", city); }
    void setArrowCanSend(CCity& city, bool can) override { note(can ? "can" : "cannot", city); }
    bool isShowMenu() const override { return menuCity != nullptr; }
    CCity* getMenuCity() const override { return menuCity; }
    void showMenu(CCity& city) override
    {
        menuCity = &city;
        note("menu", city);
    }
    void hideMenu() override { menuCity = nullptr; }

    std::vector<std::string>& lines;
    CCity* menuCity = nullptr;
};

class OperateLayerTest : public HudStage {
protected:
    void SetUp() override
    {
        HudStage::SetUp();
        city(1)->playerEnter(red, 0);
        city(2)->playerEnter(red, 0);
        city(3)->playerEnter(blue, 0);
        input = COperateLayer::create();
        input->setBattleLayer(root);
        auto shown = std::make_unique<FigureLog>(figures);
        log = shown.get();
        input->setFigures(std::move(shown));
        root->addChild(input, 10);
        stage.step();
    }

    void TearDown() override
    {
        battle::BattleDebugFlag::getInstance()->m_bDebugBattle = false;
        battle::BattleDebugFlag::getInstance()->m_bSelectAnyCity = false;
        input->finish();
        HudStage::TearDown();
    }

    // A finger down on the first city, over the others, up on the last.
    void dragThrough(const std::vector<unsigned int>& ids)
    {
        stage.press(screenOf(ids.front()));
        for (size_t i = 1; i < ids.size(); ++i) {
            stage.drag(screenOf(ids[i]));
        }
        stage.release(screenOf(ids.back()));
    }

    bool noted(const std::string& line) const
    {
        return std::find(figures.begin(), figures.end(), line) != figures.end();
    }

    COperateLayer* input = nullptr;
    std::vector<std::string> figures;
    FigureLog* log = nullptr;
};

// Every own city the finger crosses joins the order, in the order it was
// touched; the target is where the finger is lifted.
TEST_F(OperateLayerTest, ADragAcrossOwnCitiesSendsOneOrderFromThemInTouchOrder)
{
    dragThrough({2, 1, 3});
    ASSERT_EQ(orders.soldierOpts.size(), 1u);
    const pb::SoldierOpt& order = orders.soldierOpts[0];
    EXPECT_EQ(order.charid(), "red");
    EXPECT_EQ(std::vector<int>(order.frommapcityids().begin(), order.frommapcityids().end()), (std::vector<int>{2, 1}));
    EXPECT_EQ(order.tomapcityid(), 3);
    EXPECT_TRUE(noted("enemy 3")) << "the target's circle";
    EXPECT_TRUE(noted("can 1")) << "the arrow shows the target takes the order";
    EXPECT_TRUE(input->getSelectCitys().empty());
    EXPECT_FALSE(input->isDragging());
    EXPECT_EQ(root->mapTouches.size(), 1u) << "the map hears where the touch began";
    EXPECT_EQ(root->talks, 1) << "every touch moves the story talk on";
}

// The order reaches the logic through the offline loopback and the city
// sends its waves at the next steps.
TEST_F(OperateLayerTest, TheOrderSetsTheCityMarchingThroughTheLoopback)
{
    LoopbackBattleOrders loopback;
    BattleOrders::install(nullptr);
    BattleOrders::install(&loopback);
    dragThrough({1, 3});
    steps(24);
    EXPECT_GT(armies(), 0u);
    EXPECT_LT(city(1)->getCurSoldiers(), 100);
    BattleOrders::install(nullptr);
}

// Lifted where it went down: no order, the city's menu instead; a city
// too weak to send is still touched but not selected; a city under repair
// opens no menu.
TEST_F(OperateLayerTest, LiftingOnTheTouchedCityOpensItsMenuUnlessItIsUnderRepair)
{
    struct Case {
        const char* name;
        double soldiers;
        bool repairing;
        bool selected;
        bool menu;
    };
    for (const Case& c : {Case{"full", 100, false, true, true}, Case{"weak", 5, false, false, true},
                          Case{"repairing", 100, true, true, false}}) {
        SCOPED_TRACE(c.name);
        figures.clear();
        log->hideMenu();
        city(1)->setCurSoldiers(c.soldiers, false);
        if (c.repairing) {
            city(1)->fixCity();
        }
        dragThrough({1});
        EXPECT_TRUE(orders.soldierOpts.empty());
        EXPECT_EQ(noted("start 1"), c.selected);
        EXPECT_EQ(noted("menu 1"), c.menu);
    }
}

// Lifting on empty ground sends nothing and takes every arrow and circle down.
TEST_F(OperateLayerTest, LiftingOnEmptyGroundSendsNothingAndClearsTheSelection)
{
    stage.press(screenOf(1));
    stage.drag(screenOf(2));
    stage.release(vela::VLPoint(640, 650));
    EXPECT_TRUE(orders.soldierOpts.empty());
    for (const char* line : {"stop 1", "hide 1", "stop 2", "hide 2"}) {
        EXPECT_TRUE(noted(line)) << line;
    }
    EXPECT_TRUE(input->getSelectCitys().empty());
    EXPECT_FALSE(input->isDragging());
}

// A drag cut short by a pause (the finger lifted while it lasts) or by the
// end of the battle (clear) sends nothing and leaves no arrow or circle up;
// the next drag sends as usual.
TEST_F(OperateLayerTest, ADragCutShortByAPauseOrTheEndLeavesNothingUpAndTheNextOneSends)
{
    struct Case {
        const char* name;
        bool pause;
    };
    auto pausable = vela::vlRetained(CBattleLayer::create());
    registry()->init(pausable.get());  // a battle to pause
    for (const Case& c : {Case{"pause", true}, Case{"clear", false}}) {
        SCOPED_TRACE(c.name);
        orders.soldierOpts.clear();
        figures.clear();
        stage.press(screenOf(1));
        stage.drag(screenOf(3));
        if (c.pause) {
            registry()->pauseBattle();
            ASSERT_TRUE(registry()->isPause());
        } else {
            input->clear();
        }
        stage.release(screenOf(3));
        registry()->resumeBattle();
        stage.step();
        EXPECT_TRUE(orders.soldierOpts.empty());
        for (const char* line : {"stop 1", "hide 1", "hide 3"}) {
            EXPECT_TRUE(noted(line)) << line;
        }
        EXPECT_TRUE(input->getSelectCitys().empty());
        EXPECT_FALSE(input->isDragging());
        figures.clear();
        stage.step();
        EXPECT_FALSE(noted("aim 1")) << "no arrow follows the old target";

        dragThrough({2, 3});
        ASSERT_EQ(orders.soldierOpts.size(), 1u);
        EXPECT_EQ(orders.soldierOpts[0].frommapcityids(0), 2);
    }
    registry()->init(nullptr);
}

// The city under the finger is not held: once the map lets its cities go,
// the arrows no longer aim at it.
TEST_F(OperateLayerTest, ACityTheMapLetsGoIsNoLongerAimedAt)
{
    city(2)->setCurSoldiers(5, false);  // too weak to join, so only hovered
    const vela::VLPoint weak = screenOf(2);
    stage.press(screenOf(1));
    stage.drag(weak);
    figures.clear();
    stage.step();
    ASSERT_TRUE(noted("aim 1"));
    map->finish();
    figures.clear();
    stage.step();
    EXPECT_FALSE(noted("aim 1"));
    stage.release(weak);
}

// The modes and switches under which a drag sends nothing: rank sports
// (arrows do not follow the finger either), a target the script closed
// (with its tip), and operation switched off by the script until it
// switches it on again.
TEST_F(OperateLayerTest, RankSportsClosedTargetsAndDisabledOperationSendNothing)
{
    root->mode = pb::RANK_SPORTS;
    dragThrough({1, 3});
    EXPECT_TRUE(orders.soldierOpts.empty());
    EXPECT_FALSE(noted("aim 1"));
    EXPECT_TRUE(noted("start 1")) << "cities are still selected";

    root->mode = pb::STORY;
    map->getSwitches().closedSendtroopTargets.insert(3);
    dragThrough({1, 3});
    EXPECT_TRUE(orders.soldierOpts.empty());
    EXPECT_EQ(alerts(), (std::vector<std::string>{LanguageManager::translate("BATTLE_YOU_CANT_SENDTROPS_NOW")}));

    map->getSwitches().closedSendtroopTargets.clear();
    CBattleLuaManager* script = CBattleLuaManager::sharedManager();
    script->disableOperator();
    figures.clear();
    dragThrough({1, 3});
    EXPECT_TRUE(orders.soldierOpts.empty());
    EXPECT_TRUE(figures.empty());
    script->enableOperator();
    dragThrough({1, 3});
    EXPECT_EQ(orders.soldierOpts.size(), 1u);
}

// A refused source is still named in the order, and its tip says why.
TEST_F(OperateLayerTest, ARefusedSourceShowsItsTipAndStaysInTheOrder)
{
    stage.press(screenOf(1));
    city(1)->setCurSoldiers(5, false);  // weakened after it was selected
    stage.drag(screenOf(3));
    stage.release(screenOf(3));
    ASSERT_EQ(orders.soldierOpts.size(), 1u);
    EXPECT_EQ(orders.soldierOpts[0].frommapcityids_size(), 1);
    EXPECT_EQ(alerts(), (std::vector<std::string>{LanguageManager::translate("BATTLE_YOU_CANT_SENDTROPS_UNDER")}));
}

// The first debug flag lets a touch begin on a city of any owner, the
// second lets a drag gather other owners' cities; neither does the other's.
TEST_F(OperateLayerTest, DebugFlagsLetATouchOrADragTakeOtherOwnersCities)
{
    struct Case {
        const char* name;
        bool debugBattle;
        bool selectAnyCity;
        std::vector<unsigned int> drag;
        bool takesBlue;
    };
    battle::BattleDebugFlag* flags = battle::BattleDebugFlag::getInstance();
    for (const Case& c :
         {Case{"touch", false, false, {3}, false}, Case{"debug touch", true, false, {3}, true},
          Case{"any-city touch", false, true, {3}, false}, Case{"debug drag", true, false, {1, 3, 2}, false},
          Case{"any-city drag", false, true, {1, 3, 2}, true}}) {
        SCOPED_TRACE(c.name);
        figures.clear();
        flags->m_bDebugBattle = c.debugBattle;
        flags->m_bSelectAnyCity = c.selectAnyCity;
        dragThrough(c.drag);
        EXPECT_EQ(noted("start 3"), c.takesBlue);
    }
}

// Overlapping circles: the nearest centre wins, the earlier city on a tie.
TEST_F(OperateLayerTest, TheNearestCityCentreTakesTheTouch)
{
    def.Conf_CHOOSE_AREA_WIDTH = 400;
    const double x1 = city(1)->getXPos();
    const double x2 = city(2)->getXPos();
    const float y = static_cast<float>(city(1)->getYPos());
    struct Case {
        double x;
        unsigned int id;
    };
    for (const Case& c : {Case{x1 + 10, 1}, Case{x2 - 10, 2}, Case{(x1 + x2) / 2, 1}}) {
        CCity* hit = input->getCityByPosition(static_cast<float>(c.x), y);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->getMapCityId(), c.id) << c.x;
    }
    def.Conf_CHOOSE_AREA_WIDTH = 0;
    EXPECT_EQ(input->getCityByPosition(static_cast<float>(x1 + x2) / 2, y), nullptr);
}

}  // namespace
