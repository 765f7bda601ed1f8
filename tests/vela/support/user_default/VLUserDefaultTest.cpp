#include "support/user_default/VLUserDefault.h"

#include "ScopedFileUtils.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vela {

namespace {

namespace fs = std::filesystem;

class VLUserDefaultTest : public testing::Test {
protected:
    VLUserDefaultTest() { VLUserDefault::purgeSharedUserDefault(); }
    ~VLUserDefaultTest() override { VLUserDefault::purgeSharedUserDefault(); }

    // Forgets the store as a new launch would, and opens it again.
    VLUserDefault* restart()
    {
        VLUserDefault::purgeSharedUserDefault();
        return VLUserDefault::sharedUserDefault();
    }

    std::string writable(const std::string& name) { return files.utils->getWritablePath() + name; }

    test::ScopedFileUtils files;
};

TEST_F(VLUserDefaultTest, ValuesSurviveARestart)
{
    VLUserDefault* store = VLUserDefault::sharedUserDefault();
    EXPECT_EQ(store->getIntegerForKey("level", 3), 3);
    EXPECT_FALSE(store->getBoolForKey("IsEvaluate"));
    EXPECT_EQ(store->getStringForKey("lastLoginZone"), "");
    EXPECT_EQ(store->getStringForKey("lastLoginZone", "none"), "none");

    store->setIntegerForKey("level", 5);
    store->setBoolForKey("IsEvaluate", true);
    store->setFloatForKey("volume", 0.1f);
    store->setDoubleForKey("ratio", 0.1);
    store->setStringForKey("lastLoginZone", "zone 7");
    EXPECT_EQ(store->getIntegerForKey("level", 3), 5);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(fs::status(VLUserDefault::getSettingsFilePath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    store = restart();
    EXPECT_EQ(store->getIntegerForKey("level", 3), 5);
    EXPECT_TRUE(store->getBoolForKey("IsEvaluate"));
    EXPECT_EQ(store->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(store->getDoubleForKey("ratio"), 0.1);
    EXPECT_EQ(store->getStringForKey("lastLoginZone"), "zone 7");

    store->setIntegerForKey("level", 6);
    store = restart();
    EXPECT_EQ(store->getIntegerForKey("level"), 6) << "purging writes what was not flushed";
}

TEST_F(VLUserDefaultTest, AnyKeyOrValueIsSafe)
{
    const std::string odd[] = {
        "1st",   "two words", "<entry key=\"x\"/>", "a&b;", "quote\"'", "tab\tline\nreturn\r",
        "",      "xml:ns",    "\xe9\x94\xae",       "   ",  "--",
    };
    VLUserDefault* store = VLUserDefault::sharedUserDefault();
    for (const std::string& text : odd) {
        store->setStringForKey(text.c_str(), "value of " + text);
    }
    store->setStringForKey("spaces", "   ");
    store = restart();
    for (const std::string& text : odd) {
        EXPECT_EQ(store->getStringForKey(text.c_str()), "value of " + text) << text;
    }
    EXPECT_EQ(store->getStringForKey("spaces"), "   ");
}

TEST_F(VLUserDefaultTest, KilledWriterLeavesACompleteEarlierState)
{
    VLUserDefault* store = VLUserDefault::sharedUserDefault();
    store->setIntegerForKey("counter", 0);
    store->setIntegerForKey("mirror", 0);
    ASSERT_TRUE(store->flush());
    const std::string padding(64 * 1024, 'p');  // makes each write long enough to be cut

    for (int attempt = 0; attempt < 5; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 1;; ++i) {
                store->setIntegerForKey("counter", i);
                store->setStringForKey("padding", padding + std::to_string(i));
                store->setIntegerForKey("mirror", i);
                store->flush();
            }
        }
        usleep(20000 + attempt * 7000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        store = restart();
        const int counter = store->getIntegerForKey("counter", -1);
        EXPECT_GE(counter, 0);
        EXPECT_EQ(store->getIntegerForKey("mirror", -2), counter) << "attempt " << attempt;
        if (counter > 0) {
            EXPECT_EQ(store->getStringForKey("padding"), padding + std::to_string(counter));
        }
    }
}

// Settings of the older store: one element per key, migrated on first use.
TEST_F(VLUserDefaultTest, OlderStoreIsCarriedOverAndDeleted)
{
    VLUserDefault::sharedUserDefault();
    const std::string old = VLUserDefault::getXMLFilePath();
    EXPECT_EQ(old, writable("UserDefault.xml"));
    files.dir.write("writable/UserDefault.xml",
                    "<?xml version=\"1.0\"?><userDefaultRoot><level>7</level><sound>yes</sound>"
                    "<music>true</music><empty/></userDefaultRoot>");

    VLUserDefault* store = restart();
    EXPECT_EQ(store->getIntegerForKey("level", 0), 7);
    EXPECT_FALSE(store->getBoolForKey("sound", true)) << "only \"true\" is true";
    EXPECT_TRUE(store->getBoolForKey("music"));
    EXPECT_EQ(store->getStringForKey("empty", "default"), "default");
    EXPECT_FALSE(fs::exists(old));
    EXPECT_EQ(restart()->getIntegerForKey("level", 0), 7) << "now held by the new store";
}

TEST_F(VLUserDefaultTest, UnreadableFilesLoseNothing)
{
    VLUserDefault* store = VLUserDefault::sharedUserDefault();
    const std::string settings = VLUserDefault::getSettingsFilePath();
    files.dir.write("writable/settings.xml", "<settings><entry key=\"a\"");
    files.dir.write("writable/UserDefault.xml", "<root><level>7</root>");

    store = restart();
    EXPECT_EQ(store->getIntegerForKey("level", 1), 1);
    EXPECT_TRUE(fs::exists(VLUserDefault::getXMLFilePath())) << "a malformed older file is left alone";
    EXPECT_EQ(test::readFile(settings + ".broken"), "<settings><entry key=\"a\"") << "kept aside";
    store->setIntegerForKey("level", 2);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(restart()->getIntegerForKey("level", 1), 2);
}

TEST_F(VLUserDefaultTest, ValuesReadAsAnotherTypeAreConverted)
{
    VLUserDefault* store = VLUserDefault::sharedUserDefault();
    store->setBoolForKey("flag", true);
    store->setIntegerForKey("count", 3);
    store->setDoubleForKey("big", 1e12);
    store->setStringForKey("text", "12abc");
    store->setStringForKey(nullptr, "ignored");
    EXPECT_EQ(store->getIntegerForKey("flag"), 1);
    EXPECT_TRUE(store->getBoolForKey("count"));
    EXPECT_EQ(store->getDoubleForKey("count"), 3.0);
    EXPECT_EQ(store->getIntegerForKey("big"), 2147483647) << "clamped, not undefined";
    EXPECT_EQ(store->getIntegerForKey("text"), 12);
    EXPECT_FALSE(store->getBoolForKey("text"));
    EXPECT_EQ(store->getIntegerForKey(nullptr, 9), 9);
}

}  // namespace

}  // namespace vela
