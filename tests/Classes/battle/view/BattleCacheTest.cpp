/*
 * Checks the pool that battle armatures and avatars are taken from and given back to, along with
 * the update rules of the armatures themselves. A test creates or asks for an object, pushes it
 * back, and judges the result by pointer identity, the held counts, reference counts and the debug
 * probe's counters. The cache and the probe are shared instances that outlive a test, so the cache
 * is cleared after each one and the probe is read only as a difference from an earlier value.
 * Armature names must be registered before they are asked for.
 */
#include "battle/view/BattleCache.h"

#include "FigureFixtures.h"
#include "GLTestContext.h"
#include "VLDirector.h"
#include "battle/BattleControl.h"
#include "battle/include/BattleDebugTest.h"
#include "battle/view/BattleControlAnim.h"
#include "cocoa/VLAutoreleasePool.h"
#include "pb/login.pb.h"
#include "view/avatar/CharacterAvatarCore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BattleCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.isValid());
        vela::VLDirector::sharedDirector();
        // Six names, because the limit on the total is only reached by spreading armatures over
        // several names of at most thirty each.
        for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
            figures_test::registerArmature(name);
        }
    }
    void TearDown() override
    {
        // What a test leaves held would otherwise enter the next test's counts, since the cache is
        // not owned by the fixture.
        cache->clear();
        vela::VLPoolManager::sharedPoolManager()->pop();
    }

    // `count` armatures of the name given back to the cache.
    void push(const char* name, int count)
    {
        // Each round creates a separate armature, so the count is of distinct objects and not of
        // one pushed repeatedly.
        for (int i = 0; i < count; ++i) {
            cache->pushAnim(BattleControlAnim::create(name));
        }
    }

    vela::test::GLTestContext gl{16, 16};
    BattleCache* cache = BattleCache::getInstance();
};

TEST_F(BattleCacheTest, GivesBackThePushedArmatureStoppedAndOffItsParent)
{
    // This name is not among the registered ones, so there is nothing to build from and the answer
    // is null.
    EXPECT_EQ(cache->getAnim("nothing"), nullptr);
    BattleControlAnim* made = cache->getAnim("a");  // none held: a new one
    ASSERT_NE(made, nullptr);
    auto* parent = vela::VLNode::create();
    parent->addChild(made);
    cache->pushAnim(made);
    EXPECT_EQ(made->getParent(), nullptr);
    EXPECT_EQ(cache->heldCount(), 1u);
    EXPECT_EQ(cache->getAnim("a"), made);
    EXPECT_EQ(cache->heldCount(), 0u);
    // The held armature was handed out just above, so a further request builds another instead of
    // sharing one between two users.
    EXPECT_NE(cache->getAnim("a"), made);
}

TEST_F(BattleCacheTest, KeepsThirtyOfANameAndAHundredAndTwentyOneInAll)
{
    push("a", 31);
    EXPECT_EQ(cache->heldCount(), 30u);  // the 31st went
    push("b", 30);
    push("c", 30);
    push("d", 29);
    // 30 + 30 + 30 + 29 = 119: the 31st "a" does not count, and "d" stops one short of its own
    // limit so that the next pushes meet only the limit on the total.
    EXPECT_EQ(cache->heldCount(), 119u);
    push("e", 1);  // 119 held: taken
    push("f", 1);  // 120 held: taken still
    EXPECT_EQ(cache->heldCount(), 121u);
    push("f", 1);  // 121 held: let go, although f holds only one
    EXPECT_EQ(cache->heldCount(), 121u);
    cache->pushAnim(nullptr);
    EXPECT_EQ(cache->heldCount(), 121u);
}

TEST_F(BattleCacheTest, ClearReleasesEveryHeldArmature)
{
    BattleControlAnim* kept = BattleControlAnim::create("a");
    // The test's own reference keeps the armature alive after the clear, when its count is still
    // read.
    kept->retain();
    cache->pushAnim(kept);
    cache->cacheAnims("b", 3);
    EXPECT_EQ(cache->heldCount(), 4u);
    // Draining the pool first takes the pending autoreleases out of the count, so the drop of one
    // measured across clear() is the cache's own reference.
    vela::VLPoolManager::sharedPoolManager()->pop();
    const unsigned int before = kept->retainCount();
    cache->clear();
    EXPECT_EQ(cache->heldCount(), 0u);
    EXPECT_EQ(kept->retainCount(), before - 1);
    kept->release();
}

// Avatars by key: a push without a key keeps nothing; a held one comes back
// as it was, whatever gender is asked; clear lets each held one go once.
TEST_F(BattleCacheTest, AvatarsComeBackByTheirKeyAsTheyWereGiven)
{
    // The probe is a reference and keeps moving; the two copies below fix the starting values that
    // later counts are compared with.
    BattleDebugTest::MemoryCalc& probe = BattleDebugTest::getInstance()->memory[BattleDebugTest::kCacheAvatars];
    const uint32_t made = probe.created;
    const uint32_t dropped = probe.removed;
    pb::AvatarInfo fashion;
    CharacterAvatarCore* boy = cache->getAvatar("c1", pb::BOY, &fashion);
    ASSERT_NE(boy, nullptr);
    EXPECT_EQ(probe.created, made + 1);
    const unsigned int references = boy->retainCount();
    cache->pushAvatar("", boy);
    cache->pushAvatar("c1", nullptr);
    EXPECT_EQ(boy->retainCount(), references);
    EXPECT_EQ(cache->heldAvatarCount(), 0u);

    auto* parent = vela::VLNode::create();
    parent->addChild(boy);
    cache->pushAvatar("c1", boy);
    EXPECT_EQ(boy->getParent(), nullptr);
    EXPECT_NE(cache->getAvatar("c2", pb::BOY, &fashion), boy);
    // The other gender and the null fashion play no part, because a held avatar is returned
    // without being built again.
    EXPECT_EQ(cache->getAvatar("c1", pb::GIRL, nullptr), boy);
    EXPECT_EQ(cache->heldAvatarCount(), 0u);
    // Two built in all, for the first c1 and for c2; the second request for c1 was met from the
    // cache.
    EXPECT_EQ(probe.created, made + 2);

    boy->retain();
    cache->pushAvatar("c1", boy);
    vela::VLPoolManager::sharedPoolManager()->pop();
    const unsigned int held = boy->retainCount();
    cache->clear();
    EXPECT_EQ(boy->retainCount(), held - 1);
    // Only the avatar held at the clear counts as removed; the one made for c2 was never pushed
    // back.
    EXPECT_EQ(probe.removed, dropped + 1);
    boy->release();
}

