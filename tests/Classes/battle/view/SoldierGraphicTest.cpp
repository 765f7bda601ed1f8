/*
 * Drives a unit's picture through its life and checks what shows: how many figures a group builds,
 * which movement each plays, when it sways, and what the unit around the group adds.
 * CSoldierGraphic takes the soldier count, shows it on an optional panel and passes a tenth of it
 * to its SoldierAnimGroup, whose figures each hold an armature. Time moves either through the
 * stage's frames or by updating armatures and pulses by hand. Skill pause, battle players, the
 * story script's switches and the random sequence are shared beyond one test, so tests that change
 * them put them back or seed them first.
 */
#include "battle/view/SoldierGraphic.h"

#include "FigureFixtures.h"
#include "ViewStage.h"
#include "battle/BattleControl.h"
#include "battle/BattleDataManager.h"
#include "battle/script/BattleLuaManager.h"
#include "battle/view/BattleControlAnim.h"
#include "battle/view/SoldierAnimGroup.h"
#include "label_nodes/VLGlyphLabel.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "pb/battle.pb.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using vela::VLNode;

// Counts the completions a group reports.
struct Completions : vela::VLObject {
    // The argument is there for the selector's signature; only the number of calls matters.
    void heard(vela::VLObject*) { ++count; }
    int count = 0;
};

// Gives each test two registered kinds, foot and rider, and an empty map that is already on the
// stage.
class SoldierGraphicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registration comes before any group is made, since a kind without an armature gets no
        // figures.
        figures_test::registerArmature("foot");
        figures_test::registerArmature("rider", true);
        // With the map in the scene, stage.step also drives whatever a test puts on the map.
        stage.scene()->addChild(map);
    }

    // The manager is shared, so a player added by one test would still be there in the next.
    void TearDown() override { CBattleDataManager::sharedBattleDataManager()->clearBattlePlayer(); }

    // The figures' current movements, first to last.
    static std::string movements(SoldierAnimGroup* group)
    {
        // One word per figure, so three runners read "run1 run1 run1". A figure whose armature is
        // gone still counts, as "none", which keeps an emptied group apart from a group without
        // figures.
        std::string all;
        for (SoldierAnim* figure : group->getFigures()) {
            all += (all.empty() ? "" : " ") + (figure->getArmature() != nullptr
                                                   ? figure->getArmature()->getAnimation()->getCurrentMovementID()
                                                   : std::string("none"));
        }
        return all;
    }

    vela::test::ViewStage stage;
    // Only borrowed here: the scene keeps the node alive once SetUp has added it.
    VLNode* map = VLNode::create();
};

TEST_F(SoldierGraphicTest, AGroupShowsThreeFiguresFromItsFirstCountOnWhateverTheCount)
{
    SoldierAnimGroup* group = SoldierAnimGroup::create("foot", 0);
    map->addChild(group);
    EXPECT_TRUE(group->getFigures().empty());
    // Created with a count of 0 the group is empty, and 5 is enough to fill all three places. The
    // count decides whether there are figures, not how many.
    group->setSoldierCount(5);
    ASSERT_EQ(group->getFigures().size(), 3u);
    // Kept to show that a later count of 40 leaves the same figures standing instead of building
    // new ones.
    const VLNode* first = group->getFigures()[0];
    EXPECT_TRUE(first->getPosition().equals(vela::VLPoint(0, 10)));
    EXPECT_TRUE(group->getFigures()[1]->getPosition().equals(vela::VLPoint(17, -4)));
    EXPECT_TRUE(group->getFigures()[2]->getPosition().equals(vela::VLPoint(-12, -7)));
    group->setSoldierCount(40);
    EXPECT_EQ(group->getFigures().size(), 3u);
    EXPECT_EQ(group->getFigures()[0], first);

    // A kind without an armature makes no figure, and the group still stands.
    SoldierAnimGroup* unknown = SoldierAnimGroup::create("nobody", 3);
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(unknown->getFigures().empty());
}

