#pragma once

extern "C" {
#include <lua.h>
}

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace vela {

// What one interpreter state may spend: memory, through the allocator the
// state is made with, with a charge for each engine object scripts hold;
// instructions per call from the engine and per frame over all calls,
// through a count hook and the charges of library functions whose work the
// hook does not see; and time per call, which the count hook also looks at,
// for work the instructions do not measure (joining a long string copies it
// in one instruction). All are enforced only while the engine runs a script
// (between enter() and leave()), so that the engine's own pushes outside a
// call never meet an error nothing would catch. Past either limit the
// running call ends with a script error; a call that catches it keeps
// failing until it returns to the engine, and once a frame's budget is spent
// every later call of that frame fails at once.
class VLLuaLimits {
public:
    static constexpr size_t kDefaultMemoryLimit = size_t{256} << 20;
    static constexpr long kDefaultInstructionBudget = 200'000'000;
    static constexpr long kDefaultFrameBudget = 400'000'000;
    static constexpr double kDefaultTimeLimit = 10.0;  // seconds per call
    // What an engine object a script holds counts against the memory limit,
    // beside what it holds (its text, elements or pixels): about what a node
    // takes with its arrays, more than most objects.
    static constexpr size_t kObjectCharge = 1024;

    // A new state that allocates through these limits and counts its
    // instructions against them; null when there is no memory at all.
    lua_State* newState();

    // A script call from the engine begins and ends; the outermost one starts
    // a fresh instruction budget.
    void enter();
    void leave();
    // The frame the next call runs in; a new one starts a fresh frame budget.
    void setFrame(unsigned int frame);
    bool inCall() const { return depth > 0; }

    // The limits state was made with; null for a state made otherwise.
    static VLLuaLimits* of(lua_State* L);
    // What the running call may still spend.
    long remainingInstructions() const;
    // The running call is past a budget or its time limit: whatever it runs
    // now ends in the limit's error.
    bool exhausted() const { return outOfTime || remainingInstructions() < 0; }
    // Counts work done outside the interpreter's loop (a pattern match)
    // against the running call's budget; past it the call ends as it does
    // when the count hook finds the budget spent.
    void spend(lua_State* L, long instructions);
    // Replaces the message handler at -1 with one that calls it while the
    // limits last. Their own errors are raised in the count hook, where the
    // interpreter runs the handler with hooks off: a handler that loops there
    // would never end, so once a limit is reached the message passes through
    // unhandled.
    static void guardHandler(lua_State* L);

    // What the engine objects scripts hold take: charged when an object is
    // handed to scripts (or found to hold more), refunded when it dies. A
    // charge past the limit makes the call's next allocation fail.
    void chargeObject(size_t bytes) { memoryUsed += bytes; }
    void refundObject(size_t bytes) { memoryUsed -= std::min(memoryUsed, bytes); }

    // The running call, or the last one, was stopped by a limit of its own:
    // its instruction budget, its time limit or the memory limit (not the
    // frame's shared budget, which later calls of a frame meet at once).
    bool stoppedByLimit() const { return stopped; }
    // An allocation of the running call, or of the last one, was refused.
    bool reachedMemoryLimit() const { return memoryRefused; }

    void setMemoryLimit(size_t bytes) { memoryLimit = bytes; }
    void setInstructionBudget(long instructions) { instructionBudget = instructions; }
    void setFrameBudget(long instructions) { frameBudget = instructions; }
    long getFrameBudget() const { return frameBudget; }
    void setTimeLimit(double seconds) { timeLimit = seconds; }
    double getTimeLimit() const { return timeLimit; }
    size_t getMemoryUsed() const { return memoryUsed; }
    size_t getMemoryLimit() const { return memoryLimit; }

private:
    static void* allocate(void* limits, void* block, size_t oldSize, size_t newSize);
    static void countInstructions(lua_State* L, lua_Debug* debug);
    static int panic(lua_State* L);
    static int guardedHandler(lua_State* L);
    // Ends the running call once it has run past its time limit.
    void checkTime(lua_State* L);
    // From now on at every instruction: a caller that catches a limit's
    // error meets it again at once, not after its callee used up the interval.
    static void countEveryInstruction(lua_State* L);

    size_t memoryUsed = 0;
    size_t memoryLimit = kDefaultMemoryLimit;
    long instructionBudget = kDefaultInstructionBudget;
    long instructionsUsed = 0;
    long frameBudget = kDefaultFrameBudget;
    long frameInstructionsUsed = 0;  // by the calls of this frame that returned
    unsigned int frame = 0;
    double timeLimit = kDefaultTimeLimit;
    std::chrono::steady_clock::time_point callStart;
    bool outOfTime = false;
    lua_State* mainState = nullptr;
    int depth = 0;
    bool memoryRefused = false;
    bool stopped = false;
};

}  // namespace vela
