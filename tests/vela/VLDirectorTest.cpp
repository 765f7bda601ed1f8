#include "VLDirector.h"

#include "FakeView.h"
#include "GLTestContext.h"
#include "RecordingNode.h"
#include "ScopedFileUtils.h"
#include "TempDir.h"
#include "VLScheduler.h"
#include "actions/VLAction.h"
#include "actions/VLActionManager.h"
#include "keypad_dispatcher/VLKeypadDispatcher.h"
#include "label_nodes/VLBMFontConfiguration.h"
#include "label_nodes/VLLabelAtlas.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/VLApplication.h"
#include "platform/VLEGLViewProtocol.h"
#include "platform/linux/VLAccelerometer.h"
#include "shaders/VLGLStateCache.h"
#include "sprite_nodes/VLAnimation.h"
#include "sprite_nodes/VLAnimationCache.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTexture2D.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vela::test {
namespace {

class IdleApplication : public VLApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Logs "<name>:update" when the scheduler updates it.
class Ticker : public VLObject {
public:
    Ticker(RecordingNode::Log* log, std::string name) : log(log), name(std::move(name)) {}
    void update(float dt) override
    {
        log->push_back(name + ":update");
        lastDelta = dt;
    }
    float lastDelta = -1;

private:
    RecordingNode::Log* log;
    std::string name;
};

// Logs "<name>:step" and never finishes.
class StepLogger : public VLAction {
public:
    StepLogger(RecordingNode::Log* log, std::string name) : log(log), name(std::move(name)) {}
    void step(float) override { log->push_back(name + ":step"); }
    bool isDone() override { return false; }

private:
    RecordingNode::Log* log;
    std::string name;
};

// A director on a step clock: every frame() lasts exactly what it is told.
class DirectorTest : public ::testing::Test {
protected:
    DirectorTest()
    {
        VLFrameClock::setShared(clock);
        director = VLDirector::sharedDirector();
    }
    ~DirectorTest() override
    {
        endDirector();
        VLFrameClock::setShared(nullptr);
    }

    static void endDirector()
    {
        if (VLDirector* current = VLDirector::existingDirector()) {
            current->end();
            current->mainLoop();
        }
    }

    // A scene whose life-cycle events are logged as "<name>:<event>"
    // (through a recording child, which hears them all).
    VLScene* scene(const std::string& name)
    {
        VLScene* made = VLScene::create();
        made->addChild(RecordingNode::create(&log, name));
        return made;
    }

    void frame(int64_t micros = 100000)
    {
        clock->advance(micros);
        director->mainLoop();
    }

    // The log since the last call.
    RecordingNode::Log take()
    {
        RecordingNode::Log out;
        out.swap(log);
        return out;
    }

