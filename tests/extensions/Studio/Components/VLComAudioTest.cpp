#include "Components/VLComAudio.h"

#include "AudioFixtures.h"
#include "SceneFixtures.h"
#include "ScopedFileUtils.h"

#include "Reader/SceneReader.h"
#include "Reader/StudioLoader.h"
#include "VLDirector.h"
#include "VelaAudio/SimpleAudioEngine.h"
#include "VelaAudio/VASoundEngine.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <list>

using namespace vela;
using namespace vela::extension;

namespace {

// The component on OpenAL's null output, over sound files the test writes.
class VLComAudioTest : public testing::Test {
protected:
    void SetUp() override
    {
        test::useNullAudioOutput();
        VLDirector::sharedDirector();  // nodes need its scheduler
        VLPoolManager::sharedPoolManager()->push();
        test::writeTone(files.root() + "music/town.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 1.0);
        test::writeWav(files.root() + "sound/click.wav");
        audio = VLComAudio::create();
    }
    void TearDown() override
    {
        VelaAudio::SimpleAudioEngine::end();
        VLPoolManager::sharedPoolManager()->pop();
    }

    bool readJson(const std::string& json)
    {
        descriptions.emplace_back();
        descriptions.back().Parse(json.c_str());
        SerData data;
        data._jsonDict = &descriptions.back();
        return audio->serialize(&data);
    }

    // serialize with the binary form of one component description.
    bool readBinary(const std::string& component)
    {
        binaries.push_back(
            test::SceneBinaryLayout::write(R"({"classname": "VLNode", "components": [)" + component + "]}"));
        loaders.emplace_back();
        StudioLoader& loader = loaders.back();
        EXPECT_TRUE(loader.ReadStudioBinBuff(binaries.back().data(), binaries.back().size()));
        const scenefiles::Children entry = scenefiles::childrenOf(&loader, loader.GetRootStudioNode()).of(15).of(0);
        SerData data;
        data._binNode = entry.first;
        data.binChildCount = entry.count;
        data._binLoader = &loader;
        return audio->serialize(&data);
    }

    test::ScopedFileUtils files;
    VLComAudio* audio = nullptr;
    std::list<rapidjson::Document> descriptions;
    std::list<std::string> binaries;
    std::list<StudioLoader> loaders;
};

}  // namespace

TEST_F(VLComAudioTest, BackgroundMusicStartsWhenReadAndStopsWhenTheComponentLeaves)
{
    ASSERT_TRUE(readJson(R"({"classname": "VLBackgroundAudio", "loop": 1,
                             "fileData": {"path": "music/town.ogg", "resourceType": 0}})"));
    EXPECT_STREQ("VLBackgroundAudio", audio->getName());
    EXPECT_TRUE(audio->isLoop());
    EXPECT_EQ(files.root() + "music/town.ogg", audio->getFile());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    VLNode* owner = VLNode::create();
    ASSERT_TRUE(owner->addComponent(audio));
    owner->removeComponent(audio);  // onExit stops, not pauses
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic();  // its own file again
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(VLComAudioTest, AnEffectIsPreloadedAndPlaysOnRequest)
{
    ASSERT_TRUE(readJson(R"({"classname": "VLComAudio", "name": "click", "loop": 1,
                             "fileData": {"path": "sound/click.wav", "resourceType": 0}})"));
    EXPECT_STREQ("click", audio->getName());
    EXPECT_FALSE(audio->isLoop());  // the file's loop flag is not kept for effects
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    const unsigned int voice = audio->playEffect();
    EXPECT_NE(kVAResultSilent, voice);
    EXPECT_NE(kVAResultNoVoice, voice);
    audio->stopEffect(voice);
}

TEST_F(VLComAudioTest, JsonAndBinaryDescriptionsAreCheckedAlike)
{
    const struct {
        const char* component;
        bool json, binary;
    } table[] = {
        {R"({"classname": "VLComAudio", "fileData": {"path": "sound/click.wav"}})", false, false},
        {R"({"classname": "VLComAudio", "fileData": {"path": "sound/click.wav", "resourceType": 1}})", false, false},
        // An empty path loads nothing: false in JSON, true in binary.
        {R"({"classname": "VLComAudio", "fileData": {"path": "", "resourceType": 0}})", false, true},
        {R"({"classname": "VLOther", "fileData": {"path": "sound/click.wav", "resourceType": 0}})", false, true},
        {R"({"classname": "VLComAudio", "fileData": {"path": "sound/click.wav", "resourceType": 0}})", true, true},
        {R"({"classname": "VLBackgroundAudio", "fileData": null})", false, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.component);
        EXPECT_EQ(row.json, readJson(row.component));
        EXPECT_EQ(row.binary, readBinary(row.component));
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    }
    EXPECT_FALSE(audio->serialize(nullptr));
    SerData empty;
    EXPECT_FALSE(audio->serialize(&empty));
}
