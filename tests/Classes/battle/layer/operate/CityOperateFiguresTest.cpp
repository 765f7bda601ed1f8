#include "battle/layer/operate/CityOperateFigures.h"

#include "../../view/FigureFixtures.h"
#include "../HudStage.h"

#include "battle/include/CityConfig.h"
#include "battle/view/BattleFigures.h"
#include "battle/view/CityGraphic.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

namespace {

// The touch input's marks land on the picture of a city the battle's
// figures draw: its circles and, for a send refused for tiredness, the
// tired bar's shake.
TEST(CityOperateFiguresTest, TheMarksReachTheCitysPicture)
{
    vela::test::ViewStage stage;
    figures_test::addCityTemplate(battle::kCityCommonSmall, pb::CityDef::common_small_sized, "city_small");
    pb::MapDef mapDef;
    mapDef.set_mapwidth(120);
    mapDef.set_mapheight(72);
    CMapLayer* world = CMapLayer::create(2, mapDef);
    world->retain();
    vela::VLNode* mapLayer = vela::VLNode::create();
    stage.scene()->addChild(mapLayer);
    BattleFigures* shown = BattleFigures::installed();
    ASSERT_NE(shown, nullptr);
    shown->showOn(mapLayer);
    CCity* city = CCity::create(world, 1, battle::kCityCommonSmall);
    world->addCity(city);
    city->init(191, 365);
    CCityGraphic* graphic = BattleFigures::graphicOf(*city);
    ASSERT_NE(graphic, nullptr);
    auto* root = new StageBattleRoot();
    root->init();
    stage.scene()->addChild(root);
    root->release();
    {
        CityOperateFigures figures(*root, *root, mapLayer);
        figures.showSelectSelf(*city);
        EXPECT_TRUE(graphic->isSelectAnimRunning());
        figures.shakeTiredAndRed(*city);
        stage.stepSeconds(0.2f);
        EXPECT_FLOAT_EQ(graphic->getTiredBackground()->getScale(), 1.2f);
    }
    shown->showOn(nullptr);
    world->finish();
    world->release();
    vela::VLPoolManager::sharedPoolManager()->pop();
}

}  // namespace