    IdleApplication application;
    VLStepClock* clock = new VLStepClock(5000000);
    VLDirector* director = nullptr;
    RecordingNode::Log log;
};

using Log = RecordingNode::Log;

TEST_F(DirectorTest, PushReplaceAndPopSwitchScenesAtTheNextFrame)
{
    director->runWithScene(scene("A"));
    EXPECT_EQ(director->getRunningScene(), nullptr);
    frame();
    EXPECT_EQ(take(), (Log{"A:onEnter", "A:onEnterTransitionDidFinish", "A:draw"}));

    // The switch comes after the frame's scheduler tick; the covered scene
    // exits without cleanup.
    Ticker ticker(&log, "tick");
    director->getScheduler()->scheduleUpdateForTarget(&ticker, 0, false);
    director->pushScene(scene("B"));
    frame();
    EXPECT_EQ(take(), (Log{"tick:update", "A:onExitTransitionDidStart", "A:onExit", "B:onEnter",
                           "B:onEnterTransitionDidFinish", "B:draw"}));
    director->getScheduler()->unscheduleUpdateForTarget(&ticker);

    // The replaced scene is cleaned up and freed.
    director->replaceScene(scene("C"));
    frame();
    EXPECT_EQ(take(), (Log{"B:onExitTransitionDidStart", "B:onExit", "B:cleanup", "B:destroyed", "C:onEnter",
                           "C:onEnterTransitionDidFinish", "C:draw"}));

    director->popScene();
    frame();
    EXPECT_EQ(take(), (Log{"C:onExitTransitionDidStart", "C:onExit", "C:cleanup", "C:destroyed", "A:onEnter",
                           "A:onEnterTransitionDidFinish", "A:draw"}));
    EXPECT_EQ(director->getSceneStackSize(), 1u);

    // Popping the last scene ends the director at the next refresh.
    director->popScene();
    frame();
    EXPECT_EQ(take(), (Log{"A:onExitTransitionDidStart", "A:onExit", "A:cleanup", "A:destroyed"}));
    EXPECT_EQ(VLDirector::existingDirector(), nullptr);
}

TEST_F(DirectorTest, PopToSceneStackLevelExitsTheRunningSceneOnce)
{
    director->runWithScene(scene("A"));
    director->pushScene(scene("B"));
    director->pushScene(scene("C"));
    frame();
    take();

    director->popToSceneStackLevel(5);  // above the stack: nothing
    director->popToSceneStackLevel(3);
    frame();
    EXPECT_EQ(take(), (Log{"C:draw"}));

    director->popToSceneStackLevel(1);
    EXPECT_EQ(take(), (Log{"C:onExitTransitionDidStart", "C:onExit", "C:cleanup", "B:cleanup", "B:destroyed"}));
    frame();
    EXPECT_EQ(take(), (Log{"C:destroyed", "A:onEnter", "A:onEnterTransitionDidFinish", "A:draw"}));

    director->popToSceneStackLevel(0);
    frame();
    EXPECT_EQ(VLDirector::existingDirector(), nullptr);
}

TEST_F(DirectorTest, EmptyingTheStackDuringAFrameLeavesNoSceneToSwitchTo)
{
    director->runWithScene(scene("A"));
    frame();
    take();
    // A push and two pops in one tick: the last pop empties the stack while
    // the earlier pop had made the running scene the next one.
    struct StackEmptier : VLObject {
        VLDirector* director = nullptr;
        VLScene* pushed = nullptr;
        void update(float) override
        {
            if (pushed) {
                director->pushScene(pushed);
                director->popScene();
                director->popScene();
                pushed = nullptr;
            }
        }
    } emptier;
    emptier.director = director;
    emptier.pushed = scene("B");
    director->getScheduler()->scheduleUpdateForTarget(&emptier, 0, false);
    frame();
    EXPECT_EQ(take(), (Log{"A:draw", "B:destroyed"}));
    frame();
    EXPECT_EQ(take(), (Log{"A:onExitTransitionDidStart", "A:onExit", "A:cleanup", "A:destroyed"}));
    EXPECT_EQ(VLDirector::existingDirector(), nullptr);
}

TEST_F(DirectorTest, ReplaceOnAnEmptyStackRunsTheScene)
{
    director->stopAnimation();
    director->replaceScene(scene("A"));
    EXPECT_FALSE(static_cast<VLDisplayLinkDirector*>(director)->isAnimationStopped());
    EXPECT_EQ(director->getSceneStackSize(), 1u);
    frame();
    EXPECT_EQ(take(), (Log{"A:onEnter", "A:onEnterTransitionDidFinish", "A:draw"}));
}

TEST_F(DirectorTest, StoppedAnimationDrawsNothingAndTeardownExitsTheScene)
{
    director->runWithScene(scene("A"));
    frame();
    take();
    director->stopAnimation();
    frame();
    EXPECT_EQ(take(), Log{});
    EXPECT_EQ(director->getTotalFrames(), 1u);

    director->end();
    EXPECT_NE(VLDirector::existingDirector(), nullptr);  // only at the next loop
    frame();
    EXPECT_EQ(take(), (Log{"A:onExitTransitionDidStart", "A:onExit", "A:cleanup", "A:destroyed"}));
    EXPECT_EQ(VLDirector::existingDirector(), nullptr);
    EXPECT_NE(VLDirector::sharedDirector(), nullptr);  // a fresh one on demand
}

TEST_F(DirectorTest, DeltaTimeFollowsTheMonotonicClock)
{
    Ticker ticker(&log, "tick");
    director->getScheduler()->scheduleUpdateForTarget(&ticker, 0, false);
    director->runWithScene(scene("A"));
    frame(250000);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(ticker.lastDelta, 0.25f);

    // A clock reading earlier than the last one gives 0, never a negative delta.
    clock->advance(-2000000);
    director->mainLoop();
    EXPECT_EQ(director->getDeltaTime(), 0.0f);

    // Paused: slow frames, no scheduler ticks; the time spent paused is not
    // counted after resume.
    director->pause();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.25);
    ticker.lastDelta = -1;
    frame(250000);
    EXPECT_EQ(ticker.lastDelta, -1);
    clock->advance(10000000);
    director->resume();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
    frame(50000);
    EXPECT_FLOAT_EQ(ticker.lastDelta, 0.05f);
    director->getScheduler()->unscheduleUpdateForTarget(&ticker);
}

