#pragma once

#include "base/BaseView.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"

namespace vela {
class VLScene;
namespace ui {
class TextField;
}  // namespace ui
}  // namespace vela

// The account registration form of the account login scene: it checks the
// name, the password and its confirmation (each failure an alert), keeps
// the name and only the password's digest in the login session and hands
// the registration to it, which sends nothing (accounts come from the
// store). The return button goes back to the login scene. The password is
// never logged. Main thread only.
class RegisterView : public BaseView<vela::VLLayer> {
public:
    static vela::VLScene* scene();
    static RegisterView* create() { return vela::vlCreate<RegisterView>(); }
    const char* viewName() const override { return "RegisterView"; }

    bool init() override;
    void onRegister();
    void onReturn();

private:
    vela::ui::TextField* nameField = nullptr;
    vela::ui::TextField* passwordField = nullptr;
    vela::ui::TextField* confirmField = nullptr;
};