TEST_F(SoldierGraphicTest, AnAttackNeedsAValueOnceAndAngerFallsBackToTheFirstVariant)
{
    // A starting count of 4 builds the figures at once, with no setSoldierCount needed.
    SoldierAnimGroup* group = SoldierAnimGroup::create("rider", 4);
    map->addChild(group);
    // The fallback is decided for each movement on its own: the angry rider runs with run2, which
    // it has, but attacks with attack1.
    group->setAnger(true);
    group->playRunAnim();
    EXPECT_EQ(movements(group), "run2 run2 run2");
    group->playAttackAnim(0);  // never a value: nothing
    EXPECT_TRUE(group->isRunAnimPlaying());
    group->playAttackAnim(0.5f);
    EXPECT_EQ(movements(group), "attack1 attack1 attack1");  // the rider has no attack2
    // Back to running first, or attack1 would still be showing from the call before and the next
    // check would prove nothing.
    group->playRunAnim();
    group->playAttackAnim(0);  // the value given before holds
    EXPECT_EQ(movements(group), "attack1 attack1 attack1");
    EXPECT_FALSE(group->isRunAnimPlaying());
}

TEST_F(SoldierGraphicTest, AFinishedDeathEmptiesTheFigureAndOnlyTheFirstFigureReports)
{
    SoldierAnimGroup* group = SoldierAnimGroup::create("foot", 2);
    map->addChild(group);
    Completions heard;
    // The group keeps a plain pointer and selector here, so heard has to be around while the
    // figures are updated below.
    group->registerAnimCallback(&heard, VL_CALLFUNCO_SELECTOR(Completions::heard));
    group->playAttackAnim(1);
    // Ten updates of 1/30 s give each figure about 0.33 s, enough for the attack to run out.
    // Updating the armatures directly leaves the rest of the stage still.
    for (int i = 0; i < 10; ++i) {
        for (SoldierAnim* figure : group->getFigures()) {
            figure->getArmature()->update(1.0f / 30);
        }
    }
    EXPECT_EQ(heard.count, 1);                      // three attacks ended, one report
    EXPECT_EQ(movements(group), "run1 run1 run1");  // each stands after its attack

    group->playDeathAnim();
    for (int i = 0; i < 10; ++i) {
        for (SoldierAnim* figure : group->getFigures()) {
            // An armature goes away as soon as its death movement ends, which happens within these
            // ten rounds, so later rounds meet null. The attack loop above needs no such check.
            if (figure->getArmature() != nullptr) {
                figure->getArmature()->update(1.0f / 30);
            }
        }
    }
    EXPECT_EQ(movements(group), "none none none");
    // Still the one report from the attack: the end of a death adds none.
    EXPECT_EQ(heard.count, 1);
    group->playRunAnim();  // requests to empty figures do nothing
    EXPECT_EQ(movements(group), "none none none");
}

TEST_F(SoldierGraphicTest, RunningFiguresSwayAndStopSwayingWhileASkillCastPauses)
{
    SoldierAnimGroup* group = SoldierAnimGroup::create("foot", 2);
    map->addChild(group);
    std::srand(5);  // the phases, whatever drew on the sequence before
    group->playRunAnim();
    stage.step(62);  // past the latest start of a sway (1.8 s)
    SoldierAnim* swaying = nullptr;
    // Which swaying figure is taken does not matter; the last one found stays.
    for (SoldierAnim* figure : group->getFigures()) {
        if (figure->isSwaying()) {
            swaying = figure;
        }
    }
    // The phases are random, so all three may be 0. There is then no sway to observe, and the test
    // is skipped instead of failing.
    if (swaying == nullptr) {
        GTEST_SKIP() << "every figure started at phase 0, which does not sway";
    }
    // The pause belongs to the shared BattleControl, so it must be lifted again before the test
    // ends. The sway resumes from where it stopped, which is why x can serve as the reference both
    // during the pause and one whole period after it.
    BattleControl::getInstance()->triggerSkillPause();
    const float x = swaying->getArmature()->getPositionX();
    stage.step(5);
    EXPECT_FLOAT_EQ(swaying->getArmature()->getPositionX(), x);
    BattleControl::getInstance()->triggerSkillContinue();
    stage.step(21);  // a whole sway comes back to where it started
    EXPECT_NEAR(swaying->getArmature()->getPositionX(), x, 0.01);
    // At most one frame of a period does not move.
    stage.step(1);
    const float next = swaying->getArmature()->getPositionX();
    stage.step(1);
    // Two frames in a row are compared because one of them may be the still one; movement in
    // either is enough.
    EXPECT_TRUE(next != x || swaying->getArmature()->getPositionX() != x);
}

