/*
 * Drives AssetsManager from update() to its final report: test zips are written into a folder that
 * a local HTTP peer serves, an updater fetches and unpacks them, and the outcome is checked on
 * disk, in the user defaults and in a recorder of delegate calls. Results reach the recorder while
 * the scheduler runs, so a test calls update(), pumps frames until a final event arrives, and only
 * then looks. The fixture supplies fresh temporary folders, whereas the user defaults, the
 * notification center and the director are shared by the whole process. A test that runs several
 * rounds clears the recorder between them.
 */
#include "AssetsManager/AssetsManager.h"

#include "FramePump.h"
#include "HostilePeer.h"
#include "LocalPeer.h"
#include "ScopedFileUtils.h"
#include "TestPaths.h"
#include "VLDirector.h"
#include "VLScheduler.h"
#include "ZipFixture.h"
#include "support/VLNotificationCenter.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace vela::extension {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using test::ZipEntry;

// ASSERT_TRUE may only be used where the return type is void, which is why this is a function of
// its own. A failure returns from here but does not end the calling test.
void writePackage(const std::string& path, const std::vector<ZipEntry>& entries)
{
    ASSERT_TRUE(test::writeZip(path, entries));
}

std::string sha256Hex(const std::string& bytes, bool upperCase)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    std::string hex;
    // Two hex digits plus the terminator that snprintf writes.
    char pair[3];
    for (unsigned char byte : digest) {
        snprintf(pair, sizeof(pair), upperCase ? "%02X" : "%02x", byte);
        hex += pair;
    }
    return hex;
}

// Records the delegate calls and the unpacking notifications in order.
class UpdateRecorder : public VLObject, public AssetsManagerDelegateProtocol {
public:
    UpdateRecorder()
    {
        VLNotificationCenter* center = VLNotificationCenter::sharedNotificationCenter();
        center->addObserver(this, VL_CALLFUNCO_SELECTOR(UpdateRecorder::onStart), "START_UNCOMPRESS_ASSETS", nullptr);
        center->addObserver(this, VL_CALLFUNCO_SELECTOR(UpdateRecorder::onEnd), "END_UNCOMPRESS_ASSETS", nullptr);
    }
    // Undoes both registrations, so that the center cannot call a recorder that has been deleted.
    ~UpdateRecorder() override { VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }

    // The code is kept as its number, so code 1 becomes "error 1". The event is stored before
    // finish() runs, so it is already visible inside `onFinish`.
    void onError(AssetsManager::ErrorCode code) override
    {
        events.push_back("error " + std::to_string(code));
        finish();
    }
    void onProgress(double downloaded, double total) override
    {
        progress.push_back(downloaded);
        lastTotal = total;
    }
    void onSuccess() override
    {
        events.push_back("success");
        finish();
    }
    void onStart(VLObject*) { events.push_back("start"); }
    void onEnd(VLObject*) { events.push_back("end"); }

    // Looks at the last event only: "start" and "end" are steps on the way, while "success" or
    // anything beginning with "error" is a result. The empty check must come first, because back()
    // on an empty vector is undefined.
    bool finished() const
    {
        return !events.empty() && (events.back() == "success" || events.back().rfind("error", 0) == 0);
    }

    // Must be cleared before another round with the same recorder, or finished() would answer for
    // the previous result at once.
    std::vector<std::string> events;
    std::vector<double> progress;
    double lastTotal = 0;
    // Runs inside the final delegate call.
    std::function<void()> onFinish;

private:
    void finish()
    {
        // Calling an empty std::function throws, and most tests set no callback.
        if (onFinish) {
            onFinish();
        }
    }
};

class AssetsManagerTest : public ::testing::Test {
protected:
    // Purges the shared user defaults here and again in the destructor, so that neighbouring tests
    // do not share an instance. The path members are initialised before this body, so they can be
    // used here.
    AssetsManagerTest()
    {
        VLUserDefault::purgeSharedUserDefault();
        fs::create_directories(storage);
        fs::create_directories(outside);
        fs::create_directories(www);
    }

