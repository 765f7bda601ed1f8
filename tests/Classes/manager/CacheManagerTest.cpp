/*
 * Checks who owns what in the cache: named armatures made at once or after a background read, the
 * files they depend on, and a bounded pool of list rows. Ownership is observed through retain
 * counts, the shared armature data's list of loaded files, and a counter of destroyed rows. Frames
 * are pumped between steps because autoreleased references only go away at the end of a frame.
 */
#include "manager/CacheManager.h"

#include "ArmatureFixtures.h"
#include "FramePump.h"
#include "RunningSceneTest.h"
#include "ScopedFileUtils.h"

#include "Armature/VLArmature.h"
#include "Armature/utils/VLArmatureDataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

using extension::VLArmatureDataManager;

// The rows destroyed so far; rows outlive a test's body, with the scene.
int freed = 0;

// A row that counts its destruction.
class CountedRow : public ui::Widget {
public:
    ~CountedRow() override { ++freed; }
};

constexpr const char* kHero = "Animation/hero/hero.ExportJson";
constexpr const char* kSpark = "Animation/spark/spark.ExportJson";

class CacheManagerTest : public RunningSceneTest {
protected:
    CacheManagerTest()
    {
        files.resource(kHero, kArmatureJson);
        files.resource(kSpark, kSparkJson);
    }
    ~CacheManagerTest() override
    {
        // The cache goes first, so the armatures it holds are given up before the shared data they
        // were made from is purged.
        CacheManager::destroyInstance();
        VLArmatureDataManager::purge();
    }

    static bool loaded(const char* path)
    {
        return VLArmatureDataManager::sharedArmatureDataManager()->getRelativeDatas().count(path) != 0;
    }

    // Frames until the background load of the name has completed.
    void finishLoad(const std::string& name)
    {
        // A background load needs an unknown number of frames, so this polls; the assertion after
        // it turns a load that never completes into a failure.
        repeatUntil([this] { frames.frame(33334); }, [this, &name] { return !cache->isAimPending(name); });
        ASSERT_FALSE(cache->isAimPending(name));
    }

    ScopedFileUtils files;
    CacheManager* cache = CacheManager::getInstance();
};

TEST_F(CacheManagerTest, ANewEntryOfTheSameNameReleasesTheOldArmatureOnce)
{
    cache->pushAimCache(kHero, "hero");
    frames.frame();  // the creation's autorelease is gone
    VLObject* first = cache->getCacheAim("hero");
    ASSERT_NE(first, nullptr);
    // The test's own reference keeps the pointer valid once the cache lets go. The count is then
    // 2, cache and test, and must fall to exactly 1 when the entry is replaced.
    first->retain();
    EXPECT_EQ(first->retainCount(), 2u);
    cache->pushAimCache(kHero, "hero");
    EXPECT_EQ(first->retainCount(), 1u) << "the cache's one reference, given up once";
    EXPECT_NE(cache->getCacheAim("hero"), first);
    first->release();
    EXPECT_EQ(cache->getCacheAim("nobody"), nullptr);
    cache->pushAimCache(kHero, "nobody");
    EXPECT_EQ(cache->getCacheAim("nobody"), nullptr) << "no such armature: a null entry";
}

// A clean-up while the file is read keeps it: the armature is stored, and with it its file stays loaded.
TEST_F(CacheManagerTest, ABackgroundLoadIsStoredWhenReadAlsoAfterACleanUpMeanwhile)
{
    cache->pushAimCacheAsync(kSpark, "spark");
    EXPECT_TRUE(cache->isAimPending("spark"));
    finishLoad("spark");
    EXPECT_NE(cache->getCacheAim("spark"), nullptr);

    cache->pushAimCacheAsync(kHero, "hero");
    // The second request arrives while the first is still pending for the same name; one stored
    // armature must come out of it.
    cache->pushAimCacheAsync(kHero, "hero");
    cache->removeUnusedCaches();
    finishLoad("hero");
    auto* hero = dynamic_cast<extension::VLArmature*>(cache->getCacheAim("hero"));
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(hero->getArmatureData(), nullptr) << "made from the file read";
    cache->removeUnusedCaches();
    EXPECT_TRUE(loaded(kHero)) << "the stored armature keeps its file";
    EXPECT_TRUE(loaded(kSpark));
}

TEST_F(CacheManagerTest, TheCleanUpUnloadsOnlyFilesNothingButTheDataHolds)
{
    cache->pushAimCache(kSpark, "spark");
    // The file is loaded with no armature made from it, so nothing but the data holds it and the
    // clean-up may unload it.
    VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kHero);
    frames.frame();
    cache->removeUnusedCaches();
    EXPECT_TRUE(loaded(kSpark));
    EXPECT_FALSE(loaded(kHero));

    VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kHero);
    scene->addChild(extension::VLArmature::create("hero"));
    frames.frame();
    cache->removeUnusedCaches();
    EXPECT_TRUE(loaded(kHero)) << "an armature on screen keeps its file";
}

TEST_F(CacheManagerTest, ThePoolKeepsTwentyOneRowsOnceEachAndHandsOutTheLastGivenBack)
{
    RowPool& pool = cache->roleListRows();
    int made = 0;
    // Rows from an earlier run may have been destroyed after its body ended, so the count starts
    // again here.
    freed = 0;
    std::vector<ui::Widget*> cleared;
    pool.setRows(
        [&made] {
            ++made;
            auto* row = new CountedRow();
            row->init();
            row->autorelease();
            return row;
        },
        [&cleared](ui::Widget* row) { cleared.push_back(row); });
    VLNode* list = VLNode::create();
    scene->addChild(list);
    std::vector<ui::Widget*> rows;
    for (int i = 0; i < 25; ++i) {
        rows.push_back(pool.take());
        list->addChild(rows.back());
    }
    EXPECT_EQ(made, 25);
    // No frame has run since the rows were made, so their autorelease references still keep all 25
    // alive. The pool keeps the first 21, and the other four can still be inspected below until
    // the next frame frees them.
    for (ui::Widget* row : rows) {
        pool.giveBack(row);
    }
    // Row 3 is already in the pool and null is no row: neither may change the size or call the
    // clearing function.
    pool.giveBack(rows[3]);
    pool.giveBack(nullptr);
    EXPECT_EQ(pool.size(), RowPool::kCapacity);
    EXPECT_EQ(cleared.size(), 25u) << "a row already kept is not emptied again";
    for (int i = 21; i < 25; ++i) {
        EXPECT_EQ(rows[i]->getParent(), nullptr);
    }
    frames.frame();
    EXPECT_EQ(freed, 4);

    // Row 20 was the last one kept, so it is the first handed out. Hiding it while pooled shows
    // that taking a row makes it visible again.
    rows[20]->setVisible(false);
    ui::Widget* taken = pool.take();
    EXPECT_EQ(taken, rows[20]);
    EXPECT_TRUE(taken->isVisible());
    EXPECT_EQ(taken->getParent(), nullptr);
    EXPECT_EQ(pool.size(), RowPool::kCapacity - 1);
}

}  // namespace
}  // namespace vela::test
