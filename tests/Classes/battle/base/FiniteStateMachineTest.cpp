#include "battle/base/FiniteStateMachine.h"

#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A state that records what the machine does with it, and may step back
// on entry like a fight without an enemy.
class Recorder : public CState {
public:
    Recorder(const char* name, std::string* log, bool revertOnEnter = false, bool* freed = nullptr)
        : name(name), log(log), revertOnEnter(revertOnEnter), freed(freed)
    {}
    ~Recorder() override
    {
        if (freed != nullptr) {
            *freed = true;
        }
    }
    void onEnter(CFiniteStateMachine* machine) override
    {
        *log += std::string("+") + name;
        if (revertOnEnter) {
            machine->revertToPreState();
        }
    }
    void onExecute(CFiniteStateMachine*) override { *log += std::string("*") + name; }
    void onExit(CFiniteStateMachine*) override { *log += std::string("-") + name; }
    const char* getName() const override { return name; }

private:
    const char* name;
    std::string* log;
    bool revertOnEnter;
    bool* freed;
};

TEST(FiniteStateMachineTest, StatesEnterLeaveAndStepBackOnce)
{
    std::string log;
    bool secondFreed = false;
    CFiniteStateMachine* machine = CFiniteStateMachine::create();
    machine->retain();
    machine->addState(new Recorder("March", &log));
    machine->addState(new Recorder("March", &log, false, &secondFreed));
    machine->addState(new Recorder("Stand", &log));
    machine->addState(new Recorder("Battle", &log, true));
    vela::VLPoolManager::sharedPoolManager()->pop();
    EXPECT_TRUE(secondFreed);

    machine->syncUpdate();  // no current state
    machine->enterState("Nowhere");
    EXPECT_EQ(machine->getCurState(), nullptr);
    machine->enterState("March");
    machine->syncUpdate();
    machine->enterState("Stand");
    EXPECT_EQ(machine->getPreStateName(), "March");
    // Re-entering restarts the state and records its own name.
    machine->enterState("Stand");
    EXPECT_EQ(machine->getPreStateName(), "Stand");
    EXPECT_EQ(log, "+March*March-March+Stand-Stand+Stand");

    // A fight without an enemy returns at once; nothing is left to revert to.
    log.clear();
    machine->enterState("Battle");
    EXPECT_STREQ(machine->getCurState()->getName(), "Stand");
    EXPECT_EQ(machine->getPreStateName(), "");
    machine->revertToPreState();
    EXPECT_EQ(log, "-Stand+Battle-Battle+Stand");
    machine->release();
}

}  // namespace
