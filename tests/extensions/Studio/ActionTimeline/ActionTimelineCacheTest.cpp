/*
 * Loads timeline actions from JSON text or files through the cache and checks what the clones do
 * to a node. The cache keeps one action per name and createAction hands out copies, so a changed
 * file goes unnoticed until its entry is removed. Loaded values become visible by starting a clone
 * on a node whose user object carries action tag 1 and jumping to a frame. The cache is a
 * singleton that teardown destroys, which keeps entries from leaking between tests.
 */
#include "ActionTimeline/ActionTimelineCache.h"

#include "ActionTimeline/ActionTimeline.h"
#include "ActionTimeline/TimelineActionData.h"
#include "ScopedFileUtils.h"
#include "VLDirector.h"
#include "base_nodes/VLNodeRGBA.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::studio::timeline {

namespace {

// One key frame at 0 of the given type and values on action tag 1.
std::string oneFrame(const std::string& frameType, const std::string& values)
{
    // The comma is added just when there are values, as a trailing one would break the JSON. With
    // "value": 3 the frame becomes {"frameIndex": 0, "value": 3}.
    return R"({"action": {"duration": 10, "timelines": [{"frameType": ")" + frameType +
           R"(", "actionTag": 1, "frames": [{"frameIndex": 0)" + (values.empty() ? "" : ", " + values) + "}]}]}}";
}

// Supplies the single target node, tagged 1 like the timelines in the texts. Within a test the
// node keeps what earlier plays did to it.
class ActionTimelineCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        VLDirector::sharedDirector();
        node = VLNodeRGBA::create();
        node->setUserObject(TimelineActionData::create(1));
        node->retain();
    }
    void TearDown() override
    {
        ActionTimelineCache::destroyInstance();
        vlReleaseNull(node);
        VLPoolManager::sharedPoolManager()->pop();
    }

    // The action read from text, cloned, started on the node and at frame 0.
    ActionTimeline* played(const std::string& text)
    {
        ActionTimelineCache* cache = ActionTimelineCache::getInstance();
        // Each call reuses the name "t.json", so the entry of the previous call is dropped before
        // the new text is loaded.
        cache->removeAction("t.json");
        EXPECT_NE(cache->loadAnimationActionWithContent("t.json", text), nullptr);
        ActionTimeline* action = cache->createAction("t.json");
        // Starting binds the timelines to the node by tag; it has to come before the jump, which
        // writes the values.
        action->startWithTarget(node);
        action->gotoFrameAndPause(0);
        return action;
    }

    VLNodeRGBA* node = nullptr;
};

}  // namespace

// The reader's own defaults for missing keys, which differ from the frames'.
TEST_F(ActionTimelineCacheTest, MissingValuesTakeTheReadersDefaults)
{
    played(oneFrame("ScaleFrame", ""));
    EXPECT_FLOAT_EQ(node->getScaleX(), 0);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0);
    played(oneFrame("AnchorFrame", ""));
    EXPECT_TRUE(node->getAnchorPoint().equals(VLPoint(0, 0)));
    // Alpha and blue are missing: alpha reads as 0, which shows as an opacity of 0. Red 256 is cut
    // to a byte, 256 - 256 = 0.
    played(oneFrame("ColorFrame", R"("red": 256, "green": 7)"));
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor().r, 0) << "256 keeps its low 8 bits";
    EXPECT_EQ(node->getColor().g, 7);
    // Made visible first, so that the false below must come from the frame's missing value.
    node->setVisible(true);
    played(oneFrame("VisibleFrame", ""));
    EXPECT_FALSE(node->isVisible());
    played(oneFrame("ZOrderFrame", R"("value": 3)"));
    EXPECT_EQ(node->getZOrder(), 3);
    played(oneFrame("RotationSkewFrame", R"("x": 12, "y": 13)"));
    EXPECT_FLOAT_EQ(node->getRotationX(), 12);
    EXPECT_FLOAT_EQ(node->getRotationY(), 13);

    // A text without an "action" object still gives an action, with duration 0 and normal speed.
    ActionTimeline* empty = played(R"({"other": 1})");
    EXPECT_EQ(empty->getDuration(), 0);
    EXPECT_FLOAT_EQ(empty->getTimeSpeed(), 1);
}

