/*
 * Plays the whole update in AssetsUpdateScene against a local server: the version check, the
 * download and unpacking of packages, the remove list, the recorded version and the hand-over to
 * the next scene. A test writes its packages and the reply into the server's folder, calls
 * start(), then steps frames until the next scene is asked for or an alert appears. Afterwards it
 * compares the server's request log, the files in the writable folder and the recorded exits,
 * opened addresses and progress reports. The last tests check the screen itself, by golden
 * pictures and by calling its handlers directly.
 */
#include "scene/AssetsUpdate/AssetsUpdateScene.h"

#include "LocalGameServer.h"
#include "TempDir.h"
#include "ViewStage.h"
#include "ZipFixture.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "platform/PlatformManager.h"
#include "platform/PlatformNotices.h"
#include "platform/SystemHelper.h"
#include "platform/UpdateManager.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "tips/AlertBox.h"
#include "utils/FileIOUtil.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// The scenes asked for after the update; one is made (and takes over) only when asked.
int g_nextScenes = 0;
// While this is false the maker returns null, so the update scene stays in place and can still be
// inspected.
bool g_makeNextScene = false;
// A free function with its state in globals, so it can be passed as a scene maker without reaching
// the fixture.
VLScene* nextScene()
{
    ++g_nextScenes;
    return g_makeNextScene ? VLScene::create() : nullptr;
}

// A file that does not exist gives an empty list, so a log that was never written counts as no
// requests.
std::vector<std::string> lines(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(file, line);) {
        out.push_back(line);
    }
    return out;
}

// A data file of a package in the form the build's readers take (scrambled when they descramble).
std::string dataFile(std::string text)
{
    if (FileIOUtil::m_bFileIsSecret) {
        // Works in place on the string's own characters, so the length stays the same.
        FileIOUtil::encode(FileIOUtil::m_sPassword.c_str(), text.data(), static_cast<unsigned int>(text.size()));
    }
    return text;
}

// The update scene on the view stage against the local game server, whose
// version service answers from a folder of the test's; the game's closing
// and URL opening recorded.
class AssetsUpdateRun : public ::testing::Test {
protected:
    // Directs the client to the local server and replaces the ways out of the test, namely ending
    // the process and opening an address, with recorders. All of it has to be in place before
    // start(), since the scene asks for the version on its own.
    AssetsUpdateRun()
    {
        std::filesystem::create_directories(writable());
        ConfigManager* config = ConfigManager::getInstance();
        config->useServer("127.0.0.1", server.httpPort());
        PlatformManager::getInstance()->setProcessEnd([this](int status) { exits.push_back(status); });
        SystemHelper::setUrlOpener([this](const std::string& url) { opened.push_back(url); });
        // The same maker serves for both possible next scenes; which one is chosen is checked
        // through nextIsLogin().
        AssetsUpdateScene::setSceneMakers(nextScene, nextScene);
        // The globals outlive a fixture, so every test starts them afresh.
        g_nextScenes = 0;
        g_makeNextScene = false;
        // Copies the numbers out of the notice, because the pointer belongs to the one who posts
        // it.
        progress = PlatformNotices::kAssetsUpdateProgress.observe([this](const AssetsUpdateProgressInfo* info) {
            reports.push_back({info->percent, info->currentPackage, info->packageCount});
        });
    }

    static std::string writable() { return VLFileUtils::sharedFileUtils()->getWritablePath(); }
    // The version service answers with this file's text, so it can be changed between two starts
    // on the same server.
    void reply(const std::string& json) { updates.write("version.json", json); }
    // {base} marks where the server's own address goes, so a reply can be written without knowing
    // the port.
    std::string package(const std::string& name) const { return "{base}/update/packages/" + name; }

