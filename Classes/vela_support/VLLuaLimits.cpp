/*
 * Holds the calls into one Lua state to limits on instructions, time and memory. The count hook
 * and the allocator, both installed by newState, do the measuring; spend and checkTime raise
 * script errors, while allocate refuses by returning null. enter and leave bracket a call and may
 * nest: the outermost pair resets the counters and adds the use to the frame's total.
 */
#include "vela_support/VLLuaLimits.h"

#include "platform/VLCommon.h"

extern "C" {
#include <lauxlib.h>
}

#include <cstdlib>

namespace vela {

namespace {

// Instructions between two looks at the budget.
constexpr int kHookInterval = 1000;

}  // namespace

lua_State* VLLuaLimits::newState()
{
    // The state keeps this pointer for its allocator, so the object must outlive the state.
    mainState = lua_newstate(allocate, this);
    if (mainState) {
        lua_atpanic(mainState, panic);
        lua_sethook(mainState, countInstructions, LUA_MASKCOUNT, kHookInterval);
    }
    return mainState;
}

void VLLuaLimits::enter()
{
    if (depth++ == 0) {
        // A frame already spent ends the call at its first instruction.
        const bool frameSpent = frameInstructionsUsed > frameBudget;
        // Set anew for each outermost call, because an earlier overrun may have left the hook
        // firing at every instruction.
        lua_sethook(mainState, countInstructions, LUA_MASKCOUNT, frameSpent ? 1 : kHookInterval);
        instructionsUsed = 0;
        memoryRefused = false;
        stopped = false;
        outOfTime = false;
        callStart = std::chrono::steady_clock::now();
    }
}

void VLLuaLimits::leave()
{
    // Nested calls spend from the outermost call's budget. With a budget of 1000 and 5000 charged,
    // the frame total grows by 1000.
    if (--depth == 0) {
        // A charge refused past the budget was work never done.
        frameInstructionsUsed += std::min(instructionsUsed, instructionBudget);
        // The interpreter collects nothing when an allocation fails: what the
        // refused call left would make the next calls fail too.
        if (memoryRefused) {
            lua_gc(mainState, LUA_GCCOLLECT, 0);
        }
    }
}

void VLLuaLimits::setFrame(unsigned int value)
{
    // Ignored inside a call, so the frame total cannot be reset while a script runs.
    if (depth == 0 && value != frame) {
        frame = value;
        frameInstructionsUsed = 0;
    }
}

long VLLuaLimits::remainingInstructions() const
{
    // Negative once either budget is passed. Call budget 100, frame budget 150, 80 used earlier
    // and 30 now: min(70, 40) leaves 40.
    return std::min(instructionBudget - instructionsUsed, frameBudget - frameInstructionsUsed - instructionsUsed);
}

void* VLLuaLimits::allocate(void* limits, void* block, size_t oldSize, size_t newSize)
{
    auto* self = static_cast<VLLuaLimits*>(limits);
    if (newSize == 0) {
        self->memoryUsed -= oldSize;
        std::free(block);
        return nullptr;
    }
    // The interpreter asks growth only; a shrink must never fail.
    const size_t after = self->memoryUsed - oldSize + newSize;
    // Growth outside a call, such as while the state is being created, is not limited.
    if (newSize > oldSize && self->depth > 0 && after > self->memoryLimit) {
        self->stopped = true;
        if (!self->memoryRefused) {
            self->memoryRefused = true;
            VLLog("[LUA ERROR] a script call went past the interpreter's memory limit of %zu bytes", self->memoryLimit);
        }
        return nullptr;
    }
    void* grown = std::realloc(block, newSize);
    // A failed realloc leaves the old block in place, so the count must stay too.
    if (grown) {
        self->memoryUsed = after;
    }
    return grown;
}

VLLuaLimits* VLLuaLimits::of(lua_State* L)
{
    void* limits = nullptr;
    // Comparing the allocator tells whether the user data is a VLLuaLimits. Coroutines share their
    // state's allocator, so this works from them as well.
    return lua_getallocf(L, &limits) == allocate ? static_cast<VLLuaLimits*>(limits) : nullptr;
}

void VLLuaLimits::spend(lua_State* L, long instructions)
{
    if (depth == 0) {
        return;
    }
    const long before = remainingInstructions();
    instructionsUsed += std::max(instructions, 0L);
    if (remainingInstructions() < 0) {
        stopped = stopped || instructionsUsed > instructionBudget;
        // before >= 0 holds only for the charge that crosses the limit, so repeated errors do not
        // log again.
        if (before >= 0 && instructionsUsed > instructionBudget) {
            VLLog("[LUA ERROR] a script call ran past its budget of %ld instructions", instructionBudget);
        } else if (before >= 0) {
            VLLog("[LUA ERROR] the script calls of frame %u ran past their budget of %ld instructions", frame,
                  frameBudget);
        }
        // A script may catch the error with pcall; the hook then raises it again at the next
        // instruction. It must be set first, as luaL_error does not return.
        countEveryInstruction(L);
        luaL_error(L, "script call ran past its instruction budget");
    }
}

void VLLuaLimits::checkTime(lua_State* L)
{
    if (depth == 0) {
        return;
    }
    // Once set, the flag raises the error again without reading the clock.
    if (!outOfTime) {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - callStart;
        if (spent.count() <= timeLimit) {
            return;
        }
        outOfTime = true;
        stopped = true;
        VLLog("[LUA ERROR] a script call ran past its time limit of %.1f s", timeLimit);
    }
    countEveryInstruction(L);
    luaL_error(L, "script call ran past its time limit");
}

void VLLuaLimits::countEveryInstruction(lua_State* L)
{
    // Hooks belong to a single Lua thread, so this sets the running one, which may be a coroutine.
    lua_sethook(L, countInstructions, LUA_MASKCOUNT, 1);
}

void VLLuaLimits::guardHandler(lua_State* L)
{
    // Pops the handler from the top and leaves a closure that holds it as its upvalue.
    lua_pushcclosure(L, guardedHandler, 1);
}

int VLLuaLimits::guardedHandler(lua_State* L)
{
    const VLLuaLimits* limits = of(L);
    if (limits && limits->inCall() && limits->exhausted()) {
        // Returns the error message unchanged: running the script's handler would need budget that
        // is gone.
        lua_settop(L, 1);
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

void VLLuaLimits::countInstructions(lua_State* L, lua_Debug*)
{
    VLLuaLimits* limits = of(L);
    limits->checkTime(L);
    limits->spend(L, kHookInterval);
}

int VLLuaLimits::panic(lua_State* L)
{
    // Null when the error value is neither a string nor a number.
    const char* message = lua_tostring(L, -1);
    VLLog("[LUA ERROR] unprotected script error: %s", message ? message : "(no message)");
    return 0;
}

}  // namespace vela
