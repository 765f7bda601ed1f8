#pragma once

#include "GUI/VLControlExtension/VLControl.h"
#include "GUI/VLControlExtension/VLControlUtils.h"

namespace vela {
class VLSprite;
}

namespace vela::extension {

class VLControlHuePicker;
class VLControlSaturationBrightnessPicker;

// A colour chooser: a panel with a hue ring and a saturation-brightness
// disc, all from the frames of "extensions/VLControlColourPickerSpriteSheet.plist"
// in one batch node. It keeps the colour as HSV; each pick of a sub-picker
// sets the layer's colour and sends value-changed. It claims no touch itself:
// the sub-pickers do. Main thread only.
class VLControlColourPicker : public VLControl {
public:
    VLControlColourPicker() = default;
    ~VLControlColourPicker() override;

    // Null when the sheet's frames are missing or the init fails.
    static VLControlColourPicker* create();
    bool init() override;

    virtual VLControlSaturationBrightnessPicker* getcolourPicker() { return colourPicker; }
    virtual void setcolourPicker(VLControlSaturationBrightnessPicker* picker);
    virtual VLControlHuePicker* getHuePicker() { return huePicker; }
    virtual void setHuePicker(VLControlHuePicker* picker);
    virtual VLSprite* getBackground() { return background; }
    virtual void setBackground(VLSprite* sprite);

    // Moves both sub-pickers to the colour; sends nothing.
    void setColor(const vlColor3B& colorValue) override;
    void setEnabled(bool enabled) override;
    bool vlTouchBegan(VLTouch* touch, VLEvent* event) override;

    void hueSliderValueChanged(VLObject* sender, unsigned int controlEvent);
    void colourSliderValueChanged(VLObject* sender, unsigned int controlEvent);

    HSV getHSV() const { return hsv; }

protected:
    void updateControlPicker();
    void updateHueAndControlPicker();

private:
    // The layer's own colour from the HSV, without moving the pickers.
    void takeColourFromHSV();

    HSV hsv{0, 0, 0};
    VLControlSaturationBrightnessPicker* colourPicker = nullptr;
    VLControlHuePicker* huePicker = nullptr;
    VLSprite* background = nullptr;
};

}  // namespace vela::extension
