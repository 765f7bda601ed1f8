#include "battle/view/CityGraphic.h"

#include "FigureFixtures.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "ViewStage.h"
#include "battle/BattleDataManager.h"
#include "battle/city/City.h"
#include "battle/config/BattleConfig.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleDef.h"
#include "battle/include/CityConfig.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/Skill.h"
#include "battle/script/BattleLuaManager.h"
#include "battle/view/AnimSprite.h"
#include "battle/view/BattleControlAnim.h"
#include "battle/view/BattleFigures.h"
#include "battle/view/CityPanels.h"
#include "battle/view/GeneralPortraitAnim.h"
#include "label_nodes/VLLabelTTF.h"
#include "manager/LanguageManager.h"
#include "misc_nodes/VLProgressTimer.h"
#include "model/data/GoodsData.h"
#include "pb/goods.pb.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// A skill of that second type, as a table's row would make it.
struct TypedSkill : CSkill {
    explicit TypedSkill(int secondType) { setSecondType(secondType); }
};

using vela::VLNode;

// Cities of any type on a map, each with a graphic on a map layer of the
// view stage, built from the stand-in sheets and armatures.
class CityGraphicTest : public figures_test::CityMapTest {
protected:
    // A built graphic of a new city of that type and picture; null when it cannot be built.
    CCityGraphic* graphicOf(int type, const char* resource = "city_small", unsigned int mapCityId = 1)
    {
        figures_test::addCityTemplate(type, static_cast<pb::CityDef::CityType>(type), resource);
        CCity* city = CCity::create(world, mapCityId, static_cast<unsigned int>(type));
        world->addCity(city);
        CCityGraphic* graphic = CCityGraphic::create(city, 300, 200, 0, 0);
        graphic->setPosition(300, 200);
        mapLayer->addChild(graphic, CCityGraphic::kMapZ);
        return graphic->initStatic(resource) ? graphic : nullptr;
    }
};

TEST_F(CityGraphicTest, AStillCityTakesItsFrameFromTheSheetsAndItsPartsStandOnTheMap)
{
    CCityGraphic* graphic = graphicOf(battle::kCityCommonSmall);
    ASSERT_NE(graphic, nullptr);
    ASSERT_NE(graphic->getStaticPicture(), nullptr);
    EXPECT_TRUE(graphic->getStaticPicture()->getPosition().equals(vela::VLPoint(0, -33)));
    EXPECT_TRUE(graphic->getGraphicCenterOff().equals(vela::VLPoint(0, 44)));
    ASSERT_NE(graphic->getSoldierPanel(), nullptr);
    EXPECT_EQ(graphic->getSoldierPanel()->getParent(), mapLayer);
    EXPECT_EQ(graphic->getSoldierPanel()->getZOrder(), 6000);
    // The count plate stands at the city's centre mark, 60 to the left and
    // by the type's name-panel offset + 126 up: (300 - 60, 200 + 44 - 25 - 72 + 126).
    EXPECT_TRUE(graphic->getSoldierPanel()->getPosition().equals(vela::VLPoint(240, 273)));

    // The frame of another picture replaces it; an unknown one leaves it.
    graphic->replaceStaticCityResource("city_large");
    EXPECT_EQ(graphic->getResourceName(), "city_large");
    graphic->replaceStaticCityResource("no_such_city");
    EXPECT_EQ(graphic->getResourceName(), "city_large");

    // A picture in no sheet builds nothing; the graphic's parts leave the map with it.
    EXPECT_EQ(graphicOf(battle::kCityCommonSmall, "no_such_city", 2), nullptr);
    graphic->clear();
    EXPECT_EQ(mapLayer->getChildrenCount(), 2u);  // the two graphics, emptied
}

