/*
 * Lays out a list of text, image and node elements as child renderers of one container node.
 * Element changes only set formatTextDirty; the next visit, or a direct formatText call, does the
 * work in two passes. The first pass turns elements into renderers and sorts them into the line
 * arrays of elementRenders, breaking lines by leftSpaceWidth when the widget has a size of its
 * own. The second, formarRenderers, positions them, adds them to the container and empties the
 * line arrays again.
 */
#include "Studio/GUI/UIWidgets/UIRichText.h"

#include "Studio/GUI/UIWidgets/UIUTF8.h"
#include "cocoa/VLArray.h"
#include "label_nodes/VLLabelTTF.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"

#include <algorithm>

namespace vela::ui {

namespace {
void paint(VLNode* renderer, const vlColor3B& color, uint8_t opacity)
{
    // A node that does not implement the colour protocol is left as it is.
    if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(renderer)) {
        rgba->setColor(color);
        rgba->setOpacity(opacity);
    }
}

// How many of `count` characters fit when `overstep` of the text's width does
// not: the share that fits, truncated; a text that starts past the line's end
// (a negative share, or an infinite one for a text of no width) keeps none.
int keptCharacters(int count, float overstep)
{
    // Ten characters with an overstep of 0.75 give a share of 2.5, so two are kept.
    const float share = static_cast<float>(count) * (1.0f - overstep);
    // Written as a negated comparison so that NaN, which zero characters times an infinite
    // overstep would give, also ends up as 0.
    if (!(share > 0)) {
        return 0;
    }
    // A tiny overstep can vanish in float rounding and make the share equal to count, in which
    // case the whole text is kept.
    return share >= static_cast<float>(count) ? count : static_cast<int>(share);
}
}  // namespace

// ---- elements ----

bool RichElement::init(int newTag, const vlColor3B& newColor, uint8_t newOpacity)
{
    tag = newTag;
    color = newColor;
    opacity = newOpacity;
    return true;
}

RichElementText* RichElementText::create(int tag, const vlColor3B& color, uint8_t opacity, const char* text,
                                         const char* fontName, float fontSize)
{
    auto* element = new RichElementText();
    if (!element->init(tag, color, opacity, text, fontName, fontSize)) {
        // The element is not in the autorelease pool yet at this point, so a failed init has to
        // delete it directly.
        delete element;
        return nullptr;
    }
    // The caller gets no reference of its own: the element has to be retained or put into a
    // RichText before the pool drains.
    element->autorelease();
    return element;
}

bool RichElementText::init(int tag, const vlColor3B& color, uint8_t opacity, const char* newText,
                           const char* newFontName, float newFontSize)
{
    if (!RichElement::init(tag, color, opacity)) {
        return false;
    }
    // A std::string must not be built from a null pointer, so null becomes an empty text.
    text = newText ? newText : "";
    fontName = newFontName ? newFontName : "";
    fontSize = newFontSize;
    return true;
}

RichElementImage* RichElementImage::create(int tag, const vlColor3B& color, uint8_t opacity, const char* filePath)
{
    auto* element = new RichElementImage();
    if (!element->init(tag, color, opacity, filePath)) {
        delete element;
        return nullptr;
    }
    element->autorelease();
    return element;
}

bool RichElementImage::init(int tag, const vlColor3B& color, uint8_t opacity, const char* newFilePath)
{
    if (!RichElement::init(tag, color, opacity)) {
        return false;
    }
    filePath = newFilePath ? newFilePath : "";
    return true;
}

RichElementCustomNode::~RichElementCustomNode()
{
    // Gives back the reference that init took with vlSetRetained.
    vlReleaseNull(customNode);
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const vlColor3B& color, uint8_t opacity,
                                                     VLNode* customNode)
{
    auto* element = new RichElementCustomNode();
    if (!element->init(tag, color, opacity, customNode)) {
        delete element;
        return nullptr;
    }
    element->autorelease();
    return element;
}

bool RichElementCustomNode::init(int tag, const vlColor3B& color, uint8_t opacity, VLNode* newCustomNode)
{
    if (!RichElement::init(tag, color, opacity)) {
        return false;
    }
    vlSetRetained(customNode, newCustomNode);
    return true;
}

// ---- widget ----

RichText::~RichText()
{
    clearLines();
    vlReleaseNull(richElements);
}

RichText* RichText::create()
{
    auto* text = new RichText();
    return vlAutoreleasedIfInit(text, text->init());
}

bool RichText::init()
{
    if (!Widget::init()) {
        return false;
    }
    // The created array is autoreleased, so the widget takes its own reference, which the
    // destructor releases.
    vlSetRetained(richElements, VLArray::create());
    return true;
}

void RichText::initRenderer()
{
    elementRenderersContainer = VLNode::create();
    elementRenderersContainer->setAnchorPoint(VLPoint(0.5f, 0.5f));
    VLNode::addChild(elementRenderersContainer, 0, -1);
}

void RichText::pushBackElement(RichElement* element)
{
    VL_RETURN_IF(!element, , "refusing a null element");
    richElements->addObject(element);
    // No layout happens here, so several elements can be added in a row at the cost of a single
    // rebuild.
    formatTextDirty = true;
}

