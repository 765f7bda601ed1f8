/*
 * Checks how the dispatcher passes back and menu keys to its delegates, and when changes to the
 * registrations take effect. Each listener writes "name:key" to one shared log, so a single vector
 * shows who was called and in what order. A listener's hook runs inside the dispatch, which lets a
 * test change the registrations while the dispatcher is working through them.
 */
#include "keypad_dispatcher/VLKeypadDispatcher.h"

#include "cocoa/VLAutoreleasePool.h"
#include "keypad_dispatcher/VLKeypadDelegate.h"
#include "script_support/VLScriptSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vela {

namespace {
class KeyListener : public VLObject, public VLKeypadDelegate {
public:
    KeyListener(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}

    void keyBackClicked() override
    {
        // Logged before the hook runs, so the entry stands even when the hook removes this
        // listener.
        log->push_back(name + ":back");
        if (hook) {
            hook();
        }
    }
    void keyMenuClicked() override { log->push_back(name + ":menu"); }

    std::vector<std::string>* log;
    std::string name;
    std::function<void()> hook;
};

// Not a VLObject: nothing could keep it alive.
class BareDelegate : public VLKeypadDelegate {};

class VLKeypadDispatcherTest : public testing::Test {
protected:
    // Runs before the members are destroyed, so whatever the pool still holds is released while a
    // and b exist.
    void TearDown() override { VLPoolManager::purgePoolManager(); }

    std::vector<std::string> log;
    KeyListener a{&log, "a"};
    KeyListener b{&log, "b"};
    VLKeypadDispatcher dispatcher;  // destroyed first: it holds a and b
};
}  // namespace

TEST_F(VLKeypadDispatcherTest, KeysReachDelegatesInRegistrationOrder)
{
    EXPECT_FALSE(dispatcher.dispatchKeypadMSG(kTypeBackClicked));
    dispatcher.addDelegate(&b);
    dispatcher.addDelegate(&a);
    dispatcher.addDelegate(nullptr);
    EXPECT_TRUE(dispatcher.dispatchKeypadMSG(kTypeBackClicked));
    EXPECT_TRUE(dispatcher.dispatchKeypadMSG(kTypeMenuClicked));
    // 7 is neither key type, so the result is false although two delegates are registered.
    EXPECT_FALSE(dispatcher.dispatchKeypadMSG(7));
    EXPECT_EQ(log, (std::vector<std::string>{"b:back", "a:back", "b:menu", "a:menu"}));
}

TEST_F(VLKeypadDispatcherTest, SameDelegateTwiceIsTwoRegistrationsAndEachKeepsItAlive)
{
    const unsigned int alone = a.retainCount();
    dispatcher.addDelegate(&a);
    dispatcher.addDelegate(&a);
    VLPoolManager::sharedPoolManager()->pop();  // the handlers are now held by the dispatcher alone
    EXPECT_EQ(a.retainCount(), alone + 2);
    // Takes away one registration and its one retain, not both.
    dispatcher.removeDelegate(&a);
    EXPECT_EQ(dispatcher.delegateCount(), 1u);
    EXPECT_EQ(a.retainCount(), alone + 1);
    dispatcher.removeDelegate(&b);  // never registered
    dispatcher.removeDelegate(&a);
    EXPECT_EQ(dispatcher.delegateCount(), 0u);
    EXPECT_EQ(a.retainCount(), alone);
}

TEST_F(VLKeypadDispatcherTest, DelegateThatIsNotAnObjectIsRefused)
{
    BareDelegate bare;
    dispatcher.addDelegate(&bare);
    EXPECT_EQ(dispatcher.delegateCount(), 0u);
}

TEST_F(VLKeypadDispatcherTest, ChangesDuringADispatchApplyWhenItEnds)
{
    dispatcher.addDelegate(&a);
    dispatcher.addDelegate(&b);
    // Both delegates were registered when the key arrived, so b still hears it after being removed
    // here. Once the dispatch ends a is gone and b, removed and added again, is registered once.
    a.hook = [&] {
        dispatcher.removeDelegate(&a);
        dispatcher.removeDelegate(&b);
        dispatcher.addDelegate(&b);
    };
    dispatcher.dispatchKeypadMSG(kTypeBackClicked);
    a.hook = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"a:back", "b:back"}));
    log.clear();
    dispatcher.dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(log, (std::vector<std::string>{"b:back"}));
}

TEST_F(VLKeypadDispatcherTest, DelegateAddedAndRemovedDuringADispatchStaysOut)
{
    KeyListener c{&log, "c"};
    dispatcher.addDelegate(&a);
    a.hook = [&] {
        dispatcher.addDelegate(&c);
        dispatcher.removeDelegate(&c);
    };
    dispatcher.dispatchKeypadMSG(kTypeBackClicked);
    // a stays registered, so the hook would otherwise run again in the second dispatch.
    a.hook = nullptr;
    EXPECT_EQ(dispatcher.delegateCount(), 1u);
    log.clear();
    dispatcher.dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(log, (std::vector<std::string>{"a:back"}));
}

}  // namespace vela