// A frame-animated city loops its normal clip; an attack plays once and
// goes back to it, a clip without frames never starts, and the destroy
// clip stays. The clips move with the city's steps only.
TEST_F(CityGraphicTest, AFrameAnimatedCityPlaysItsClipsWithTheCitysSteps)
{
    figures_test::addCityTemplate(battle::kCityTowerSingleAttack, pb::CityDef::tower_single_attack, "arrow/tower");
    CCity* city = CCity::create(world, 1, battle::kCityTowerSingleAttack);
    world->addCity(city);
    auto build = [this, city](unsigned int normal, unsigned int attack, unsigned int destroy) {
        CCityGraphic* graphic = CCityGraphic::create(city, 300, 200, 0, 0);
        graphic->setPosition(300, 200);
        mapLayer->addChild(graphic, CCityGraphic::kMapZ);
        return graphic->initDynamic("arrow/tower", normal, attack, destroy) ? graphic : nullptr;
    };
    EXPECT_EQ(build(0, 3, 2), nullptr) << "no normal frames";
    EXPECT_EQ(build(4, 3, 9), nullptr) << "more frames than the sheet holds";
    CCityGraphic* graphic = build(4, 3, 2);
    ASSERT_NE(graphic, nullptr);
    CAnimSprite* picture = graphic->getDynamicPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), graphic);
    EXPECT_TRUE(picture->getPosition().equals(vela::VLPoint(0, -33)));
    auto clip = [picture] { return picture->getCurrentAnim()->getName(); };
    EXPECT_EQ(clip(), "normal_anim");
    EXPECT_TRUE(picture->isFrameDisplayed(picture->getCurFrame())) << "its first frame shows before any step";
    stage.stepSeconds(1);
    EXPECT_EQ(picture->getFrameIndex(), 0) << "no display time moves it";

    graphic->switchAttackAnim();
    EXPECT_EQ(clip(), "attack_anim");
    stage.step();
    stage.expectGolden("goldens/battle/tower_attack.png");
    for (int step = 0; step < 4; ++step) {
        graphic->syncUpdate(1.0f / 15);
    }
    EXPECT_EQ(clip(), "normal_anim") << "one pass of the attack";
    graphic->switchDestroyAnim();
    for (int step = 0; step < 9; ++step) {
        graphic->syncUpdate(1.0f / 15);
    }
    EXPECT_EQ(clip(), "destroy_anim");
    // In the fog a still copy of the frame it shows stands for it.
    graphic->enterDenseFog();
    ASSERT_NE(graphic->getFogPicture(), nullptr);
    EXPECT_TRUE(graphic->getFogPicture()->isFrameDisplayed(picture->getCurFrame()));
    EXPECT_FALSE(picture->isVisible());

    CCityGraphic* unarmed = build(4, 0, 2);
    ASSERT_NE(unarmed, nullptr);
    unarmed->switchAttackAnim();
    EXPECT_EQ(unarmed->getDynamicPicture()->getCurrentAnim()->getName(), "normal_anim");
}

// The debug battle's map on the shipped city table: every one of its
// cities, still or frame-animated, finds its picture in the shipped sheets.
TEST_F(CityGraphicTest, TheDebugBattlesCitiesFindTheirPicturesInTheShippedSheets)
{
    ASSERT_TRUE(CBattleConfig::sharedBattleConfigManager()->loadCityXml());
    pb::MapDef map;
    ASSERT_TRUE(CBattleConfig::sharedBattleConfigManager()->loadPveMap("battle/map/debug.xml", "", &map));
    ASSERT_GT(map.citys_size(), 0);
    BattleFigures* figures = BattleFigures::installed();
    ASSERT_NE(figures, nullptr);
    figures->showOn(mapLayer);
    bool framesPlayed = false;
    for (const pb::MapCityDef& record : map.citys()) {
        SCOPED_TRACE(testing::Message() << "map city " << record.mapcityid() << ", template " << record.cityid());
        CCity* city = CCity::create(world, static_cast<unsigned int>(record.mapcityid()), record.cityid());
        ASSERT_NE(city, nullptr);
        world->addCity(city);
        city->init(record.x(), record.y());
        const CCityGraphic* graphic = BattleFigures::graphicOf(*city);
        ASSERT_NE(graphic, nullptr);
        EXPECT_TRUE(graphic->getStaticPicture() != nullptr || graphic->getDynamicPicture() != nullptr);
        framesPlayed = framesPlayed || graphic->getDynamicPicture() != nullptr;
    }
    EXPECT_TRUE(framesPlayed) << "the tower is frame-animated";
    figures->showOn(nullptr);
}

TEST_F(CityGraphicTest, TheTowerRangeIsOneCircleScaledByRadiusAndOnlyTowersDrawItAtFirst)
{
    CCityGraphic* common = graphicOf(battle::kCityPitfallNoCooldown, "city_small", 1);
    ASSERT_NE(common, nullptr);
    common->setTowerFireRange(150, true);
    EXPECT_EQ(common->getRangeCircle(), nullptr);
    CCityGraphic* tower = graphicOf(battle::kCityBoss2, "city_tower", 2);
    ASSERT_NE(tower, nullptr);
    EXPECT_TRUE(tower->setTowerFireRange(150, true));
    ASSERT_NE(tower->getRangeCircle(), nullptr);
    const unsigned int onMap = mapLayer->getChildrenCount();
    tower->setTowerFireRange(400, false);
    EXPECT_EQ(mapLayer->getChildrenCount(), onMap);
    EXPECT_FLOAT_EQ(tower->getRangeCircle()->getScale(), 2);
    tower->setTowerFireRange(0, false);
    EXPECT_EQ(tower->getRangeCircle(), nullptr);
    EXPECT_EQ(mapLayer->getChildrenCount(), onMap - 1);
}

