/*
 * Tests the steps of UpdateManager that need no server: taking a package's name from its address,
 * computing a percentage, building the check address, applying a remove list and turning an error
 * code into an alert. The first three are checked as tables of inputs and results or with settings
 * placed in ConfigManager. The remove list runs on real files and links in temporary folders, and
 * the alerts are opened and tapped on a view stage.
 */
#include "platform/UpdateManager.h"

#include "ScopedFileUtils.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "TempDir.h"
#include "ViewStage.h"
#include "cocoa/VLArray.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/PlatformManager.h"
#include "tips/AlertBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace vela::test {
namespace {

TEST(UpdateManagerTest, PackageNamesDropWhatFollowsTheLastDotOfTheLastPart)
{
    // The part after the last slash is taken first, so the dot in "h.example" does no harm. Then
    // the text from the last dot on is dropped: "a.b.c" gives "a.b", and in "x.zip?v=1" the query
    // goes along with the extension. An address ending in a slash has an empty name.
    const struct {
        const char* url;
        const char* name;
    } cases[] = {
        {"http://h/p/res_1.0.2.zip", "res_1.0.2"},
        {"http://h/p/data", "data"},
        {"http://h.example/data", "data"},
        {"res.zip", "res"},
        {"http://h/p/a.b.c", "a.b"},
        {"http://h/p/", ""},
        {"http://h.org/p/x.zip?v=1", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpdateManager::parseFileNameFromUrl(c.url), c.name) << c.url;
    }
}

TEST(UpdateManagerTest, PercentIsTheIntegerPartAndZeroWhenNotANumber)
{
    // Converting a NaN to an integer is undefined in C++, so it has to be caught before the
    // conversion.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 2 of 3 is 66.67 percent and gives 66, so the value is cut, not rounded. A total of 0 gives 0
    // instead of a division by zero, and results are held between 0 and 100: -1 of 10 gives 0, 5
    // of 4 gives 100.
    const struct {
        double downloaded, total;
        int percent;
    } cases[] = {{0, 0, 0}, {50, 0, 0}, {1, 3, 33}, {2, 3, 66}, {3, 3, 100}, {-1, 10, 0}, {nan, 10, 0}, {5, 4, 100}};
    for (const auto& c : cases) {
        TransmitDataInfo info;
        info.downloaded = c.downloaded;
        info.total = c.total;
        EXPECT_EQ(UpdateManager::percentOf(info), c.percent) << c.downloaded << "/" << c.total;
    }
}

TEST(UpdateManagerTest, TheCheckAddressCarriesVersionChannelAndKeyEncoded)
{
    ScopedFileUtils files;
    ConfigManager* shared = ConfigManager::getInstance();
    shared->checkUpdateUrl = "http://u/v";
    // Unencoded, the "&" and "=" would add a parameter of their own; they must arrive as %26 and
    // %3D inside the version.
    shared->clientVersion = "1.0&x=1";
    shared->accessKey = "k";
    shared->channel = "";
    // Without a channel the address names the system "windows" and the channel "beta".
    EXPECT_EQ(UpdateManager::checkUrl(), "http://u/v?version=1.0%26x%3D1&key=k&system=windows&channel=beta");
    shared->clientVersion = "1.0.0";
    shared->channel = "beta publisher";
    // A named channel changes the system to "ios" and also the order of the parameters, so the
    // whole text is compared.
    EXPECT_EQ(UpdateManager::checkUrl(), "http://u/v?version=1.0.0&channel=beta%20publisher&system=ios&key=k");
}

// The remove list takes only regular files of the writable folder.
TEST(UpdateManagerTest, TheRemoveListDeletesOnlyRegularFilesInsideTheWritableFolder)
{
    ScopedFileUtils files;
    TempDir outside;
    const std::string writable = files.utils->getWritablePath();
    std::filesystem::create_directories(writable + "sub");
    for (const char* name : {"gone.txt", "sub/gone.txt"}) {
        std::ofstream(writable + name) << "x";
    }
    const std::string kept = outside.write("kept.txt", "kept");
    // Both links lie in the writable folder but lead outside. A check of the path's text alone
    // would accept "link/kept.txt" and delete the file behind it.
    std::filesystem::create_symlink(outside.path(), writable + "link");
    std::filesystem::create_symlink(kept, writable + "file_link");
    files.resource("shipped.txt", "shipped");
    const std::string outsideName = std::filesystem::path(outside.path()).filename().string();
    // The usable entries come first; after them come paths that climb out or are absolute, links,
    // a folder, a shipped resource, a number and a name with no file. None of these may be deleted
    // or stop the run.
    std::ofstream(writable + "remove_list")
        << "{\"list\": [\"gone.txt\", \"sub/gone.txt\", \"../" << outsideName << "/kept.txt\", \"" << kept
        << "\", \"link/kept.txt\", \"file_link\", \"sub\", \"shipped.txt\", 7, \"missing\"]}";
    UpdateManager::remove_invalid_files(writable + "remove_list");
    EXPECT_FALSE(std::filesystem::exists(writable + "gone.txt"));
    EXPECT_FALSE(std::filesystem::exists(writable + "sub/gone.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(writable + "sub"));
    EXPECT_EQ(readFile(kept), "kept");
    EXPECT_TRUE(std::filesystem::is_symlink(writable + "file_link")) << "a link is no regular file";
    EXPECT_EQ(readFile(files.root() + "shipped.txt"), "shipped");
    // The list itself is deleted once it has been applied.
    EXPECT_FALSE(std::filesystem::exists(writable + "remove_list"));

    // A list that does not parse stays, and so does everything it names.
    std::ofstream(writable + "gone.txt") << "x";
    std::ofstream(writable + "remove_list") << "{\"list\": [\"gone.txt\"";
    UpdateManager::remove_invalid_files(writable + "remove_list");
    EXPECT_TRUE(std::filesystem::exists(writable + "gone.txt"));
    EXPECT_TRUE(std::filesystem::exists(writable + "remove_list"));
}

// Every package error, also one of no known meaning, ends in an alert whose
// button closes the game with a failure status: the update never just waits.
TEST(UpdateManagerTest, EveryPackageErrorCodeEndsInAnAlertThatClosesTheGame)
{
    ViewStage stage;
    std::vector<int> exits;
    // Records the status instead of ending the process, which would end the test run as well.
    PlatformManager::getInstance()->setProcessEnd([&](int status) { exits.push_back(status); });
    // Codes 7 and -1 have no text of their own and fall back to the general one.
    const struct {
        float code;
        const char* text;
    } cases[] = {{0, "storage insufficient."},
                 {1, "bad network."},
                 {3, "uncompress error."},
                 {7, "update failed."},
                 {-1, "update failed."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        exits.clear();
        auto* manager = new UpdateManager();
        manager->downloadError(c.code);
        manager->release();  // the alert keeps it for its answer
        stage.stepSeconds(0.4f);
        // The newest alert is the scene's last child, which keeps this right from one case to the
        // next.
        auto* box = dynamic_cast<AlertBox*>(stage.scene()->getChildren()->lastObject());
        ASSERT_NE(box, nullptr);
        auto* text = dynamic_cast<ui::Label*>(ViewStage::widget(box, "TextArea"));
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->getStringValue(), c.text);
        stage.tap(box->confirmButton());
        // One more frame runs after the tap before the recorded exit is read.
        stage.step();
        EXPECT_EQ(exits, std::vector<int>{1});
    }
}

}  // namespace
}  // namespace vela::test
