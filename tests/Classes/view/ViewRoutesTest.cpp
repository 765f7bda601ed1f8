#include "view/ViewRoutes.h"

#include "TestPaths.h"
#include "ViewStage.h"

#include "base/BaseView.h"
#include "base/ViewLayout.h"
#include "base_nodes/VLNode.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "mediator/ApplicationMediator.h"
#include "support/VLNotificationCenter.h"
#include "view/NotBuilt.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace vela::test {
namespace {

// Every widget name of a layout's tree but the root's.
void collectNames(const rapidjson::Value& node, bool root, std::set<std::string>& names)
{
    if (!root && node.HasMember("options") && node["options"].HasMember("name")) {
        names.insert(node["options"]["name"].GetString());
    }
    if (node.HasMember("children")) {
        for (const rapidjson::Value& child : node["children"].GetArray()) {
            collectNames(child, false, names);
        }
    }
}

// Each view the routes know is made from the build's resource folder in one
// process; one that fails its init (a missing layout, image or widget) is
// named. Each is opened for a frame: it bears its route's name and its
// layout is in its tree. Then each layout they read holds exactly the
// widgets they looked up.
TEST(ViewRoutesTest, EveryRegisteredViewInitsFromItsShippedLayoutShowsItUnderItsRouteNameAndLooksUpExactlyItsWidgets)
{
    ViewStage stage;
    const std::vector<std::string> names = stage.mediator().viewNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        VLNode* view = stage.mediator().makeView(name);
        EXPECT_NE(view, nullptr) << name << " does not init";
    }
    for (const std::string& name : names) {
        ApplicationMediator* mediator = &stage.mediator();
        VLNode* view = mediator->openNamedView(name);
        ASSERT_NE(view, nullptr) << name;
        stage.step();
        auto* named = dynamic_cast<NamedView*>(view);
        ASSERT_NE(named, nullptr) << name << " is no BaseView";
        EXPECT_EQ(name, named->viewName()) << "the route and the view differ in name";
        // A layout read but left out of the tree shows nothing and takes no touch.
        if (ui::Widget* root = named->layoutRoot()) {
            EXPECT_TRUE(root->isRunning()) << name << ": its layout is not on screen";
        }
        view->removeFromParent();
    }
    const std::map<std::string, std::set<std::string>>& lookups = ViewLayout::lookups();
    EXPECT_FALSE(lookups.empty());
    for (const auto& [file, looked] : lookups) {
        std::ifstream in(sourceDir() + "/res/" + file);
        ASSERT_TRUE(in) << file << " is not in res/";
        std::stringstream text;
        text << in.rdbuf();
        rapidjson::Document layout;
        layout.Parse(text.str().c_str());
        ASSERT_TRUE(layout.IsObject() && layout.HasMember("widgetTree")) << file;
        std::set<std::string> held;
        collectNames(layout["widgetTree"], true, held);
        EXPECT_EQ(held, looked) << file;
    }
}

// The screens not built yet, from the one list the game registers: each
// notice, posted, says so once in the log and puts nothing on the scene;
// each route is registered by no feature, and opening it logs that its
// screen is not built.
TEST(ViewRoutesTest, ScreensNotBuiltLogOnceAndOpenNothing)
{
    ViewStage stage;
    const unsigned int children = stage.scene()->getChildrenCount();
    const auto expectLoggedOnce = [](const std::string& logged, const std::string& line) {
        const size_t at = logged.find(line);
        EXPECT_NE(at, std::string::npos) << logged;
        EXPECT_EQ(logged.find(line, at + 1), std::string::npos) << "logged twice: " << logged;
    };
    for (const char* name : NotBuilt::kNotices) {
        ASSERT_TRUE(stage.mediator().isRouted(name)) << name;
        testing::internal::CaptureStdout();
        VLNotificationCenter::sharedNotificationCenter()->postNotification(name);
        stage.step();
        expectLoggedOnce(testing::internal::GetCapturedStdout(), std::string(name) + ": not built");
        EXPECT_EQ(stage.scene()->getChildrenCount(), children) << name;
    }
    const std::vector<std::string> views = stage.mediator().viewNames();
    for (Route route : NotBuilt::kRoutes) {
        EXPECT_EQ(std::find(views.begin(), views.end(), route.name), views.end())
            << route.name << " is registered: take it off the list of screens not built";
        testing::internal::CaptureStdout();
        EXPECT_EQ(stage.mediator().openView(route), nullptr) << route.name;
        expectLoggedOnce(testing::internal::GetCapturedStdout(),
                         std::string("no view ") + route.name + " is registered: its screen is not built");
    }
    EXPECT_EQ(stage.scene()->getChildrenCount(), children);
}

}  // namespace
}  // namespace vela::test
