#include "Studio/GUI/UIWidgets/UIButton.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "Studio/GUI/UIWidgets/UIImageRenderer.h"
#include "actions/VLActionTransform.h"
#include "label_nodes/VLLabelTTF.h"

namespace vela::ui {

namespace {
constexpr int kImageZOrder = -2;
constexpr int kTitleZOrder = -1;
constexpr float kZoomDuration = 0.05f;
constexpr float kZoomStep = 0.1f;
const vlColor3B kPressedGrey = {166, 166, 166};
}  // namespace

extension::ObjectFactory::TInfo Button::Type("Button", &Button::createInstance);

Button::~Button() = default;

Button* Button::create()
{
    auto* button = new Button();
    return vlAutoreleasedIfInit(button, button->init());
}

VLObject* Button::createInstance()
{
    return create();
}

bool Button::init()
{
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void Button::initRenderer()
{
    createImageRenderers();
    _titleRenderer = VLLabelTTF::create();
    VLNode::addChild(_titleRenderer, kTitleZOrder, -1);
}

void Button::createImageRenderers()
{
    for (Image& image : _images) {
        image.renderer = createImageRenderer(_scale9Enabled);
        VLNode::addChild(image.renderer, kImageZOrder, -1);
    }
}

// ---- images ----

void Button::loadTextures(const char* normal, const char* selected, const char* disabled, TextureResType texType)
{
    loadTextureNormal(normal, texType);
    loadTexturePressed(selected, texType);
    loadTextureDisabled(disabled, texType);
}

void Button::loadTextureNormal(const char* normal, TextureResType texType)
{
    loadState(NORMAL, normal, texType);
}

void Button::loadTexturePressed(const char* selected, TextureResType texType)
{
    loadState(PRESSED, selected, texType);
}

void Button::loadTextureDisabled(const char* disabled, TextureResType texType)
{
    loadState(DISABLED, disabled, texType);
}

void Button::loadState(State state, const char* fileName, TextureResType texType)
{
    if (!fileName || fileName[0] == '\0') {
        return;
    }
    Image& image = _images[state];
    image.fileName = fileName;
    image.texType = texType;
    loadRendererImage(image.renderer, fileName, texType, image.capInsets);
    image.textureSize = image.renderer->getContentSize();
    fitState(state);
    updateAnchorPoint();
    updateFlippedX();
    updateFlippedY();
    updateRGBAToRenderer(image.renderer);
    image.loaded = true;
}

void Button::fitState(State state)
{
    Image& image = _images[state];
    if (_ignoreSize) {
        if (_scale9Enabled) {
            return;
        }
        image.renderer->setScale(1.0f);
        image.fittedScale = VLPoint(1.0f, 1.0f);
        if (state == NORMAL) {
            _size = image.textureSize;
        }
        return;
    }
    if (auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(image.renderer)) {
        scale9->setPreferredSize(_size);
        image.fittedScale = VLPoint(1.0f, 1.0f);
        return;
    }
    scaleRendererTo(image.renderer, _size, image.textureSize);
    // An image without area is drawn at scale 1 and keeps the fitted scale it had.
    if (image.textureSize.width > 0 && image.textureSize.height > 0) {
        image.fittedScale = VLPoint(image.renderer->getScaleX(), image.renderer->getScaleY());
    }
}

void Button::onSizeChanged()
{
    Widget::onSizeChanged();
    for (int state = 0; state < STATE_COUNT; ++state) {
        fitState(static_cast<State>(state));
    }
}

void Button::setCapInsets(const VLRect& capInsets)
{
    setCapInsetsNormalRenderer(capInsets);
    setCapInsetsPressedRenderer(capInsets);
    setCapInsetsDisabledRenderer(capInsets);
}

void Button::setCapInsetsNormalRenderer(const VLRect& capInsets)
{
    setStateCapInsets(NORMAL, capInsets);
}

void Button::setCapInsetsPressedRenderer(const VLRect& capInsets)
{
    setStateCapInsets(PRESSED, capInsets);
}

void Button::setCapInsetsDisabledRenderer(const VLRect& capInsets)
{
    setStateCapInsets(DISABLED, capInsets);
}

void Button::setStateCapInsets(State state, const VLRect& capInsets)
{
    _images[state].capInsets = capInsets;
    setRendererCapInsets(_images[state].renderer, capInsets);
}

void Button::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled) {
        return;
    }
    // No look while the renderers are replaced.
    _brightStyle = BRIGHT_NONE;
    _scale9Enabled = enabled;
    for (Image& image : _images) {
        VLNode::removeChild(image.renderer, true);
        image.renderer = createImageRenderer(enabled);
    }
    for (int state = 0; state < STATE_COUNT; ++state) {
        const std::string fileName = _images[state].fileName;
        loadState(static_cast<State>(state), fileName.c_str(), _images[state].texType);
    }
    for (Image& image : _images) {
        VLNode::addChild(image.renderer, kImageZOrder, -1);
    }
    _prevIgnoreSize = adaptSizeToScale9(this, enabled, _prevIgnoreSize);
    for (int state = 0; state < STATE_COUNT; ++state) {
        setStateCapInsets(static_cast<State>(state), _images[state].capInsets);
    }
    setBright(_bright);
}

void Button::ignoreContentAdaptWithSize(bool ignore)
{
    if (_scale9Enabled && ignore) {
        return;
    }
    Widget::ignoreContentAdaptWithSize(ignore);
    _prevIgnoreSize = ignore;
}

// ---- looks ----

void Button::showImages(bool normal, bool pressed, bool disabled)
{
    _images[NORMAL].renderer->setVisible(normal);
    _images[PRESSED].renderer->setVisible(pressed);
    _images[DISABLED].renderer->setVisible(disabled);
}

