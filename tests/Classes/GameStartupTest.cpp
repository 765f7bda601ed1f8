#include "GameStartup.h"

#include "AppController.h"
#include "AppDelegate.h"
#include "ScopedFileUtils.h"
#include "TestPaths.h"
#include "VLDirector.h"
#include "base/ExitGameKeypadDelegate.h"
#include "cocoa/VLArray.h"
#include "common/ConfigManager.h"
#include "common/GameFonts.h"
#include "keypad_dispatcher/VLKeypadDispatcher.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/DataManager.h"
#include "manager/ManagerNotices.h"
#include "manager/RouteTable.h"
#include "mediator/ApplicationMediator.h"
#include "model/ModelRoutes.h"
#include "model/ModelViews.h"
#include "model/data/BattleStatus.h"
#include "platform/VLDirectorCaller.h"
#include "platform/VLTextRenderer.h"
#include "scene/Logo/LogoScene.h"
#include "script_support/VLScriptSupport.h"
#include "seams/InstalledSeam.h"
#include "view/ViewRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace vela::test {
namespace {

// The routes of every feature, by the notification each observes.
constexpr const char* kRoutes[] = {ManagerNotices::kEnableTouchMask.name,
                                   ManagerNotices::kShowAsynchronousBlockView.name,
                                   ManagerNotices::kShowServerReconnectBlockView.name, ManagerNotices::kDailyReset.name,
                                   ManagerNotices::kHourReset.name};
// The views every feature registers, by name.
constexpr const char* kViews[] = {"AlertBox", "CommonAlert", "AsynchronousBlockView", "ServerReconnectBlockView"};

// The names the features' route lists give, as the start-up hands them to
// the mediator: the notifications routed and the views opened by name.
class ListedRoutes : public RouteTable {
public:
    bool keepView(Route view, ViewMaker, ZOrder) override { return listed(views, view.name); }
    void showKeptView(Route, bool) override {}

    std::vector<std::string> routes;
    std::vector<std::string> views;

private:
    bool route(const std::string& name, Handler) override { return listed(routes, name); }
    bool addPayloadView(Route view, const char*, PayloadViewMaker) override { return listed(views, view.name); }
    VLNode* openView(Route, const char*, VLObject*) override { return nullptr; }

