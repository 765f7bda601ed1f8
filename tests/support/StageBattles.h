#pragma once

// A battle of the game's controller on the view stage, left as a player
// leaves it: the pause button, the pause layer's flee and the box's confirm.
#include "ViewStage.h"

#include "VLDirector.h"
#include "battle/layer/BattleLayer.h"
#include "battle/layer/ui/BattlePauseLayer.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/net/BattleLayerWar.h"
#include "battle/net/BattleNet.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "tips/AlertBox.h"

#include <gtest/gtest.h>

namespace vela::test {

inline VLScene* runningScene()
{
    return VLDirector::sharedDirector()->getRunningScene();
}

// The last child of the type on the node, or null.
template <typename View>
View* shownOn(VLNode* parent)
{
    VLArray* children = parent ? parent->getChildren() : nullptr;
    for (unsigned int i = children ? children->count() : 0; i > 0; --i) {
        if (auto* view = dynamic_cast<View*>(children->objectAtIndex(i - 1))) {
            return view;
        }
    }
    return nullptr;
}

// Waits for the controller's battle, then flees it by the pause layer's buttons.
inline void fleeTheBattle(ViewStage& stage)
{
    CBattleNet* controller = CBattleNet::sharedBattleNet();
    ASSERT_TRUE(stage.stepUntil([&] { return controller->getBattleRoot() != nullptr; }));
    auto* war = dynamic_cast<CBattleLayerWar*>(controller->getBattleRoot());
    ASSERT_NE(war, nullptr);
    CBattleLayer* layer = war->getBattleLayer();
    ASSERT_NE(layer, nullptr);
    // The pause button takes taps once the battle's opening is over and its HUD is shown.
    ASSERT_TRUE(stage.stepUntil([&] {
        stage.tap(ViewStage::widget(layer->getBattleUILayer(), "Button_103"));
        return shownOn<CBattlePauseLayer>(layer) != nullptr;
    })) << "the pause button pauses";
    stage.stepSeconds(0.4f);
    stage.tap(VLPoint(845, 360));
    stage.stepSeconds(0.4f);
    auto* box = shownOn<AlertBox>(runningScene());
    ASSERT_NE(box, nullptr) << "flee asks first";
    if (VLNode* fought = layer->getParent(); fought && fought->getParent() == runningScene()) {
        EXPECT_LT(fought->getZOrder(), box->getZOrder()) << "the box shows over a battle fought over the screen";
    }
    stage.tap(box->confirmButton());
    stage.step();
    EXPECT_EQ(controller->getBattleRoot(), nullptr);
}

}  // namespace vela::test