void Button::stopZoom()
{
    _images[NORMAL].renderer->stopAllActions();
    _images[PRESSED].renderer->stopAllActions();
}

void Button::onPressStateChangedToNormal()
{
    showImages(true, false, false);
    const Image& normal = _images[NORMAL];
    const Image& pressed = _images[PRESSED];
    if (pressed.loaded) {
        if (_pressedActionEnabled) {
            stopZoom();
            normal.renderer->runAction(VLScaleTo::create(kZoomDuration, normal.fittedScale.x, normal.fittedScale.y));
            pressed.renderer->setScale(pressed.fittedScale.x, pressed.fittedScale.y);
        }
    } else if (_scale9Enabled) {
        updateTextureRGBA();
    } else {
        normal.renderer->stopAllActions();
        normal.renderer->setScale(normal.fittedScale.x, normal.fittedScale.y);
    }
}

void Button::onPressStateChangedToPressed()
{
    const Image& normal = _images[NORMAL];
    const Image& pressed = _images[PRESSED];
    if (pressed.loaded) {
        showImages(false, true, false);
        if (_pressedActionEnabled) {
            stopZoom();
            const float zoomX = pressed.fittedScale.x + kZoomStep;
            const float zoomY = pressed.fittedScale.y + kZoomStep;
            pressed.renderer->runAction(VLScaleTo::create(kZoomDuration, zoomX, zoomY));
            normal.renderer->setScale(zoomX, zoomY);
        }
        return;
    }
    showImages(true, true, false);
    if (_scale9Enabled) {
        if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(normal.renderer)) {
            rgba->setColor(kPressedGrey);
        }
    } else {
        normal.renderer->stopAllActions();
        normal.renderer->setScale(normal.fittedScale.x + kZoomStep, normal.fittedScale.y + kZoomStep);
    }
}

void Button::onPressStateChangedToDisabled()
{
    showImages(false, false, true);
    for (State state : {NORMAL, PRESSED}) {
        const Image& image = _images[state];
        image.renderer->setScale(image.fittedScale.x, image.fittedScale.y);
    }
}

void Button::updateTextureColor()
{
    for (Image& image : _images) {
        updateColorToRenderer(image.renderer);
    }
}

void Button::updateTextureOpacity()
{
    for (Image& image : _images) {
        updateOpacityToRenderer(image.renderer);
    }
}

void Button::updateTextureRGBA()
{
    for (Image& image : _images) {
        updateRGBAToRenderer(image.renderer);
    }
}

void Button::updateFlippedX()
{
    _titleRenderer->setFlipX(_flippedX);
    for (Image& image : _images) {
        flipRendererX(image.renderer, _flippedX);
    }
}

void Button::updateFlippedY()
{
    _titleRenderer->setFlipY(_flippedY);
    for (Image& image : _images) {
        flipRendererY(image.renderer, _flippedY);
    }
}

void Button::setAnchorPoint(const VLPoint& anchor)
{
    Widget::setAnchorPoint(anchor);
    for (Image& image : _images) {
        image.renderer->setAnchorPoint(anchor);
    }
    _titleRenderer->setPosition(VLPoint(_size.width * (0.5f - anchor.x), _size.height * (0.5f - anchor.y)));
}

const VLSize& Button::getContentSize() const
{
    return _images[NORMAL].textureSize;
}

VLNode* Button::getVirtualRenderer()
{
    if (!_bright) {
        return _images[DISABLED].renderer;
    }
    switch (_brightStyle) {
    case BRIGHT_NORMAL:
        return _images[NORMAL].renderer;
    case BRIGHT_HIGHLIGHT:
        return _images[PRESSED].renderer;
    default:
        return nullptr;
    }
}

// ---- title ----

void Button::setTitleText(const std::string& text)
{
    _titleRenderer->setString(text.c_str());
}

const char* Button::getTitleText() const
{
    return _titleRenderer->getString();
}

void Button::setTitleColor(const vlColor3B& color)
{
    _titleRenderer->setColor(color);
}

const vlColor3B& Button::getTitleColor() const
{
    return _titleRenderer->getColor();
}

void Button::setTitleFontSize(float size)
{
    _titleRenderer->setFontSize(size);
}

float Button::getTitleFontSize() const
{
    return _titleRenderer->getFontSize();
}

void Button::setTitleFontName(const char* fontName)
{
    _titleRenderer->setFontName(fontName);
}

const char* Button::getTitleFontName() const
{
    return _titleRenderer->getFontName();
}

// ---- clone ----

Widget* Button::createCloneInstance()
{
    return create();
}

void Button::copySpecialProperties(Widget* model)
{
    auto* button = dynamic_cast<Button*>(model);
    if (!button) {
        return;
    }
    copyScale9Setting([this](bool on) { setScale9Enabled(on); }, button->_scale9Enabled, button->_prevIgnoreSize,
                      _prevIgnoreSize);
    for (int state = 0; state < STATE_COUNT; ++state) {
        const Image& image = button->_images[state];
        loadState(static_cast<State>(state), image.fileName.c_str(), image.texType);
    }
    for (int state = 0; state < STATE_COUNT; ++state) {
        setStateCapInsets(static_cast<State>(state), button->_images[state].capInsets);
    }
    setTitleText(button->getTitleText());
    setTitleFontName(button->getTitleFontName());
    setTitleFontSize(button->getTitleFontSize());
    setTitleColor(button->getTitleColor());
    setPressedActionEnabled(button->_pressedActionEnabled);
}

}  // namespace vela::ui
