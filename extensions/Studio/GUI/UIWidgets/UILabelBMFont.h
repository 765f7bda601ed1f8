#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

namespace vela {
class VLLabelBMFont;
}

namespace vela::ui {

// A label drawn with a bitmap font file. Until a font file is set the text
// is only kept; setting one shows it. When the size is ignored the label
// takes the size of its text; otherwise the text is stretched to the
// label's size. Pressing and flipping change nothing. Main thread only.
class LabelBMFont : public Widget {
public:
    LabelBMFont() = default;
    ~LabelBMFont() override;

    static LabelBMFont* create();
    static VLObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    // A null or empty name is ignored; each file gets a fresh renderer.
    void setFntFile(const char* fileName);
    // A null text is ignored.
    void setText(const char* value);
    const char* getStringValue() const { return stringValue.c_str(); }

    void setAnchorPoint(const VLPoint& anchor) override;
    // The unscaled size of the drawn text.
    const VLSize& getContentSize() const override;
    VLNode* getVirtualRenderer() override;
    std::string getDescription() const override { return "LabelBMFont"; }

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void updateTextureColor() override;
    void updateTextureOpacity() override;
    void updateTextureRGBA() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void labelBMFontScaleChangedWithSize();

    VLLabelBMFont* labelBMFontRenderer = nullptr;
    bool fntFileHasInit = false;
    std::string fntFileName;
    std::string stringValue;
};

}  // namespace vela::ui
