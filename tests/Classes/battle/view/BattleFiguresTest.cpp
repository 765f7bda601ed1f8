#include "battle/view/BattleFigures.h"

#include "FigureBattle.h"
#include "ViewStage.h"
#include "base_nodes/VLNode.h"
#include "battle/base/LinkedList.h"
#include "battle/city/City.h"
#include "battle/city/CityDataDef.h"
#include "battle/layer/CloudLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/script/BattleLuaManager.h"
#include "battle/soldier/Soldier.h"
#include "battle/soldier/SoldierView.h"
#include "battle/view/BattleControlAnim.h"
#include "battle/view/CityGraphic.h"
#include "battle/view/CityPanels.h"
#include "battle/view/SoldierAnimGroup.h"
#include "battle/view/SoldierGraphic.h"
#include "label_nodes/VLGlyphLabel.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "shaders/VLGLStateCache.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using vela::VLNode;

// The small battle drawn on the view stage, its map layer where the battle's
// root layer puts it (40 points in, so the 1200-point map is centred).
class BattleFiguresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mapLayer->setPositionX(40);
        stage.scene()->addChild(mapLayer);
    }

    // Logic and display frames together.
    void play(FigureBattle& battle, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            battle.run(1);
            stage.step(1);
        }
    }

    // The units on the map of the side of that character id.
    static std::vector<CSoldier*> unitsOf(const FigureBattle& battle, const std::string& side)
    {
        std::vector<CSoldier*> units;
        forEachContent<CSoldier>(battle.map()->getSoldiers(), [&](CSoldier* unit) {
            if (unit->getOwner() != nullptr && unit->getOwner()->getCharId() == side) {
                units.push_back(unit);
            }
        });
        return units;
    }
    static CSoldierGraphic* graphicOf(const CSoldier* unit)
    {
        return dynamic_cast<CSoldierGraphic*>(BattleFigures::installed()->figureOf(*unit));
    }
    // The morale effects standing on the map.
    unsigned int moraleEffects() const
    {
        unsigned int count = 0;
        for (unsigned int i = 0; i < mapLayer->getChildrenCount(); ++i) {
            auto* anim = dynamic_cast<BattleControlAnim*>(mapLayer->getChildren()->objectAtIndex(i));
            count += anim != nullptr && anim->getName() == std::string("shiqi") ? 1 : 0;
        }
        return count;
    }

    vela::test::ViewStage stage;
    VLNode* mapLayer = VLNode::create();
    // A windmill that adds nothing to its owner's strength, so the battle plays as without it.
    SynthesizeGeneralCityDef windmill;
};

TEST_F(BattleFiguresTest, TheLogicRunsTheSameWithTheFiguresAsWithout)
{
    std::vector<uint64_t> bare;
    {
        FigureBattle battle(nullptr);
        bare = battle.run(240);
        const CityView& plain = battle.city(1)->getView();
        EXPECT_EQ(typeid(plain), typeid(CityView));
    }
    FigureBattle drawn(mapLayer);
    const CityView& drawnView = drawn.city(1)->getView();
    EXPECT_NE(typeid(drawnView), typeid(CityView));
    std::vector<uint64_t> hashes;
    unsigned int mostShown = 0;
    for (int i = 0; i < 240; ++i) {
        hashes.push_back(drawn.run(1).front());
        stage.step(1);
        mostShown = std::max(mostShown, mapLayer->getChildrenCount());
    }
    EXPECT_GT(mostShown, 16u);  // more than the cities with their parts and the range: units
    EXPECT_EQ(hashes, bare);
}

// Cities and units whose pictures are not there are made all the same: they
// show nothing and play the battle the pictures would have shown.
TEST_F(BattleFiguresTest, CitiesAndUnitsWhosePicturesFailStillPlay)
{
    std::vector<uint64_t> bare;
    {
        FigureBattle battle(nullptr);
        bare = battle.run(120);
    }
    FigureBattle missing(mapLayer, true);
    std::vector<uint64_t> hashes;
    unsigned int units = 0;
    for (int i = 0; i < 120; ++i) {
        hashes.push_back(missing.run(1).front());
        stage.step(1);
        forEachContent<CSoldier>(missing.map()->getSoldiers(), [&units](CSoldier* unit) {
            ++units;
            const SoldierView& view = *unit->getView();
            EXPECT_EQ(typeid(view), typeid(SoldierView));
        });
    }
    for (unsigned int id = 1; id <= 5; ++id) {
        const CityView& view = missing.city(id)->getView();
        EXPECT_EQ(typeid(view), typeid(CityView)) << id;
    }
    EXPECT_GT(units, 0u);
    // No figure, only the count pass's two nodes.
    EXPECT_EQ(mapLayer->getChildrenCount(), 2u);
    EXPECT_EQ(hashes, bare);
}

