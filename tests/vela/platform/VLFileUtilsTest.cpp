/*
 * Checks how file names become paths and how files and zip entries are read, against real files in
 * a temporary folder. A name goes through the alias dictionary, then the search paths and
 * resolution folders, and the answer is cached; a read follows the same way and adds checks on
 * links, file type and size. The resource root sits inside the temporary folder, so a test can
 * place files just outside the resources. Search lists, aliases and cache belong to a file utils
 * object that each test gets anew, while the script-load level is set through static calls.
 */
#include "platform/VLFileUtils.h"

#include "ScopedFileUtils.h"
#include "TempDir.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

namespace vela {

namespace {

using Paths = std::vector<std::string>;

class VLFileUtilsTest : public testing::Test {
protected:
    // getFileData as a string; "<null>" when it returns null (size then 0).
    std::string read(const std::string& name)
    {
        // Starts at a value no test file has, so a failed read shows that it really wrote 0.
        unsigned long size = 12345;
        // The buffer belongs to the caller and is freed as an array.
        std::unique_ptr<unsigned char[]> data(files.utils->getFileData(name.c_str(), "rb", &size));
        if (!data) {
            EXPECT_EQ(size, 0u) << name;
            return "<null>";
        }
        // Built from pointer and size, since the data may contain zero bytes and is not assumed to
        // end in one.
        return std::string(reinterpret_cast<char*>(data.get()), size);
    }

