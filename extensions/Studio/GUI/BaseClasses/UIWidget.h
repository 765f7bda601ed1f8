#pragma once

#include "Studio/GUI/Layouts/UILayoutParameter.h"
#include "Studio/Reader/VLObjectFactory.h"
#include "base_nodes/VLNodeRGBA.h"
#include "cocoa/VLKeepAlive.h"

#include <string>

namespace vela {
class VLArray;
class VLDictionary;
class VLEvent;
class VLTouch;
}  // namespace vela

namespace vela::ui {

enum SizeType { SIZE_ABSOLUTE = 0, SIZE_PERCENT = 1 };
enum PositionType { POSITION_ABSOLUTE = 0, POSITION_PERCENT = 1 };
enum BrightStyle { BRIGHT_NONE = -1, BRIGHT_NORMAL = 0, BRIGHT_HIGHLIGHT = 1 };
enum TouchEventType { TOUCH_EVENT_BEGAN = 0, TOUCH_EVENT_MOVED = 1, TOUCH_EVENT_ENDED = 2, TOUCH_EVENT_CANCELED = 3 };
enum WidgetType { WidgetTypeWidget = 0, WidgetTypeContainer = 1 };
// 0 a local image file, 1 a sprite frame name of the sprite-frame cache.
enum TextureResType { UI_TEX_TYPE_LOCAL = 0, UI_TEX_TYPE_PLIST = 1 };

using SEL_TouchEvent = void (VLObject::*)(VLObject*, TouchEventType);
#define toucheventselector(_SELECTOR) static_cast<::vela::ui::SEL_TouchEvent>(&_SELECTOR)

// The base of every element of a screen: a node with colour and opacity
// that adds a touch protocol (hit test in its box, clipping by ancestor
// layouts, began/moved/ended/canceled events to one listener, every step
// handed up the widget tree through checkChildInfo), sizes and positions in
// points or as a fraction of the parent's size, enabled/bright/focused
// looks, widget children apart from plain nodes, layout parameters by kind
// and cloning. A widget that is not enabled is neither drawn nor touched.
// Main thread only. The listener target is not retained: its owner clears
// it (addTouchEventListener(nullptr, nullptr)) or outlives the widget. A
// listener may remove, release or replace the widget or its parents: each
// event holds the widget and its target while it runs, each step handed up
// holds the parent that handles it, and the touch group holds the widget
// it is touching.
class Widget : public VLNodeRGBA {
public:
    Widget() = default;
    ~Widget() override;

    static Widget* create();

    bool init() override;

