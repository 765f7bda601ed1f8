// The battle played whole on the view stage: the root layer with its
// figures, HUD and touch input, touched as the platform touches it and
// drawn at fixed frames.
#include "../view/FigureFixtures.h"
#include "BattleStage.h"
#include "HudStage.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "battle/BattlePresentation.h"
#include "battle/BattleSound.h"
#include "battle/city/CityDataDef.h"
#include "battle/config/BattleConfig.h"
#include "battle/layer/CloudLayer.h"
#include "battle/layer/CountDownTimeView.h"
#include "battle/layer/MapView.h"
#include "battle/layer/operate/OperateLayer.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/player/LoopbackBattleOrders.h"
#include "battle/player/Skill.h"
#include "battle/script/BattleLuaManager.h"
#include "battle/soldier/Army.h"
#include "battle/soldier/ArmyManager.h"
#include "battle/soldier/Soldier.h"
#include "battle/view/BattleFigures.h"
#include "battle/view/BattleScreen.h"
#include "battle/view/BattleSkillStudioAnim.h"
#include "battle/view/CityGraphic.h"
#include "battle/view/CityPanels.h"
#include "battle/view/OperateArrow.h"
#include "battle/view/SkillFigures.h"
#include "battle/view/SoldierGraphic.h"
#include "cocoa/VLAffineTransform.h"
#include "pb/battle.pb.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The script's side bound to the battle as a story script's start binds it,
// purged at the end of the case.
struct BoundScript {
    explicit BoundScript(CBattleLayer* battle) : script(CBattleLuaManager::sharedManager())
    {
        script->setBattleLayer(battle);
    }
    ~BoundScript() { CBattleLuaManager::purgeSharedManager(); }
    CBattleLuaManager* operator->() const { return script; }

    CBattleLuaManager* script;
};

class BattleLayerPlayTest : public BattleStage {
protected:
    void SetUp() override
    {
        BattleStage::SetUp();
        drawWhole();
    }

    BattleFigures* figures() const { return BattleFigures::installed(); }

    // A finger put on one city, moved to another and lifted there.
    void drag(unsigned int from, unsigned int to)
    {
        stage.press(screenOf(from));
        stage.drag(screenOf(to));
        stage.release(screenOf(to));
    }

    // The operation arrows on the map's picture.
    std::vector<COperateArrow*> arrows() const
    {
        std::vector<COperateArrow*> found;
        for (unsigned int i = 0; i < battle->getMapView()->getChildrenCount(); ++i) {
            if (auto* arrow = dynamic_cast<COperateArrow*>(battle->getMapView()->getChildren()->objectAtIndex(i))) {
                found.push_back(arrow);
            }
        }
        return found;
    }

    static void send(const char* charId, int from, int to)
    {
        pb::SoldierOpt order;
        order.set_charid(charId);
        order.add_frommapcityids(from);
        order.set_tomapcityid(to);
        BattleOrders::current().sendSoldierOpt(order);
    }

    // Whether the count panels of the side's units on the map show, one per unit.
    std::vector<bool> unitCountsOf(const char* charId) const
    {
        std::vector<bool> shown;
        forEachContent<CSoldier>(battle->getMapLayer()->getSoldiers(), [&](CSoldier* unit) {
            auto* graphic = dynamic_cast<CSoldierGraphic*>(figures()->figureOf(*unit));
            if (unit->getOwner()->getCharId() == charId && graphic != nullptr && graphic->getPanel() != nullptr) {
                shown.push_back(graphic->getPanel()->isVisible());
            }
        });
        return shown;
    }

    bool cityCountShown(unsigned int id) const
    {
        return BattleFigures::graphicOf(*city(id))->getSoldierPanel()->isVisible();
    }

    size_t armiesOf(const char* charId) const
    {
        size_t count = 0;
        forEachContent<CArmy>(CArmyManager::sharedArmyManager()->getArmys(), [&](CArmy* army) {
            count += army->getOwner() != nullptr && army->getOwner()->getCharId() == charId ? 1 : 0;
        });
        return count;
    }
};