TEST_F(CityGraphicTest, TheRepairBarFollowsTheTimeLeftAndTheRepairEffectComesAndGoes)
{
    CCityGraphic* graphic = graphicOf(battle::kCityCommonSmall);
    ASSERT_NE(graphic, nullptr);
    graphic->playRepairCityAnim(10, 10);
    EXPECT_TRUE(graphic->getRepairArmature()->isVisible());
    EXPECT_EQ(graphic->getRepairArmature()->getAnimation()->getCurrentMovementID(), "xiufukaishi");
    graphic->playRepairCityAnim(5, 10);
    EXPECT_NEAR(graphic->getRepairBar()->getPercentage(), 5.3 / 9.7 * 100, 0.01);
    graphic->stopRepairCityAnim();
    EXPECT_EQ(graphic->getRepairArmature()->getAnimation()->getCurrentMovementID(), "xiufuwancheng");
    stage.step(30);  // its end hides it
    EXPECT_FALSE(graphic->getRepairArmature()->isVisible());
}

// A repair under way hides in the fog and shows again after it, at its
// loop when it began in the fog; one that ended in the fog stays hidden.
TEST_F(CityGraphicTest, TheRepairEffectHidesInTheFog)
{
    CCityGraphic* graphic = graphicOf(battle::kCityCommonSmall);
    ASSERT_NE(graphic, nullptr);
    CCity* city = world->getCity(1);
    city->init(191, 365);  // its own view shows nothing
    BattleControlAnim* armature = graphic->getRepairArmature();
    auto shown = [graphic, armature] {
        return armature->isVisible() && graphic->getRepairBackground()->isVisible() &&
               graphic->getRepairBar()->isVisible();
    };
    city->fixCity();
    graphic->playRepairCityAnim(10, 10);
    graphic->playRepairCityAnim(5, 10);
    const float percentage = graphic->getRepairBar()->getPercentage();
    graphic->enterDenseFog();
    EXPECT_FALSE(armature->isVisible());
    EXPECT_FALSE(graphic->getRepairBackground()->isVisible());
    EXPECT_FALSE(graphic->getRepairBar()->isVisible());
    graphic->playRepairCityAnim(3, 10);
    EXPECT_FLOAT_EQ(graphic->getRepairBar()->getPercentage(), percentage);
    graphic->leaveDenseFog();
    EXPECT_TRUE(shown());

    graphic->enterDenseFog();
    city->updateFixCity(100);
    graphic->stopRepairCityAnim();
    graphic->leaveDenseFog();
    EXPECT_FALSE(armature->isVisible());
    EXPECT_FALSE(graphic->getRepairBackground()->isVisible());

    graphic->stopRepairCityAnim();
    stage.step(30);  // the last repair's end, played out
    graphic->enterDenseFog();
    city->fixCity();
    graphic->playRepairCityAnim(10, 10);
    graphic->leaveDenseFog();
    EXPECT_TRUE(shown());
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "xiufuzhong");
}

// In the fog a still copy stands for the city where its picture stood:
// the table's picture while no one holds it, else the holder's picture
// if one was set. One copy a stay, gone when the fog lifts.
TEST_F(CityGraphicTest, InTheFogACopyOfItsPictureStandsForTheCity)
{
    CBattlePlayer holder{pb::BattlePlayerDef()};
    vela::VLSpriteFrameCache* frames = vela::VLSpriteFrameCache::sharedSpriteFrameCache();
    const struct {
        const char* name;
        bool held;
        const char* picture;  // null: none set
        const char* frame;
    } cases[] = {
        {"neutral", false, "city_large", "city_small.png"},
        {"held", true, "city_large", "city_large.png"},
        {"held, no picture set", true, nullptr, "city_small.png"},
    };
    unsigned int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCityGraphic* graphic = graphicOf(battle::kCityCommonSmall, "city_small", ++id);
        ASSERT_NE(graphic, nullptr);
        CCity* city = world->getCity(id);
        if (c.picture != nullptr) {
            graphic->replaceStaticCityResource(c.picture);
        }
        city->setOwner(c.held ? &holder : nullptr);
        const unsigned int parts = graphic->getChildrenCount();
        graphic->enterDenseFog();
        graphic->enterDenseFog();
        EXPECT_EQ(graphic->getChildrenCount(), parts + 1);
        vela::VLSprite* copy = graphic->getFogPicture();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getParent(), graphic);
        EXPECT_EQ(copy->getZOrder(), 10);
        EXPECT_TRUE(copy->getAnchorPoint().equals(vela::VLPoint(0.5f, 0.15f)));
        EXPECT_TRUE(copy->getPosition().equals(vela::VLPoint(0, -33)));
        EXPECT_TRUE(copy->isFrameDisplayed(frames->spriteFrameByName(c.frame)));
        EXPECT_TRUE(copy->isVisible());
        EXPECT_FALSE(graphic->getStaticPicture()->isVisible());
        graphic->leaveDenseFog();
        EXPECT_EQ(graphic->getFogPicture(), nullptr);
        EXPECT_EQ(graphic->getChildrenCount(), parts);
        EXPECT_TRUE(graphic->getStaticPicture()->isVisible());
        city->setOwner(nullptr);
    }
}