    // The updaters are locals of the test bodies and are gone by now, so none still points at the
    // recorder when its reference is dropped.
    ~AssetsManagerTest() override
    {
        recorder->release();
        VLUserDefault::purgeSharedUserDefault();
    }

    // An updater for `url` bringing version "1.0.1", key "res/base".
    std::unique_ptr<AssetsManager> updater(const std::string& url, const std::string& folder = std::string())
    {
        auto manager =
            std::make_unique<AssetsManager>(url.c_str(), "1.0.1", (folder.empty() ? storage : folder).c_str());
        // The slash becomes an underscore in derived names, which is why the tests look for
        // "res_base_temp.zip" and "res_base-current-version-code".
        manager->setResKey("res/base");
        manager->setDelegate(recorder);
        manager->setConnectionTimeout(3);
        return manager;
    }

    // Runs frames until the updater reports its result and a few more, so
    // nothing is left in its queue.
    void pumpUntilFinished(AssetsManager& manager)
    {
        // Waits for both conditions: the result has been recorded and the updater has stopped. A
        // test may call update() on the same updater again, and that call is ignored while a run
        // is still going.
        EXPECT_TRUE(test::repeatUntil([] { pump(1); }, [&] { return recorder->finished() && !manager.isRunning(); }))
            << "the updater did not finish";
        // An extra event delivered in these frames would show up when the test compares the whole
        // event list.
        pump(5);
        ASSERT_TRUE(recorder->finished());
    }

    // Steps the scheduler directly by a thirtieth of a second per frame, without waiting in real
    // time. Queued messages reach the delegate during these steps.
    static void pump(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            VLDirector::sharedDirector()->getScheduler()->update(1.0f / 30);
        }
    }

    // Puts the package in the folder the peer serves and returns its URL. The name is both the
    // file name and the URL path, so rounds that need different packages use different names.
    std::string serve(const std::string& name, const std::vector<ZipEntry>& entries)
    {
        writePackage(www + "/" + name, entries);
        return peer.url("/" + name);
    }

    static std::string setting(const std::string& key)
    {
        return VLUserDefault::sharedUserDefault()->getStringForKey(key.c_str());
    }

    // Does not follow links, so a dangling link still counts as existing. With the error_code
    // overload a missing path is an answer and not an exception.
    static bool exists(const std::string& path)
    {
        std::error_code ignored;
        return fs::exists(fs::symlink_status(path, ignored));
    }

    bool outsideIsEmpty() const { return fs::is_empty(outside); }

    // The order of these members matters: the paths are built from `files`, `tempZip` from
    // `storage`, and `peer` from `www`, and members are initialised in the order they are
    // declared.
    test::ScopedFileUtils files;
    // Ends in a slash, so entry names are appended directly; `outside` and `www` need one added.
    const std::string storage = files.dir.file("storage/");
    const std::string outside = files.dir.file("outside");
    const std::string www = files.dir.file("www");
    // Where an updater made by updater() keeps its package, so it must match the name derived from
    // the key "res/base".
    const std::string tempZip = storage + "res_base_temp.zip";
    test::LocalPeer peer{{test::python(), test::sourceDir() + "/tools/http_peer.py", www}};
    // Reference counted, and therefore released in the destructor instead of being deleted.
    UpdateRecorder* recorder = new UpdateRecorder();
};

