/*
 * Keeps named states and passes steps and messages to the current one. The machine holds a
 * reference to each state until it is destroyed, so a state may switch to another from inside its
 * own callback.
 */
#include "battle/base/FiniteStateMachine.h"

#include <cstring>

CFiniteStateMachine* CFiniteStateMachine::create()
{
    auto* machine = new CFiniteStateMachine();
    machine->autorelease();
    return machine;
}

CFiniteStateMachine::~CFiniteStateMachine()
{
    current = nullptr;
    for (CState* state : states) {
        state->release();
    }
}

void CFiniteStateMachine::addState(CState* state)
{
    if (state == nullptr) {
        return;
    }
    // Hands the caller's reference to the pool first, so a refused state needs no further cleanup;
    // an accepted one gets the machine's own reference.
    state->autorelease();
    if (getState(state->getName()) == nullptr) {
        state->retain();
        states.push_back(state);
    }
}

CState* CFiniteStateMachine::getState(const char* name) const
{
    for (CState* state : states) {
        if (std::strcmp(state->getName(), name) == 0) {
            return state;
        }
    }
    return nullptr;
}

void CFiniteStateMachine::enterState(const char* name)
{
    CState* next = getState(name);
    if (next == nullptr) {
        return;
    }
    if (current != nullptr) {
        // Recorded before onExit, which therefore already sees the leaving state's name as the
        // previous one.
        previousName = current->getName();
        current->onExit(this);
    }
    current = next;
    current->onEnter(this);
}

void CFiniteStateMachine::revertToPreState()
{
    if (previousName.empty()) {
        return;
    }
    // Copied: entering records the state being left over it.
    const std::string name = previousName;
    enterState(name.c_str());
    // enterState has just recorded the state being left; clearing it keeps a second revert from
    // bouncing back.
    previousName.clear();
}

void CFiniteStateMachine::syncUpdate()
{
    if (current != nullptr) {
        current->onExecute(this);
    }
}

void CFiniteStateMachine::onMessage(CBaseMessage* message)
{
    if (current != nullptr) {
        current->onMessage(this, message);
    }
}
