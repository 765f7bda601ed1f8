#include "battle/view/SkillFigures.h"

#include "FigureBattle.h"
#include "ViewStage.h"

#include "battle/SkillPresentation.h"
#include "battle/base/LinkedList.h"
#include "battle/include/CityConfig.h"
#include "battle/soldier/Soldier.h"
#include "battle/view/BattleControlAnim.h"
#include "battle/view/CityGraphic.h"
#include "battle/view/GeneralPortraitAnim.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vela::VLNode;
using vela::VLPoint;

// A view stage whose map layer shows a small battle, one step in.
struct FiguresOnStage {
    FiguresOnStage() : mapLayer(onScene(stage)), battle(mapLayer) { battle.run(1); }
    static VLNode* onScene(vela::test::ViewStage& stage)
    {
        VLNode* layer = VLNode::create();
        stage.scene()->addChild(layer);
        return layer;
    }

    vela::test::ViewStage stage;
    VLNode* mapLayer;
    FigureBattle battle;
};

// The resist marks among the node's children.
std::vector<BattleControlAnim*> marksOn(VLNode* node)
{
    std::vector<BattleControlAnim*> marks;
    for (unsigned int i = 0; i < node->getChildrenCount(); ++i) {
        auto* anim = dynamic_cast<BattleControlAnim*>(node->getChildren()->objectAtIndex(i));
        if (anim != nullptr && anim->getName() == "weimingzhong") {
            marks.push_back(anim);
        }
    }
    return marks;
}

// A state a unit resisted marks it, through the battle's presentation, where
// its numbers show: over a city's centre or a unit's feet, raised by the
// offset of its kind, beside its picture over the map's figures; the mark
// plays once and goes. A unit or city hidden in the fog shows none.
TEST(SkillFiguresTest, AResistedStateMarksTheUnitOnceWhereItsNumbersShow)
{
    FiguresOnStage on;
    vela::test::ViewStage& stage = on.stage;
    VLNode* mapLayer = on.mapLayer;
    FigureBattle& battle = on.battle;
    CCity* city = battle.city(2);
    auto* graphic = dynamic_cast<CCityGraphic*>(BattleFigures::installed()->figureOf(*city));
    ASSERT_NE(graphic, nullptr);

    SkillPresentation::current().showResist(city);
    std::vector<BattleControlAnim*> marks = marksOn(mapLayer);
    ASSERT_EQ(marks.size(), 1u);
    const VLPoint centre = graphic->getPosition() + graphic->getGraphicCenterOff();
    EXPECT_FLOAT_EQ(marks[0]->getPositionX(), centre.x);
    EXPECT_FLOAT_EQ(marks[0]->getPositionY(), static_cast<float>(centre.y + battle::getAttackNumYOff(city->getType())));
    EXPECT_EQ(marks[0]->getZOrder(), SkillFigures::kResistZ);
    stage.step(3);
    stage.expectGolden("goldens/battle/view/resist_mark.png");
    ASSERT_TRUE(stage.stepUntil([&] { return marksOn(mapLayer).empty(); }));
    graphic->enterDenseFog();
    SkillPresentation::current().showResist(city);
    EXPECT_TRUE(marksOn(mapLayer).empty()) << "a city in the fog";
    graphic->leaveDenseFog();

    CSoldier* unit = nullptr;
    for (int i = 0; unit == nullptr && i < 90; ++i) {
        battle.run(1);
        forEachContent<CSoldier>(battle.map()->getSoldiers(), [&unit](CSoldier* soldier) { unit = soldier; });
    }
    ASSERT_NE(unit, nullptr);
    VLNode* figure = BattleFigures::installed()->figureOf(*unit);
    ASSERT_NE(figure, nullptr);
    figure->setVisible(true);
    SkillPresentation::current().showResist(unit);
    marks = marksOn(mapLayer);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FLOAT_EQ(marks[0]->getPositionX(), figure->getPositionX());
    EXPECT_FLOAT_EQ(marks[0]->getPositionY(),
                    static_cast<float>(figure->getPositionY() + battle::getAttackNumYOff(-1)));

    figure->setVisible(false);  // in the fog
    SkillPresentation::current().showResist(unit);
    SkillPresentation::current().showResist(nullptr);
    EXPECT_EQ(marksOn(mapLayer).size(), 1u);
}

// The avatar a general's cast raises over the casting city, at the city's
// centre over the map's figures; none while the fog hides the city, none
// for a picture that does not load.
TEST(SkillFiguresTest, ACastingGeneralsAvatarRisesOverTheCityUnlessTheFogHidesIt)
{
    FiguresOnStage on;
    vela::test::ViewStage& stage = on.stage;
    VLNode* mapLayer = on.mapLayer;
    FigureBattle& battle = on.battle;
    CCity* city = battle.city(2);
    auto* graphic = dynamic_cast<CCityGraphic*>(BattleFigures::installed()->figureOf(*city));
    ASSERT_NE(graphic, nullptr);
    auto avatars = [mapLayer] {
        std::vector<CGeneralCastSkillAnim*> found;
        for (unsigned int i = 0; i < mapLayer->getChildrenCount(); ++i) {
            if (auto* avatar = dynamic_cast<CGeneralCastSkillAnim*>(mapLayer->getChildren()->objectAtIndex(i))) {
                found.push_back(avatar);
            }
        }
        return found;
    };

    SkillPresentation::current().showGeneralNameAnim(city, "Common/blue.png", "");
    std::vector<CGeneralCastSkillAnim*> shown = avatars();
    ASSERT_EQ(shown.size(), 1u);
    const VLPoint centre = graphic->getPosition() + graphic->getGraphicCenterOff();
    EXPECT_FLOAT_EQ(shown[0]->getPositionX(), centre.x);
    EXPECT_FLOAT_EQ(shown[0]->getPositionY(), centre.y);
    EXPECT_EQ(shown[0]->getZOrder(), SkillFigures::kResistZ);
    ASSERT_TRUE(stage.stepUntil([&] { return avatars().empty(); }));

    SkillPresentation::current().showGeneralNameAnim(city, "Common/general/none/avatar.png", "");
    graphic->enterDenseFog();
    SkillPresentation::current().showGeneralNameAnim(city, "Common/blue.png", "");
    graphic->leaveDenseFog();
    SkillPresentation::current().showGeneralNameAnim(nullptr, "Common/blue.png", "");
    EXPECT_TRUE(avatars().empty());
}

}  // namespace
