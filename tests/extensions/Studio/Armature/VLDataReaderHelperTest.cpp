/*
 * Feeds armature files as XML, JSON and binary through the reader and checks the data that reaches
 * the shared manager. Text or packed bytes go in with a config path and a base path; the
 * armatures, animations and textures are then looked up by name. One fixture is loaded in every
 * format and compared field by field, and the other tests take up broken input, defaults and rules
 * that depend on the file's version. Because the manager is shared, its data has to be purged
 * between loads that reuse the same names.
 */
#include "Armature/utils/VLArmatureDataManager.h"
#include "Armature/utils/VLDataReaderHelper.h"

#include "ArmatureFixtures.h"
#include "StudioBinaryWriter.h"

#include <gtest/gtest.h>

using namespace vela::extension;

namespace {

using vela::test::kArmatureJson;
using vela::test::kArmatureXml;

// The format picks both the reader and the file extension, and whatever is neither xml nor json
// goes to the binary reader. The config path is the key under which the manager lists what a file
// added, and the base path is put in front of particle file names.
void load(const std::string& format, const std::string& content)
{
    _DataInfo info;
    info.configFilePath = "armature/hero." + format;
    info.basePath = "armature/";
    if (format == "xml") {
        VLDataReaderHelper::addDataFromCache(content.data(), content.size(), &info);
    } else if (format == "json") {
        VLDataReaderHelper::addDataFromJsonCache(content.data(), content.size(), &info);
    } else {
        VLDataReaderHelper::addDataFromBinaryCache(content.data(), content.size(), &info);
    }
}

// What every format gives, checked field by field; fromXml adds the XML
// closing key frame, and the rest is checked for JSON and binary only.
void expectFixture(bool fromXml)
{
    // A failed ASSERT leaves this function only; the calling test carries on with its next format.
    VLArmatureDataManager* manager = VLArmatureDataManager::sharedArmatureDataManager();
    VLArmatureData* armature = manager->getArmatureData("hero");
    ASSERT_NE(nullptr, armature);
    VLBoneData* body = armature->getBoneData("body");
    VLBoneData* arm = armature->getBoneData("arm");
    ASSERT_TRUE(body && arm);
    EXPECT_EQ(1, body->zOrder);
    EXPECT_EQ(2, arm->zOrder);
    EXPECT_EQ("", body->parentName);
    EXPECT_EQ("body", arm->parentName);
    ASSERT_EQ(1u, body->displayDataList.count());
    // The dynamic_cast checks that the reader built the sprite subclass, which carries the skin
    // data read further down; displayType alone would not show that.
    auto* sprite = dynamic_cast<VLSpriteDisplayData*>(body->getDisplayData(0));
    ASSERT_NE(nullptr, sprite);
    EXPECT_EQ(DISPLAY_SPRITE, sprite->displayType);
    EXPECT_EQ("body.png", sprite->displayName);
    VLDisplayData* nested = arm->getDisplayData(0);
    ASSERT_NE(nullptr, nested);
    EXPECT_EQ(DISPLAY_ARMATURE, nested->displayType);
    EXPECT_EQ("weapon", nested->displayName);

    VLAnimationData* animation = manager->getAnimationData("hero");
    ASSERT_NE(nullptr, animation);
    EXPECT_EQ(std::vector<std::string>{"walk"}, animation->movementNames);
    VLMovementData* walk = animation->getMovement("walk");
    ASSERT_NE(nullptr, walk);
    EXPECT_EQ(3, walk->duration);
    EXPECT_EQ(2, walk->durationTo);
    EXPECT_EQ(3, walk->durationTween);
    EXPECT_FLOAT_EQ(1, walk->scale);
    EXPECT_TRUE(walk->loop);
    EXPECT_EQ(0, walk->tweenEasing);
    VLMovementBoneData* track = walk->getMovementBoneData("body");
    ASSERT_NE(nullptr, track);
    // A bone of the armature need not have a track in every movement, and asking for a missing one
    // gives null.
    EXPECT_EQ(nullptr, walk->getMovementBoneData("arm"));
    EXPECT_FLOAT_EQ(0.25f, track->delay);
    // The XML closing frame sits at index 3, the movement's duration, and repeats the last real
    // frame's values, so the two formats without it end at index 2.
    ASSERT_EQ(fromXml ? 4u : 3u, track->frameList.count());
    VLFrameData* first = track->getFrameData(0);
    VLFrameData* second = track->getFrameData(1);
    VLFrameData* third = track->getFrameData(2);
    EXPECT_EQ(0, first->frameIndex);
    EXPECT_EQ(1, second->frameIndex);
    EXPECT_EQ(2, third->frameIndex);
    EXPECT_EQ("step", first->event);
    EXPECT_EQ("", second->event);
    EXPECT_EQ(-1, first->tweenEasing);
    EXPECT_FLOAT_EQ(1, first->x);
    EXPECT_TRUE(first->tweenFrame);
    EXPECT_EQ(1u, first->blendFunc.src);
    EXPECT_EQ(771u, first->blendFunc.dst);
    EXPECT_FALSE(second->tweenFrame);
    EXPECT_EQ(770u, second->blendFunc.src);
    EXPECT_EQ(1u, second->blendFunc.dst);
    EXPECT_NEAR(0.5, second->skewX, 1e-6);
    EXPECT_EQ(-1, third->displayIndex);
    EXPECT_FLOAT_EQ(5, third->y);
    EXPECT_FALSE(first->useColor);

    VLTextureData* texture = manager->getTextureData("body");
    ASSERT_NE(nullptr, texture);
    EXPECT_FLOAT_EQ(0.25f, texture->pivotX);
    EXPECT_FLOAT_EQ(0.75f, texture->pivotY);
    ASSERT_EQ(1u, texture->contourDataList.count());
    vela::VLArray& vertices = texture->getContourData(0)->vertexList;
    ASSERT_EQ(3u, vertices.count());
    // Compared position by position, so the order of the vertices counts as well as their values.
    const float expected[3][2] = {{10, 10}, {10, 0}, {0, 0}};
    for (unsigned int i = 0; i < 3; ++i) {
        auto* vertex = static_cast<VLContourVertex2*>(vertices.objectAtIndex(i));
        EXPECT_FLOAT_EQ(expected[i][0], vertex->x);
        EXPECT_FLOAT_EQ(expected[i][1], vertex->y);
    }

    if (fromXml) {
        VLFrameData* closing = track->getFrameData(3);
        EXPECT_EQ(3, closing->frameIndex);
        EXPECT_FLOAT_EQ(5, closing->y);
        EXPECT_EQ(-1, closing->displayIndex);
        return;
    }
    EXPECT_FLOAT_EQ(1.1f, armature->dataVersion);
    EXPECT_FLOAT_EQ(1.5f, body->x);
    EXPECT_FLOAT_EQ(2, body->y);
    EXPECT_FLOAT_EQ(0.25f, body->skewY);
    EXPECT_TRUE(body->useColor);
    EXPECT_EQ(200, body->alpha);
    EXPECT_EQ(10, body->red);
    EXPECT_EQ(20, body->green);
    EXPECT_EQ(30, body->blue);
    EXPECT_FALSE(arm->useColor);
    EXPECT_FLOAT_EQ(10, arm->x);
    EXPECT_FLOAT_EQ(3, sprite->skinData.x);
    EXPECT_FLOAT_EQ(4, sprite->skinData.y);
    EXPECT_FLOAT_EQ(2, sprite->skinData.scaleX);
    EXPECT_FLOAT_EQ(0.5f, sprite->skinData.scaleY);
    EXPECT_FLOAT_EQ(0.1f, sprite->skinData.skewX);
    EXPECT_FLOAT_EQ(0.2f, sprite->skinData.skewY);
    ASSERT_EQ(8u, first->easingParams.size());
    EXPECT_FLOAT_EQ(0.1f, first->easingParams[0]);
    EXPECT_FLOAT_EQ(0.8f, first->easingParams[7]);
    EXPECT_TRUE(second->easingParams.empty());
    VLFrameData copy;
    copy.copy(first);  // the count travels with the parameters
    ASSERT_EQ(8u, copy.easingParams.size());
    EXPECT_FLOAT_EQ(0.3f, copy.easingParams[2]);
    EXPECT_FLOAT_EQ(64, texture->width);
    EXPECT_FLOAT_EQ(32, texture->height);
}

class VLDataReaderHelperTest : public ::testing::Test {
protected:
    // Runs after failed tests too, so what one test loaded cannot satisfy or upset the next.
    void TearDown() override { VLArmatureDataManager::purge(); }
};

}  // namespace

