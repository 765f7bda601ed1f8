/*
 * Tests a container that holds named components for one owner node and passes life-cycle calls on
 * to them. Recording components write each call into a shared log, so the tests can compare the
 * exact order of enter, update and exit. Reference counts and owner pointers show whether the
 * container let go of what it held. Several cases change the container from inside a callback,
 * because visit() and removeAll() must survive that.
 */
#include "support/component/VLComponentContainer.h"

#include "VLDirector.h"
#include "VLScheduler.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLAutoreleasePool.h"
#include "support/component/VLComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela {

namespace {
// Records its life-cycle calls as "<name> enter|exit|update <dt>".
class RecordingComponent : public VLComponent {
public:
    RecordingComponent(const char* name, std::vector<std::string>* log) : log(log) { setName(name); }

    void onEnter() override { log->push_back(std::string(getName()) + " enter"); }
    void onExit() override { log->push_back(std::string(getName()) + " exit"); }
    // The cast keeps the expected text short: 2.0f is logged as "update 2".
    void update(float dt) override { log->push_back(std::string(getName()) + " update " + std::to_string(int(dt))); }

private:
    // Borrowed from the fixture, not owned.
    std::vector<std::string>* log;
};

VLNode* newNode()
{
    auto* node = new VLNode();
    node->init();
    return node;
}

class VLComponentContainerTest : public testing::Test {
protected:
    // Gives up the references that make() took, then the node's, and purges the pools last so that
    // nothing autoreleased is carried into the next test.
    void TearDown() override
    {
        for (RecordingComponent* component : made) {
            component->release();
        }
        node->release();
        VLPoolManager::purgePoolManager();
    }

    // The fixture keeps the reference from new until TearDown(), so a test can still look at a
    // component after the container has released it.
    RecordingComponent* make(const char* name)
    {
        made.push_back(new RecordingComponent(name, &log));
        return made.back();
    }

    // Declared before the container because members are initialised in this order and the
    // container is built from the node.
    VLNode* node = newNode();
    VLComponentContainer container{node};
    std::vector<std::string> log;
    std::vector<RecordingComponent*> made;
};
}  // namespace

TEST_F(VLComponentContainerTest, AddSetsTheOwnerAndRefusesATakenName)
{
    EXPECT_TRUE(container.isEmpty());
    EXPECT_EQ(container.get("move"), nullptr);
    RecordingComponent* first = make("move");
    RecordingComponent* second = make("move");
    EXPECT_TRUE(container.add(first));
    // The name is taken, so the second component gets no owner and no onEnter, and the first stays
    // in place.
    EXPECT_FALSE(container.add(second));
    EXPECT_EQ(first->getOwner(), node);
    EXPECT_EQ(second->getOwner(), nullptr);
    // One reference is the fixture's, the other the container's.
    EXPECT_EQ(first->retainCount(), 2u);
    EXPECT_EQ(container.get("move"), first);
    EXPECT_EQ(container.get(nullptr), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"move enter"}));
}

TEST_F(VLComponentContainerTest, VisitUpdatesEveryComponentInAddOrder)
{
    RecordingComponent* later = make("b");
    RecordingComponent* earlier = make("a");
    container.add(later);
    container.add(earlier);
    // Being disabled does not keep a component from its update, as the log below shows.
    earlier->setEnabled(false);  // stored only
    log.clear();
    container.visit(2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"b update 2", "a update 2"}));
}

TEST_F(VLComponentContainerTest, VisitSurvivesUpdatesThatRemoveComponents)
{
    // Removes itself (dropping the container's last reference) and the
    // component after it, which then gets no update.
    struct Remover : VLComponent {
        void update(float) override
        {
            container->remove("next");
            // The test has given up its own reference, so this drops the container's last one. The
            // next statement still reads a member of this object, so visit() has to keep it alive
            // until update() returns.
            container->remove(this);
            *updated = true;
        }
        VLComponentContainer* container = nullptr;
        bool* updated = nullptr;
    };
    bool updated = false;
    auto* remover = new Remover();
    remover->setName("remover");
    remover->container = &container;
    remover->updated = &updated;
    container.add(make("first"));
    container.add(remover);
    // From here the container holds the only reference.
    remover->release();
    container.add(make("next"));
    container.add(make("last"));
    log.clear();

    container.visit(1.0f);
    EXPECT_TRUE(updated);
    // "next" was due right after the remover: it logs its exit and no update, and the visit still
    // goes on to "last".
    EXPECT_EQ(log, (std::vector<std::string>{"first update 1", "next exit", "last update 1"}));
    EXPECT_EQ(container.get("remover"), nullptr);
    // made[1] is "next", since the remover was not built by make(). Only the fixture's reference
    // is left.
    EXPECT_EQ(made[1]->retainCount(), 1u);
}

