/*
 * Shows a background and two login buttons, and polls the platform's login state each frame until
 * it can go on to the next scene. The buttons and the automatic login only start a login; update
 * notices the result and leaves. Polling starts in onEnter and ends by onExit, and the automatic
 * login waits for the transition to finish.
 */
#include "scene/Login/KavrineLoginScene.h"

#include "VLDirector.h"
#include "base/BaseButton.h"
#include "base/ViewDepths.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/ModelViews.h"
#include "platform/PlatformManager.h"
#include "sprite_nodes/VLSprite.h"

using namespace vela;

VLScene* KavrineLoginScene::scene(bool switchAccount)
{
    // The layer comes first, so a failed init leaves no empty scene behind and the caller gets
    // null.
    KavrineLoginScene* layer = create(switchAccount);
    if (!layer) {
        return nullptr;
    }
    VLScene* scene = VLScene::create();
    scene->addChild(layer);
    return scene;
}

// Deletes the layer itself when init fails, because it joins the autorelease pool only after
// success.
KavrineLoginScene* KavrineLoginScene::create(bool switchAccount)
{
    auto* layer = new KavrineLoginScene();
    if (!layer->init(switchAccount)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KavrineLoginScene::init(bool switching)
{
    if (!TouchGroup::init()) {
        return false;
    }
    switchAccount = switching;
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    if (VLSprite* background = VLSprite::create("ui_background/enter_game_bg.jpg")) {
        background->setPosition(VLPoint(visible.width / 2, visible.height / 2));
        addChild(background);
    }
    addLoginButton("ui/common/button/vb_login_button_normal.png", "ui/common/button/vb_login_button_down.png", 400,
                   [this](vela::VLObject* sender, VLTouchEventType type) { onVBLoginHandler(sender, type); });
    // Placed as far from the right edge as the first is from the left: a width of 1280 gives x 400
    // and 880.
    addLoginButton("ui/common/button/yf_login_button_normal.png", "ui/common/button/yf_login_button_down.png",
                   visible.width - 400,
                   [this](vela::VLObject* sender, VLTouchEventType type) { onYFLoginHandler(sender, type); });
    return true;
}

void KavrineLoginScene::addLoginButton(const char* normal, const char* down, float x, VLTouchListener handler)
{
    if (BaseButton* button = BaseButton::create(normal, down, this, handler, ViewDepths::kHall.touchPriority)) {
        button->setPosition(VLPoint(x, 150));
        addChild(button);
    }
}

void KavrineLoginScene::onEnter()
{
    BaseView::onEnter();
    scheduleUpdate();
}

void KavrineLoginScene::onExit()
{
    unscheduleUpdate();
    BaseView::onExit();
}

void KavrineLoginScene::onEnterTransitionDidFinish()
{
    BaseView::onEnterTransitionDidFinish();
    // When switching accounts no automatic login is started here, which leaves the choice to the
    // buttons.
    if (!switchAccount) {
        PlatformManager::getInstance()->kavrineAutoLogin();
    }
}

void KavrineLoginScene::update(float)
{
    if (!PlatformManager::getInstance()->isLogin()) {
        return;
    }
    // Stopped before the change of scene, so that a later frame can't ask for it again.
    unscheduleUpdate();
    ModelViews::current().replaceScene(SceneNames::kEnterGame);
}

void KavrineLoginScene::onVBLoginHandler(VLObject*, VLTouchEventType type)
{
    if (type == VL_TOUCH_EVENT_ENDED) {
        PlatformManager::getInstance()->vbLogin();
    }
}

void KavrineLoginScene::onYFLoginHandler(VLObject*, VLTouchEventType type)
{
    if (type == VL_TOUCH_EVENT_ENDED) {
        PlatformManager::getInstance()->yfLogin();
    }
}