TEST_F(VLDataReaderHelperTest, XmlJsonAndBinaryStoredOrCompressedLoadTheSameData)
{
    rapidjson::Document document;
    document.Parse(kArmatureJson);
    ASSERT_FALSE(document.HasParseError());
    // The two binary entries hold the same document, once stored and once compressed.
    const std::pair<std::string, std::string> files[] = {
        {"xml", kArmatureXml},
        {"json", kArmatureJson},
        {"csb", vela::test::StudioBinaryWriter().write(document, false)},
        {"csb", vela::test::StudioBinaryWriter().write(document, true)},
    };
    for (const auto& file : files) {
        // Both binary files have the same extension, so the size is added to tell them apart in a
        // failure message.
        SCOPED_TRACE(file.first + std::to_string(file.second.size()));
        load(file.first, file.second);
        expectFixture(file.first == "xml");
        // All the files define the same names. Without this purge a format that loaded nothing
        // could still pass on the data of the one before.
        VLArmatureDataManager::purge();
    }
}

TEST_F(VLDataReaderHelperTest, BadFilesAddNothing)
{
    // In turn: no text at all, a root that is not an object, a member that is not an array, and an
    // armature without a name.
    for (const char* text : {"", "[1, 2]", "{\"armature_data\": 5}", "{\"armature_data\": [{\"version\": 1}]}"}) {
        load("json", text);
    }
    load("csb", "not a container");
    // Not even an entry for the config path may remain.
    EXPECT_TRUE(VLArmatureDataManager::sharedArmatureDataManager()->getRelativeDatas().empty());
}