// The root shows the figures on its map's picture from the set-up on, puts
// the HUD and the touch input over it, answers them as their root, and takes
// all of it back at the end.
TEST_F(BattleLayerPlayTest, TheRootShowsItsFiguresHudAndTouchInputUntilTheEnd)
{
    ASSERT_NE(figures(), nullptr);
    ASSERT_TRUE(start(pb::MATCH_SPORTS));
    EXPECT_EQ(figures()->getMapPicture(), battle->getMapView());
    int cityFigures = 0;
    for (unsigned int i = 0; i < battle->getMapView()->getChildrenCount(); ++i) {
        auto* child = static_cast<vela::VLNode*>(battle->getMapView()->getChildren()->objectAtIndex(i));
        cityFigures += child->getZOrder() == BattleFigures::kCityZ ? 1 : 0;
    }
    EXPECT_EQ(cityFigures, 3);
    CBattleUILayer* hud = battle->getBattleUILayer();
    COperateLayer* input = battle->getOperateLayer();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(hud->getParent(), battle);
    EXPECT_EQ(hud->getZOrder(), 2);
    EXPECT_EQ(input->getParent(), battle);
    EXPECT_EQ(input->getZOrder(), 10);
    EXPECT_EQ(hud->getBattleLayer(), static_cast<BattleRoot*>(battle));
    EXPECT_EQ(static_cast<BattleRoot*>(battle)->getTimeDownView(), battle->getTimeDownView());

    stage.stepSeconds(3.5f);  // the opening's count-down plays once and goes
    battle->finishWar();
    EXPECT_EQ(figures()->getMapPicture(), nullptr);
    EXPECT_EQ(battle->getBattleUILayer(), nullptr);
    EXPECT_EQ(battle->getOperateLayer(), nullptr);
    EXPECT_EQ(battle->getChildrenCount(), 0u);
}

// A node's box on the screen; a node without a size of its own (a panel)
// spans its children's boxes.
vela::VLRect screenBoxOf(vela::VLNode* node)
{
    vela::VLRect box = vela::VLRectApplyAffineTransform(
        vela::VLRect(0, 0, node->getContentSize().width, node->getContentSize().height), node->nodeToWorldTransform());
    for (unsigned int i = 0; node->getContentSize().width == 0 && i < node->getChildrenCount(); ++i) {
        const vela::VLRect part = screenBoxOf(static_cast<vela::VLNode*>(node->getChildren()->objectAtIndex(i)));
        if (i == 0) {
            box = part;
            continue;
        }
        const float left = std::min(box.getMinX(), part.getMinX());
        const float bottom = std::min(box.getMinY(), part.getMinY());
        box = vela::VLRect(left, bottom, std::max(box.getMaxX(), part.getMaxX()) - left,
                           std::max(box.getMaxY(), part.getMaxY()) - bottom);
    }
    return box;
}

// On the shipped three fords, each keep's count plate reads as its own: it
// lies on no other keep's picture (the tower, whose plate stands lower, is
// left out of this map).
TEST_F(BattleLayerPlayTest, OnTheThreeFordsNoCountPlateLiesOnAnotherKeep)
{
    pb::MapDef fords;
    ASSERT_TRUE(CBattleConfig::sharedBattleConfigManager()->loadPveMap("battle/map/pvp_5001.xml", "", &fords));
    map.set_mapblockdata(fords.mapblockdata());
    map.clear_citys();
    for (const pb::MapCityDef& keep : fords.citys()) {
        if (keep.cityid() == 101) {
            *map.add_citys() = keep;
            map.mutable_citys(map.citys_size() - 1)->set_cityid(kCityTemplate);
        }
    }
    ASSERT_EQ(map.citys_size(), 5);
    players = {player("red", 1, 1), player("blue", 2, 2)};
    drawWhole();
    ASSERT_TRUE(start(pb::MATCH_SPORTS));
    for (const pb::MapCityDef& keep : map.citys()) {
        CCityGraphic* graphic = BattleFigures::graphicOf(*city(keep.mapcityid()));
        graphic->showCityNum();
        const vela::VLRect plate = screenBoxOf(graphic->getSoldierPanel());
        ASSERT_GT(plate.size.width, 0) << keep.mapcityid();
        for (const pb::MapCityDef& other : map.citys()) {
            const vela::VLRect picture =
                screenBoxOf(BattleFigures::graphicOf(*city(other.mapcityid()))->getStaticPicture());
            EXPECT_TRUE(other.mapcityid() == keep.mapcityid() || !plate.intersectsRect(picture))
                << "the plate of keep " << keep.mapcityid() << " lies on keep " << other.mapcityid();
        }
    }
}

