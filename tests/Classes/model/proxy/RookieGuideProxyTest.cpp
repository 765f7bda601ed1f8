/*
 * Checks how the tutorial proxy turns guide messages into stored progress, a first scene,
 * activated modules and calls to the running tutorial. Replies are delivered directly; one test
 * sends requests to a local peer instead. Views and tutorial are replaced by recorders that write
 * to one shared log, so a test compares the exact order of unblocking, handing over progress,
 * switching scene and refreshing. Asking for the guide information starts a new login, and the
 * next reply with a progress then chooses the scene.
 */
#include "model/proxy/RookieGuideProxy.h"

#include "../SeamFakes.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "model/data/RookieGuideData.h"
#include "model/proxy/ModelReactions.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The views, also recording scene switches.
struct SceneViews : vela::test::RecordedViews {
    using RecordedViews::RecordedViews;
    // Records the scene's name instead of switching, which lets the tests run without any scenes.
    void replaceScene(SceneName scene) override { events.push_back(std::string("scene ") + scene.name); }
};

// The tutorial, recording what it is handed.
struct Tutorial : ModelReactions {
    // Installs the object by its address, so it must not be copied or moved; the fixture builds it
    // in place.
    explicit Tutorial(Strings& events) : events(events) { install(this); }
    bool isGuideRunning() const override { return running; }
    void setPassedMainLineGuide(int step) override { events.push_back("passed " + std::to_string(step)); }
    void setPassedIndependentGuides(const std::string& guides) override { events.push_back("guides " + guides); }
    void refreshGuide() override { events.push_back("refresh"); }

    Strings& events;
    // While this is true the proxy stores a new progress but does not hand it to the tutorial.
    bool running = false;
};

// A null argument leaves the field unset, which the proxy treats as no change, unlike a field
// holding an empty text.
pb::msg_newcomerGuide guide(const char* progress, const char* guides = nullptr, const char* modules = nullptr)
{
    pb::msg_newcomerGuide message;
    if (progress) {
        message.set_progress(progress);
    }
    if (guides) {
        message.set_guide(guides);
    }
    if (modules) {
        message.set_param(modules);
    }
    return message;
}

class RookieGuideProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both singletons are dropped so that no progress or login state carries over. Creating
        // the proxy is enough to have it receive replies, as the tests call no init().
        RookieGuideProxy::destroyInstance();
        RookieGuideData::destroyInstance();
        RookieGuideProxy::getInstance();
    }
    void TearDown() override
    {
        RookieGuideProxy::destroyInstance();
        RookieGuideData::destroyInstance();
    }
    Strings takeEvents()
    {
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }

    // Comes before the two recorders, which hold references to it and are destroyed first.
    Strings eventLog;
    SceneViews views{eventLog};
    Tutorial tutorial{eventLog};
};

TEST_F(RookieGuideProxyTest, TheFirstProgressOfEachLoginChoosesTheFirstScene)
{
    vela::test::PostRecorder posts({"SHOW_HALL_ASYNCHRONOUS_BLOCK_VIEW"});
    // The first progress after the start goes through the whole sequence: the views are released,
    // the tutorial gets step 7, the hall opens and the guide is refreshed.
    vela::test::deliverReply(pb::GET_NEWCOMER_GUIDE, guide("7"));
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "passed 7", "scene hall", "refresh"}));
    EXPECT_TRUE(RookieGuideProxy::getInstance()->isGuideInfoReceived());
    tutorial.running = true;
    vela::test::deliverReply(pb::UPDATE_NEWCOMER_GUIDE, guide("8"));
    // Neither "passed 8" nor a scene: the tutorial is running, and this login has already chosen
    // its scene. The progress is stored all the same.
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "refresh"}));
    EXPECT_EQ(RookieGuideData::getInstance()->getCurrentGuideProgress(), 8);
    // A save's echo before the first step chooses no scene: the player stays where they are.
    vela::test::deliverReply(pb::UPDATE_NEWCOMER_GUIDE, guide("x"));
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "refresh"}));
    // One post for each of the three messages with a progress, readable as a number or not.
    EXPECT_EQ(posts.posts.size(), 3u);

    // At the next login, before the first step (or a progress that is no number), the interlude.
    RookieGuideProxy::getInstance()->sendGetGuideInfoReq();
    // Asking again withdraws the received state, which is what lets the next reply choose a scene
    // once more.
    EXPECT_FALSE(RookieGuideProxy::getInstance()->isGuideInfoReceived());
    vela::test::deliverReply(pb::GET_NEWCOMER_GUIDE, guide("x"));
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "scene interlude", "refresh"}));
    // And the one after enters the hall again.
    RookieGuideProxy::getInstance()->sendGetGuideInfoReq();
    vela::test::deliverReply(pb::GET_NEWCOMER_GUIDE, guide("9"));
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "scene hall", "refresh"}));

    // Bodiless and broken replies change nothing.
    posts.posts.clear();
    vela::test::deliverReply(pb::GET_NEWCOMER_GUIDE, nullptr);
    // A lone byte with its continuation bit set is an unfinished tag, so parsing fails.
    std::string garbage = "\xff";
    vela::test::deliverReply(pb::GET_NEWCOMER_GUIDE, &garbage);
    // The views are released even when the body cannot be used; otherwise they would stay blocked
    // after a bad reply.
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "unblock"}));
    EXPECT_TRUE(posts.posts.empty());
    EXPECT_EQ(RookieGuideData::getInstance()->getCurrentGuideProgress(), 9);
}

