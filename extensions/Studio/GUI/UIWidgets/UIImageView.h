#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

namespace vela::ui {

// A widget that shows one image from a file or from the sprite-frame cache,
// as a plain sprite scaled to the widget's size or as a nine-slice sprite
// stretched to it. With ignore size on, the widget takes the image's size.
// Main thread only.
class ImageView : public Widget {
public:
    ImageView() = default;
    ~ImageView() override;

    static ImageView* create();
    static VLObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    // A null or empty name keeps the current image.
    void loadTexture(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
    // The shown part of a plain sprite's texture; nothing with nine-slice.
    void setTextureRect(const VLRect& rect);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled; }
    void setCapInsets(const VLRect& capInsets);
    const VLRect& getCapInsets() const { return capInsets; }

    void setAnchorPoint(const VLPoint& anchor) override;
    // The image's own size after the last load.
    const VLSize& getContentSize() const override;
    // A nine-slice image always follows the widget's size: ignoring it is refused.
    void ignoreContentAdaptWithSize(bool ignore) override;
    VLNode* getVirtualRenderer() override { return imageRenderer; }
    std::string getDescription() const override { return "ImageView"; }

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void updateTextureColor() override;
    void updateTextureOpacity() override;
    void updateTextureRGBA() override;
    void updateFlippedX() override;
    void updateFlippedY() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void imageTextureScaleChangedWithSize();

    bool scale9Enabled = false;
    bool prevIgnoreSize = true;
    VLRect capInsets;
    VLNode* imageRenderer = nullptr;
    std::string textureFile;
    TextureResType imageTexType = UI_TEX_TYPE_LOCAL;
    VLSize imageTextureSize;
};

}  // namespace vela::ui
