#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "label_nodes/VLLabelAtlas.h"

namespace vela::ui {

// The character-map renderer of LabelAtlas. Unlike its base it exists
// before it has a texture (create() does not initialise it) and draws
// nothing until setProperty gives it one; the opacity its parent hands down
// becomes its own opacity.
class UIVLLabelAtlas : public VLLabelAtlas {
public:
    UIVLLabelAtlas() = default;
    ~UIVLLabelAtlas() override;

    static UIVLLabelAtlas* create();

    void setProperty(const std::string& string, const std::string& charMapFile, unsigned int itemWidth,
                     unsigned int itemHeight, unsigned int startCharMap);
    void draw() override;
    void updateDisplayedOpacity(uint8_t opacity) override;
};

// A label drawn from a character-map image of fixed-size cells, one cell per
// byte of the text. When the size is ignored the label takes the size of its
// text; otherwise the text is stretched to the label's size. Pressing and
// flipping change nothing. Main thread only.
class LabelAtlas : public Widget {
public:
    LabelAtlas() = default;
    ~LabelAtlas() override;

    static LabelAtlas* create();
    static VLObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    // The first byte of startCharMap is the character of the map's first cell (0 when empty).
    void setProperty(const std::string& stringValue, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    // Reaches the renderer only once it has a character map.
    void setStringValue(const std::string& value);
    const char* getStringValue() const;

    void setAnchorPoint(const VLPoint& anchor) override;
    // The unscaled size of the drawn text.
    const VLSize& getContentSize() const override;
    VLNode* getVirtualRenderer() override;
    std::string getDescription() const override { return "LabelAtlas"; }

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void updateTextureColor() override;
    void updateTextureOpacity() override;
    void updateTextureRGBA() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void labelAtlasScaleChangedWithSize();

    UIVLLabelAtlas* laberAtlasRenderer = nullptr;
    std::string stringValue;
    std::string charMapFileName;
    int itemWidth = 0;
    int itemHeight = 0;
    std::string startCharMap;
};

}  // namespace vela::ui