// Cities of four holders and three sizes, the armies marching out in their
// groups of three, and the neutral city taken by the local player's army.
TEST_F(BattleFiguresTest, CitiesSoldiersAndACaptureAtFixedFrames)
{
    FigureBattle battle(mapLayer);
    play(battle, 1);
    stage.expectGolden("goldens/battle/figures_cities.png");
    play(battle, 59);
    stage.expectGolden("goldens/battle/figures_march.png");
    CCity* neutral = battle.city(FigureBattle::kNeutralCity);
    int frames = 0;
    while (neutral->getOwner() == nullptr && frames < 600) {
        play(battle, 1);
        ++frames;
    }
    ASSERT_NE(neutral->getOwner(), nullptr) << "the neutral city was not taken";
    EXPECT_TRUE(neutral->getOwner()->isSelf());
    play(battle, 6);
    stage.expectGolden("goldens/battle/figures_capture.png", {2, 12});
}

// The units' count panels, the sides' pictures and the numbers on them,
// draw after the units in one call however many they are.
TEST_F(BattleFiguresTest, TheUnitsCountPanelsDrawInOneCall)
{
    FigureBattle battle(mapLayer);
    play(battle, 60);
    std::vector<VLNode*> panels;
    forEachContent<CSoldier>(battle.map()->getSoldiers(), [&](CSoldier* unit) {
        CSoldierGraphic* graphic = graphicOf(unit);
        if (graphic != nullptr && graphic->isVisible() && graphic->getPanel()->isVisible()) {
            SoldierSoldiersPanel* panel = graphic->getPanel();
            EXPECT_EQ(panel->getTeamPicture()->getTexture(), panel->getNumber()->getTexture());
            panels.push_back(panel);
        }
    });
    ASSERT_GE(panels.size(), 2u);
    const auto frameDraws = [&] {
        const unsigned int before = vela::g_uNumberOfDraws;
        stage.pixels();
        return vela::g_uNumberOfDraws - before;
    };
    const unsigned int withPanels = frameDraws();
    for (VLNode* panel : panels) {
        panel->setVisible(false);
    }
    EXPECT_EQ(withPanels - frameDraws(), 1u);
}

// Every city wears its holder's picture (here the sides' base frames stand
// in for it: the tower's for the local player, the large city's for the
// others), and in this match battle only the local player's cities show
// their garrison's number. The neutral city the local player takes puts on
// both.
TEST_F(BattleFiguresTest, EachCityWearsItsHoldersPictureAndOnlyTheLocalPlayersShowTheirNumbers)
{
    vela::VLSpriteFrameCache* frames = vela::VLSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFramesWithFile("battle/cities/static/static_1.plist");
    const struct {
        const char* name;
        const char* frame;
    } aliases[] = {{"style0/level1/team0/base.png", "city_tower.png"},
                   {"style0/level1/team2/base.png", "city_large.png"},
                   {"style0/level1/team3/base.png", "city_large.png"}};
    for (const auto& alias : aliases) {
        frames->addSpriteFrame(frames->spriteFrameByName(alias.frame), alias.name);
    }
    FigureBattle battle(mapLayer);
    const struct {
        unsigned int city;
        const char* picture;
        const char* frame;
        bool number;
    } cases[] = {
        {1, "style0/level1/team0/base", "city_tower.png", true},
        {2, "style0/level1/team2/base", "city_large.png", false},
        {3, "style0/level1/team3/base", "city_large.png", false},
        {4, "city_small", "city_small.png", false},
        {5, "city_tower", "city_tower.png", false},
    };
    for (const auto& row : cases) {
        const CCityGraphic* graphic = BattleFigures::graphicOf(*battle.city(row.city));
        ASSERT_NE(graphic, nullptr) << row.city;
        EXPECT_EQ(graphic->getResourceName(), row.picture) << row.city;
        EXPECT_TRUE(graphic->getStaticPicture()->isFrameDisplayed(frames->spriteFrameByName(row.frame))) << row.city;
        EXPECT_EQ(graphic->getSoldierPanel()->isVisible(), row.number) << row.city;
    }
    EXPECT_NE(BattleFigures::graphicOf(*battle.city(5))->getRangeCircle(), nullptr) << "a new tower keeps its range";

    CCity* neutral = battle.city(FigureBattle::kNeutralCity);
    for (int frame = 0; frame < 600 && neutral->getOwner() == nullptr; ++frame) {
        play(battle, 1);
    }
    ASSERT_NE(neutral->getOwner(), nullptr) << "the neutral city was not taken";
    const CCityGraphic* taken = BattleFigures::graphicOf(*neutral);
    EXPECT_EQ(taken->getResourceName(), "style0/level1/team0/base");
    EXPECT_TRUE(taken->getSoldierPanel()->isVisible());
    for (const auto& alias : aliases) {
        frames->removeSpriteFrameByName(alias.name);
    }
}

