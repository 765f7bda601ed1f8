#include "label_nodes/VLLabelTTF.h"

#include "shaders/VLShaderCache.h"
#include "textures/VLContentScale.h"
#include "textures/VLTexture2D.h"

#include <algorithm>

namespace vela {

namespace {

bool sameSize(const VLSize& a, const VLSize& b)
{
    return a.width == b.width && a.height == b.height;
}

bool sameColor(const vlColor3B& a, const vlColor3B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Files and scripts may give any number: a size within 0..kMaxFontSize
// (NaN and negatives 0) keeps every conversion to whole pixels defined.
float fontSizeInRange(float size)
{
    return size > 0 ? std::min(size, VLLabelTTF::kMaxFontSize) : 0.0f;
}

}  // namespace

VLLabelTTF::VLLabelTTF() = default;

VLLabelTTF::~VLLabelTTF() = default;

VLLabelTTF* VLLabelTTF::create()
{
    VLLabelTTF* label = new VLLabelTTF();
    return vlAutoreleasedIfInit(label, label->init());
}

VLLabelTTF* VLLabelTTF::create(const char* string, const char* fontName, float fontSize)
{
    return create(string, fontName, fontSize, VLSizeZero, kVLTextAlignmentCenter, kVLVerticalTextAlignmentTop);
}

VLLabelTTF* VLLabelTTF::create(const char* string, const char* fontName, float fontSize, const VLSize& dimensions,
                               VLTextAlignment hAlignment)
{
    return create(string, fontName, fontSize, dimensions, hAlignment, kVLVerticalTextAlignmentTop);
}

VLLabelTTF* VLLabelTTF::create(const char* string, const char* fontName, float fontSize, const VLSize& dimensions,
                               VLTextAlignment hAlignment, VLVerticalTextAlignment vAlignment)
{
    VLLabelTTF* label = new VLLabelTTF();
    return vlAutoreleasedIfInit(label,
                                label->initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment));
}

VLLabelTTF* VLLabelTTF::createWithFontDefinition(const char* string, _vlFontDefinition& textDefinition)
{
    VLLabelTTF* label = new VLLabelTTF();
    return vlAutoreleasedIfInit(label, label->initWithStringAndTextDefinition(string, textDefinition));
}

bool VLLabelTTF::init()
{
    return initWithString("", "Helvetica", 12, VLSizeZero, kVLTextAlignmentLeft, kVLVerticalTextAlignmentTop);
}

bool VLLabelTTF::initWithString(const char* string, const char* fontName, float fontSize)
{
    return initWithString(string, fontName, fontSize, VLSizeZero, kVLTextAlignmentLeft, kVLVerticalTextAlignmentTop);
}

bool VLLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const VLSize& dimensions,
                                VLTextAlignment hAlignment)
{
    return initWithString(string, fontName, fontSize, dimensions, hAlignment, kVLVerticalTextAlignmentTop);
}

bool VLLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const VLSize& dimensions,
                                VLTextAlignment hAlignment, VLVerticalTextAlignment vAlignment)
{
    if (!VLSprite::init()) {
        return false;
    }
    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor));
    this->dimensions = dimensions;
    this->hAlignment = hAlignment;
    this->vAlignment = vAlignment;
    this->fontName = fontName != nullptr ? fontName : "";
    this->fontSize = fontSizeInRange(fontSize);
    // The label's own setter: a text field's would take this for input.
    VLLabelTTF::setString(string);
    return true;
}

bool VLLabelTTF::initWithStringAndTextDefinition(const char* string, _vlFontDefinition& textDefinition)
{
    if (!VLSprite::init()) {
        return false;
    }
    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor));
    _updateWithTextDefinition(textDefinition, false);
    VLLabelTTF::setString(string);
    return true;
}

void VLLabelTTF::setString(const char* label)
{
    const char* text = label != nullptr ? label : "";
    if (string == text) {
        return;
    }
    string = text;
    updateTexture();
}

template <typename Value>
void VLLabelTTF::setStyle(Value* field, const Value& value, bool changed)
{
    if (!changed) {
        return;
    }
    *field = value;
    if (!string.empty()) {
        updateTexture();
    }
}

void VLLabelTTF::setHorizontalAlignment(VLTextAlignment alignment)
{
    setStyle(&hAlignment, alignment, alignment != hAlignment);
}

