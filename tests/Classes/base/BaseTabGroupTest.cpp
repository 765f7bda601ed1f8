/*
 * Drives a tab group through code calls and through simulated touches, and checks which tab ends
 * up toggled and who is told. The fixture builds a group on the stage's scene and hands its two
 * callbacks to one owner, which records the tab passed to each. The tests read those records next
 * to the tabs' own toggled states, so a change without a report, or a report without a change,
 * shows up.
 */
#include "base/BaseTabGroup.h"

#include "ViewStage.h"

#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace vela::test {
namespace {

constexpr const char* kTabNormal = "ui/common/button/green_normal_btn.png";
constexpr const char* kSelected = "ui/common/button/green_down_btn.png";

class TabOwner : public VLObject {
public:
    void onSwitch(VLObject* tab) { switched.push_back(tab); }
    void onGrey(VLObject* tab) { grey.push_back(tab); }
    std::vector<VLObject*> switched;
    std::vector<VLObject*> grey;
};

class BaseTabGroupTest : public ::testing::Test {
protected:
    // The listeners go in after the tabs, so the selection that appending makes comes before there
    // is an owner to tell. Tags run from 10, so three tabs carry 10, 11 and 12.
    BaseTabGroup* group(TAB_DIRECTION direction, int count)
    {
        BaseTabGroup* tabs = BaseTabGroup::create(direction);
        for (int i = 0; i < count; ++i) {
            BaseTab* tab = BaseTab::create(kTabNormal, kSelected, nullptr, nullptr, -1);
            tab->setTag(10 + i);
            tabs->appendTab(tab, 20);
        }
        tabs->addHandleTabEventListener(
            &owner, [this](VLObject* tab) { owner.onSwitch(tab); }, [this](VLObject* tab) { owner.onGrey(tab); });
        tabs->setPosition(VLPoint(200, 300));
        stage.scene()->addChild(tabs);
        return tabs;
    }
    static std::vector<bool> toggled(BaseTabGroup* tabs)
    {
        std::vector<bool> states;
        for (BaseTab* tab : tabs->getTabs()) {
            states.push_back(tab->isToggled());
        }
        return states;
    }
    static VLPoint centre(BaseTab* tab) { return ViewStage::centreOf(tab); }

    ViewStage stage;
    TabOwner owner;
};

TEST_F(BaseTabGroupTest, AppendingSelectsTheFirstOfARowAndTheLastOfAColumnTellingNobody)
{
    BaseTabGroup* row = group(TAB_DIRECTION_HORIZONTAL, 3);
    EXPECT_EQ(toggled(row), (std::vector<bool>{true, false, false}));
    const VLSize size = row->getTabs()[0]->getContentSize();
    // Positions grow by a tab's width plus the gap of 20 handed to appendTab, so the third tab
    // starts two such strides from the first.
    EXPECT_FLOAT_EQ(row->getTabs()[2]->getPositionX(), (size.width + 20) * 2);
    BaseTabGroup* column = group(TAB_DIRECTION_VERTICAL, 3);
    EXPECT_EQ(toggled(column), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(column->getCurrentTab(), column->getTabs()[2]);
    EXPECT_FLOAT_EQ(column->getTabs()[1]->getPositionY(), size.height + 20);
    EXPECT_TRUE(owner.switched.empty());
}

TEST_F(BaseTabGroupTest, SelectingInCodeTellsOnlyOfAChangeAndAnUnknownTagChangesNothing)
{
    BaseTabGroup* tabs = group(TAB_DIRECTION_HORIZONTAL, 3);
    // Tab 0 is already selected from appending, so selecting it again is no change.
    tabs->setToggleTab(tabs->getTabs()[0]);
    EXPECT_TRUE(owner.switched.empty());
    tabs->setToggleTabByTabTag(12);
    EXPECT_EQ(owner.switched, std::vector<VLObject*>{tabs->getTabs()[2]});
    // No tab carries 99: the selection stays on tag 12 and the record does not grow.
    tabs->setToggleTabByTabTag(99);
    EXPECT_EQ(owner.switched.size(), 1u);
    EXPECT_EQ(toggled(tabs), (std::vector<bool>{false, false, true}));
}

TEST_F(BaseTabGroupTest, ATapSwitchesTabsAGreyTabTellsTheOldOneAndAReleaseOutsideSelectsNothing)
{
    BaseTabGroup* tabs = group(TAB_DIRECTION_HORIZONTAL, 3);
    stage.step();
    stage.tap(centre(tabs->getTabs()[1]));
    EXPECT_EQ(owner.switched, std::vector<VLObject*>{tabs->getTabs()[1]});
    EXPECT_EQ(toggled(tabs), (std::vector<bool>{false, true, false}));
    stage.step();
    stage.expectGolden("goldens/base/tabs_second_selected.png");

    stage.tap(centre(tabs->getTabs()[1]));
    EXPECT_EQ(owner.switched.size(), 1u) << "the selected tab takes no touches";

    tabs->getTabs()[2]->setGray(true);
    stage.tap(centre(tabs->getTabs()[2]));
    // The grey callback gets the tab that stays selected, tab 1, and not the grey tab that was
    // tapped.
    EXPECT_EQ(owner.grey, std::vector<VLObject*>{tabs->getTabs()[1]});
    EXPECT_EQ(tabs->getCurrentTab(), tabs->getTabs()[1]);

    // The press lands on tab 0 but the release is far off it, so tab 1 stays selected and no
    // second switch is recorded.
    stage.press(centre(tabs->getTabs()[0]));
    stage.drag(VLPoint(1200, 700));
    stage.release(VLPoint(1200, 700));
    EXPECT_EQ(tabs->getCurrentTab(), tabs->getTabs()[1]);
    EXPECT_EQ(owner.switched.size(), 1u);
}

}  // namespace
}  // namespace vela::test
