/*
 * Checks where VLFileUtilsLinux puts writable data, how it resolves resource names, and that
 * writeFileAtomically leaves either a whole file or nothing new. The tests work in temporary
 * folders, and they put back the process-wide state they change: environment variables, the
 * working folder and the shared file utils.
 */
#include "platform/linux/VLFileUtilsLinux.h"

#include "ScopedFileUtils.h"
#include "TempDir.h"
#include "platform/VLAtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace vela {

namespace {

namespace fs = std::filesystem;

// Sets (or unsets) an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied before the change, because setenv may invalidate the pointer getenv
    // returned. The name is kept as a bare pointer and has to outlive the object, as the string
    // literals used here do.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name(name)
    {
        if (const char* old = std::getenv(name)) {
            saved = old;
        }
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> saved;
};

// If stat fails the zeroed struct gives mode 0, which matches none of the expected modes.
mode_t modeOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(VLFileUtilsLinuxTest, WritableFolderFollowsXdgAndIsCreatedPrivate)
{
    test::TempDir dir;
    // An absolute XDG_DATA_HOME is used as it is; an unset or relative one gives way to
    // .local/share under HOME.
    const struct {
        std::optional<std::string> xdg;
        std::string expected;
    } cases[] = {
        {dir.file("data"), dir.file("data/vela-test/")},
        {std::nullopt, dir.file("home/.local/share/vela-test/")},
        {std::string(""), dir.file("home/.local/share/vela-test/")},
        {std::string("relative/data"), dir.file("home/.local/share/vela-test/")},
    };
    ScopedEnv home("HOME", dir.file("home"));
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        // Dropping the shared instance makes the next one start under this case's environment,
        // without the previous case's override.
        VLFileUtils::purgeFileUtils();
        auto* utils = static_cast<VLFileUtilsLinux*>(VLFileUtils::sharedFileUtils());
        utils->setApplicationName("vela-test");
        EXPECT_EQ(utils->getWritablePath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.expected;
        EXPECT_EQ(modeOf(c.expected), 0700u) << c.expected;
        utils->setWritablePath(dir.file("override"));
        EXPECT_EQ(utils->getWritablePath(), dir.file("override/"));
        EXPECT_TRUE(fs::is_directory(dir.file("override")));
    }
    VLFileUtils::purgeFileUtils();
}

TEST(VLFileUtilsLinuxTest, RelativeNamesResolveUnderTheResourceRoot)
{
    test::ScopedFileUtils files;
    files.resource("a/b.png");
    EXPECT_EQ(files.utils->fullPathForFilename("a/b.png"), files.root() + "a/b.png");
    EXPECT_TRUE(files.utils->isFileExist("a/b.png"));
    EXPECT_TRUE(files.utils->isFileExist(files.root() + "a/b.png"));
    EXPECT_FALSE(files.utils->isFileExist(""));
    EXPECT_FALSE(files.utils->isFileExist("a/c.png"));

    // A relative root is taken from the working folder once, as an absolute path.
    const fs::path before = fs::current_path();
    // The working folder is put back before the checks, so they pass only if the root was made
    // absolute when it was set. The root also gains its closing slash, since names are appended to
    // it directly.
    fs::current_path(files.dir.path());
    files.utils->setResourceRoot("res");
    fs::current_path(before);
    EXPECT_EQ(files.utils->getResourceRoot(), files.root());
    EXPECT_EQ(files.utils->fullPathForFilename("a/b.png"), files.root() + "a/b.png");
}

TEST(VLFileUtilsLinuxTest, AtomicWriteReplacesWholeFilesOnly)
{
    test::TempDir dir;
    const std::string path = dir.file("state.xml");
    ASSERT_TRUE(writeFileAtomically(path, "first", 0600));
    ASSERT_TRUE(writeFileAtomically(path, "second", 0600));
    EXPECT_EQ(test::readFile(path), "second");
    EXPECT_EQ(modeOf(path), 0600u);

    EXPECT_FALSE(writeFileAtomically(dir.file("missing/state.xml"), "x", 0600));
    // A failed rename (the target is a folder) must not leave the temporary file.
    fs::create_directory(dir.file("folder"));
    EXPECT_FALSE(writeFileAtomically(dir.file("folder"), "x", 0600));
    // The folder has to go before the count, which then finds just state.xml; a leftover temporary
    // file would make it 2.
    fs::remove(dir.file("folder"));
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) {
        ++count;
    }
    EXPECT_EQ(count, 1u) << "no temporary file left behind";
}

}  // namespace

}  // namespace vela
