/*
 * Checks how requests made through ModelViews::current() reach the installed views, and what
 * happens when no view answers. A recording subclass turns requests into strings, so one
 * comparison covers arguments and order together. Installation is global state, so the tests
 * withdraw their views with install(nullptr) or let destruction do it.
 */
#include "model/ModelViews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Views that answer some of the model's requests, recording them.
struct RecordedViews : ModelViews {
    void showAlert(const std::string& text) override { calls.push_back("alert " + text); }
    void setBlockingView(bool shown) override { calls.push_back(shown ? "block" : "unblock"); }
    void replaceScene(SceneName scene) override { calls.push_back(std::string("scene ") + scene.name); }
    void showConfirmBox(const std::string& text, vela::VLObject*, ConfirmBoxAnswer) override
    {
        calls.push_back("confirm " + text);
    }
    std::vector<std::string> calls;
};

TEST(ModelViewsTest, InstalledViewsGetTheirArguments)
{
    RecordedViews views;
    ModelViews::install(&views);
    ModelViews& current = ModelViews::current();
    current.showBlockingView();
    current.showAlert("no gold");
    current.showConfirmBox("buy?", nullptr, nullptr);
    current.hideBlockingView();
    current.replaceScene(SceneNames::kHall);
    ModelViews::install(nullptr);

    // The block and unblock entries show that showBlockingView and hideBlockingView both arrive at
    // setBlockingView, told apart by the flag.
    EXPECT_EQ(views.calls,
              (std::vector<std::string>{"block", "alert no gold", "confirm buy?", "unblock", "scene hall"}));
}

// Withdrawn, destroyed while installed, or not overridden: the request logs and does nothing.
TEST(ModelViewsTest, RequestsNoViewAnswersLogAndDoNothing)
{
    RecordedViews withdrawn;
    ModelViews::install(&withdrawn);
    ModelViews::install(nullptr);
    EXPECT_FALSE(ModelViews::isInstalled());
    {
        // Still installed when the scope ends, so its destruction alone has to withdraw it.
        RecordedViews gone;
        ModelViews::install(&gone);
    }
    EXPECT_FALSE(ModelViews::isInstalled());
    // Overrides a single request, so the confirm box asked of it below falls through to the
    // logging default.
    struct AlertsOnly : ModelViews {
        void showAlert(const std::string&) override { ++alerts; }
        int alerts = 0;
    } alertsOnly;

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ModelViews& none = ModelViews::current();
    none.showAlert("lost");
    none.showBlockingView();
    none.replaceScene(SceneNames::kHall);
    // Requests that return a number answer 0 when no view takes them.
    EXPECT_EQ(none.playLoopOverlay("a.ExportJson", "a"), 0);
    EXPECT_EQ(none.showSceneOverlay(SceneNames::kPveLoading), 0);
    none.removeOverlay(1);
    ModelViews::install(&alertsOnly);
    ModelViews::current().showAlert("kept");
    ModelViews::current().showConfirmBox("x", nullptr, nullptr);
    ModelViews::install(nullptr);
    // Both streams are joined, so the check holds whichever one the log is written to.
    const std::string logged = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();

    EXPECT_TRUE(withdrawn.calls.empty());
    EXPECT_EQ(alertsOnly.alerts, 1);
    for (const char* name :
         {"alert", "blockingView", "switchScene", "loopOverlay", "sceneOverlay", "removeOverlay", "confirmBox"}) {
        EXPECT_NE(logged.find(std::string("no view shows ") + name), std::string::npos) << name;
    }
}

}  // namespace
