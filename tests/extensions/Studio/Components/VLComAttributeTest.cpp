#include "Components/VLComAttribute.h"

#include "SceneFixtures.h"
#include "ScopedFileUtils.h"

#include "Reader/SceneReader.h"
#include "Reader/StudioLoader.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

using namespace vela;
using namespace vela::extension;

namespace {

class VLComAttributeTest : public testing::Test {
protected:
    void SetUp() override
    {
        VLPoolManager::sharedPoolManager()->push();
        files.resource("data/hero.json", R"({"hp": 10, "speed": 2.5, "brave": true, "title": "knight", "gone": null})");
        attributes = VLComAttribute::create();
    }
    void TearDown() override { VLPoolManager::sharedPoolManager()->pop(); }

    bool readJson(const char* json)
    {
        rapidjson::Document description;
        description.Parse(json);
        SerData data;
        data._jsonDict = &description;
        return attributes->serialize(&data);
    }

    test::ScopedFileUtils files;
    VLComAttribute* attributes = nullptr;
};

}  // namespace

TEST_F(VLComAttributeTest, SetValuesWinOverTheFileAndKeepTheirType)
{
    ASSERT_TRUE(
        readJson(R"({"classname": "VLComAttribute", "fileData": {"path": "data/hero.json", "resourceType": 0}})"));
    EXPECT_STREQ("VLComAttribute", attributes->getName());
    EXPECT_EQ(10, attributes->getInt("hp", 0));
    EXPECT_FLOAT_EQ(2.5f, attributes->getFloat("speed", 0));
    EXPECT_TRUE(attributes->getBool("brave", false));
    EXPECT_STREQ("knight", attributes->getCString("title", nullptr));
    EXPECT_EQ(0, attributes->getInt("gone", 7));  // a null member reads as 0, not the default
    EXPECT_EQ(7, attributes->getInt("missing", 7));

    attributes->setInt("hp", 5);
    EXPECT_EQ(5, attributes->getInt("hp", 0));
    EXPECT_FLOAT_EQ(1.5f, attributes->getFloat("hp", 1.5f));  // no conversion
    char text[] = "rogue";
    attributes->setCString("title", text);
    text[0] = 'v';
    EXPECT_STREQ("rogue", attributes->getCString("title", nullptr));
    attributes->setBool("brave", false);
    attributes->setFloat("speed", 4);
    EXPECT_FALSE(attributes->getBool("brave", true));
    EXPECT_FLOAT_EQ(4.0f, attributes->getFloat("speed", 0));

    // Parsing again replaces the file; set values stay.
    files.resource("data/other.json", R"({"hp": 1, "mana": 3})");
    ASSERT_TRUE(attributes->parse(files.root() + "data/other.json"));
    EXPECT_EQ(5, attributes->getInt("hp", 0));
    EXPECT_EQ(3, attributes->getInt("mana", 0));
    EXPECT_EQ(0, attributes->getInt("gone", 0));
}

TEST_F(VLComAttributeTest, DescriptionsWithoutAReadableFileFail)
{
    files.resource("data/empty.json", "");
    files.resource("data/broken.json", "{\"hp\": ");
    for (const char* json : {
             R"({"classname": "VLComAttribute", "fileData": {"path": "data/hero.json"}})",
             R"({"classname": "VLComAttribute", "fileData": {"path": "data/hero.json", "resourceType": 1}})",
             R"({"fileData": {"path": "data/hero.json", "resourceType": 0}})",
             R"({"classname": "VLComAttribute", "fileData": null})",
             R"({"classname": "VLComAttribute", "fileData": {"resourceType": 0}})",
             R"({"classname": "VLComAttribute", "fileData": {"path": "data/empty.json", "resourceType": 0}})",
             R"({"classname": "VLComAttribute", "fileData": {"path": "data/broken.json", "resourceType": 0}})",
             R"({"classname": "VLComAttribute", "fileData": {"path": "data/none.json", "resourceType": 0}})",
         }) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(readJson(json));
    }
    EXPECT_FALSE(attributes->serialize(nullptr));
}

TEST_F(VLComAttributeTest, TheBinaryFormNamesTheComponentFromItsText)
{
    const std::string scene = test::SceneBinaryLayout::write(R"({"classname": "VLNode", "components": [
        {"classname": "VLComAttribute", "name": "stats",
         "fileData": {"path": "data/hero.json", "resourceType": 0}}]})");
    StudioLoader loader;
    ASSERT_TRUE(loader.ReadStudioBinBuff(scene.data(), scene.size()));
    const scenefiles::Children component = scenefiles::childrenOf(&loader, loader.GetRootStudioNode()).of(15).of(0);
    SerData data;
    data._binNode = component.first;
    data.binChildCount = component.count;
    data._binLoader = &loader;
    ASSERT_TRUE(attributes->serialize(&data));
    EXPECT_STREQ("stats", attributes->getName());
    EXPECT_EQ(10, attributes->getInt("hp", 0));
}
