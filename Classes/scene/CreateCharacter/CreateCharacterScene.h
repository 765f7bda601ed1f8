#pragma once

#include "base/BaseTouchSprite.h"
#include "base/BaseView.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"

#include <string>

namespace vela {
class VLScene;
namespace extension {
class VLArmature;
}
namespace ui {
class ImageView;
class TextField;
}  // namespace ui
}  // namespace vela
class BaseButton;

// Character creation: the player picks a gender (the buttons or the
// avatars; every pick asks the server for a new name), takes or edits the
// proposed name (shown cut to 7 characters) and confirms; the login session
// sends the request and reports a refused name. While a proposed name is
// awaited the waiting view takes the touches, the confirm's among them.
// Main thread only.
//
//     ModelViews::current().replaceScene(SceneNames::kCreateCharacter);
class CreateCharacterScene : public BaseView<vela::VLLayer> {
public:
    static constexpr int kNameCharacters = 7;
    // The client reports' funnel point of the scene built.
    static constexpr int kFunnelPoint = 2;

    static vela::VLScene* scene();
    static CreateCharacterScene* create() { return vela::vlCreate<CreateCharacterScene>(); }
    const char* viewName() const override { return "CreateCharacterScene"; }
    ~CreateCharacterScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // 1 boy, 2 girl; anything else changes nothing but still asks for a name.
    void switchGender(int gender);
    bool isBoyChosen() const;

private:
    void onSelectBoy(vela::VLObject* sender, VLTouchEventType type);
    void onSelectGirl(vela::VLObject* sender, VLTouchEventType type);
    // A new name for the gender chosen.
    void onRandomName();
    void onEnterGame();
    void onGetRandomName(const std::string& name);
    BaseButton* addGenderButton(const char* normal, const char* highlight, vela::VLPoint at, VLTouchListener listener);

    vela::ui::TextField* nameField = nullptr;
    BaseButton* boyButton = nullptr;
    BaseButton* girlButton = nullptr;
    vela::ui::ImageView* boyAvatar = nullptr;
    vela::ui::ImageView* girlAvatar = nullptr;
    vela::extension::VLArmature* selectArmature = nullptr;
    bool nameAwaited = false;  // a proposed name was asked for and has not come
};
