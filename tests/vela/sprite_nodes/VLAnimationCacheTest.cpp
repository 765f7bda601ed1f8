/*
 * Checks how animation lists in property-list form become entries of the shared animation cache,
 * for formats 1 and 2 and for a format number that is neither. Each test builds the list's text in
 * memory; the fixture writes it to a temporary directory beside a small sprite sheet and loads it
 * through the shared cache. The list names its sheet by relative path, so loading the list also
 * has to fill the shared sprite frame cache, from which the animations take their pictures.
 * Results are read back by animation name, and pictures are recognised by comparing pointers with
 * that frame cache.
 */
#include "sprite_nodes/VLAnimationCache.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "sprite_nodes/VLAnimation.h"
#include "sprite_nodes/VLSpriteFrame.h"

#include "SpriteTestSupport.h"

namespace vela {
namespace {

using namespace test;

// Animation lists beside a sheet with the frames a, b and c.
class VLAnimationCacheTest : public SpriteGLTest {
protected:
    void SetUp() override
    {
        SpriteGLTest::SetUp();
        dir.write("sheets/abc.png", whitePng(16, 16));
        // The frames sit side by side at x = 0, 4 and 8. The sheet has no frame called "missing",
        // the name the tests use for an unknown picture.
        dir.write("sheets/abc.plist",
                  sheetPlist(rectFrame("a", 0, 0, 4, 4) + rectFrame("b", 4, 0, 4, 4) + rectFrame("c", 8, 0, 4, 4), 1));
    }

    // Writes anim/<name> naming the sheet relative to itself, and loads it.
    VLAnimationCache* load(const std::string& name, int format, const std::string& animations)
    {
        const std::string properties =
            entry("properties", dict(entry("format", "<integer>" + std::to_string(format) + "</integer>") +
                                     entry("spritesheets", array(str("../sheets/abc.plist")))));
        const std::string path =
            dir.write("anim/" + name, plistText(entry("animations", dict(animations)) + properties));
        VLAnimationCache* cache = VLAnimationCache::sharedAnimationCache();
        cache->addAnimationsWithFile(path.c_str());
        return cache;
    }

    // The names of the animation's sprite frames, in order.
    static std::string names(VLAnimation* animation)
    {
        VLSpriteFrameCache* frames = VLSpriteFrameCache::sharedSpriteFrameCache();
        std::string out;
        // A picture that is none of a, b and c adds no letter, so the string alone does not tell
        // how many frames the animation has.
        for (VLObject* object : *animation->getFrames()) {
            VLSpriteFrame* frame = static_cast<VLAnimationFrame*>(object)->getSpriteFrame();
            for (const char* name : {"a", "b", "c"}) {
                if (frame == frames->spriteFrameByName(name)) {
                    out += name;
                }
            }
        }
        return out;
    }

    TempDir dir;
};

TEST_F(VLAnimationCacheTest, VersionOneGivesOneUnitPerFoundFrame)
{
    VLAnimationCache* cache =
        load("v1.plist", 1,
             entry("walk", dict(entry("frames", array(str("a") + str("missing") + str("b") + str("c"))) +
                                entry("delay", "<real>0.1</real>"))) +
                 entry("ghost", dict(entry("frames", array(str("missing"))) + entry("delay", "<real>1</real>"))) +
                 entry("empty", dict(entry("delay", "<real>1</real>"))));
    VLAnimation* walk = cache->animationByName("walk");
    ASSERT_NE(walk, nullptr);
    // Four names are listed and the unknown one is dropped, leaving 3 frames of one unit each: 3
    // units of 0.1 s make 0.3 s. The list has no entry for loops or restoring, so 1 and false are
    // the defaults.
    EXPECT_EQ(walk->getFrames()->count(), 3u);
    EXPECT_EQ(names(walk), "abc");
    EXPECT_FLOAT_EQ(walk->getTotalDelayUnits(), 3);
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.3f);
    EXPECT_EQ(walk->getLoops(), 1u);
    EXPECT_FALSE(walk->getRestoreOriginalFrame());
    // None of its frames known, or no frames at all: not added.
    EXPECT_EQ(cache->animationByName("ghost"), nullptr);
    EXPECT_EQ(cache->animationByName("empty"), nullptr);
}

TEST_F(VLAnimationCacheTest, VersionTwoCarriesUnitsLoopsRestoreAndNotifications)
{
    // Builds one frame of a format 2 list, where a frame is a dictionary instead of a bare name;
    // extra is ready-made text for further keys.
    auto frame = [](const std::string& name, const std::string& units, const std::string& extra = "") {
        return dict(entry("spriteframe", str(name)) + entry("delayUnits", "<real>" + units + "</real>") + extra);
    };
    VLAnimationCache* cache = load(
        "v2.plist", 2,
        entry("attack",
              dict(entry("frames", array(frame("a", "2", entry("notification", dict(entry("hit", str("yes"))))) +
                                         frame("missing", "5") + frame("b", "1"))) +
                   entry("delayPerUnit", "<real>0.05</real>") + entry("restoreOriginalFrame", "<true/>"))) +
            entry("looped", dict(entry("frames", array(frame("a", "1"))) + entry("loops", "<integer>3</integer>"))) +
            entry("lost", dict(entry("frames", array(frame("missing", "1"))))));
    VLAnimation* attack = cache->animationByName("attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(names(attack), "ab");
    // The 5 units of the unknown frame do not count: 2 + 1 = 3 units, and 3 units of 0.05 s make
    // 0.15 s.
    EXPECT_FLOAT_EQ(attack->getTotalDelayUnits(), 3);
    EXPECT_FLOAT_EQ(attack->getDuration(), 0.15f);
    EXPECT_EQ(attack->getLoops(), 1u);
    EXPECT_TRUE(attack->getRestoreOriginalFrame());
    auto* first = static_cast<VLAnimationFrame*>(attack->getFrames()->objectAtIndex(0));
    EXPECT_FLOAT_EQ(first->getDelayUnits(), 2);
    // The frame's "notification" dictionary comes back as its user info.
    ASSERT_NE(first->getUserInfo(), nullptr);
    EXPECT_STREQ(first->getUserInfo()->valueForKey("hit")->getCString(), "yes");

    EXPECT_EQ(cache->animationByName("looped")->getLoops(), 3u);
    // Kept even though none of its frames is known.
    ASSERT_NE(cache->animationByName("lost"), nullptr);
    // Format 1 drops such an animation, as "ghost" shows, so callers of a format 2 list can meet
    // one with an empty frame array.
    EXPECT_EQ(cache->animationByName("lost")->getFrames()->count(), 0u);
}

TEST_F(VLAnimationCacheTest, UnknownFormatLoadsTheSheetsButNoAnimation)
{
    VLAnimationCache* cache =
        load("v9.plist", 9, entry("walk", dict(entry("frames", array(str("a"))) + entry("delay", "<real>1</real>"))));
    EXPECT_EQ(cache->animationByName("walk"), nullptr);
    // No animation names c, so finding it shows that the sheet was loaded although the format was
    // rejected.
    EXPECT_NE(VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("c"), nullptr);

    // An absent file and a null dictionary must both return without adding anything.
    cache->addAnimationsWithFile(dir.file("anim/absent.plist").c_str());
    cache->addAnimationsWithDictionary(nullptr, nullptr);
    EXPECT_EQ(cache->animationByName("walk"), nullptr);
}

}  // namespace
}  // namespace vela
