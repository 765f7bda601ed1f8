/*
 * Checks the numbers and pictures that pop up over battle units, the rules for which values are
 * shown, and the shake, blink and fade actions. Effects are attached to a node in the stage's
 * scene, the stage is stepped by frames or seconds, and positions, scales, opacities and parents
 * are read between the steps. Calls that return nothing useful are judged by the children they add
 * to a node. The timing checks depend on the order and length of the waits, so changing one wait
 * moves the later samples too.
 */
#include "battle/view/BattleEffectFactory.h"

#include "FigureBattle.h"
#include "ViewStage.h"
#include "base_nodes/VLNode.h"
#include "battle/base/LinkedList.h"
#include "battle/soldier/Soldier.h"
#include "battle/view/BattleEffectActions.h"
#include "battle/view/CityGraphic.h"
#include "battle/view/DynamicDigital.h"
#include "cocoa/VLArray.h"
#include "label_nodes/VLLabelAtlas.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using vela::test::xy;

using vela::VLNode;
using vela::VLPoint;

class BattleEffectFactoryTest : public ::testing::Test {
protected:
    // The parent has to be in the stage's scene for stepping the stage to move the effects
    // attached to it.
    void SetUp() override { stage.scene()->addChild(parent); }
    // The numbers' jitter draws from rand(): the figures of later cases see
    // the generator as they would without these.
    void TearDown() override { std::srand(1); }

    // The children a call adds to the node.
    static std::vector<VLNode*> added(VLNode* node, const std::function<void()>& call)
    {
        // The children present beforehand are remembered by pointer, so numbers left over from
        // earlier calls are not mistaken for new ones. On a node without children the loop body
        // does not run and the child array is not touched.
        std::set<VLNode*> before;
        for (unsigned int i = 0; i < node->getChildrenCount(); ++i) {
            before.insert(static_cast<VLNode*>(node->getChildren()->objectAtIndex(i)));
        }
        call();
        std::vector<VLNode*> after;
        for (unsigned int i = 0; i < node->getChildrenCount(); ++i) {
            auto* child = static_cast<VLNode*>(node->getChildren()->objectAtIndex(i));
            if (before.count(child) == 0) {
                after.push_back(child);
            }
        }
        return after;
    }

    // The texts of the numbers a call pops up on the node ("miss" for the miss picture).
    static std::vector<std::string> popped(VLNode* node, const std::function<void()>& call)
    {
        std::vector<std::string> texts;
        for (VLNode* child : added(node, call)) {
            auto* digits = dynamic_cast<CDynamicDigital*>(child);
            // Any added child that is not a number counts as a miss, so this helper suits only
            // calls that add nothing else.
            texts.push_back(digits ? digits->getLabel()->getString() : "miss");
        }
        return texts;
    }

    vela::test::ViewStage stage;
    // Declared after the stage and therefore created after it, as members are initialised in order
    // of declaration.
    VLNode* parent = VLNode::create();
};

