#include "Studio/GUI/UIWidgets/UILoadingBar.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "Studio/GUI/UIWidgets/UIImageRenderer.h"
#include "sprite_nodes/VLSprite.h"

namespace vela::ui {

extension::ObjectFactory::TInfo LoadingBar::Type("LoadingBar", &LoadingBar::createInstance);

LoadingBar::~LoadingBar() = default;

LoadingBar* LoadingBar::create()
{
    auto* bar = new LoadingBar();
    return vlAutoreleasedIfInit(bar, bar->init());
}

VLObject* LoadingBar::createInstance()
{
    return create();
}

void LoadingBar::initRenderer()
{
    _barRenderer = createImageRenderer(false);
    VLNode::addChild(_barRenderer, -1, -1);
    _barRenderer->setAnchorPoint(VLPoint(0, 0.5f));
}

void LoadingBar::setDirection(LoadingBarType direction)
{
    if (_barType == direction) {
        return;
    }
    _barType = direction;
    applyDirectionLook();
    placeRenderer();
}

void LoadingBar::applyDirectionLook()
{
    if (_barType != LoadingBarTypeLeft && _barType != LoadingBarTypeRight) {
        return;
    }
    const bool right = _barType == LoadingBarTypeRight;
    _barRenderer->setAnchorPoint(VLPoint(right ? 1.0f : 0.0f, 0.5f));
    if (auto* sprite = dynamic_cast<VLSprite*>(_barRenderer)) {
        sprite->setFlipX(right);
    }
}

void LoadingBar::placeRenderer()
{
    if (_barType == LoadingBarTypeRight) {
        _barRenderer->setPosition(VLPoint(_totalLength / 2, 0));
    } else if (_barType == LoadingBarTypeLeft) {
        _barRenderer->setPosition(VLPoint(-_totalLength / 2, 0));
    }
}

void LoadingBar::loadTexture(const char* fileName, TextureResType texType)
{
    if (!fileName || fileName[0] == '\0') {
        return;
    }
    _renderBarTexType = texType;
    _textureFile = fileName;
    loadRendererImage(_barRenderer, fileName, texType, _capInsets);
    updateRGBAToRenderer(_barRenderer);
    _barRendererTextureSize = _barRenderer->getContentSize();
    applyDirectionLook();
    barRendererScaleChangedWithSize();
    // A fresh load shows the whole image: crop it to the stored percent again.
    setPercent(_percent);
}

void LoadingBar::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled) {
        return;
    }
    _scale9Enabled = enabled;
    VLNode::removeChild(_barRenderer, true);
    _barRenderer = createImageRenderer(enabled);
    loadTexture(_textureFile.c_str(), _renderBarTexType);
    VLNode::addChild(_barRenderer, -1, -1);
    _prevIgnoreSize = adaptSizeToScale9(this, enabled, _prevIgnoreSize);
    setCapInsets(_capInsets);
    setPercent(_percent);
}

void LoadingBar::setCapInsets(const VLRect& capInsets)
{
    _capInsets = capInsets;
    setRendererCapInsets(_barRenderer, capInsets);
}

void LoadingBar::setPercent(int percent)
{
    if (percent < 0 || percent > 100 || _totalLength <= 0) {
        return;
    }
    _percent = percent;
    if (_scale9Enabled) {
        setScale9Scale();
    } else if (auto* sprite = dynamic_cast<VLSprite*>(_barRenderer)) {
        const float share = percent / 100.0f;
        const VLRect rect = sprite->getTextureRect();
        const VLRect cropped(rect.origin.x, rect.origin.y, _barRendererTextureSize.width * share, rect.size.height);
        sprite->setTextureRect(cropped, sprite->isTextureRectRotated(), cropped.size);
    }
}

void LoadingBar::setScale9Scale()
{
    if (auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(_barRenderer)) {
        scale9->setPreferredSize(VLSize(_percent / 100.0f * _totalLength, _size.height));
    }
}

const VLSize& LoadingBar::getContentSize() const
{
    return _barRendererTextureSize;
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore)
{
    if (_scale9Enabled && ignore) {
        return;
    }
    Widget::ignoreContentAdaptWithSize(ignore);
    _prevIgnoreSize = ignore;
}

void LoadingBar::onSizeChanged()
{
    Widget::onSizeChanged();
    barRendererScaleChangedWithSize();
}

void LoadingBar::barRendererScaleChangedWithSize()
{
    if (_ignoreSize) {
        if (!_scale9Enabled) {
            _totalLength = _barRendererTextureSize.width;
            _barRenderer->setScale(1.0f);
            _size = _barRendererTextureSize;
        }
    } else {
        _totalLength = _size.width;
        if (_scale9Enabled) {
            setScale9Scale();
        } else if (_barRendererTextureSize.width <= 0 || _barRendererTextureSize.height <= 0) {
            _barRenderer->setScale(1.0f);
            return;
        } else {
            scaleRendererTo(_barRenderer, _size, _barRendererTextureSize);
        }
    }
    placeRenderer();
}

void LoadingBar::updateTextureColor()
{
    updateColorToRenderer(_barRenderer);
}

void LoadingBar::updateTextureOpacity()
{
    updateOpacityToRenderer(_barRenderer);
}

void LoadingBar::updateTextureRGBA()
{
    updateRGBAToRenderer(_barRenderer);
}

Widget* LoadingBar::createCloneInstance()
{
    return create();
}

void LoadingBar::copySpecialProperties(Widget* model)
{
    auto* bar = dynamic_cast<LoadingBar*>(model);
    if (!bar) {
        return;
    }
    copyScale9Setting([this](bool on) { setScale9Enabled(on); }, bar->_scale9Enabled, bar->_prevIgnoreSize,
                      _prevIgnoreSize);
    loadTexture(bar->_textureFile.c_str(), bar->_renderBarTexType);
    setCapInsets(bar->_capInsets);
    setPercent(bar->_percent);
    setDirection(bar->_barType);
}

}  // namespace vela::ui
