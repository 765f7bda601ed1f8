/*
 * Checks PackageUnzipper without the updater around it: entries are zipped into a temporary
 * package and unpacked into an empty folder, and the returned bool is compared with what is left
 * there. Limits and the cancel check are given at construction, so each test builds its own
 * unzipper and passes it to the fixture's unpack().
 */
#include "AssetsManager/PackageUnzipper.h"

#include "TempDir.h"
#include "ZipFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vela::extension {
namespace {

namespace fs = std::filesystem;
using test::ZipEntry;

class PackageUnzipperTest : public ::testing::Test {
protected:
    PackageUnzipperTest() { fs::create_directories(target); }

    // Writes the package and unpacks it into `target`.
    bool unpack(const std::vector<ZipEntry>& entries, PackageUnzipper& unzipper)
    {
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(test::writeZip(package, entries));
        return unzipper.unpack(package, [] {});
    }

    test::TempDir dir;
    const std::string package = dir.file("package.zip");
    const std::string target = dir.file("target");
};

// Sizes that no cap stops, so that only the size check can refuse.
UnpackLimits unlimited()
{
    UnpackLimits limits;
    limits.maxTotalBytes = UINT64_MAX;
    limits.maxRatio = UINT64_MAX;
    return limits;
}

TEST_F(PackageUnzipperTest, AnEntryWhoseHeadersMisstateItsSizeIsRefused)
{
    const std::string bytes(100, 'b');
    // Overstated (far and a little) and understated.
    for (const uint64_t declared : {uint64_t(0xFFFFFFF0), uint64_t(150), uint64_t(40)}) {
        SCOPED_TRACE(declared);
        PackageUnzipper unzipper(target, unlimited());
        // The last field is the size put in the headers. The entry really holds 100 bytes, so 150
        // claims too much and 40 too little, despite the name of the kind.
        EXPECT_FALSE(unpack({{"tampered.txt", bytes, ZipEntry::kOverstated, declared}}, unzipper));
        EXPECT_TRUE(fs::is_empty(target)) << "neither the entry nor its part file is left";
    }
}

TEST_F(PackageUnzipperTest, APackageOverTheCapsIsRefusedBeforeAnythingIsWritten)
{
    UnpackLimits smallTotal;
    // The cap counts all entries together and is inclusive: 600 + 600 = 1200 is refused though
    // each would fit alone, while 500 + 500 = 1000 passes.
    smallTotal.maxTotalBytes = 1000;
    UnpackLimits noRatio;
    // Zero switches the ratio check off; it does not refuse everything.
    noRatio.maxRatio = 0;
    const std::string zeros(4 << 20, '\0');
    struct Case {
        const char* what;
        UnpackLimits limits;
        std::vector<ZipEntry> entries;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"two entries over the total",
         smallTotal,
         {{"a.txt", std::string(600, 'a')}, {"b.txt", std::string(600, 'b')}},
         false},
        {"exactly the total", smallTotal, {{"a.txt", std::string(500, 'a')}, {"b.txt", std::string(500, 'b')}}, true},
        {"an entry packed far beyond the ratio", UnpackLimits(), {{"first.txt", "x"}, {"bomb", zeros}}, false},
        {"the same entry with the ratio lifted", unlimited(), {{"bomb", zeros}}, true},
        {"the same entry with no ratio check", noRatio, {{"bomb", zeros}}, true},
        {"a small entry of repeated bytes", UnpackLimits(), {{"spaces.txt", std::string(100000, ' ')}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from an empty folder, since the check below takes any file as a sign of
        // acceptance.
        fs::remove_all(target);
        fs::create_directories(target);
        PackageUnzipper unzipper(target, c.limits);
        EXPECT_EQ(unpack(c.entries, unzipper), c.accepted);
        // A refused package leaves nothing, not even the harmless "first.txt" ahead of the bomb,
        // so the caps are applied before the first write.
        EXPECT_EQ(fs::is_empty(target), !c.accepted);
    }
}

TEST_F(PackageUnzipperTest, CancelStopsTheUnpackingAtTheNextBlock)
{
    // 64 KiB of text: eight blocks of the copy.
    std::string text;
    while (text.size() < (64u << 10)) {
        text += std::to_string(text.size()) + ' ';
    }
    // The loop may overshoot by a few characters; this cuts the text to exactly 65536 bytes.
    text.resize(64u << 10);
    int asked = 0;
    // The fifth question falls inside "long.txt", after "first.txt" is complete, so one run shows
    // a finished, an interrupted and an unreached entry.
    PackageUnzipper unzipper(target, UnpackLimits(), [&asked] { return ++asked == 5; });
    EXPECT_FALSE(unpack({{"first.txt", "first"}, {"long.txt", text}, {"never.txt", "never"}}, unzipper));
    EXPECT_EQ(asked, 5) << "asked once per block, and never again once cancelled";
    EXPECT_TRUE(fs::exists(target + "/first.txt"));
    EXPECT_FALSE(fs::exists(target + "/long.txt"));
    EXPECT_FALSE(fs::exists(target + "/never.txt"));
    // Counting the entries finds a leftover part file whatever its name.
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 1) << "no part file left";
}

}  // namespace
}  // namespace vela::extension