// A send refused for tiredness: the tired bar pops up, shakes and settles
// at full size where it stood, while the picture blinks red three times. A
// second refusal during the shake starts it again from the bar's place. In
// the fog nothing moves.
TEST_F(CityGraphicTest, TheTiredBarShakesAndThePictureBlinksRedThreeTimes)
{
    CCityGraphic* graphic = graphicOf(battle::kCityCommonSmall);
    ASSERT_NE(graphic, nullptr);
    vela::VLSprite* bar = graphic->getTiredBackground();
    vela::VLSprite* picture = graphic->getStaticPicture();
    const vela::VLPoint home = bar->getPosition();
    EXPECT_FLOAT_EQ(bar->getScale(), 0);
    graphic->shakeTiredAndRed();
    int blinks = 0;
    bool red = false;
    float largest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        stage.step();
        const bool nowRed = picture->getColor().g == 85;
        blinks += red && !nowRed ? 1 : 0;
        red = nowRed;
        largest = std::max(largest, bar->getScale());
    }
    EXPECT_EQ(blinks, 3);
    EXPECT_FLOAT_EQ(largest, 1.2f);
    EXPECT_FLOAT_EQ(bar->getScale(), 1);
    EXPECT_TRUE(bar->getPosition().equals(home));

    graphic->shakeTiredAndRed();
    stage.stepSeconds(0.6f);
    graphic->shakeTiredAndRed();
    stage.stepSeconds(1.2f);
    EXPECT_TRUE(bar->getPosition().equals(home));
    EXPECT_EQ(picture->getColor().g, 255);

    graphic->enterDenseFog();
    graphic->shakeTiredAndRed();
    EXPECT_EQ(bar->numberOfRunningActions(), 0u);
    EXPECT_EQ(picture->numberOfRunningActions(), 0u);
}

// A general's entry shows his portrait over the city's centre, on the map
// above the cities' effects; in the dense fog it shows none.
TEST_F(CityGraphicTest, AGeneralsEntryShowsHisPortraitOverTheCityOutsideTheFog)
{
    figures_test::addCityTemplate(battle::kCityCommonSmall, pb::CityDef::common_small_sized, "city_small");
    CCityGraphic* graphic = showCity(battle::kCityCommonSmall);
    ASSERT_NE(graphic, nullptr);
    auto portraits = [this] {
        std::vector<CGeneralEnterCityAnim*> found;
        for (unsigned int i = 0; i < mapLayer->getChildrenCount(); ++i) {
            if (auto* entry = dynamic_cast<CGeneralEnterCityAnim*>(mapLayer->getChildren()->objectAtIndex(i))) {
                found.push_back(entry);
            }
        }
        return found;
    };
    shownCity->getView().showGeneralEnterAnim("Common/blue.png", false);
    const std::vector<CGeneralEnterCityAnim*> shown = portraits();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getZOrder(), 10002);
    EXPECT_TRUE(shown[0]->getPosition().equals(graphic->getPosition() + graphic->getGraphicCenterOff()));
    stage.stepSeconds(2.5f);  // it goes by itself
    EXPECT_TRUE(portraits().empty());

    graphic->enterDenseFog();
    shownCity->getView().showGeneralEnterAnim("Common/blue.png", false);
    EXPECT_TRUE(portraits().empty());
}

TEST_F(CityGraphicTest, TheOwnCirclePopsInOnceTheEnemyCircleEveryTime)
{
    CCityGraphic* graphic = graphicOf(battle::kCityCommonSmall);
    ASSERT_NE(graphic, nullptr);
    EXPECT_FALSE(graphic->isSelectAnimRunning());
    graphic->showSelectSelf();
    EXPECT_TRUE(graphic->isSelectAnimRunning());
    stage.step(3);
    const float midway = graphic->getOwnCircle()->getScale();
    graphic->showSelectSelf();
    EXPECT_FLOAT_EQ(graphic->getOwnCircle()->getScale(), midway);
    graphic->showSelectEnemy();
    stage.step(3);
    graphic->showSelectEnemy();
    EXPECT_FLOAT_EQ(graphic->getEnemyCircle()->getScale(), 2.5f);
    graphic->hideSelect();
    EXPECT_FALSE(graphic->isSelectAnimRunning());
    EXPECT_FALSE(graphic->getEnemyCircle()->isVisible());
}

