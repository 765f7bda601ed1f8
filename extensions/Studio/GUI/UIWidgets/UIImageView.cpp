#include "Studio/GUI/UIWidgets/UIImageView.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "Studio/GUI/UIWidgets/UIImageRenderer.h"
#include "sprite_nodes/VLSprite.h"

namespace vela::ui {

extension::ObjectFactory::TInfo ImageView::Type("ImageView", &ImageView::createInstance);

ImageView::~ImageView() = default;

ImageView* ImageView::create()
{
    auto* view = new ImageView();
    return vlAutoreleasedIfInit(view, view->init());
}

VLObject* ImageView::createInstance()
{
    return create();
}

void ImageView::initRenderer()
{
    _imageRenderer = createImageRenderer(false);
    VLNode::addChild(_imageRenderer, -1, -1);
}

void ImageView::loadTexture(const char* fileName, TextureResType texType)
{
    if (!fileName || fileName[0] == '\0') {
        return;
    }
    _textureFile = fileName;
    _imageTexType = texType;
    loadRendererImage(_imageRenderer, fileName, texType, _capInsets);
    _imageTextureSize = _imageRenderer->getContentSize();
    imageTextureScaleChangedWithSize();
    updateAnchorPoint();
    updateFlippedX();
    updateFlippedY();
    updateRGBAToRenderer(_imageRenderer);
}

void ImageView::setTextureRect(const VLRect& rect)
{
    if (auto* sprite = dynamic_cast<VLSprite*>(_imageRenderer)) {
        sprite->setTextureRect(rect);
    }
}

void ImageView::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled) {
        return;
    }
    _scale9Enabled = enabled;
    VLNode::removeChild(_imageRenderer, true);
    _imageRenderer = createImageRenderer(enabled);
    loadTexture(_textureFile.c_str(), _imageTexType);
    VLNode::addChild(_imageRenderer, -1, -1);
    _prevIgnoreSize = adaptSizeToScale9(this, enabled, _prevIgnoreSize);
    setCapInsets(_capInsets);
}

void ImageView::setCapInsets(const VLRect& capInsets)
{
    _capInsets = capInsets;
    setRendererCapInsets(_imageRenderer, capInsets);
}

void ImageView::setAnchorPoint(const VLPoint& anchor)
{
    Widget::setAnchorPoint(anchor);
    _imageRenderer->setAnchorPoint(anchor);
}

const VLSize& ImageView::getContentSize() const
{
    return _imageTextureSize;
}

void ImageView::ignoreContentAdaptWithSize(bool ignore)
{
    if (_scale9Enabled && ignore) {
        return;
    }
    Widget::ignoreContentAdaptWithSize(ignore);
    _prevIgnoreSize = ignore;
}

void ImageView::onSizeChanged()
{
    Widget::onSizeChanged();
    imageTextureScaleChangedWithSize();
}

void ImageView::imageTextureScaleChangedWithSize()
{
    if (_ignoreSize) {
        if (!_scale9Enabled) {
            _imageRenderer->setScale(1.0f);
            _size = _imageTextureSize;
        }
    } else if (auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(_imageRenderer)) {
        scale9->setPreferredSize(_size);
    } else {
        scaleRendererTo(_imageRenderer, _size, _imageRenderer->getContentSize());
    }
}

void ImageView::updateTextureColor()
{
    updateColorToRenderer(_imageRenderer);
}

void ImageView::updateTextureOpacity()
{
    updateOpacityToRenderer(_imageRenderer);
}

void ImageView::updateTextureRGBA()
{
    updateRGBAToRenderer(_imageRenderer);
}

void ImageView::updateFlippedX()
{
    flipRendererX(_imageRenderer, _flippedX);
}

void ImageView::updateFlippedY()
{
    flipRendererY(_imageRenderer, _flippedY);
}

Widget* ImageView::createCloneInstance()
{
    return create();
}

void ImageView::copySpecialProperties(Widget* model)
{
    auto* view = dynamic_cast<ImageView*>(model);
    if (!view) {
        return;
    }
    copyScale9Setting([this](bool on) { setScale9Enabled(on); }, view->_scale9Enabled, view->_prevIgnoreSize,
                      _prevIgnoreSize);
    loadTexture(view->_textureFile.c_str(), view->_imageTexType);
    setCapInsets(view->_capInsets);
}

}  // namespace vela::ui