    static bool listed(std::vector<std::string>& into, const std::string& name)
    {
        into.push_back(name);
        return true;
    }
};

// The names listed more than once: the mediator keeps the first and drops
// the others, so a second feature's route or view would never answer.
std::vector<std::string> repeated(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    std::vector<std::string> twice;
    for (auto at = names.begin(); (at = std::adjacent_find(at, names.end())) != names.end(); ++at) {
        twice.push_back(*at);
    }
    return twice;
}

// The seams of the program, each with whether it has an implementation
// installed: every interface the linked code names, whoever declared it.
std::vector<std::pair<std::string, bool>> seams()
{
    std::vector<std::pair<std::string, bool>> states;
    for (const SeamRegistry::Seam& seam : SeamRegistry::seams()) {
        states.emplace_back(seam.name, seam.isInstalled());
    }
    return states;
}

bool runsTheLogo(VLScene* scene)
{
    return scene && scene->getChildrenCount() == 1 &&
           dynamic_cast<LogoScene*>(scene->getChildren()->objectAtIndex(0)) != nullptr;
}

// The client's application and platform delegate, as main builds them, run
// headless for two frames on the build's resource folder: the logo is the first
// scene, and every seam is in place while the game runs and gone after it.
TEST(GameStartupTest, TheGameRunsItsFirstSceneWithEverySeamInstalledAndWithdrawsThemAtTheEnd)
{
    ScopedFileUtils files;
    files.utils->setResourceRoot(binaryDir() + "/app/res");
    unsetenv("DISPLAY");
    setenv("ALSOFT_DRIVERS", "null", 1);
    ClientOptions options;
    options.resourceRoot = binaryDir() + "/app/res";
    options.frames = 2;
    options.fixedStep = true;
    ListedRoutes features;
    registerModelRoutes(features);
    registerViewRoutes(features);
    EXPECT_EQ(repeated(features.routes), std::vector<std::string>());
    EXPECT_EQ(repeated(features.views), std::vector<std::string>());
    ASSERT_GE(seams().size(), 10u) << "the model's, the managers' and the battle's seams are linked";
    for (const auto& [seam, installed] : seams()) {
        ASSERT_FALSE(installed) << seam;
    }
    {
        AppDelegate application;
        AppController controller(options, application);
        ASSERT_TRUE(controller.didFinishLaunching());
        ASSERT_TRUE(application.hasLaunched());
        EXPECT_TRUE(runsTheLogo(VLDirector::sharedDirector()->getRunningScene()));
        // The player's input reaches the game: the back key asks before the game ends.
        VLDirector* director = VLDirector::sharedDirector();
        EXPECT_EQ(director->getKeypadDispatcher()->delegateCount(), 1u);
        EXPECT_TRUE(director->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked));
        EXPECT_FALSE(ExitGameKeypadDelegate::isEnableKeyBack);

        for (const auto& [seam, installed] : seams()) {
            EXPECT_TRUE(installed) << seam;
        }
        ApplicationMediator* mediator = ApplicationMediator::getInstance();
        ASSERT_NE(mediator, nullptr);
        for (const char* name : kRoutes) {
            EXPECT_TRUE(mediator->isRouted(name)) << name;
        }
        const std::vector<std::string> views = mediator->viewNames();
        for (const char* name : kViews) {
            EXPECT_NE(std::find(views.begin(), views.end(), name), views.end()) << name;
        }
        // Every feature's routes and views, as their own folders list them.
        for (const std::string& name : features.routes) {
            EXPECT_TRUE(mediator->isRouted(name)) << name;
        }
        for (const std::string& name : features.views) {
            EXPECT_NE(std::find(views.begin(), views.end(), name), views.end()) << name;
        }
        // The model's blocking view is the mediator's wait view; no battle runs.
        ModelViews::current().showBlockingView();
        VLNode* wait = mediator->keptView("AsynchronousBlockView");
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->getParent(), VLDirector::sharedDirector()->getRunningScene());
        ModelViews::current().hideBlockingView();
        EXPECT_EQ(wait->getParent(), nullptr);
        // A scene the model names goes over the running one and comes off again.
        VLScene* running = VLDirector::sharedDirector()->getRunningScene();
        const unsigned int shown = running->getChildrenCount();
        const ModelViews::OverlayId loading = ModelViews::current().showSceneOverlay(SceneNames::kPveLoading);
        ASSERT_NE(loading, 0);
        ASSERT_EQ(running->getChildrenCount(), shown + 1);
        auto* over = dynamic_cast<VLScene*>(running->getChildren()->lastObject());
        ASSERT_NE(over, nullptr);
        EXPECT_EQ(over->getZOrder(), INT_MAX);
        ModelViews::current().removeOverlay(loading);
        EXPECT_EQ(running->getChildrenCount(), shown);
        EXPECT_EQ(ModelViews::current().showSceneOverlay(SceneName("noSuchScene")), 0);
        EXPECT_FALSE(BattleStatus::current().isBattleRunning());
        // The tables' loaders are in place, the model's first and the battle's last.
        const TemplateLoaderRegistry& loaders = DataManager::sharedDataManager()->templateLoaders();
        EXPECT_TRUE(loaders.hasLoader(TemplateLoaderRegistry::GOODS));
        EXPECT_TRUE(loaders.hasLoader(TemplateLoaderRegistry::BATTLE_CONFIG));

        EXPECT_TRUE(controller.finish());
    }
    EXPECT_EQ(ApplicationMediator::getInstance(), nullptr);
    for (const auto& [seam, installed] : seams()) {
        EXPECT_FALSE(installed) << seam;
    }
    VLDirectorCaller::destroy();
}

// The width of a line in the named font.
float widthIn(const char* font)
{
    VLTextRenderer renderer;
    float width = 0;
    float height = 0;
    if (renderer.init(font, 20)) {
        renderer.measure("Wide text 12", 0, 0, &width, &height);
    }
    return width;
}

TEST(GameStartupTest, TheLayoutsTypefaceInBothSpellingsDrawsInTheConfiguredFont)
{
    ScopedFileUtils files;
    ConfigManager::getInstance()->cjkFont = "DejaVu Sans Mono";
    const float mono = widthIn("DejaVu Sans Mono");
    ASSERT_GT(mono, 0);
    ASSERT_NE(widthIn("WenQuanYi Micro Hei"), mono) << "the fonts must differ for the test to see the mapping";
    GameStartup startup;
    EXPECT_EQ(widthIn(GameFonts::kLayoutFont), mono);
    EXPECT_EQ(widthIn(GameFonts::kLayoutFontGbk), mono);
    ConfigManager::destroyInstance();
}

}  // namespace
}  // namespace vela::test