// The panel's and head's visibility through the graphic's own, and the
// cases in which the count and head calls change nothing.
TEST_F(CityGraphicTest, PanelsFollowTheGraphicsVisibilityAndItsShowFlags)
{
    CCityGraphic* graphic = graphicOf(battle::kCityCommonSmall);
    ASSERT_NE(graphic, nullptr);
    CitySoldiersPanel* panel = graphic->getSoldierPanel();
    graphic->setVisible(false);
    EXPECT_FALSE(panel->isVisible());
    graphic->hideCityNum();  // hidden graphic: no change
    EXPECT_TRUE(graphic->isShowNumber());
    graphic->setVisible(true);
    EXPECT_TRUE(panel->isVisible());
    graphic->hideCityNum();
    EXPECT_FALSE(graphic->isShowNumber());
    graphic->setVisible(false);
    graphic->setVisible(true);
    EXPECT_FALSE(panel->isVisible());
    graphic->showCityNum();
    EXPECT_TRUE(panel->isVisible());

    graphic->setHead("Common/blue.png");
    ASSERT_NE(graphic->getHeadPanel(), nullptr);
    graphic->setCityName("Holder");
    EXPECT_STREQ(graphic->getHeadPanel()->getNameLabel()->getString(), "Holder");
    graphic->setVisible(false);
    graphic->setCityName("Another");  // not applied while hidden
    EXPECT_STREQ(graphic->getHeadPanel()->getNameLabel()->getString(), "Holder");
    graphic->setVisible(true);
    EXPECT_TRUE(graphic->getHeadPanel()->isVisible());
    graphic->hideCityHead();
    EXPECT_FALSE(graphic->getHeadPanel()->isVisible());
    EXPECT_FALSE(graphic->isShowHead());
}

// A boss city's attack skill plays the boss's attack and, after the
// battle's delay, shakes the map it stands on; a second skill during the
// shake starts it again from the map's own place, so that the map ends
// where it stood. The boss's fall plays its destruction.
TEST_F(CityGraphicTest, ABossCitysAttackSkillShakesTheMapAndItsFallPlaysItsDestruction)
{
    figures_test::registerArmatureWith("boss", figures_test::movementJson("normal", 6, true) + "," +
                                                   figures_test::movementJson("attack", 4, false) + "," +
                                                   figures_test::movementJson("destroy", 6, true));
    figures_test::addCityTemplate(battle::kCityBoss, pb::CityDef::boss, "boss");
    BattleDef constants;
    constants.Conf_Shake_delaytime = 0.1f;
    constants.Conf_Shake_shaketime = 0.3f;
    constants.Conf_Shake_strenth = 8;
    CBattleDataManager::sharedBattleDataManager()->setBattleDef(&constants);
    mapLayer->setPosition(40, 0);
    CCityGraphic* graphic = showCity(battle::kCityBoss);
    ASSERT_NE(graphic, nullptr);
    CCity* boss = shownCity;
    ASSERT_NE(graphic->getArmature(), nullptr);
    auto movement = [graphic] { return graphic->getArmature()->getAnimation()->getCurrentMovementID(); };
    EXPECT_EQ(movement(), "normal");

    auto* skill = new TypedSkill(10000);
    boss->onTriggerSkill(skill);
    EXPECT_EQ(movement(), "attack");
    const vela::VLPoint home = mapLayer->getPosition();
    stage.stepSeconds(0.05f);
    EXPECT_TRUE(mapLayer->getPosition().equals(home)) << "still within the delay";
    bool moved = false;
    for (int frame = 0; frame < 6; ++frame) {
        stage.step();
        moved = moved || !mapLayer->getPosition().equals(home);
    }
    EXPECT_TRUE(moved);
    boss->onTriggerSkill(skill);
    skill->release();
    stage.stepSeconds(1);
    EXPECT_TRUE(mapLayer->getPosition().equals(home));

    boss->setBossCityDestroyState();
    EXPECT_EQ(movement(), "destroy");
    CBattleDataManager::sharedBattleDataManager()->setBattleDef(nullptr);
}

// The icon stands on the map over the city's back, below its name panel,
// higher over towers and highest over the new tower; the graphic takes it
// off the map with its other parts.
TEST_F(CityGraphicTest, TheWinnerIconStandsOnTheMapOverTheCityByItsKind)
{
    const struct {
        int type;
        const char* resource;
        float rise;
    } cases[] = {
        {battle::kCityCommonSmall, "city_small", -10},
        {battle::kCityTowerSingleAttack, "city_tower", 10},
        {battle::kCityNewTower, "city_tower", 117},
    };
    unsigned int mapCityId = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CCityGraphic* graphic = graphicOf(c.type, c.resource, ++mapCityId);
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ(graphic->getWinnerIcon(), nullptr);
        graphic->showWinnerIco();
        BattleControlAnim* icon = graphic->getWinnerIcon();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getParent(), mapLayer);
        EXPECT_EQ(icon->getZOrder(), 10000);
        EXPECT_EQ(icon->getAnimation()->getCurrentMovementID(), "play");
        const vela::VLPoint centre = graphic->getPosition() + graphic->getGraphicCenterOff();
        const float y = centre.y + battle::getCityBackYOff(c.type) -
                        static_cast<float>(battle::getCityNamePanelYOff(c.type)) + c.rise;
        EXPECT_TRUE(icon->getPosition().equals(vela::VLPoint(centre.x, y)));
        graphic->showWinnerIco();  // one icon a city
        EXPECT_EQ(graphic->getWinnerIcon(), icon);
        icon->retain();
        graphic->clear();
        EXPECT_EQ(icon->getParent(), nullptr);
        EXPECT_EQ(graphic->getWinnerIcon(), nullptr);
        icon->release();
    }
}