TEST_F(DirectorTest, ActionsAdvanceBeforeEveryOtherUpdate)
{
    Ticker first(&log, "first");
    director->getScheduler()->scheduleUpdateForTarget(&first, kVLPriorityNonSystemMin, false);
    VLNode* node = RecordingNode::create(&log, "node");
    auto* action = new StepLogger(&log, "action");
    director->getActionManager()->addAction(action, node, false);
    action->release();
    director->runWithScene(VLScene::create());
    frame();
    EXPECT_EQ(take(), (Log{"action:step", "first:update"}));
    director->getActionManager()->removeAllActions();
    director->getScheduler()->unscheduleUpdateForTarget(&first);
}

TEST_F(DirectorTest, StatisticsRefreshTwiceASecondAndFitTheirBuffers)
{
    director->setDisplayStats(true);
    director->runWithScene(scene("A"));
    frame(300000);
    EXPECT_STREQ(director->getFPSText(), "");  // 0.3 s: not yet
    g_uNumberOfDraws = 4294967295u;
    frame(300000);
    EXPECT_STREQ(director->getFPSText(), "3.3");  // 2 frames over 0.6 s
    // Ten digits do not fit the 10-byte buffer: cut, not written past it.
    EXPECT_STREQ(director->getDrawsText(), "429496729");
    EXPECT_EQ(g_uNumberOfDraws, 0u);  // reset every frame
    g_uNumberOfDraws = 12;
    frame(600000);
    EXPECT_STREQ(director->getDrawsText(), "  12");
    EXPECT_STREQ(director->getSPFText(), "0.000");  // the step clock stands still while drawing
}

TEST_F(DirectorTest, TheDirectorEndsAndDeletesEachViewOnce)
{
    FakeView::Counts first, second;
    director->setOpenGLView(new FakeView(480, 320, &first));
    EXPECT_EQ(director->getWinSize().width, 480.0f);
    auto* view = new FakeView(1280, 720, &second);
    director->setOpenGLView(view);  // the first is replaced: deleted, not ended
    EXPECT_EQ(first.deleted, 1);
    EXPECT_EQ(director->getWinSize().height, 720.0f);

    // The window follows a later design resolution.
    view->setDesignResolutionSize(1280, 640, kResolutionExactFit);
    EXPECT_EQ(director->getWinSize().height, 640.0f);

    director->runWithScene(scene("A"));
    frame();
    EXPECT_EQ(second.swaps, 1);
    director->end();
    frame();
    EXPECT_EQ(second.ended, 1);
    EXPECT_EQ(second.deleted, 1);
    EXPECT_EQ(first.ended, 0);
    EXPECT_EQ(first.deleted, 1);
}

