#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

namespace vela::ui {

enum LoadingBarType { LoadingBarTypeLeft = 0, LoadingBarTypeRight = 1 };

// A progress bar: one image shown over an integer percent of the bar's
// length, filling from the left or from the right end. The bar is centred on
// the widget's origin. A plain sprite is cropped to the share, a nine-slice
// sprite stretched to it. It takes no touches. Main thread only.
class LoadingBar : public Widget {
public:
    LoadingBar() = default;
    ~LoadingBar() override;

    static LoadingBar* create();
    static VLObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    void setDirection(LoadingBarType direction);
    LoadingBarType getDirection() const { return barType; }
    // A null or empty name keeps the current image; the percent is shown again on the new one.
    void loadTexture(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled; }
    void setCapInsets(const VLRect& capInsets);
    const VLRect& getCapInsets() const { return capInsets; }
    // 0..100; other values, or any while the bar has no length, are ignored.
    void setPercent(int percent);
    int getPercent() const { return percent; }

    // The image's own size after the last load.
    const VLSize& getContentSize() const override;
    // A nine-slice bar always follows the widget's size: ignoring it is refused.
    void ignoreContentAdaptWithSize(bool ignore) override;
    VLNode* getVirtualRenderer() override { return barRenderer; }
    std::string getDescription() const override { return "LoadingBar"; }

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void updateTextureColor() override;
    void updateTextureOpacity() override;
    void updateTextureRGBA() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    // Anchors the renderer at the bar's fixed end; a plain sprite is mirrored for the right.
    void applyDirectionLook();
    void placeRenderer();
    void barRendererScaleChangedWithSize();
    void setScale9Scale();

    LoadingBarType barType = LoadingBarTypeLeft;
    int percent = 100;
    float totalLength = 0;
    VLNode* barRenderer = nullptr;
    TextureResType renderBarTexType = UI_TEX_TYPE_LOCAL;
    VLSize barRendererTextureSize;
    bool scale9Enabled = false;
    bool prevIgnoreSize = true;
    VLRect capInsets;
    std::string textureFile;
};

}  // namespace vela::ui
