/*
 * Builds triggers by hand, without a scene, to check how TriggerObj asks its conditions and what
 * disabling it changes. Probe and Act write to the fixture's log by reference, so the log must
 * outlive them.
 */
#include "Trigger/TriggerObj.h"

#include "Trigger/TriggerBase.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vela;
using namespace vela::extension;

namespace {

struct Probe : BaseTriggerCondition {
    Probe(bool answer, std::vector<std::string>& log) : answer(answer), log(log) {}
    bool detect() override
    {
        log.push_back(answer ? "yes" : "no");
        return answer;
    }
    bool answer;
    std::vector<std::string>& log;
};

struct Act : BaseTriggerAction {
    explicit Act(std::vector<std::string>& log) : log(log) {}
    void done() override { log.push_back("done"); }
    std::vector<std::string>& log;
};

class TriggerObjTest : public testing::Test {
protected:
    // Each test gets its own autorelease pool, popped while the log still exists.
    void SetUp() override { VLPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { VLPoolManager::sharedPoolManager()->pop(); }

    void add(VLArray* list, VLObject* object)
    {
        list->addObject(object);
        // The list holds its own reference; releasing the one from new leaves the list as owner.
        object->release();
    }

    std::vector<std::string> log;
};

}  // namespace

TEST_F(TriggerObjTest, DetectAsksConditionsInOrderUntilOneHolds)
{
    TriggerObj* trigger = TriggerObj::create();
    ASSERT_NE(nullptr, trigger);
    // A trigger that has loaded nothing has the largest 32-bit id.
    EXPECT_EQ(4294967295u, trigger->getId());
    EXPECT_TRUE(trigger->detect());  // no conditions
    add(trigger->getConditions(), new Probe(false, log));
    EXPECT_FALSE(trigger->detect());
    add(trigger->getConditions(), new Probe(true, log));
    add(trigger->getConditions(), new Probe(true, log));
    // Drops the "no" logged by the detect call above.
    log.clear();
    EXPECT_TRUE(trigger->detect());
    EXPECT_EQ((std::vector<std::string>{"no", "yes"}), log);
}

TEST_F(TriggerObjTest, ADisabledTriggerDetectsTrueAndRunsNothing)
{
    TriggerObj* trigger = TriggerObj::create();
    add(trigger->getConditions(), new Probe(false, log));
    add(trigger->getActions(), new Act(log));
    trigger->done();
    EXPECT_EQ((std::vector<std::string>{"done"}), log);
    trigger->setEnabled(false);
    log.clear();
    // The condition would answer false, so true with an empty log proves it was not asked.
    EXPECT_TRUE(trigger->detect());
    trigger->done();
    EXPECT_TRUE(log.empty());
}
