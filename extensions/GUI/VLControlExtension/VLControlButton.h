#pragma once

#include "GUI/VLControlExtension/VLControl.h"

#include <string>

namespace vela {
class VLDictionary;
class VLSpriteFrame;
class VLString;
}  // namespace vela

namespace vela::extension {

class VLScale9Sprite;

// One colour as a reference-counted object, for the per-state tables.
class VLColor3bObject : public VLObject {
public:
    explicit VLColor3bObject(vlColor3B value) : value(value) {}
    vlColor3B value;
};

constexpr int VLControlButtonMarginLR = 8;
constexpr int VLControlButtonMarginTB = 2;

// The push button: a title label centred on a nine-slice background. Each
// state may have its own title, title colour, label and background; a state
// without one shows the normal state's. It highlights while pressed (and
// zooms to 1.1 when asked) and reports touch-down, drags and touch-up.
// Main thread only.
class VLControlButton : public VLControl {
public:
    VLControlButton() = default;
    ~VLControlButton() override;

    // Each is null when its init fails.
    static VLControlButton* create();
    static VLControlButton* create(VLNode* label, VLScale9Sprite* backgroundSprite);
    static VLControlButton* create(std::string title, const char* fontName, float fontSize);
    static VLControlButton* create(VLScale9Sprite* sprite);

    bool init() override;
    // The label must implement the label and RGBA protocols; null arguments fail.
    virtual bool initWithLabelAndBackgroundSprite(VLNode* label, VLScale9Sprite* backgroundSprite);
    virtual bool initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName, float fontSize);
    virtual bool initWithBackgroundSprite(VLScale9Sprite* sprite);

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    // The state becomes highlighted or normal, whatever it was.
    void setHighlighted(bool highlighted) override;
    void needsLayout() override;

    bool vlTouchBegan(VLTouch* touch, VLEvent* event) override;
    void vlTouchMoved(VLTouch* touch, VLEvent* event) override;
    void vlTouchEnded(VLTouch* touch, VLEvent* event) override;
    void vlTouchCancelled(VLTouch* touch, VLEvent* event) override;

    // The layer's own values; setting them reaches every state's background.
    uint8_t getOpacity() override;
    void setOpacity(uint8_t opacity) override;
    const vlColor3B& getColor() override;
    void setColor(const vlColor3B& color) override;

    virtual VLString* getCurrentTitle() { return currentTitle; }
    virtual const vlColor3B& getCurrentTitleColor() { return currentTitleColor; }
    virtual VLNode* getTitleLabel() { return titleLabel; }
    virtual void setTitleLabel(VLNode* label);
    virtual VLScale9Sprite* getBackgroundSprite() { return backgroundSprite; }
    virtual void setBackgroundSprite(VLScale9Sprite* sprite);
    virtual VLSize getPreferredSize() { return preferredSize; }
    // Zero turns background adjustment on; any other size sets it on every background.
    virtual void setPreferredSize(VLSize size);
    virtual bool getZoomOnTouchDown() { return zoomOnTouchDown; }
    virtual void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown = zoom; }
    virtual VLPoint getLabelAnchorPoint() { return labelAnchorPoint; }
    virtual void setLabelAnchorPoint(VLPoint anchor);
    virtual VLDictionary* getTitleDispatchTable() { return titleDispatchTable; }
    virtual void setTitleDispatchTable(VLDictionary* table);
    virtual VLDictionary* getTitleColorDispatchTable() { return titleColorDispatchTable; }
    virtual void setTitleColorDispatchTable(VLDictionary* table);
    virtual VLDictionary* getTitleLabelDispatchTable() { return titleLabelDispatchTable; }
    virtual void setTitleLabelDispatchTable(VLDictionary* table);
    virtual VLDictionary* getBackgroundSpriteDispatchTable() { return backgroundSpriteDispatchTable; }
    virtual void setBackgroundSpriteDispatchTable(VLDictionary* table);
    virtual int getVerticalMargin() { return marginV; }
    virtual int getHorizontalOrigin() { return marginH; }
    virtual void setMargins(int marginH, int marginV);

    virtual VLString* getTitleForState(VLControlState state);
    // Null clears the state's title, so the normal one shows.
    virtual void setTitleForState(VLString* title, VLControlState state);
    virtual vlColor3B getTitleColorForState(VLControlState state);
    virtual void setTitleColorForState(vlColor3B color, VLControlState state);
    virtual VLNode* getTitleLabelForState(VLControlState state);
    virtual void setTitleLabelForState(VLNode* label, VLControlState state);
    virtual void setTitleTTFForState(const char* fntFile, VLControlState state);
    virtual const char* getTitleTTFForState(VLControlState state);
    virtual void setTitleTTFSizeForState(float size, VLControlState state);
    virtual float getTitleTTFSizeForState(VLControlState state);
    virtual void setTitleBMFontForState(const char* fntFile, VLControlState state);
    virtual const char* getTitleBMFontForState(VLControlState state);
    virtual VLScale9Sprite* getBackgroundSpriteForState(VLControlState state);
    virtual void setBackgroundSpriteForState(VLScale9Sprite* sprite, VLControlState state);
    virtual void setBackgroundSpriteFrameForState(VLSpriteFrame* spriteFrame, VLControlState state);

    bool doesAdjustBackgroundImage() { return adjustsBackgroundImage; }
    void setAdjustBackgroundImage(bool adjust);
    bool isPushed() { return pushed; }

private:
    // The state's entry of a table, else the normal state's.
    static VLObject* entryForState(VLDictionary* table, VLControlState state);
    void layoutLabel();
    VLSize layoutBackground(const VLSize& titleSize);
    void centre(VLNode* node);

    VLString* currentTitle = nullptr;
    vlColor3B currentTitleColor = vlWHITE;
    bool adjustsBackgroundImage = false;
    VLNode* titleLabel = nullptr;
    VLScale9Sprite* backgroundSprite = nullptr;
    VLSize preferredSize;
    bool zoomOnTouchDown = false;
    VLPoint labelAnchorPoint;
    bool pushed = false;
    bool parentInited = false;
    VLDictionary* titleDispatchTable = nullptr;
    VLDictionary* titleColorDispatchTable = nullptr;
    VLDictionary* titleLabelDispatchTable = nullptr;
    VLDictionary* backgroundSpriteDispatchTable = nullptr;
    int marginV = VLControlButtonMarginTB;
    int marginH = VLControlButtonMarginLR;
};

}  // namespace vela::extension
