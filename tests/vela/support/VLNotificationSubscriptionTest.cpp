#include "support/VLNotificationSubscription.h"

#include "cocoa/VLAutoreleasePool.h"
#include "support/VLNotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vela {
namespace {

class VLNotificationSubscriptionTest : public testing::Test {
protected:
    void TearDown() override
    {
        VLNotificationCenter::purgeNotificationCenter();
        VLPoolManager::purgePoolManager();
    }
    // A subscription to "Ping" that logs its tag.
    std::unique_ptr<VLNotificationSubscription> logging(const std::string& tag)
    {
        return std::make_unique<VLNotificationSubscription>("Ping", [this, tag](VLObject*) { log.push_back(tag); });
    }
    void ping() { VLNotificationCenter::sharedNotificationCenter()->postNotification("Ping"); }

    std::vector<std::string> log;
};

// Alongside the centre's own observers, in registration order, until each goes.
TEST_F(VLNotificationSubscriptionTest, ObservesWhileItLivesAndNotAfterItGoesIsCancelledOrIsMovedFrom)
{
    struct Target : VLObject {
        void onPing(VLObject*) { log->push_back("target"); }
        std::vector<std::string>* log;
    } target;
    target.log = &log;
    VLObject payload;
    VLObject* received = nullptr;
    auto first = logging("first");
    VLNotificationCenter::sharedNotificationCenter()->addObserver(&target, VL_CALLFUNCO_SELECTOR(Target::onPing),
                                                                  "Ping", nullptr);
    VLNotificationSubscription second("Ping", [&](VLObject* object) {
        log.push_back("second");
        received = object;
    });
    VLNotificationCenter::sharedNotificationCenter()->postNotification("Ping", &payload);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "target", "second"}));
    EXPECT_EQ(received, &payload);

    log.clear();
    first.reset();
    VLNotificationSubscription moved(std::move(second));
    EXPECT_FALSE(second.isActive());
    ping();
    EXPECT_EQ(log, (std::vector<std::string>{"target", "second"}));

    log.clear();
    moved.cancel();
    EXPECT_FALSE(moved.isActive());
    auto third = logging("third");
    *third = VLNotificationSubscription();  // assigned over: stops
    ping();
    EXPECT_EQ(log, (std::vector<std::string>{"target"}));
    VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(&target);

    // Nothing to observe without a name or a handler.
    EXPECT_FALSE(VLNotificationSubscription(nullptr, [](VLObject*) {}).isActive());
    EXPECT_FALSE(VLNotificationSubscription("", [](VLObject*) {}).isActive());
    EXPECT_FALSE(VLNotificationSubscription("Ping", nullptr).isActive());
}

// Under the address checks, a handler running on a freed subscription would fail here.
TEST_F(VLNotificationSubscriptionTest, HandlersMayEndTheirOwnOrOtherSubscriptionsOrAddOnesDuringAPost)
{
    std::unique_ptr<VLNotificationSubscription> earlier = logging("earlier");
    std::unique_ptr<VLNotificationSubscription> self;
    std::unique_ptr<VLNotificationSubscription> later;
    std::unique_ptr<VLNotificationSubscription> added;
    self = std::make_unique<VLNotificationSubscription>("Ping", [&](VLObject*) {
        log.push_back("self");
        added = logging("added");  // waits for the next post
        later.reset();             // not called by this post
        earlier.reset();           // called already
        self.reset();              // the running handler goes with it
        log.push_back("self done");
    });
    later = logging("later");
    ping();
    EXPECT_EQ(log, (std::vector<std::string>{"earlier", "self", "self done"}));
    EXPECT_EQ(self, nullptr);

    log.clear();
    ping();
    EXPECT_EQ(log, (std::vector<std::string>{"added"}));
}

TEST_F(VLNotificationSubscriptionTest, NestedPostsReachTheSubscriptionOncePerPost)
{
    int depth = 0;
    VLNotificationSubscription nested("Ping", [&](VLObject*) {
        log.push_back("ping " + std::to_string(depth));
        if (depth++ == 0) {
            ping();
        }
    });
    ping();
    EXPECT_EQ(log, (std::vector<std::string>{"ping 0", "ping 1"}));
}

// A purge ends the subscriptions made on the purged centre: they say so, hear
// nothing from the new centre and end safely (the sanitizers watch); those
// made after it observe the new one. A purge from a handler lets the post
// under way finish first.
TEST_F(VLNotificationSubscriptionTest, APurgeEndsTheSubscriptionsOnThePurgedCentre)
{
    auto before = logging("before");
    auto cancelled = logging("cancelled");
    ASSERT_TRUE(before->isActive());
    VLNotificationCenter::purgeNotificationCenter();
    EXPECT_FALSE(before->isActive());
    auto after = logging("after");
    EXPECT_TRUE(after->isActive());
    ping();
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
    cancelled->cancel();
    before.reset();
    cancelled.reset();

    log.clear();
    VLNotificationSubscription purging("Ping", [this](VLObject*) {
        log.push_back("purging");
        VLNotificationCenter::purgeNotificationCenter();
    });
    auto later = logging("later");
    ping();
    EXPECT_EQ(log, (std::vector<std::string>{"after", "purging", "later"}));
    for (const VLNotificationSubscription* ended : {after.get(), &purging, later.get()}) {
        EXPECT_FALSE(ended->isActive());
    }
    log.clear();
    ping();
    EXPECT_TRUE(log.empty());

    // A centre of one's own ends its subscriptions the same way.
    auto* own = new VLNotificationCenter();
    VLNotificationSubscription local(
        "Ping", [this](VLObject*) { log.push_back("local"); }, own);
    own->postNotification("Ping");
    EXPECT_TRUE(local.isActive());
    own->release();
    EXPECT_FALSE(local.isActive());
    EXPECT_EQ(log, (std::vector<std::string>{"local"}));
}

}  // namespace
}  // namespace vela
