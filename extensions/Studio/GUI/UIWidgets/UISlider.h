#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

namespace vela {
class VLSprite;
}

namespace vela::ui {

enum SliderEventType { SLIDER_PERCENTCHANGED = 0 };

using SEL_SlidPercentChangedEvent = void (VLObject::*)(VLObject*, SliderEventType);
#define sliderpercentchangedselector(_SELECTOR) static_cast<::vela::ui::SEL_SlidPercentChangedEvent>(&_SELECTOR)

// The horizontal value widget: a bar, a progress image over it that a plain
// sprite crops and a nine-slice sprite stretches to the value, and a ball
// that sits at the value, an integer percent 0..100. The bar is centred on
// the widget's origin. Every touch-began on the slider and every move sets
// the percent from the touch's x and sends a percent-changed event (even
// when the percent stays); setPercent from code sends none. Moves do not
// reach the widget's move event. Main thread only; the listener target is
// not retained (its owner clears it or outlives the slider).
class Slider : public Widget {
public:
    Slider() = default;
    ~Slider() override;

    static Slider* create();
    static VLObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    bool init() override;

    // A null or empty name keeps that image.
    void loadBarTexture(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadProgressBarTexture(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTextures(const char* normal, const char* pressed, const char* disabled,
                              TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTextureNormal(const char* normal, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTexturePressed(const char* pressed, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTextureDisabled(const char* disabled, TextureResType texType = UI_TEX_TYPE_LOCAL);

    // Nine-slice bars follow the widget's size: turning it on stops ignoring
    // the size, turning it off gives the earlier setting back.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled; }
    void setCapInsets(const VLRect& capInsets);
    void setCapInsetsBarRenderer(const VLRect& capInsets);
    const VLRect& getCapInsetBarRenderer() const { return capInsetsBarRenderer; }
    void setCapInsetProgressBarRebderer(const VLRect& capInsets);
    const VLRect& getCapInsetProgressBarRebderer() const { return capInsetsProgressBarRenderer; }
    // Refused (nothing changes) for ignore = true while nine-slice is on.
    void ignoreContentAdaptWithSize(bool ignore) override;

    // Clamped to 0..100; sends no event.
    void setPercent(int percent);
    int getPercent() const { return percent; }
    void addEventListenerSlider(VLObject* target, SEL_SlidPercentChangedEvent selector);
    void percentChangedEvent();
    // The percent of a ball at x (node space) along the bar; 0 while the bar has no length.
    float getPercentWithBallPos(float x) const;

    bool onTouchBegan(VLTouch* touch, VLEvent* event) override;
    // Slides the ball only: no focus change, no hand-over to the parent, no move event.
    void onTouchMoved(VLTouch* touch, VLEvent* event) override;

    // The bar image's size.
    const VLSize& getContentSize() const override;
    VLNode* getVirtualRenderer() override { return barRenderer; }
    std::string getDescription() const override { return "Slider"; }

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void updateTextureColor() override;
    void updateTextureOpacity() override;
    void updateTextureRGBA() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    struct Ball {
        VLSprite* renderer = nullptr;
        std::string fileName;
        TextureResType texType = UI_TEX_TYPE_LOCAL;
    };
    enum BallState { BALL_NORMAL, BALL_PRESSED, BALL_DISABLED, BALL_COUNT };

    void createBarRenderers();
    void loadBall(BallState state, const char* fileName, TextureResType texType);
    void showBall(BallState state);
    // Sets the percent for a touch at the world point and sends the event.
    void slideTo(const VLPoint& point);
    void barRendererScaleChangedWithSize();
    void progressBarRendererScaleChangedWithSize();
    // The renderers that take the widget's colour and opacity.
    template <typename Apply>
    void forEachImage(Apply apply);

    VLNode* barRenderer = nullptr;
    VLNode* progressBarRenderer = nullptr;
    VLSize progressBarTextureSize;
    Ball balls[BALL_COUNT];
    VLNode* slidBallRenderer = nullptr;
    float barLength = 0;
    int percent = 0;
    bool scale9Enabled = false;
    bool prevIgnoreSize = true;
    std::string textureFile;
    std::string progressBarTextureFile;
    VLRect capInsetsBarRenderer;
    VLRect capInsetsProgressBarRenderer;
    VLObject* slidPercentListener = nullptr;
    SEL_SlidPercentChangedEvent slidPercentSelector = nullptr;
    TextureResType barTexType = UI_TEX_TYPE_LOCAL;
    TextureResType progressBarTexType = UI_TEX_TYPE_LOCAL;
};

}  // namespace vela::ui
