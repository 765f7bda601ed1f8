/*
 * Drives the scene manager's two jobs: keeping names with nesting counts for the current scene and
 * view, and placing nodes and switching scenes through the director. The name test needs no
 * director at all, as names are plain bookkeeping. The other two first check the calls with no
 * scene running, then start a director with a fake view and step frames, because a switch takes
 * effect on a later frame. The manager is a shared instance, so its names persist between cases
 * and tests unless they are cleared.
 */
#include "manager/SceneManager.h"

#include "FakeView.h"
#include "GLTestContext.h"
#include "SteppedDirector.h"
#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "layers_scenes_transitions_nodes/VLTransition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

// One call: 'E'nter or e'X'it of a scene ('S') or view ('V') name.
struct Step {
    char op;
    char kind;
    std::string name;
};
struct NamesCase {
    // The text names the case in failures; name and count below are the scene pair expected after
    // the steps.
    const char* what;
    std::vector<Step> steps;
    std::string name;
    int count;
};

void apply(SceneManager* manager, const Step& step)
{
    if (step.kind == 'S') {
        step.op == 'E' ? manager->enterScene(step.name) : manager->exitScene(step.name);
    } else {
        step.op == 'E' ? manager->enterView(step.name) : manager->exitView(step.name);
    }
}

TEST(SceneManagerTest, NamesNestAndLeavingAnotherNameClearsTheCurrentOne)
{
    // Entering the current name adds one, and entering another starts again at 1: a, a, b ends as
    // b with 1. Leaving takes one off, and at 0 the name goes too. Empty names are ignored both
    // ways.
    const NamesCase cases[] = {
        {"enter twice, leave once", {{'E', 'S', "a"}, {'E', 'S', "a"}, {'X', 'S', "a"}}, "a", 1},
        {"enter twice, leave twice", {{'E', 'S', "a"}, {'E', 'S', "a"}, {'X', 'S', "a"}, {'X', 'S', "a"}}, "", 0},
        {"a, b, leave a", {{'E', 'S', "a"}, {'E', 'S', "b"}, {'X', 'S', "a"}}, "", 0},
        {"a twice, then b", {{'E', 'S', "a"}, {'E', 'S', "a"}, {'E', 'S', "b"}}, "b", 1},
        {"empty names", {{'E', 'S', "a"}, {'E', 'S', ""}, {'X', 'S', ""}}, "a", 1},
        {"leave with nothing current", {{'X', 'S', "a"}}, "", 0},
        {"views count apart", {{'E', 'V', "v"}, {'E', 'S', "a"}, {'E', 'V', "v"}, {'X', 'V', "v"}}, "a", 1},
    };
    SceneManager* manager = SceneManager::getInstance();
    for (const NamesCase& c : cases) {
        // Leaving a name that is not current clears both pairs.
        manager->exitScene("-");
        manager->exitView("-");
        for (const Step& step : c.steps) {
            apply(manager, step);
        }
        EXPECT_EQ(manager->getCurrentRunSceneName(), c.name) << c.what;
        EXPECT_EQ(manager->getCurrentRunSceneCount(), c.count) << c.what;
    }
    // Checked after the loop, so it reflects the last case: v entered twice and left once, with
    // the scene entered in between making no difference.
    EXPECT_EQ(manager->getCurrentShowViewName(), "v");
    EXPECT_EQ(manager->getCurrentShowViewCount(), 1);
}

