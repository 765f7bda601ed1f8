/*
 * Draws text from a grid of character cells, with a renderer that can exist before it has a map
 * and a widget that feeds it. The widget's setProperty keeps its arguments for cloning, sets up
 * the renderer, then restores the looks and the fit. Whether the renderer holds a texture atlas is
 * the state both sides go by: drawing and later text changes are skipped without one.
 */
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"

#include "Studio/GUI/UIWidgets/UIImageRenderer.h"

namespace vela::ui {

// ---- renderer ----

UIVLLabelAtlas::~UIVLLabelAtlas() = default;

UIVLLabelAtlas* UIVLLabelAtlas::create()
{
    // No init call here, so the texture atlas stays unset until setProperty; draw checks for that.
    auto* renderer = new UIVLLabelAtlas();
    renderer->autorelease();
    return renderer;
}

void UIVLLabelAtlas::setProperty(const std::string& string, const std::string& charMapFile, unsigned int itemWidth,
                                 unsigned int itemHeight, unsigned int startCharMap)
{
    // A cell wider than its map fails after the new atlas is in place; without
    // cells across, every later text would divide by zero, so draw nothing instead.
    if (!initWithString(string.c_str(), charMapFile.c_str(), itemWidth, itemHeight, startCharMap) &&
        getItemsPerRow() == 0) {
        // A map 100 wide with cells 120 wide has 100 / 120 = 0 cells per row. Clearing the atlas
        // stops draw and also the widget's setStringValue, which test it.
        setTextureAtlas(nullptr);
    }
}

void UIVLLabelAtlas::draw()
{
    if (textureAtlas) {
        VLLabelAtlas::draw();
    }
}

void UIVLLabelAtlas::updateDisplayedOpacity(uint8_t opacity)
{
    // setOpacity hands a cascading opacity back here: keep it from coming round again.
    const bool cascade = isCascadeOpacityEnabled();
    setCascadeOpacityEnabled(false);
    VLLabelAtlas::setOpacity(opacity);
    // The caller's setting is put back, so the cascade is off only during the call above.
    setCascadeOpacityEnabled(cascade);
}

// ---- widget ----

extension::ObjectFactory::TInfo LabelAtlas::Type("LabelAtlas", &LabelAtlas::createInstance);

LabelAtlas::~LabelAtlas() = default;

LabelAtlas* LabelAtlas::create()
{
    auto* label = new LabelAtlas();
    return vlAutoreleasedIfInit(label, label->init());
}

VLObject* LabelAtlas::createInstance()
{
    return create();
}

void LabelAtlas::initRenderer()
{
    laberAtlasRenderer = UIVLLabelAtlas::create();
    VLNode::addChild(laberAtlasRenderer, -1, -1);
}

void LabelAtlas::setProperty(const std::string& newStringValue, const std::string& charMapFile, int newItemWidth,
                             int newItemHeight, const std::string& newStartCharMap)
{
    stringValue = newStringValue;
    charMapFileName = charMapFile;
    itemWidth = newItemWidth;
    itemHeight = newItemHeight;
    startCharMap = newStartCharMap;
    // Going through unsigned char keeps bytes above 127 positive: where char is signed, 0xE9 would
    // be -23 and turn into 4294967273 instead of 233. A map starting at "0" gives 48.
    const unsigned int firstChar = newStartCharMap.empty() ? 0 : static_cast<unsigned char>(newStartCharMap[0]);
    laberAtlasRenderer->setProperty(newStringValue, charMapFile, static_cast<unsigned int>(newItemWidth),
                                    static_cast<unsigned int>(newItemHeight), firstChar);
    // Setting the map starts the renderer afresh, white and opaque.
    updateRGBAToRenderer(laberAtlasRenderer);
    updateAnchorPoint();
    // Last, because the fit measures the text as laid out with the new cells.
    labelAtlasScaleChangedWithSize();
}

void LabelAtlas::setStringValue(const std::string& value)
{
    stringValue = value;
    // The atlas is also missing after a map without cells across, so this test keeps new text away
    // from the division by cells per row.
    if (laberAtlasRenderer->getTextureAtlas()) {
        laberAtlasRenderer->setString(value.c_str());
    }
    labelAtlasScaleChangedWithSize();
}

const char* LabelAtlas::getStringValue() const
{
    return laberAtlasRenderer->getString();
}

void LabelAtlas::onSizeChanged()
{
    Widget::onSizeChanged();
    labelAtlasScaleChangedWithSize();
}

void LabelAtlas::labelAtlasScaleChangedWithSize()
{
    // A text measuring 40 by 16 in a label set to 80 by 16 is drawn at scales 2 and 1; with the
    // size ignored the label becomes 40 by 16.
    fitRendererToWidget(laberAtlasRenderer, ignoreSize, size);
}

void LabelAtlas::setAnchorPoint(const VLPoint& anchor)
{
    Widget::setAnchorPoint(anchor);
    laberAtlasRenderer->setAnchorPoint(anchor);
}

const VLSize& LabelAtlas::getContentSize() const
{
    return laberAtlasRenderer->getContentSize();
}

VLNode* LabelAtlas::getVirtualRenderer()
{
    return laberAtlasRenderer;
}

void LabelAtlas::updateTextureColor()
{
    updateColorToRenderer(laberAtlasRenderer);
}

void LabelAtlas::updateTextureOpacity()
{
    updateOpacityToRenderer(laberAtlasRenderer);
}

void LabelAtlas::updateTextureRGBA()
{
    updateRGBAToRenderer(laberAtlasRenderer);
}

Widget* LabelAtlas::createCloneInstance()
{
    return create();
}

void LabelAtlas::copySpecialProperties(Widget* model)
{
    auto* label = dynamic_cast<LabelAtlas*>(model);
    if (!label) {
        return;
    }
    // The kept arguments are enough to build the clone's own renderer, text and map in one call.
    setProperty(label->stringValue, label->charMapFileName, label->itemWidth, label->itemHeight, label->startCharMap);
}

}  // namespace vela::ui
