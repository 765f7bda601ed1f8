#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

namespace vela {
class VLLabelTTF;
}

namespace vela::ui {

// The push button: one of three images by state (normal, pressed, disabled),
// each a plain sprite scaled to the button's size or a nine-slice sprite
// stretched to it, and a text title centred on the button's box. Views act
// on the widget's touch events (TOUCH_EVENT_ENDED is the click). Without a
// pressed image a press zooms the normal image (plain) or greys it
// (nine-slice); with one, the pressed action zooms it in and out over
// 0.05 s. When the size is ignored, the normal image sets it. Main thread
// only.
class Button : public Widget {
public:
    Button() = default;
    ~Button() override;

    static Button* create();
    static VLObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    bool init() override;

    void loadTextures(const char* normal, const char* selected, const char* disabled,
                      TextureResType texType = UI_TEX_TYPE_LOCAL);
    // A null or empty name keeps that image.
    void loadTextureNormal(const char* normal, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTexturePressed(const char* selected, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadTextureDisabled(const char* disabled, TextureResType texType = UI_TEX_TYPE_LOCAL);

    // Kept for all three images; used while nine-slice is on.
    void setCapInsets(const VLRect& capInsets);
    void setCapInsetsNormalRenderer(const VLRect& capInsets);
    const VLRect& getCapInsetNormalRenderer() const { return images[NORMAL].capInsets; }
    void setCapInsetsPressedRenderer(const VLRect& capInsets);
    const VLRect& getCapInsetPressedRenderer() const { return images[PRESSED].capInsets; }
    void setCapInsetsDisabledRenderer(const VLRect& capInsets);
    const VLRect& getCapInsetDisabledRenderer() const { return images[DISABLED].capInsets; }

    // Nine-slice images follow the button's size: turning it on stops
    // ignoring the size, turning it off gives the earlier setting back.
    virtual void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled; }
    // Refused (nothing changes) for ignore = true while nine-slice is on.
    void ignoreContentAdaptWithSize(bool ignore) override;
    void setPressedActionEnabled(bool enabled) { pressedActionEnabled = enabled; }

    void setTitleText(const std::string& text);
    const char* getTitleText() const;
    void setTitleColor(const vlColor3B& color);
    const vlColor3B& getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const char* fontName);
    const char* getTitleFontName() const;

    // Anchors the images too and keeps the title at the centre of the box.
    void setAnchorPoint(const VLPoint& anchor) override;
    // The normal image's size after its last load.
    const VLSize& getContentSize() const override;
    // The image of the current look; null while the look is being rebuilt.
    VLNode* getVirtualRenderer() override;
    std::string getDescription() const override { return "Button"; }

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
    enum State { NORMAL, PRESSED, DISABLED, STATE_COUNT };
    struct Image {
        VLNode* renderer = nullptr;
        std::string fileName;
        TextureResType texType = UI_TEX_TYPE_LOCAL;
        VLRect capInsets;
        VLSize textureSize;
        // The scale that fits the image to the button; the looks zoom from it.
        VLPoint fittedScale = VLPoint(1.0f, 1.0f);
        bool loaded = false;
    };

    void createImageRenderers();
    void loadState(State state, const char* fileName, TextureResType texType);
    void setStateCapInsets(State state, const VLRect& capInsets);
    void fitState(State state);
    void showImages(bool normal, bool pressed, bool disabled);
    // Stops the zoom of the normal and pressed images.
    void stopZoom();

    Image images[STATE_COUNT];
    VLLabelTTF* titleRenderer = nullptr;
    bool prevIgnoreSize = true;
    bool scale9Enabled = false;
    bool pressedActionEnabled = false;
};

}  // namespace vela::ui