    // Adding the scene to the stage sets it running. A test that starts more than once removes the
    // previous scene first, as `scene` points only to the latest.
    AssetsUpdateScene* start()
    {
        EXPECT_TRUE(server.started());
        scene = AssetsUpdateScene::create();
        stage.scene()->addChild(scene);
        return scene;
    }
    std::vector<AlertBox*> alerts() const
    {
        std::vector<AlertBox*> boxes;
        // Asks the director for the running scene rather than the stage's, since another scene may
        // have taken over by then.
        VLArray* children = VLDirector::sharedDirector()->getRunningScene()->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<AlertBox*>(children->objectAtIndex(i))) {
                boxes.push_back(box);
            }
        }
        return boxes;
    }
    std::string alertText() const
    {
        const std::vector<AlertBox*> boxes = alerts();
        // Gives "" when there is no alert or no label, so it can also be used in a failure message
        // at any moment.
        auto* label = boxes.empty() ? nullptr : dynamic_cast<ui::Label*>(ViewStage::widget(boxes[0], "TextArea"));
        return label ? label->getStringValue() : "";
    }
    // Waits for the alert, then answers it with its confirm button; its text, or "" when none came.
    std::string confirmAlert()
    {
        if (!stage.stepUntil([this] { return !alerts().empty(); })) {
            ADD_FAILURE() << "no alert";
            return "";
        }
        // Lets the alert finish opening before the tap. The text is read first, because the answer
        // may remove the box.
        stage.stepSeconds(0.4f);
        const std::string text = alertText();
        stage.tap(alerts()[0]->confirmButton());
        return text;
    }

    struct Report {
        int percent, current, count;
    };

    ViewStage stage;
    TempDir updates;
    // Declared after `updates`, whose path it needs; in the reverse order of destruction the
    // server also goes before its folder.
    LocalGameServer server{{"--updates", updates.path()}};
    TempDir outside;
    AssetsUpdateScene* scene = nullptr;
    std::vector<int> exits;
    std::vector<std::string> opened;
    std::vector<Report> reports;
    // The last member, and so the first destroyed: no notice can reach the lambda once `reports`
    // is gone.
    VLNotificationSubscription progress;
};

