#include "battle/layer/operate/CityMenu.h"

#include "../HudStage.h"

#include "battle/layer/operate/CityMenuFigures.h"
#include "battle/layer/operate/OperateLayer.h"

#include "battle/script/BattleLuaManager.h"
#include "misc_nodes/VLProgressTimer.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;
using vela::VLPoint;
using vela::test::xy;

// Red, the local player, holds city 1 and blue city 2, on cities that take
// generals; red brings six generals, "g1" to "g6", in the shipped generals' portraits.
class CityMenuTest : public HudStage {
protected:
    void editCityTemplate(pb::CityDef& def) override { def.set_iscanentergeneral(true); }
    void editPlayer(pb::BattlePlayerDef& def) const override
    {
        for (int i = 1; def.charid() == "red" && i <= 6; ++i) {
            pb::BattlePlayerGeneralDef* general = def.add_wargenerals();
            general->set_generalid("g" + std::to_string(i));
            general->set_resource("general_100" + std::to_string(1 + (i - 1) % 3));
        }
    }

    void SetUp() override
    {
        HudStage::SetUp();
        city(1)->playerEnter(red, 0);
        city(2)->playerEnter(blue, 0);
    }

    CityMenu* makeMenu()
    {
        CityMenu* menu = CityMenu::create(*root);
        root->addChild(menu, 20);
        return menu;
    }

    // The centre of a head, as a point of the menu's parent.
    static VLPoint headPoint(CityMenu* menu, size_t index)
    {
        const vela::VLSize size = menu->getContentSize();
        return menu->getPosition() - VLPoint(size.width / 2, size.height / 2) + menu->getHeads()[index]->getPosition();
    }
};

TEST_F(CityMenuTest, HeadsSitInTheirSlotsAndThoseBeyondTheFifthOnThePlayers)
{
    CityMenu* menu = makeMenu();
    ASSERT_EQ(menu->getHeads().size(), 7u);
    EXPECT_TRUE(menu->getHeads()[0]->isPlayer());
    EXPECT_EQ(menu->getHeads()[1]->getGeneral(), red->getWarGenerals()[0]);
    const float width = menu->getBackground()->getContentSize().width;
    const float top = menu->getBackground()->getContentSize().height - 10;
    const std::vector<VLPoint> slots = {{width / 2, top}, {10, 120},        {205, 120},      {45, 18},
                                        {170, 18},        {width / 2, top}, {width / 2, top}};
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(xy(menu->getHeads()[i]->getPosition()), xy(slots[i])) << "head " << i;
    }
    EXPECT_FALSE(menu->isShowMenu());
}

// It opens only over the local player's own city, outside rank sports,
// where the city takes generals and the script agrees; a second tap on the
// open city changes nothing.
TEST_F(CityMenuTest, ItOpensOnlyOverAnOwnCityTheScriptLetsOpen)
{
    CityMenu* menu = makeMenu();
    struct Case {
        const char* name;
        unsigned int cityId;
        unsigned int mode;
        bool scriptAgrees;
        bool forbidden;
        bool opens;
    };
    for (const Case& c :
         {Case{"another's", 2, pb::STORY, true, false, false}, Case{"nobody's", 3, pb::STORY, true, false, false},
          Case{"rank sports", 1, pb::RANK_SPORTS, true, false, false},
          Case{"forbidden", 1, pb::STORY, true, true, false}, Case{"vetoed", 1, pb::STORY, false, false, false},
          Case{"own", 1, pb::STORY, true, false, true}}) {
        SCOPED_TRACE(c.name);
        root->mode = c.mode;
        hooks.allowCityClicks = c.scriptAgrees;
        city(c.cityId)->setDisableGeneralEnter(c.forbidden);
        menu->showMenu(city(c.cityId));
        EXPECT_EQ(menu->isShowMenu(), c.opens);
        city(c.cityId)->setDisableGeneralEnter(false);
    }
    EXPECT_EQ(menu->getSelectedCity(), city(1));
    EXPECT_EQ(xy(menu->getPosition()),
              xy(VLPoint(static_cast<float>(city(1)->getXPos()) + 40, static_cast<float>(city(1)->getYPos()) + 28)));
    hooks.calls.clear();
    menu->showMenu(city(1));
    EXPECT_EQ(hooks.calls, Calls{"CheckClickCity 1"});
}

// A head tapped sends its order into the city; a touch anywhere closes the
// menu with its short animation and one CityMenuHide.
TEST_F(CityMenuTest, ATappedHeadSendsItsGeneralIntoTheCity)
{
    CityMenu* menu = makeMenu();
    menu->showMenu(city(1));
    stage.stepSeconds(0.3f);
    stage.expectGolden("goldens/battle/city_menu.png");
    hooks.calls.clear();
    const VLPoint general = headPoint(menu, 2);
    EXPECT_TRUE(menu->onTouchBegan(general.x, general.y));
    EXPECT_FALSE(menu->onTouchBegan(0, 0));
    menu->onTouchEnded(general.x, general.y);
    ASSERT_EQ(orders.cityOpts.size(), 1u);
    EXPECT_EQ(orders.cityOpts[0].charid(), "red");
    EXPECT_EQ(orders.cityOpts[0].generalid(), "g2");
    EXPECT_EQ(orders.cityOpts[0].cityid(), 1);
    EXPECT_FALSE(orders.cityOpts[0].has_execframe());
    EXPECT_EQ(hooks.calls, (Calls{"CheckClickGeneralIco g2 0", "CityMenuHide 1"}));
    EXPECT_TRUE(menu->isShowMenu());  // closing
    stage.stepSeconds(0.1f);
    EXPECT_FALSE(menu->isShowMenu());

    menu->showMenu(city(1));
    const VLPoint self = headPoint(menu, 0);
    menu->onTouchEnded(self.x, self.y);
    ASSERT_EQ(orders.cityOpts.size(), 2u);
    EXPECT_FALSE(orders.cityOpts[1].has_generalid());

    hooks.calls.clear();
    menu->showMenu(city(1));
    menu->onTouchEnded(0, 0);
    EXPECT_EQ(orders.cityOpts.size(), 2u);
    EXPECT_EQ(hooks.calls, (Calls{"CheckClickCity 1", "CityMenuShow 1", "CityMenuHide 1"}));
}

