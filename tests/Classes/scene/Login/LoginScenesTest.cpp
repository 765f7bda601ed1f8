// The account login scenes on the view stage: the account login and its
// registration form, and the firm channel's login screen over a recording
// store.
#include "manager/LanguageManager.h"
#include "scene/Login/KavrineLoginScene.h"
#include "scene/Login/LoginScene.h"
#include "scene/Login/RegisterView.h"

#include "ViewStage.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "common/ConfigManager.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/login/LoginManager.h"
#include "platform/PlatformManager.h"
#include "platform/SdkWrapper.h"
#include "scene/EnterGame/EnterGameScene.h"
#include "tips/CommonAlert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

using Strings = std::vector<std::string>;

// The first child of the running scene of the class, or null.
template <typename T>
T* shown()
{
    // Looks at direct children alone, in their order, so with two of a class the earlier one is
    // found. The array is tested for null because a scene may have no children yet.
    VLArray* children = VLDirector::sharedDirector()->getRunningScene()->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* found = dynamic_cast<T*>(children->objectAtIndex(i))) {
            return found;
        }
    }
    return nullptr;
}

std::string alertText()
{
    // No alert and an alert without a label both give the empty text, so a comparison with an
    // expected message fails in either case.
    const CommonAlert* alert = shown<CommonAlert>();
    return alert && alert->label() ? alert->label()->getString() : "";
}

TEST(LoginSceneTest, AnEmptyNameIsRefusedAndANameWithoutPasswordGoesToTheTitleScreen)
{
    ViewStage stage;
    LoginScene* scene = LoginScene::create();
    ASSERT_NE(scene, nullptr);
    stage.scene()->addChild(scene);
    // Set after create(), which puts the zone back to 0, as the next case checks.
    LoginManager::getInstance()->setZoneId(4);
    stage.tap(ViewStage::widget(scene, "Button_Login"));
    stage.step();
    EXPECT_EQ(alertText(), LanguageManager::translate("USER_NAME_CAN_NOT_NULL"));
    EXPECT_FALSE(LoginManager::getInstance()->isAccountLogin());

    // The password field stays empty: a name is enough for this login to go on.
    stage.typeInto(ViewStage::widget(scene, "TextField_Name"), "tester");
    stage.tap(ViewStage::widget(scene, "Button_Login"));
    stage.stepSeconds(0.7f);
    EXPECT_TRUE(LoginManager::getInstance()->isAccountLogin());
    EXPECT_NE(shown<EnterGameScene>(), nullptr);
}

TEST(LoginSceneTest, TheRegisterButtonIsGreyAndDeafAndTheCloseButtonReportsAndCloses)
{
    ViewStage stage;
    // A zone other than 0 is stored first, so the 0 read after create() shows a reset and not
    // merely a starting value.
    LoginManager::getInstance()->setZoneId(4);
    LoginScene* scene = LoginScene::create();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(LoginManager::getInstance()->getZoneId(), 0);
    stage.scene()->addChild(scene);
    stage.step();
    stage.expectGolden("goldens/scene/login_scene.png");
    stage.tap(scene->getRegisterButton());
    // In the other cases 0.7 s is enough for the next view to appear, so finding none after that
    // time means the tap had no effect.
    stage.stepSeconds(0.7f);
    EXPECT_EQ(shown<RegisterView>(), nullptr);
    EXPECT_EQ(shown<LoginScene>(), scene);

    std::vector<int> exits;
    // The end of the process is replaced by a recorder, so the close button's exit status 0 lands
    // in the list and the test run goes on.
    PlatformManager::getInstance()->setProcessEnd([&](int status) { exits.push_back(status); });
    stage.tap(ViewStage::widget(scene, "Button_Close"));
    EXPECT_EQ(exits, std::vector<int>{0});
}