    test::ScopedFileUtils files;
};

TEST_F(VLFileUtilsTest, SearchListsAreNormalised)
{
    VLFileUtils* utils = files.utils;
    EXPECT_EQ(utils->getSearchPaths(), Paths({""}));
    EXPECT_EQ(utils->getSearchResolutionsOrder(), Paths({""}));

    utils->setSearchPaths({"res"});
    // Entries gain a trailing slash, and the default empty entry is put last unless the list
    // already has one.
    EXPECT_EQ(utils->getSearchPaths(), Paths({"res/", ""}));
    utils->setSearchPaths({"res", ""});
    EXPECT_EQ(utils->getSearchPaths(), Paths({"res/", ""})) << "no second default entry";
    // An added search path goes to the front, ahead of those that were set.
    utils->addSearchPath("/var/x");
    EXPECT_EQ(utils->getSearchPaths(), Paths({"/var/x/", "res/", ""}));
    // The name is normalised before it is compared, so "res" removes "res/"; a path that was never
    // added changes nothing.
    utils->removeSearchPath("res");
    utils->removeSearchPath("never-added");
    EXPECT_EQ(utils->getSearchPaths(), Paths({"/var/x/", ""}));

    utils->setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(utils->getSearchResolutionsOrder(), Paths({"hd/", ""}));
    // In contrast to search paths, an added resolution folder goes to the end, behind the default
    // entry, and gets no slash.
    utils->addSearchResolutionsOrder("sd");
    EXPECT_EQ(utils->getSearchResolutionsOrder(), Paths({"hd/", "", "sd"})) << "added as given";
}

// Search paths form the outer loop, resolution directories the inner one.
TEST(VLFileUtilsSearchTest, FirstExistingCandidateWinsInSearchOrder)
{
    const std::string a1 = "A/dir/r1/f.png", a = "A/dir/f.png", b1 = "B/dir/r1/f.png", b = "B/dir/f.png";
    const struct {
        // Each case leaves out the previous winner, so the next candidate in order has to be
        // found.
        Paths existing;
        std::string expected;
    } cases[] = {
        {{a1, a, b1, b}, a1},
        {{a, b1, b}, a},
        {{b1, b}, b1},
        {{b}, b},
    };
    for (const auto& c : cases) {
        // A new instance per case brings an empty folder and an empty cache; otherwise files and
        // answers of the previous case would decide this one.
        test::ScopedFileUtils scoped;
        scoped.utils->setSearchPaths({"A", "B"});
        scoped.utils->setSearchResolutionsOrder({"r1"});
        for (const std::string& path : c.existing) {
            scoped.resource(path);
        }
        EXPECT_EQ(scoped.utils->fullPathForFilename("dir/f.png"), scoped.root() + c.expected);
    }
}

TEST_F(VLFileUtilsTest, CacheKeepsAnswersUntilPurged)
{
    VLFileUtils* utils = files.utils;
    EXPECT_EQ(utils->fullPathForFilename("/no/such/file.png"), "/no/such/file.png") << "absolute: unchanged";
    EXPECT_EQ(utils->fullPathForFilename("late.png"), "late.png") << "not found: unchanged";
    files.resource("late.png");
    EXPECT_EQ(utils->fullPathForFilename("late.png"), files.root() + "late.png") << "misses are not cached";

    files.resource("hero.png");
    files.resource("hd/hero.png");
    // This look-up caches the answer that the next two steps rely on.
    EXPECT_EQ(utils->fullPathForFilename("hero.png"), files.root() + "hero.png");
    // The new path would be searched first, but the cached answer for hero.png is used until the
    // purge.
    utils->addSearchPath("hd");
    EXPECT_EQ(utils->fullPathForFilename("hero.png"), files.root() + "hero.png") << "add keeps the cache";
    utils->purgeCachedEntries();
    EXPECT_EQ(utils->fullPathForFilename("hero.png"), files.root() + "hd/hero.png");
}

TEST_F(VLFileUtilsTest, LookupDictionaryAliasesNames)
{
    VLFileUtils* utils = files.utils;
    files.resource("real.png");
    files.resource("plain.png");
    // Writes the same plist again with another version. It maps alias.png to real.png and gives
    // plain.png an empty alias.
    const auto lookupFile = [&](const std::string& version) {
        return files.resource("lookup.plist", "<plist><dict><key>metadata</key><dict><key>version</key><integer>" +
                                                  version +
                                                  "</integer></dict><key>filenames</key><dict>"
                                                  "<key>alias.png</key><string>real.png</string>"
                                                  "<key>plain.png</key><string></string></dict></dict></plist>");
    };

    lookupFile("2");
    utils->loadFilenameLookupDictionaryFromFile("lookup.plist");
    EXPECT_EQ(utils->fullPathForFilename("alias.png"), "alias.png") << "version 2 is ignored";
    // A dictionary without metadata has no version to accept, so it is skipped as a wrong version
    // is.
    files.resource("lookup.plist", "<plist><dict><key>filenames</key><dict/></dict></plist>");
    utils->loadFilenameLookupDictionaryFromFile("lookup.plist");
    EXPECT_EQ(utils->fullPathForFilename("alias.png"), "alias.png") << "no metadata is ignored";
    // A missing plist must be survived without effect; the load after it still works.
    utils->loadFilenameLookupDictionaryFromFile("missing.plist");

    lookupFile("1");
    utils->loadFilenameLookupDictionaryFromFile("lookup.plist");
    EXPECT_EQ(utils->fullPathForFilename("alias.png"), files.root() + "real.png");
    EXPECT_EQ(utils->fullPathForFilename("plain.png"), files.root() + "plain.png") << "empty alias";
    // The alias is applied first, then the folder of the second argument is put in front: "maps/"
    // + "real.png". No file has to exist there.
    EXPECT_STREQ(utils->fullPathFromRelativeFile("alias.png", "maps/level1.tmx"), "maps/real.png");
    // A second argument without a folder adds nothing.
    EXPECT_STREQ(utils->fullPathFromRelativeFile("b.png", "level1.tmx"), "b.png");

    // The alias was resolved and cached above, so removing the dictionary must also drop that
    // answer.
    utils->setFilenameLookupDictionary(nullptr);
    EXPECT_EQ(utils->fullPathForFilename("alias.png"), "alias.png") << "setting clears the cache";
}

TEST_F(VLFileUtilsTest, CheckedNamesCannotLeaveTheirFolder)
{
    files.resource("ui/ok.png");
    files.resource("a..b");
    // The last name is 12 characters long with a zero byte after "ui/ok.png". Read as a C string
    // it would name a file that exists, so the check has to look at the full length.
    const std::string refused[] = {
        "", "/etc/passwd", "..", "../x", "ui/../../x", "ui/..", "ui\\ok.png", std::string("ui/ok.png\0.x", 12),
    };
    for (const std::string& name : refused) {
        EXPECT_FALSE(VLFileUtils::isSafeRelativeName(name)) << name;
        EXPECT_EQ(files.utils->fullPathForCheckedName(name), "") << name;
        EXPECT_EQ(files.utils->writablePathForCheckedName(name), "") << name;
    }
    // A checked name must be found as well as well formed; a miss gives an empty string, where
    // fullPathForFilename would return the name itself.
    EXPECT_EQ(files.utils->fullPathForCheckedName("ui/ok.png"), files.root() + "ui/ok.png");
    EXPECT_EQ(files.utils->fullPathForCheckedName("a..b"), files.root() + "a..b") << "dots inside a name are fine";
    EXPECT_EQ(files.utils->fullPathForCheckedName("ui/missing.png"), "") << "never the bare name";
    // A writable path is for files still to be made, so it is returned though neither folder nor
    // file exists.
    EXPECT_EQ(files.utils->writablePathForCheckedName("user_head/42.jpg"),
              files.utils->getWritablePath() + "user_head/42.jpg");
}

// A link inside the resources that leads out of them is never followed by a
// look-up or a read; links that stay inside are. A name no search path holds
// is not read from the working folder either.
TEST_F(VLFileUtilsTest, LinksOutOfTheResourceFolderAreRefused)
{
    const std::string outside = files.dir.write("secret.txt", "secret");
    files.resource("ui/inner.txt", "inner");
    mkdir((files.root() + "hidden").c_str(), 0700);
    // Without this assertion a link that could not be made would look like a refused one, and the
    // checks below would pass for nothing.
    ASSERT_EQ(symlink(outside.c_str(), (files.root() + "leak.txt").c_str()), 0);
    // This link leads to the parent folder, so the last part of "hidden/up/secret.txt" is an
    // ordinary file reached through a linked folder.
    ASSERT_EQ(symlink(files.dir.file("").c_str(), (files.root() + "hidden/up").c_str()), 0);
    ASSERT_EQ(symlink((files.root() + "ui/inner.txt").c_str(), (files.root() + "near.txt").c_str()), 0);
    for (const char* name : {"leak.txt", "hidden/up/secret.txt"}) {
        EXPECT_EQ(files.utils->fullPathForCheckedName(name), "") << name;
        // A refused link is answered like a missing file, with the name unchanged.
        EXPECT_EQ(files.utils->fullPathForFilename(name), name) << name;
        EXPECT_EQ(read(name), "<null>") << name;
    }
    // Links are judged by where they lead: near.txt points to a file inside the resources.
    EXPECT_EQ(read("near.txt"), "inner");
    EXPECT_EQ(files.utils->fullPathForCheckedName("near.txt"), files.root() + "near.txt");

    const std::string working = std::filesystem::current_path().string();
    // secret.txt lies in this folder, so opening the bare name would succeed from here. The
    // working folder is process-wide and is put back below for the later tests.
    std::filesystem::current_path(files.dir.file(""));
    EXPECT_EQ(read("secret.txt"), "<null>");
    std::filesystem::current_path(working);
}

// A search folder inside the resources that a link later leads out of
// holds nothing, though its files were found (and cached) before.
TEST_F(VLFileUtilsTest, ASearchFolderMadeALinkOutLaterLeadsNowhere)
{
    files.resource("ui/x.txt", "inner");
    const std::string outside = files.dir.write("out/x.txt", "secret");
    files.utils->addSearchPath("ui");
    // Leaves a cached path for x.txt, which the look-ups after the swap must not simply repeat.
    EXPECT_EQ(read("x.txt"), "inner");
    // The link takes over the folder's name, so the search path and the cached path keep their
    // spelling and now lead outside.
    std::filesystem::remove_all(files.root() + "ui");
    ASSERT_EQ(symlink(files.dir.file("out").c_str(), (files.root() + "ui").c_str()), 0);
    EXPECT_EQ(files.utils->fullPathForFilename("x.txt"), "x.txt");
    EXPECT_EQ(read("x.txt"), "<null>");
    // Naming the folder directly goes through the same link and is refused too.
    EXPECT_EQ(read("ui/x.txt"), "<null>");
}

// While a script loads, an absolute name, whatever content it came from,
// leads only into the resources or the writable folder; the engine's own
// loads take any.
TEST_F(VLFileUtilsTest, AScriptsLoadsTakeNoAbsoluteNameOutsideTheResourcesAndTheWritableFolder)
{
    const std::string resource = files.resource("ui/a.txt", "resource");
    const std::string writable = files.dir.write("writable/b.txt", "writable");
    const std::string outside = files.dir.write("secret.txt", "secret");
    const std::string linked = files.root() + "leak.txt";
    ASSERT_EQ(symlink(outside.c_str(), linked.c_str()), 0);
    VLFileUtils::beginScriptLoads();
    // Script loads nest: after two begins and one end the restriction still holds.
    VLFileUtils::beginScriptLoads();
    VLFileUtils::endScriptLoads();
    EXPECT_EQ(read(resource), "resource");
    EXPECT_EQ(read(writable), "writable");
    // Three ways out: a plain path outside, a link inside the resources that leads out, and a path
    // that climbs out through "..".
    for (const std::string& name : {outside, linked, files.root() + "../secret.txt"}) {
        EXPECT_EQ(read(name), "<null>") << name;
        // A refused absolute name gives an empty string here, not the name itself, so a caller
        // gets no path it could open.
        EXPECT_EQ(files.utils->fullPathForFilename(name.c_str()), "") << name;
    }
    // Closes the outer level; from here the same outside path can be read again.
    VLFileUtils::endScriptLoads();
    EXPECT_EQ(read(outside), "secret");
    EXPECT_EQ(files.utils->fullPathForFilename(outside.c_str()), outside);
}

TEST_F(VLFileUtilsTest, APathLiesInsideAFolderOnlyWhenBothResolve)
{
    files.resource("ui/inner.txt", "inner");
    const std::string root = files.root();
    // Following this link never ends, so the path cannot be resolved.
    ASSERT_EQ(symlink((root + "loop").c_str(), (root + "loop").c_str()), 0);
    struct Case {
        std::string path;
        std::string folder;
        bool inside;
    };
    // Both sides are resolved before they are compared. A path whose last parts do not exist yet
    // can still lie inside, "ui/../../x" ends up beside the root, a folder is not inside its own
    // subfolder, and an empty folder name holds nothing.
    const Case cases[] = {
        {root + "ui/inner.txt", root, true},
        {root + "ui/not/yet/there.txt", root, true},
        {root + "ui/../../x", root, false},
        {root, root + "ui/", false},
        {root + "ui/inner.txt", "", false},
        // A folder that cannot be resolved (a link to itself) holds nothing.
        {root + "ui/inner.txt", root + "loop/", false},
        {root + "loop/x", root, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VLFileUtils::liesInside(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
    }
}

TEST_F(VLFileUtilsTest, FileDataIsReadFromRegularFilesOnly)
{
    // Six bytes with a zero and a CR LF pair, to show that reading neither stops at the zero nor
    // converts line ends.
    const std::string bytes("a\0b\r\nc", 6);
    files.resource("data/blob.bin", bytes);
    files.resource("empty.txt", "");
    mkdir((files.root() + "folder").c_str(), 0700);
    ASSERT_EQ(mkfifo((files.root() + "pipe").c_str(), 0600), 0);

    EXPECT_EQ(read("data/blob.bin"), bytes);
    EXPECT_EQ(read(files.root() + "data/blob.bin"), bytes);
    // An empty file gives a buffer with size 0, which read tells apart from the null of a failure.
    EXPECT_EQ(read("empty.txt"), "");
    EXPECT_EQ(read("folder"), "<null>");
    EXPECT_EQ(read("missing.bin"), "<null>");
    EXPECT_EQ(read("pipe"), "<null>") << "a FIFO must neither block nor be read";
}

TEST_F(VLFileUtilsTest, FilesOverTheCapAreRefusedBeforeTheyAreRead)
{
    // Sparse: the size is there, the data never written.
    const std::string big = files.resource("big.bin", "");
    // One byte over the largest size accepted, so it has to be refused by its length.
    ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(VLFileUtils::kMaxFileSize) + 1), 0);
    EXPECT_EQ(read("big.bin"), "<null>");

    files.resource("ten.bin", "0123456789");
    // The cap is inclusive: the ten byte file passes at 10 and is refused at 9.
    for (const unsigned long cap : {9ul, 10ul}) {
        unsigned long size = 12345;
        std::unique_ptr<unsigned char[]> data(files.utils->getFileData("ten.bin", "rb", &size, cap));
        EXPECT_EQ(data != nullptr, cap == 10) << cap;
        EXPECT_EQ(size, data ? 10u : 0u);
    }
}

TEST_F(VLFileUtilsTest, ReadingIntoTheCallersRoomAsksOnceForTheFilesLength)
{
    files.resource("ten.bin", "0123456789");
    std::vector<unsigned long> asked;
    // Two characters more than the file, so that a write past its length would show.
    std::string room(12, '-');
    // Called with the file's length and returns where the bytes go; each call is noted in asked.
    const auto into = [&](unsigned long length) {
        asked.push_back(length);
        return reinterpret_cast<unsigned char*>(room.data());
    };
    EXPECT_EQ(files.utils->readFileInto("ten.bin", into), 10u);
    EXPECT_EQ(room, "0123456789--");
    EXPECT_EQ(asked, std::vector<unsigned long>{10});
    // No room, no file or too big a file: nothing read.
    EXPECT_EQ(files.utils->readFileInto("ten.bin", [](unsigned long) { return nullptr; }), 0u);
    // For a missing file, and below for one over its cap of 9, the callback is not called at all,
    // which the unchanged count confirms.
    EXPECT_EQ(files.utils->readFileInto("missing.bin", into), 0u);
    EXPECT_EQ(files.utils->readFileInto("ten.bin", into, 9), 0u);
    EXPECT_EQ(asked.size(), 1u);
}

// Builds a zip; an entry with `declared` set is stored raw with that
// uncompressed size and CRC, so its header can lie.
struct ZipEntry {
    std::string name;
    std::string bytes;
    // A negative value means an ordinary entry, compressed and with a true header; from 0 upwards
    // it is the size the header will claim.
    long declared = -1;
    unsigned long crc = 0;
};

// Returns void because the fatal assertions need it. They leave just this function, so the caller
// carries on after a failure.
void writeZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const ZipEntry& entry : entries) {
        const bool raw = entry.declared >= 0;
        zip_fileinfo info{};
        // In raw mode the bytes are stored as they are, with method 0 and the raw flag 1, and the
        // library works out neither size nor checksum.
        ASSERT_EQ(zipOpenNewFileInZip2(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                       raw ? 0 : Z_DEFLATED, Z_DEFAULT_COMPRESSION, raw ? 1 : 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())), ZIP_OK);
        // The raw close writes the size and CRC it is given, which is what lets the header
        // disagree with the data.
        ASSERT_EQ(
            raw ? zipCloseFileInZipRaw(zip, static_cast<uLong>(entry.declared), entry.crc) : zipCloseFileInZip(zip),
            ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

unsigned long crcOf(const std::string& bytes)
{
    return crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
}

TEST_F(VLFileUtilsTest, ZipEntriesAreCheckedBeforeTheyAreReturned)
{
    const std::string text(5000, 'z');
    const std::string ten = "0123456789";
    const std::string zip = files.dir.file("pack.zip");
    // The faulty entries all hold the same ten bytes and differ in one respect each. badcrc.bin
    // has one CRC bit flipped; short.bin claims 1000 bytes, long.bin 5 and huge.bin one over the
    // cap, with the CRC left correct so that the size alone gives them away.
    writeZip(zip, {
                      {"dir/Good.txt", text},
                      {"empty.txt", ""},
                      {"badcrc.bin", ten, 10, crcOf(ten) ^ 1},
                      {"short.bin", ten, 1000, crcOf(ten)},
                      {"long.bin", ten, 5, crcOf(ten)},
                      {"huge.bin", ten, static_cast<long>(VLFileUtils::kMaxZipEntrySize) + 1, crcOf(ten)},
                  });
    const auto entry = [&](const char* archive, const char* name) {
        // Starts off wrong on purpose, so that a refusal has to set it to 0.
        unsigned long size = 12345;
        std::unique_ptr<unsigned char[]> data(files.utils->getFileDataFromZip(archive, name, &size));
        if (!data) {
            EXPECT_EQ(size, 0u) << name;
            return std::string("<null>");
        }
        return std::string(reinterpret_cast<char*>(data.get()), size);
    };

    EXPECT_EQ(entry(zip.c_str(), "dir/Good.txt"), text);
    // An entry without content is a success: a buffer of size 0, not null.
    EXPECT_EQ(entry(zip.c_str(), "empty.txt"), "");
    EXPECT_EQ(entry(zip.c_str(), "dir/good.txt"), "<null>") << "names are case-sensitive";
    EXPECT_EQ(entry(zip.c_str(), "badcrc.bin"), "<null>");
    EXPECT_EQ(entry(zip.c_str(), "short.bin"), "<null>") << "fewer bytes than the header says";
    EXPECT_EQ(entry(zip.c_str(), "long.bin"), "<null>") << "more bytes than the header says";
    EXPECT_EQ(entry(zip.c_str(), "huge.bin"), "<null>") << "declared size over the cap";
    EXPECT_EQ(entry(zip.c_str(), "missing"), "<null>");
    // An empty archive name, a missing archive and a file that is no zip end in null just as a
    // missing entry does.
    EXPECT_EQ(entry("", "dir/Good.txt"), "<null>");
    EXPECT_EQ(entry(files.dir.file("none.zip").c_str(), "dir/Good.txt"), "<null>");
    EXPECT_EQ(entry(files.resource("notzip.zip", "PK junk").c_str(), "dir/Good.txt"), "<null>");
}

TEST_F(VLFileUtilsTest, LoaderThreadsReadWhileTheMainThreadReconfigures)
{
    const std::string bytes(3000, 'q');
    files.resource("x.bin", bytes);
    // The same bytes as in the root, so a reader gets the right answer whichever search path is in
    // force.
    files.resource("alt/x.bin", bytes);
    // y.bin exists only as an alias of x.bin, so a read that finds no dictionary for a moment
    // fails. The release gives up the reference that new created here.
    const auto setAlias = [&] {
        auto* aliases = new VLDictionary();
        aliases->setObject(VLString::create("x.bin"), "y.bin");
        files.utils->setFilenameLookupDictionary(aliases);
        aliases->release();
    };
    setAlias();
    // Shared between the threads without a lock, hence atomic.
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> loaders;
    for (int i = 0; i < 4; ++i) {
        loaders.emplace_back([&] {
            while (!done) {
                // Each read takes the whole way from alias through search paths to file, while the
                // main thread changes each of these.
                unsigned long size = 0;
                std::unique_ptr<unsigned char[]> data(files.utils->getFileData("y.bin", "rb", &size));
                if (!data || std::string(reinterpret_cast<char*>(data.get()), size) != bytes) {
                    ++failures;
                }
            }
        });
    }
    // The dictionary is replaced by an equal one, the paths switch between "alt" and the default,
    // and the cache is emptied. At no point is x.bin out of reach, so any failed read comes from
    // the threads meeting.
    for (int round = 0; round < 300; ++round) {
        setAlias();
        files.utils->setSearchPaths(round % 2 ? Paths{"alt"} : Paths{});
        files.utils->addSearchPath("alt");
        files.utils->removeSearchPath("alt");
        files.utils->purgeCachedEntries();
    }
    // Must come before the joins, since the loaders loop until they see it.
    done = true;
    for (std::thread& loader : loaders) {
        loader.join();
    }
    EXPECT_EQ(failures, 0);
}

// The hash is taken from the mangled type name, so renaming the class or its namespace changes the
// expected number.
TEST(VLFileUtilsTypeTest, TypeIdentityHashesTheTypeName)
{
    test::ScopedFileUtils files;
    // The upper-cased FNV-style hash of "N4vela11VLFileUtilsE".
    EXPECT_EQ(files.utils->getClassTypeInfo(), 3339601422L);
}

}  // namespace

}  // namespace vela
