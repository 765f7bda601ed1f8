#include "battle/layer/operate/CityOperateFigures.h"

#include "../../view/FigureFixtures.h"
#include "../HudStage.h"

#include "battle/include/CityConfig.h"
#include "battle/view/BattleFigures.h"
#include "battle/view/CityGraphic.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

namespace {

using CityOperateFiguresTest = figures_test::CityMapTest;

// The touch input's marks land on the picture of a city the battle's
// figures draw: its circles and, for a send refused for tiredness, the
// tired bar's shake.
TEST_F(CityOperateFiguresTest, TheMarksReachTheCitysPicture)
{
    figures_test::addCityTemplate(battle::kCityCommonSmall, pb::CityDef::common_small_sized, "city_small");
    CCityGraphic* graphic = showCity(battle::kCityCommonSmall);
    ASSERT_NE(graphic, nullptr);
    auto* root = new StageBattleRoot();
    root->init();
    stage.scene()->addChild(root);
    root->release();
    {
        CityOperateFigures figures(*root, *root, mapLayer);
        figures.showSelectSelf(*shownCity);
        EXPECT_TRUE(graphic->isSelectAnimRunning());
        figures.shakeTiredAndRed(*shownCity);
        stage.stepSeconds(0.2f);
        EXPECT_FLOAT_EQ(graphic->getTiredBackground()->getScale(), 1.2f);
    }
}

}  // namespace