// The cities whose holding decides the battle wear the winner icon from the
// set-up on; a target the map lacks is passed over.
TEST_F(BattleLayerPlayTest, TheTargetCitiesWearTheWinnerIconFromTheSetUp)
{
    map.add_occupytargetcitys(77);
    map.add_occupytargetcitys(2);
    ASSERT_TRUE(start(pb::MATCH_SPORTS));
    for (unsigned int id : {1u, 2u, 3u}) {
        EXPECT_EQ(BattleFigures::graphicOf(*city(id))->getWinnerIcon() != nullptr, id == 2) << "city " << id;
    }
}

// The HUD's soldier effect follows the own cities turning into windmills
// and back, as the running battle's presentation tells it.
TEST_F(BattleLayerPlayTest, TheHudsSoldierEffectFollowsTheWindmills)
{
    ASSERT_TRUE(start(pb::STORY));
    vela::ui::Widget* effect = vela::test::ViewStage::widget(battle->getBattleUILayer(), "effect_title");
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->isEnabled());
    SynthesizeGeneralCityDef windmill;
    windmill.Attack = 30;
    city(1)->changeSynthesizeCity(&windmill);
    EXPECT_TRUE(effect->isEnabled());
    city(1)->recoverCity();
    EXPECT_FALSE(effect->isEnabled());
}

// A coin of a robot's fallen unit drops from where it fell, on the map.
TEST_F(BattleLayerPlayTest, ARobotsFallenUnitDropsACoinOnTheMap)
{
    ASSERT_TRUE(start(pb::ROBOT_SPORTS));
    vela::VLNode* map = battle->getMapView();
    const unsigned int before = map->getChildrenCount();
    BattlePresentation::current().dropCoins(300, 200);
    ASSERT_EQ(map->getChildrenCount(), before + 1);
    auto* coin = dynamic_cast<vela::VLSprite*>(map->getChildren()->objectAtIndex(before));
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->getPosition().equals(vela::VLPoint(300, 200)));
    EXPECT_FLOAT_EQ(coin->getScale(), 0.6f);
    coin->retain();
    stage.stepSeconds(4.5f);
    EXPECT_EQ(coin->getParent(), nullptr) << "it leaves at the purse";
    coin->release();
}

// A finger dragged from the own city to the neutral one draws the city's
// arrow to it while it moves and sends the city's soldiers there through
// the start-up's loopback when lifted; one dragged from the enemy's city
// sends nothing.
TEST_F(BattleLayerPlayTest, ADragFromACityToAnotherSendsItsSoldiers)
{
    ASSERT_TRUE(start(pb::STORY));
    ASSERT_NE(dynamic_cast<LoopbackBattleOrders*>(&BattleOrders::current()), nullptr);
    logicSteps(5);
    drag(3, 2);
    logicSteps(3);
    EXPECT_EQ(armiesOf("blue"), 0u);
    EXPECT_EQ(armiesOf("red"), 0u);

    const double before = city(1)->getCurSoldiers();
    stage.press(screenOf(1));
    stage.drag(screenOf(2));
    stage.step();
    ASSERT_EQ(arrows().size(), 1u);
    COperateArrow* arrow = arrows()[0];
    EXPECT_TRUE(arrow->isDragging());
    EXPECT_NEAR(arrow->getLength(), 400, 1);
    EXPECT_TRUE(arrow->getSelectLine()->isVisible());
    stage.release(screenOf(2));
    EXPECT_FALSE(arrow->isDragging());
    logicSteps(3);
    EXPECT_EQ(armiesOf("red"), 1u);
    EXPECT_LT(city(1)->getCurSoldiers(), before);
}