// Each kind's glyphs, draw order and pop; then the number floats off and goes.
TEST_F(BattleEffectFactoryTest, ANumberPopsUpHoldsFadesAndTakesItselfOff)
{
    struct Case {
        battle::BattleNumType type;
        float glyphWidth;
        float glyphHeight;
        int z;
    };
    // Red has the larger glyphs and is drawn one step above the other two kinds.
    for (const Case& c : {Case{battle::kNumRed, 35, 44, 6001}, Case{battle::kNumPurple, 27, 28, 6000},
                          Case{battle::kNumCyan, 27, 28, 6000}}) {
        SCOPED_TRACE(c.type);
        CDynamicDigital* number = CBattleEffectFactory::createBattleNumber(parent, 300, 200, 42, c.type, 0.7f, 0.1f);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getParent(), parent);
        EXPECT_EQ(number->getZOrder(), c.z);
        EXPECT_EQ(std::string(number->getLabel()->getString()), "42");
        // The text has two digits, so the label is two glyphs wide: 70 for red, 54 for purple and
        // cyan.
        EXPECT_EQ(number->getLabel()->getContentSize().width, 2 * c.glyphWidth);
        EXPECT_EQ(number->getLabel()->getContentSize().height, c.glyphHeight);
        // The place is jittered by up to 20 points sideways and 10 up or down, so only the
        // distance from the requested point can be checked.
        EXPECT_LE(std::fabs(number->getPositionX() - 300), 20);
        EXPECT_LE(std::fabs(number->getPositionY() - 200), 10);
        const VLPoint start = number->getPosition();
        // The number takes itself off its parent at the end; this reference keeps it valid for the
        // last check.
        number->retain();
        float peak = 0;
        bool hiddenDuringDelay = true;
        // Hidden for the delay and 0.2 s, popped by 0.37 s, shrunk by 1.17 s,
        // fading from 1.37 s and gone at 1.77 s.
        for (int frame = 1; frame <= 30; ++frame) {
            stage.step();
            peak = std::max(peak, number->getScaleX());
            // Delay and hidden time add up to 0.3 s; the check stops at 0.29 s so that a frame
            // falling on the boundary does not matter.
            if (frame * vela::test::ViewStage::kFrameMicros < 290000) {
                hiddenDuringDelay = hiddenDuringDelay && !number->isVisible();
            }
        }
        EXPECT_TRUE(hiddenDuringDelay);
        EXPECT_TRUE(number->isVisible());
        // The peak is sampled per frame and may miss the exact top, so it is only bounded: at most
        // the requested 0.7 times the kind's pop factor, and above 0.7 x 1.5 = 1.05.
        EXPECT_LE(peak, 0.7f * CBattleEffectFactory::popFactorOf(c.type) + 1e-4f);
        EXPECT_GT(peak, 0.7f * 1.5f);
        // The three waits land between the moments listed above: after the shrink but before the
        // fade, then within the fade, then past the end. At the first, the scale rests at 0.7 x
        // 1.2 = 0.84.
        stage.stepSeconds(0.25f);
        EXPECT_FLOAT_EQ(number->getScaleX(), 0.7f * 1.2f);
        EXPECT_EQ(number->getLabel()->getOpacity(), 255);
        stage.stepSeconds(0.3f);
        EXPECT_LT(number->getLabel()->getOpacity(), 255);
        EXPECT_GT(number->getPositionY(), start.y);
        stage.stepSeconds(0.3f);
        EXPECT_EQ(number->getParent(), nullptr);
        number->release();
    }
}

TEST_F(BattleEffectFactoryTest, AMissIsAPictureAtThePointAndNoParentBuildsNothing)
{
    std::vector<VLNode*> shown = added(parent, [this] {
        // The call returns null for a miss although it does add a picture, so null does not tell a
        // caller that nothing was shown.
        EXPECT_EQ(CBattleEffectFactory::createBattleNumber(parent, 300, 200, 0, battle::kNumMiss, 1, 0), nullptr);
    });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(dynamic_cast<vela::VLSprite*>(shown[0]), nullptr);
    // Unlike the numbers, the miss picture is not jittered and sits exactly at the point.
    EXPECT_EQ(xy(shown[0]->getPosition()), xy(VLPoint(300, 200)));
    EXPECT_EQ(shown[0]->getZOrder(), 6000);
    EXPECT_EQ(CBattleEffectFactory::createBattleNumber(nullptr, 0, 0, 5, battle::kNumRed, 1, 0), nullptr);
    EXPECT_EQ(CBattleEffectFactory::getMapByType(5), "miss.png");
    EXPECT_EQ(CBattleEffectFactory::getPathByType(0), "battleui/battle/bignum_orange.png");
    EXPECT_EQ(CBattleEffectFactory::getBiaodianByType(9), "");
}

// A counting number closes a tenth of the gap each frame, then the last
// ten one by one, up or down.
TEST_F(BattleEffectFactoryTest, ACountingNumberClosesOnItsTarget)
{
    auto* number = new CDynamicDigital();
    number->autorelease();
    ASSERT_TRUE(number->create("/0123456789", "num_green.png", 27, 28, 18, 19, '/'));
    parent->addChild(number);
    number->setTargetDigital(100);
    std::vector<unsigned int> shown;
    for (int frame = 0; frame < 4; ++frame) {
        stage.step();
        shown.push_back(number->getShownValue());
    }
    // A tenth of the gap, with the fraction dropped: 100 gives 10, then 90 gives 9, 81 gives 8 and
    // 73 gives 7, which makes 10, 19, 27, 34.
    EXPECT_EQ(shown, (std::vector<unsigned int>{10, 19, 27, 34}));
    // At that rate the remaining 66 take about half of these frames, and the rest show that the
    // number stays on its target.
    stage.step(60);
    EXPECT_EQ(number->getShownValue(), 100u);
    EXPECT_EQ(std::string(number->getLabel()->getString()), "100");
    number->setTargetDigital(95);
    stage.step(2);
    // The gap of 5 is within the last ten, so two frames take it down by one each, from 100 to 98.
    EXPECT_EQ(number->getShownValue(), 98u);
}