TEST(RegisterViewTest, EachMissingOrDifferingFieldIsRefusedAndStoresNothing)
{
    ViewStage stage;
    RegisterView* view = RegisterView::create();
    ASSERT_NE(view, nullptr);
    stage.scene()->addChild(view);
    // Each row fails for one reason. In the second both passwords are empty and therefore equal,
    // so the missing password must be noticed apart from the comparison. In the third, "pw" and
    // "wp" have the same length and letters and differ in order alone.
    const struct {
        const char *name, *password, *confirm, *alert;
    } cases[] = {
        {"", "pw", "pw", "Enter an account name"},
        {"tester", "", "", "Enter a password"},
        {"tester", "pw", "wp", "The two passwords differ"},
    };
    LoginManager* login = LoginManager::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alert);
        stage.typeInto(ViewStage::widget(view, "TextField_Name"), c.name);
        stage.typeInto(ViewStage::widget(view, "TextField_Password"), c.password);
        stage.typeInto(ViewStage::widget(view, "TextField_Confirm"), c.confirm);
        stage.tap(ViewStage::widget(view, "Button_Register"));
        stage.step();
        EXPECT_EQ(alertText(), c.alert);
        // shown() returns the first match, so an alert left standing would be read again in the
        // next row in place of the new one.
        shown<CommonAlert>()->removeFromParent();
        EXPECT_EQ(login->getUsername(), "");
    }
    // Name "tester" and password "pw" still stand in their fields from the last row; with "wp"
    // replaced by "pw" the form is complete.
    stage.typeInto(ViewStage::widget(view, "TextField_Confirm"), "pw");
    stage.tap(ViewStage::widget(view, "Button_Register"));
    EXPECT_EQ(login->getUsername(), "tester");
    EXPECT_TRUE(login->hasPassword(LoginManager::encryptPassword("pw"))) << "only the digest is kept";

    stage.tap(ViewStage::widget(view, "Button_Return"));
    stage.stepSeconds(0.7f);
    EXPECT_NE(shown<LoginScene>(), nullptr);
}

// The store's side: the texts its logins were started with.
struct RecordingStore : StoreOperations {
    // Keeps the parameter text and reports nothing back, so a login started here stays unanswered
    // until the test supplies a result itself.
    void login(const std::string& params) override { logins.push_back(params); }
    void pay(const std::string&, const std::string&, int) override {}
    Strings logins;
};

TEST(KavrineLoginSceneTest, TheAutomaticLoginWaitsForTheShownSceneUnlessSwitchingAndTheLoginMovesOn)
{
    ViewStage stage;
    RecordingStore store;
    SdkWrapper::getInstance()->setOperations(&store);
    // The channel is set before either login scene is made.
    ConfigManager::getInstance()->channel = "kavrine_zql";

    VLScene* switching = KavrineLoginScene::scene(true);
    ASSERT_NE(switching, nullptr);
    VLDirector::sharedDirector()->replaceScene(switching);
    // Time enough for an automatic login to show itself; a scene made for switching must start
    // none.
    stage.stepSeconds(0.2f);
    EXPECT_TRUE(store.logins.empty());

    KavrineLoginScene* automatic = KavrineLoginScene::create(false);
    ASSERT_NE(automatic, nullptr);
    EXPECT_TRUE(store.logins.empty()) << "not before the scene is shown";
    // The parent is already the running scene, so adding the child shows it at once. The login is
    // therefore expected without another step, and exactly one of them.
    switching->addChild(automatic);
    EXPECT_EQ(store.logins, Strings{R"({"platform":"kavrine"})"});

    // The store has been asked, but no firm login is set yet, so the scene has to stay however
    // long it waits.
    stage.stepSeconds(0.7f);
    EXPECT_EQ(shown<EnterGameScene>(), nullptr) << "the store's token is not the firm's login";
    LoginPlatform::FirmLogin firm;
    // The open id is the one field filled in, and it suffices for the login scene to move on.
    firm.openId = "open-1";
    PlatformManager::getInstance()->setFirmLogin(firm);
    stage.stepSeconds(0.7f);
    EXPECT_NE(shown<EnterGameScene>(), nullptr);
    // The configuration is shared by the whole process, so the channel is emptied again for the
    // tests that follow.
    ConfigManager::getInstance()->channel = "";
}

}  // namespace
}  // namespace vela::test