TEST_F(VLDataReaderHelperTest, XmlSkipsIncompleteElementsAndFillsDefaults)
{
    // What is dropped: the armature, bone and movement without names, the animation "ghost" that
    // has no armature, and the track "nobody" that has no bone. The second "body" track must not
    // replace or extend the first.
    load("xml", R"(<skeleton version="1.0">
  <armatures>
    <armature><b name="lost"/></armature>
    <armature name="hero"><b name="body"/><b z="3"/><b name="arm" parent="body"/></armature>
  </armatures>
  <animations>
    <animation name="ghost"><mov name="walk"/></animation>
    <animation name="hero">
      <mov dr="3"/>
      <mov name="walk" twE="NaN">
        <b name="nobody"><f dr="1"/></b>
        <b name="body" dl="0.5"><f dr="3" kX="170" twE="2"/><f dr="2" kX="-170"/><f dr="4"/></b>
        <b name="body"><f dr="9"/></b>
        <b name="arm"/>
      </mov>
    </animation>
  </animations>
  <TextureAtlas>
    <SubTexture name="flat" width="0" height="0" pX="3" pY="4"/>
    <SubTexture name="partial" width="64" height="64" pX="32" pY="16">
      <con/>
    </SubTexture>
  </TextureAtlas>
</skeleton>)");
    // A file without a root element is ignored, and the data from the load before it stays, as the
    // checks below show.
    load("xml", "<!-- no root element -->");
    VLArmatureDataManager* manager = VLArmatureDataManager::sharedArmatureDataManager();
    VLArmatureData* hero = manager->getArmatureData("hero");
    ASSERT_NE(nullptr, hero);
    EXPECT_EQ(2u, hero->boneDataDictionary.count());
    EXPECT_EQ(nullptr, manager->getAnimationData("ghost"));
    VLAnimationData* animation = manager->getAnimationData("hero");
    ASSERT_NE(nullptr, animation);
    EXPECT_EQ(std::vector<std::string>{"walk"}, animation->movementNames);
    VLMovementData* walk = animation->getMovement("walk");
    // An easing of "NaN" is read as 0.
    EXPECT_EQ(0, walk->tweenEasing);
    EXPECT_EQ(nullptr, walk->getMovementBoneData("nobody"));
    VLMovementBoneData* body = walk->getMovementBoneData("body");
    ASSERT_NE(nullptr, body);
    // The delay is not stored as written: dl="0.5" arrives as -0.5.
    EXPECT_FLOAT_EQ(-0.5f, body->delay);
    EXPECT_FLOAT_EQ(9, body->duration);
    ASSERT_EQ(4u, body->frameList.count());
    // Each frame starts where the durations before it end: 0, then 3, then 3 + 2 = 5. The closing
    // frame sits at the full length, 3 + 2 + 4 = 9. The duplicate track would have given just two
    // frames, at 0 and 9.
    const int indices[] = {0, 3, 5, 9};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(indices[i], body->getFrameData(i)->frameIndex);
    }
    // The frame's easing is shifted by one on reading, from 2 in the file to 3.
    EXPECT_EQ(3, body->getFrameData(0)->tweenEasing);
    // 340 degrees apart become 20: the earlier frame turns back a whole turn.
    EXPECT_NEAR((170.0 - 360.0) * 3.141592653589793 / 180, body->getFrameData(0)->skewX, 1e-5);
    // A movement bone without frames keeps no closing frame.
    ASSERT_NE(nullptr, walk->getMovementBoneData("arm"));
    EXPECT_EQ(0u, walk->getMovementBoneData("arm")->frameList.count());

    // A size of zero cannot be divided by, so the pivot falls back to the middle whatever pX and
    // pY say.
    EXPECT_FLOAT_EQ(0.5f, manager->getTextureData("flat")->pivotX);
    EXPECT_FLOAT_EQ(0.5f, manager->getTextureData("flat")->pivotY);
    // With a size, pivots become fractions and y is flipped: 32 / 64 = 0.5 and (64 - 16) / 64 =
    // 0.75. The empty contour beside them does no harm.
    EXPECT_FLOAT_EQ(0.5f, manager->getTextureData("partial")->pivotX);
    EXPECT_FLOAT_EQ(0.75f, manager->getTextureData("partial")->pivotY);
}