// Each slash of the key becomes an underscore, as in "res/pack/base" to "res_pack_base", so the
// temporary package is a plain file name and not a path into subfolders. update() is not called,
// so nothing is fetched.
TEST_F(AssetsManagerTest, NamesComeFromTheResourceKey)
{
    AssetsManager manager("http://h/p.zip", "1", files.dir.file("store").c_str());
    manager.setResKey("res/pack/base");
    EXPECT_EQ(manager.getKeyOfVersion(), "res_pack_base-current-version-code");
    EXPECT_EQ(manager.getKeyOfDownloadedVersion(), "res_pack_base-downloaded-version-code");
    EXPECT_EQ(manager.getTempPackageFileName(), "res_pack_base_temp.zip");
    EXPECT_EQ(manager.getStoragePath(), files.dir.file("store/"));
    // An empty path stays empty. Adding a slash would turn it into the root of the file system.
    EXPECT_EQ(AssetsManager("http://h/p.zip", "1", "").getStoragePath(), "");
}

TEST_F(AssetsManagerTest, InstallsAPackageAndPutsItsFolderFirst)
{
    ASSERT_TRUE(peer.started());
    // The folder entry stands before the file in it, because a file's folder has to come from an
    // earlier entry or be on disk already.
    std::unique_ptr<AssetsManager> manager = updater(serve("pack.zip", {
                                                                           {"a/", "", ZipEntry::kFolder},
                                                                           {"a/b.png", "png bytes"},
                                                                           {"top.txt", std::string(100000, 't')},
                                                                       }));
    manager->update();
    EXPECT_TRUE(manager->isRunning());
    pumpUntilFinished(*manager);

    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "end", "success"}));
    EXPECT_EQ(test::readFile(storage + "a/b.png"), "png bytes");
    EXPECT_EQ(test::readFile(storage + "top.txt"), std::string(100000, 't'));
    // umask() can only be read by setting it, so it is set to 0 and put back at once. The folder
    // should get 0755 less the masked bits: a mask of 022 leaves 0755, and 077 leaves 0700.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(fs::status(storage + "a").permissions(), static_cast<fs::perms>(0755 & ~mask));
    ASSERT_FALSE(recorder->progress.empty());
    EXPECT_EQ(recorder->lastTotal, static_cast<double>(fs::file_size(www + "/pack.zip")));
    // After success the version is recorded as current, the note of a downloaded package is
    // cleared and the package itself is gone, so nothing is left over for the next update.
    EXPECT_EQ(setting("res_base-current-version-code"), "1.0.1");
    EXPECT_EQ(setting("res_base-downloaded-version-code"), "");
    EXPECT_FALSE(exists(tempZip));
    EXPECT_EQ(files.utils->getSearchPaths().front(), storage);
    EXPECT_EQ(files.utils->fullPathForFilename("a/b.png"), storage + "a/b.png");
}

// One round ends in onSuccess and the other in onError, and in both the updater is deleted while
// its own delegate call is still on the stack. It must therefore not touch its members once that
// call returns.
TEST_F(AssetsManagerTest, TheDelegateMayDeleteTheUpdaterInItsLastCall)
{
    ASSERT_TRUE(peer.started());
    for (const char* name : {"pack.zip", "missing.zip"}) {
        SCOPED_TRACE(name);
        recorder->events.clear();
        if (std::string(name) == "pack.zip") {
            serve(name, {{"top.txt", "x"}});
        }
        // release() gives up the unique_ptr's ownership, leaving the callback as the only one to
        // delete the updater.
        AssetsManager* manager = updater(peer.url(std::string("/") + name)).release();
        // Captures the pointer by reference and sets it to null, which is what the loop below
        // waits for.
        recorder->onFinish = [&manager] {
            delete manager;
            manager = nullptr;
        };
        manager->update();
        EXPECT_TRUE(test::repeatUntil([] { pump(1); }, [&manager] { return manager == nullptr; }))
            << "the updater did not finish";
        // Further frames would reach the deleted updater if it were still registered with the
        // scheduler.
        pump(3);
        // The callback refers to this round's local pointer, so it is removed before that goes out
        // of scope.
        recorder->onFinish = nullptr;
    }
}

