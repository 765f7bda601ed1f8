/*
 * Covers the life of a VLObject: ids and reference counts, autorelease pools, the helpers that
 * swap or empty a retained slot, and the notice a dying object gives the script engine. LifeProbe
 * makes deaths visible by raising a counter and, where given, running a callback during
 * destruction. The tests drive the pools by hand with push and pop, so the order of those calls
 * decides when an object dies.
 */
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLObject.h"

#include "FakeScriptEngine.h"
#include "LifeProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace vela {

using test::FakeScriptEngine;
using test::LifeProbe;

namespace {
// Every test starts and ends with a fresh pool manager.
class VLObjectTest : public testing::Test {
protected:
    void SetUp() override { VLPoolManager::purgePoolManager(); }
    void TearDown() override { VLPoolManager::purgePoolManager(); }

    VLPoolManager* pools() { return VLPoolManager::sharedPoolManager(); }
    int destroyed = 0;
};
}  // namespace

TEST_F(VLObjectTest, NewObjectHasOneReferenceAndTheNextId)
{
    VLObject* first = new VLObject();
    VLObject* second = new VLObject();
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_TRUE(first->isSingleReference());
    // Ids are handed out in sequence, so this holds only while no other object is created between
    // the two.
    EXPECT_EQ(second->uniqueId, first->uniqueId + 1);
    // The base class doesn't support copying and answers null.
    EXPECT_EQ(first->copy(), nullptr);
    first->retain();
    EXPECT_FALSE(first->isSingleReference());
    first->release();
    first->release();
    second->release();
}