TEST_F(VLDataReaderHelperTest, XmlColourTransformsDefaultToOffsetZeroAndFullMultiplier)
{
    load("xml", R"(<skeleton><armatures><armature name="a"><b name="b"/></armature></armatures>
<animations><animation name="a"><mov name="m"><b name="b">
  <f dr="1"><colorTransform a="0" r="0" g="0" b="0" aM="50" rM="100" gM="100" bM="100"/></f>
  <f dr="1"><colorTransform aM="0" r="-20"/></f>
  <f dr="1"/>
</b></mov></animation></animations></skeleton>)");
    VLMovementBoneData* track = VLArmatureDataManager::sharedArmatureDataManager()
                                    ->getAnimationData("a")
                                    ->getMovement("m")
                                    ->getMovementBoneData("b");
    ASSERT_NE(nullptr, track);
    VLFrameData* full = track->getFrameData(0);
    EXPECT_TRUE(full->useColor);
    // A multiplier is a percentage scaled by 2.55 and cut to a whole number, so 50 gives 127.5 and
    // then 127.
    EXPECT_EQ(127, full->alpha);
    EXPECT_EQ(254, full->red);  // 100 x 2.55 lies just below 255
    VLFrameData* partial = track->getFrameData(1);
    EXPECT_EQ(0, partial->alpha);
    // The offset is added before the fraction is cut off: just under 255, minus 20, is just under
    // 235 and becomes 234.
    EXPECT_EQ(234, partial->red);
    EXPECT_EQ(254, partial->green);  // the same as an explicit multiplier of 100
    VLFrameData* none = track->getFrameData(2);
    EXPECT_FALSE(none->useColor);
    // Without a colorTransform nothing is calculated, so alpha keeps its default of 255 and not
    // the 254 that a full multiplier gives.
    EXPECT_EQ(255, none->alpha);
}

