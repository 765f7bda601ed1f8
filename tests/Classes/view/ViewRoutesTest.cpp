#include "view/ViewRoutes.h"

#include "TestPaths.h"
#include "ViewStage.h"

#include "base/ViewLayout.h"
#include "base_nodes/VLNode.h"
#include "mediator/ApplicationMediator.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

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
// named. Then each layout they read holds exactly the widgets they looked up.
TEST(ViewRoutesTest, EveryRegisteredViewInitsFromItsShippedLayoutWhichHoldsExactlyTheWidgetsItLooksUp)
{
    ViewStage stage;
    const std::vector<std::string> names = stage.mediator().viewNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        VLNode* view = stage.mediator().makeView(name);
        EXPECT_NE(view, nullptr) << name << " does not init";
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

}  // namespace
}  // namespace vela::test