// Over the local player's own units only purple, cyan and misses show,
// orange nowhere; losses are held to ten times the unit's soldiers, gains
// are not; nothing of no value but a miss, nothing over a hidden picture
// or a city in the fog.
TEST_F(BattleEffectFactoryTest, WhichValuesShowOverWhichUnits)
{
    VLNode* mapLayer = VLNode::create();
    stage.scene()->addChild(mapLayer);
    FigureBattle battle(mapLayer);
    battle.run(1);
    CCity* own = battle.city(FigureBattle::kOwnCity);
    CCity* other = battle.city(2);
    // Ten times the soldiers the city has now. The capped case below shows the cap at work only
    // while this stays under 5000, that is with fewer than 500 soldiers.
    const int cap = static_cast<int>(static_cast<float>(other->getCurSoldiers() * 10));
    auto show = [mapLayer](const CBaseGameUnit* unit, float value, battle::BattleNumType type) {
        // The stage is not stepped between the cases, so earlier numbers stay on the layer; only
        // the newly added ones are returned.
        return popped(mapLayer, [&] { CBattleEffectFactory::showCityValue(unit, value, type, 0); });
    };
    using Texts = std::vector<std::string>;
    struct Case {
        const char* name;
        const CBaseGameUnit* unit;
        float value;
        battle::BattleNumType type;
        Texts texts;
    };
    for (const Case& c : {
             Case{"own, orange", own, 7, battle::kNumOrange, {}},
             Case{"own, red", own, 7, battle::kNumRed, {}},
             Case{"own, green", own, 7, battle::kNumGreen, {}},
             Case{"own, purple", own, 7, battle::kNumPurple, {"7"}},
             Case{"own, cyan", own, 7, battle::kNumCyan, {"7"}},
             Case{"own, miss", own, 0, battle::kNumMiss, {"miss"}},
             Case{"other, orange", other, 7, battle::kNumOrange, {}},
             Case{"other, red capped", other, 5000, battle::kNumRed, {std::to_string(cap)}},
             Case{"other, green not capped", other, 5000, battle::kNumGreen, {"5000"}},
             Case{"other, nothing lost", other, 0, battle::kNumRed, {}},
             Case{"other, a miss", other, 0, battle::kNumMiss, {"miss"}},
         }) {
        EXPECT_EQ(show(c.unit, c.value, c.type), c.texts) << c.name;
    }
    // A city in the fog keeps its node shown, for the picture standing in for it.
    CCityGraphic* fogged = BattleFigures::graphicOf(*other);
    ASSERT_NE(fogged, nullptr);
    fogged->enterDenseFog();
    // The node stays visible in the fog, so visibility alone cannot decide whether a city's number
    // is shown.
    ASSERT_TRUE(fogged->isVisible());
    EXPECT_EQ(show(other, 7, battle::kNumRed), Texts{});
    fogged->leaveDenseFog();
    // The same call shows its number again once the fog is gone, so it was the fog that held it
    // back and not the value or the kind.
    EXPECT_EQ(show(other, 7, battle::kNumRed), Texts{"7"});
    // A unit of another side, 75 points under its number.
    CSoldier* unit = nullptr;
    forEachContent<CSoldier>(battle.map()->getSoldiers(), [&unit](CSoldier* soldier) {
        // The walk goes on through the whole list after a match; the null check keeps the first
        // soldier found.
        if (unit == nullptr && !soldier->getOwner()->isSelf()) {
            unit = soldier;
        }
    });
    // Soldiers of another side may not be out yet, so the battle runs on for up to 90 more rounds
    // and stops at the first one.
    for (int i = 0; unit == nullptr && i < 90; ++i) {
        battle.run(1);
        forEachContent<CSoldier>(battle.map()->getSoldiers(), [&unit](CSoldier* soldier) {
            if (unit == nullptr && !soldier->getOwner()->isSelf()) {
                unit = soldier;
            }
        });
    }
    ASSERT_NE(unit, nullptr);
    VLNode* figure = BattleFigures::installed()->figureOf(*unit);
    ASSERT_NE(figure, nullptr);
    // Shown explicitly, so that the check does not depend on whether the battle had the figure
    // hidden at this moment.
    figure->setVisible(true);
    std::vector<VLNode*> numbers =
        added(mapLayer, [unit] { CBattleEffectFactory::showCityValue(unit, 1, battle::kNumRed, 0); });
    ASSERT_EQ(numbers.size(), 1u);
    // The number is placed 75 points above the figure, give or take the vertical jitter of 10.
    EXPECT_LE(std::fabs(numbers[0]->getPositionY() - (figure->getPositionY() + 75)), 10);
    // For a soldier the figure's own visibility decides, unlike the city above, whose node stays
    // shown in the fog.
    figure->setVisible(false);  // in the fog
    EXPECT_EQ(show(unit, 1, battle::kNumRed), Texts{});
}

