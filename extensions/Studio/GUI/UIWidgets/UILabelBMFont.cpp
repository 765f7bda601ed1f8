/*
 * Shows text in a bitmap font, replacing the renderer each time a font file loads. The text lives
 * in the widget, so it outlasts the renderer and can be set before or after the font. Setting a
 * font swaps the renderer, passes on colour, opacity and anchor, and then sends the kept text
 * through setText, which from then on reaches the renderer directly.
 */
#include "Studio/GUI/UIWidgets/UILabelBMFont.h"

#include "Studio/GUI/UIWidgets/UIImageRenderer.h"
#include "label_nodes/VLLabelBMFont.h"
#include "platform/VLCommon.h"

namespace vela::ui {

extension::ObjectFactory::TInfo LabelBMFont::Type("LabelBMFont", &LabelBMFont::createInstance);

LabelBMFont::~LabelBMFont() = default;

LabelBMFont* LabelBMFont::create()
{
    auto* label = new LabelBMFont();
    return vlAutoreleasedIfInit(label, label->init());
}

VLObject* LabelBMFont::createInstance()
{
    return create();
}

void LabelBMFont::initRenderer()
{
    // A renderer without a font, there so that anchor, colour and size calls have a node to work
    // on before setFntFile.
    labelBMFontRenderer = VLLabelBMFont::create();
    VLNode::addChild(labelBMFontRenderer, -1, -1);
}

void LabelBMFont::setFntFile(const char* fileName)
{
    if (!fileName || fileName[0] == '\0') {
        return;
    }
    // A fresh renderer, so that the font is set up once on a clean node; the
    // old one goes only once the new font has loaded.
    VLLabelBMFont* renderer =
        VLLabelBMFont::create("", fileName, kVLLabelAutomaticWidth, kVLTextAlignmentLeft, VLPointZero);
    if (!renderer) {
        VLLog("LabelBMFont: the font \"%s\" does not load; the label keeps its font", fileName);
        return;
    }
    // Recorded only after the load succeeded, so after a failure it still names the font in use,
    // and a clone gets that one.
    fntFileName = fileName;
    VLNode::removeChild(labelBMFontRenderer, true);
    labelBMFontRenderer = renderer;
    VLNode::addChild(labelBMFontRenderer, -1, -1);
    // The fresh renderer is white and opaque: it takes the label's colour and opacity.
    updateRGBAToRenderer(labelBMFontRenderer);
    updateAnchorPoint();
    labelBMFontScaleChangedWithSize();
    // Must be set before the setText below, which otherwise keeps the text and returns without
    // showing it.
    fntFileHasInit = true;
    // setText assigns to stringValue and then reads its argument again. A pointer into stringValue
    // itself could be invalid by then, hence the copy.
    const std::string text = stringValue;
    setText(text.c_str());
}

void LabelBMFont::setText(const char* value)
{
    if (!value) {
        return;
    }
    // Stored ahead of the font check, so a text given early is there for setFntFile to show. An
    // empty text is accepted and clears the label.
    stringValue = value;
    if (!fntFileHasInit) {
        return;
    }
    labelBMFontRenderer->setString(value);
    labelBMFontScaleChangedWithSize();
}

void LabelBMFont::onSizeChanged()
{
    Widget::onSizeChanged();
    labelBMFontScaleChangedWithSize();
}

void LabelBMFont::labelBMFontScaleChangedWithSize()
{
    fitRendererToWidget(labelBMFontRenderer, ignoreSize, size);
}

void LabelBMFont::setAnchorPoint(const VLPoint& anchor)
{
    Widget::setAnchorPoint(anchor);
    labelBMFontRenderer->setAnchorPoint(anchor);
}

const VLSize& LabelBMFont::getContentSize() const
{
    return labelBMFontRenderer->getContentSize();
}

VLNode* LabelBMFont::getVirtualRenderer()
{
    return labelBMFontRenderer;
}

void LabelBMFont::updateTextureColor()
{
    updateColorToRenderer(labelBMFontRenderer);
}

void LabelBMFont::updateTextureOpacity()
{
    updateOpacityToRenderer(labelBMFontRenderer);
}

void LabelBMFont::updateTextureRGBA()
{
    updateRGBAToRenderer(labelBMFontRenderer);
}

Widget* LabelBMFont::createCloneInstance()
{
    return create();
}

void LabelBMFont::copySpecialProperties(Widget* model)
{
    auto* label = dynamic_cast<LabelBMFont*>(model);
    if (!label) {
        return;
    }
    // A model without a font passes an empty name, which setFntFile ignores; the clone then just
    // keeps the text, as its model does.
    setFntFile(label->fntFileName.c_str());
    setText(label->stringValue.c_str());
}

}  // namespace vela::ui
