/*
 * Tests the centre that passes a named notification to its observers in registration order, above
 * all when a callback changes the registrations during a post. Listeners append to one shared log,
 * then run an optional hook through which a test adds, removes, posts again or purges. The log
 * therefore shows who was called, in what order and with which object. Each test ends by purging
 * the shared centre, so the next one begins without registrations.
 */
#include "support/VLNotificationCenter.h"

#include "cocoa/VLAutoreleasePool.h"

#include "FakeScriptEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vela {

namespace {
// Appends "<tag>:<payload>" to a shared log on every call; a hook lets a
// test act from inside the callback.
class Listener : public VLObject {
public:
    Listener(std::vector<std::string>* log, std::string tag) : log(log), tag(std::move(tag)) {}

    void onEvent(VLObject* payload)
    {
        // The cast is unchecked, so an object posted to this callback must be a Listener; null is
        // logged as "-".
        log->push_back(tag + ":" + (payload ? static_cast<Listener*>(payload)->tag : "-"));
        // Runs after the line is logged, so whatever a nested post logs follows the entry of the
        // listener that caused it.
        if (hook) {
            hook();
        }
    }
    // Logs a different ending, so a test can tell which of two selectors was called.
    void onOther(VLObject*) { log->push_back(tag + ":other"); }

    std::vector<std::string>* log;
    std::string tag;
    std::function<void()> hook;
};

const SEL_CallFuncO kOnEvent = VL_CALLFUNCO_SELECTOR(Listener::onEvent);

class VLNotificationCenterTest : public testing::Test {
protected:
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the centre goes while the
        // listeners registered with it still exist.
        VLNotificationCenter::purgeNotificationCenter();
        VLPoolManager::purgePoolManager();
    }

    // Fetched anew for each test, since the purge ends the previous centre; the pointer must not
    // be used after a test purges the centre itself.
    VLNotificationCenter* center = VLNotificationCenter::sharedNotificationCenter();
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    Listener c{&log, "c"};
};
}  // namespace

TEST_F(VLNotificationCenterTest, PostCallsMatchingObserversInRegistrationOrder)
{
    Listener x{&log, "x"};
    Listener y{&log, "y"};
    center->addObserver(&b, kOnEvent, "Ping", nullptr);
    center->addObserver(&a, kOnEvent, "Ping", &x);
    center->addObserver(&c, kOnEvent, "Ping", &y);
    center->addObserver(&a, kOnEvent, "Other", nullptr);

    // b has no filter object and takes any, a's filter is the object posted, and c's is a
    // different one, so c is passed over.
    center->postNotification("Ping", &x);
    EXPECT_EQ(log, (std::vector<std::string>{"b:x", "a:x"}));
    log.clear();
    // No posted object: everyone, each with its own filter object.
    center->postNotification("Ping");
    EXPECT_EQ(log, (std::vector<std::string>{"b:-", "a:x", "c:y"}));
    log.clear();
    // Names are compared with regard to case.
    center->postNotification("ping");
    EXPECT_TRUE(log.empty());
}

TEST_F(VLNotificationCenterTest, SecondRegistrationOfATargetForANameIsIgnored)
{
    center->addObserver(&a, kOnEvent, "Ping", nullptr);
    // Target and name alone identify a registration, so another selector does not make it a new
    // one, and the first selector stays in force.
    center->addObserver(&a, VL_CALLFUNCO_SELECTOR(Listener::onOther), "Ping", nullptr);
    center->postNotification("Ping");
    EXPECT_EQ(log, (std::vector<std::string>{"a:-"}));
    EXPECT_TRUE(center->observerExisted(&a, "Ping"));
    EXPECT_FALSE(center->observerExisted(&b, "Ping"));
}

TEST_F(VLNotificationCenterTest, ObserverRemovedDuringAPostIsNotCalled)
{
    center->addObserver(&a, kOnEvent, "Ping", nullptr);
    center->addObserver(&b, kOnEvent, "Ping", nullptr);
    center->addObserver(&c, kOnEvent, "Ping", nullptr);
    // a takes b away, as a view closing its neighbour would.
    a.hook = [&] { center->removeObserver(&b, "Ping"); };
    center->postNotification("Ping");
    // b was registered when the post began but gone when its turn came; its removal does not make
    // the post skip c.
    EXPECT_EQ(log, (std::vector<std::string>{"a:-", "c:-"}));

    // A target whose callback removes all of its own registrations.
    log.clear();
    // This time a removes c, and b is already gone, so a is the only one called.
    a.hook = [&] { center->removeAllObservers(&c); };
    center->postNotification("Ping");
    EXPECT_EQ(log, (std::vector<std::string>{"a:-"}));
}

