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

#include <fstream>
#include <initializer_list>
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

// Every screen of the game is built: the list of those waiting for their
// feature is empty. A screen listed there would answer its notice with a
// line and nothing more, and a route no feature registers opens nothing
// and says so once in the log.
TEST(ViewRoutesTest, NoScreenIsListedAsNotBuiltAndAnUnbuiltOneOpensNothing)
{
    EXPECT_EQ(NotBuilt::kRoutes.size(), 0u) << "a route is listed in view/NotBuilt.h";
    EXPECT_EQ(NotBuilt::kNotices.size(), 0u) << "a notice is listed in view/NotBuilt.h";
    ViewStage stage;
    const unsigned int children = stage.scene()->getChildrenCount();
    const auto expectLoggedOnce = [](const std::string& logged, const std::string& line) {
        const size_t at = logged.find(line);
        EXPECT_NE(at, std::string::npos) << logged;
        EXPECT_EQ(logged.find(line, at + 1), std::string::npos) << "logged twice: " << logged;
    };
    ASSERT_TRUE(stage.mediator().notBuilt(std::initializer_list<const char*>{"ShowNoSuchScreen"}));
    testing::internal::CaptureStdout();
    VLNotificationCenter::sharedNotificationCenter()->postNotification("ShowNoSuchScreen");
    stage.step();
    expectLoggedOnce(testing::internal::GetCapturedStdout(), "ShowNoSuchScreen: not built");
    testing::internal::CaptureStdout();
    EXPECT_EQ(stage.mediator().openView(Route("NoSuchScreen")), nullptr);
    stage.step();
    expectLoggedOnce(testing::internal::GetCapturedStdout(),
                     "no view NoSuchScreen is registered: its screen is not built");
    EXPECT_EQ(stage.scene()->getChildrenCount(), children);
}

}  // namespace
}  // namespace vela::test
