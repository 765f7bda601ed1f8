#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

namespace vela {
class VLSprite;
}

namespace vela::ui {

enum CheckBoxEventType { CHECKBOX_STATE_EVENT_SELECTED = 0, CHECKBOX_STATE_EVENT_UNSELECTED = 1 };

using SEL_SelectedStateEvent = void (VLObject::*)(VLObject*, CheckBoxEventType);
#define checkboxselectedeventselector(_SELECTOR) static_cast<::vela::ui::SEL_SelectedStateEvent>(&_SELECTOR)

// A two-state toggle: a box image with a cross image over it that shows
// while the box is selected. Every tap released on the box flips the state
// and sends a selected or unselected event; setting the state from code sends
// none. Five images give the normal, pressed and disabled looks. The
// background image sets the box's size when the size is ignored. Main thread
// only; the listener target is not retained (its owner clears it or outlives
// the box).
class CheckBox : public Widget {
public:
    CheckBox() = default;
    ~CheckBox() override;

    static CheckBox* create();
    static VLObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    bool init() override;

    void loadTextures(const char* backGround, const char* backGroundSelected, const char* cross,
                      const char* backGroundDisabled, const char* frontCrossDisabled,
                      TextureResType texType = UI_TEX_TYPE_LOCAL);
    // A null or empty name keeps that image.
    void loadTextureBackGround(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTextureBackGroundSelected(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTextureFrontCross(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTextureBackGroundDisabled(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTextureFrontCrossDisabled(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);

    // Shows or hides the cross; sends no event.
    void setSelectedState(bool selected);
    bool getSelectedState() const { return isSelected; }
    void addEventListenerCheckBox(VLObject* target, SEL_SelectedStateEvent selector);

    void setAnchorPoint(const VLPoint& anchor) override;
    // The background image's size.
    const VLSize& getContentSize() const override;
    void onTouchEnded(VLTouch* touch, VLEvent* event) override;
    VLNode* getVirtualRenderer() override;
    std::string getDescription() const override { return "CheckBox"; }

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void updateTextureColor() override;
    void updateTextureOpacity() override;
    void updateTextureRGBA() override;
    void updateFlippedX() override;
    void updateFlippedY() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    // The five images in drawing order, the later over the earlier.
    enum Part { BACKGROUND, BACKGROUND_SELECTED, FRONT_CROSS, BACKGROUND_DISABLED, FRONT_CROSS_DISABLED, PART_COUNT };
    struct Image {
        VLSprite* renderer = nullptr;
        TextureResType texType = UI_TEX_TYPE_LOCAL;
        std::string fileName;
    };

    void loadPart(Part part, const char* fileName, TextureResType texType);
    void fitPart(Part part);
    void showParts(bool background, bool backgroundSelected, bool backgroundDisabled);
    void selectedEvent();
    void unSelectedEvent();

    Image images[PART_COUNT];
    bool isSelected = true;
    VLObject* checkBoxEventListener = nullptr;
    SEL_SelectedStateEvent checkBoxEventSelector = nullptr;
};

}  // namespace vela::ui
