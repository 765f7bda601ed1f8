#include "battle/view/AnimSprite.h"

#include "GLTestContext.h"
#include "VLDirector.h"
#include "cocoa/VLAutoreleasePool.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTexture2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using vela::VLObject;

// Frames "tower_1.png" to "tower_6.png", one pixel each of one texture.
class AnimSpriteTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.101f;  // a little over the clips' 0.1 s

    void SetUp() override
    {
        ASSERT_TRUE(gl.isValid());
        vela::VLDirector::sharedDirector();
        const std::vector<uint8_t> pixels(6 * 4, 255);
        auto* texture = new vela::VLTexture2D();
        texture->autorelease();
        ASSERT_TRUE(
            texture->initWithData(pixels.data(), vela::kVLTexture2DPixelFormat_RGBA8888, 6, 1, vela::VLSize(6, 1)));
        for (int i = 1; i <= 6; ++i) {
            vela::VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
                vela::VLSpriteFrame::createWithTexture(texture, vela::VLRect(static_cast<float>(i - 1), 0, 1, 1)),
                ("tower_" + std::to_string(i) + ".png").c_str());
        }
    }
    void TearDown() override
    {
        vela::VLSpriteFrameCache::purgeSharedSpriteFrameCache();
        vela::VLPoolManager::sharedPoolManager()->pop();
    }

    // The sprite's frame index after each step, with the owner's calls counted.
    std::vector<int> framesOver(CAnimSprite* sprite, int steps, float step = kStep)
    {
        std::vector<int> frames;
        for (int i = 0; i < steps; ++i) {
            sprite->syncUpdate(step);
            frames.push_back(sprite->getFrameIndex());
        }
        return frames;
    }

    struct Owner : VLObject {
        void onDone(VLObject* clip)
        {
            ++calls;
            EXPECT_NE(dynamic_cast<CAnimInfo*>(clip), nullptr);
            if (then) {
                then();
            }
        }
        int calls = 0;
        std::function<void()> then;
    };

    CAnimSprite* make(Owner* owner)
    {
        return CAnimSprite::create("battle/cities/dynamic/tower.plist", "tower", 6, owner,
                                   owner ? VL_CALLFUNCO_SELECTOR(Owner::onDone) : nullptr);
    }

    vela::test::GLTestContext gl{16, 16};
};

// Frames 0 to 3 at 0.1 s: the last pass ends with the owner's call and the
// last frame kept (unless the clip resets), or, with nobody to call, back
// at the first frame; then the clip stands still.
TEST_F(AnimSpriteTest, AClipPlaysItsPassesAndEndsAsItsFlagsSay)
{
    struct Case {
        const char* name;
        int loop;
        bool reset;
        bool withOwner;
        int steps;
        std::vector<int> frames;
        int calls;
    };
    for (const Case& c : {
             Case{"once, kept", 1, false, true, 6, {1, 2, 3, 3, 3, 3}, 1},
             Case{"once, reset", 1, true, true, 6, {1, 2, 3, 0, 0, 0}, 1},
             Case{"once, nobody told", 1, false, false, 6, {1, 2, 3, 0, 0, 0}, 0},
             Case{"twice", 2, false, true, 9, {1, 2, 3, 0, 1, 2, 3, 3, 3}, 1},
             Case{"never", 0, false, true, 3, {0, 0, 0}, 0},
             Case{"endless", -1, false, true, 9, {1, 2, 3, 0, 1, 2, 3, 0, 1}, 2},
         }) {
        SCOPED_TRACE(c.name);
        Owner owner;
        CAnimSprite* sprite = make(c.withOwner ? &owner : nullptr);
        ASSERT_NE(sprite, nullptr);
        sprite->addAnim("attack", 0, 3, 0.1f, c.loop, c.reset);
        ASSERT_NE(sprite->playAnim("attack", 0), nullptr);
        EXPECT_TRUE(sprite->isFrameDisplayed(sprite->getCurFrame()));
        EXPECT_EQ(framesOver(sprite, c.steps), c.frames);
        EXPECT_EQ(owner.calls, c.calls);
        EXPECT_TRUE(sprite->isFrameDisplayed(sprite->getCurFrame()));
    }
}

