/*
 * Runs the start-up logos as a chain of one-shot timers on a single layer. init picks the timing
 * for the channel and starts either with the channel's logo, whose timer leads to the maker's
 * logo, or with the maker's logo at once. Showing the maker's logo arms the last timer, which
 * replaces the scene with the one nextSceneMaker builds.
 */
#include "scene/Logo/LogoScene.h"

#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionComposite.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/SceneManager.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "utils/ImageTextUtils.h"

using namespace vela;

// Must be set before onTimer fires; while it is null the logo scene stays up.
LogoScene::NextSceneMaker LogoScene::nextSceneMaker = nullptr;

// The name is matched exactly. Fading in and out takes twice the fade, and untilNext must not be
// shorter or the switch cuts the fade-out: by default 2 x 1.5 = 3.0 s fits exactly, while "orvane"
// uses 2 x 2.0 = 4.0 of its 5.0 s. "qv" lasts 1.5 + 3.0 = 4.5 s in all.
LogoScene::Timing LogoScene::timingFor(const std::string& channel)
{
    if (channel == "qv") {
        return {true, 1.5f, 3.0f};
    }
    if (channel == "orvane") {
        return {false, 2.0f, 5.0f};
    }
    return {false, 1.5f, 3.0f};
}

VLScene* LogoScene::scene()
{
    VLScene* scene = VLScene::create();
    if (LogoScene* layer = LogoScene::create()) {
        scene->addChild(layer);
    }
    return scene;
}

LogoScene* LogoScene::create()
{
    return vlCreate<LogoScene>();
}

bool LogoScene::init()
{
    if (!VLLayer::init()) {
        return false;
    }
    ImageTextUtils::loadImageTextConfig();
    addChild(VLLayerColor::create(vlc4(255, 255, 255, 255)));
    timing = timingFor(ConfigManager::getInstance()->getChannelName());
    if (timing.channelLogo) {
        channelLogo = addCentredSprite(kChannelLogoFile);
        scheduleOnce([this](float dt) { onChannelLogoComplete(dt); }, kChannelLogoSeconds, "onChannelLogoComplete");
    } else {
        onShowAnimation();
    }
    return true;
}

void LogoScene::onChannelLogoComplete(float)
{
    onShowAnimation();
    if (channelLogo) {
        // Removal can free the sprite, so the pointer is cleared with it.
        channelLogo->removeFromParent();
        channelLogo = nullptr;
    }
}

void LogoScene::onShowAnimation()
{
    if (VLSprite* logo = addCentredSprite(kMakerLogoFile)) {
        // Hidden until the fade-in takes its first step, a frame after the scene shows.
        logo->setOpacity(0);
        logo->runAction(VLSequence::create(VLFadeIn::create(timing.fade), VLFadeOut::create(timing.fade), nullptr));
    }
    // Armed even when the logo did not load, so a missing image cannot stop the start-up.
    scheduleOnce([this](float dt) { onTimer(dt); }, timing.untilNext, "onTimer");
}

void LogoScene::onTimer(float)
{
    VL_RETURN_IF(!nextSceneMaker, , "no scene to hand over to");
    VLScene* next = nextSceneMaker();
    VL_RETURN_IF(!next, , "the next scene could not be made");
    SceneManager::getInstance()->replaceScene(next);
}

VLSprite* LogoScene::addCentredSprite(const char* file)
{
    VLSprite* sprite = VLSprite::create(file);
    VL_RETURN_NULL_IF(!sprite, "%s does not load", file);
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    sprite->setPosition(VLPoint(visible.width / 2, visible.height / 2));
    addChild(sprite);
    return sprite;
}
