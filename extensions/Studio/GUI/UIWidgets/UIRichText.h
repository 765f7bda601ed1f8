#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"

#include <string>
#include <vector>

namespace vela::ui {

enum RichElementType { RICH_TEXT = 0, RICH_IMAGE = 1, RICH_CUSTOM = 2 };

// One piece of a rich text: its kind, the caller's tag (stored, unused) and
// the colour and opacity of what shows it.
class RichElement : public VLObject {
public:
    RichElement() = default;
    ~RichElement() override = default;

    virtual bool init(int tag, const vlColor3B& color, uint8_t opacity);

    RichElementType getType() const { return type; }
    int getTag() const { return tag; }
    const vlColor3B& getColor() const { return color; }
    uint8_t getOpacity() const { return opacity; }

protected:
    RichElementType type = RICH_TEXT;
    int tag = 0;
    vlColor3B color = vlWHITE;
    uint8_t opacity = 255;
};

// UTF-8 text in a TTF font of its own.
class RichElementText : public RichElement {
public:
    RichElementText() { type = RICH_TEXT; }

    static RichElementText* create(int tag, const vlColor3B& color, uint8_t opacity, const char* text,
                                   const char* fontName, float fontSize);
    virtual bool init(int tag, const vlColor3B& color, uint8_t opacity, const char* text, const char* fontName,
                      float fontSize);
    using RichElement::init;

    const std::string& getText() const { return text; }
    const std::string& getFontName() const { return fontName; }
    float getFontSize() const { return fontSize; }

private:
    std::string text;
    std::string fontName;
    float fontSize = 0;
};

// An image file, shown as a sprite.
class RichElementImage : public RichElement {
public:
    RichElementImage() { type = RICH_IMAGE; }

    static RichElementImage* create(int tag, const vlColor3B& color, uint8_t opacity, const char* filePath);
    virtual bool init(int tag, const vlColor3B& color, uint8_t opacity, const char* filePath);
    using RichElement::init;

    const std::string& getFilePath() const { return filePath; }

private:
    std::string filePath;
};

// A node of the caller's, retained while the element lives.
class RichElementCustomNode : public RichElement {
public:
    RichElementCustomNode() { type = RICH_CUSTOM; }
    ~RichElementCustomNode() override;

    static RichElementCustomNode* create(int tag, const vlColor3B& color, uint8_t opacity, VLNode* customNode);
    virtual bool init(int tag, const vlColor3B& color, uint8_t opacity, VLNode* customNode);
    using RichElement::init;

    VLNode* getCustomNode() const { return customNode; }

private:
    VLNode* customNode = nullptr;
};

// A run of texts, images and nodes placed one after another: on one line
// while the widget ignores its size (the default), otherwise broken into
// lines of the widget's width from its top down. A text that does not fit is
// cut by the share of its width that fits, in whole characters; every line
// takes at least one character, so a character wider than the line stands
// alone. The renderers are rebuilt lazily, at the next draw after an element
// change or a flip of the ignore-size flag. Main thread only.
class RichText : public Widget {
public:
    RichText() = default;
    ~RichText() override;

    static RichText* create();

    bool init() override;

    // A null element is refused; an index past either end is clamped.
    void pushBackElement(RichElement* element);
    void insertElement(RichElement* element, int index);
    // An index out of range removes nothing.
    void removeElement(int index);
    void removeElement(RichElement* element);
    // Shows at the next format that an element change or the ignore-size flag causes.
    void setVerticalSpace(float space) { verticalSpace = space; }
    // Rebuilds the renderers when an element or the ignore-size flag changed.
    void formatText();

    void ignoreContentAdaptWithSize(bool ignore) override;
    void visit() override;
    void setAnchorPoint(const VLPoint& anchor) override;
    // The size of the last format's renderers.
    const VLSize& getContentSize() const override;
    std::string getDescription() const override { return "RichText"; }

protected:
    void initRenderer() override;

private:
    void addNewLine();
    void pushToContainer(VLNode* renderer);
    void handleTextRenderer(const std::string& text, const char* fontName, float fontSize, const vlColor3B& color,
                            uint8_t opacity);
    void handleImageRenderer(const char* filePath, const vlColor3B& color, uint8_t opacity);
    void handleCustomRenderer(VLNode* renderer);
    void formarRenderers();
    void formatOneLine();
    void formatWrapped();
    void clearLines();
    // The element's renderer for the one-line mode; null when it has none.
    VLNode* makeRenderer(RichElement* element);

    bool formatTextDirty = true;
    VLArray* richElements = nullptr;
    std::vector<VLArray*> elementRenders;
    float leftSpaceWidth = 0;
    float verticalSpace = 0;
    VLNode* elementRenderersContainer = nullptr;
};

}  // namespace vela::ui