TEST_F(VLNotificationCenterTest, ObserverAddedDuringAPostWaitsForTheNextPost)
{
    center->addObserver(&a, kOnEvent, "Ping", nullptr);
    a.hook = [&] { center->addObserver(&b, kOnEvent, "Ping", nullptr); };
    center->postNotification("Ping");
    EXPECT_EQ(log, (std::vector<std::string>{"a:-"}));
    log.clear();
    // The hook has done its work; without it the second post only delivers.
    a.hook = nullptr;
    center->postNotification("Ping");
    EXPECT_EQ(log, (std::vector<std::string>{"a:-", "b:-"}));
}

TEST_F(VLNotificationCenterTest, OtherNamesMayChangeDuringAPost)
{
    center->addObserver(&a, kOnEvent, "Ping", nullptr);
    center->addObserver(&b, kOnEvent, "Ping", nullptr);
    center->addObserver(&b, kOnEvent, "Pong", nullptr);
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i) {
        names.push_back("Name" + std::to_string(i));
    }
    a.hook = [&] {
        // Pong loses its only observer and gets a new one; many new names
        // grow the index under the running post.
        center->removeObserver(&b, "Pong");
        center->addObserver(&c, kOnEvent, "Pong", nullptr);
        for (const std::string& name : names) {
            center->addObserver(&c, kOnEvent, name.c_str(), nullptr);
        }
    };
    center->postNotification("Ping");
    // b loses its Pong registration while Ping is being posted, yet keeps its place under Ping.
    EXPECT_EQ(log, (std::vector<std::string>{"a:-", "b:-"}));

    log.clear();
    center->postNotification("Pong");
    center->postNotification("Name63");
    EXPECT_EQ(log, (std::vector<std::string>{"c:-", "c:-"}));
    // The 64 generated names and Pong make 65, so the result counts registrations removed.
    EXPECT_EQ(center->removeAllObservers(&c), 65);
    EXPECT_EQ(center->getObserverHandlerByName("Pong"), -1);
}

TEST_F(VLNotificationCenterTest, ANameEmptiedOrReRegisteredDuringItsOwnPost)
{
    center->addObserver(&a, kOnEvent, "Ping", nullptr);
    center->addObserver(&b, kOnEvent, "Ping", nullptr);
    // a re-registers with another selector: not called again by this post,
    // and now last in order.
    a.hook = [&] {
        // Removal comes first because a second registration of the same target and name would be
        // ignored.
        center->removeObserver(&a, "Ping");
        center->addObserver(&a, VL_CALLFUNCO_SELECTOR(Listener::onOther), "Ping", nullptr);
    };
    center->postNotification("Ping");
    EXPECT_EQ(log, (std::vector<std::string>{"a:-", "b:-"}));
    log.clear();
    center->postNotification("Ping");
    EXPECT_EQ(log, (std::vector<std::string>{"b:-", "a:other"}));

    // b empties the name and registers c under it.
    log.clear();
    // b now comes first. a's hook is still set but cannot run, as a is registered with the
    // selector that calls no hook.
    b.hook = [&] {
        center->removeAllObservers(&a);
        center->removeObserver(&b, "Ping");
        // Lookups made while the post is running already see the removals, though the post has not
        // finished with the name.
        EXPECT_FALSE(center->observerExisted(&b, "Ping"));
        EXPECT_EQ(center->getObserverHandlerByName("Ping"), -1);
        center->registerScriptObserver(&c, 4, "Ping");
    };
    center->postNotification("Ping");
    // Neither a, removed before its turn, nor c, registered under way, is called by this post.
    EXPECT_EQ(log, (std::vector<std::string>{"b:-"}));
    EXPECT_EQ(center->getObserverHandlerByName("Ping"), 4);
    EXPECT_FALSE(center->observerExisted(&a, "Ping"));
    EXPECT_TRUE(center->observerExisted(&c, "Ping"));
}