// Two units sent together, their groups started one after the other, do
// not march in step: their figures show other run frames.
TEST_F(SoldierGraphicTest, GroupsStartedOneAfterTheOtherDoNotRunInStep)
{
    // Lists the frame index of each figure in group order. Two lists differ as soon as one pair of
    // figures does, so groups may share some frames and still pass. Each figure must have its
    // armature.
    const auto frames = [](SoldierAnimGroup* group) {
        std::vector<int> all;
        for (SoldierAnim* figure : group->getFigures()) {
            all.push_back(figure->getArmature()->getAnimation()->getCurrentFrameIndex());
        }
        return all;
    };
    SoldierAnimGroup* first = SoldierAnimGroup::create("foot", 2);
    SoldierAnimGroup* second = SoldierAnimGroup::create("foot", 2);
    map->addChild(first);
    map->addChild(second);
    std::srand(11);  // the phases, whatever drew on the sequence before
    // Both groups draw from one sequence: the second continues where the first stopped, so it gets
    // other phases. Seeding again between the two calls would put them in step.
    first->playRunAnim();
    second->playRunAnim();
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_NE(frames(first), frames(second));
        stage.step();
    }
}

TEST_F(SoldierGraphicTest, TheCountShowsOnThePanelAndATenthOfItReachesTheGroup)
{
    CSoldierGraphic* graphic = CSoldierGraphic::create();
    // The last argument asks for the panel. The kind may be given as a path, as here, or as the
    // bare "foot" used below.
    ASSERT_TRUE(graphic->init("battle/soldiers/foot/foot", 2, 0, false, true));
    map->addChild(graphic);
    ASSERT_NE(graphic->getPanel(), nullptr);
    graphic->setSoldiers(9, 1);
    EXPECT_STREQ(graphic->getPanel()->getNumber()->getString(), "9");
    EXPECT_TRUE(graphic->getGroup()->getFigures().empty());  // 9 / 10 is 0
    // The panel shows the full 25, while the group gets 25 / 10 = 2, which is above 0 and so
    // brings the three figures.
    graphic->setSoldiers(25, 1);
    EXPECT_STREQ(graphic->getPanel()->getNumber()->getString(), "25");
    EXPECT_EQ(graphic->getGroup()->getFigures().size(), 3u);

    // Without a panel the count reaches nothing.
    CSoldierGraphic* bare = CSoldierGraphic::create();
    ASSERT_TRUE(bare->init("foot", 2, 0, false, false));
    bare->setSoldiers(25, 1);
    // The same 25 that filled the group above leaves this one empty.
    EXPECT_TRUE(bare->getGroup()->getFigures().empty());
    EXPECT_FALSE(CSoldierGraphic::create()->init("", 2, 5, false, true));
}

// A story script's closed count display hides every new panel, of every
// side; hidden enemy numbers are the unit's to apply, not the panel's. Later
// requests show and hide the panel as asked, as the script's own do.
TEST_F(SoldierGraphicTest, AClosedCountDisplayHidesNewPanelsUntilAsked)
{
    // With the own player on team 1, the two teams in the loop below stand for the own side and
    // the enemy.
    pb::BattlePlayerDef own;
    own.set_charid("own");
    own.set_team(1);
    CBattleDataManager::sharedBattleDataManager()->addBattlePlayer(own);
    CBattleDataManager::sharedBattleDataManager()->setSelfCharId("own");
    // The first two fields say what the script did before the panels were made, the third what
    // both teams' new panels must then show.
    struct Case {
        bool closeAll;
        bool hideEnemies;
        bool shown;
    };
    for (const Case& c : {Case{false, false, true}, Case{false, true, true}, Case{true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.closeAll) + std::to_string(c.hideEnemies));
        // Drops the script manager at the end of each pass, also when an assertion returns early,
        // so a switch set in one case cannot reach the next case or test.
        struct Purge {
            ~Purge() { CBattleLuaManager::purgeSharedManager(); }
        } purge;
        CBattleLuaManager* script = CBattleLuaManager::sharedManager();
        if (c.closeAll) {
            script->closeSoldierCountShow();
        }
        if (c.hideEnemies) {
            script->hideEnemySoldierNum();
        }
        for (int team : {1, 2}) {
            CSoldierGraphic* graphic = CSoldierGraphic::create();
            ASSERT_TRUE(graphic->init("foot", team, 30, false, true));
            ASSERT_NE(graphic->getPanel(), nullptr);
            EXPECT_EQ(graphic->getPanel()->isVisible(), c.shown) << "team " << team;
            // Hiding and showing is tried in the closed case too: the script's switch sets only
            // how a new panel starts and does not block a later showSoldierNum.
            graphic->hideSoldierNum();
            EXPECT_FALSE(graphic->getPanel()->isVisible());
            graphic->showSoldierNum();
            EXPECT_TRUE(graphic->getPanel()->isVisible()) << "team " << team << " asked to show";
        }
    }
}