// The clocks an armature moves on: the frame clock unless asked for the
// logic's, and neither while a skill cast pauses the battle's animations.
TEST_F(BattleCacheTest, AnArmatureMovesOnOneClockAndNotWhilePaused)
{
    for (bool synced : {false, true}) {
        BattleControlAnim* anim = BattleControlAnim::create("a");
        ASSERT_NE(anim, nullptr);
        if (synced) {
            anim->setUseSyncUpdate();
        }
        anim->getAnimation()->play("run1");
        // Each round swaps the roles: with synced false, update() is the armature's own clock and
        // syncUpdate() the other one, and with synced true the reverse.
        auto own = [anim, synced] { synced ? anim->syncUpdate(0.05f) : anim->update(0.05f); };
        auto other = [anim, synced] { synced ? anim->update(0.05f) : anim->syncUpdate(0.05f); };
        auto progress = [anim] { return anim->getAnimation()->getCurrentPercent(); };
        own();  // past the movement's lead-in
        const float start = progress();
        other();
        EXPECT_FLOAT_EQ(progress(), start) << "the other clock moved it, synced " << synced;
        BattleControl::getInstance()->triggerSkillPause();
        own();
        EXPECT_FLOAT_EQ(progress(), start) << "paused, synced " << synced;
        // The pause is set on a shared object, so it must be lifted here or the next round and
        // later tests would start paused.
        BattleControl::getInstance()->triggerSkillContinue();
        own();
        EXPECT_NE(progress(), start) << "synced " << synced;
    }
}

TEST_F(BattleCacheTest, AnArmatureAskedToGoLeavesAtItsFirstLoopOrReturnsToTheCache)
{
    for (bool cached : {false, true}) {
        auto* parent = vela::VLNode::create();
        BattleControlAnim* anim = BattleControlAnim::create("a");
        parent->addChild(anim);
        anim->setPlayCompleteRemove();
        if (cached) {
            anim->setCacheAnim();
            anim->setUseSyncUpdate();
        }
        anim->getAnimation()->play("run1");
        // At most thirty steps of 1/30 s, one second in all; the loop ends as soon as the armature
        // has left its parent.
        for (int i = 0; i < 30 && anim->getParent() != nullptr; ++i) {
            cached ? anim->syncUpdate(1.0f / 30) : anim->update(1.0f / 30);
        }
        EXPECT_EQ(anim->getParent(), nullptr) << "cached " << cached;
        EXPECT_EQ(cache->heldCount(), cached ? 1u : 0u);
    }
    // The next user takes the cached one as if new: on the display clock, staying at its end.
    BattleControlAnim* reused = cache->getAnim("a");
    // The previous user had asked for the logic's clock and for removal at the end; neither
    // request may survive the stay in the cache.
    EXPECT_FALSE(reused->isUseSyncUpdate());
    auto* holder = vela::VLNode::create();
    holder->addChild(reused);
    reused->getAnimation()->play("run1");
    reused->update(1.0f / 30);
    const float start = reused->getAnimation()->getCurrentPercent();
    // The same second that was enough for removal above, now with the parent checked after each
    // step.
    for (int i = 0; i < 30; ++i) {
        reused->update(1.0f / 30);
        EXPECT_EQ(reused->getParent(), holder);
    }
    reused->update(0.01f);
    EXPECT_NE(reused->getAnimation()->getCurrentPercent(), start);

    // Without being asked it stays.
    auto* parent = vela::VLNode::create();
    BattleControlAnim* anim = BattleControlAnim::create("a");
    parent->addChild(anim);
    anim->getAnimation()->play("run1");
    for (int i = 0; i < 30; ++i) {
        anim->update(1.0f / 30);
    }
    EXPECT_EQ(anim->getParent(), parent);
}

TEST_F(BattleCacheTest, TheDebugProbeCountsTheArmaturesItMakesAndLetsGo)
{
    // Taken by value, unlike the reference read at the end; a reference here would make both
    // differences zero.
    const BattleDebugTest::MemoryCalc before = BattleDebugTest::getInstance()->memory[BattleDebugTest::kCacheAnims];
    cache->cacheAnims("a", 31);  // the 31st goes at once
    cache->getAnim("b");
    cache->getAnim("nothing");
    cache->clear();
    const BattleDebugTest::MemoryCalc& now = BattleDebugTest::getInstance()->memory[BattleDebugTest::kCacheAnims];
    // 31 made for "a" and one for "b" give 32, while the unknown name adds nothing. Removed are
    // the surplus 31st and the thirty held at the clear, 31 together; the "b" handed out was never
    // given back and does not count.
    EXPECT_EQ(now.created - before.created, 32u);
    EXPECT_EQ(now.removed - before.removed, 31u);
}

}  // namespace
