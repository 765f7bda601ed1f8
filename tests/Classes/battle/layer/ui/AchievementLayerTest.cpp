// The battle achievement's pop-up, shown through the model's notice on the view stage.
#include "battle/layer/ui/AchievementLayer.h"

#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/SceneManager.h"
#include "model/PopupNotices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

void postReached(const char* title, const char* description)
{
    const PopupNotices::AchievementReached reached{title, description};
    PopupNotices::kShowBattleAchievement.post(&reached);
}

// The pop-ups on the scene, in the order they came.
std::vector<AchievementLayer*> popUps(VLScene* scene)
{
    std::vector<AchievementLayer*> found;
    VLArray* children = scene->getChildren();
    for (unsigned int at = 0; children != nullptr && at < children->count(); ++at) {
        if (auto* layer = dynamic_cast<AchievementLayer*>(children->objectAtIndex(at))) {
            found.push_back(layer);
        }
    }
    return found;
}

// The armature plays first; its frame event brings up the panel with the
// level's texts; the end of its first loop takes the armature away and,
// 3 s later, the panel with the layer.
TEST(AchievementLayerTest, TheNoticeShowsThePanelAtItsEventAndItsLoopsEndTakesItAway)
{
    ViewStage stage;
    postReached("Conqueror", "Take ten cities");
    std::vector<AchievementLayer*> shown = popUps(stage.scene());
    ASSERT_EQ(shown.size(), 1u);
    AchievementLayer* layer = shown.front();
    EXPECT_EQ(layer->getZOrder(), 0);
    EXPECT_EQ(std::string(layer->getTitle()->getStringValue()), "Conqueror");
    EXPECT_EQ(std::string(layer->getText()->getStringValue()), "Take ten cities");
    EXPECT_EQ(layer->getPanel()->getParent(), layer);
    EXPECT_FALSE(layer->getPanel()->isVisible());
    ASSERT_NE(layer->getArmature(), nullptr);

    ASSERT_TRUE(stage.stepUntil([layer] { return layer->getPanel()->isVisible(); }));
    EXPECT_NE(layer->getArmature(), nullptr);
    stage.step(2);
    stage.expectGolden("goldens/battle/achievement_popup.png", {2, 12});

    ASSERT_TRUE(stage.stepUntil([layer] { return layer->getArmature() == nullptr; }));
    EXPECT_EQ(layer->getChildrenCount(), 1u);  // the panel
    stage.stepSeconds(2.9f);
    ASSERT_EQ(popUps(stage.scene()).size(), 1u);
    stage.stepSeconds(0.2f);
    EXPECT_TRUE(popUps(stage.scene()).empty());
}

// A battle's scene that goes while its pop-ups are up, one still playing
// and one waiting out its panel's time, takes them with it unharmed.
TEST(AchievementLayerTest, PopUpsGoWithTheirSceneWhetherPlayingOrWaiting)
{
    ViewStage stage;
    VLScene* battleScene = VLScene::create();
    ASSERT_TRUE(SceneManager::getInstance()->pushScene(battleScene));
    stage.step();
    postReached("First", "one");
    AchievementLayer* waiting = popUps(battleScene).front();
    ASSERT_TRUE(stage.stepUntil([waiting] { return waiting->getArmature() == nullptr; }));
    postReached("Second", "two");
    stage.step(3);
    EXPECT_EQ(popUps(battleScene).size(), 2u);

    ASSERT_TRUE(SceneManager::getInstance()->popScene());
    stage.stepSeconds(5);
    EXPECT_EQ(popUps(stage.scene()).size(), 0u);
}

}  // namespace
}  // namespace vela::test