// The URL leads to no server, so a fetch would end in "error 1". Getting "error 2" shows that the
// recorded version was compared first.
TEST_F(AssetsManagerTest, TheInstalledVersionIsNotFetchedAgain)
{
    VLUserDefault::sharedUserDefault()->setStringForKey("res_base-current-version-code", "1.0.1");
    std::unique_ptr<AssetsManager> manager = updater("http://127.0.0.1:1/never.zip");
    for (int i = 0; i < 2; ++i) {
        manager->update();
        EXPECT_FALSE(manager->isRunning());
        pump(2);
    }
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"error 2", "error 2"}));
    // Each call moves the storage folder to the front, never adds it twice.
    const std::vector<std::string> paths = files.utils->getSearchPaths();
    EXPECT_EQ(paths.front(), storage);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), storage), 1);
}

// Unlike an installed version, a URL that does not end in ".zip" is reported to nobody: no run
// starts and the delegate hears nothing.
TEST_F(AssetsManagerTest, AnUnusablePackageUrlStartsNothing)
{
    for (const char* url : {"http://127.0.0.1:1/pack.tar", ""}) {
        std::unique_ptr<AssetsManager> manager = updater(url);
        manager->update();
        EXPECT_FALSE(manager->isRunning()) << url;
    }
    pump(3);
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(AssetsManagerTest, AFailedDownloadIsANetworkErrorAndRecordsNothing)
{
    ASSERT_TRUE(peer.started());
    serve("pack.zip", {{"top.txt", std::string(50000, 'x')}});
    // Queries such as "?file=.zip" are there to make the URL end in ".zip", without which update()
    // would start nothing and the case would never reach the network.
    struct Case {
        const char* what;
        std::string url;
    } cases[] = {
        {"cut off mid-body", peer.url("/cut/pack.zip")},
        {"error page", peer.url("/status/404?file=.zip")},
        {"redirect", peer.url("/redirect?to=.zip")},
        {"no server", "http://127.0.0.1:1/pack.zip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->events.clear();
        std::unique_ptr<AssetsManager> manager = updater(c.url);
        manager->update();
        pumpUntilFinished(*manager);
        // The list holds the error alone, with no "start", so unpacking never began on a partial
        // or wrong body.
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"error 1"}));
        EXPECT_EQ(setting("res_base-downloaded-version-code"), "");
        EXPECT_FALSE(exists(tempZip));
        EXPECT_FALSE(exists(storage + "top.txt"));
    }
}

TEST_F(AssetsManagerTest, AStalledDownloadFailsAtTheLowSpeedLimit)
{
    ASSERT_TRUE(peer.started());
    serve("pack.zip", {{"top.txt", std::string(50000, 'x')}});
    std::unique_ptr<AssetsManager> manager = updater(peer.url("/stall/pack.zip"));
    manager->setLowSpeedLimit(1, 1);
    manager->update();
    manager->update();  // ignored while the first runs
    pumpUntilFinished(*manager);
    // A single error also shows that the second update() was dropped and not queued for later.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"error 1"}));
}

