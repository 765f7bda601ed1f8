// The battle's counting probes over a whole battle: every army and soldier
// counted in is counted out again by the tear-down, the soldiers' entries
// into the world and set-ups are counted in only, and the set-up zeroes the
// timing probes alone.
#include "BattleStage.h"
#include "battle/include/BattleDebugTest.h"

namespace {

class BattleDebugProbesTest : public BattleStage {
protected:
    static BattleDebugTest::MemoryCalc& probe(BattleDebugTest::MemoryProbe which)
    {
        return BattleDebugTest::getInstance()->memory[which];
    }
};

TEST_F(BattleDebugProbesTest, ATornDownBattleLeavesNoCountedUnitBehind)
{
    using Probe = BattleDebugTest::MemoryProbe;
    const Probe balanced[] = {Probe::kArmies, Probe::kSoldiers};
    BattleDebugTest* probes = BattleDebugTest::getInstance();
    probes->elapsed[3].calls = 9;
    probes->elapsed[51].total = 4;
    std::vector<BattleDebugTest::MemoryCalc> before;
    for (Probe which : balanced) {
        before.push_back(probe(which));
    }
    // Counted as they come; the tear-down drops the collision world whole.
    const Probe added[] = {Probe::kSoldiersAddedToWorld, Probe::kSoldierInits, Probe::kCollisionManagerBodies,
                           Probe::kCollisionGridBodies};
    std::vector<BattleDebugTest::MemoryCalc> addedBefore;
    for (Probe which : added) {
        addedBefore.push_back(probe(which));
    }

    ASSERT_TRUE(start(pb::STORY));
    EXPECT_EQ(probes->elapsed[3].calls, 0u);
    EXPECT_EQ(probes->elapsed[51].total, 0u);
    EXPECT_EQ(probe(Probe::kArmies).created, before[0].created);  // the counts stay
    logicSteps(10);
    city(1)->storySendtroops(city(3), 10, true);
    logicSteps(120);
    for (size_t i = 0; i < addedBefore.size(); ++i) {
        EXPECT_GT(probe(added[i]).created, addedBefore[i].created) << added[i];
    }

    dropBattle();
    vela::VLPoolManager::sharedPoolManager()->pop();
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(balanced[i]);
        const BattleDebugTest::MemoryCalc& now = probe(balanced[i]);
        EXPECT_GT(now.created, before[i].created);
        EXPECT_EQ(now.created - before[i].created, now.removed - before[i].removed);
    }
    for (size_t i = 0; i < 2; ++i) {  // the soldiers' entries and set-ups
        EXPECT_EQ(probe(added[i]).removed, addedBefore[i].removed) << added[i] << " counts a removal";
    }
}

}  // namespace