TEST_F(CityGraphicTest, TheCaptureEffectHangsOnTheCityType)
{
    const unsigned int before = mapLayer->getChildrenCount();
    CCityGraphic* small = graphicOf(battle::kCityCommonSmall, "city_small", 1);  // type 4: none
    ASSERT_NE(small, nullptr);
    const unsigned int built = mapLayer->getChildrenCount();
    small->playEnterPlayerAnim(true);
    EXPECT_EQ(mapLayer->getChildrenCount(), built);
    CCityGraphic* large = graphicOf(battle::kCityCommonLarge, "city_large", 2);
    ASSERT_NE(large, nullptr);
    const unsigned int both = mapLayer->getChildrenCount();
    large->playEnterPlayerAnim(true);
    EXPECT_EQ(mapLayer->getChildrenCount(), both + 2);  // the capture and its halo
    stage.step(40);                                     // both remove themselves
    EXPECT_EQ(mapLayer->getChildrenCount(), both);
    EXPECT_GT(both, before);
}

// The capture, its halo and the reveal call the graphic when they end: a
// graphic that goes while they play, cleared first or only destroyed,
// takes them off the map, and no later frame reaches it.
TEST_F(CityGraphicTest, TheEffectsOnTheMapGoWithTheGraphicThatPlaysThem)
{
    unsigned int mapCityId = 0;
    for (const bool clearedFirst : {true, false}) {
        SCOPED_TRACE(clearedFirst);
        const unsigned int before = mapLayer->getChildrenCount();
        CCityGraphic* graphic = graphicOf(battle::kCityCommonLarge, "city_large", ++mapCityId);
        ASSERT_NE(graphic, nullptr);
        const unsigned int built = mapLayer->getChildrenCount();
        graphic->playEnterPlayerAnim(true);
        graphic->showCityVisibleAnim();
        ASSERT_EQ(mapLayer->getChildrenCount(), built + 3);
        stage.step();  // under way, and the graphic held by the map alone
        if (clearedFirst) {
            graphic->clear();
        }
        graphic->removeFromParent();
        EXPECT_EQ(mapLayer->getChildrenCount(), before);
        stage.step(40);  // past the effects' end
    }
}

pb::GoodsTemplateDef goodsOf(int templateId, const char* resource)
{
    pb::GoodsTemplateDef goods;
    goods.set_templateid(templateId);
    goods.set_resource(resource);
    return goods;
}

// The numbers in the reward bubble's icons, in their order; each icon
// stands at the same place in the bubble.
std::vector<std::string> bubbleNumbers(VLNode* bubble)
{
    std::vector<std::string> numbers;
    for (unsigned int i = 0; i < bubble->getChildrenCount(); ++i) {
        auto* icon = static_cast<VLNode*>(bubble->getChildren()->objectAtIndex(i));
        EXPECT_TRUE(icon->getPosition().equals(vela::VLPoint(70, 77)));
        auto* number = dynamic_cast<vela::ui::LabelAtlas*>(icon->getChildren()->objectAtIndex(0));
        numbers.push_back(number != nullptr ? number->getStringValue() : "?");
    }
    return numbers;
}

TEST_F(CityGraphicTest, TheRewardBubbleHoldsTheGoodsOrElseTheGoldAndTheMoney)
{
    CCityGraphic* graphic = graphicOf(battle::kCityCommonSmall);
    ASSERT_NE(graphic, nullptr);
    const pb::GoodsTemplateDef goods = goodsOf(5001, "ui/common/ico/exp");
    const pb::GoodsTemplateDef pictureless = goodsOf(5002, "no_such_icon");
    const struct {
        const pb::GoodsTemplateDef* goods;
        int count;
        int gold;
        int money;
        std::vector<std::string> numbers;  // none: no bubble
    } cases[] = {
        {&goods, 3, 50, 0, {"3"}},  // the goods' gold is not shown
        {nullptr, 0, 120, 0, {"120"}}, {nullptr, 0, 120, 40, {"120", "40"}},
        {nullptr, 0, 0, 40, {"40"}},   {&pictureless, 2, 0, 0, {}},
        {nullptr, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " goods, " << c.gold << " gold, " << c.money << " money");
        graphic->showCityGoods(c.goods, c.count, c.gold, c.money);
        VLNode* bubble = graphic->getGoodsBubble();
        if (c.numbers.empty()) {
            EXPECT_EQ(bubble, nullptr);
            continue;
        }
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->getZOrder(), 13);
        EXPECT_FLOAT_EQ(bubble->getPositionY(), 100);
        EXPECT_EQ(bubbleNumbers(bubble), c.numbers);
    }
}