TEST_F(AssetsManagerTest, HostilePackageServersFailTheDownloadInTime)
{
    test::HostilePeer hostile;
    ASSERT_TRUE(hostile.started());
    struct Case {
        const char* what;
        std::string path;
        unsigned int timeout;  // 0: the default
        uint64_t cap;          // 0: the default
    };
    // The trickle never stalls completely, yet 100000 bytes at 2 a second would take 50000
    // seconds, so the package timeout has to end it. 2147483648 bytes are 2 GiB. A chunked reply
    // announces no length, so the cap, here 4 << 20 or 4 MiB, has to be held against the bytes as
    // they arrive.
    const Case cases[] = {
        {"2 bytes a second", "/trickle?bytes=100000&rate=2&f=.zip", 2, 0},
        {"2 GiB with a length", "/big?bytes=2147483648&f=.zip", 0, 0},
        {"2 GiB chunked", "/big?bytes=2147483648&chunked=1&f=.zip", 0, 4u << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder->events.clear();
        std::unique_ptr<AssetsManager> manager = updater(hostile.url("http", c.path));
        if (c.timeout > 0) {
            manager->setPackageTimeout(c.timeout);
        }
        if (c.cap > 0) {
            manager->setMaxPackageBytes(c.cap);
        }
        const auto start = std::chrono::steady_clock::now();
        manager->update();
        pumpUntilFinished(*manager);
        // The trickle alone would run for hours, so this bound fails if the timeout does not take
        // effect.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"error 1"}));
        EXPECT_FALSE(exists(tempZip));
    }
}

// Nothing creates the folder "missing", so the package cannot be stored there. That local failure
// is reported as code 0, apart from the network's code 1.
TEST_F(AssetsManagerTest, AStorageFolderThatCannotTakeThePackageIsErrorZero)
{
    ASSERT_TRUE(peer.started());
    std::unique_ptr<AssetsManager> manager =
        updater(serve("pack.zip", {{"top.txt", "x"}}), files.dir.file("missing/storage"));
    manager->update();
    pumpUntilFinished(*manager);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"error 0"}));
}

TEST_F(AssetsManagerTest, UnsafeOrDamagedEntriesFailTheUnpackingAndWriteNothingOutside)
{
    ASSERT_TRUE(peer.started());
    const std::string escape = outside + "/x";
    // The first four try to reach `outside`, a sibling of the storage folder: by "..", by an
    // absolute path, through a link the package itself brings, and by backslashes. The others are
    // an over-long name, a wrong checksum, a header claiming 4294967280 bytes for a short entry,
    // and 8 MiB of zeros, which deflate shrinks about a thousandfold.
    const std::vector<std::vector<ZipEntry>> packages = {
        {{"../outside/x", "escaped"}},
        {{escape, "absolute"}},
        {{"link", outside, ZipEntry::kLink}, {"link/x", "through the link"}},
        {{"a\\..\\..\\outside\\x", "backslashes"}},
        {{std::string(600, 'n'), "over-long name"}},
        {{"damaged.txt", "bytes whose CRC is wrong", ZipEntry::kBadCrc}},
        {{"overstated.txt", "short bytes", ZipEntry::kOverstated, 0xFFFFFFF0}},
        {{"bomb.bin", std::string(8 << 20, '\0')}},
    };
    for (size_t i = 0; i < packages.size(); ++i) {
        // One name has 600 characters, so the trace shows at most 40.
        SCOPED_TRACE(packages[i].front().name.substr(0, 40));
        recorder->events.clear();
        std::unique_ptr<AssetsManager> manager = updater(serve("bad" + std::to_string(i) + ".zip", packages[i]));
        manager->update();
        pumpUntilFinished(*manager);
        // Unpacking starts but reports no "end" when an entry is refused.
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "error 3"}));
        EXPECT_TRUE(outsideIsEmpty());
        // Covers the link entry, partly written files and the temporary package alike, since all
        // of them would lie in this folder.
        EXPECT_TRUE(fs::is_empty(storage)) << "nothing written, package removed";
        EXPECT_EQ(setting("res_base-downloaded-version-code"), "");
    }
}