// A tap on the own player's skill head, or on its general's, casts the
// skill: the cast leaves as the side's order, which the scripts let
// through, and the touch input under the HUD sends no troops for it.
TEST_F(BattleLayerPlayTest, TheOwnSkillHeadsCastThroughTheOrders)
{
    pb::BattlePlayerGeneralDef* general = players[0].add_wargenerals();
    general->set_generalid("red-g1");
    general->set_skillid(StageTables::kSkill);
    RecordedOrders orders;
    BattleOrders* loopback = &BattleOrders::current();
    BattleOrders::install(nullptr);
    BattleOrders::install(&orders);
    ASSERT_TRUE(start(pb::STORY));
    logicSteps(5);
    stage.tap(vela::test::ViewStage::widget(battle->getBattleUILayer(), "player_bg"));
    stage.tap(vela::test::ViewStage::widget(battle->getBattleUILayer(), "general1_bg"));
    BattleOrders::install(nullptr);
    BattleOrders::install(loopback);
    ASSERT_EQ(orders.cityOpts.size(), 2u);
    EXPECT_EQ(orders.cityOpts[0].charid(), "red");
    EXPECT_EQ(orders.cityOpts[0].generalid(), "");
    EXPECT_EQ(orders.cityOpts[1].charid(), "red");
    EXPECT_EQ(orders.cityOpts[1].generalid(), "red-g1");
    EXPECT_TRUE(orders.cityOpts[1].isskill());
    EXPECT_TRUE(orders.soldierOpts.empty());
}

// A story script's count switches reach what is on the map: hidden enemy
// numbers hide the enemy's city and units, those on the map and those sent
// later; a closed count display every city's and every new unit's; showing
// the panel afterwards shows every unit's count again.
TEST_F(BattleLayerPlayTest, TheScriptsCountSwitchesReachTheCitiesAndUnitsOnTheMap)
{
    ASSERT_TRUE(start(pb::STORY));
    logicSteps(5);
    send("red", 1, 2);
    send("blue", 3, 2);
    logicSteps(3);
    ASSERT_FALSE(unitCountsOf("red").empty());
    ASSERT_FALSE(unitCountsOf("blue").empty());
    BoundScript script(battle);
    script->hideEnemySoldierNum();
    EXPECT_EQ(unitCountsOf("red"), std::vector<bool>(unitCountsOf("red").size(), true));
    EXPECT_EQ(unitCountsOf("blue"), std::vector<bool>(unitCountsOf("blue").size(), false));
    EXPECT_TRUE(cityCountShown(1));
    EXPECT_FALSE(cityCountShown(3));
    // Units sent later hide theirs from the start.
    const size_t blueBefore = unitCountsOf("blue").size();
    send("blue", 3, 1);
    logicSteps(3);
    ASSERT_GT(unitCountsOf("blue").size(), blueBefore);
    EXPECT_EQ(unitCountsOf("blue"), std::vector<bool>(unitCountsOf("blue").size(), false));

    // New units of every side hide theirs under a closed count display.
    script->closeSoldierCountShow();
    const std::vector<bool> redBefore = unitCountsOf("red");
    send("red", 1, 3);
    logicSteps(3);
    const std::vector<bool> red = unitCountsOf("red");
    ASSERT_GT(red.size(), redBefore.size());
    EXPECT_EQ(std::count(red.begin(), red.end(), false), static_cast<long>(red.size() - redBefore.size()));
    EXPECT_FALSE(cityCountShown(1));

    // Showing the panel reaches every unit on the map, enemies too.
    script->showSoldierNumPanel(true);
    EXPECT_EQ(unitCountsOf("red"), std::vector<bool>(unitCountsOf("red").size(), true));
    EXPECT_EQ(unitCountsOf("blue"), std::vector<bool>(unitCountsOf("blue").size(), true));
}