TEST_F(DirectorTest, ConvertsBetweenScreenAndGLCoordinates)
{
    director->setOpenGLView(new FakeView());
    // The perspective's eye distance (height / 1.1566) frames the window
    // to within about a point.
    const struct {
        vlDirectorProjection projection;
        VLPoint ui, gl;
        float tolerance;
    } cases[] = {
        {kVLDirectorProjection2D, VLPoint(0, 0), VLPoint(0, 320), 0.01f},
        {kVLDirectorProjection2D, VLPoint(120, 80), VLPoint(120, 240), 0.01f},
        {kVLDirectorProjection3D, VLPoint(0, 0), VLPoint(0, 320), 0.5f},
        {kVLDirectorProjection3D, VLPoint(480, 320), VLPoint(480, 0), 0.5f},
    };
    for (const auto& c : cases) {
        director->setProjection(c.projection);
        VLPoint gl = director->convertToGL(c.ui);
        EXPECT_NEAR(gl.x, c.gl.x, c.tolerance) << c.projection;
        EXPECT_NEAR(gl.y, c.gl.y, c.tolerance) << c.projection;
        VLPoint back = director->convertToUI(gl);
        EXPECT_NEAR(back.x, c.ui.x, 0.1f);
        EXPECT_NEAR(back.y, c.ui.y, 0.1f);
    }
    EXPECT_FLOAT_EQ(director->getZEye(), 320 / 1.1566f);
}

TEST_F(DirectorTest, ScenesCoverTheWindowAndTypeInfoIsStable)
{
    VLScene* made = VLScene::create();
    EXPECT_TRUE(made->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(made->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(made->getAnchorPoint().y, 0.5f);
    EXPECT_EQ(made->getPosition().x, 0.0f);
    EXPECT_EQ(made->getContentSize().width, director->getWinSize().width);
    EXPECT_EQ(director->getClassTypeInfo(), typeInfoHash("N4vela10VLDirectorE"));
}

// Each service setter: null is refused and the current service kept, the
// current one again changes nothing, and a new one is retained while the
// old one loses the director's reference.
TEST_F(DirectorTest, ServiceSettersRefuseNullAndTakeEachServiceOnce)
{
    struct Service {
        const char* name;
        VLObject* (*get)(VLDirector*);
        void (*set)(VLDirector*, VLObject*);
        VLObject* (*make)();
    };
    const Service services[] = {
        {"scheduler", [](VLDirector* d) -> VLObject* { return d->getScheduler(); },
         [](VLDirector* d, VLObject* o) { d->setScheduler(static_cast<VLScheduler*>(o)); },
         []() -> VLObject* { return new VLScheduler(); }},
        {"action manager", [](VLDirector* d) -> VLObject* { return d->getActionManager(); },
         [](VLDirector* d, VLObject* o) { d->setActionManager(static_cast<VLActionManager*>(o)); },
         []() -> VLObject* { return new VLActionManager(); }},
        {"touch dispatcher", [](VLDirector* d) -> VLObject* { return d->getTouchDispatcher(); },
         [](VLDirector* d, VLObject* o) { d->setTouchDispatcher(static_cast<VLTouchDispatcher*>(o)); },
         []() -> VLObject* { return new VLTouchDispatcher(); }},
        {"keypad dispatcher", [](VLDirector* d) -> VLObject* { return d->getKeypadDispatcher(); },
         [](VLDirector* d, VLObject* o) { d->setKeypadDispatcher(static_cast<VLKeypadDispatcher*>(o)); },
         []() -> VLObject* { return new VLKeypadDispatcher(); }},
    };
    for (const Service& s : services) {
        SCOPED_TRACE(s.name);
        VLObject* current = s.get(director);
        const unsigned int held = current->retainCount();
        s.set(director, nullptr);
        EXPECT_EQ(s.get(director), current);
        s.set(director, current);
        EXPECT_EQ(s.get(director), current);
        EXPECT_EQ(current->retainCount(), held);

        VLObject* next = s.make();
        current->retain();
        s.set(director, next);
        EXPECT_EQ(s.get(director), next);
        EXPECT_EQ(next->retainCount(), 2u);
        EXPECT_EQ(current->retainCount(), held);
        next->release();
        s.set(director, current);
        current->release();
        EXPECT_EQ(current->retainCount(), held);
    }

    // The accelerometer is owned outright: the one it has must not be deleted.
    VLAccelerometer* accelerometer = director->getAccelerometer();
    director->setAccelerometer(nullptr);
    director->setAccelerometer(accelerometer);
    EXPECT_EQ(director->getAccelerometer(), accelerometer);
    EXPECT_EQ(accelerometer->getDelegate(), nullptr);
    auto* replacement = new VLAccelerometer();
    director->setAccelerometer(replacement);
    EXPECT_EQ(director->getAccelerometer(), replacement);
}

}  // namespace
}  // namespace vela::test