TEST_F(AssetsUpdateRun, InstallsThePackagesLastFirstRemovesTheListedFilesRecordsTheVersionAndMovesOn)
{
    const std::string outsideFile = outside.write("precious.txt", "keep");
    std::ofstream(writable() + "old.txt") << "old";
    // Only "old.txt" may go. The others climb out of the folder, give an absolute path, name no
    // file, or name the folder "a" that this very package creates.
    const std::string removeList = "{\"list\": [\"old.txt\", \"../" +
                                   std::filesystem::path(outsideFile).filename().string() + "\", \"" + outsideFile +
                                   "\", \"missing.txt\", \"a\"]}";
    // The package listed first is installed last, so its remove list is there when the final step
    // looks for it.
    ASSERT_TRUE(writeZip(updates.file("a.zip"), {{"a/", "", ZipEntry::kFolder},
                                                 {"a/one.txt", std::string(200000, 'a')},
                                                 {"remove_list", dataFile(removeList)}}));
    ASSERT_TRUE(writeZip(updates.file("b.zip"), {{"b/", "", ZipEntry::kFolder}, {"b/two.txt", "two"}}));
    reply("{\"version\": \"2.0.0\", \"updatePackageUrl\": [\"" + package("a.zip") + "\", \"" + package("b.zip") +
          "\"]}");
    // A real next scene is wanted here, because the end of the test checks that it replaces the
    // stage's scene.
    g_makeNextScene = true;
    start();
    ASSERT_TRUE(stage.stepUntil([] { return g_nextScenes > 0; })) << alertText();

    const std::vector<std::string> asked = lines(updates.file("requests.log"));
    // The check and two packages. The reply lists a.zip before b.zip, and they are fetched from
    // the end.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0],
              "version=1.0.0&key=" + ConfigManager::getInstance()->accessKey + "&system=windows&channel=beta");
    EXPECT_EQ(asked[1], "package b.zip");
    EXPECT_EQ(asked[2], "package a.zip");
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().current, 1);
    EXPECT_EQ(reports.back().current, 2);
    // Starts at -1 so that a first report of 0 percent passes. For a run such as 0, 60, 100 of
    // package 1 and then 0 of package 2, the change of package demands the 100 and resets the
    // value, so the drop to 0 is allowed.
    int lastPercent = -1, lastPackage = 1;
    for (const Report& report : reports) {
        EXPECT_EQ(report.count, 2);
        if (report.current != lastPackage) {
            EXPECT_EQ(lastPercent, 100) << "each package reaches 100 before the next";
            lastPackage = report.current;
            lastPercent = -1;
        }
        EXPECT_GE(report.percent, lastPercent);
        lastPercent = report.percent;
    }

    EXPECT_EQ(readFile(writable() + "a/one.txt").size(), 200000u);
    EXPECT_EQ(readFile(writable() + "b/two.txt"), "two");
    EXPECT_FALSE(std::filesystem::exists(writable() + "old.txt"));
    EXPECT_FALSE(std::filesystem::exists(writable() + "remove_list"));
    EXPECT_TRUE(std::filesystem::is_directory(writable() + "a")) << "a folder is no file to remove";
    EXPECT_EQ(readFile(outsideFile), "keep");
    rapidjson::Document config;
    // The version goes into a file of the writable folder.
    config.Parse(readFile(writable() + "unique_update_config.json").c_str());
    ASSERT_TRUE(config.IsObject() && config.HasMember("version"));
    EXPECT_STREQ(config["version"].GetString(), "2.0.0");

    auto* bar = dynamic_cast<ui::LoadingBar*>(ViewStage::widget(scene, "progress_bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 1) << "the bar drops to 1 while the tables load";
    EXPECT_EQ(g_nextScenes, 1);
    EXPECT_TRUE(exits.empty());
    stage.stepSeconds(0.7f);
    EXPECT_NE(VLDirector::sharedDirector()->getRunningScene(), stage.scene()) << "the next scene took over";
}

// An empty entry is skipped; an empty last entry also leaves the version
// and the remove list alone, so the next start asks again.
TEST_F(AssetsUpdateRun, EmptyPackageEntriesAreSkippedAndAnEmptyLastOneRecordsNoVersion)
{
    std::ofstream(writable() + "old.txt") << "old";
    ASSERT_TRUE(
        writeZip(updates.file("a.zip"), {{"a.txt", "a"}, {"remove_list", dataFile(R"({"list": ["old.txt"]})")}}));
    // Taken from the end, the entries are an empty one, a.zip and another empty one. The package
    // is installed, but its remove list is not applied.
    reply("{\"version\": \"2.0.0\", \"updatePackageUrl\": [\"\", \"" + package("a.zip") + "\", \"\"]}");
    start();
    ASSERT_TRUE(stage.stepUntil([] { return g_nextScenes > 0; })) << alertText();
    EXPECT_EQ(lines(updates.file("requests.log")).size(), 2u) << "the check and one package";
    EXPECT_EQ(readFile(writable() + "a.txt"), "a");
    // Named in the package's remove list, so its survival shows that the list was left alone.
    EXPECT_TRUE(std::filesystem::exists(writable() + "old.txt"));
    EXPECT_EQ(readFile(writable() + "unique_update_config.json").find("2.0.0"), std::string::npos);
    ASSERT_FALSE(reports.empty());
    // Only entries with an address count towards the number of packages shown.
    EXPECT_EQ(reports.back().count, 1);
}

TEST_F(AssetsUpdateRun, EachFailureEndsInOneAlertWhoseButtonClosesTheGameWithAFailure)
{
    // The request counts show where each run stops. A lasting 500 is tried three times; an
    // unusable reply or an address that does not end in .zip stops after the check; an absent
    // package costs the check and one fetch.
    const struct {
        const char* name;
        const char* status;  // the version check's HTTP status, or null
        std::string reply;
        std::string alert;
        size_t requests;
    } cases[] = {
        {"three 500 replies", "500", "", "The update server cannot be reached. The game will restart.", 3},
        {"a reply that is no JSON", nullptr, "<html>", "The version check failed. The game will restart.", 1},
        {"a version that is no text", nullptr, "{\"version\": 2}", "The version check failed. The game will restart.",
         1},
        {"a package without .zip", nullptr, "{\"version\": \"2\", \"updatePackageUrl\": [\"{base}/x.tar\"]}",
         "bad package address.", 1},
        {"a package that is not there", nullptr,
         "{\"version\": \"2\", \"updatePackageUrl\": [\"{base}/update/packages/none.zip\"]}", "bad network.", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Server and folder serve all cases. A leftover log would add to the count, and a leftover
        // status would fail every later check.
        std::filesystem::remove(updates.file("requests.log"));
        std::filesystem::remove(updates.file("status"));
        if (c.status) {
            updates.write("status", c.status);
        }
        reply(c.reply);
        exits.clear();
        start();
        EXPECT_EQ(confirmAlert(), c.alert);
        EXPECT_EQ(lines(updates.file("requests.log")).size(), c.requests);
        EXPECT_EQ(exits, std::vector<int>{1});
        EXPECT_EQ(g_nextScenes, 0);
        // Takes the finished scene away, and lets a frame pass, before the next case starts its
        // own.
        scene->removeFromParent();
        stage.step();
    }
}

// 100,000 package addresses (6 MB, under the body cap): refused at once, no frame frozen.
TEST_F(AssetsUpdateRun, AReplyNamingMorePackagesThanTheBoundFailsWithoutAFrozenFrame)
{
    std::string many = "{\"version\": \"2\", \"updatePackageUrl\": [";
    for (int i = 0; i < 100000; ++i) {
        many += (i ? ",\"" : "\"") + package("p" + std::to_string(i) + ".zip") + "\"";
    }
    reply(many + "]}");
    start();
    // The main thread's processor time per frame: a loaded machine stretches the wall clock, not this.
    const auto threadSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    };
    double longest = 0;
    // Set after start(), so the first measured span begins with the first stepped frame. Each call
    // of the condition then closes one span and opens the next.
    double last = threadSeconds();
    ASSERT_TRUE(stage.stepUntil([&] {
        const double now = threadSeconds();
        longest = std::max(longest, now - last);  // one frame and this check
        last = now;
        return !alerts().empty();
    }));
    // The frame that parses the 6 MB reply took 1.5 to 2.1 s of processor
    // time in the sanitizer build; an updater made per entry took about a minute.
    EXPECT_LT(longest, 5.0) << "the frame that read the reply";
    // Too many packages are reported like any other unusable reply, with the version check's
    // failure text.
    EXPECT_EQ(confirmAlert(), LanguageManager::translate("GET_VERSION_FAILED"));
    EXPECT_EQ(exits, std::vector<int>{1});
    for (const std::string& line : lines(updates.file("requests.log"))) {
        // Searching backwards from position 0 can match only at the start of the line, so this
        // asks whether the line begins with "package".
        EXPECT_EQ(line.rfind("package", 0), std::string::npos) << "nothing fetched: " << line;
    }
}

// A tutorial file or the extension texts that do not parse stop the scene
// behind a message box naming them; nothing after them loads.
TEST_F(AssetsUpdateRun, ADataFileAfterTheTablesThatDoesNotLoadStopsTheSceneBehindAMessageBox)
{
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"config/final_guide.json", "Load rookie main line guide config failed!"},
        {"config/independent_guide.json", "Load rookie independent guide config failed!"},
        {"Language/ChineseTraditionalExtension.json", "Load extend language package failed!"},
    };
    VLFileUtils* files = VLFileUtils::sharedFileUtils();
    const std::vector<std::string> shipped = files->getSearchPaths();
    // The same version as the client's, so no package is fetched and the scene goes straight on to
    // loading its data.
    reply("{\"version\": \"1.0.0\"}");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir broken;
        broken.write(c.file, dataFile("{ not json"));
        std::vector<std::string> paths = shipped;
        // The first folder searched wins, so the broken file hides the shipped one while every
        // other file is still found.
        paths.insert(paths.begin(), broken.path() + "/");
        files->setSearchPaths(paths);
        // Static because the presenter is a lambda without captures, which can reach this but not
        // a local variable. It is emptied for each case.
        static std::string shown;
        shown.clear();
        VLSetMessageBoxPresenter([](const char* message, const char*) { shown = message; });
        testing::internal::CaptureStdout();
        start();
        // The version check's answer comes in real time; a hand-over would
        // come within a second of frames after the box.
        const bool boxed = stage.stepUntil([] { return !shown.empty(); });
        stage.stepSeconds(1.0f);
        // Ends the capture and, with the next two lines, restores the presenter and search paths
        // before anything is checked, so a failing case leaves nothing behind for the next one.
        const std::string logged = testing::internal::GetCapturedStdout();
        VLSetMessageBoxPresenter(nullptr);
        files->setSearchPaths(shipped);
        EXPECT_TRUE(boxed) << "no message box came";
        EXPECT_EQ(shown, c.message);
        EXPECT_NE(logged.find(c.message), std::string::npos) << logged;
        // The zone list request would come next in the sequence, so its absence from the log shows
        // that the scene stopped at the failed file.
        EXPECT_EQ(logged.find("zone list"), std::string::npos) << "no request after the failure";
        EXPECT_EQ(g_nextScenes, 0);
        scene->removeFromParent();
        stage.step();
    }
}

