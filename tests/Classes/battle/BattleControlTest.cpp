#include "battle/BattleControl.h"

#include "battle/BattleGlobalInfo.h"
#include "battle/BattlePresentation.h"
#include "battle/base/sync_processor/StateWriter.h"
#include "battle/base/sync_processor/SyncManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What the view is told, in order.
struct DimmingLog : BattlePresentation {
    void setDimmed(bool dimmed) override { calls.push_back(dimmed); }
    std::vector<bool> calls;
};

TEST(BattleControlTest, PausesCountAndTheViewIsToldWhenToDim)
{
    DimmingLog view;
    BattlePresentation::install(&view);
    BattleControl* control = BattleControl::getInstance();
    control->init(nullptr);
    EXPECT_FALSE(control->isPauseSoldierLogic());
    control->triggerSkillPause();
    control->triggerSkillPause();
    control->triggerSkillContinue();
    EXPECT_TRUE(control->isPauseAnim());  // two pauses need two continues
    control->triggerSkillContinue();
    control->triggerSkillContinue();  // stays at 0
    EXPECT_FALSE(control->isPauseCityLogic());
    control->triggerSkillPause();
    EXPECT_TRUE(control->isPauseGeneralLogic());
    EXPECT_EQ(view.calls, (std::vector<bool>{false, true, true, true, false, false, true}));

    // A battle that ended paused undims its view and leaves nothing to the next one.
    control->finish();
    EXPECT_FALSE(view.calls.back());
    view.calls.clear();
    control->init(nullptr);
    EXPECT_FALSE(control->isPausePlayerLogic());
    EXPECT_EQ(view.calls, std::vector<bool>{false});
    control->finish();
    BattlePresentation::install(nullptr);
    control->init(nullptr);
    control->triggerSkillPause();  // no view: counted, nothing shown
    EXPECT_TRUE(control->isPauseMapLogic());
    EXPECT_EQ(view.calls.size(), 2u);
    control->init(nullptr);
}

// A view torn down without finish (a scene dropped on an error) must not be
// told anything afterwards (under the address checks, a use after free).
TEST(BattleControlTest, AViewDestroyedWhileInstalledIsWithdrawn)
{
    BattleControl* control = BattleControl::getInstance();
    auto* view = new DimmingLog();
    BattlePresentation::install(view);
    control->init(nullptr);
    delete view;
    EXPECT_FALSE(BattlePresentation::isInstalled());
    control->triggerSkillPause();
    control->init(nullptr);
    EXPECT_FALSE(control->isPaused());
}

// The pause decides whether units step, so it is part of the state every client must agree on.
TEST(BattleControlTest, ThePauseCountIsInTheStepHash)
{
    BattleControl* control = BattleControl::getInstance();
    control->init(nullptr);
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    const uint64_t running = clock->stateHash();
    control->triggerSkillPause();
    const uint64_t paused = clock->stateHash();
    control->triggerSkillPause();
    const uint64_t pausedTwice = clock->stateHash();
    std::string text;
    CStateWriter writer(&text);
    clock->writeState(writer);
    control->triggerSkillContinue();
    control->triggerSkillContinue();
    EXPECT_NE(paused, running);
    EXPECT_NE(pausedTwice, paused);
    EXPECT_EQ(clock->stateHash(), running);
    EXPECT_NE(text.find("pauseCount=2"), std::string::npos) << text;
}

TEST(BattleControlTest, GlobalInfoClearsToItsDefaults)
{
    BattleGlobalInfo* info = BattleGlobalInfo::getInstance();
    info->setGoldAwardRate(3.0f);
    info->setEnteredFromGoldEarning(1);
    info->clear();
    EXPECT_FLOAT_EQ(info->getGoldAwardRate(), 1.0f);
    EXPECT_EQ(info->getEnteredFromGoldEarning(), 0);
}

}  // namespace
