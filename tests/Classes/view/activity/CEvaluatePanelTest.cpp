// The rating prompt after a level-up's animation, at the levels the game's
// configuration lists and while it names an address: closed, it comes back
// at the next listed level; rated, the address opens on the press and the
// prompt stays away for good.
#include "view/activity/CEvaluatePanel.h"

#include "ViewStage.h"

#include "cocoa/VLArray.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/PlayerInfoData.h"
#include "model/login/LoginManager.h"
#include "pb/login.pb.h"
#include "platform/SystemHelper.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

class CEvaluatePanelTest : public ::testing::Test {
protected:
    CEvaluatePanelTest()
    {
        ConfigManager::getInstance()->evaluateLevels = {10, 20, 30};
        ConfigManager::getInstance()->evaluateURL = "https://example.org/rate";
        VLUserDefault::sharedUserDefault()->setBoolForKey(CEvaluatePanel::kRatedSetting, false);
        SystemHelper::setUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    ~CEvaluatePanelTest() override
    {
        SystemHelper::setUrlOpener(nullptr);
        ConfigManager::getInstance()->evaluateLevels.clear();
        ConfigManager::getInstance()->evaluateURL.clear();
        VLUserDefault::sharedUserDefault()->setBoolForKey(CEvaluatePanel::kRatedSetting, false);
        LoginManager::destroyInstance();
    }

    // The prompt the level-up's animation ends with at the level, null when none comes.
    CEvaluatePanel* levelUpTo(int level)
    {
        PlayerInfoData::getInstance()->mutableCharDef()->set_level(level);
        LoginManager::getInstance()->onCharacterLevelUpAnimationCompleted();
        stage.step();
        VLArray* children = stage.scene()->getChildren();
        return children ? dynamic_cast<CEvaluatePanel*>(children->lastObject()) : nullptr;
    }

    ViewStage stage;
    std::vector<std::string> opened;
};

TEST_F(CEvaluatePanelTest, ClosedItComesBackAtTheNextListedLevelRatedItStaysAway)
{
    EXPECT_EQ(levelUpTo(9), nullptr);
    CEvaluatePanel* prompt = levelUpTo(10);
    ASSERT_NE(prompt, nullptr);
    stage.expectGolden("goldens/activity/evaluate_prompt.png");
    stage.press(ViewStage::centreOf(ViewStage::widget(prompt, "close_btn")));
    EXPECT_EQ(prompt->getParent(), nullptr) << "on the press";
    stage.release(ViewStage::centreOf(ViewStage::widget(prompt, "close_btn")));
    EXPECT_EQ(levelUpTo(21), nullptr);

    prompt = levelUpTo(20);
    ASSERT_NE(prompt, nullptr);
    stage.press(ViewStage::centreOf(ViewStage::widget(prompt, "goto_btn")));
    EXPECT_EQ(prompt->getParent(), nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rate"}));
    EXPECT_TRUE(VLUserDefault::sharedUserDefault()->getBoolForKey(CEvaluatePanel::kRatedSetting, false));
    EXPECT_EQ(levelUpTo(30), nullptr) << "rated for good";
}

TEST_F(CEvaluatePanelTest, WithoutAnAddressItNeverComes)
{
    ConfigManager::getInstance()->evaluateURL.clear();
    EXPECT_EQ(levelUpTo(10), nullptr);
}

}  // namespace
}  // namespace vela::test