// A script's head plan takes one city's head picture off the map and
// leaves the other home city's.
TEST_F(BattleLayerPlayTest, TheScriptsHeadPlanHidesThatCitysHead)
{
    ASSERT_TRUE(start(pb::STORY));
    logicSteps(5);
    BoundScript script(battle);
    const auto headShown = [this](unsigned int id) {
        const CityHeadPanel* head = BattleFigures::graphicOf(*city(id))->getHeadPanel();
        return head != nullptr && head->isVisible();
    };
    ASSERT_TRUE(headShown(1));
    ASSERT_TRUE(headShown(3));
    script->hideCityHeadPlan(1);
    EXPECT_FALSE(headShown(1));
    EXPECT_TRUE(headShown(3));
}

// The script's effects reach the map's picture: the battle effect shades
// every city; a shake started during another one still leaves the map where
// it stood; a city won drops its rewards, counted on the local player, until
// the script closes that.
TEST_F(BattleLayerPlayTest, TheScriptsMapEffectsReachTheMapsPicture)
{
    ASSERT_TRUE(start(pb::STORY));
    logicSteps(5);
    BoundScript script(battle);
    const auto tintOf = [this](unsigned int id) {
        return BattleFigures::graphicOf(*city(id))->getStaticPicture()->getColor();
    };
    script->setBattleEffect(true);
    for (unsigned int id : {1u, 2u, 3u}) {
        EXPECT_EQ(tintOf(id).r, 136) << "city " << id;
    }
    script->setBattleEffect(false);
    EXPECT_EQ(tintOf(2).r, 255);

    const vela::VLPoint mapAt = battle->getMapView()->getPosition();
    script->gameShake(0.5f, 8);
    stage.step(5);
    EXPECT_FALSE(battle->getMapView()->getPosition().equals(mapAt));
    script->gameShake(0.2f, 8);
    stage.step(10);
    EXPECT_TRUE(battle->getMapView()->getPosition().equals(mapAt));

    const auto dropIcons = [this] {
        auto* children = battle->getMapView()->getChildren();
        unsigned int count = 0;
        for (unsigned int i = 0; i < children->count(); ++i) {
            count += static_cast<vela::VLNode*>(children->objectAtIndex(i))->getZOrder() == 10002 ? 1 : 0;
        }
        return count;
    };
    CBattlePlayer* self = registry()->getBattlePlayer("red");
    script->playCityWinAnim(2);
    const unsigned int experience = self->getDropExpIcoCount();
    const unsigned int prestige = self->getDropPrestigeIcoCount();
    EXPECT_GE(experience, 6u);
    EXPECT_LE(experience, 9u);
    EXPECT_GE(prestige, 5u);
    EXPECT_LE(prestige, 8u);
    EXPECT_EQ(dropIcons(), experience + prestige + 1) << "the counted icons and a box";
    script->closeDefaultPlayCityWinAnim();
    script->playCityWinAnim(2);
    EXPECT_EQ(self->getDropExpIcoCount(), experience);
    EXPECT_EQ(dropIcons(), experience + prestige + 1);
}