TEST_F(CityMenuTest, CoolingDownVetoedOrHeldOpenTheMenuSendsNothing)
{
    CityMenu* menu = makeMenu();
    red->setEnterCity(city(1));  // in the city: cooling down
    menu->showMenu(city(1));
    const VLPoint self = headPoint(menu, 0);
    menu->onTouchEnded(self.x, self.y);
    EXPECT_TRUE(orders.cityOpts.empty());

    hooks.allowHeadClicks = false;
    menu->showMenu(city(1));
    const VLPoint general = headPoint(menu, 1);
    menu->onTouchEnded(general.x, general.y);
    EXPECT_TRUE(orders.cityOpts.empty());

    CBattleLuaManager::sharedManager()->disableHideCityMenu(true);
    menu->showMenu(city(1));
    hooks.calls.clear();
    menu->hideMenu(true);
    menu->onTouchEnded(0, 0);
    EXPECT_TRUE(menu->isShowMenu());
    EXPECT_TRUE(hooks.calls.empty());
    CBattleLuaManager::purgeSharedManager();
}

// A ready head pulses up and down over 0.6 s; one in a city or cooling down
// stands still under its mark or its mask.
TEST_F(CityMenuTest, AReadyHeadPulsesAndABusyOneShowsWhy)
{
    CityMenu* menu = makeMenu();
    GeneralHeadMenuItem* head = menu->getHeads()[0];
    struct Step {
        float dt;
        float scale;
    };
    for (const Step& step : {Step{0.15f, 1.05f}, Step{0.3f, 1.05f}, Step{0.15f, 1.05f}, Step{0.15f, 1.05f}}) {
        head->updateStatus(city(1), step.dt);
        EXPECT_NEAR(head->getBackground()->getScale(), step.scale, 1e-4f);
    }
    EXPECT_EQ(head->getCooldownMask(), nullptr);
    red->setEnterCity(city(1));
    head->updateStatus(city(1), 0.1f);
    EXPECT_FLOAT_EQ(head->getBackground()->getScale(), 1);
    EXPECT_TRUE(head->getInCityMark()->isVisible());
    ASSERT_NE(head->getCooldownMask(), nullptr);
    EXPECT_TRUE(head->getCooldownMask()->isVisible());
    EXPECT_NEAR(head->getCooldownMask()->getPercentage(), 100, 1);
    EXPECT_LT(head->getCooldownMask()->getScaleX(), 0);  // mirrored
}

// The menu names its city by id: once the map lets its cities go it names
// none and refreshes nothing, and hiding it still tells the script.
TEST_F(CityMenuTest, AMenuOverACityTheMapLetsGoNamesNone)
{
    CityMenu* menu = makeMenu();
    menu->showMenu(city(1));
    ASSERT_EQ(menu->getSelectedCity(), city(1));
    map->finish();
    EXPECT_EQ(menu->getSelectedCity(), nullptr);
    menu->updateMenu(0.1f);
    hooks.calls.clear();
    menu->hideMenu(false);
    EXPECT_EQ(hooks.calls, Calls{"CityMenuHide 1"});
}

// Through the touch input: a tap on the own city opens its menu, a tap on
// a head sends the order and closes it; the input's and the script's
// hiding take the menu down at once.
TEST_F(CityMenuTest, TheTouchInputOpensTheMenuAndPassesItsTouches)
{
    COperateLayer* input = COperateLayer::create();
    input->setBattleLayer(root);
    root->addChild(input, 10);
    auto figures = std::make_unique<CityMenuFigures>(*input, *root);
    CityMenu* menu = figures->getMenu();
    ASSERT_NE(menu, nullptr);
    input->setFigures(std::move(figures));
    stage.step();
    for (void (COperateLayer::*hide)() : {&COperateLayer::hideCityMenu, &COperateLayer::clear}) {
        stage.tap(screenOf(1));
        ASSERT_TRUE(menu->isShowMenu());
        (input->*hide)();
        EXPECT_FALSE(menu->isShowMenu());
    }
    stage.tap(screenOf(1));
    ASSERT_TRUE(menu->isShowMenu());
    EXPECT_EQ(menu->getSelectedCity(), city(1));
    stage.stepSeconds(0.3f);
    stage.tap(headPoint(menu, 1));
    ASSERT_EQ(orders.cityOpts.size(), 1u);
    EXPECT_EQ(orders.cityOpts[0].generalid(), "g1");
    stage.stepSeconds(0.1f);
    EXPECT_FALSE(menu->isShowMenu());
    input->finish();
}

}  // namespace
