/*
 * Checks widget switching, fades and colour blinks by acting on live nodes and then reading back
 * their state. The widget test needs no frames, as it reads touch flags and shaders straight after
 * the call. The fade and blink tests put nodes into the running scene and step the clock by 0.1 s
 * frames, since the actions advance with the frames. Repeat counts are judged by whether an action
 * is still running after enough frames have passed.
 */
#include "manager/EffectManager.h"

#include "RunningSceneTest.h"

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base_nodes/VLNodeRGBA.h"
#include "shaders/VLShaderCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace vela::test {
namespace {

class EffectManagerTest : public RunningSceneTest {
protected:
    static VLGLProgram* grey()
    {
        // The shader cache hands out one shared program for this key, so comparing pointers is
        // enough to tell whether a widget is grey.
        return VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureGray);
    }

    // The node's opacity after each frame of 0.1 s, for the frames.
    std::vector<int> opacities(VLNode* node, int count)
    {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            // The argument is in microseconds, 100000 for 0.1 s. The opacity is read after the
            // frame, so entry 0 is the state after the first step.
            frames.frame(100000);
            seen.push_back(static_cast<VLNodeRGBA*>(node)->getOpacity());
        }
        return seen;
    }
};

TEST_F(EffectManagerTest, DisablingAWidgetSwitchesItsWholeWidgetSubtreeAndEnablingRestoresIt)
{
    ui::Widget* root = ui::Widget::create();
    ui::Widget* child = ui::Widget::create();
    ui::Widget* grandchild = ui::Widget::create();
    root->addChild(child);
    child->addChild(grandchild);
    for (ui::Widget* widget : {root, child, grandchild}) {
        widget->setTouchEnabled(true);
    }
    EffectManager::enableComponent(root, false, true, true);
    for (ui::Widget* widget : {root, child, grandchild}) {
        EXPECT_FALSE(widget->isTouchEnabled());
        EXPECT_EQ(widget->getVirtualRenderer()->getShaderProgram(), grey());
    }
    EffectManager::enableComponent(root, true, true, true);
    for (ui::Widget* widget : {root, child, grandchild}) {
        EXPECT_TRUE(widget->isTouchEnabled());
        EXPECT_NE(widget->getVirtualRenderer()->getShaderProgram(), grey());
    }
    // All three widgets are enabled and not grey here, thanks to the call before, so what changes
    // now comes from this call alone.
    EffectManager::enableComponent(root, false, false, false);
    EXPECT_FALSE(root->isTouchEnabled());
    EXPECT_TRUE(child->isTouchEnabled()) << "children untouched without the flag";
    EXPECT_NE(root->getVirtualRenderer()->getShaderProgram(), grey()) << "no grey without the flag";
    // Null targets must simply return; there is nothing to assert beyond getting past both calls.
    EffectManager::grayComponent(static_cast<ui::Widget*>(nullptr), true);
    EffectManager::enableComponent(nullptr, false, true, true);
}

TEST_F(EffectManagerTest, FadesRunTheirPairsTheNumberOfTimesAndZeroRunsNothing)
{
    struct Case {
        int times;
        bool running;  // after 1.2 s of pairs of 0.2 s and 0.2 s
    } cases[] = {{-1, true}, {2, false}, {0, false}};
    for (const Case& c : cases) {
        auto* node = VLNodeRGBA::create();
        scene->addChild(node);
        EffectManager::fadeTarget(node, 0.2f, c.times, 128, 255);
        EXPECT_EQ(node->numberOfRunningActions(), c.times == 0 ? 0u : 1u) << c.times;
        // Twelve frames make 1.2 s. Two pairs need 2 x 0.4 = 0.8 s, so the finite fade is over
        // with room to spare, while -1 is still repeating.
        opacities(node, 12);
        EXPECT_EQ(node->numberOfRunningActions() != 0, c.running) << c.times;
    }
    auto* pulse = VLNodeRGBA::create();
    scene->addChild(pulse);
    EffectManager::fadeTarget(pulse, 0.2f, 2, 128, 255);
    const std::vector<int> seen = opacities(pulse, 12);
    int dips = 0;  // the times the opacity came down to the first value
    for (size_t i = 0; i < seen.size(); ++i) {
        // Counts crossings, not low frames: 200, 130, 128, 190 is one dip, because 128 follows a
        // value already at or below 140. The margin above 128 allows for frames that miss the
        // exact low point.
        dips += seen[i] <= 140 && (i == 0 || seen[i - 1] > 140);
    }
    EXPECT_GE(dips, 2) << ::testing::PrintToString(seen);
    EXPECT_EQ(seen.back(), 255);
    EXPECT_EQ(pulse->numberOfRunningActions(), 0u);
}

TEST_F(EffectManagerTest, BlinksStartFromWhiteTintAndComeBack)
{
    auto* number = VLNodeRGBA::create();
    scene->addChild(number);
    number->setColor(vlc3(10, 20, 30));
    EffectManager::redBlinkTarget(number, 0);
    EXPECT_EQ(number->numberOfRunningActions(), 0u);
    EXPECT_EQ(number->getColor().b, 255) << "white, even with no blink";

    EffectManager::greenBlinkTarget(number, 3);
    frames.frame(100000);
    frames.frame(100000);
    // Three frames give 0.2 s of blink because the first one starts the action at time zero.
    frames.frame(100000);  // 0.2 s in: green
    EXPECT_EQ(number->getColor().r, 0);
    EXPECT_EQ(number->getColor().g, 255);
    for (int i = 0; i < 12; ++i) {
        frames.frame(100000);
    }
    EXPECT_EQ(number->numberOfRunningActions(), 0u);
    EXPECT_EQ(number->getColor().r, 255);
}

}  // namespace
}  // namespace vela::test