TEST_F(RookieGuideProxyTest, GuidesAndModulesReplaceTheLists)
{
    std::vector<std::string> activated;
    // The post carries a C string cast to an object pointer. It is copied during the post, so
    // nothing depends on how long the text lives.
    vela::test::Watcher watcher(
        "ActivateModule", [&](vela::VLObject* object) { activated.push_back(reinterpret_cast<const char*>(object)); });
    vela::test::PostRecorder posts({"SHOW_HALL_ASYNCHRONOUS_BLOCK_VIEW"});
    vela::test::deliverReply(pb::UPDATE_NEWCOMER_GUIDE, guide(nullptr, nullptr, "PVPTutorialMode|BagPanel|Shop"));
    // Shop is listed but not activated, and the order of the posts is not that of the message.
    // Modules alone cause neither a refresh nor a post for the hall.
    EXPECT_EQ(activated, (Strings{"BagPanel", "PVPTutorialMode"}));
    EXPECT_TRUE(posts.posts.empty());
    EXPECT_EQ(takeEvents(), Strings{"unblock"});

    activated.clear();
    // PVE replaces the three earlier modules rather than joining them. The guide list is what
    // brings the refresh and the hall post here, as there is still no progress.
    vela::test::deliverReply(pb::UPDATE_NEWCOMER_GUIDE, guide(nullptr, "A|B", "PVE"));
    EXPECT_EQ(RookieGuideData::getInstance()->getCurrentActivedModule(), "PVE");
    EXPECT_EQ(RookieGuideData::getInstance()->getCurrentPassedIndependentGuide(), "A|B");
    EXPECT_EQ(activated, Strings{"PVE"});
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "guides A|B", "refresh"}));
    EXPECT_EQ(posts.posts.size(), 1u);
}

TEST_F(RookieGuideProxyTest, RequestsAsTheServerReceivesThem)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    RookieGuideProxy* proxy = RookieGuideProxy::getInstance();
    // Sets the progress held, so that saving "5" is recognized as no change and sends nothing.
    RookieGuideData::getInstance()->setMainLineGuideProgress(5);
    proxy->sendGetGuideInfoReq();
    proxy->sendSaveGuideInfoReq("5", true);  // the progress held: nothing
    proxy->sendSaveGuideInfoReq("6", true);
    proxy->sendSaveGuideInfoReq("G", false);
    proxy->sendAcivateModuleReq("PVE");
    // Module requests are not compared with earlier ones, so the same call twice sends two
    // envelopes.
    proxy->sendAcivateModuleReq("PVE");
    EXPECT_EQ(peer.awaitLines("envelope", 5),
              (Strings{"envelope 129 1 body=", "envelope 130 2 body=0a0136", "envelope 130 3 body=1a0147",
                       "envelope 130 4 body=1203505645", "envelope 130 5 body=1203505645"}));
    // Sending a save leaves the stored progress at 5; it changes when the server's message
    // arrives.
    EXPECT_EQ(RookieGuideData::getInstance()->getCurrentGuideProgress(), 5);
    // Five envelopes but four blocks: asking for the guide information does not block the views,
    // while the saves and activations do.
    EXPECT_EQ(takeEvents(), (Strings{"block", "block", "block", "block"}));
    NetConnection::getInstance()->close();
}

}  // namespace