// It pops in and bobs; the next one takes its place at once while the
// last shrinks away, and removing it leaves none.
TEST_F(CityGraphicTest, TheRewardBubblePopsInBobsAndShrinksAwayForTheNext)
{
    CCityGraphic* graphic = graphicOf(battle::kCityCommonSmall);
    ASSERT_NE(graphic, nullptr);
    graphic->showCityGoods(nullptr, 0, 120, 0);
    VLNode* first = graphic->getGoodsBubble();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->getScale(), 0);
    stage.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(first->getScale(), 1);
    EXPECT_GT(first->getPositionY(), 100);  // on its way up
    stage.stepSeconds(1);
    EXPECT_LT(first->getPositionY(), 110);  // and down again

    first->retain();
    graphic->showCityGoods(nullptr, 0, 0, 40);
    VLNode* second = graphic->getGoodsBubble();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->getParent(), graphic);
    stage.stepSeconds(0.3f);
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();

    second->retain();
    graphic->removeCityGoods();
    EXPECT_EQ(graphic->getGoodsBubble(), nullptr);
    stage.stepSeconds(0.3f);
    EXPECT_EQ(second->getParent(), nullptr);
    second->release();
}

// A general's city as the battle tells its view: the holder's head and
// name under it in the holder's colour (team 2), the garrison panel over
// it, and a mystery award's goods bubbling above. Three times the map's
// scale, so that the panels show.
TEST_F(CityGraphicTest, AHeldCityShowsItsHoldersHeadAndItsMysteryAward)
{
    figures_test::addCityTemplate(battle::kCityCommonSmall, pb::CityDef::common_small_sized, "city_small");
    pb::GoodsTemplateDef goods = goodsOf(5001, "ui/common/ico/exp");
    GoodsData::getInstance()->setGoodsTemplate(goods);
    mapLayer->setScale(3);
    mapLayer->setPosition(640 - 3 * 300, 360 - 3 * 270);
    CCityGraphic* graphic = showCity(battle::kCityCommonSmall);
    ASSERT_NE(graphic, nullptr);
    CCity* city = shownCity;
    CityView& view = city->getView();
    view.setHead("Common/general_1001ico.png");
    view.setCityName("Guardian");
    view.setTeam(2);
    view.showCityNum();
    view.setCurSoldiers(42, 1);
    city->addMysteryAward(7, 0, 0, 5001, 3);

    ASSERT_NE(graphic->getHeadPanel(), nullptr);
    EXPECT_STREQ(graphic->getHeadPanel()->getNameLabel()->getString(), "Guardian");
    EXPECT_NE(graphic->getHeadPanel()->getHeadPicture(), nullptr);
    EXPECT_EQ(city->getMysteryAwardId(), 7);
    ASSERT_NE(graphic->getGoodsBubble(), nullptr);
    EXPECT_EQ(bubbleNumbers(graphic->getGoodsBubble()), std::vector<std::string>{"3"});
    stage.stepSeconds(0.5f);
    stage.expectGolden("goldens/battle/city_head_award.png");
}

// In the dense fog the head and the counts keep what they show. A story
// script's closed count display takes no counts and shows no panel, and
// its hidden heads stay hidden when a picture comes.
TEST_F(CityGraphicTest, TheFogAndTheScriptsSwitchesHoldTheHeadAndTheCounts)
{
    struct Script {
        ~Script() { CBattleLuaManager::purgeSharedManager(); }
        CBattleLuaManager* operator->() const { return CBattleLuaManager::sharedManager(); }
    } script;
    CCityGraphic* graphic = graphicOf(battle::kCityCommonSmall);
    ASSERT_NE(graphic, nullptr);
    CitySoldiersPanel* panel = graphic->getSoldierPanel();
    graphic->setCurSoldiers(7, 1);
    graphic->setHead("Common/blue.png");
    ASSERT_NE(graphic->getHeadPanel(), nullptr);
    CityHeadPanel* head = graphic->getHeadPanel();
    graphic->setCityName("Holder");

    graphic->enterDenseFog();
    EXPECT_FALSE(head->isVisible());
    EXPECT_FALSE(panel->isVisible());
    graphic->setCityName("Other");
    graphic->setHead("");
    graphic->hideCityHead();
    graphic->hideCityNum();
    EXPECT_STREQ(head->getNameLabel()->getString(), "Holder");
    EXPECT_NE(head->getHeadPicture(), nullptr);
    EXPECT_TRUE(graphic->isShowHead());
    EXPECT_TRUE(graphic->isShowNumber());
    graphic->leaveDenseFog();
    EXPECT_TRUE(head->isVisible());
    EXPECT_TRUE(panel->isVisible());

    script->closeSoldierCountShow();
    graphic->setCurSoldiers(42, 1);
    EXPECT_STREQ(panel->getNumber()->getString(), "7");
    graphic->setVisible(true);
    EXPECT_FALSE(panel->isVisible());
    graphic->showCityNum();
    EXPECT_FALSE(panel->isVisible());

    script->hideCityHead();
    graphic->setHead("Common/green.png");
    EXPECT_FALSE(head->isVisible());
}