// The whole battle at fixed frames: the map with its cities and the HUD
// once the opening is over; the arrow of a drag from the own city to the
// middle one; both sides' soldiers on the road after it; the middle city
// taken by the own side, its garrison on the own side's bar. A general
// battle keeps the seed it is given (a story battle draws one from the
// clock).
TEST_F(BattleLayerPlayTest, TheBattleAtFixedFrames)
{
    registry()->setRandomSeed(3, 5);
    ASSERT_TRUE(start(pb::GENERAL));
    battle->getTimeDownView()->setTime(95);
    logicSteps(80);
    stage.expectGolden("goldens/battle/layer/play_start.png");

    pb::SoldierOpt order;
    order.set_charid("blue");
    order.add_frommapcityids(3);
    order.set_tomapcityid(1);
    BattleOrders::current().sendSoldierOpt(order);
    stage.press(screenOf(1));
    stage.drag(screenOf(2));
    stage.step();
    stage.expectGolden("goldens/battle/layer/play_drag.png");
    stage.release(screenOf(2));
    logicSteps(70);
    stage.expectGolden("goldens/battle/layer/play_march.png");

    // The bar, in the own side's colour, fills as the city conscripts.
    CBattlePlayer* red = registry()->getBattlePlayer("red");
    const auto ownGarrison = [&] { return city(2)->getOwner() == red && city(2)->getCurSoldiers() >= 60; };
    for (int step = 0; step < 800 && !ownGarrison(); ++step) {
        logicSteps(1);
    }
    ASSERT_TRUE(ownGarrison());
    stage.step(4);
    stage.expectGolden("goldens/battle/layer/play_capture.png");
}

// On a map with dense fog the local side's cities and units carry torches:
// its city stands clear and the others in the fog. The logic asks again at
// every step, so the own units stay in sight as they march, an enemy unit
// hides until it comes into their light, and the neutral city, once taken,
// clears around itself.
TEST_F(BattleLayerPlayTest, TheLocalSidesTorchesLightTheFogAsTheBattleGoesOn)
{
    map.set_hascloud(true);
    // A torch of twice the eye radius: 120 points around each city.
    registry()->getCityDefInfo(kCityTemplate)->set_attackradius(60);
    registry()->setRandomSeed(3, 5);
    ASSERT_TRUE(start(pb::GENERAL));
    ASSERT_NE(battle->getCloudLayer(), nullptr);
    auto inFog = [this](unsigned int id) { return BattleFigures::graphicOf(*city(id))->isInDenseFog(); };
    EXPECT_FALSE(inFog(1));
    EXPECT_TRUE(inFog(2));
    EXPECT_TRUE(inFog(3));
    logicSteps(80);
    send("blue", 3, 1);
    send("red", 1, 2);
    bool redHidden = false;
    bool blueHidden = false;
    bool blueShownAfterwards = false;
    CBattlePlayer* red = registry()->getBattlePlayer("red");
    for (int step = 0; step < 600 && city(2)->getOwner() != red; ++step) {
        logicSteps(1);
        if (step == 40) {
            stage.expectGolden("goldens/battle/layer/fog_march.png");
        }
        forEachContent<CSoldier>(battle->getMapLayer()->getSoldiers(), [&](CSoldier* unit) {
            const vela::VLNode* figure = figures()->figureOf(*unit);
            ASSERT_NE(figure, nullptr);
            if (unit->getOwner() == red) {
                redHidden = redHidden || !figure->isVisible();
            } else if (!figure->isVisible()) {
                blueHidden = true;
            } else {
                blueShownAfterwards = blueShownAfterwards || blueHidden;
            }
        });
    }
    ASSERT_EQ(city(2)->getOwner(), red);
    EXPECT_FALSE(redHidden);
    EXPECT_TRUE(blueHidden);
    EXPECT_TRUE(blueShownAfterwards);
    EXPECT_FALSE(inFog(2)) << "the taken city lights the fog around it";
    EXPECT_TRUE(inFog(3));
}

// The sounds the battle plays, heard in place of the game's audio while it lives.
struct RecordingSound : BattleSound {
    RecordingSound() : game(BattleSound::isInstalled() ? &BattleSound::current() : nullptr)
    {
        BattleSound::install(nullptr);
        BattleSound::install(this);
    }
    ~RecordingSound() override
    {
        BattleSound::install(nullptr);
        BattleSound::install(game);
    }
    void playSound(const char* file) override { played.emplace_back(file); }

    BattleSound* game;
    std::vector<std::string> played;
};