TEST_F(ActionTimelineCacheTest, FramesWithoutTweenOrIndexAreHeldAtZero)
{
    // The first key lacks an index and so lies at 0. The second timeline has no frame type and the
    // third an unknown one; if either were played, x would become 99.
    ActionTimeline* action = played(R"({"action": {"duration": 20, "speed": 0.5, "timelines": [
        {"frameType": "PositionFrame", "actionTag": 1, "frames": [{"x": 10}, {"frameIndex": 10, "x": 110}]},
        {"actionTag": 1, "frames": [{"x": 99}]},
        {"frameType": "NoSuchFrame", "actionTag": 1, "frames": [{"x": 99}]},
        {"frameType": "RotationFrame", "actionTag": 1, "frames": [{"rotation": 5, "tween": true},
                                                                 {"frameIndex": 10, "rotation": 25}]}]}})");
    EXPECT_FLOAT_EQ(action->getTimeSpeed(), 0.5f);
    // Halfway between the keys at 0 and 10: the tweened rotation is 5 + 20 * 0.5 = 15, while x
    // stays at its first key.
    action->gotoFrameAndPause(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10) << "no tween: held";
    EXPECT_FLOAT_EQ(node->getRotation(), 15) << "tweened";
}

TEST_F(ActionTimelineCacheTest, FileIsReadOnceAndClonedPerCall)
{
    test::ScopedFileUtils files;
    files.resource("ui/a.json", oneFrame("PositionFrame", R"("x": 4)"));
    ActionTimelineCache* cache = ActionTimelineCache::getInstance();
    ActionTimeline* first = cache->createAction("ui/a.json");
    // Changes the text behind the same name between two calls; x 4 or 8 then tells which text an
    // action came from.
    files.resource("ui/a.json", oneFrame("PositionFrame", R"("x": 8)"));
    ActionTimeline* second = cache->createAction("ui/a.json");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    second->startWithTarget(node);
    second->gotoFrameAndPause(0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 4) << "the cached action, not the changed file";

    // With the entry gone the next call has to read the file again.
    cache->removeAction("ui/a.json");
    ActionTimeline* third = cache->createAction("ui/a.json");
    third->startWithTarget(node);
    third->gotoFrameAndPause(0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 8);
}

TEST_F(ActionTimelineCacheTest, UnreadableTextGivesNullAndCachesNothing)
{
    test::ScopedFileUtils files;
    files.resource("empty.json", "");
    // Cut off before its closing braces, so it does not parse.
    files.resource("bad.json", R"({"action": {"duration": 3)");
    ActionTimelineCache* cache = ActionTimelineCache::getInstance();
    for (const char* name : {"missing.json", "empty.json", "bad.json"}) {
        EXPECT_EQ(cache->createAction(name), nullptr) << name;
    }
    // Valid JSON, but a list where an object is needed, counts as unreadable too.
    EXPECT_EQ(cache->loadAnimationActionWithContent("list.json", "[1, 2]"), nullptr);
    // The same name now has good text. Had the failure been cached, this call would give null
    // again.
    files.resource("bad.json", oneFrame("PositionFrame", ""));
    EXPECT_NE(cache->createAction("bad.json"), nullptr) << "nothing was cached for the bad text";
    // Timeline entries of the wrong kind, such as a number, a null or frames that are no list, do
    // not stop the action from loading.
    EXPECT_NE(cache->loadAnimationActionWithContent("x.json", R"({"action": {"timelines": [5, null, {"frames": 3}]}})"),
              nullptr);
}

}  // namespace vela::studio::timeline
