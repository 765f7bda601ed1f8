// The guide's "ShowView" route over the names the shipped guide files give
// it: a name from data is no constant the build's route check can read, so
// each one is opened here against the routes the game registers.
#include "view/guide/GuideRoutes.h"

#include "PostRecorder.h"
#include "ScopedFileUtils.h"
#include "TestPaths.h"

#include "manager/DataManager.h"
#include "manager/RouteTable.h"
#include "utils/FileIOUtil.h"
#include "view/ViewRoutes.h"
#include "view/activity/ActivityNotices.h"
#include "view/guide/GuideNotices.h"
#include "view/guide/RookieGuide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace vela::test {
namespace {

// The views the features register, the routes they answer, and the views
// opened by name through them.
class RecordedRoutes : public RouteTable {
public:
    bool keepView(Route view, ViewMaker, ZOrder) override { return views.insert(view.name).second; }
    void showKeptView(Route, bool) override {}

    // Hands the name to the guide's route, as the guide's "ShowView" action posts it.
    void showView(const std::string& name)
    {
        handlers.at(GuideNotices::kShowView.name)(Notice<const char*>::Slot::encode(name.c_str()));
    }

    std::set<std::string> views;
    std::map<std::string, Handler> handlers;
    std::vector<std::string> opened;

private:
    bool route(const std::string& name, Handler handler) override
    {
        return handlers.emplace(name, std::move(handler)).second;
    }
    bool addPayloadView(Route view, const char*, PayloadViewMaker) override { return views.insert(view.name).second; }
    VLNode* openView(Route view, const char*, VLObject*) override
    {
        opened.emplace_back(view.name);
        return nullptr;
    }
};

// The shipped files read as the game reads them, scrambled as the build stores them.
class ShippedFiles {
public:
    ShippedFiles() : savedSwitch(FileIOUtil::m_bFileIsSecret)
    {
        files.utils->setResourceRoot(binaryDir() + "/app/res");
        FileIOUtil::m_bFileIsSecret = FileIOUtil::shippedFilesScrambled();
    }
    ~ShippedFiles() { FileIOUtil::m_bFileIsSecret = savedSwitch; }
    ShippedFiles(const ShippedFiles&) = delete;
    ShippedFiles& operator=(const ShippedFiles&) = delete;

private:
    ScopedFileUtils files;
    bool savedSwitch;
};

// Every "ShowView" value of the document, wherever it is nested (a step's
// actions, a check point's, a dialog's end).
void collectShownViews(const rapidjson::Value& value, std::vector<std::string>& names)
{
    if (value.IsArray()) {
        for (const rapidjson::Value& element : value.GetArray()) {
            collectShownViews(element, names);
        }
    } else if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            if (std::string(member.name.GetString()) == GuideNotices::kShowView.name) {
                EXPECT_TRUE(member.value.IsString()) << "a ShowView names its view by a text";
                names.emplace_back(member.value.IsString() ? member.value.GetString() : "");
            }
            collectShownViews(member.value, names);
        }
    }
}

// A name the guide shows and where: "res/<file>:<line>" of its "ShowView" key.
struct ShownView {
    std::string name;
    std::string place;
};

// The lines of each "ShowView" key in the file's text, in the order the
// document holds them, which is the order collectShownViews meets them.
std::vector<int> shownViewLines(const std::string& text)
{
    std::vector<int> lines;
    const std::regex key("\"" + std::string(GuideNotices::kShowView.name) + "\"\\s*:");
    for (auto found = std::sregex_iterator(text.begin(), text.end(), key); found != std::sregex_iterator(); ++found) {
        lines.push_back(1 + static_cast<int>(std::count(text.begin(), text.begin() + found->position(), '\n')));
    }
    return lines;
}

std::vector<ShownView> shownViews(const char* file)
{
    std::unique_ptr<rapidjson::Document> document(DataManager::parseJsonDocument(file));
    EXPECT_TRUE(document) << file;
    std::vector<std::string> names;
    if (document) {
        collectShownViews(*document, names);
    }
    const std::vector<int> lines = shownViewLines(FileIOUtil::readDataFile(file).str());
    EXPECT_EQ(lines.size(), names.size()) << file << ": each ShowView is a key of its text";
    std::vector<ShownView> shown;
    for (size_t i = 0; i < names.size(); ++i) {
        shown.push_back(
            {names[i], "res/" + std::string(file) + (i < lines.size() ? ":" + std::to_string(lines[i]) : "")});
    }
    return shown;
}

// Each name opens a registered view; the VIP gift panel's ("VIPPrizePanel,<level>")
// posts the notice of its level instead, which a registered route answers.
// A failure names the file and line that shows the view.
TEST(GuideRoutesTest, EveryViewTheShippedGuideFilesShowIsRegistered)
{
    ShippedFiles shipped;
    RecordedRoutes routes;
    registerViewRoutes(routes);
    std::vector<ShownView> shown = shownViews(RookieGuide::kMainLineFile);
    for (ShownView& view : shownViews(RookieGuide::kIndependentFile)) {
        shown.push_back(std::move(view));
    }
    ASSERT_FALSE(shown.empty()) << "the shipped guide files show views";
    for (const ShownView& view : shown) {
        PostRecorder posts{ActivityNotices::kShowVipPrizePanel.name};
        routes.opened.clear();
        routes.showView(view.name);
        if (!routes.opened.empty()) {
            EXPECT_EQ(routes.opened, std::vector<std::string>{view.name}) << view.place;
            EXPECT_EQ(routes.views.count(view.name), 1u)
                << view.place << ": the guide shows " << view.name << ", which no feature registers";
            continue;
        }
        EXPECT_EQ(posts.names(), std::vector<std::string>{ActivityNotices::kShowVipPrizePanel.name})
            << view.place << ": the guide shows " << view.name << ", which opens nothing";
        EXPECT_EQ(routes.handlers.count(ActivityNotices::kShowVipPrizePanel.name), 1u);
    }
}

}  // namespace
}  // namespace vela::test
