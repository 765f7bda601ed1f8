/*
 * Shows one skill's tips through the tips manager, then reads the labels, compares the picture,
 * taps elsewhere and hides the tips. The tap has to reach the recorder below and leave the tips
 * up, since hiding is left to the caller.
 */
#include "tips/GeneralSkillTips.h"

#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "pb/skill.pb.h"
#include "tips/TipsManager.h"

#include <gtest/gtest.h>

#include <string>

namespace vela::test {
namespace {

// The cast is unchecked, so the named widget must be a label.
std::string textOf(VLNode* tips, const char* name)
{
    return static_cast<ui::Label*>(ViewStage::widget(tips, name))->getStringValue();
}

TEST(GeneralSkillTipsTest, TheSkillShowsWithoutAMaskUntilItsCallerHidesIt)
{
    ViewStage stage;
    const TouchEventLog& below = stage.recordTouchesBelow(0);
    pb::SkillDef skill;
    skill.set_name("Fire Arrow");
    skill.set_desc("Sets the road ablaze.");
    skill.set_resource("ui/general_skill_tips/skill_icon");
    skill.set_level(3);
    TipsManager::showGeneralSkillTips(&skill, VLPoint(200, 150));
    ui::Widget* tips = TipsManager::shownTips();
    ASSERT_NE(dynamic_cast<GeneralSkillTips*>(tips), nullptr);
    // Held so that the parent can still be read after hideTips has detached the tips; the release
    // below balances it.
    tips->retain();
    EXPECT_EQ(textOf(tips, "skill_name"), "Fire Arrow");
    EXPECT_EQ(textOf(tips, "skill_level"), LanguageManager::translate("LEVEL_TEXT") + "3")
        << "the level word directly followed by the number";
    EXPECT_EQ(textOf(tips, "skill_description"), "Sets the road ablaze.");
    stage.step();
    stage.expectGolden("goldens/tips/general_skill_tips.png");

    stage.tap(VLPoint(900, 600));
    EXPECT_FALSE(below.events.empty()) << "no mask: the touch goes on";
    EXPECT_NE(tips->getParent(), nullptr);
    TipsManager::hideTips();
    EXPECT_EQ(tips->getParent(), nullptr);
    tips->release();
    // A null skill gives no tips at all, not tips with blank texts.
    EXPECT_EQ(GeneralSkillTips::create(nullptr), nullptr);
}

}  // namespace
}  // namespace vela::test