// The local player's home city carries his head and name, in his colour,
// under it; a script that hides the heads takes it away, and so does the
// end of the home city.
TEST_F(BattleFiguresTest, AHomeCityShowsItsCharactersHeadAndName)
{
    FigureBattle battle(mapLayer);
    CCity* home = battle.city(FigureBattle::kOwnCity);
    home->setMasterCity(true);
    const CCityGraphic* graphic = BattleFigures::graphicOf(*home);
    CityHeadPanel* head = graphic->getHeadPanel();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->isVisible());
    EXPECT_STREQ(head->getNameLabel()->getString(), "self");
    EXPECT_NE(head->getHeadPicture(), nullptr);
    EXPECT_EQ(head->getNameLabel()->getColor().g, 227);
    mapLayer->setScale(3);
    mapLayer->setPosition(640 - 3 * graphic->getPositionX(), 360 - 3 * graphic->getPositionY());
    play(battle, 1);
    stage.expectGolden("goldens/battle/figures_home.png");

    home->setMasterCity(false);
    EXPECT_FALSE(head->isVisible());
    home->setMasterCity(true);
    EXPECT_TRUE(head->isVisible());
    {
        struct Script {
            ~Script() { CBattleLuaManager::purgeSharedManager(); }
            CBattleLuaManager* operator->() const { return CBattleLuaManager::sharedManager(); }
        } script;
        script->hideCityHead();
        EXPECT_FALSE(head->isVisible());
    }
}

// A windmill taken while the local player's units march swells each of
// them once and gives them the morale glow at their feet, which follows
// them; the other sides' units get neither. Losing the windmill takes the
// glow away at the next step.
TEST_F(BattleFiguresTest, AWindmillSwellsItsOwnersUnitsOnceAndGivesThemTheMoraleGlow)
{
    FigureBattle battle(mapLayer);
    play(battle, 150);
    const std::vector<CSoldier*> own = unitsOf(battle, "self");
    ASSERT_FALSE(own.empty());
    ASSERT_EQ(moraleEffects(), 0u);
    const auto scale = [](const CSoldier* unit) {
        return graphicOf(unit)->getGroup()->getFigures().front()->getArmature()->getScale();
    };
    battle.city(FigureBattle::kOwnCity)->changeSynthesizeCity(&windmill);
    float largest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        play(battle, 1);
        largest = std::max(largest, scale(own.front()));
        for (const CSoldier* other : unitsOf(battle, "east")) {
            EXPECT_FLOAT_EQ(scale(other), 0.8f);
        }
    }
    EXPECT_FLOAT_EQ(largest, 1.0f);
    EXPECT_FLOAT_EQ(scale(own.front()), 0.8f);
    const std::vector<CSoldier*> marching = unitsOf(battle, "self");
    for (const CSoldier* unit : marching) {
        EXPECT_TRUE(unit->isShowShiQiAnim());
        EXPECT_TRUE(graphicOf(unit)->isShowShiQiAnim());
    }
    EXPECT_EQ(moraleEffects(), marching.size());

    // Close up on the unit furthest from its city, four times the size.
    const CSoldierGraphic* ahead = graphicOf(*std::max_element(
        marching.begin(), marching.end(), [](CSoldier* a, CSoldier* b) { return a->getXPos() < b->getXPos(); }));
    mapLayer->setScale(4);
    mapLayer->setPosition(640 - 4 * ahead->getPositionX(), 360 - 4 * ahead->getPositionY());
    stage.step(1);
    stage.expectGolden("goldens/battle/figures_morale.png", {2, 12});
    mapLayer->setScale(1);
    mapLayer->setPosition(40, 0);

    battle.city(FigureBattle::kOwnCity)->recoverCity();
    play(battle, 2);  // a logic step at least
    EXPECT_EQ(moraleEffects(), 0u);
    EXPECT_FALSE(own.front()->isShowShiQiAnim());
}

// The glow goes with a unit into the dense fog and comes back with it.
TEST_F(BattleFiguresTest, TheMoraleGlowHidesInTheFogWithItsUnit)
{
    FigureBattle battle(mapLayer);
    CloudLayer* fog = CloudLayer::create();
    stage.scene()->addChild(fog);
    BattleFigures::installed()->showFog(fog);
    battle.city(2)->changeSynthesizeCity(&windmill);  // east's
    play(battle, 30);
    const std::vector<CSoldier*> east = unitsOf(battle, "east");
    ASSERT_FALSE(east.empty());
    CSoldier* unit = east.front();
    CSoldierGraphic* graphic = graphicOf(unit);
    EXPECT_TRUE(unit->isShowShiQiAnim());
    EXPECT_FALSE(graphic->isVisible());
    EXPECT_FALSE(graphic->isShowShiQiAnim());

    const int torch = fog->addTorch(static_cast<float>(unit->getXPos()), static_cast<float>(unit->getYPos()), 300);
    play(battle, 2);  // a logic step at least
    EXPECT_TRUE(graphic->isVisible());
    EXPECT_TRUE(graphic->isShowShiQiAnim());
    fog->delTorch(torch);
    play(battle, 2);
    EXPECT_FALSE(graphic->isVisible());
    EXPECT_FALSE(graphic->isShowShiQiAnim());
}

}  // namespace
