// The guide's checks called as the views and proxies call them: which step an
// event starts, what is ignored while the dialog is up or a main-line step
// runs, and what the activation notice says afterwards.
#include "DataFiles.h"
#include "PostRecorder.h"
#include "ViewStage.h"

#include "model/data/RookieGuideData.h"
#include "view/guide/DialogView.h"
#include "view/guide/GuideNotices.h"
#include "view/guide/RookieGuide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

constexpr const char* kKeyword = "CHECK_GUIDE_CONDITION_WITH_KEYWORD";
constexpr const char* kEquipNegated = "!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL";

// Step 1 waits for "FIRST"; step 2 for "SECOND" and shows a dialog, with a
// check point on the negated equipment key (which a general not owned
// passes) and one on "GO"; step 3 completes itself as it starts. The
// independent guide also waits for "FIRST".
constexpr const char* kMainLine = R"({"modules": [
    {"step": 1, "description": "first", "condition": [{"group": [{"CHECK_GUIDE_CONDITION_WITH_KEYWORD": "FIRST"}]}],
     "action": [{"PostNotification": "GuideTestStep1"}]},
    {"step": 2, "description": "second", "condition": [{"group": [{"CHECK_GUIDE_CONDITION_WITH_KEYWORD": "SECOND"}]}],
     "action": [{"PostNotification": "GuideTestStep2"}, {"ShowDialogGroup": "talk"}],
     "dialog_group": [{"name": "talk", "dialog": [{"content": "GUIDE_WELCOME_1"}]}],
     "check_point": [
        {"id": 1, "condition": [{"group": [{"!IS_GENERAL_ALL_EQUIP_STRENGTHEN_TO_LEVEL": "9999,1"}]}],
         "action": [{"PostNotification": "GuideTestEquip"}]},
        {"id": 2, "condition": [{"group": [{"CHECK_GUIDE_CONDITION_WITH_KEYWORD": "GO"}]}],
         "action": [{"PostNotification": "GuideTestGo"}]}]},
    {"step": 3, "description": "over at once", "condition": [{"group": [{"IS_IN_HALL": ""}]}],
     "action": [{"CompleteGuideStep": ""}]}]})";
constexpr const char* kIndependent = R"({"modules": [
    {"module": "arena", "description": "arena", "condition": [{"group": [{"CHECK_GUIDE_CONDITION_WITH_KEYWORD": "FIRST"}]}],
     "action": [{"PostNotification": "GuideTestArena"}]}]})";

class RookieGuideEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataFiles data{false};
        data.ship(RookieGuide::kMainLineFile, kMainLine);
        data.ship(RookieGuide::kIndependentFile, kIndependent);
        guide = RookieGuide::getInstance();
        ASSERT_TRUE(guide->loadMainLineGuideConfig());
        ASSERT_TRUE(guide->loadIndependentGuideConfig());
        guide->setPassedIndependentGuideInfo("");
    }

    // The "ROOKIE_GUIDE_ACTIVATED" posts: true for the flag, false for null.
    std::vector<bool> activations() const
    {
        std::vector<bool> flags;
        for (const PostRecorder::Post& post : posts.posts) {
            if (post.name == "ROOKIE_GUIDE_ACTIVATED") {
                flags.push_back(post.object != nullptr);
            }
        }
        return flags;
    }
    std::vector<std::string> actionsRun() const
    {
        std::vector<std::string> names;
        for (const std::string& name : posts.names()) {
            if (name != "ROOKIE_GUIDE_ACTIVATED") {
                names.push_back(name);
            }
        }
        return names;
    }

    ViewStage stage;
    RookieGuide* guide = nullptr;
    PostRecorder posts{"ROOKIE_GUIDE_ACTIVATED", "GuideTestStep1", "GuideTestStep2",
                       "GuideTestEquip",         "GuideTestGo",    "GuideTestArena"};
};

TEST_F(RookieGuideEngineTest, AnEarlierStepsGroupsStartTheCurrentStepWhoseDialogHoldsOffOnlyTheEquipmentKeys)
{
    RookieGuideData::getInstance()->setMainLineGuideProgress(1);
    guide->setPassedMainLineGuideInfo(1);  // step 2 is current

    EXPECT_FALSE(guide->checkMainLineGuideCondition(kKeyword, "NOTHING"));
    EXPECT_EQ(activations(), std::vector<bool>{false}) << "a failed activation says so";

    EXPECT_TRUE(guide->checkMainLineGuideCondition(kKeyword, "FIRST"));
    EXPECT_EQ(actionsRun(), std::vector<std::string>{"GuideTestStep2"}) << "step 1's groups start step 2";
    EXPECT_EQ(activations(), (std::vector<bool>{false, true}));
    ASSERT_NE(guide->getDialogView(), nullptr);
    ASSERT_NE(guide->getDialogView()->getParent(), nullptr);

    guide->checkIndependentGuideCondition(kKeyword, "FIRST");
    EXPECT_EQ(actionsRun(), std::vector<std::string>{"GuideTestStep2"}) << "the main line runs: no guide starts";
    EXPECT_EQ(activations().size(), 2u);

    EXPECT_FALSE(guide->checkMainLineGuideCondition(kEquipNegated, "")) << "held off while the dialog is up";
    EXPECT_TRUE(guide->checkMainLineGuideCondition(kKeyword, "GO")) << "other keys go on";
    EXPECT_EQ(actionsRun(), (std::vector<std::string>{"GuideTestStep2", "GuideTestGo"}));

    guide->getDialogView()->removeFromParent();
    EXPECT_TRUE(guide->checkMainLineGuideCondition(kEquipNegated, ""));
    EXPECT_EQ(actionsRun().back(), "GuideTestEquip");
}

TEST_F(RookieGuideEngineTest, AStepThatCompletesAsItStartsLeavesTheGuideInactive)
{
    RookieGuideData::getInstance()->setMainLineGuideProgress(2);
    guide->setPassedMainLineGuideInfo(2);  // step 3 is current
    posts.posts.clear();

    GuideNotices::kHallSceneEntered.post();  // its "IS_IN_HALL" starts step 3
    EXPECT_FALSE(guide->isActived());
    EXPECT_EQ(guide->getCurrentMainLineGuide(), nullptr) << "no step after the stored progress";
    const std::vector<bool> told = activations();
    ASSERT_FALSE(told.empty());
    EXPECT_FALSE(told.back()) << "the step completed by its own actions leaves nothing running";
}

}  // namespace
}  // namespace vela::test
