/*
 * Checks that the ViewHooks request methods pass their arguments to whichever functions are
 * installed, and that unset hooks only log. The hooks live in one shared object, so the second
 * test clears it before making its requests.
 */
#include "model/ViewHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ViewHooksTest, InstalledHooksGetTheirArguments)
{
    ViewHooks& hooks = ViewHooks::shared();
    std::vector<std::string> calls;
    hooks.alert = [&](const std::string& text) { calls.push_back("alert " + text); };
    hooks.blockingView = [&](bool shown) { calls.push_back(shown ? "block" : "unblock"); };
    hooks.switchScene = [&](const std::string& scene) { calls.push_back("scene " + scene); };
    // Codes and amounts are parallel lists; at(0) throws if either arrives empty, where [] would
    // be undefined behaviour.
    hooks.popAttributeText = [&](const std::vector<int>& codes, const std::vector<int>& amounts) {
        calls.push_back("pop " + std::to_string(codes.at(0)) + " " + std::to_string(amounts.at(0)));
    };
    hooks.dropItems = [&](const std::vector<ViewHooks::DropItem>& items, vela::VLPoint from, int fall, int priority) {
        // The coordinate is cut to an int so that 40.0 prints as "40" in the expected string.
        calls.push_back("drop " + items.at(0).name + " " + std::to_string(int(from.x)) + " " + std::to_string(fall) +
                        " " + std::to_string(priority));
    };
    hooks.confirmBox = [&](const std::string& text, vela::VLObject*, SEL_ConfirmBoxHandler) {
        calls.push_back("confirm " + text);
    };

    // Showing and hiding share the blockingView hook, which receives true here and false from
    // hideBlockingView.
    hooks.showBlockingView();
    hooks.showAlert("no gold");
    hooks.showPopAttributeText({-1}, {12});
    ViewHooks::DropItem item;
    item.kind = ViewHooks::DropItem::GOODS;
    item.name = "gem";
    hooks.showDropItems({item}, vela::VLPoint(40, 0), 100, -130);
    hooks.showConfirmBox("buy?", nullptr, nullptr);
    hooks.hideBlockingView();
    hooks.replaceScene("hall");

    EXPECT_EQ(calls, (std::vector<std::string>{"block", "alert no gold", "pop -1 12", "drop gem 40 100 -130",
                                               "confirm buy?", "unblock", "scene hall"}));
}

TEST(ViewHooksTest, UnsetHooksLogAndDoNothing)
{
    ViewHooks& hooks = ViewHooks::shared();
    int alerts = 0;
    // Installed just to be removed: the count staying at 0 shows that clear() drops a hook already
    // set.
    hooks.alert = [&](const std::string&) { ++alerts; };
    hooks.clear();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    hooks.showAlert("lost");
    hooks.showBlockingView();
    hooks.replaceScene("hall");
    hooks.showPopAttributeText({1}, {2});
    // An empty item list is no shortcut: the request still has to log the missing hook.
    hooks.showDropItems({}, vela::VLPoint(), 0, 0);
    hooks.showConfirmBox("x", nullptr, nullptr);
    const std::string logged = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(alerts, 0);
    for (const char* name : {"alert", "blockingView", "switchScene", "popAttributeText", "dropItems", "confirmBox"}) {
        EXPECT_NE(logged.find(std::string("view hook ") + name + " is not installed"), std::string::npos) << name;
    }
}

}  // namespace
