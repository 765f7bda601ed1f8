/*
 * Checks who destroys what among the script engine manager, its engine and the handler entries.
 * The manager owns the installed engine, and a dying entry tells that engine to drop its handle.
 * The manager is a shared singleton, so the fixture empties it after each test.
 */
#include "script_support/VLScriptSupport.h"

#include "cocoa/VLAutoreleasePool.h"

#include "FakeScriptEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela {

using test::FakeScriptEngine;

namespace {
class VLScriptSupportTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The engine goes first, so entries that die in the purge find none installed.
        manager->removeScriptEngine();
        VLPoolManager::purgePoolManager();
    }

    VLScriptEngineManager* manager = VLScriptEngineManager::sharedManager();
};
}  // namespace

TEST_F(VLScriptSupportTest, ReplacingTheEngineDestroysThePreviousOneOnce)
{
    // Counters rather than flags, so that a second destruction would show as 2.
    int firstDestroyed = 0;
    int secondDestroyed = 0;
    auto* first = new FakeScriptEngine(kScriptTypeLua, &firstDestroyed);
    manager->setScriptEngine(first);
    manager->setScriptEngine(first);  // the same engine again: kept
    EXPECT_EQ(firstDestroyed, 0);
    manager->setScriptEngine(new FakeScriptEngine(kScriptTypeLua, &secondDestroyed));
    EXPECT_EQ(firstDestroyed, 1);
    manager->removeScriptEngine();
    // Removing again with nothing installed must change nothing; the count stays at 1.
    manager->removeScriptEngine();
    EXPECT_EQ(secondDestroyed, 1);
    EXPECT_EQ(manager->getScriptEngine(), nullptr);
}

TEST_F(VLScriptSupportTest, EntryIdsComeFromOneCounterForEveryKind)
{
    VLScriptHandlerEntry* plain = VLScriptHandlerEntry::create(0);
    VLTouchScriptHandlerEntry* touch = VLTouchScriptHandlerEntry::create(0, true, -5, false);
    VLScriptHandlerEntry* next = VLScriptHandlerEntry::create(0);
    // Only differences are compared, since the counter's start depends on the entries made before.
    // If plain gets 41, touch gets 42 and next 43.
    EXPECT_EQ(touch->getEntryId(), plain->getEntryId() + 1);
    EXPECT_EQ(next->getEntryId(), plain->getEntryId() + 2);
    EXPECT_TRUE(touch->isMultiTouches());
    EXPECT_EQ(touch->getPriority(), -5);
    EXPECT_FALSE(touch->getSwallowsTouches());
}

TEST_F(VLScriptSupportTest, DyingEntryGivesItsHandleBackOnce)
{
    auto* engine = new FakeScriptEngine();
    manager->setScriptEngine(engine);
    VLScriptHandlerEntry::create(7);
    VLTouchScriptHandlerEntry::create(8, false, 0, true);
    VLScriptHandlerEntry::create(0);
    // The entries belong to the autorelease pool, so popping it destroys them. Three die but only
    // two calls are recorded, because a handle of 0 stands for no handler.
    VLPoolManager::sharedPoolManager()->pop();  // releases the last entry first
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"removeHandler 8", "removeHandler 7"}));

    // With no engine installed there is nobody to tell, and no crash.
    manager->removeScriptEngine();
    VLScriptHandlerEntry::create(9);
    VLPoolManager::sharedPoolManager()->pop();
}

}  // namespace vela