TEST(SceneManagerTest, PlacementsLandAtTheirZOrdersInTheRunningScene)
{
    SceneManager* manager = SceneManager::getInstance();
    manager->exitScene("-");
    // Nothing runs yet: the node is not added anywhere.
    VLNode* early = VLNode::create();
    manager->addToRunSceneCommon(early, 3);
    EXPECT_EQ(early->getParent(), nullptr);

    GLTestContext gl(32, 32);
    SteppedDirector frames;
    VLDirector* director = VLDirector::sharedDirector();
    director->setOpenGLView(new FakeView());
    VLScene* scene = VLScene::create();
    director->runWithScene(scene);
    frames.frame();

    // Without the PVE scene, -1 falls back to 0 and other orders are kept. In the PVE scene the
    // node lands at 4 whatever was asked, as both -1 and 50 show.
    struct Placement {
        const char* sceneName;
        int asked;
        int placed;
    } placements[] = {{"", -1, 0},
                      {"", 7, 7},
                      {"HALL", 0, 0},
                      {SceneManager::kPveSceneName, -1, 4},
                      {SceneManager::kPveSceneName, 50, 4}};
    for (const Placement& p : placements) {
        // Clearing first matters for the empty name: entering it is ignored, so a name left from
        // earlier would still be current.
        manager->exitScene("-");
        manager->enterScene(p.sceneName);
        VLNode* node = VLNode::create();
        manager->addToRunSceneCommon(node, p.asked);
        EXPECT_EQ(node->getParent(), scene) << p.sceneName << " " << p.asked;
        EXPECT_EQ(node->getZOrder(), p.placed) << p.sceneName << " " << p.asked;
    }
    VLNode* top = VLNode::create();
    manager->addToRunSceneTop(top);
    EXPECT_EQ(top->getZOrder(), SceneManager::kTopZOrder);
    manager->addToRunSceneCommon(nullptr, 0);
    manager->addToRunSceneTop(nullptr);
    // Five placements and the top node make 6. The null calls added no child, nor did the node
    // offered before a scene ran.
    EXPECT_EQ(scene->getChildrenCount(), 6u);

    director->end();
    // One more pass of the loop after end() lets the director finish its shutdown while the GL
    // context and the stepped clock still exist.
    director->mainLoop();
}

// Switches fade by default, or cut at 0; a battle's scene goes over the
// running one and comes off it; what cannot switch leaves the running scene.
TEST(SceneManagerTest, SwitchesFadeOrCutAndPushedScenesComeOffAgain)
{
    SceneManager* manager = SceneManager::getInstance();
    // With no running scene there is nothing to replace, push over or pop, so all three report
    // false.
    EXPECT_FALSE(manager->replaceScene(VLScene::create())) << "no running scene yet";
    EXPECT_FALSE(manager->pushScene(VLScene::create()));
    EXPECT_FALSE(manager->popScene());

    GLTestContext gl(32, 32);
    SteppedDirector frames;
    VLDirector* director = VLDirector::sharedDirector();
    director->setOpenGLView(new FakeView());
    director->runWithScene(VLScene::create());
    frames.frame();
    VLScene* first = director->getRunningScene();

    EXPECT_FALSE(manager->replaceScene(nullptr));
    frames.frame();
    EXPECT_EQ(director->getRunningScene(), first);

    VLScene* cut = VLScene::create();
    // A duration of 0 puts the scene in directly: it runs after one frame, with no transition
    // between.
    EXPECT_TRUE(manager->replaceScene(cut, 0));
    frames.frame();
    EXPECT_EQ(director->getRunningScene(), cut);

    VLScene* faded = VLScene::create();
    EXPECT_TRUE(manager->replaceScene(faded));
    frames.frame();
    // During a fade the running scene is the transition itself; the target takes over when the
    // fade is done.
    EXPECT_NE(dynamic_cast<VLTransitionFade*>(director->getRunningScene()), nullptr);
    // The limit of 100 frames turns a fade that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 100 && director->getRunningScene() != faded; ++i) {
        frames.frame();
    }
    EXPECT_EQ(director->getRunningScene(), faded);

    VLScene* battle = VLScene::create();
    EXPECT_TRUE(manager->pushScene(battle));
    frames.frame();
    EXPECT_EQ(director->getRunningScene(), battle);
    // The faded scene stays on the stack under the battle scene, which is why the pop can bring
    // back the same object.
    EXPECT_EQ(director->getSceneStackSize(), 2u);
    EXPECT_TRUE(manager->popScene());
    frames.frame();
    EXPECT_EQ(director->getRunningScene(), faded);
    EXPECT_FALSE(manager->popScene()) << "the last scene stays";

    director->end();
    director->mainLoop();
}

}  // namespace
}  // namespace vela::test
