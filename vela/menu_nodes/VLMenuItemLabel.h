#pragma once

#include "menu_nodes/VLMenuItem.h"

#include <string>

namespace vela {

// An item showing any label node (one implementing VLLabelProtocol for
// setString and VLRGBAProtocol for the disabled colour). Selection zooms it
// to 1.2 times its resting scale in 0.1 s; a disabled item shows the label
// in the disabled colour and keeps the label's own colour to restore.
class VLMenuItemLabel : public VLMenuItem {
public:
    // Autoreleased.
    static VLMenuItemLabel* create(VLNode* label);
    static VLMenuItemLabel* create(VLNode* label, VLObject* target, SEL_MenuHandler selector);
    bool initWithLabel(VLNode* label, VLObject* target, SEL_MenuHandler selector);

    virtual const vlColor3B& getDisabledColor() const;
    virtual void setDisabledColor(const vlColor3B& color);
    virtual VLNode* getLabel() const;
    // Adds the node as a child anchored at its lower left, takes its size,
    // and removes the previous label with cleanup (null only removes it;
    // the current label again changes nothing).
    virtual void setLabel(VLNode* node);

    // Stops the zoom and puts the resting scale back before calling out.
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // The label's text; the item takes the label's new size.
    void setString(const char* text);

protected:
    vlColor3B disabledColor = {126, 126, 126};
    VLNode* label = nullptr;
    vlColor3B colorBackup = vlWHITE;
    float restScale = 1.0f;
};

// A label item showing a character-map label.
class VLMenuItemAtlasFont : public VLMenuItemLabel {
public:
    // Autoreleased, or null when the character map cannot be loaded.
    static VLMenuItemAtlasFont* create(const char* value, const char* charMapFile, unsigned int itemWidth,
                                       unsigned int itemHeight, unsigned int startCharMap);
    static VLMenuItemAtlasFont* create(const char* value, const char* charMapFile, unsigned int itemWidth,
                                       unsigned int itemHeight, unsigned int startCharMap, VLObject* target,
                                       SEL_MenuHandler selector);
    bool initWithString(const char* value, const char* charMapFile, unsigned int itemWidth, unsigned int itemHeight,
                        unsigned int startCharMap, VLObject* target, SEL_MenuHandler selector);
};

// A label item showing a TrueType label. New items take the module-wide
// font name and size; changing those later leaves existing items alone.
class VLMenuItemFont : public VLMenuItemLabel {
public:
    static void setFontSize(unsigned int size);
    static unsigned int fontSize();
    static void setFontName(const char* name);
    static const char* fontName();

    // Autoreleased.
    static VLMenuItemFont* create(const char* text);
    static VLMenuItemFont* create(const char* text, VLObject* target, SEL_MenuHandler selector);
    bool initWithString(const char* text, VLObject* target, SEL_MenuHandler selector);

    // Each remakes the label with the same text.
    void setFontSizeObj(unsigned int size);
    unsigned int fontSizeObj() const { return fontSizeValue; }
    void setFontNameObj(const char* name);
    const char* fontNameObj() const { return fontNameValue.c_str(); }

protected:
    void recreateLabel();

    unsigned int fontSizeValue = 0;
    std::string fontNameValue;
};

}  // namespace vela
