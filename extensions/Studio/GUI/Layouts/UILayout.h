#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "cocoa/VLAffineTransform.h"

namespace vela {
class VLLayerColor;
class VLLayerGradient;
}  // namespace vela

namespace vela::ui {

enum LayoutType { LAYOUT_ABSOLUTE = 0, LAYOUT_LINEAR_VERTICAL = 1, LAYOUT_LINEAR_HORIZONTAL = 2, LAYOUT_RELATIVE = 3 };
enum LayoutBackGroundColorType { LAYOUT_COLOR_NONE = 0, LAYOUT_COLOR_SOLID = 1, LAYOUT_COLOR_GRADIENT = 2 };
enum LayoutClippingType { LAYOUT_CLIPPING_STENCIL = 0, LAYOUT_CLIPPING_SCISSOR = 1 };

// The container widget: a background (solid colour or gradient, and an
// image, plain or nine-slice) filling its box, clipping of its content to
// the box by the stencil buffer or the scissor rectangle, and placement of
// its widget children (absolute, linear vertical or horizontal, relative)
// from their layout parameters. Placement runs lazily while drawing, at
// most once a frame after any number of changes. Its node content size is
// its size, so children are placed from the box's bottom-left corner.
// Main thread only; the stencil layer counter is shared by all layouts.
class Layout : public Widget {
public:
    Layout() = default;
    ~Layout() override;

    static Layout* create();
    static VLObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    bool init() override;

    void addChild(VLNode* child) override;
    void addChild(VLNode* child, int zOrder) override;
    void addChild(VLNode* child, int zOrder, int tag) override;
    void removeChild(VLNode* child) override;
    void removeChild(VLNode* child, bool cleanup) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void sortAllChildren() override;
    void onEnter() override;
    void visit() override;
    bool hitTest(const VLPoint& point) override;
    std::string getDescription() const override { return "Layout"; }

    virtual void setClippingEnabled(bool enabled);
    virtual bool isClippingEnabled() { return clippingEnabled; }
    void setClippingType(LayoutClippingType type);
    LayoutClippingType getClippingType() const { return clippingType; }
    // The scissor rectangle in world points, intersected with the clipping ancestors'.
    const VLRect& getClippingRect();
    virtual void setLayoutType(LayoutType type);
    virtual LayoutType getLayoutType() const { return layoutType; }
    void requestDoLayout() { doLayoutDirty = true; }
    // Places the children when something changed since the last placement.
    virtual void doLayout();

    void setBackGroundColorType(LayoutBackGroundColorType type);
    LayoutBackGroundColorType getBackGroundColorType() const { return colorType; }
    void setBackGroundColor(const vlColor3B& color);
    const vlColor3B& getBackGroundColor() const { return cColor; }
    void setBackGroundColor(const vlColor3B& startColor, const vlColor3B& endColor);
    const vlColor3B& getBackGroundStartColor() const { return gStartColor; }
    const vlColor3B& getBackGroundEndColor() const { return gEndColor; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return cOpacity; }
    void setBackGroundColorVector(const VLPoint& vector);
    const VLPoint& getBackGroundColorVector() const { return alongVector; }

    void setBackGroundImage(const char* fileName, TextureResType texType = UI_TEX_TYPE_LOCAL);
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return backGroundScale9Enabled; }
    void setBackGroundImageCapInsets(const VLRect& capInsets);
    const VLRect& getBackGroundImageCapInsets() const { return backGroundImageCapInsets; }
    void setBackGroundImageColor(const vlColor3B& color);
    const vlColor3B& getBackGroundImageColor() const { return backGroundImageColor; }
    void setBackGroundImageOpacity(uint8_t opacity);
    uint8_t getBackGroundImageOpacity() const { return backGroundImageOpacity; }
    void removeBackGroundImage();
    const VLSize& getBackGroundImageTextureSize() const { return backGroundImageTextureSize; }

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    void supplyTheLayoutParameterLackToChild(Widget* child);
    void setStencilClippingSize(const VLSize& size);
    void stencilClippingVisit();
    void scissorClippingVisit();
    // Sets the scissor box to a rectangle in world points.
    static void applyScissor(const VLRect& rect);
    void addBackGroundImage();
    void updateBackGroundImageRGBA();
    void updateBackGroundImageColor();
    void updateBackGroundImageOpacity();
    void doLinearVertical();
    void doLinearHorizontal();
    void doRelative();
    // Draws the stencil shape: the box, filled, in node space.
    void drawStencilShape();

    bool clippingEnabled = false;
    bool backGroundScale9Enabled = false;
    VLNode* backGroundImage = nullptr;
    std::string backGroundImageFileName;
    VLRect backGroundImageCapInsets;
    LayoutBackGroundColorType colorType = LAYOUT_COLOR_NONE;
    TextureResType bgImageTexType = UI_TEX_TYPE_LOCAL;
    VLLayerColor* colorRender = nullptr;
    VLLayerGradient* gradientRender = nullptr;
    vlColor3B cColor = vlWHITE;
    vlColor3B gStartColor = vlWHITE;
    vlColor3B gEndColor = vlWHITE;
    VLPoint alongVector = VLPoint(0, -1);
    uint8_t cOpacity = 255;
    VLSize backGroundImageTextureSize;
    LayoutType layoutType = LAYOUT_ABSOLUTE;
    LayoutClippingType clippingType = LAYOUT_CLIPPING_STENCIL;
    // The stencil shape: present exactly while stencil clipping is on.
    bool hasClippingStencil = false;
    VLSize stencilSize;
    bool handleScissor = false;
    VLRect clippingRect;
    // The world transform clippingRect was worked out for: an ancestor that moves changes it.
    VLAffineTransform clippingTransform;
    Layout* clippingParent = nullptr;
    bool doLayoutDirty = true;
    bool clippingRectDirty = true;
    vlColor3B backGroundImageColor = vlWHITE;
    uint8_t backGroundImageOpacity = 255;
};

}  // namespace vela::ui
