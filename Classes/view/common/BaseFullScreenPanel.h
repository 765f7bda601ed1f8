#pragma once

#include "Studio/GUI/System/UITouchGroup.h"
#include "base/BaseView.h"
#include "base/ViewDepths.h"
#include "view/common/IconLabelItem.h"

#include <initializer_list>
#include <vector>

namespace vela {
class VLLayerColor;
}
class BaseTouchSprite;

// The base of the panels that cover the whole hall screen: under the
// panel's own content, the hall background (shown or not, it swallows
// every touch on it, at the panel's priority) and a dimming layer; a black
// fade from the screen when it opens (with fadeIn), a black-out when its
// return button closes it; a return button in the lower right corner; a
// strip of up to four currency labels that follows the player's record.
// Entering posts "REMOVE_TOOLBAR", leaving "ADD_TOOLBAR" (however it
// leaves); "HideFullScreenPanel" and "RookieGuideAutoRemoveView" remove it
// at once (the latter unless the panel keeps itself through it). Derived panels name themselves (viewName) and build
// their content after init. Main thread only.
class BaseFullScreenPanel : public BaseView<vela::ui::TouchGroup> {
public:
    static constexpr const char* kBackground = "ui_background/hall_bg.jpg";
    static constexpr const char* kReturnNormal = "ui/common/button/button_return_normal.png";
    static constexpr const char* kReturnPressed = "ui/common/button/button_return_press.png";
    static constexpr const char* kReturnSound = "sound/notbattle/sound/back/full.mp3";
    // The fades on the running scene cover the panels, under the pop-ups.
    static constexpr int kMaskZOrder = ViewDepths::kPanel.above().zOrder;
    // The return button's widget name.
    static constexpr const char* kReturnButton = "button_return";

    ~BaseFullScreenPanel() override;

    using TouchGroup::init;
    virtual bool init(bool showBackground, bool fadeInOnEnter, int touchPriority);
    void onEnter() override;
    void onExit() override;

    // The labels of the kinds given (ICON_LABEL_NONE skips one), in a new
    // strip over the panel's content.
    void showIconLabel(IconLabelTag a, IconLabelTag b, IconLabelTag c, IconLabelTag d);
    const std::vector<IconLabelItem*>& iconLabels() const { return labels; }
    // The player's current values into the labels.
    void updateInfo();

    virtual void addReturnBtn();
    virtual void onReturn(vela::VLObject* sender, vela::ui::TouchEventType type);
    // Plays the return sound, blacks the screen out, hides the panel and
    // removes it (only the sound when the panel has left the scene).
    virtual void returnHandler();
    void onHideView();
    void removeView();
    void hideView();
    void onRemoveMask();

    // Centres each node vertically in the visible area, keeping its x (its
    // anchor taken as its lower edge), up to the first null if any.
    static void verticalCenterNode(std::initializer_list<vela::VLNode*> nodes);

    BaseTouchSprite* background() const { return hallBackground; }
    vela::ui::TouchGroup* returnGroup() const { return returnButtonGroup; }
    vela::VLLayerColor* fadeMask() const { return mask; }

protected:
    // Before onEnter: the guide's automatic removal of views leaves this panel
    // open (a hub that the views above it return to).
    void keepOnGuideAutoRemove() { closesOnGuideAutoRemove = false; }

private:
    void clearLabels();
    vela::VLLayerColor* addMask(uint8_t opacity);

    vela::ui::TouchGroup* returnButtonGroup = nullptr;
    std::vector<IconLabelItem*> labels;  // retained
    vela::VLLayerColor* mask = nullptr;
    BaseTouchSprite* hallBackground = nullptr;
    bool fadeIn = false;
    bool closesOnGuideAutoRemove = true;
};