TEST_F(AssetsUpdateRun, APackageEntryLeadingOutOfTheFolderFailsThePackageAndWritesNothingThere)
{
    const std::string target = std::filesystem::path(outside.path()).filename().string();
    // A harmless entry comes first, followed by one that climbs out with ".." and one with an
    // absolute path. The package fails as a whole, even though its first entry could be unpacked.
    ASSERT_TRUE(writeZip(updates.file("evil.zip"), {{"fine.txt", "fine"},
                                                    {"../" + target + "/planted.txt", "planted"},
                                                    {outside.file("absolute.txt"), "planted"}}));
    reply("{\"version\": \"2\", \"updatePackageUrl\": [\"" + package("evil.zip") + "\"]}");
    start();
    EXPECT_EQ(confirmAlert(), "uncompress error.");
    // The confirmed alert is gone and no second one follows for the other bad entry.
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(exits, std::vector<int>{1});
    EXPECT_FALSE(std::filesystem::exists(outside.file("planted.txt")));
    EXPECT_FALSE(std::filesystem::exists(outside.file("absolute.txt")));
    // The config file may or may not exist at this point; if it does, it must not hold the refused
    // version. The quotes keep a 2 inside another value from matching.
    EXPECT_FALSE(std::filesystem::exists(writable() + "unique_update_config.json") &&
                 readFile(writable() + "unique_update_config.json").find("\"2\"") != std::string::npos);
}

