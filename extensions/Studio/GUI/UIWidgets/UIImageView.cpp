/*
 * Draws one image through a child renderer that is replaced whenever nine-slice is switched on or
 * off. The file name, texture type and cap insets are kept in the widget, so a new renderer or a
 * clone can be filled from them. Loading is the central path: it fills the renderer, records the
 * image's size, fits it to the widget and passes on the widget's looks. A change of the widget's
 * size runs only the fitting step again.
 */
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
    imageRenderer = createImageRenderer(false);
    VLNode::addChild(imageRenderer, -1, -1);
}

void ImageView::loadTexture(const char* fileName, TextureResType texType)
{
    if (!fileName || fileName[0] == '\0') {
        return;
    }
    textureFile = fileName;
    imageTexType = texType;
    loadRendererImage(imageRenderer, fileName, texType, capInsets);
    // Read before the fit, which copies it into the widget's size when the size is ignored and may
    // resize a nine-slice renderer.
    imageTextureSize = imageRenderer->getContentSize();
    imageTextureScaleChangedWithSize();
    updateAnchorPoint();
    // A renderer just made by setScale9Enabled has none of the widget's flips, colour or opacity,
    // so they are handed over after each load.
    updateFlippedX();
    updateFlippedY();
    updateRGBAToRenderer(imageRenderer);
}

void ImageView::setTextureRect(const VLRect& rect)
{
    if (auto* sprite = dynamic_cast<VLSprite*>(imageRenderer)) {
        sprite->setTextureRect(rect);
    }
}

void ImageView::setScale9Enabled(bool enabled)
{
    if (scale9Enabled == enabled) {
        return;
    }
    // Set before the reload and the size change, because both read it:
    // ignoreContentAdaptWithSize(true) would be refused with the old value true.
    scale9Enabled = enabled;
    VLNode::removeChild(imageRenderer, true);
    imageRenderer = createImageRenderer(enabled);
    loadTexture(textureFile.c_str(), imageTexType);
    VLNode::addChild(imageRenderer, -1, -1);
    prevIgnoreSize = adaptSizeToScale9(this, enabled, prevIgnoreSize);
    // Needed when no image has been set: loadTexture then returned on the empty name without
    // passing on the insets.
    setCapInsets(capInsets);
}

void ImageView::setCapInsets(const VLRect& newCapInsets)
{
    // Kept for a plain sprite too, which has no use for them, so that they apply once nine-slice
    // is turned on.
    capInsets = newCapInsets;
    setRendererCapInsets(imageRenderer, newCapInsets);
}

void ImageView::setAnchorPoint(const VLPoint& anchor)
{
    Widget::setAnchorPoint(anchor);
    imageRenderer->setAnchorPoint(anchor);
}

const VLSize& ImageView::getContentSize() const
{
    return imageTextureSize;
}

void ImageView::ignoreContentAdaptWithSize(bool ignore)
{
    if (scale9Enabled && ignore) {
        return;
    }
    Widget::ignoreContentAdaptWithSize(ignore);
    prevIgnoreSize = ignore;
}

void ImageView::onSizeChanged()
{
    Widget::onSizeChanged();
    imageTextureScaleChangedWithSize();
}

void ImageView::imageTextureScaleChangedWithSize()
{
    if (ignoreSize) {
        // This case arises while nine-slice is being turned on: the reload runs before the
        // ignore-size setting is cleared, and nothing is fitted yet.
        if (!scale9Enabled) {
            imageRenderer->setScale(1.0f);
            size = imageTextureSize;
        }
    } else if (auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(imageRenderer)) {
        scale9->setPreferredSize(size);
    } else {
        scaleRendererTo(imageRenderer, size, imageRenderer->getContentSize());
    }
}

void ImageView::updateTextureColor()
{
    updateColorToRenderer(imageRenderer);
}

void ImageView::updateTextureOpacity()
{
    updateOpacityToRenderer(imageRenderer);
}

void ImageView::updateTextureRGBA()
{
    updateRGBAToRenderer(imageRenderer);
}

void ImageView::updateFlippedX()
{
    flipRendererX(imageRenderer, flippedX);
}

void ImageView::updateFlippedY()
{
    flipRendererY(imageRenderer, flippedY);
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
    // The kind of renderer is settled first, so the image loads into the one that stays. That load
    // uses the clone's own insets; the model's follow last.
    copyScale9Setting([this](bool on) { setScale9Enabled(on); }, view->scale9Enabled, view->prevIgnoreSize,
                      prevIgnoreSize);
    loadTexture(view->textureFile.c_str(), view->imageTexType);
    setCapInsets(view->capInsets);
}

}  // namespace vela::ui