TEST_F(VLObjectTest, IdsStayDistinctWhenObjectsAreMadeOnTwoThreads)
{
    constexpr int kPerThread = 20000;
    std::vector<unsigned int> loaderIds;
    std::vector<unsigned int> mainIds;
    auto make = [](std::vector<unsigned int>& ids) {
        for (int i = 0; i < kPerThread; ++i) {
            VLObject object;
            ids.push_back(object.uniqueId);
        }
    };
    // std::thread copies its arguments, so std::ref is needed for the ids to land in loaderIds.
    std::thread loader(make, std::ref(loaderIds));
    make(mainIds);
    // The join must come before loaderIds is read, as the other thread writes to it until then.
    loader.join();
    std::vector<unsigned int> all(loaderIds);
    all.insert(all.end(), mainIds.begin(), mainIds.end());
    // Sorting puts equal ids side by side, the only place where adjacent_find looks for them.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

TEST_F(VLObjectTest, AutoreleasedObjectDiesAtTheDrainUnlessRetained)
{
    LifeProbe* kept = new LifeProbe(&destroyed);
    LifeProbe* dropped = new LifeProbe(&destroyed);
    kept->autorelease();
    dropped->autorelease();
    // Autorelease takes no reference of its own; it only promises one release at the drain. The
    // extra retain lifts kept to 2, so that release leaves it at 1.
    EXPECT_EQ(dropped->retainCount(), 1u);
    kept->retain();

    pools()->pop();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(VLObjectTest, TwiceAutoreleasedObjectIsReleasedTwice)
{
    LifeProbe* probe = new LifeProbe(&destroyed);
    probe->retain();
    probe->autorelease();
    probe->autorelease();
    // A nested pool drains first and must not touch the outer entries.
    pools()->push();
    pools()->pop();
    // The count of 2 is matched by two entries in the outer pool, so a single drain brings it to
    // zero.
    EXPECT_EQ(probe->retainCount(), 2u);
    pools()->pop();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(VLObjectTest, ObjectReleasedWhileInAPoolTakesItsEntriesOut)
{
    // An entry in the current pool and one in the pool below: both go.
    LifeProbe* probe = new LifeProbe(&destroyed);
    probe->retain();
    probe->autorelease();
    pools()->push();
    probe->autorelease();
    // The two releases use up both references while both pool entries are still waiting, so the
    // destructor has to remove them.
    probe->release();
    probe->release();
    EXPECT_EQ(destroyed, 1);
    // Neither drain may touch the dead object (AddressSanitizer would say).
    pools()->pop();
    pools()->pop();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(VLObjectTest, PopKeepsTheBottomPoolAndRestoresTheOneBelow)
{
    pools()->pop();  // before any pool exists: nothing
    EXPECT_EQ(pools()->getCurrentPool(), nullptr);

    pools()->push();
    VLAutoreleasePool* bottom = pools()->getCurrentPool();
    pools()->push();
    VLAutoreleasePool* middle = pools()->getCurrentPool();
    pools()->push();
    (new LifeProbe(&destroyed))->autorelease();

    pools()->pop();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pools()->getCurrentPool(), middle);
    // Of these two pops, the first returns to the bottom pool and the second merely drains it,
    // since the bottom pool is never removed.
    pools()->pop();
    pools()->pop();
    EXPECT_EQ(pools()->getCurrentPool(), bottom);
    pools()->pop();
    EXPECT_EQ(pools()->getCurrentPool(), bottom);
}

TEST_F(VLObjectTest, ObjectDyingInADrainMayAutoreleaseOthers)
{
    // The callback adds a new object to a pool while that pool is being drained. The total is
    // checked after two pops, so the test leaves open which of them ends the child.
    LifeProbe* parent = new LifeProbe(&destroyed, [this] { (new LifeProbe(&destroyed))->autorelease(); });
    parent->autorelease();
    pools()->pop();
    pools()->pop();
    EXPECT_EQ(destroyed, 2);
}

// A retained slot swapped through the helper: storing the same object again
// keeps it, an object only the old value keeps alive survives the swap, and
// the old value's destructor already finds the new one in the slot.
TEST_F(VLObjectTest, SetRetainedSwapsSafely)
{
    LifeProbe* slot = nullptr;
    auto* first = new LifeProbe(&destroyed);
    vlSetRetained(slot, first);
    first->release();
    // The slot holds the only reference here, so releasing the old value before retaining the new
    // one would destroy the object being stored.
    vlSetRetained(slot, first);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(first->retainCount(), 1u);

    auto* inner = new LifeProbe(&destroyed);
    LifeProbe* seenWhileDying = nullptr;
    // The outer probe acts as owner of inner's single reference and gives it up when it dies.
    auto* outer = new LifeProbe(&destroyed, [&] {
        seenWhileDying = slot;
        inner->release();
    });
    vlSetRetained(slot, outer);
    outer->release();
    EXPECT_EQ(destroyed, 1) << "the slot was the first object's only owner";
    // The order inside the helper matters: inner is retained to 2, put in the slot, and only then
    // is outer released, whose callback brings inner back to 1.
    vlSetRetained(slot, inner);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(seenWhileDying, inner);
    EXPECT_EQ(slot, inner);
    EXPECT_EQ(inner->retainCount(), 1u);
    vlReleaseNull(slot);
}

TEST_F(VLObjectTest, ReleaseNullEmptiesTheSlotBeforeTheObjectDies)
{
    LifeProbe* slot = nullptr;
    // An empty slot is accepted and stays empty.
    vlReleaseNull(slot);
    LifeProbe* seenWhileDying = nullptr;
    slot = new LifeProbe(&destroyed, [&] { seenWhileDying = slot; });
    // Set to a non-null value first, so that finding null at the end proves the callback ran and
    // saw an emptied slot.
    seenWhileDying = slot;
    vlReleaseNull(slot);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(seenWhileDying, nullptr);
}

TEST_F(VLObjectTest, DestructorTellsTheScriptEngineAboutBoundObjects)
{
    // No engine installed: a bound object dies quietly.
    VLObject* orphan = new VLObject();
    orphan->scriptId = 3;
    orphan->release();

    // One engine type and object id, with whether the engine should hear of the object's death.
    struct Case {
        VLScriptType type;
        int scriptId;
        bool told;
    };
    // A Lua engine is told only about objects with a non-zero scriptId; the type that tracks all
    // objects is told even when the id is 0.
    const Case cases[] = {
        {kScriptTypeLua, 5, true},
        {kScriptTypeLua, 0, false},
        {kScriptTypeTracksAllObjects, 0, true},
    };
    for (const Case& c : cases) {
        auto* engine = new FakeScriptEngine(c.type);
        VLScriptEngineManager::sharedManager()->setScriptEngine(engine);
        VLObject* object = new VLObject();
        object->scriptId = c.scriptId;
        object->release();
        // The engine's list is read before removeScriptEngine, after which the test doesn't touch
        // the engine again.
        EXPECT_EQ(engine->removedObjects.size(), c.told ? 1u : 0u) << "type " << c.type << " id " << c.scriptId;
        VLScriptEngineManager::sharedManager()->removeScriptEngine();
    }
}

}  // namespace vela
