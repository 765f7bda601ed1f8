/*
 * Builds the registration form from a layout file, checks what was typed and passes it on through
 * the LoginManager singleton. Both ways out of the form start from a button: one validates and
 * fills the session, the other switches back to the login scene. init fails unless the three text
 * fields are bound, because onRegister reads them unchecked.
 */
#include "scene/Login/RegisterView.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "VLDirector.h"
#include "base/ViewDepths.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "model/ModelViews.h"
#include "model/login/LoginManager.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "tips/TipsManager.h"

using namespace vela;

VLScene* RegisterView::scene()
{
    VLScene* scene = VLScene::create();
    if (RegisterView* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

bool RegisterView::init()
{
    if (!VLLayer::init()) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    // The background is optional: the form works without the image.
    if (VLSprite* background = VLSprite::create("Login/Login/bg.jpg")) {
        background->setPosition(VLPoint(visible.width / 2, visible.height / 2));
        addChild(background);
    }
    if (!loadLayout("Login/RegisterView/RegisterView.json", ViewDepths::kHall.widgetPriority()) ||
        !onTap("Button_Register", [this] { onRegister(); }) || !onTap("Button_Return", [this] { onReturn(); }) ||
        !bind(nameField, "TextField_Name") || !bind(passwordField, "TextField_Password") ||
        !bind(confirmField, "TextField_Confirm")) {
        return false;
    }
    ViewManager::instance()->centerChild(this, layoutGroup());
    return true;
}

void RegisterView::onRegister()
{
    const std::string name = nameField->getStringValue();
    const std::string password = passwordField->getStringValue();
    VLLog("RegisterView: register %s", name.c_str());
    // The first failing check wins, so one alert appears at a time: with everything blank only the
    // name is reported. A password "abc" confirmed as "abd", or not confirmed, gives
    // PASSWORD_NOT_MATCH; null means that all checks passed.
    const char* refusal = name.empty()                                 ? "USER_NAME_CAN_NOT_NULL"
                          : password.empty()                           ? "PASSWORD_CAN_NOT_NULL"
                          : password != confirmField->getStringValue() ? "PASSWORD_NOT_MATCH"
                                                                       : nullptr;
    if (refusal) {
        TipsManager::showAlert(LanguageManager::translate(refusal));
        return;
    }
    LoginManager* login = LoginManager::getInstance();
    // A refused form never gets here, so it leaves the session's earlier values alone. Both values
    // must be set before sendRegisterMsg, which takes no arguments.
    login->setUsername(name);
    login->setPassword(password.c_str(), true);
    login->sendRegisterMsg();
}

void RegisterView::onReturn()
{
    ModelViews::current().replaceScene(SceneNames::kLogin);
}