namespace vela::test {
namespace {

// The director drawing into a headless 480 x 320 GL buffer.
class DirectorGLTest : public DirectorTest {
protected:
    // The director's GL objects go while their context is still current.
    ~DirectorGLTest() override { endDirector(); }

    void setView(float designWidth = 480, float designHeight = 320, ResolutionPolicy policy = kResolutionExactFit)
    {
        auto* view = new FakeView();
        view->setDesignResolutionSize(designWidth, designHeight, policy);
        director->setOpenGLView(view);
    }

    // Whether any pixel of the rectangle (GL coordinates) is lighter than black.
    bool hasInk(int x, int y, int width, int height) const
    {
        const std::vector<uint8_t> pixels = gl.readPixels();
        for (int j = y; j < y + height; ++j) {
            for (int i = x; i < x + width; ++i) {
                const uint8_t* p = &pixels[(static_cast<size_t>(j) * gl.width() + i) * 4];
                if (p[0] + p[1] + p[2] > 60) {
                    return true;
                }
            }
        }
        return false;
    }

    GLTestContext gl{480, 320};
};

TEST_F(DirectorGLTest, StatisticsLabelsDrawTheComputedTextsInTheCornerWhenShown)
{
    ASSERT_TRUE(gl.isValid());
    setView();
    director->runWithScene(VLScene::create());
    frame();
    EXPECT_FALSE(hasInk(0, 0, 480, 320));
    // Statistics that were never shown build nothing.
    EXPECT_EQ(director->getFPSLabel(), nullptr);

    // The three labels stack up from the bottom-left corner, 17 points
    // apart; nothing is drawn above them.
    director->setDisplayStats(true);
    frame(300000);
    EXPECT_TRUE(hasInk(0, 0, 60, 32));   // "00.0"
    EXPECT_TRUE(hasInk(0, 34, 40, 32));  // "000"
    EXPECT_FALSE(hasInk(0, 70, 480, 250));
    EXPECT_FALSE(hasInk(80, 0, 400, 70));

    // A half-second refresh puts the computed texts on the labels.
    g_uNumberOfDraws = 7;
    frame(300000);
    EXPECT_STREQ(director->getFPSText(), "3.3");
    EXPECT_STREQ(director->getFPSLabel()->getString(), "3.3");
    EXPECT_STREQ(director->getSPFLabel()->getString(), director->getSPFText());
    EXPECT_STREQ(director->getDrawsLabel()->getString(), "   7");
    EXPECT_TRUE(hasInk(0, 0, 60, 32));
}

TEST_F(DirectorGLTest, StatisticsLabelsScaleWithTheDesignHeightAboveTheVisibleOrigin)
{
    ASSERT_TRUE(gl.isValid());
    // 480 x 640 cropped into a 480 x 320 frame: the visible part starts 160 up.
    setView(480, 640, kResolutionNoBorder);
    ASSERT_EQ(director->getVisibleOrigin().y, 160.0f);
    director->setDisplayStats(true);
    frame();
    const struct {
        VLLabelAtlas* label;
        float y;
    } cases[] = {{director->getFPSLabel(), 160}, {director->getSPFLabel(), 194}, {director->getDrawsLabel(), 228}};
    for (const auto& c : cases) {
        ASSERT_NE(c.label, nullptr);
        EXPECT_EQ(c.label->getScale(), 2.0f);
        EXPECT_EQ(c.label->getPosition().x, 0.0f);
        EXPECT_EQ(c.label->getPosition().y, c.y);
    }

    // A new content scale remakes them for the next frame, still at their pixel size.
    director->setContentScaleFactor(2);
    EXPECT_EQ(director->getFPSLabel(), nullptr);
    frame();
    ASSERT_NE(director->getFPSLabel(), nullptr);
    EXPECT_EQ(director->getFPSLabel()->getContentSize().width, 4 * 12.0f);
    EXPECT_EQ(director->getFPSLabel()->getScale(), 2.0f);
    director->setContentScaleFactor(1);
}

TEST_F(DirectorGLTest, StatisticsLabelsFollowADesignResolutionSetAfterTheView)
{
    ASSERT_TRUE(gl.isValid());
    // As start-up does it: the view first (its design is its 480 x 320 frame), then the design.
    auto* view = new FakeView();
    director->setOpenGLView(view);
    director->setDisplayStats(true);
    frame();
    ASSERT_NE(director->getFPSLabel(), nullptr);
    EXPECT_EQ(director->getFPSLabel()->getScale(), 1.0f);

    view->setDesignResolutionSize(480, 640, kResolutionNoBorder);
    EXPECT_TRUE(director->getWinSize().equals(VLSize(480, 640)));
    frame();
    const struct {
        VLLabelAtlas* label;
        float y;
    } cases[] = {{director->getFPSLabel(), 160}, {director->getSPFLabel(), 194}, {director->getDrawsLabel(), 228}};
    for (const auto& c : cases) {
        ASSERT_NE(c.label, nullptr);
        EXPECT_EQ(c.label->getScale(), 2.0f);
        EXPECT_EQ(c.label->getPosition().y, c.y);
    }

    // Drawn at that size: the frame rate's four glyphs reach past 60 pixels.
    director->runWithScene(VLScene::create());
    frame(300000);
    EXPECT_TRUE(hasInk(60, 0, 40, 16));
}

TEST_F(DirectorGLTest, ADesignResolutionChangeKeepsTheFileLookUps)
{
    ASSERT_TRUE(gl.isValid());
    ScopedFileUtils files;
    const std::string full = files.resource("look.png");
    VLFileUtils* utils = VLFileUtils::sharedFileUtils();
    ASSERT_EQ(utils->fullPathForFilename("look.png"), full);
    // Gone from the disk, the file is still found through the cached look-up.
    std::filesystem::remove(full);
    auto* view = new FakeView();
    director->setOpenGLView(view);
    director->setDisplayStats(true);
    frame();
    view->setDesignResolutionSize(480, 640, kResolutionNoBorder);
    frame();
    EXPECT_NE(director->getFPSLabel(), nullptr);
    EXPECT_EQ(utils->fullPathForFilename("look.png"), full);
}

TEST_F(DirectorGLTest, PurgesReleaseWhatTheCachesHold)
{
    ASSERT_TRUE(gl.isValid());
    TempDir dir;
    const std::string fnt = dir.write("digits.fnt", "common lineHeight=32 base=26\n");
    VLBMFontConfiguration* font = FNTConfigLoadFile(fnt.c_str());
    ASSERT_NE(font, nullptr);
    font->retain();

    const unsigned char white[4] = {255, 255, 255, 255};
    auto* texture = new VLTexture2D();
    ASSERT_TRUE(texture->initWithData(white, kVLTexture2DPixelFormat_RGBA8888, 1, 1, VLSize(1, 1)));
    auto* spriteFrame = new VLSpriteFrame();
    spriteFrame->initWithTexture(texture, VLRect(0, 0, 1, 1));
    VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(spriteFrame, "dot");
    auto* animation = new VLAnimation();
    animation->init();
    VLAnimationCache::sharedAnimationCache()->addAnimation(animation, "blink");
    frame();  // drains the pool: the caches and this test hold the three

    // Without a view only the fonts (and file look-ups) go.
    director->purgeCachedData();
    EXPECT_EQ(font->retainCount(), 1u);
    EXPECT_EQ(spriteFrame->retainCount(), 2u);

    setView();
    director->purgeCachedData();
    EXPECT_EQ(spriteFrame->retainCount(), 1u);
    EXPECT_EQ(VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("dot"), nullptr);
    EXPECT_EQ(animation->retainCount(), 2u);

    // The teardown empties every cache.
    VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(spriteFrame, "dot");
    director->end();
    frame();
    EXPECT_EQ(VLDirector::existingDirector(), nullptr);
    EXPECT_EQ(spriteFrame->retainCount(), 1u);
    EXPECT_EQ(animation->retainCount(), 1u);
    EXPECT_EQ(VLAnimationCache::sharedAnimationCache()->animationByName("blink"), nullptr);
    font->release();
    spriteFrame->release();
    animation->release();
    texture->release();
}

}  // namespace
}  // namespace vela::test
