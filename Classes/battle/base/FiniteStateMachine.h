#pragma once

#include "cocoa/VLObject.h"

#include <string>
#include <vector>

class CBaseMessage;
class CFiniteStateMachine;

// One state of a unit's state machine; each state names itself, and the
// machine finds states by those names.
class CState : public vela::VLObject {
public:
    virtual void onEnter(CFiniteStateMachine*) {}
    virtual void onExecute(CFiniteStateMachine*) {}
    virtual void onExit(CFiniteStateMachine*) {}
    virtual void onMessage(CFiniteStateMachine*, CBaseMessage*) {}
    virtual const char* getName() const = 0;
};

// A set of named states, the current one, and the name of the one before
// the last change, so that a state can step back to its predecessor. The
// owner runs the current state once per logic step and hands it its logic
// messages. Main thread only.
//
//     machine->addState(new CMarchState(unit));
//     machine->enterState("CMarchState");
//     machine->syncUpdate();
class CFiniteStateMachine : public vela::VLObject {
public:
    static CFiniteStateMachine* create();
    ~CFiniteStateMachine() override;

    // Takes the caller's reference; a state whose name is taken already is
    // refused (and freed when the pool drains).
    void addState(CState* state);
    // The first state of that name, or null.
    CState* getState(const char* name) const;
    // Leaves the current state (recording its name) and enters the named
    // one, even when it is the current one; an unknown name changes nothing.
    void enterState(const char* name);
    // Back to the state before the last change, once: afterwards there is
    // no previous state until the next change.
    void revertToPreState();
    void syncUpdate();
    void onMessage(CBaseMessage* message);
    CState* getCurState() const { return current; }
    const std::string& getPreStateName() const { return previousName; }

private:
    CFiniteStateMachine() = default;

    std::vector<CState*> states;  // retained, in the order added
    CState* current = nullptr;
    std::string previousName;
};
