/*
 * Shows progress by cropping or stretching one image to an integer percent of the bar's length.
 * Loading an image and resizing the widget both lead to barRendererScaleChangedWithSize, which
 * works out totalLength before placeRenderer pins the image's fixed end half that length from the
 * origin. The percent has to come after a length is known, since setPercent ignores calls while
 * totalLength is zero. Switching the nine-slice mode replaces the renderer and sends the stored
 * image and settings through the same steps.
 */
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
    barRenderer = createImageRenderer(false);
    VLNode::addChild(barRenderer, -1, -1);
    // This anchor has to match the default barType, because setDirection returns early when asked
    // for the direction the bar already has.
    barRenderer->setAnchorPoint(VLPoint(0, 0.5f));
}

void LoadingBar::setDirection(LoadingBarType direction)
{
    if (barType == direction) {
        return;
    }
    barType = direction;
    applyDirectionLook();
    placeRenderer();
}

void LoadingBar::applyDirectionLook()
{
    if (barType != LoadingBarTypeLeft && barType != LoadingBarTypeRight) {
        return;
    }
    const bool right = barType == LoadingBarTypeRight;
    // With the anchor on the fixed end, a change of width moves only the opposite end.
    barRenderer->setAnchorPoint(VLPoint(right ? 1.0f : 0.0f, 0.5f));
    if (auto* sprite = dynamic_cast<VLSprite*>(barRenderer)) {
        sprite->setFlipX(right);
    }
}

void LoadingBar::placeRenderer()
{
    if (barType == LoadingBarTypeRight) {
        // The bar is centred on the origin, so a length of 200 puts the right end at 100 and the
        // left end at -100.
        barRenderer->setPosition(VLPoint(totalLength / 2, 0));
    } else if (barType == LoadingBarTypeLeft) {
        barRenderer->setPosition(VLPoint(-totalLength / 2, 0));
    }
}

void LoadingBar::loadTexture(const char* fileName, TextureResType texType)
{
    if (!fileName || fileName[0] == '\0') {
        return;
    }
    renderBarTexType = texType;
    textureFile = fileName;
    loadRendererImage(barRenderer, fileName, texType, capInsets);
    updateRGBAToRenderer(barRenderer);
    // Measured before setPercent crops the sprite, because the crop is computed from the full
    // image width.
    barRendererTextureSize = barRenderer->getContentSize();
    applyDirectionLook();
    barRendererScaleChangedWithSize();
    // A fresh load shows the whole image: crop it to the stored percent again.
    setPercent(percent);
}

void LoadingBar::setScale9Enabled(bool enabled)
{
    if (scale9Enabled == enabled) {
        return;
    }
    scale9Enabled = enabled;
    // The old renderer leaves the node before barRenderer is overwritten with its replacement.
    VLNode::removeChild(barRenderer, true);
    barRenderer = createImageRenderer(enabled);
    loadTexture(textureFile.c_str(), renderBarTexType);
    VLNode::addChild(barRenderer, -1, -1);
    prevIgnoreSize = adaptSizeToScale9(this, enabled, prevIgnoreSize);
    setCapInsets(capInsets);
    setPercent(percent);
}

void LoadingBar::setCapInsets(const VLRect& newCapInsets)
{
    capInsets = newCapInsets;
    setRendererCapInsets(barRenderer, newCapInsets);
}

void LoadingBar::setPercent(int newPercent)
{
    if (newPercent < 0 || newPercent > 100 || totalLength <= 0) {
        return;
    }
    percent = newPercent;
    if (scale9Enabled) {
        setScale9Scale();
    } else if (auto* sprite = dynamic_cast<VLSprite*>(barRenderer)) {
        const float share = newPercent / 100.0f;
        const VLRect rect = sprite->getTextureRect();
        // The width is taken from the stored image size, not from rect, which an earlier call may
        // have cut: 50 percent of a 200 wide image is 100 on every call, where rect's width would
        // give 50 the second time.
        const VLRect cropped(rect.origin.x, rect.origin.y, barRendererTextureSize.width * share, rect.size.height);
        sprite->setTextureRect(cropped, sprite->isTextureRectRotated(), cropped.size);
    }
}

void LoadingBar::setScale9Scale()
{
    if (auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(barRenderer)) {
        // Dividing by a float keeps the fraction: 30 percent of 200 gives 60, where integer
        // division would give 0.
        scale9->setPreferredSize(VLSize(percent / 100.0f * totalLength, size.height));
    }
}

const VLSize& LoadingBar::getContentSize() const
{
    return barRendererTextureSize;
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore)
{
    if (scale9Enabled && ignore) {
        return;
    }
    Widget::ignoreContentAdaptWithSize(ignore);
    prevIgnoreSize = ignore;
}

void LoadingBar::onSizeChanged()
{
    Widget::onSizeChanged();
    barRendererScaleChangedWithSize();
}

void LoadingBar::barRendererScaleChangedWithSize()
{
    if (ignoreSize) {
        if (!scale9Enabled) {
            // Here the widget takes its size from the image; in the other branch the widget's size
            // decides the length.
            totalLength = barRendererTextureSize.width;
            barRenderer->setScale(1.0f);
            size = barRendererTextureSize;
        }
    } else {
        totalLength = size.width;
        if (scale9Enabled) {
            setScale9Scale();
        } else if (barRendererTextureSize.width <= 0 || barRendererTextureSize.height <= 0) {
            barRenderer->setScale(1.0f);
            return;
        } else {
            scaleRendererTo(barRenderer, size, barRendererTextureSize);
        }
    }
    placeRenderer();
}

void LoadingBar::updateTextureColor()
{
    updateColorToRenderer(barRenderer);
}

void LoadingBar::updateTextureOpacity()
{
    updateOpacityToRenderer(barRenderer);
}

void LoadingBar::updateTextureRGBA()
{
    updateRGBAToRenderer(barRenderer);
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
    // The mode goes first because changing it replaces the renderer that the following calls fill.
    // The image precedes the percent, which is dropped while the bar has no length.
    copyScale9Setting([this](bool on) { setScale9Enabled(on); }, bar->scale9Enabled, bar->prevIgnoreSize,
                      prevIgnoreSize);
    loadTexture(bar->textureFile.c_str(), bar->renderBarTexType);
    setCapInsets(bar->capInsets);
    setPercent(bar->percent);
    setDirection(bar->barType);
}

}  // namespace vela::ui