TEST_F(AnimSpriteTest, TimeAdvancesSeveralFramesAtOnceAndAnIntervalReplacesTheRate)
{
    CAnimSprite* sprite = make(nullptr);
    sprite->addAnim("run", 0, 5, 0.1f, -1, false);
    sprite->playAnim("run", 0);
    EXPECT_EQ(framesOver(sprite, 1, 0.35f), std::vector<int>{3});
    // The same clip again: from its start, twice as fast (the 0.05 s left over counts).
    sprite->playAnim("run", 0.05f);
    EXPECT_EQ(framesOver(sprite, 2), (std::vector<int>{3, 5}));
    sprite->playAnim("run", 0);
    EXPECT_EQ(framesOver(sprite, 2), (std::vector<int>{1, 2}));
}

TEST_F(AnimSpriteTest, BadNamesFramesAndRatesAreRefusedWithoutHarm)
{
    EXPECT_EQ(CAnimSprite::create("battle/cities/dynamic/tower.plist", "tower", 7, nullptr, nullptr), nullptr);
    CAnimSprite* sprite = make(nullptr);
    sprite->addAnim("run", 0, 3, 0.1f, -1, false);
    sprite->addAnim("backwards", 3, 1, 0.1f, 1, false);
    sprite->addAnim("still", 0, 3, 0, 1, false);
    sprite->addAnim("beyond", 4, 9, 0.1f, 1, false);
    sprite->playAnim("run", 0);
    sprite->syncUpdate(kStep);
    EXPECT_EQ(sprite->playAnim("walk", 0), nullptr);  // unknown: the clip goes on
    EXPECT_EQ(framesOver(sprite, 1), std::vector<int>{2});
    EXPECT_EQ(sprite->playAnim("backwards", 0), nullptr);
    // No interval: standing still rather than spending the time for ever.
    EXPECT_NE(sprite->playAnim("still", 0), nullptr);
    EXPECT_EQ(framesOver(sprite, 2), (std::vector<int>{0, 0}));
    // Past the sheet's six frames nothing is shown in place of a frame.
    EXPECT_NE(sprite->playAnim("beyond", 0), nullptr);
    framesOver(sprite, 3);
    EXPECT_GE(sprite->getFrameIndex(), 6);
    EXPECT_EQ(sprite->getCurFrame(), nullptr);
}

// The owner's call may start another clip or clear the sprite: the step in
// progress stops there.
TEST_F(AnimSpriteTest, TheOwnersCallMayStartAnotherClipOrClearTheSprite)
{
    Owner owner;
    CAnimSprite* sprite = make(&owner);
    sprite->addAnim("attack", 0, 3, 0.1f, 1, false);
    sprite->addAnim("idle", 4, 5, 0.1f, 1, false);
    owner.then = [&owner, sprite] {
        owner.then = nullptr;
        sprite->playAnim("idle", 0);
    };
    sprite->playAnim("attack", 0);
    EXPECT_EQ(framesOver(sprite, 4, 0.45f), (std::vector<int>{4, 5, 5, 5}));
    EXPECT_EQ(owner.calls, 2);  // the attack's end, then the idle clip's own
    EXPECT_EQ(sprite->getCurrentAnim()->getName(), "idle");

    sprite->addAnim("again", 0, 1, 0.1f, 1, false);
    owner.then = [sprite] { sprite->clear(); };
    sprite->playAnim("again", 0);
    framesOver(sprite, 3);
    EXPECT_EQ(owner.calls, 3);
    EXPECT_EQ(sprite->getCurrentAnim(), nullptr);
    EXPECT_EQ(sprite->getCurFrame(), nullptr);
}

}  // namespace