void RichText::insertElement(RichElement* element, int index)
{
    VL_RETURN_IF(!element, , "refusing a null element");
    const int count = static_cast<int>(richElements->count());
    if (index < 0 || index > count) {
        VLLog("RichText: insert index %d is outside 0..%d and is clamped to it", index, count);
        // An index equal to count is valid and appends the element.
        index = std::clamp(index, 0, count);
    }
    richElements->insertObject(element, static_cast<unsigned int>(index));
    formatTextDirty = true;
}

void RichText::removeElement(int index)
{
    VL_RETURN_IF(index < 0 || index >= static_cast<int>(richElements->count()), , "no element at %d of %u", index,
                 richElements->count());
    richElements->removeObjectAtIndex(static_cast<unsigned int>(index));
    formatTextDirty = true;
}

void RichText::removeElement(RichElement* element)
{
    richElements->removeObject(element);
    formatTextDirty = true;
}

void RichText::ignoreContentAdaptWithSize(bool ignore)
{
    // The two modes lay elements out differently, so a real change calls for a rebuild, while
    // setting the same value again costs nothing.
    if (ignoreSize != ignore) {
        formatTextDirty = true;
        Widget::ignoreContentAdaptWithSize(ignore);
    }
}

void RichText::visit()
{
    if (enabled) {
        // Formatting comes before the base visit so that the same frame draws the new renderers. A
        // disabled widget is neither formatted nor drawn, and its changes stay pending until it is
        // enabled.
        formatText();
        Widget::visit();
    }
}

void RichText::setAnchorPoint(const VLPoint& anchor)
{
    Widget::setAnchorPoint(anchor);
    // The container carries the content's size, so it has to share the widget's anchor for the
    // content to line up with it.
    elementRenderersContainer->setAnchorPoint(anchor);
}

const VLSize& RichText::getContentSize() const
{
    // Changes still pending in formatTextDirty are not reflected here; call formatText first when
    // the current size is needed.
    return elementRenderersContainer->getContentSize();
}

// ---- format ----

void RichText::formatText()
{
    if (!formatTextDirty) {
        return;
    }
    // Without cleanup: a custom node keeps its actions while it is taken out and put back.
    elementRenderersContainer->removeAllChildrenWithCleanup(false);
    // Comes after the container is emptied: a custom node from the last format has lost its parent
    // by now, and makeRenderer would refuse it otherwise.
    clearLines();
    if (ignoreSize) {
        formatOneLine();
    } else {
        formatWrapped();
    }
    formarRenderers();
    formatTextDirty = false;
}

void RichText::clearLines()
{
    for (VLArray* line : elementRenders) {
        // Each line array was made with new in addNewLine, so this vector owns one reference to
        // it. Renderers already added to the container stay alive through their parent.
        line->release();
    }
    elementRenders.clear();
}

void RichText::addNewLine()
{
    // A new line starts with the full width free. The wrapped mode uses this budget; the one-line
    // mode does not look at it.
    leftSpaceWidth = customSize.width;
    auto* line = new VLArray();
    line->init();
    elementRenders.push_back(line);
}

void RichText::pushToContainer(VLNode* renderer)
{
    if (!elementRenders.empty()) {
        // The array keeps the renderer alive until formarRenderers gives it a parent.
        elementRenders.back()->addObject(renderer);
    }
}

VLNode* RichText::makeRenderer(RichElement* element)
{
    switch (element->getType()) {
    case RICH_TEXT: {
        // The cast relies on the type value that each element class sets in its constructor.
        auto* text = static_cast<RichElementText*>(element);
        return VLLabelTTF::create(text->getText().c_str(), text->getFontName().c_str(), text->getFontSize());
    }
    case RICH_IMAGE: {
        const char* filePath = static_cast<RichElementImage*>(element)->getFilePath().c_str();
        VLSprite* image = VLSprite::create(filePath);
        VL_RETURN_NULL_IF(!image, "the image %s does not load", filePath);
        return image;
    }
    case RICH_CUSTOM: {
        VLNode* node = static_cast<RichElementCustomNode*>(element)->getCustomNode();
        // Another parent's node, or one an earlier element placed already, stays where it is.
        const bool placed = std::any_of(elementRenders.begin(), elementRenders.end(),
                                        [node](VLArray* line) { return line->containsObject(node); });
        VL_RETURN_NULL_IF(node && (node->getParent() || placed), "the custom node of element %d is placed already",
                          element->getTag());
        return node;
    }
    }
    return nullptr;
}

void RichText::formatOneLine()
{
    addNewLine();
    for (VLObject* object : *richElements) {
        // The cast holds because elements enter the list only through pushBackElement and
        // insertElement, which take a RichElement.
        auto* element = static_cast<RichElement*>(object);
        // An element that yields no renderer is skipped and leaves no gap in the line.
        if (VLNode* renderer = makeRenderer(element)) {
            paint(renderer, element->getColor(), element->getOpacity());
            pushToContainer(renderer);
        }
    }
}

