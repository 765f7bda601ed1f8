/*
 * Loads language packs from files written by the test and checks the texts that come back with
 * their arguments filled in. Packs are chosen by number: the tests ship traditional Chinese for 2,
 * English for 3 and simplified Chinese for 1. The dictionary is static and shared by all tests, so
 * the fixture empties it before and after each one. An extension pack is loaded after the main
 * pack and merges over it.
 */
#include "manager/LanguageManager.h"

#include "DataFiles.h"

#include <gtest/gtest.h>

#include <string>

using vela::test::DataFiles;

namespace {

// Nine entries, of which six keys survive: the two DUPLICATE entries share one key, and the
// entries with a numeric key or no key are dropped.
const char* const kMainPack = R"({"name": "main", "dictionary": [
    {"key": "TWO_NUMBERS", "value": "%d of %d"},
    {"key": "PERCENT", "value": "down %d%%"},
    {"key": "KEPT", "value": "main text"},
    {"key": "REPLACED", "value": "old"},
    {"key": "DUPLICATE", "value": "first"},
    {"key": "DUPLICATE", "value": "last"},
    {"key": 5, "value": "key is no text"},
    {"value": "no key"},
    {"key": "HOSTILE", "value": "%s%s%s%n%d"}
]})";

class LanguageManagerTest : public ::testing::Test {
protected:
    LanguageManagerTest() { LanguageManager::clearForTesting(); }
    ~LanguageManagerTest() override { LanguageManager::clearForTesting(); }
    DataFiles data;
};

TEST_F(LanguageManagerTest, MainPackTranslatesAndExtensionPackReplaces)
{
    data.ship("Language/ChineseTraditional.json", kMainPack);
    data.ship(
        "Language/ChineseTraditionalExtension.json",
        R"({"name": "ext", "dictionary": [{"key": "REPLACED", "value": "new %s"}, {"key": "ADDED", "value": "+"}]})");
    ASSERT_TRUE(LanguageManager::loadLanguagePackage(2));
    EXPECT_EQ(LanguageManager::translate("TWO_NUMBERS", 3, 10), "3 of 10");
    EXPECT_EQ(LanguageManager::translate("PERCENT", 15), "down 15%");
    EXPECT_EQ(LanguageManager::translate("DUPLICATE"), "last");
    // The single argument fills the first %s. The other conversions have no argument left and
    // yield no text, and %n must not write through memory.
    EXPECT_EQ(LanguageManager::translate("HOSTILE", "a"), "a") << "missing arguments and %n give nothing";
    EXPECT_EQ(LanguageManager::translate("MISSING", 1), "");
    EXPECT_EQ(LanguageManager::dictionary().size(), 6u) << "entries without text key and value are skipped";

    ASSERT_TRUE(LanguageManager::loadExtendLanguagePackage(2));
    EXPECT_EQ(LanguageManager::translate("REPLACED", std::string("x")), "new x");
    // KEPT is absent from the extension, so its text shows that loading the extension does not
    // clear the main pack.
    EXPECT_EQ(LanguageManager::translate("KEPT"), "main text");
    EXPECT_EQ(LanguageManager::translate("ADDED"), "+");
}

TEST_F(LanguageManagerTest, FailedLoadsLeaveTheDictionary)
{
    data.ship("Language/English.json", R"({"name": "no dictionary"})");
    data.ship("Language/ChineseSimplified.json", R"({"dictionary": [ broken)");
    EXPECT_TRUE(LanguageManager::loadLanguagePackage(3)) << "no dictionary: loads, adds nothing";
    EXPECT_FALSE(LanguageManager::loadLanguagePackage(1)) << "does not parse";
    EXPECT_FALSE(LanguageManager::loadLanguagePackage(2)) << "missing";
    EXPECT_FALSE(LanguageManager::loadLanguagePackage(0));
    EXPECT_FALSE(LanguageManager::loadExtendLanguagePackage(4));
    // The dictionary was empty at the start, so this shows that neither the failed loads nor the
    // pack without a dictionary added an entry.
    EXPECT_TRUE(LanguageManager::dictionary().empty());
}

TEST_F(LanguageManagerTest, LongTextsAreCutAtACharacterBoundary)
{
    // 1,022 ASCII bytes then 3-byte characters: byte 1,023 would split one.
    const std::string han = u8"\u4e2d";
    data.ship("Language/English.json", R"({"dictionary": [{"key": "LONG", "value": "%s%s"}]})");
    ASSERT_TRUE(LanguageManager::loadLanguagePackage(3));
    std::string tail;
    for (int i = 0; i < 300; ++i) {
        tail += han;
    }
    // The result holds at most 1,023 bytes. After 1,022 letters there is room for one byte of a
    // three-byte character, so the cut moves back to 1,022.
    const std::string text = LanguageManager::translate("LONG", std::string(1022, 'a'), tail);
    EXPECT_EQ(text, std::string(1022, 'a')) << "the split character is dropped whole";
    // One-byte characters can be cut anywhere, so here the full 1,023 bytes are used.
    EXPECT_EQ(LanguageManager::translate("LONG", std::string(2000, 'b'), "").size(), 1023u);
}

}  // namespace
