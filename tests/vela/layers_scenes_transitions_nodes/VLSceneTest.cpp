#include "layers_scenes_transitions_nodes/VLScene.h"

#include "VLDirector.h"
#include "VLScheduler.h"
#include "actions/VLActionManager.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

TEST(VLSceneTest, CreateIsNullWithoutADirectorAndTakesTheWindowOnceTheSchedulerStartsOne)
{
    if (VLDirector* current = VLDirector::existingDirector()) {
        current->end();
        current->mainLoop();
    }
    ASSERT_EQ(VLDirector::existingDirector(), nullptr);
    // Nodes need a scheduler and an action manager; these stand in for the
    // director's, so constructing the scene starts nothing either.
    VLScheduler scheduler;
    VLActionManager manager;
    VLScheduler::setMainScheduler(&scheduler);
    VLActionManager::setMainActionManager(&manager);

    EXPECT_EQ(VLScene::create(), nullptr);
    EXPECT_EQ(VLDirector::existingDirector(), nullptr);

    // Without the stand-ins a new node asks for the main scheduler, whose
    // starter starts the director: then the scene is made, window-sized.
    VLScheduler::setMainScheduler(nullptr);
    VLActionManager::setMainActionManager(nullptr);
    VLScene* scene = VLScene::create();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getContentSize().width, VLDirector::existingDirector()->getWinSize().width);
}

}  // namespace
}  // namespace vela::test