TEST_F(SoldierGraphicTest, SkillNodesTurnWithTheUnitAndLeaveTheListOnceTakenOff)
{
    CSoldierGraphic* graphic = CSoldierGraphic::create();
    ASSERT_TRUE(graphic->init("foot", 2, 30, false, true));
    VLNode* below = VLNode::create();
    VLNode* above = VLNode::create();
    // The flag picks the layer: true puts the node at z-order 9, false at 13.
    graphic->addSkillNode(below, true);
    graphic->addSkillNode(above, false);
    EXPECT_EQ(below->getZOrder(), 9);
    EXPECT_EQ(above->getZOrder(), 13);
    graphic->setSoldierScaleX(-1);
    EXPECT_FLOAT_EQ(above->getScaleX(), -1);
    EXPECT_FLOAT_EQ(above->getScaleY(), 0.8f);
    graphic->setSoldierScaleX(1);
    EXPECT_FLOAT_EQ(below->getScaleX(), 1);
    below->removeFromParent();  // its skill ends
    // The list is read only after another turn, so what holds here is that a turn leaves just the
    // nodes still attached.
    graphic->setSoldierScaleX(-1);
    ASSERT_EQ(graphic->getSkillNodes().size(), 1u);
    EXPECT_EQ(graphic->getSkillNodes()[0], above);
}

TEST_F(SoldierGraphicTest, EveryMoralePulseSwellsTheFiguresAndBringsThemBack)
{
    CSoldierGraphic* graphic = CSoldierGraphic::create();
    ASSERT_TRUE(graphic->init("foot", 2, 30, false, true));
    graphic->setSoldiers(30, 1);
    // Reads the first figure's armature, so the group must already have figures.
    const auto scale = [graphic] { return graphic->getGroup()->getFigures()[0]->getArmature()->getScale(); };
    // The second round shows that a finished pulse can start over with the same timing.
    for (int pulse = 0; pulse < 2; ++pulse) {
        graphic->playShiQiEffect();
        // The times add up within a pulse: at 0.15 s the figures still have their usual 0.8, at
        // 0.25 s they are swollen to 1.0, and at 0.45 s they are back at 0.8.
        graphic->updateShiQiEffect(0.15);
        EXPECT_FLOAT_EQ(scale(), 0.8f);
        graphic->updateShiQiEffect(0.1);
        EXPECT_FLOAT_EQ(scale(), 1.0f);
        graphic->updateShiQiEffect(0.2);
        EXPECT_FLOAT_EQ(scale(), 0.8f);
        graphic->updateShiQiEffect(1.0);  // a second apart
    }
    // The morale effect stands on the map beside the unit and goes back to the cache.
    map->addChild(graphic);
    graphic->setPosition(100, 100);
    graphic->showShiQiAnim();
    ASSERT_TRUE(graphic->isShowShiQiAnim());
    graphic->hideShiQiAnim();
    EXPECT_FALSE(graphic->isShowShiQiAnim());
    // The one child left is the unit itself, so the effect has left the map.
    EXPECT_EQ(map->getChildrenCount(), 1u);
}

}  // namespace