// A state put on a city shows its animation there and is heard once; put on
// a city hidden in the dense fog it is neither seen nor heard, though the
// logic carries it alike.
TEST_F(BattleLayerPlayTest, AStateLandingInTheFogIsNeitherSeenNorHeard)
{
    figures_test::registerArmature("spark");
    map.set_hascloud(true);
    registry()->getCityDefInfo(kCityTemplate)->set_attackradius(60);  // a torch of 120 points
    RecordingSound sound;
    ASSERT_TRUE(start(pb::GENERAL));
    auto* screen = dynamic_cast<BattleScreen*>(&SkillPresentation::current());
    ASSERT_NE(screen, nullptr);
    auto heard = [&sound] { return std::count(sound.played.begin(), sound.played.end(), StageTables::kStateSound); };
    ASSERT_TRUE(BattleFigures::graphicOf(*city(2))->isInDenseFog());
    city(2)->addSkillState(StageTables::kState, 0, nullptr);
    EXPECT_TRUE(city(2)->isHasSkillState(StageTables::kState));
    EXPECT_EQ(screen->skills().stateAnimOf(*city(2), StageTables::kState), nullptr);
    EXPECT_EQ(heard(), 0);

    ASSERT_FALSE(BattleFigures::graphicOf(*city(1))->isInDenseFog());
    city(1)->addSkillState(StageTables::kState, 0, nullptr);
    EXPECT_NE(screen->skills().stateAnimOf(*city(1), StageTables::kState), nullptr);
    EXPECT_EQ(heard(), 1);
    logicSteps(30);
    EXPECT_EQ(heard(), 1) << "once, as it lands";
}

// A state whose animation cannot be made (not in the shipped files) on a
// city the player sees shows nothing there but is still heard.
TEST_F(BattleLayerPlayTest, AStateWhoseAnimationIsMissingIsStillHeard)
{
    tables.state.set_durationanim("fx/never_made");
    RecordingSound sound;
    ASSERT_TRUE(start(pb::GENERAL));
    auto* screen = dynamic_cast<BattleScreen*>(&SkillPresentation::current());
    ASSERT_NE(screen, nullptr);
    city(1)->addSkillState(StageTables::kState, 0, nullptr);
    EXPECT_EQ(screen->skills().stateAnimOf(*city(1), StageTables::kState), nullptr);
    EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), StageTables::kStateSound), 1);
}

// A city's skill that names its general is heard as it fires on a city the
// player sees, and not on one hidden in the dense fog, though it fires alike.
TEST_F(BattleLayerPlayTest, ACastUnseenInTheFogIsNotHeard)
{
    map.set_hascloud(true);
    registry()->getCityDefInfo(kCityTemplate)->set_attackradius(60);  // a torch of 120 points
    pb::SkillDef named;
    named.set_skillid(77);
    named.set_target("1, ,2 15");
    named.set_triggerpoint("x");
    named.set_triggeract("increase_soldier 5");
    named.set_nameanim("ana/name");
    RecordingSound sound;
    ASSERT_TRUE(start(pb::GENERAL));
    auto castOn = [&named](CCity* city) {
        auto* skill = new CSkill();
        skill->init(&named);
        city->addSkill(skill);
        city->onSkillClick();
    };
    auto heard = [&sound] {
        return std::count(sound.played.begin(), sound.played.end(), std::string("sound/battle/sound/skill.mp3"));
    };
    ASSERT_TRUE(BattleFigures::graphicOf(*city(2))->isInDenseFog());
    const double hidden = city(2)->getCurSoldiers();
    castOn(city(2));
    EXPECT_EQ(city(2)->getCurSoldiers(), hidden + 5);
    EXPECT_EQ(heard(), 0);

    ASSERT_FALSE(BattleFigures::graphicOf(*city(1))->isInDenseFog());
    castOn(city(1));
    EXPECT_EQ(heard(), 1);
}