TEST_F(VLNotificationCenterTest, NestedPostsRemovingObserversOfTheOuterPost)
{
    center->addObserver(&a, kOnEvent, "Ping", nullptr);
    center->addObserver(&b, kOnEvent, "Ping", nullptr);
    center->addObserver(&c, kOnEvent, "Ping", nullptr);
    // The same name nested: b leaves inside the inner post, which must not
    // shift the outer post's place in the list.
    a.hook = [&] {
        // Cleared before posting, or each inner post would start another without end.
        a.hook = nullptr;
        center->postNotification("Ping");
    };
    b.hook = [&] { center->removeObserver(&b, "Ping"); };
    center->postNotification("Ping");
    // The outer post calls a, whose inner post calls a, b and c. b has removed itself by then, so
    // the outer post goes on to c, neither calling b nor missing c.
    EXPECT_EQ(log, (std::vector<std::string>{"a:-", "a:-", "b:-", "c:-", "c:-"}));

    // Another name nested: its observer takes c off the outer name.
    log.clear();
    Listener d{&log, "d"};
    center->addObserver(&d, kOnEvent, "Inner", nullptr);
    a.hook = [&] { center->postNotification("Inner"); };
    d.hook = [&] { center->removeAllObservers(&c); };
    center->postNotification("Ping");
    // Ping was left with a and c; d removes c during the inner post, so the outer one ends without
    // calling it.
    EXPECT_EQ(log, (std::vector<std::string>{"a:-", "d:-"}));
}

TEST_F(VLNotificationCenterTest, PurgingTheCentreDuringAPostFinishesThePost)
{
    center->addObserver(&a, kOnEvent, "Ping", nullptr);
    center->addObserver(&b, kOnEvent, "Ping", nullptr);
    a.hook = [&] { VLNotificationCenter::purgeNotificationCenter(); };
    center->postNotification("Ping");
    // The post outlives the purge that a makes and still reaches b.
    EXPECT_EQ(log, (std::vector<std::string>{"a:-", "b:-"}));
    // Asks for the shared centre again, since the old one was purged; the new one has none of the
    // old registrations.
    EXPECT_FALSE(VLNotificationCenter::sharedNotificationCenter()->observerExisted(&a, "Ping"));
}

TEST_F(VLNotificationCenterTest, RemovalByTargetAndName)
{
    center->addObserver(&a, kOnEvent, "One", nullptr);
    center->addObserver(&a, kOnEvent, "Two", nullptr);
    center->addObserver(&b, kOnEvent, "Two", nullptr);
    center->addObserver(&a, kOnEvent, "Three", nullptr);
    center->removeObserver(&b, "One");  // absent: nothing
    center->removeObserver(&a, "Two");
    center->postNotification("Two");
    EXPECT_EQ(log, (std::vector<std::string>{"b:-"}));
    // Only One and Three are left to remove, as Two was taken off above; a repeat finds nothing
    // and returns 0.
    EXPECT_EQ(center->removeAllObservers(&a), 2);
    EXPECT_EQ(center->removeAllObservers(&a), 0);
}

TEST_F(VLNotificationCenterTest, PayloadPassesThroughUntouched)
{
    // A plain C string in the object slot, as the network code posts.
    struct Reader : VLObject {
        // Casts back to what was posted. There is no VLObject behind the pointer, so the centre
        // must hand it on without calling anything on it.
        void onText(VLObject* payload) { text = reinterpret_cast<const char*>(payload); }
        std::string text;
    } reader;
    char message[] = "bytes";
    center->addObserver(&reader, static_cast<SEL_CallFuncO>(&Reader::onText), "Raw", nullptr);
    center->postNotification("Raw", reinterpret_cast<VLObject*>(message));
    EXPECT_EQ(reader.text, "bytes");
}

TEST_F(VLNotificationCenterTest, ScriptObserversGoThroughTheScriptEngine)
{
    center->registerScriptObserver(&a, 9, "Script");
    center->addObserver(&b, kOnEvent, "Native", nullptr);
    EXPECT_EQ(center->getObserverHandlerByName("Script"), 9);
    // 0 means that the observer found has no script handler, while -1 means that the name has no
    // observer.
    EXPECT_EQ(center->getObserverHandlerByName("Native"), 0);
    EXPECT_EQ(center->getObserverHandlerByName("Nobody"), -1);
    EXPECT_EQ(center->getObserverHandlerByName(""), -1);

    center->postNotification("Script");  // no engine: nothing, no crash
    auto* engine = new test::FakeScriptEngine();
    VLScriptEngineManager::sharedManager()->setScriptEngine(engine);
    center->postNotification("Script");
    EXPECT_EQ(engine->calls, (std::vector<std::string>{"notification Script"}));
    // The target only identifies the registration: a script observer's post goes to the engine,
    // and none of the listener's own callbacks run.
    EXPECT_TRUE(log.empty());

    center->unregisterScriptObserver(&a, "Script");
    EXPECT_EQ(center->getObserverHandlerByName("Script"), -1);
    // The manager is shared, so the engine is taken out again to leave later tests without one.
    VLScriptEngineManager::sharedManager()->removeScriptEngine();
}

}  // namespace vela
