/*
 * Steps a PopAttribute layer frame by frame and follows its lines from the waiting list to the
 * showing list and out again. The first line shows at once and the others follow two frames apart;
 * once both lists are empty, the layer removes itself from the scene. A view that stands deeper in
 * front sends the showing lines back to wait. Tests that look at a layer after it may have left
 * retain it first.
 */
#include "view/hall/PopAttribute.h"

#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/PopupNotices.h"
#include "view/common/PrizePanel.h"
#include "view/hall/SettingPanel.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace vela::test {
namespace {

class PopAttributeTest : public ::testing::Test {
protected:
    // The scene holds the layer from here on, so the returned pointer is good without a retain
    // only while the layer is still its child.
    PopAttribute* pop()
    {
        PopAttribute* layer = PopAttribute::create();
        stage.scene()->addChild(layer, 100);
        return layer;
    }
    static unsigned int lines(const PopAttribute* layer)
    {
        // Counts both lists, so the total does not depend on how many lines have already come out.
        return layer->showingLines()->count() + layer->waitingLines()->count();
    }
    static VLNode* shown(const PopAttribute* layer, unsigned int i)
    {
        return static_cast<VLNode*>(layer->showingLines()->objectAtIndex(i));
    }

    ViewStage stage;
};

TEST_F(PopAttributeTest, LinesComeOutEverySecondFrameAndPushTheEarlierOnesUp)
{
    PopAttribute* layer = pop();
    // Kinds and amounts pair up by index. The three lines appear at frames 0, 2 and 4.
    layer->popAttributeTxt({1, -1, 2}, {120, 350, 8});
    ASSERT_EQ(layer->showingLines()->count(), 1u) << "the first line shows at once";
    EXPECT_EQ(layer->waitingLines()->count(), 2u);
    EXPECT_FLOAT_EQ(shown(layer, 0)->getScaleX(), 3);
    stage.step();
    EXPECT_EQ(layer->showingLines()->count(), 1u);
    stage.step();
    ASSERT_EQ(layer->showingLines()->count(), 2u);
    stage.step(2);
    ASSERT_EQ(layer->showingLines()->count(), 3u);
    // Seven frames are enough for the newest line to shrink from scale 3 to 1 and for the older
    // ones to be pushed more than 30 units apart.
    stage.step(7);
    EXPECT_GT(shown(layer, 0)->getPositionY(), shown(layer, 1)->getPositionY() + 30);
    EXPECT_GT(shown(layer, 1)->getPositionY(), shown(layer, 2)->getPositionY() + 30);
    EXPECT_FLOAT_EQ(shown(layer, 2)->getScaleX(), 1);
    stage.expectGolden("goldens/hall/pop_attribute.png");
}

TEST_F(PopAttributeTest, EachLineEndsAfterAboutTwoSecondsAndTheIdleLayerLeaves)
{
    PopAttribute* layer = pop();
    // The layer leaves the scene by itself, and this reference keeps it alive for the getParent
    // check at the end.
    layer->retain();
    layer->popAttributeTxt({1, 2, 3}, {1, 2, 3});
    stage.stepSeconds(1.9f);
    EXPECT_EQ(layer->showingLines()->count(), 3u) << "the last came out at frame 4";
    // The lines end staggered, as they began: a few frames take the first away, and a few more the
    // last.
    stage.step(5);
    EXPECT_LT(layer->showingLines()->count(), 3u);
    stage.step(6);
    EXPECT_EQ(layer->showingLines()->count(), 0u);
    stage.step();
    EXPECT_EQ(layer->getParent(), nullptr);
    layer->release();
}

// A prize panel stands over the pop-ups: the line out goes back to the queue, the next waits with it, and both
// come out once the panel is gone. A pop-up of the pop-ups' own depth (the settings) holds nothing.
TEST_F(PopAttributeTest, LinesWaitWhileAMessageStandsOverThePopUps)
{
    PopAttribute* layer = pop();
    layer->retain();
    layer->popAttributeTxt({1}, {5});
    stage.step(3);
    PrizePanel* prize = PrizePanel::create(PrizePanel::kGeneralStar);
    ASSERT_NE(prize, nullptr);
    stage.scene()->addChild(prize, prize->viewDepth().zOrder);
    layer->popAttributeTxt({2}, {3});
    // Longer than a line's two seconds: both lines still waiting afterwards shows that their time
    // does not run while they are held, and that a layer with waiting lines stays.
    stage.stepSeconds(3);
    EXPECT_EQ(layer->showingLines()->count(), 0u);
    EXPECT_EQ(layer->waitingLines()->count(), 2u);
    EXPECT_EQ(layer->getParent(), stage.scene());
    prize->removeFromParent();
    SettingPanel* settings = SettingPanel::create();
    stage.scene()->addChild(settings, settings->viewDepth().zOrder);
    stage.step();
    EXPECT_EQ(layer->showingLines()->count(), 1u);
    EXPECT_FLOAT_EQ(shown(layer, 0)->getScaleX(), 3) << "from its start again";
    stage.stepSeconds(3);
    EXPECT_EQ(layer->getParent(), nullptr) << "both came out and ended";
    layer->release();
}

TEST_F(PopAttributeTest, NonPositiveAmountsUnknownKindsAndUnevenListsShowNothing)
{
    struct Case {
        std::vector<int> kinds;
        std::vector<int> amounts;
        unsigned int lines;
    };
    // The amounts 0 and -5 drop their lines; two kinds with one amount drop the whole call, even
    // the pair that matches; of 9, -2, 0 and 8 only 8 is a known kind, which leaves one line.
    const Case cases[] = {
        {{1, 2}, {0, -5}, 0}, {{1, 2}, {10}, 0}, {{}, {}, 0}, {{9, -2, 0, 8}, {5, 5, 5, 5}, 1}, {{-1}, {1}, 1},
    };
    for (const Case& c : cases) {
        PopAttribute* layer = pop();
        layer->popAttributeTxt(c.kinds, c.amounts);
        EXPECT_EQ(lines(layer), c.lines) << c.kinds.size();
        layer->removeFromParent();
    }
    EXPECT_STREQ(PopAttribute::iconOf(8), "ui/pop_attribute/hit.png");
    EXPECT_EQ(PopAttribute::iconOf(0), nullptr);
}

TEST_F(PopAttributeTest, TheModelsGainsPopInALayerOfTheirOwnAboveEveryView)
{
    // The notice carries the address of the changes, so each has to be alive while it is posted.
    const PopupNotices::AttributeChanges first{{1, -1}, {120, 350}};
    const PopupNotices::AttributeChanges second{{2}, {8}};
    PopupNotices::kShowPopAttributeText.post(&first);
    PopupNotices::kShowPopAttributeText.post(&second);
    std::vector<PopAttribute*> layers;
    for (unsigned int i = 0; i < stage.scene()->getChildrenCount(); ++i) {
        if (auto* layer = dynamic_cast<PopAttribute*>(stage.scene()->getChildren()->objectAtIndex(i))) {
            layers.push_back(layer);
        }
    }
    ASSERT_EQ(layers.size(), 2u);
    // Both layers have the same greatest depth, so they stay in the order of their posts: the
    // first holds two lines, the second one.
    EXPECT_EQ(layers[0]->getZOrder(), INT_MAX);
    EXPECT_EQ(lines(layers[0]), 2u);
    EXPECT_EQ(lines(layers[1]), 1u);
}

}  // namespace
}  // namespace vela::test