void VLLabelTTF::setVerticalAlignment(VLVerticalTextAlignment alignment)
{
    setStyle(&vAlignment, alignment, alignment != vAlignment);
}

void VLLabelTTF::setDimensions(const VLSize& value)
{
    setStyle(&dimensions, value, !sameSize(value, dimensions));
}

void VLLabelTTF::setFontSize(float size)
{
    const float value = fontSizeInRange(size);
    setStyle(&fontSize, value, value != fontSize);
}

void VLLabelTTF::setFontName(const char* name)
{
    const std::string value = name != nullptr ? name : "";
    setStyle(&fontName, value, value != fontName);
}

void VLLabelTTF::enableShadow(const VLSize& offset, float opacity, float blur, bool mustUpdateTexture)
{
    const bool changed =
        !shadowEnabled || !sameSize(offset, shadowOffset) || opacity != shadowOpacity || blur != shadowBlur;
    shadowEnabled = true;
    shadowOffset = offset;
    shadowOpacity = opacity;
    shadowBlur = blur;
    if (changed && mustUpdateTexture) {
        updateTexture();
    }
}

void VLLabelTTF::enableStroke(const vlColor3B& color, float size, bool mustUpdateTexture)
{
    const bool changed = !strokeEnabled || !sameColor(color, strokeColor) || size != strokeSize;
    strokeEnabled = true;
    strokeColor = color;
    strokeSize = size;
    if (changed && mustUpdateTexture) {
        updateTexture();
    }
}

void VLLabelTTF::setFontFillColor(const vlColor3B& color, bool mustUpdateTexture)
{
    if (sameColor(color, textFillColor)) {
        return;
    }
    textFillColor = color;
    if (mustUpdateTexture) {
        updateTexture();
    }
}

void VLLabelTTF::updateTexture()
{
    if (string.empty()) {
        // Nothing to render: the white texture with an empty rectangle.
        setTexture(nullptr);
        setTextureRect(VLRectZero);
        return;
    }
    VLTexture2D* texture = new VLTexture2D();
    _vlFontDefinition definition = _prepareTextDefinition(true);
    // A text the platform cannot render leaves an empty texture: nothing shows.
    texture->initWithString(string.c_str(), &definition);
    setTexture(texture);
    texture->release();
    const VLSize size = texture->getContentSize();
    setTextureRect(VLRect(0, 0, size.width, size.height));
}

_vlFontDefinition VLLabelTTF::_prepareTextDefinition(bool adjustForResolution) const
{
    const float scale = adjustForResolution ? vlContentScaleFactor() : 1.0f;
    _vlFontDefinition definition;
    definition.fontSize = static_cast<int>(fontSizeInRange(fontSize * scale));
    definition.fontName = fontName;
    definition.alignment = hAlignment;
    definition.vertAlignment = vAlignment;
    definition.dimensions = VLSize(dimensions.width * scale, dimensions.height * scale);
    definition.stroke.strokeEnabled = strokeEnabled;
    if (strokeEnabled) {
        definition.stroke.strokeColor = strokeColor;
        definition.stroke.strokeSize = strokeSize * scale;
    }
    definition.shadow.shadowEnabled = shadowEnabled;
    if (shadowEnabled) {
        definition.shadow.shadowBlur = shadowBlur;
        definition.shadow.shadowOpacity = shadowOpacity;
        definition.shadow.shadowOffset = VLSize(shadowOffset.width * scale, shadowOffset.height * scale);
    }
    definition.fontFillColor = textFillColor;
    return definition;
}

void VLLabelTTF::_updateWithTextDefinition(const _vlFontDefinition& definition, bool mustUpdateTexture)
{
    dimensions = definition.dimensions;
    hAlignment = definition.alignment;
    vAlignment = definition.vertAlignment;
    fontName = definition.fontName;
    fontSize = static_cast<float>(definition.fontSize);
    const _vlFontShadow& shadow = definition.shadow;
    if (shadow.shadowEnabled) {
        enableShadow(shadow.shadowOffset, shadow.shadowOpacity, shadow.shadowBlur, false);
    }
    if (definition.stroke.strokeEnabled) {
        enableStroke(definition.stroke.strokeColor, definition.stroke.strokeSize, false);
    }
    setFontFillColor(definition.fontFillColor, false);
    if (mustUpdateTexture) {
        updateTexture();
    }
}

}  // namespace vela
