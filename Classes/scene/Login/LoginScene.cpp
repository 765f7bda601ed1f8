/*
 * Builds the typed-name login layer from a layout file and wires its buttons to handlers that
 * change the scene or close the game. The handlers use the bound widgets unchecked, so init has to
 * bind them all first or fail. The typed name passes from the text field into the LoginManager
 * singleton, which carries it across the scene switch.
 */
#include "scene/Login/LoginScene.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "VLDirector.h"
#include "base/BaseButton.h"
#include "base/ViewDepths.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/ModelViews.h"
#include "model/login/LoginManager.h"
#include "platform/PlatformManager.h"
#include "sprite_nodes/VLSprite.h"
#include "tips/TipsManager.h"

using namespace vela;

namespace {

constexpr const char* kBackground = "ui_background/login_bg.jpg";

}  // namespace

VLScene* LoginScene::scene()
{
    VLScene* scene = VLScene::create();
    // When no layer is made the scene is still returned, only empty.
    if (LoginScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

bool LoginScene::init()
{
    if (!VLLayer::init()) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    if (VLSprite* background = VLSprite::create(kBackground)) {
        background->setPosition(VLPoint(visible.width / 2, visible.height / 2));
        addChild(background);
    }
    // The chain stops at the first widget that is missing and fails init, so nameField is never
    // null in onLogin.
    if (!loadLayout("ui/login_view.json", ViewDepths::kHall.widgetPriority()) || !bind(nameField, "TextField_Name") ||
        !bind(passwordField, "TextField_Password") || !bind(loginButton, "Button_Login") ||
        !bind(registerButton, "Button_Register") || !bind(closeButton, "Button_Close") ||
        !onTap("Button_Register", [this] { onRegister(); }) || !onTap("Button_Login", [this] { onLogin(); }) ||
        !onTap("Button_Close", [this] { onExitGame(); })) {
        return false;
    }
    // Accounts come from the store: registration stays out of reach.
    EffectManager::enableComponent(registerButton, false, false, true);
    if (BaseButton* dot = BaseButton::create(
            "ui/common/button/dot_normal.png", "ui/common/button/dot_press.png", this,
            [this](vela::VLObject* sender, VLTouchEventType type) { onButtonTest(sender, type); },
            ViewDepths::kHall.touchPriority)) {
        dot->setPosition(VLPoint(1200, 640));
        addChild(dot);
    }
    // Reached only with a complete layout: a failed init leaves the session's zone as it was.
    LoginManager::getInstance()->setZoneId(0);
    return true;
}

void LoginScene::onLogin()
{
    const std::string name = nameField->getStringValue();
    if (name.empty()) {
        TipsManager::showAlert(LanguageManager::translate("USER_NAME_CAN_NOT_NULL"));
        return;
    }
    // Stored before the switch, so the session already holds the name when the next scene is
    // built.
    LoginManager::getInstance()->setAccountLogin(name);
    ModelViews::current().replaceScene(SceneNames::kEnterGame);
}

void LoginScene::onRegister()
{
    ModelViews::current().replaceScene(SceneNames::kRegister);
}

void LoginScene::onExitGame()
{
    PlatformManager* platform = PlatformManager::getInstance();
    // The report goes first, since nothing after closeGame can be relied on to run.
    platform->reportStatisticsInfo(2);
    platform->closeGame();
}
