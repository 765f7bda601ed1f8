#pragma once

#include "Studio/Armature/animation/VLArmatureAnimation.h"
#include "base/BaseTouchLayer.h"
#include "base/ViewDepths.h"
#include "base/ViewLayout.h"
#include "view/general/GeneralRoutes.h"

namespace vela::ui {
class Button;
class ImageView;
class Label;
class TouchGroup;
}  // namespace vela::ui
class GeneralMapInfoPanel;

// The modal show of a general the player has just gained. It plays the
// cached armature "toumujihuo", whose frame events bring in the general's
// large image, its name, its information card and the exit button, telling
// the guide "GENERAL_SHOWED" and "BUTTON_EXIT_SHOWED". The armature's end or
// the exit button closes it; it may then open the general's attribute panel.
// However it leaves the scene it posts "ON_EXIT_GENERAL_ACTIVATE_PANEL", on
// which a card draw's reveal goes on. Without the armature everything shows
// at once and the exit button answers. Main thread only.
//
//     GeneralActivatedPanel::open(templateId, alreadyOwned, showInfoOnExit);
class GeneralActivatedPanel : public BaseTouchLayer {
public:
    static constexpr const char* kArmatureName = "toumujihuo";
    static constexpr const char* kSound = "sound/notbattle/sound/general_activation.mp3";

    static GeneralActivatedPanel* create() { return vela::vlCreate<GeneralActivatedPanel>(); }
    // Created, put over the running scene and started; null when it cannot be made.
    static GeneralActivatedPanel* open(int templateId, bool alreadyOwned, bool showInfoOnExit);
    ~GeneralActivatedPanel() override;

    const char* viewName() const override { return GeneralRoutes::kGeneralActivatedPanel.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPopup.above().above(); }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateGeneralTemplateId(int templateId, bool alreadyOwned, bool showInfoOnExit);
    int getTemplateId() const { return generalTemplateId; }
    bool isAlreadyOwned() const { return alreadyOwned; }
    GeneralMapInfoPanel* card() const { return infoCard; }
    vela::extension::VLArmature* playedArmature() const { return armature; }

private:
    void showGeneralImage(int templateId);
    void playArmature();
    void onFrameEventHandler(const char* event);
    void onMovementEventHandler(vela::extension::MovementEventType type);
    void showImage();
    void settleImage(float dy, float scale);
    void showCard();
    void showName();
    void showExitButton();
    void showAllAtOnce();
    // The guide's keywords: the image has arrived, the exit button has faded in.
    static void onGeneralImageShowed();
    static void onButtonExitShowed();
    void onClickExitHandler();
    void exitViewHandler();
    void leave();
    void letArmatureGo();

    ViewLayout background;
    vela::ui::Widget* mainLayout = nullptr;
    vela::ui::TouchGroup* armatureGroup = nullptr;
    vela::extension::VLArmature* armature = nullptr;
    vela::ui::ImageView* generalImage = nullptr;
    vela::ui::Button* exitButton = nullptr;
    vela::ui::Label* nameLabel = nullptr;
    vela::ui::ImageView* ownedMark = nullptr;
    GeneralMapInfoPanel* infoCard = nullptr;
    int generalTemplateId = 0;
    bool alreadyOwned = false;
    bool showInfoOnExit = false;
};
