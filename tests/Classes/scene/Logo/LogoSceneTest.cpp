#include "scene/Logo/LogoScene.h"

#include "FakeView.h"
#include "GLTestContext.h"
#include "ImageEncoders.h"
#include "ScopedFileUtils.h"
#include "SteppedDirector.h"
#include "VLDirector.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "layers_scenes_transitions_nodes/VLTransition.h"
#include "sprite_nodes/VLSprite.h"
#include "textures/VLTextureCache.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vela::test {
namespace {

TEST(LogoSceneTest, TimingsByChannel)
{
    const struct {
        const char* channel;
        bool channelLogo;
        float fade;
        float untilNext;
    } cases[] = {{"qv", true, 1.5f, 3}, {"orvane", false, 2, 5}, {"", false, 1.5f, 3}, {"other", false, 1.5f, 3}};
    for (const auto& c : cases) {
        const LogoScene::Timing timing = LogoScene::timingFor(c.channel);
        EXPECT_EQ(timing.channelLogo, c.channelLogo) << c.channel;
        EXPECT_EQ(timing.fade, c.fade) << c.channel;
        EXPECT_EQ(timing.untilNext, c.untilNext) << c.channel;
    }
}

// The scene after the logo, and when (in the run's time) it was asked for.
float g_now = 0;
int g_logoNextScenes = 0;
float g_nextSceneAt = -1;
VLScene* logoNextScene()
{
    ++g_logoNextScenes;
    g_nextSceneAt = g_now;
    return VLScene::create();
}

std::string squarePng()
{
    PngFixture png;
    png.width = png.height = 4;
    png.colorType = PNG_COLOR_TYPE_RGBA;
    png.rows.assign(4 * 4 * 4, 200);
    return encodePng(png);
}

// The logo scene run on a 1280 x 720 window in frames of 1/8 s, with the
// two logos as small images under a resource root of its own.
class LogoSceneRun : public ::testing::Test {
protected:
    LogoSceneRun()
    {
        files.resource(LogoScene::kChannelLogoFile, squarePng());
        files.resource(LogoScene::kMakerLogoFile, squarePng());
        director->setOpenGLView(new FakeView(1280, 720));
        LogoScene::setNextSceneMaker(logoNextScene);
        g_logoNextScenes = 0;
        g_nextSceneAt = -1;
        g_now = 0;
    }
    ~LogoSceneRun() override
    {
        ConfigManager::getInstance()->channel = savedChannel;
        LogoScene::setNextSceneMaker(nullptr);
        director->end();
        director->mainLoop();
    }

    // Runs the channel's logo scene. The first frame shows it; its actions
    // and timers take their first step, at time 0, in the next.
    LogoScene* start(const char* channel)
    {
        ConfigManager::getInstance()->channel = channel;
        VLScene* scene = LogoScene::scene();
        director->runWithScene(scene);
        frames.frame(0);
        frames.frame(0);
        return static_cast<LogoScene*>(scene->getChildren()->objectAtIndex(0));
    }
    // The sprite of the file among the layer's children, or null.
    VLSprite* sprite(LogoScene* layer, const char* file)
    {
        VLTexture2D* texture = VLTextureCache::sharedTextureCache()->textureForKey((files.root() + file).c_str());
        for (unsigned int i = 0; i < layer->getChildrenCount(); ++i) {
            VLSprite* child = dynamic_cast<VLSprite*>(layer->getChildren()->objectAtIndex(i));
            if (child && child->getTexture() == texture) {
                return child;
            }
        }
        return nullptr;
    }
    // Frames of 1/8 s (a sum of them has no rounding error) until `seconds`
    // have passed since the start.
    void until(float seconds)
    {
        while (g_now < seconds) {
            g_now += 0.125f;
            frames.frame(125000);
        }
    }

    GLTestContext gl{32, 32};
    ScopedFileUtils files;
    SteppedDirector frames;
    VLDirector* director = VLDirector::sharedDirector();
    // start() sets the channel; later tests see it as it was.
    const std::string savedChannel = ConfigManager::getInstance()->channel;
};

class LogoSceneChannelRun : public LogoSceneRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(LogoSceneChannelRun, MakerLogoFadesInAndOutThenTheNextSceneFollows)
{
    const LogoScene::Timing timing = LogoScene::timingFor(GetParam());
    LogoScene* layer = start(GetParam());
    VLSprite* maker = sprite(layer, LogoScene::kMakerLogoFile);
    ASSERT_NE(maker, nullptr);
    EXPECT_TRUE(maker->getPosition().equals(VLPoint(640, 360)));
    EXPECT_EQ(maker->getOpacity(), 0);
    until(timing.fade);
    EXPECT_EQ(maker->getOpacity(), 255);
    until(2 * timing.fade);
    EXPECT_EQ(maker->getOpacity(), 0);
    until(timing.untilNext);
    EXPECT_EQ(g_logoNextScenes, 1);
    EXPECT_EQ(g_nextSceneAt, timing.untilNext);
    frames.frame(0);
    EXPECT_NE(dynamic_cast<VLTransitionFade*>(director->getRunningScene()), nullptr);
}

// "orvane" fades 2 s each way and waits 1 s more; any other channel 1.5 s and none.
INSTANTIATE_TEST_SUITE_P(Channels, LogoSceneChannelRun, ::testing::Values("orvane", "", "other"));

TEST_F(LogoSceneRun, ChannelLogoComesFirstForItsChannel)
{
    LogoScene* layer = start("qv");
    VLSprite* channelLogo = sprite(layer, LogoScene::kChannelLogoFile);
    ASSERT_NE(channelLogo, nullptr);
    EXPECT_TRUE(channelLogo->getPosition().equals(VLPoint(640, 360)));
    EXPECT_EQ(sprite(layer, LogoScene::kMakerLogoFile), nullptr);
    until(1.375f);
    EXPECT_EQ(sprite(layer, LogoScene::kMakerLogoFile), nullptr);
    until(1.5f);
    EXPECT_EQ(sprite(layer, LogoScene::kChannelLogoFile), nullptr);
    ASSERT_NE(sprite(layer, LogoScene::kMakerLogoFile), nullptr);
    // The next scene 4.5 s after the start.
    until(5);
    EXPECT_EQ(g_logoNextScenes, 1);
    EXPECT_EQ(g_nextSceneAt, 4.5f);
}

TEST_F(LogoSceneRun, MissingImagesShowNothingButKeepTheTimes)
{
    files.utils->setResourceRoot(files.dir.file("empty"));
    LogoScene* layer = start("qv");
    EXPECT_EQ(layer->getChildrenCount(), 1u);  // the white layer
    until(5);
    EXPECT_EQ(g_nextSceneAt, 4.5f);
}

}  // namespace
}  // namespace vela::test
