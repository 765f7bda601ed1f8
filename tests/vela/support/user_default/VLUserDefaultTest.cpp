/*
 * Tests a persistent key-value store kept as one shared instance and saved to a settings file.
 * Values are set in memory and reach the disk through flush() or when the instance is purged. Most
 * tests therefore write, purge and reopen, and then read back what a new launch would see. The
 * harder cases kill a writer in the middle of its work, make the file malformed or unreadable,
 * carry over an older file format, and use the store from several threads at once.
 */
#include "support/user_default/VLUserDefault.h"

#include "ScopedFileUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vela {

namespace {

namespace fs = std::filesystem;

class VLUserDefaultTest : public testing::Test {
protected:
    // The instance is shared by the whole process, so each test starts and ends without one. The
    // members already exist when this body runs.
    VLUserDefaultTest() { VLUserDefault::purgeSharedUserDefault(); }
    // This body runs before `files` is destroyed, so anything the purge still writes lands in the
    // test's own folder.
    ~VLUserDefaultTest() override { VLUserDefault::purgeSharedUserDefault(); }

    // Forgets the store as a new launch would, and opens it again.
    VLUserDefault* restart()
    {
        // Pointers obtained earlier are dead after this call, which is why the tests assign the
        // result back to `store`.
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
    // Reading with a default stores nothing: the next call asks for the same key and gets its own
    // default.
    EXPECT_EQ(store->getStringForKey("lastLoginZone"), "");
    EXPECT_EQ(store->getStringForKey("lastLoginZone", "none"), "none");

    store->setIntegerForKey("level", 5);
    store->setBoolForKey("IsEvaluate", true);
    // Neither 0.1f nor 0.1 has an exact binary form. Both are compared for equality after the
    // restart, so the file must keep enough digits to restore the very same bits.
    store->setFloatForKey("volume", 0.1f);
    store->setDoubleForKey("ratio", 0.1);
    store->setStringForKey("lastLoginZone", "zone 7");
    EXPECT_EQ(store->getIntegerForKey("level", 3), 5);
    ASSERT_TRUE(store->flush());
    // The mask drops everything but the permission bits, which must be 0600: read and write for
    // the owner alone.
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
    // Each text serves as a key and, behind a prefix, as part of a value. They include markup,
    // quotes, control characters and names that XML does not allow for an element.
    const std::string odd[] = {
        "1st", "two words", "<entry key=\"x\"/>", "a&b;", "quote\"'", "tab\tline\nreturn\r",
        "",    "xml:ns",    "\xe9\x94\xae",       "   ",  "--",
    };
    VLUserDefault* store = VLUserDefault::sharedUserDefault();
    for (const std::string& text : odd) {
        store->setStringForKey(text.c_str(), "value of " + text);
    }
    // A value of nothing but blanks is a case of its own, because XML parsers may discard such
    // text.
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
    // Both numbers are set to the same value before each flush, so a file that mixes two states
    // shows up as a difference between them.
    store->setIntegerForKey("counter", 0);
    store->setIntegerForKey("mirror", 0);
    ASSERT_TRUE(store->flush());
    const std::string padding(64 * 1024, 'p');  // makes each write long enough to be cut

    for (int attempt = 0; attempt < 5; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child has no way out of this loop; only the signal from the parent ends it.
            for (int i = 1;; ++i) {
                store->setIntegerForKey("counter", i);
                // The number at the end ties the padding to its round, so a stale or cut value can
                // be told apart.
                store->setStringForKey("padding", padding + std::to_string(i));
                store->setIntegerForKey("mirror", i);
                store->flush();
            }
        }
        // The waits run from 20 to 48 ms, so the kill lands at a different point of the write in
        // each attempt.
        usleep(20000 + attempt * 7000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        store = restart();
        const int counter = store->getIntegerForKey("counter", -1);
        // The default of -1 would mean that the saved state was lost altogether.
        EXPECT_GE(counter, 0);
        // The default differs from the one used for the counter, so two missing keys cannot pass
        // as equal.
        EXPECT_EQ(store->getIntegerForKey("mirror", -2), counter) << "attempt " << attempt;
        // Zero means that no child has completed a flush yet, so there is no padding to compare.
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
    // Written once the store is already open, so it is the restart below that finds and migrates
    // it.
    files.dir.write("writable/UserDefault.xml",
                    "<?xml version=\"1.0\"?><userDefaultRoot><level>7</level><sound>yes</sound>"
                    "<music>true</music><empty/></userDefaultRoot>");

    VLUserDefault* store = restart();
    EXPECT_EQ(store->getIntegerForKey("level", 0), 7);
    EXPECT_FALSE(store->getBoolForKey("sound", true)) << "only \"true\" is true";
    EXPECT_TRUE(store->getBoolForKey("music"));
    // An element without text counts as not set, so the caller's default applies.
    EXPECT_EQ(store->getStringForKey("empty", "default"), "default");
    EXPECT_FALSE(fs::exists(old));
    // The older file is gone by now, so the value can only come from the new one.
    EXPECT_EQ(restart()->getIntegerForKey("level", 0), 7) << "now held by the new store";
}

TEST_F(VLUserDefaultTest, UnreadableFilesLoseNothing)
{
    VLUserDefault* store = VLUserDefault::sharedUserDefault();
    const std::string settings = VLUserDefault::getSettingsFilePath();
    // The open store has nothing unsaved, so the purge inside restart() leaves this text in place
    // for the next opening to find.
    files.dir.write("writable/settings.xml", "<settings><entry key=\"a\"");
    files.dir.write("writable/UserDefault.xml", "<root><level>7</root>");

    store = restart();
    // Neither file can be parsed, so the default is returned and not the 7 visible in the older
    // one.
    EXPECT_EQ(store->getIntegerForKey("level", 1), 1);
    EXPECT_TRUE(fs::exists(VLUserDefault::getXMLFilePath())) << "a malformed older file is left alone";
    EXPECT_EQ(test::readFile(settings + ".broken"), "<settings><entry key=\"a\"") << "kept aside";
    // With the malformed file moved aside, the store can save again.
    store->setIntegerForKey("level", 2);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(restart()->getIntegerForKey("level", 1), 2);
}

// Runs `body` in a child process for which a file of mode 000 is unreadable
// (as root: one that drops to user and group 65534, with `folders` opened
// to it) and returns its exit status.
int runUnprivileged(const std::vector<std::string>& folders, const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        // Root may read a file whatever its mode, so the child has to give up that right first.
        if (geteuid() == 0) {
            for (const std::string& folder : folders) {
                // Done before the switch, because afterwards the process no longer has the right
                // to change these folders.
                chmod(folder.c_str(), 0777);
            }
            // The group goes first: after setuid() the process could not change it any more.
            if (setgid(65534) != 0 || setuid(65534) != 0) {
                // Outside the range of 0 to 3 that the body in use returns, so a failed switch is
                // not taken for a result.
                _exit(100);
            }
        }
        // _exit() skips destructors and exit handlers. The child would otherwise run the fixture's
        // clean-up and the rest of the test program as well.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(VLUserDefaultTest, AFileThatCannotBeReadIsNeverFlushedOver)
{
    VLUserDefault* store = VLUserDefault::sharedUserDefault();
    store->setIntegerForKey("level", 7);
    ASSERT_TRUE(store->flush());
    const std::string settings = VLUserDefault::getSettingsFilePath();
    const std::string saved = test::readFile(settings);
    // The child must open the file for itself; with a live instance it would inherit the values
    // already loaded.
    VLUserDefault::purgeSharedUserDefault();
    ASSERT_EQ(chmod(settings.c_str(), 0), 0);

    const int status = runUnprivileged({files.dir.path(), writable("")}, [] {
        VLUserDefault* unreadable = VLUserDefault::sharedUserDefault();
        // The file holds 7, so getting the default of 1 shows that it was not read.
        const bool unknown = unreadable->getIntegerForKey("level", 1) == 1;
        unreadable->setIntegerForKey("level", 8);
        const bool refused = !unreadable->flush();
        // A failed check in the child would not reach the parent's test result, so the outcome
        // travels as bits of the exit status; 3 would mean that both went wrong.
        return (unknown ? 0 : 1) | (refused ? 0 : 2);
    });
    EXPECT_EQ(status, 0) << "1: a value was read, 2: the flush went through";
    // Gives the file back its mode so that the parent can compare and reopen it.
    ASSERT_EQ(chmod(settings.c_str(), 0600), 0);
    EXPECT_EQ(test::readFile(settings), saved);
    EXPECT_EQ(restart()->getIntegerForKey("level", 1), 7);
}

TEST_F(VLUserDefaultTest, ThreadsStoreReadAndFlushAtOnce)
{
    // Six threads with 3000 keys each make 18000 separate entries, besides one key that they all
    // write.
    constexpr int kThreads = 6;
    constexpr int kKeys = 3000;
    const auto key = [](int thread, int index) { return "t" + std::to_string(thread) + "-" + std::to_string(index); };
    VLUserDefault* store = VLUserDefault::sharedUserDefault();
    std::atomic<int> waiting{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([store, t, &key, &waiting] {
            // All start together, so that their calls overlap.
            --waiting;
            while (waiting > 0) {
                std::this_thread::yield();
            }
            for (int k = 0; k < kKeys; ++k) {
                store->setStringForKey(key(t, k).c_str(), key(t, k));
                store->setIntegerForKey("shared", k);
                // Reads a neighbour's key that may or may not be stored yet, so the result is
                // ignored; what matters is that the read overlaps with writes.
                store->getStringForKey(key((t + 1) % kThreads, k).c_str());
                // Every thread flushes six times, at k = 0, 500 and so on up to 2500, while the
                // others go on storing.
                if (k % 500 == 0) {
                    store->flush();
                }
            }
        });
    }
    // All threads must be done before restart() purges the instance they use.
    for (std::thread& thread : threads) {
        thread.join();
    }
    store = restart();
    int missing = 0;
    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < kKeys; ++k) {
            missing += store->getStringForKey(key(t, k).c_str()) != key(t, k);
        }
    }
    EXPECT_EQ(missing, 0);
    // Whichever thread writes this key last, that is also its own last write, so the value must be
    // 2999.
    EXPECT_EQ(store->getIntegerForKey("shared", -1), kKeys - 1);
}

TEST_F(VLUserDefaultTest, ValuesReadAsAnotherTypeAreConverted)
{
    VLUserDefault* store = VLUserDefault::sharedUserDefault();
    store->setBoolForKey("flag", true);
    store->setIntegerForKey("count", 3);
    store->setDoubleForKey("big", 1e12);
    store->setStringForKey("text", "12abc");
    // A null key is ignored on writing and gives the default on reading.
    store->setStringForKey(nullptr, "ignored");
    EXPECT_EQ(store->getIntegerForKey("flag"), 1);
    EXPECT_TRUE(store->getBoolForKey("count"));
    EXPECT_EQ(store->getDoubleForKey("count"), 3.0);
    // 1e12 does not fit an int and comes back as the largest one.
    EXPECT_EQ(store->getIntegerForKey("big"), 2147483647) << "clamped, not undefined";
    // The number at the start counts and the rest is ignored. The same text is still false as a
    // bool, so a bool is not derived from that number.
    EXPECT_EQ(store->getIntegerForKey("text"), 12);
    EXPECT_FALSE(store->getBoolForKey("text"));
    EXPECT_EQ(store->getIntegerForKey(nullptr, 9), 9);
}

}  // namespace

}  // namespace vela
