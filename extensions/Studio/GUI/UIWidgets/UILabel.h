#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "textures/VLFontDefinition.h"

namespace vela {
class VLLabelTTF;
}

namespace vela::ui {

// The text label of the views: one platform-font text renderer. When the
// size is ignored the label takes the size of its text; otherwise the text
// is stretched to the label's size. With touch scale change on (and touches
// enabled) a press shows the text at 1.5 and the release at 1. The stored
// font name and size only record the last setter calls: a new label draws
// with the renderer's own defaults. Main thread only.
class Label : public Widget {
public:
    Label() = default;
    ~Label() override;

    static Label* create();
    static VLObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    void setText(const std::string& text);
    const char* getStringValue() const;
    // In bytes, not characters.
    int getStringLength() const;
    void setFontSize(int size);
    int getFontSize() const { return fontSize; }
    void setFontName(const std::string& name);
    const char* getFontName() const { return fontName.c_str(); }
    // The box the text wraps in; (0, 0) is one line as wide as the text.
    void setTextAreaSize(const VLSize& size);
    VLSize getTextAreaSize() const;
    void setTextHorizontalAlignment(VLTextAlignment alignment);
    VLTextAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(VLVerticalTextAlignment alignment);
    VLVerticalTextAlignment getTextVerticalAlignment() const;
    void setTouchScaleChangeEnabled(bool enabled) { touchScaleChangeEnabled = enabled; }
    bool isTouchScaleChangeEnabled() const { return touchScaleChangeEnabled; }

    void setAnchorPoint(const VLPoint& anchor) override;
    // The unscaled size of the drawn text.
    const VLSize& getContentSize() const override;
    VLNode* getVirtualRenderer() override;
    std::string getDescription() const override { return "Label"; }

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void updateTextureColor() override;
    void updateTextureOpacity() override;
    void updateTextureRGBA() override;
    void updateFlippedX() override;
    void updateFlippedY() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void labelScaleChangedWithSize();

    bool touchScaleChangeEnabled = false;
    float normalScaleValueX = 1.0f;
    float normalScaleValueY = 1.0f;
    std::string fontName = "Thonburi";
    int fontSize = 10;
    float onSelectedScaleOffset = 0.5f;
    VLLabelTTF* labelRenderer = nullptr;
};

}  // namespace vela::ui