void RichText::formatWrapped()
{
    addNewLine();
    for (VLObject* object : *richElements) {
        auto* element = static_cast<RichElement*>(object);
        switch (element->getType()) {
        case RICH_TEXT: {
            auto* text = static_cast<RichElementText*>(element);
            handleTextRenderer(text->getText(), text->getFontName().c_str(), text->getFontSize(), element->getColor(),
                               element->getOpacity());
            break;
        }
        case RICH_IMAGE:
            handleImageRenderer(static_cast<RichElementImage*>(element)->getFilePath().c_str(), element->getColor(),
                                element->getOpacity());
            break;
        case RICH_CUSTOM:
            // Custom nodes go through makeRenderer for its check that the node is not placed
            // already; a refused node takes no space.
            if (VLNode* node = makeRenderer(element)) {
                handleCustomRenderer(node);
            }
            break;
        }
    }
}

void RichText::handleTextRenderer(const std::string& text, const char* fontName, float fontSize, const vlColor3B& color,
                                  uint8_t opacity)
{
    // Each round places what fits of the rest and moves on to a new line.
    std::string rest = text;
    while (VLLabelTTF* whole = VLLabelTTF::create(rest.c_str(), fontName, fontSize)) {
        const float width = whole->getContentSize().width;
        leftSpaceWidth -= width;
        const int count = utf8CharCount(rest);
        int keep = leftSpaceWidth >= 0 ? count : keptCharacters(count, -leftSpaceWidth / width);
        // A line that holds nothing yet takes at least one character, or a
        // character wider than the line would never be placed.
        if (keep == 0 && elementRenders.back()->count() == 0) {
            keep = 1;
        }
        // Empty text also ends here in its first round, since any keep is at least its count of 0.
        if (keep >= count) {
            // All of it on this line; one that overflows leaves the space
            // negative, so the next element starts a new line.
            paint(whole, color, opacity);
            pushToContainer(whole);
            return;
        }
        // keep counts characters while substr and erase count bytes, and the two differ as soon as
        // the text holds a multi-byte character.
        const size_t bytes = utf8PrefixBytes(rest, keep);
        if (keep > 0) {
            VLLabelTTF* part = VLLabelTTF::create(rest.substr(0, bytes).c_str(), fontName, fontSize);
            if (part) {
                paint(part, color, opacity);
                pushToContainer(part);
            }
        }
        addNewLine();
        // With keep at 0 the text goes on whole to the new line, where the rule for empty lines
        // makes it keep at least one character, so the loop always advances.
        rest.erase(0, bytes);
    }
}

void RichText::handleImageRenderer(const char* filePath, const vlColor3B& color, uint8_t opacity)
{
    VLSprite* image = VLSprite::create(filePath);
    // Returns before the line's free width is touched, so a failed image takes no space.
    VL_RETURN_IF(!image, , "the image %s does not load", filePath);
    paint(image, color, opacity);
    handleCustomRenderer(image);
}

void RichText::handleCustomRenderer(VLNode* renderer)
{
    const float width = renderer->getContentSize().width;
    leftSpaceWidth -= width;
    // A line that holds nothing yet takes the node, however wide.
    if (leftSpaceWidth < 0 && elementRenders.back()->count() > 0) {
        addNewLine();
        leftSpaceWidth -= width;
    }
    pushToContainer(renderer);
}

void RichText::formarRenderers()
{
    if (ignoreSize) {
        float width = 0;
        float height = 0;
        int tag = 0;
        for (VLArray* line : elementRenders) {
            for (VLObject* object : *line) {
                auto* renderer = static_cast<VLNode*>(object);
                renderer->setAnchorPoint(VLPointZero);
                renderer->setPosition(VLPoint(width, 0));
                elementRenderersContainer->addChild(renderer, 1, tag++);
                // Renderers of widths 40 and 60 land at x 0 and 40, and the container becomes 100
                // wide and as high as the tallest one.
                width += renderer->getContentSize().width;
                height = std::max(height, renderer->getContentSize().height);
            }
        }
        elementRenderersContainer->setContentSize(VLSize(width, height));
    } else {
        float y = customSize.height;
        for (size_t i = 0; i < elementRenders.size(); ++i) {
            float lineHeight = 0;
            for (VLObject* object : *elementRenders[i]) {
                lineHeight = std::max(lineHeight, static_cast<VLNode*>(object)->getContentSize().height);
            }
            y -= lineHeight + verticalSpace;
            float x = 0;
            int j = 0;
            for (VLObject* object : *elementRenders[i]) {
                auto* renderer = static_cast<VLNode*>(object);
                renderer->setAnchorPoint(VLPointZero);
                // Everything on a line shares this y, so items of different heights are aligned at
                // the bottom.
                renderer->setPosition(VLPoint(x, y));
                elementRenderersContainer->addChild(renderer, 1, static_cast<int>(i) * 10 + j++);
                x += renderer->getContentSize().width;
            }
        }
        elementRenderersContainer->setContentSize(size);
    }
    // Only safe to empty after the loops above, since the container now holds the renderers.
    clearLines();
    size = ignoreSize ? elementRenderersContainer->getContentSize() : customSize;
}

}  // namespace vela::ui
