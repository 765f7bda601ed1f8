/*
 * Shows text through a single text renderer, which holds the string, the alignments and the text
 * area; the label adds only its recorded font settings and the press scaling. Each setter that can
 * change the measure of the text passes the value on and then fits the renderer again, so the
 * widget's size or the stretch follows the new text. The press hooks set the renderer's scale
 * directly.
 */
#include "Studio/GUI/UIWidgets/UILabel.h"

#include "Studio/GUI/UIWidgets/UIImageRenderer.h"
#include "label_nodes/VLLabelTTF.h"

#include <cstring>

namespace vela::ui {

extension::ObjectFactory::TInfo Label::Type("Label", &Label::createInstance);

Label::~Label() = default;

Label* Label::create()
{
    auto* label = new Label();
    return vlAutoreleasedIfInit(label, label->init());
}

VLObject* Label::createInstance()
{
    return create();
}

// labelRenderer is null until this has run, and the other methods use it unchecked.
void Label::initRenderer()
{
    labelRenderer = VLLabelTTF::create();
    // Naming VLNode calls its addChild directly, past any override in Widget. Order -1 puts the
    // text behind children added at order 0 or above.
    VLNode::addChild(labelRenderer, -1, -1);
}

// ---- text ----

void Label::setText(const std::string& text)
{
    labelRenderer->setString(text.c_str());
    labelScaleChangedWithSize();
}

const char* Label::getStringValue() const
{
    return labelRenderer->getString();
}

int Label::getStringLength() const
{
    // Counts up to the terminating zero: "né" in UTF-8 gives 3, not 2.
    return static_cast<int>(std::strlen(labelRenderer->getString()));
}

void Label::setFontSize(int size)
{
    fontSize = size;
    labelRenderer->setFontSize(static_cast<float>(size));
    labelScaleChangedWithSize();
}

void Label::setFontName(const std::string& name)
{
    fontName = name;
    labelRenderer->setFontName(name.c_str());
    labelScaleChangedWithSize();
}

void Label::setTextAreaSize(const VLSize& size)
{
    labelRenderer->setDimensions(size);
    labelScaleChangedWithSize();
}

VLSize Label::getTextAreaSize() const
{
    return labelRenderer->getDimensions();
}

void Label::setTextHorizontalAlignment(VLTextAlignment alignment)
{
    labelRenderer->setHorizontalAlignment(alignment);
    labelScaleChangedWithSize();
}

VLTextAlignment Label::getTextHorizontalAlignment() const
{
    return labelRenderer->getHorizontalAlignment();
}

void Label::setTextVerticalAlignment(VLVerticalTextAlignment alignment)
{
    labelRenderer->setVerticalAlignment(alignment);
    labelScaleChangedWithSize();
}

VLVerticalTextAlignment Label::getTextVerticalAlignment() const
{
    return labelRenderer->getVerticalAlignment();
}

// ---- size ----

void Label::onSizeChanged()
{
    Widget::onSizeChanged();
    labelScaleChangedWithSize();
}

void Label::labelScaleChangedWithSize()
{
    // With the size ignored this also puts the scale back to 1, so a text change during a press
    // ends the enlarged look.
    fitRendererToWidget(labelRenderer, ignoreSize, size);
}

void Label::setAnchorPoint(const VLPoint& anchor)
{
    Widget::setAnchorPoint(anchor);
    // The renderer is a node with an anchor of its own; without this the text would not move with
    // the label's anchor.
    labelRenderer->setAnchorPoint(anchor);
}

const VLSize& Label::getContentSize() const
{
    return labelRenderer->getContentSize();
}

VLNode* Label::getVirtualRenderer()
{
    return labelRenderer;
}

// ---- looks ----

void Label::onPressStateChangedToNormal()
{
    if (touchScaleChangeEnabled) {
        labelRenderer->setScale(normalScaleValueX, normalScaleValueY);
    }
}

void Label::onPressStateChangedToPressed()
{
    if (touchScaleChangeEnabled) {
        // The offset is added to each axis, not multiplied: 1 + 0.5 = 1.5.
        labelRenderer->setScale(normalScaleValueX + onSelectedScaleOffset, normalScaleValueY + onSelectedScaleOffset);
    }
}

void Label::updateTextureColor()
{
    updateColorToRenderer(labelRenderer);
}

void Label::updateTextureOpacity()
{
    updateOpacityToRenderer(labelRenderer);
}

void Label::updateTextureRGBA()
{
    updateRGBAToRenderer(labelRenderer);
}

void Label::updateFlippedX()
{
    // The text renderer flips itself, so the scale stays free for the stretch and the press.
    labelRenderer->setFlipX(flippedX);
}

void Label::updateFlippedY()
{
    labelRenderer->setFlipY(flippedY);
}

// ---- clone ----

Widget* Label::createCloneInstance()
{
    return create();
}

void Label::copySpecialProperties(Widget* model)
{
    auto* label = dynamic_cast<Label*>(model);
    if (!label) {
        return;
    }
    setFontName(label->fontName);
    // Taken from the renderer, since the model's fontSize still says 10 if setFontSize was never
    // called. The cast drops a fraction: 12.5 becomes 12.
    setFontSize(static_cast<int>(label->labelRenderer->getFontSize()));
    setText(label->getStringValue());
    setTouchScaleChangeEnabled(label->touchScaleChangeEnabled);
    setTextHorizontalAlignment(label->getTextHorizontalAlignment());
    setTextVerticalAlignment(label->getTextVerticalAlignment());
    setTextAreaSize(label->getTextAreaSize());
}

}  // namespace vela::ui