TEST_F(BattleEffectFactoryTest, AShakeGrowsToItsStrengthAndEndsWhereItBegan)
{
    parent->setPosition(100, 50);
    parent->runAction(VLShake::create(1, 10));
    stage.stepSeconds(0.1f);
    // The reach grows with the elapsed share of the duration: a tenth of the one second allows a
    // tenth of the strength 10, so 1 point and a little tolerance.
    EXPECT_LE(std::fabs(parent->getPositionX() - 100), 1.01f);
    EXPECT_LE(std::fabs(parent->getPositionY() - 50), 1.01f);
    float furthest = 0;
    for (int frame = 0; frame < 26; ++frame) {
        stage.step();
        furthest = std::max(furthest, std::fabs(parent->getPositionX() - 100));
    }
    EXPECT_LE(furthest, 10);
    // Exceeding the first bound proves that the shake has grown since the early sample, while the
    // bound of 10 holds throughout.
    EXPECT_GT(furthest, 1.01f);
    // This wait passes the end of the one second, after which the node must be back exactly where
    // it started.
    stage.stepSeconds(0.2f);
    EXPECT_EQ(xy(parent->getPosition()), xy(VLPoint(100, 50)));
    VLShake* early = VLShake::createWithStrength(1, 0, 5);
    parent->runAction(early);
    stage.stepSeconds(0.5f);
    EXPECT_NE(xy(parent->getPosition()), xy(VLPoint(100, 50)));
    // Stopping must put the node back even though the shake has not run out. It comes before
    // stopAllActions(), which may let go of the action this pointer refers to.
    early->stop();  // stopped before its end
    parent->stopAllActions();
    EXPECT_EQ(xy(parent->getPosition()), xy(VLPoint(100, 50)));
}

TEST_F(BattleEffectFactoryTest, ABlinkTintsRedForItsTimeAndAFadeReachesOnlyTheDirectChildren)
{
    auto* tinted = vela::VLSprite::create("battleui/battle/miss.png");
    ASSERT_NE(tinted, nullptr);
    parent->addChild(tinted);
    tinted->runAction(VLCityBlink::create(0.3f));
    stage.step();
    // The tint leaves a third of the green, 255 / 3 = 85; after the 0.3 s the full 255 must be
    // back.
    EXPECT_EQ(tinted->getColor().g, 85);
    stage.stepSeconds(0.4f);
    EXPECT_EQ(tinted->getColor().g, 255);

    auto* layer = vela::VLLayerColor::create(vela::vlc4(0, 0, 0, 255));
    auto* child = vela::VLSprite::create("battleui/battle/miss.png");
    auto* grandchild = vela::VLSprite::create("battleui/battle/miss.png");
    // Nested one level deeper than the fade reaches, to show that it does not pass on from child
    // to child.
    child->addChild(grandchild);
    layer->addChild(child);
    parent->addChild(layer);
    layer->runAction(VLChildFadeOut::create(1));
    stage.stepSeconds(0.5f);
    // Half of 255 is about 127; the margin of 10 allows for roughly 0.04 s of the one-second fade,
    // as the steps need not hit the middle exactly.
    EXPECT_NEAR(layer->getOpacity(), 127, 10);
    // The child is compared with the layer and not with a number, since both must carry the same
    // opacity whichever frame is sampled.
    EXPECT_EQ(child->getOpacity(), layer->getOpacity());
    EXPECT_EQ(grandchild->getOpacity(), 255);
    stage.stepSeconds(0.6f);
    // 0.5 s and 0.6 s together pass the one second, so the fade has ended and the child is fully
    // transparent.
    EXPECT_EQ(child->getOpacity(), 0);
}

}  // namespace