TEST_F(VLDataReaderHelperTest, OldJsonAndBinaryFilesCountDurationsUnwrapRotationsAndCloseEachTimeline)
{
    // At version 0.2 the frame times come from the durations, so "fi": 10 must be ignored: the
    // frames start at 0 and 2, and a closing frame follows at 2 + 3 = 5.
    const char* old = R"({"armature_data": [{"__type": "a", "version": 0.2, "name": "old", "bone_data": []}],
      "animation_data": [{"name": "old", "mov_data": [{"name": "m", "mov_bone_data": [{"name": "b", "frame_data": [
        {"dr": 2, "fi": 10, "kX": 3.0}, {"dr": 3, "kX": -3.0}]}]}]}]})";
    rapidjson::Document document;
    document.Parse(old);
    for (const std::string format : {"json", "csb"}) {
        SCOPED_TRACE(format);
        load(format, format == "json" ? std::string(old) : vela::test::StudioBinaryWriter().write(document, false));
        VLMovementBoneData* track = VLArmatureDataManager::sharedArmatureDataManager()
                                        ->getAnimationData("old")
                                        ->getMovement("m")
                                        ->getMovementBoneData("b");
        ASSERT_EQ(3u, track->frameList.count());
        EXPECT_EQ(0, track->getFrameData(0)->frameIndex);
        EXPECT_EQ(2, track->getFrameData(1)->frameIndex);
        EXPECT_EQ(5, track->getFrameData(2)->frameIndex);
        // 3.0 and -3.0 lie 6 radians apart, more than half a turn, so the earlier one loses a
        // whole turn and becomes about -3.28. The tween then covers only about 0.28.
        EXPECT_NEAR(3.0 - 2 * 3.141592653589793, track->getFrameData(0)->skewX, 1e-6);
        EXPECT_FLOAT_EQ(-3.0f, track->getFrameData(1)->skewX);
        VLArmatureDataManager::purge();
    }
}

TEST_F(VLDataReaderHelperTest, BinaryDisplaysAndArmaturesMissingTheirPositionalChildrenKeepTheirDefaults)
{
    rapidjson::Document document;
    // The binary reader finds some values by their position among an object's children. The first
    // display has "kind" where "displayType" is expected and is dropped, while the two after it
    // are still read. The second armature has no name, and the texture gives no pivot.
    document.Parse(R"({"armature_data": [
        {"__type": "a", "version": 1.1, "name": "short", "bone_data": [{"name": "b", "color": {"a": 1, "r": 2},
          "display_data": [{"name": "dropped.png", "kind": 0}, {"name": "kept.png", "displayType": 0},
                           {"name": "kept2.png", "displayType": 0}]}]},
        {"__type": "a", "version": 1.1}],
      "animation_data": [{"name": "short", "mov_data": [{"name": "m", "sc": 2}]}],
      "texture_data": [{"name": "t"}]})");
    load("csb", vela::test::StudioBinaryWriter().write(document, false));
    VLArmatureDataManager* manager = VLArmatureDataManager::sharedArmatureDataManager();
    VLBoneData* bone = manager->getArmatureData("short")->getBoneData("b");
    ASSERT_NE(nullptr, bone);
    EXPECT_TRUE(bone->useColor);
    EXPECT_EQ(255, bone->alpha);  // a colour of two channels leaves them
    // The kept displays close up, so "kept.png" moves to index 0, and an index past the end gives
    // null.
    ASSERT_EQ(2u, bone->displayDataList.count());
    EXPECT_EQ("kept.png", bone->getDisplayData(0)->displayName);
    EXPECT_EQ(nullptr, bone->getDisplayData(2));
    EXPECT_FLOAT_EQ(2, manager->getAnimationData("short")->getMovement("m")->scale);
    EXPECT_FLOAT_EQ(0.5f, manager->getTextureData("t")->pivotX);
    EXPECT_EQ(std::vector<std::string>{"short"},
              manager->getRelativeDatas().at("armature/hero.csb").armatures);  // the nameless one is skipped
}

TEST_F(VLDataReaderHelperTest, XmlFramesBecomeRelativeToTheParentFrameActiveAtTheirTime)
{
    // Parent frames cover [0, 5) at x 100 and [5, 10) at x 200; from version
    // 2.0 on positions come from vela_x / vela_y.
    load("xml", R"(<skeleton version="2.0"><armatures><armature name="a">
  <b name="parent"/><b name="child" parent="parent"/></armature></armatures>
<animations><animation name="a"><mov name="m">
  <b name="child"><f vela_x="110" x="999" dr="4"/><f vela_x="110" dr="2"/><f vela_x="110" vela_y="-7" dr="1"/></b>
  <b name="parent"><f vela_x="100" dr="5"/><f vela_x="200" dr="5"/></b>
</mov></animation></animations></skeleton>)");
    VLMovementData* movement =
        VLArmatureDataManager::sharedArmatureDataManager()->getAnimationData("a")->getMovement("m");
    VLMovementBoneData* child = movement->getMovementBoneData("child");
    ASSERT_NE(nullptr, child);
    ASSERT_EQ(4u, child->frameList.count());
    // The child's frames start at 0, 4 and 6. The first two fall under the parent at 100, giving
    // 110 - 100 = 10; the third falls under the parent at 200, giving -90. The x of 999 plays no
    // part.
    EXPECT_NEAR(10, child->getFrameData(0)->x, 1e-4);
    EXPECT_NEAR(10, child->getFrameData(1)->x, 1e-4);
    EXPECT_NEAR(-90, child->getFrameData(2)->x, 1e-4);
    // The y axis is flipped on reading, so -7 becomes 7.
    EXPECT_NEAR(7, child->getFrameData(2)->y, 1e-4);
    // A bone without a parent has nothing to be relative to and keeps its own values.
    EXPECT_FLOAT_EQ(200, movement->getMovementBoneData("parent")->getFrameData(1)->x);
}

