#pragma once

#include "actions/VLActionInstant.h"
#include "platform/VLTypeInfo.h"

#include <functional>

namespace vela {

// Instant actions that call back into game code: a function, a member
// function of a selector target (retained), a script function through the
// installed script engine, or a member and a script function (the member
// function first). The script handle is
// owned: the action gives it back to the engine when destroyed, and a copy
// asks the engine for a handle of its own. A callback may do anything a
// step may do, removing its own action included.
//
//     runAction(VLSequence::create(fade, VLCallFunc::create([this] { faded(); }), nullptr));
class VLCallFunc : public VLActionInstant {
public:
    ~VLCallFunc() override;

    // Autoreleased. A function that captures a node should capture one that
    // runs the action (or holds it): the action does not retain what the
    // function names.
    static VLCallFunc* create(std::function<void()> function);
    static VLCallFunc* create(VLObject* selectorTarget, SEL_CallFunc selector);
    // A script function only.
    static VLCallFunc* create(int handler);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;

    virtual bool initWithTarget(VLObject* selectorTarget);
    // The member function, then the script function (if any).
    virtual void execute();

    int getScriptHandler() const { return scriptHandler; }

protected:
    // The script function, if any, with the argument.
    void callScript(VLObject* argument);

    VLObject* selectorTarget = nullptr;
    int scriptHandler = 0;

private:
    SEL_CallFunc callFunc = nullptr;
    std::function<void()> function;
};

// Calls back with the action's target node.
class VLCallFuncN : public VLCallFunc, public TypeInfo {
public:
    static VLCallFuncN* create(VLObject* selectorTarget, SEL_CallFuncN selector);
    static VLCallFuncN* create(int handler);

    VLObject* copyWithZone(VLZone* zone) override;
    void execute() override;

    // That of VLCallFunc, for the script bindings.
    long getClassTypeInfo() override;
    using VLCallFunc::initWithTarget;
    virtual bool initWithTarget(VLObject* selectorTarget, SEL_CallFuncN selector);

private:
    SEL_CallFuncN callFuncN = nullptr;
};

// Calls back with the target node and a data pointer (not owned). No script.
class VLCallFuncND : public VLCallFuncN {
public:
    static VLCallFuncND* create(VLObject* selectorTarget, SEL_CallFuncND selector, void* data);

    VLObject* copyWithZone(VLZone* zone) override;
    void execute() override;

    using VLCallFuncN::initWithTarget;
    virtual bool initWithTarget(VLObject* selectorTarget, SEL_CallFuncND selector, void* data);

private:
    SEL_CallFuncND callFuncND = nullptr;
    void* data = nullptr;
};

// Calls back with an object (retained). No script.
class VLCallFuncO : public VLCallFunc, public TypeInfo {
public:
    ~VLCallFuncO() override;

    static VLCallFuncO* create(VLObject* selectorTarget, SEL_CallFuncO selector, VLObject* object);

    VLObject* copyWithZone(VLZone* zone) override;
    void execute() override;

    long getClassTypeInfo() override;
    using VLCallFunc::initWithTarget;
    virtual bool initWithTarget(VLObject* selectorTarget, SEL_CallFuncO selector, VLObject* object);

private:
    SEL_CallFuncO callFuncO = nullptr;
    VLObject* object = nullptr;
};

}  // namespace vela
