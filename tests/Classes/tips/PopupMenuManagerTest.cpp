/*
 * Checks the shared pop-up menu from appending items to closing. Items are appended to the manager
 * first, showMenu then puts them in a layer on the running scene, and a background can be added to
 * that layer. Touches are sent through the stage, and the tests read which actions ran, whether
 * the layer still has a parent and how many items the manager holds.
 */
#include "tips/PopupMenuManager.h"

#include "ViewStage.h"

#include "base/ViewDepths.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vela::test {
namespace {

// The items' actions: which item ran.
class Actions : public VLObject {
public:
    // The action keeps a plain pointer to this object, so the object must outlive a call of it.
    // The tag is what lands in ran: tapping item 2 leaves {2}.
    std::function<void()> onItem(int tag)
    {
        return [this, tag] { ran.push_back(tag); };
    }
    std::vector<int> ran;
};

// The manager is shared and nothing here resets it, so each test ends with its menu closed. A new
// test must do the same or its items reach the next one.
class PopupMenuManagerTest : public ::testing::Test {
protected:
    VLMenuItem* item(int tag)
    {
        DefaultMenuItem* made = DefaultMenuItem::create("act", VLSprite::create("ui/popup_menu/item.png"),
                                                        VLSprite::create("ui/popup_menu/item_pressed.png"), nullptr,
                                                        &actions, actions.onItem(tag));
        made->setTag(tag);
        return made;
    }
    // Three items shown at (300, 200) over a background.
    std::vector<VLMenuItem*> showThree()
    {
        std::vector<VLMenuItem*> items = {item(1), item(2), item(3)};
        for (VLMenuItem* one : items) {
            menus->appendCustomMenuItem(one);
        }
        menus->showMenu(VLPoint(300, 200));
        // Has to follow showMenu, because setBackground does nothing while there is no layer.
        menus->setBackground("ui/popup_menu/background.png", VLPoint(300, 200));
        stage.step();
        return items;
    }

    ViewStage stage;
    Actions actions;
    PopupMenuManager* menus = PopupMenuManager::sharedPopupMenuManager();
};

TEST_F(PopupMenuManagerTest, ItemsStandInAColumnCentredOnThePointAboveTheSceneAndATapRunsOneAndCloses)
{
    std::vector<VLMenuItem*> items = showThree();
    PopupMenuLayer* layer = menus->currentLayer();
    ASSERT_NE(layer, nullptr);
    // Held so that its parent can still be read after the tap closes the menu; the release at the
    // end balances it.
    layer->retain();
    EXPECT_EQ(layer->getParent(), stage.scene());
    EXPECT_EQ(layer->getZOrder(), ViewDepths::kTips.zOrder);
    // The centres are taken before the tap, while the items are still on the scene. With three
    // items the second one falls on the point asked for, (300, 200).
    const VLPoint top = stage.centreOf(items[0]);
    const VLPoint middle = stage.centreOf(items[1]);
    const VLPoint bottom = stage.centreOf(items[2]);
    EXPECT_NEAR(middle.x, 300, 0.5f);
    EXPECT_NEAR(middle.y, 200, 0.5f);
    EXPECT_GT(top.y, middle.y);
    EXPECT_LT(bottom.y, middle.y);
    stage.expectGolden("goldens/tips/popup_menu.png");

    stage.tap(middle);
    EXPECT_EQ(actions.ran, std::vector<int>{2});
    EXPECT_EQ(layer->getParent(), nullptr) << "the menu and its background went";
    EXPECT_EQ(menus->currentLayer(), nullptr);
    EXPECT_EQ(menus->itemCount(), 0u);
    layer->release();
}

TEST_F(PopupMenuManagerTest, ATouchElsewhereClosesTheMenuAndStillReachesTheViewBelow)
{
    const TouchEventLog& below = stage.recordTouchesBelow(1);
    showThree();
    PopupMenuLayer* layer = menus->currentLayer();
    layer->retain();
    // This point is far from the column around (300, 200), so it hits no item.
    stage.tap(VLPoint(900, 600));
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_FALSE(below.events.empty());
    EXPECT_TRUE(actions.ran.empty());
    layer->release();
}

TEST_F(PopupMenuManagerTest, SlidingOffAnItemBeforeLiftingClosesWithoutAnAction)
{
    std::vector<VLMenuItem*> items = showThree();
    stage.press(stage.centreOf(items[0]));
    // The press alone must not run item 1: what counts is where the touch is when it lifts.
    stage.drag(VLPoint(900, 600));
    stage.release(VLPoint(900, 600));
    EXPECT_TRUE(actions.ran.empty());
    EXPECT_EQ(menus->currentLayer(), nullptr);
}

TEST_F(PopupMenuManagerTest, AppendingWhileShownClosesTheMenuAndAShowAgainReplacesTheOldLayerWhole)
{
    showThree();
    PopupMenuLayer* shown = menus->currentLayer();
    shown->retain();
    // Appending to a shown menu first drops its three items, so the count is 1 and not 4.
    menus->appendCustomMenuItem(item(4));
    EXPECT_EQ(shown->getParent(), nullptr);
    EXPECT_EQ(menus->itemCount(), 1u);
    shown->release();

    menus->showMenu(VLPoint(300, 200));
    PopupMenuLayer* first = menus->currentLayer();
    // Holding the old layer also keeps its address in use, so the new layer cannot get the same
    // one and the comparison below means something.
    first->retain();
    menus->showMenu(VLPoint(500, 300));  // nothing appended in between
    EXPECT_EQ(first->getParent(), nullptr) << "no empty layer left behind";
    EXPECT_NE(menus->currentLayer(), first);
    first->release();
    stage.step();
    menus->hideMenu();
    EXPECT_EQ(menus->currentLayer(), nullptr);
    menus->setBackground("ui/popup_menu/background.png", VLPoint(1, 1));  // no layer: nothing
    // With no layer and no items the handler has nothing to close and the count stays 0.
    menus->onTouchMenuItemHandler();
    EXPECT_EQ(menus->itemCount(), 0u);
}

}  // namespace
}  // namespace vela::test