TEST_F(VLDataReaderHelperTest, ContentScaleReachesNodesAndSkinsButNotTexturesAndParticlesTakeTheBasePath)
{
    // Version 1.0: the bone's "color" member is not read yet.
    const char* scaled = R"({"content_scale": 0.5, "armature_data": [{"__type": "a", "version": 1.0, "name": "s",
        "bone_data": [{"name": "b", "x": 100, "color": {"a": 10},
          "display_data": [{"name": "b.png", "displayType": 0, "skin_data": [{"x": 8, "y": -6}]},
                           {"name": "fire", "displayType": 2, "plist": "fire.plist"},
                           {"name": "odd", "displayType": 5}]}]}],
      "animation_data": [{"name": "s", "mov_data": [{"name": "m", "dr": 2, "mov_bone_data": [{"name": "b",
        "frame_data": [{"fi": 0, "x": 40, "y": 12}]}]}]}],
      "texture_data": [{"name": "b", "width": 64, "height": 32,
        "contour_data": [{"vertex": [{"x": 10, "y": 20}]}]}]})";
    rapidjson::Document document;
    document.Parse(scaled);
    // Both formats are made from the same text, so one set of checks serves them.
    for (const std::string format : {"json", "csb"}) {
        SCOPED_TRACE(format);
        load(format, format == "json" ? std::string(scaled) : vela::test::StudioBinaryWriter().write(document, false));
        VLArmatureDataManager* manager = VLArmatureDataManager::sharedArmatureDataManager();
        VLBoneData* bone = manager->getArmatureData("s")->getBoneData("b");
        ASSERT_NE(nullptr, bone);
        // Positions are multiplied by the content scale as they are read: 100 * 0.5 = 50 here, and
        // likewise for the skin and the frame below.
        EXPECT_FLOAT_EQ(50, bone->x);
        EXPECT_FALSE(bone->useColor);
        ASSERT_EQ(3u, bone->displayDataList.count());
        auto* sprite = static_cast<VLSpriteDisplayData*>(bone->getDisplayData(0));
        EXPECT_FLOAT_EQ(4, sprite->skinData.x);
        EXPECT_FLOAT_EQ(-3, sprite->skinData.y);
        EXPECT_EQ(DISPLAY_PARTICLE, bone->getDisplayData(1)->displayType);
        // The name comes from "plist" with the base path in front; the display's own name, "fire",
        // is not used.
        EXPECT_EQ("armature/fire.plist", bone->getDisplayData(1)->displayName);
        // A display of an unlisted type still takes its place in the list, with its number kept
        // and its name left empty, so the indices of its neighbours stay as in the file.
        EXPECT_EQ(5, bone->getDisplayData(2)->displayType);
        EXPECT_EQ("", bone->getDisplayData(2)->displayName);

        VLFrameData* frame =
            manager->getAnimationData("s")->getMovement("m")->getMovementBoneData("b")->getFrameData(0);
        EXPECT_FLOAT_EQ(20, frame->x);
        EXPECT_FLOAT_EQ(6, frame->y);

        VLTextureData* texture = manager->getTextureData("b");
        ASSERT_NE(nullptr, texture);
        // Texture size and contour points come through as written, 64 and (10, 20), although the
        // file's scale is 0.5.
        EXPECT_FLOAT_EQ(64, texture->width);
        auto* vertex = static_cast<VLContourVertex2*>(texture->getContourData(0)->vertexList.objectAtIndex(0));
        EXPECT_FLOAT_EQ(10, vertex->x);
        EXPECT_FLOAT_EQ(20, vertex->y);
        VLArmatureDataManager::purge();
    }
}