TEST_F(AssetsUpdateRun, TheUpgradeAddressReachesOnlyTheUrlOpenerAndNothingIsInstalled)
{
    // An upgrade address takes precedence over the packages: the reply names a.zip as well, yet it
    // is never requested.
    reply(
        "{\"version\": \"3\", \"iosUpgradeUrl\": \"https://example.org/new client?a=1;rm -rf\", "
        "\"updatePackageUrl\": [\"" +
        package("a.zip") + "\"]}");
    start();
    EXPECT_EQ(confirmAlert(), LanguageManager::translate("IOS_UPGRADE_TIP"));
    EXPECT_TRUE(opened.empty()) << "an address with a space is not opened";

    // The same path with a well-formed address, which is then the only one to reach the opener.
    reply("{\"version\": \"3\", \"iosUpgradeUrl\": \"https://example.org/client\"}");
    scene->removeFromParent();
    start();
    EXPECT_EQ(confirmAlert(), LanguageManager::translate("IOS_UPGRADE_TIP"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/client"});
    // One version check for each of the two starts.
    EXPECT_EQ(lines(updates.file("requests.log")).size(), 2u) << "no package was fetched";
    EXPECT_TRUE(exits.empty());
    // Confirming the upgrade neither closes the game nor goes on. The extra time would let a late
    // hand-over show.
    stage.stepSeconds(1.5f);
    EXPECT_EQ(g_nextScenes, 0);
}

TEST_F(AssetsUpdateRun, TheCurrentVersionGoesStraightToTheNextSceneThroughTheLoginOnThePublishersChannel)
{
    for (const char* channel : {"", "beta_publisher"}) {
        SCOPED_TRACE(channel);
        ConfigManager::getInstance()->channel = channel;
        EXPECT_EQ(AssetsUpdateScene::nextIsLogin(), std::string(channel) == "beta_publisher");
        // The reply names a package although its version is the current one. The version decides,
        // so the package is ignored and no progress is reported.
        reply("{\"version\": \"1.0.0\", \"updatePackageUrl\": [\"" + package("a.zip") + "\"]}");
        g_nextScenes = 0;
        start();
        ASSERT_TRUE(stage.stepUntil([] { return g_nextScenes > 0; })) << alertText();
        EXPECT_TRUE(reports.empty());
        scene->removeFromParent();
    }
    ConfigManager::getInstance()->channel = "";
    const std::vector<std::string> asked = lines(updates.file("requests.log"));
    ASSERT_EQ(asked.size(), 2u);
    // The position equals the length of "version=1.0.0", which is 13, so the channel parameter
    // follows the version directly.
    EXPECT_EQ(asked[1].find("&channel=beta_publisher&system=ios&key="), std::string("version=1.0.0").size());
}

// The screen at fixed frames, its progress posted as the update manager
// posts it; the version check waits meanwhile, so nothing else moves.
TEST_F(AssetsUpdateRun, TheBarCursorAndTextsFollowTheProgress)
{
    // Written before start(), because the scene sends its check from then on.
    updates.write("delay", "20");
    start();
    stage.step();
    stage.expectGolden("goldens/scene/assets_update_start.png");
    // Posted by pointer and used again below with only the percentage changed, so the second
    // notice still speaks of package 1 of 2.
    AssetsUpdateProgressInfo info;
    info.percent = 40;
    info.currentPackage = 1;
    info.packageCount = 2;
    PlatformNotices::kAssetsUpdateProgress.post(&info);
    stage.step();
    stage.expectGolden("goldens/scene/assets_update_40.png");
    info.percent = 100;
    PlatformNotices::kAssetsUpdateProgress.post(&info);
    stage.step();
    stage.expectGolden("goldens/scene/assets_update_100.png");
    auto* speed = dynamic_cast<ui::Label*>(ViewStage::widget(scene, "speed_info"));
    ASSERT_NE(speed, nullptr);
    // At 100 percent the speed text is hidden, as there is nothing left to download.
    EXPECT_FALSE(speed->isVisible());

    // Ten seconds on, the second picture fades in over the first.
    stage.stepSeconds(10.5f);
    stage.expectGolden("goldens/scene/assets_update_second_picture.png");
}

TEST(AssetsUpdateSceneTest, TheFirstInstallDotsCountUpAndWrap)
{
    ViewStage stage;
    AssetsUpdateScene* scene = AssetsUpdateScene::create();
    ASSERT_NE(scene, nullptr);
    auto* tips = dynamic_cast<ui::Label*>(ViewStage::widget(scene, "tips"));
    ASSERT_NE(tips, nullptr);
    std::vector<std::string> shown;
    // Six calls go once through the cycle of one to four dots and then two steps into the next,
    // which shows the wrap.
    for (int i = 0; i < 6; ++i) {
        // The handler is called directly on a scene that was never added to the stage, so nothing
        // else writes to the label.
        scene->onAssetsExtractAtFirstInstall();
        shown.push_back(tips->getStringValue());
    }
    const std::string key = LanguageManager::translate("FIRST_INSTALL_EXTRACT_RES");
    EXPECT_EQ(shown,
              (std::vector<std::string>{key + ".", key + "..", key + "...", key + "....", key + ".", key + ".."}));
}

TEST(AssetsUpdateSceneTest, TheCountdownShowsThirtyDownToTwoThenStartsAgainAtTwenty)
{
    ViewStage stage;
    TempDir folder;
    // Makes the countdown's text the bare number, so that the label can be compared without the
    // wording of a language.
    const std::string pack = dataFile(R"({"dictionary": [{"key": "PARSING_CONFIG", "value": "%d"}]})");
    ASSERT_TRUE(LanguageManager::parseLanguagePackage(folder.write("pack.json", pack)));
    AssetsUpdateScene* scene = AssetsUpdateScene::create();
    ASSERT_NE(scene, nullptr);
    auto* tips = dynamic_cast<ui::Label*>(ViewStage::widget(scene, "tips"));
    ASSERT_NE(tips, nullptr);
    std::vector<std::string> shown, wanted;
    // 30 down to 2 makes 29 values, and two more calls show the restart: 31 in all. The number 1
    // never appears, since 20 follows 2.
    for (int i = 0; i < 31; ++i) {
        scene->updateTime(1);
        shown.push_back(tips->getStringValue());
    }
    for (int number = 30; number >= 2; --number) {
        wanted.push_back(std::to_string(number));
    }
    wanted.insert(wanted.end(), {"20", "19"});
    EXPECT_EQ(shown, wanted);
}

}  // namespace
}  // namespace vela::test
