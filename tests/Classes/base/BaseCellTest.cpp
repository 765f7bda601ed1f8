/*
 * Covers the two ways to make a BaseCell: from a background file, where it fits a picture inside
 * itself, and around an existing widget, whose touches it passes on with itself as the sender. The
 * Taps recorder keeps sender and phase side by side, so a test can tell the cell from the widget
 * it wraps.
 */
#include "base/BaseCell.h"

#include "ViewStage.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace vela::test {
namespace {

constexpr const char* kBackground = "Common/white.png";  // 96 x 96

class Taps : public VLObject {
public:
    void onTouch(VLObject* sender, ui::TouchEventType event)
    {
        senders.push_back(sender);
        events.push_back(event);
    }
    std::vector<VLObject*> senders;
    std::vector<int> events;
};

class BaseCellTest : public ::testing::Test {
protected:
    ui::TouchGroup* group()
    {
        ui::TouchGroup* touchGroup = ui::TouchGroup::create();
        stage.scene()->addChild(touchGroup);
        return touchGroup;
    }
    ViewStage stage;
    Taps taps;
};

// The longer side is scaled to the cell's 96 less 8, which is 88. A 64 x 64 icon gets 88 / 64 =
// 1.375, and a 1280 x 720 picture gets 88 / 1280, leaving it about 49.5 high.
TEST_F(BaseCellTest, APictureIsReplacedAndFittedEightInsideTheCell)
{
    struct Case {
        const char* file;
        float scale;
    };
    const Case cases[] = {
        {"ui/common/ico/default_item_icon.png", 88.0f / 64},  // 64 x 64 grows
        {"ui_background/hall_bg.jpg", 88.0f / 1280},          // 1280 x 720 shrinks to its width
    };
    BaseCell* cell = vlCreate<BaseCell>(kBackground);
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->getSize().width, 96);
    const unsigned int bare = cell->getBackground()->getNodes()->count();  // its own renderer
    for (const Case& c : cases) {
        cell->setResource(c.file);
        ASSERT_NE(cell->getImage(), nullptr) << c.file;
        EXPECT_FLOAT_EQ(cell->getImage()->getScale(), c.scale) << c.file;
    }
    EXPECT_EQ(cell->getBackground()->getNodes()->count(), bare + 1) << "one picture after two";
    EXPECT_TRUE(cell->isUsing());
    // A file that cannot be loaded must also take the previous picture away, bringing the node
    // count back to the renderer alone.
    cell->setResource("Common/no_such_picture.png");
    EXPECT_EQ(cell->getImage(), nullptr);
    EXPECT_EQ(cell->getBackground()->getNodes()->count(), bare);
    EXPECT_TRUE(cell->isUsing()) << "a missing picture still counts as in use";
    cell->clearCell();
    EXPECT_FALSE(cell->isUsing());
}

TEST_F(BaseCellTest, AWrappingCellForwardsTouchesAsItselfHidesWithItsWidgetAndGoesBeforeIt)
{
    ui::TouchGroup* touchGroup = group();
    ui::ImageView* slot = ui::ImageView::create();
    slot->loadTexture(kBackground);
    slot->setPosition(VLPoint(640, 360));
    touchGroup->addWidget(slot);
    BaseCell* cell = vlCreate<BaseCell>(static_cast<ui::Widget*>(slot));
    ASSERT_NE(cell, nullptr);
    // Only the slot is in the touch group, so this reference keeps the cell alive across the
    // frames below and lets the test choose when it goes.
    cell->retain();
    EXPECT_TRUE(cell->wrapsWidget());
    EXPECT_EQ(cell->getPosition().x, 640);
    cell->setTouchEnabled(true);
    EXPECT_TRUE(slot->isTouchEnabled());
    cell->addTouchEventListener(&taps,
                                [this](VLObject* sender, ui::TouchEventType type) { taps.onTouch(sender, type); });
    stage.step();
    stage.tap(VLPoint(640, 360));
    EXPECT_EQ(taps.senders, (std::vector<VLObject*>{cell, cell}));
    EXPECT_EQ(taps.events, (std::vector<int>{ui::TOUCH_EVENT_BEGAN, ui::TOUCH_EVENT_ENDED}));

    cell->removeTouchEventListener();
    stage.tap(VLPoint(640, 360));
    EXPECT_EQ(taps.events.size(), 2u) << "after removal nobody hears";

    cell->setVisible(false);
    EXPECT_FALSE(slot->isVisible());

    // The listener is put back and the widget shown again so that the last tap could be heard.
    // Without both, the final count of 2 would prove nothing.
    cell->addTouchEventListener(&taps,
                                [this](VLObject* sender, ui::TouchEventType type) { taps.onTouch(sender, type); });
    cell->setVisible(true);
    cell->release();  // the cell goes while its widget stays on screen
    stage.tap(VLPoint(640, 360));
    EXPECT_EQ(taps.events.size(), 2u) << "the widget no longer calls into the cell";
}

}  // namespace
}  // namespace vela::test