// What the skills show reaches the figures: a one-pass animation over a
// city stands on the map at the city's skill centre, under the city when
// asked, and goes after its pass; a state's animation rides a unit's figure
// until the state ends; a name the cache cannot make shows nothing.
TEST_F(BattleLayerPlayTest, TheSkillsAnimationsShowOnTheCitiesAndUnits)
{
    figures_test::registerArmature("spark");
    ASSERT_TRUE(start(pb::GENERAL));
    auto* screen = dynamic_cast<BattleScreen*>(&SkillPresentation::current());
    ASSERT_NE(screen, nullptr);
    vela::VLNode* map = battle->getMapView();
    auto sparks = [map] {
        std::vector<CBattleSkillStudioAnim*> found;
        for (unsigned int i = 0; i < map->getChildrenCount(); ++i) {
            if (auto* anim = dynamic_cast<CBattleSkillStudioAnim*>(map->getChildren()->objectAtIndex(i))) {
                found.push_back(anim);
            }
        }
        return found;
    };
    screen->showUnitAnim(city(1), "fx/none", false);
    EXPECT_TRUE(sparks().empty());
    screen->showUnitAnim(city(1), "fx/spark", true);
    ASSERT_EQ(sparks().size(), 1u);
    const CCityGraphic* graphic = BattleFigures::graphicOf(*city(1));
    EXPECT_EQ(sparks()[0]->getZOrder(), SkillFigures::kUnderCityZ);
    EXPECT_TRUE(sparks()[0]->getPosition().equals(graphic->getCitySkillCenter()));
    EXPECT_TRUE(sparks()[0]->isPlaying());
    stage.stepSeconds(1);
    EXPECT_TRUE(sparks().empty()) << "one pass";

    logicSteps(80);
    send("red", 1, 2);
    CSoldier* unit = nullptr;
    for (int step = 0; step < 200 && unit == nullptr; ++step) {
        logicSteps(1);
        forEachContent<CSoldier>(battle->getMapLayer()->getSoldiers(),
                                 [&unit](CSoldier* soldier) { unit = unit != nullptr ? unit : soldier; });
    }
    ASSERT_NE(unit, nullptr);
    screen->showStateAnim(unit, 5, "fx/spark", false, "");
    CBattleSkillStudioAnim* state = screen->skills().stateAnimOf(*unit, 5);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getParent(), figures()->figureOf(*unit));
    stage.stepSeconds(1);
    EXPECT_EQ(state->getParent(), figures()->figureOf(*unit)) << "it lasts with the state";
    screen->hideStateAnim(unit, 5);
    EXPECT_EQ(screen->skills().stateAnimOf(*unit, 5), nullptr);

    // The anger skill's animation over the HUD, shown while it runs.
    vela::VLNode* hud = battle->getBattleUILayer();
    const unsigned int hudChildren = hud->getChildrenCount();
    screen->showAngerDuration("fx/spark", true);
    ASSERT_EQ(hud->getChildrenCount(), hudChildren + 1);
    CBattleSkillStudioAnim* anger = nullptr;
    for (unsigned int i = 0; i < hud->getChildrenCount(); ++i) {
        if (auto* anim = dynamic_cast<CBattleSkillStudioAnim*>(hud->getChildren()->objectAtIndex(i))) {
            anger = anim;
        }
    }
    ASSERT_NE(anger, nullptr);
    EXPECT_EQ(anger->getZOrder(), SkillFigures::kAngerZ);
    EXPECT_TRUE(anger->isVisible() && anger->isPlaying());
    screen->showAngerDuration("fx/spark", false);
    EXPECT_FALSE(anger->isVisible() || anger->isPlaying());
    screen->showAngerDuration("fx/spark", true);
    EXPECT_EQ(hud->getChildrenCount(), hudChildren + 1) << "made once";

    // A cast's animation over the HUD plays once.
    screen->showTriggerAnim("battle/skill/fx/spark/spark.ExportJson", "spark");
    EXPECT_EQ(hud->getChildrenCount(), hudChildren + 2);
    stage.stepSeconds(1);
    EXPECT_EQ(hud->getChildrenCount(), hudChildren + 1);
}

}  // namespace
