#pragma once

#include "base/BaseTouchSprite.h"
#include "base/BaseView.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"

namespace vela {
class VLScene;
namespace ui {
class Button;
class TextField;
}  // namespace ui
}  // namespace vela

// The account login of debug versions and the publisher's beta channel:
// the typed name becomes the login session's account (a debug version
// verifies it as the user name; a store build sends the store's account)
// and the title screen follows. The register button is grey and
// untouchable; the close button reports the exit and closes the game.
// Main thread only.
//
//     ModelViews::current().replaceScene(SceneNames::kLogin);
class LoginScene : public BaseView<vela::VLLayer> {
public:
    static vela::VLScene* scene();
    static LoginScene* create() { return vela::vlCreate<LoginScene>(); }
    const char* viewName() const override { return "LoginScene"; }

    bool init() override;

    // An empty name is refused with an alert; the password is not used.
    void onLogin();
    void onRegister();
    // The close button (the node's own exit is onExit).
    void onExitGame();
    void onButtonTest(vela::VLObject*, VLTouchEventType) {}

    vela::ui::Button* getRegisterButton() const { return registerButton; }

private:
    vela::ui::TextField* nameField = nullptr;
    vela::ui::TextField* passwordField = nullptr;
    vela::ui::Button* loginButton = nullptr;
    vela::ui::Button* registerButton = nullptr;
    vela::ui::Button* closeButton = nullptr;
};
