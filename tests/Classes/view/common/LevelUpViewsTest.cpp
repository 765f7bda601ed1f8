// The level-up pop-up and the full-screen celebration on the view stage (the pop-up from the local
// server's level reply in the hall: TaskPanelTest).
#include "view/common/CharacterLevelUpPopupPanel.h"
#include "view/common/FullScreenAnimationView.h"

#include "PostRecorder.h"
#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/ViewNotices.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/PopupNotices.h"
#include "model/data/PlayerInfoData.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace vela::test {
namespace {

TEST(LevelUpViewsTest, ThePopUpComparesTheValuesBeforeAndAfterAndSaysWhenItLeaves)
{
    ViewStage stage;
    pb::CharDef* record = PlayerInfoData::getInstance()->mutableCharDef();
    // Only the new values are set, and before the panel opens. The old ones are derived from them:
    // level 10 shows 9 before it, and action power 120 shows 110.
    record->set_level(10);
    record->set_actionpower(120);
    // Listening starts before the panel opens, so a post made too early would also count towards
    // the single one expected at the end.
    PostRecorder posts({"CharacterLevelUp"});
    VLNode* panel = stage.open("CharacterLevelUpPopupPanel");
    ASSERT_NE(panel, nullptr);
    const std::pair<const char*, const char*> shown[] = {
        {"character_level_1", "9"}, {"character_level_2", "10"}, {"sinew_1", "110"},       {"sinew_2", "120"},
        {"general_level_1", "9"},   {"general_level_2", "10"},   {"sinew_limit_1", "109"}, {"sinew_limit_2", "110"},
    };
    for (const auto& [label, text] : shown) {
        // The cast is unchecked, so each name in the table has to belong to a ui::Label.
        EXPECT_EQ(static_cast<ui::Label*>(ViewStage::widget(panel, label))->getStringValue(), std::string(text))
            << label;
    }
    stage.step(10);
    stage.expectGolden("goldens/common/level_up_popup.png");
    ViewNotices::kRookieGuideAutoRemoveView.post();
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(posts.posts.size(), 1u);
}

TEST(LevelUpViewsTest, TheModelsNoticeOpensThePopUpAboveEveryView)
{
    ViewStage stage;
    PopupNotices::kShowLevelUpPopup.post();
    VLArray* children = stage.scene()->getChildren();
    // The loop counts matches instead of stopping at the first, so a pop-up opened twice by one
    // notice fails the test.
    int shown = 0;
    for (unsigned int at = 0; children && at < children->count(); ++at) {
        if (auto* panel = dynamic_cast<CharacterLevelUpPopupPanel*>(children->objectAtIndex(at))) {
            ++shown;
            // INT_MAX is the highest order an int can hold, so no sibling can be placed above the
            // pop-up.
            EXPECT_EQ(panel->getZOrder(), INT_MAX);
        }
    }
    EXPECT_EQ(shown, 1);
}

TEST(LevelUpViewsTest, TheCelebrationPlaysOnceAboveTheCentreAndTellsItsListenerOnLeaving)
{
    ViewStage stage;
    int told = 0;
    FullScreenAnimationView* view = FullScreenAnimationView::create("Animation/dengjitisheng", 0, 120);
    ASSERT_NE(view, nullptr);
    view->retain();  // looked at after it has removed itself
    view->addOnCompleteEventListener([&told] { ++told; });
    stage.scene()->addChild(view);
    auto* armature = dynamic_cast<extension::VLArmature*>(view->getChildren()->objectAtIndex(0));
    ASSERT_NE(armature, nullptr);
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    // The offset counts from the middle of the visible area: a height of 720 would give 360 + 120
    // = 480.
    EXPECT_FLOAT_EQ(armature->getPositionY(), visible.height / 2 + 120);
    EXPECT_EQ(std::string(armature->getName()), "dengjitisheng");
    stage.stepSeconds(2.0f);  // the stand-in's movement lasts 30 frames
    EXPECT_EQ(view->getParent(), nullptr) << "removed itself when its movement completed";
    EXPECT_EQ(told, 1);
    // Balances the retain above, and has to come after the last look at the view.
    view->release();

    FullScreenAnimationView* early = FullScreenAnimationView::create("Animation/dengjitisheng", 0, 120);
    ASSERT_NE(early, nullptr);
    // Both listeners raise the same counter, so this view has to take it from 1 to exactly 2.
    early->addOnCompleteEventListener([&told] { ++told; });
    stage.scene()->addChild(early);
    // A single frame is far short of the 30-frame movement, so the listener can only be told
    // because of the removal.
    stage.step();
    early->removeFromParent();
    EXPECT_EQ(told, 2) << "removed early: still told once";
    // An animation that cannot be found gives null instead of an empty view, so callers have to
    // check before adding it to a scene.
    EXPECT_EQ(FullScreenAnimationView::create("Animation/nothing", 0, 0), nullptr);
}

}  // namespace
}  // namespace vela::test