    // ---- states ----
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }
    void setBright(bool bright);
    bool isBright() const { return bright; }
    void setBrightStyle(BrightStyle style);
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled; }
    void setFocused(bool focused);
    bool isFocused() const { return focus; }

    // ---- children: widgets, and plain nodes apart ----
    void addChild(VLNode* child) override;
    void addChild(VLNode* child, int zOrder) override;
    void addChild(VLNode* child, int zOrder, int tag) override;
    VLNode* getChildByTag(int tag) override;
    // The widget children only (never renderers or plain nodes).
    VLArray* getChildren() override;
    unsigned int getChildrenCount() const override;
    virtual Widget* getChildByName(const char* name);
    void removeChild(VLNode* child) override;
    void removeChild(VLNode* child, bool cleanup) override;
    void removeChildByTag(int tag, bool cleanup) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void sortAllChildren() override;

    virtual void addNode(VLNode* node);
    virtual void addNode(VLNode* node, int zOrder);
    virtual void addNode(VLNode* node, int zOrder, int tag);
    virtual VLNode* getNodeByTag(int tag);
    virtual VLArray* getNodes();
    virtual void removeNode(VLNode* node);
    virtual void removeNodeByTag(int tag);
    virtual void removeAllNodes();

    // The node parent when it is a widget, else null.
    Widget* getWidgetParent();

    // ---- size and position ----
    virtual void setSize(const VLSize& size);
    const VLSize& getSize() const { return size; }
    const VLSize& getCustomSize() const { return customSize; }
    virtual void setSizePercent(const VLPoint& percent);
    const VLPoint& getSizePercent() const { return sizePercent; }
    void setSizeType(SizeType type) { sizeType = type; }
    SizeType getSizeType() const { return sizeType; }
    virtual const VLSize& getLayoutSize() { return size; }
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize; }
    const VLSize& getContentSize() const override;

    using VLNodeRGBA::setPosition;
    void setPosition(const VLPoint& position) override;
    void setPositionPercent(const VLPoint& percent);
    const VLPoint& getPositionPercent() const { return positionPercent; }
    void setPositionType(PositionType type) { positionType = type; }
    PositionType getPositionType() const { return positionType; }
    void updateSizeAndPosition();
    void updateSizeAndPosition(const VLSize& parentSize);

    float getLeftInParent();
    float getBottomInParent();
    float getRightInParent();
    float getTopInParent();
    VLPoint getWorldPosition();

    // ---- touch ----
    // Callbacks may remove or release their sender or target: send them as vela/cocoa/VLKeepAlive.h says.
    void addTouchEventListener(VLObject* target, SEL_TouchEvent selector);
    const VLPoint& getTouchStartPos() const { return touchStartPos; }
    const VLPoint& getTouchMovePos() const { return touchMovePos; }
    const VLPoint& getTouchEndPos() const { return touchEndPos; }
    // World point inside the widget's box, bounds included.
    virtual bool hitTest(const VLPoint& point);
    // Whether every clipping layout above contains the world point.
    bool clippingParentAreaContainPoint(const VLPoint& point);
    bool isAffectByClipping() const { return affectByClipping; }
    // True when the last touch-began hit this widget.
    bool hitted() const { return touchHit; }
    virtual bool onTouchBegan(VLTouch* touch, VLEvent* event);
    virtual void onTouchMoved(VLTouch* touch, VLEvent* event);
    virtual void onTouchEnded(VLTouch* touch, VLEvent* event);
    virtual void onTouchCancelled(VLTouch* touch, VLEvent* event);
    // Hands a touch step (0 began, 1 moved, 2 ended, 3 cancelled) of a descendant up the tree.
    virtual void checkChildInfo(int handleState, Widget* sender, const VLPoint& touchPoint);
    // Hands a touch step of sender up to this widget's widget parent, if
    // any, held while it handles it.
    void handUp(int handleState, Widget* sender, const VLPoint& touchPoint);
    virtual void didNotSelectSelf() {}

    // ---- layout parameters: at most one of each kind ----
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter(LayoutParameterType type);
    // The parameter of that kind as its class; null when the widget has none.
    LinearLayoutParameter* getLinearLayoutParameter();
    RelativeLayoutParameter* getRelativeLayoutParameter();

    // ---- the rest ----
    void setName(const char* newName) { name = newName ? newName : ""; }
    const char* getName() const { return name.c_str(); }
    int getWidgetType() const { return widgetType; }
    void setActionTag(int tag) { actionTag = tag; }
    int getActionTag() const { return actionTag; }
    virtual void setFlipX(bool flipX);
    virtual bool isFlipX() { return flippedX; }
    virtual void setFlipY(bool flipY);
    virtual bool isFlipY() { return flippedY; }
    uint8_t getOpacity() override { return opacity; }
    void setOpacity(uint8_t opacity) override;
    const vlColor3B& getColor() override { return color; }
    void setColor(const vlColor3B& color) override;
    void updateColorToRenderer(VLNode* renderer);
    void updateOpacityToRenderer(VLNode* renderer);
    void updateRGBAToRenderer(VLNode* renderer);
    void updateAnchorPoint();
    virtual VLNode* getVirtualRenderer() { return this; }
    virtual std::string getDescription() const { return "Widget"; }
    virtual VLDictionary* getScriptObjectDict() const { return scriptObjectDict; }
    virtual void setScriptObjectDict(VLDictionary* dict);

    // A copy of the whole tree without listener, plain nodes or focus (autoreleased).
    Widget* clone();

    void onEnter() override;
    void onExit() override;
    void visit() override;

protected:
    virtual void onSizeChanged();
    virtual void initRenderer() {}
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    virtual void updateTextureColor() {}
    virtual void updateTextureOpacity() {}
    virtual void updateTextureRGBA() {}
    virtual void updateFlippedX() {}
    virtual void updateFlippedY() {}
    virtual Widget* createCloneInstance();
    virtual void copySpecialProperties(Widget*) {}
    virtual void copyClonedWidgetChildren(Widget* model);
    void copyProperties(Widget* model);
    void sendTouchEvent(TouchEventType type);
    // The size a percent refers to: the widget parent's layout size, else the node parent's content size.
    VLSize parentSize();

    bool enabled = true;
    bool bright = true;
    bool touchEnabled = false;
    bool focus = false;
    BrightStyle brightStyle = BRIGHT_NONE;
    VLPoint touchStartPos;
    VLPoint touchMovePos;
    VLPoint touchEndPos;
    VLObject* touchEventListener = nullptr;
    SEL_TouchEvent touchEventSelector = nullptr;
    std::string name = "default";
    int widgetType = WidgetTypeWidget;
    int actionTag = 0;
    VLSize size;
    VLSize customSize;
    bool ignoreSize = false;
    bool affectByClipping = false;
    SizeType sizeType = SIZE_ABSOLUTE;
    VLPoint sizePercent;
    PositionType positionType = POSITION_ABSOLUTE;
    VLPoint positionPercent;
    bool reorderWidgetChildDirty = true;
    bool touchHit = false;
    VLArray* widgetChildren = nullptr;
    VLDictionary* layoutParameterDictionary = nullptr;
    VLArray* nodes = nullptr;
    vlColor3B color = vlWHITE;
    uint8_t opacity = 255;
    bool flippedX = false;
    bool flippedY = false;
    VLDictionary* scriptObjectDict = nullptr;
};

}  // namespace vela::ui