// Counts the panel cannot hold as an int show as its nearest bound.
TEST_F(CityGraphicTest, ACountBeyondTheIntRangeShowsAtItsBound)
{
    CCityGraphic* graphic = graphicOf(battle::kCityCommonSmall);
    ASSERT_NE(graphic, nullptr);
    const struct {
        float count;
        const char* shown;
    } cases[] = {{3e9f, "2147483647"},
                 {std::numeric_limits<float>::infinity(), "2147483647"},
                 {std::numeric_limits<float>::quiet_NaN(), "0"},
                 {-4.0f, "0"},
                 {41.9f, "41"}};
    for (const auto& c : cases) {
        graphic->setCurSoldiers(c.count, 1);
        EXPECT_STREQ(graphic->getSoldierPanel()->getNumber()->getString(), c.shown) << c.count;
    }
}

TEST(CityPanelsTest, TheBarRedrawsAtMostEveryTickOfLogicTimeAndNeverPastFull)
{
    vela::test::ViewStage stage;
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    clock->init(nullptr);
    CitySoldiersPanel* panel = CitySoldiersPanel::create();
    panel->setPercentage(40);  // no logic time yet
    EXPECT_EQ(panel->getPercentage(), 0);
    auto runFor = [clock](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 24) {
            clock->onServerTick();
            clock->onFrame(1.0 / 24);
        }
    };
    runFor(0.2);
    panel->setPercentage(150);
    EXPECT_EQ(panel->getPercentage(), 100);
    EXPECT_FLOAT_EQ(panel->getBar()->getPercentage(), 100);
    panel->setPercentage(60);  // too soon: lost
    EXPECT_EQ(panel->getPercentage(), 100);
    runFor(0.2);
    panel->setPercentage(60);
    EXPECT_EQ(panel->getPercentage(), 60);
    panel->setTeam(3);
    EXPECT_FLOAT_EQ(panel->getBar()->getPercentage(), 60);
    clock->clear();
}

TEST(CityPanelsTest, NamesTooWideForThePlateAreShortenedUnlessDebugging)
{
    vela::test::ViewStage stage;
    CityHeadPanel* head = CityHeadPanel::create(false, 2, "", "Common/blue.png");
    ASSERT_NE(head, nullptr);
    const std::string abbreviation = LanguageManager::translate("ABBREVIATION");
    struct Case {
        const char* name;
        std::string shown;
    } cases[] = {
        {"Thirteenchars", "Thirteen" + abbreviation},
        {"Twelve chars", "Twelve c" + abbreviation},
        {"Dunmoor", "Dunmoor"},
        {"\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89\xe5\x9b\x9b\xe4\xba\x94\xe5\x85\xad",
         "\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89\xe5\x9b\x9b" + abbreviation},
        {"\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89\xe5\x9b\x9b", "\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89\xe5\x9b\x9b"},
    };
    // A name is cut only as far as it must be to stand within its plate, right of the head picture.
    const float room = 2 * (110.0f / 2 - head->getNameLabel()->getPositionX());
    for (const Case& c : cases) {
        head->setGeneralName(c.name);
        EXPECT_EQ(head->getNameLabel()->getString(), c.shown) << c.name;
        EXPECT_LE(head->getNameLabel()->getContentSize().width, room) << c.name;
    }
    battle::BattleDebugFlag::getInstance()->m_bDebugBattle = true;
    head->setGeneralName("Thirteenchars");
    EXPECT_STREQ(head->getNameLabel()->getString(), "Thirteenchars");

    const vela::vlColor3B colour = head->getNameLabel()->getColor();
    EXPECT_EQ(colour.r, 246);  // team 2
    head->setTeam(-1);
    EXPECT_EQ(head->getNameLabel()->getColor().r, 246);
    head->setTeam(3);
    EXPECT_EQ(head->getNameLabel()->getColor().b, 0);

    EXPECT_NE(head->getHeadPicture(), nullptr);
    head->setHeadIco("");
    EXPECT_EQ(head->getHeadPicture(), nullptr);
}

}  // namespace
