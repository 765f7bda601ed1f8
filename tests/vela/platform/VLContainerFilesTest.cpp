/*
 * Writes small files to a temporary folder and reads them back as dictionaries and strings,
 * covering a good plist, text with a zero byte and a missing file. The plain create calls leave
 * their results to the autorelease pool, which is purged after each test, while the thread-safe
 * one hands its result to the caller.
 */
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace vela {

namespace {
class VLContainerFilesTest : public testing::Test {
protected:
    void TearDown() override { VLPoolManager::purgePoolManager(); }

    test::TempDir dir;
};

const char kPlist[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\"><dict>\n"
    "<key>name</key><string>hero</string>\n"
    "<key>frames</key><array><string>a</string><string>b</string></array>\n"
    "</dict></plist>\n";
}  // namespace

TEST_F(VLContainerFilesTest, DictionaryAndStringReadFromFiles)
{
    std::string plist = dir.write("hero.plist", kPlist);
    VLDictionary* dict = VLDictionary::createWithContentsOfFile(plist);
    ASSERT_NE(dict, nullptr);
    EXPECT_STREQ(dict->valueForKey("name")->getCString(), "hero");
    // The cast gives null for any other type, so the assertion below checks the type as well as
    // the presence.
    VLArray* frames = dynamic_cast<VLArray*>(dict->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->count(), 2u);

    VLDictionary* owned = VLDictionary::createWithContentsOfFileThreadSafe(plist);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->retainCount(), 1u);
    // The caller holds the one reference, so it has to release it.
    owned->release();

    // The explicit length of 5 keeps the zero byte in the file; the C string read back ends in
    // front of it.
    std::string text = dir.write("note.txt", std::string("ab\0cd", 5));
    EXPECT_STREQ(VLString::createWithContentsOfFile(text)->getCString(), "ab");
}

TEST_F(VLContainerFilesTest, MissingFilesGiveNull)
{
    const std::string missing = dir.file("missing.plist");
    EXPECT_EQ(VLDictionary::createWithContentsOfFile(missing), nullptr);
    EXPECT_EQ(VLDictionary::createWithContentsOfFileThreadSafe(missing), nullptr);
    EXPECT_EQ(VLString::createWithContentsOfFile(missing), nullptr);
}

}  // namespace vela