TEST_F(AssetsManagerTest, LinksAlreadyInTheStorageFolderAreNeverFollowed)
{
    ASSERT_TRUE(peer.started());
    // The link's target lives in a folder of its own, so that `outside` can still be expected to
    // be empty.
    test::TempDir keep;
    const std::string target = keep.write("target", "outside file");
    // Set up before any update: "a" leads to the folder outside, and "top.txt" to a file whose
    // text must survive.
    fs::create_directory_symlink(outside, storage + "a");
    fs::create_symlink(target, storage + "top.txt");

    // Through the folder entry, or straight to a file below the link.
    const std::vector<std::vector<ZipEntry>> packages = {
        {{"a/", "", ZipEntry::kFolder}, {"a/b.png", "png"}},
        {{"a/b.png", "png"}},
    };
    for (size_t i = 0; i < packages.size(); ++i) {
        recorder->events.clear();
        std::unique_ptr<AssetsManager> manager = updater(serve("folder" + std::to_string(i) + ".zip", packages[i]));
        manager->update();
        pumpUntilFinished(*manager);
        EXPECT_EQ(recorder->events.back(), "error 3");
        EXPECT_TRUE(outsideIsEmpty());
    }

    // A planted file link is replaced by the package's file.
    recorder->events.clear();
    std::unique_ptr<AssetsManager> file = updater(serve("file.zip", {{"top.txt", "from the package"}}));
    file->update();
    pumpUntilFinished(*file);
    EXPECT_EQ(recorder->events.back(), "success");
    // Writing through the link would have changed this text. It is intact because the link itself
    // was replaced.
    EXPECT_EQ(test::readFile(target), "outside file");
    EXPECT_FALSE(fs::is_symlink(storage + "top.txt"));
    EXPECT_EQ(test::readFile(storage + "top.txt"), "from the package");
}

TEST_F(AssetsManagerTest, AFileNeedsItsFolderFromAnEarlierEntryOrOnDisk)
{
    ASSERT_TRUE(peer.started());
    const std::string url = serve("pack.zip", {{"a/b.png", "png"}});
    // The same updater serves both rounds. The failed one records no version, so the second
    // update() runs in full.
    std::unique_ptr<AssetsManager> manager = updater(url);
    manager->update();
    pumpUntilFinished(*manager);
    EXPECT_EQ(recorder->events.back(), "error 3");

    fs::create_directory(storage + "a");
    recorder->events.clear();
    manager->update();
    pumpUntilFinished(*manager);
    EXPECT_EQ(recorder->events.back(), "success");
    EXPECT_EQ(test::readFile(storage + "a/b.png"), "png");
}

TEST_F(AssetsManagerTest, AStoredPackageIsUnpackedWithoutDownloading)
{
    // A stored package is used when the file is in place and the recorded downloaded version
    // equals the updater's "1.0.1". Both are set up by hand here.
    writePackage(tempZip, {{"top.txt", "stored"}});
    VLUserDefault::sharedUserDefault()->setStringForKey("res_base-downloaded-version-code", "1.0.1");
    std::unique_ptr<AssetsManager> manager = updater("http://127.0.0.1:1/unreachable.zip");
    manager->update();
    pumpUntilFinished(*manager);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "end", "success"}));
    EXPECT_EQ(test::readFile(storage + "top.txt"), "stored");
    // No progress, together with a URL that nothing answers, shows that the network was not used.
    EXPECT_TRUE(recorder->progress.empty());
}

TEST_F(AssetsManagerTest, DeletingTheUpdaterStopsTheUnpackingAndKeepsThePackage)
{
    writePackage(tempZip, {{"first.txt", "first"}, {"big.bin", std::string(1 << 20, 'b')}});
    VLUserDefault::sharedUserDefault()->setStringForKey("res_base-downloaded-version-code", "1.0.1");
    std::unique_ptr<AssetsManager> manager = updater("http://127.0.0.1:1/unreachable.zip");
    // "first.txt" takes two reads (its bytes, then its end); the first block
    // of the large entry waits until the updater goes.
    constexpr int kHeldBlock = 3;
    // Atomic because the hook counts on the unpacking thread while the test reads here.
    std::atomic<int> blocks{0};
    manager->setUnpackBlockHook([&blocks](const std::atomic<bool>& stopping) {
        // The count goes up before the wait, so the test can see 3 while the thread is still held
        // in the third block.
        if (++blocks == kHeldBlock) {
            test::waitUntil([&stopping] { return stopping.load(); });
        }
    });
    manager->update();
    ASSERT_TRUE(test::waitUntil([&blocks] { return blocks >= kHeldBlock; }));
    ASSERT_EQ(blocks.load(), kHeldBlock);
    const auto start = std::chrono::steady_clock::now();
    // The destructor has to raise the stop flag, which frees the held hook, and must return only
    // when unpacking is over, as the checks below read its results straight away.
    manager.reset();
    // Well short of the hook's own wait, which only a missed stop would take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, test::kPatience / 2);
    EXPECT_EQ(blocks.load(), kHeldBlock) << "no block read once stopped";
    EXPECT_FALSE(exists(storage + "big.bin")) << "stopped within the large entry";
    EXPECT_TRUE(exists(storage + "first.txt"));
    EXPECT_TRUE(exists(tempZip)) << "kept for the next update";
}

