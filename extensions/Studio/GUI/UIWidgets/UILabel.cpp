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

void Label::initRenderer()
{
    _labelRenderer = VLLabelTTF::create();
    VLNode::addChild(_labelRenderer, -1, -1);
}

// ---- text ----

void Label::setText(const std::string& text)
{
    _labelRenderer->setString(text.c_str());
    labelScaleChangedWithSize();
}

const char* Label::getStringValue() const
{
    return _labelRenderer->getString();
}

int Label::getStringLength() const
{
    return static_cast<int>(std::strlen(_labelRenderer->getString()));
}

void Label::setFontSize(int size)
{
    _fontSize = size;
    _labelRenderer->setFontSize(static_cast<float>(size));
    labelScaleChangedWithSize();
}

void Label::setFontName(const std::string& name)
{
    _fontName = name;
    _labelRenderer->setFontName(name.c_str());
    labelScaleChangedWithSize();
}

void Label::setTextAreaSize(const VLSize& size)
{
    _labelRenderer->setDimensions(size);
    labelScaleChangedWithSize();
}

VLSize Label::getTextAreaSize() const
{
    return _labelRenderer->getDimensions();
}

void Label::setTextHorizontalAlignment(VLTextAlignment alignment)
{
    _labelRenderer->setHorizontalAlignment(alignment);
    labelScaleChangedWithSize();
}

VLTextAlignment Label::getTextHorizontalAlignment() const
{
    return _labelRenderer->getHorizontalAlignment();
}

void Label::setTextVerticalAlignment(VLVerticalTextAlignment alignment)
{
    _labelRenderer->setVerticalAlignment(alignment);
    labelScaleChangedWithSize();
}

VLVerticalTextAlignment Label::getTextVerticalAlignment() const
{
    return _labelRenderer->getVerticalAlignment();
}

// ---- size ----

void Label::onSizeChanged()
{
    Widget::onSizeChanged();
    labelScaleChangedWithSize();
}

void Label::labelScaleChangedWithSize()
{
    fitRendererToWidget(_labelRenderer, _ignoreSize, _size);
}

void Label::setAnchorPoint(const VLPoint& anchor)
{
    Widget::setAnchorPoint(anchor);
    _labelRenderer->setAnchorPoint(anchor);
}

const VLSize& Label::getContentSize() const
{
    return _labelRenderer->getContentSize();
}

VLNode* Label::getVirtualRenderer()
{
    return _labelRenderer;
}

// ---- looks ----

void Label::onPressStateChangedToNormal()
{
    if (_touchScaleChangeEnabled) {
        _labelRenderer->setScale(_normalScaleValueX, _normalScaleValueY);
    }
}

void Label::onPressStateChangedToPressed()
{
    if (_touchScaleChangeEnabled) {
        _labelRenderer->setScale(_normalScaleValueX + _onSelectedScaleOffset,
                                 _normalScaleValueY + _onSelectedScaleOffset);
    }
}

void Label::updateTextureColor()
{
    updateColorToRenderer(_labelRenderer);
}

void Label::updateTextureOpacity()
{
    updateOpacityToRenderer(_labelRenderer);
}

void Label::updateTextureRGBA()
{
    updateRGBAToRenderer(_labelRenderer);
}

void Label::updateFlippedX()
{
    _labelRenderer->setFlipX(_flippedX);
}

void Label::updateFlippedY()
{
    _labelRenderer->setFlipY(_flippedY);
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
    setFontName(label->_fontName);
    setFontSize(static_cast<int>(label->_labelRenderer->getFontSize()));
    setText(label->getStringValue());
    setTouchScaleChangeEnabled(label->_touchScaleChangeEnabled);
    setTextHorizontalAlignment(label->getTextHorizontalAlignment());
    setTextVerticalAlignment(label->getTextVerticalAlignment());
    setTextAreaSize(label->getTextAreaSize());
}

}  // namespace vela::ui