TEST_F(VLComponentContainerTest, RemoveByNameOrByComponent)
{
    EXPECT_FALSE(container.remove("x"));
    RecordingComponent* stranger = make("stranger");
    EXPECT_FALSE(container.remove(stranger));  // no dictionary yet

    RecordingComponent* kept = make("kept");
    RecordingComponent* renamed = make("renamed");
    container.add(kept);
    container.add(renamed);
    log.clear();
    EXPECT_FALSE(container.remove("x"));
    // Once the container has had components, removing one it does not hold reports true, yet
    // nothing is exited and the log stays empty.
    EXPECT_TRUE(container.remove(stranger));
    EXPECT_TRUE(log.empty());

    // Found by its entry even after its name changed.
    renamed->setName("other");
    // The log line reads "other exit" because the component reports its current name, while the
    // container still files it under "renamed".
    EXPECT_TRUE(container.remove(renamed));
    EXPECT_TRUE(container.remove("kept"));
    EXPECT_EQ(log, (std::vector<std::string>{"other exit", "kept exit"}));
    EXPECT_EQ(kept->getOwner(), nullptr);
    EXPECT_EQ(renamed->getOwner(), nullptr);
    EXPECT_EQ(kept->retainCount(), 1u);
    EXPECT_TRUE(container.isEmpty());
}

TEST_F(VLComponentContainerTest, RemoveAllExitsEachComponentOnce)
{
    // The middle component's onExit removes the last one: the walk goes on.
    struct Remover : VLComponent {
        // Runs in the middle of removeAll(), when "first" has exited and "second" is still waiting
        // its turn.
        void onExit() override { container->remove("second"); }
        VLComponentContainer* container = nullptr;
    };
    RecordingComponent* first = make("first");
    RecordingComponent* second = make("second");
    auto* remover = new Remover();
    remover->setName("remover");
    remover->container = &container;
    container.add(first);
    container.add(remover);
    container.add(second);
    remover->release();
    log.clear();

    container.removeAll();
    EXPECT_TRUE(container.isEmpty());
    // "second" is exited by the nested remove() and must not be exited again when the walk reaches
    // its place.
    EXPECT_EQ(log, (std::vector<std::string>{"first exit", "second exit"}));
    EXPECT_EQ(first->getOwner(), nullptr);
    EXPECT_EQ(second->getOwner(), nullptr);
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(second->retainCount(), 1u);
}

TEST(VLComponentContainerOwnerTest, RemoveAllStopsTheOwnersUpdate)
{
    struct CountingNode : VLNode {
        void update(float) override { ++updates; }
        int updates = 0;
    };
    auto* owner = new CountingNode();
    owner->init();
    auto* component = new VLComponent();
    component->setName("c");
    owner->addComponent(component);
    owner->onEnter();  // a node off the stage has its update paused
    owner->scheduleUpdate();
    VLScheduler* scheduler = VLDirector::sharedDirector()->getScheduler();
    scheduler->update(0.1f);
    // Proves that the update really is scheduled; otherwise the unchanged count below would mean
    // nothing.
    ASSERT_EQ(owner->updates, 1);

    // Removing all components also unschedules the owner's own update, so the next tick leaves the
    // count at 1.
    owner->removeAllComponents();
    scheduler->update(0.1f);
    EXPECT_EQ(owner->updates, 1);

    // Balances the onEnter() above before the last references are given up.
    owner->onExit();
    component->release();
    owner->release();
    VLPoolManager::purgePoolManager();
}

}  // namespace vela