TEST_F(AssetsManagerTest, AStoredPackageThatDoesNotUnpackIsForgotten)
{
    // The same path as `tempZip`, given relative to the temporary folder.
    files.dir.write("storage/res_base_temp.zip", "<html>not a zip</html>");
    VLUserDefault::sharedUserDefault()->setStringForKey("res_base-downloaded-version-code", "1.0.1");
    std::unique_ptr<AssetsManager> manager = updater("http://127.0.0.1:1/unreachable.zip");
    manager->update();
    pumpUntilFinished(*manager);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"error 3"}));
    // The record and the file both go. Were they kept, each later update would pick up the same
    // unusable package instead of downloading a new one.
    EXPECT_EQ(setting("res_base-downloaded-version-code"), "");
    EXPECT_FALSE(exists(tempZip));
}

TEST_F(AssetsManagerTest, AnExpectedDigestIsCheckedBeforeUnpacking)
{
    ASSERT_TRUE(peer.started());
    const std::string url = serve("pack.zip", {{"top.txt", "signed"}});
    // Taken over the zip file as served and written in upper case, so the comparison has to accept
    // capital hex digits.
    const std::string good = sha256Hex(test::readFile(www + "/pack.zip"), true);
    struct Case {
        std::string digest;
        std::vector<std::string> events;
    } cases[] = {
        {std::string(64, '0'), {"error 1"}},
        {good, {"start", "end", "success"}},
    };
    // The mismatch has to come first: a success records "1.0.1" as installed, and a later round
    // for that version would end in "error 2" without a download.
    for (const Case& c : cases) {
        recorder->events.clear();
        std::unique_ptr<AssetsManager> manager = updater(url);
        manager->setExpectedDigest(c.digest);
        manager->update();
        pumpUntilFinished(*manager);
        // A wrong digest is reported like a failed download, with code 1, and before any "start".
        EXPECT_EQ(recorder->events, c.events);
        EXPECT_EQ(exists(storage + "top.txt"), c.events.back() == "success");
        EXPECT_FALSE(exists(tempZip));
        EXPECT_EQ(setting("res_base-downloaded-version-code"), "");
    }
}

TEST_F(AssetsManagerTest, ABacklogOfProgressIsThinnedOneFrameAtATime)
{
    // Waiting messages -> index of the one the frame hands on.
    const std::pair<int, int> cases[] = {{1, 0}, {30, 0}, {31, 1}, {61, 1}, {62, 2}, {65, 2}};
    for (const auto& [waiting, handled] : cases) {
        SCOPED_TRACE(waiting);
        // A new updater for each case, so messages left over from one case cannot count in the
        // next.
        AssetsManager manager("http://h/p.zip", "1", storage.c_str());
        manager.setDelegate(recorder);
        for (int i = 0; i < waiting; ++i) {
            AssetsManager::_Message progress;
            // Numbers the messages from 0, so the value the delegate receives tells which one was
            // handed on.
            progress.downloaded = i;
            manager.sendMessage(progress);
        }
        recorder->progress.clear();
        pump(1);
        // Exactly one value is expected: a frame passes on one message, however many are waiting.
        EXPECT_EQ(recorder->progress, std::vector<double>{static_cast<double>(handled)});
    }
}

}  // namespace
}  // namespace vela::extension
