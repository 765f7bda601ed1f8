#include "Armature/utils/VLArmatureDataManager.h"
#include "Armature/utils/VLDataReaderHelper.h"

#include "StudioBinaryWriter.h"

#include <gtest/gtest.h>

using namespace vela::extension;

namespace {

// Two bones, a sprite and a nested-armature display, a 3-frame movement with
// an event and easing parameters, and a texture with a contour.
const char* kArmatureJson = R"({
  "content_scale": 1.0,
  "armature_data": [{"__type": "ArmatureData", "version": 1.1, "name": "hero", "bone_data": [
    {"name": "body", "parent": "", "x": 1.5, "y": 2, "z": 1, "kX": 0.25, "kY": 0.25, "cX": 1, "cY": 1,
     "color": {"a": 200, "r": 10, "g": 20, "b": 30},
     "display_data": [{"name": "body.png", "displayType": 0,
                       "skin_data": [{"x": 3, "y": 4, "cX": 2, "cY": 0.5, "kX": 0.1, "kY": 0.2}]}]},
    {"name": "arm", "parent": "body", "x": 10, "y": 0, "z": 2,
     "display_data": [{"name": "weapon", "displayType": 1}]}]}],
  "animation_data": [{"name": "hero", "mov_data": [
    {"name": "walk", "dr": 3, "to": 2, "drTW": 3, "lp": true, "twE": 0,
     "mov_bone_data": [{"name": "body", "dl": 0.25, "frame_data": [
       {"fi": 0, "dI": 0, "twE": -1, "twEP": [0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8], "x": 1, "evt": "step"},
       {"fi": 1, "dI": 0, "bd_src": 770, "bd_dst": 1, "tweenFrame": false, "kX": 0.5},
       {"fi": 2, "dI": -1, "y": 5}]}]}]}],
  "texture_data": [{"name": "body", "width": 64, "height": 32, "pX": 0.25, "pY": 0.75,
                    "contour_data": [{"vertex": [{"x": 0, "y": 0}, {"x": 10, "y": 0}, {"x": 10, "y": 10}]}]}]
})";

// The same armature as XML: frames in degrees with y downwards, pivots in
// pixels, contour vertices in stored order; no skins, bone transforms or
// easing parameters.
const char* kArmatureXml = R"(<skeleton name="hero" version="1.0">
  <armatures>
    <armature name="hero">
      <b name="body" z="1"><d name="body.png" isArmature="0"/></b>
      <b name="arm" parent="body" z="2"><d name="weapon" isArmature="1"/></b>
    </armature>
  </armatures>
  <animations>
    <animation name="hero">
      <mov name="walk" dr="3" to="2" drTW="3" lp="1" twE="0">
        <b name="body" sc="1" dl="1.25">
          <f x="1" y="0" dr="1" dI="0" twE="-1" evt="step"/>
          <f kX="28.64788975654116" dr="1" dI="0" bd="8" tweenFrame="false"/>
          <f y="-5" dr="1" dI="-1"/>
        </b>
      </mov>
    </animation>
  </animations>
  <TextureAtlas>
    <SubTexture name="body" width="64" height="32" pX="16" pY="8">
      <con><con_vt x="10" y="-10"/><con_vt x="10" y="0"/><con_vt x="0" y="0"/></con>
    </SubTexture>
  </TextureAtlas>
</skeleton>)";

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
    EXPECT_EQ(nullptr, walk->getMovementBoneData("arm"));
    EXPECT_FLOAT_EQ(0.25f, track->delay);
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
    ASSERT_EQ(8, first->easingParamCount);
    EXPECT_FLOAT_EQ(0.1f, first->easingParams[0]);
    EXPECT_FLOAT_EQ(0.8f, first->easingParams[7]);
    EXPECT_EQ(0, second->easingParamCount);
    VLFrameData copy;
    copy.copy(first);  // the count travels with the parameters
    ASSERT_EQ(8, copy.easingParamCount);
    EXPECT_FLOAT_EQ(0.3f, copy.easingParams[2]);
    EXPECT_FLOAT_EQ(64, texture->width);
    EXPECT_FLOAT_EQ(32, texture->height);
}

class VLDataReaderHelperTest : public ::testing::Test {
protected:
    void TearDown() override { VLArmatureDataManager::purge(); }
};

}  // namespace

TEST_F(VLDataReaderHelperTest, XmlJsonAndBinaryStoredOrCompressedLoadTheSameData)
{
    rapidjson::Document document;
    document.Parse(kArmatureJson);
    ASSERT_FALSE(document.HasParseError());
    const std::pair<std::string, std::string> files[] = {
        {"xml", kArmatureXml},
        {"json", kArmatureJson},
        {"csb", vela::test::StudioBinaryWriter().write(document, false)},
        {"csb", vela::test::StudioBinaryWriter().write(document, true)},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.first + std::to_string(file.second.size()));
        load(file.first, file.second);
        expectFixture(file.first == "xml");
        VLArmatureDataManager::purge();
    }
}

TEST_F(VLDataReaderHelperTest, BadFilesAddNothing)
{
    for (const char* text : {"", "[1, 2]", "{\"armature_data\": 5}", "{\"armature_data\": [{\"version\": 1}]}"}) {
        load("json", text);
    }
    load("csb", "not a container");
    EXPECT_TRUE(VLArmatureDataManager::sharedArmatureDataManager()->getRelativeDatas().empty());
}
