/*
 * Checks when a pop-up layer closes itself on a touch, and how its centring offset follows the
 * screen height. Each test opens a bare subclass through the fixture, which gives it a touchable
 * 1280 x 720 background and a content rectangle before putting it on the stage. Touches then go
 * through the stage, and a layer without a parent counts as closed.
 */
#include "view/common/InnerLayer.h"

#include "ViewStage.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

class Inner : public InnerLayer {
public:
    static Inner* create() { return vlCreate<Inner>(); }
};

class InnerLayerTest : public ::testing::Test {
protected:
    // A pop-up whose full-screen background takes every touch, as derived panels give theirs.
    Inner* open(const VLRect& rect)
    {
        Inner* layer = Inner::create();
        ui::Layout* background = ui::Layout::create();
        background->setSize(VLSize(1280, 720));
        background->setTouchEnabled(true);
        layer->addWidget(background);
        layer->setInnerRect(rect);
        stage.scene()->addChild(layer);
        return layer;
    }

    ViewStage stage;
};

TEST_F(InnerLayerTest, OnlyATouchStartingAndEndingOutsideTheContentCloses)
{
    // The content spans x 500 to 700 and y 300 to 400, so (600, 350) lies in it and (100, 100)
    // does not.
    const VLPoint inside(600, 350);
    const VLPoint outside(100, 100);
    struct Case {
        VLPoint from;
        VLPoint to;
        bool closes;
    };
    const Case cases[] = {
        {inside, inside, false}, {outside, inside, false}, {inside, outside, false}, {outside, outside, true}};
    const TouchEventLog& below = stage.recordTouchesBelow(1);
    for (const Case& c : cases) {
        Inner* layer = open(VLRect(500, 300, 200, 100));
        stage.press(c.from);
        stage.release(c.to);
        EXPECT_EQ(layer->getParent() == nullptr, c.closes) << c.from.x << "," << c.from.y << " to " << c.to.x;
        EXPECT_TRUE(below.events.empty()) << "the layer claims every touch";
        // Three of the four cases leave the layer open, and it would otherwise take the next
        // case's touches.
        layer->removeFromParent();
    }
}

TEST_F(InnerLayerTest, BeforeItsRectangleIsSetAnyTakenTouchCloses)
{
    Inner* layer = open(VLRect());
    // An empty rectangle does not contain (640, 360), so the tap both starts and ends outside the
    // content.
    stage.tap(VLPoint(640, 360));
    EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(InnerLayerTest, CentringMovesTheLayerUpAndTheDimAndRectangleWithIt)
{
    // Half the height beyond 720 is the offset: (768 - 720) / 2 = 24. A lower screen gives 0, not
    // a negative offset.
    EXPECT_FLOAT_EQ(InnerLayer::centringOffset(768), 24);
    EXPECT_FLOAT_EQ(InnerLayer::centringOffset(720), 0);
    EXPECT_FLOAT_EQ(InnerLayer::centringOffset(640), 0);
    Inner* layer = open(VLRect(500, 300, 200, 100));
    layer->setLayerPositionInCenter();  // the stage's screen is 720 high
    EXPECT_FLOAT_EQ(layer->getPositionY(), 0);
    EXPECT_FLOAT_EQ(layer->dimLayer()->getPositionY(), 0);
    EXPECT_FLOAT_EQ(layer->getInnerRect().origin.y, 300);
    EXPECT_EQ(layer->dimLayer()->getOpacity(), 136);
}

}  // namespace
}  // namespace vela::test
