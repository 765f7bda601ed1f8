/*
 * Draws a push button from one image node per state plus a text label, and switches between them
 * as the widget's look changes. Each load passes through loadState, which records the file, fills
 * the state's node and has fitState match it to the button's size. The fitted scale stored there
 * is the base from which the press looks zoom and to which they return. Changing the nine-slice
 * mode replaces the image nodes, so names, insets and texture sizes live in the Image records and
 * not in the nodes alone.
 */
#include "Studio/GUI/UIWidgets/UIButton.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "Studio/GUI/UIWidgets/UIImageRenderer.h"
#include "actions/VLActionTransform.h"
#include "label_nodes/VLLabelTTF.h"

namespace vela::ui {

namespace {
// Both orders are negative, and the title's is the higher one, so the label draws over whichever
// image is showing.
constexpr int kImageZOrder = -2;
constexpr int kTitleZOrder = -1;
constexpr float kZoomDuration = 0.05f;
// Added to the fitted scale, not multiplied with it: an image fitted at 0.5 zooms to 0.6, one
// fitted at 1.0 to 1.1.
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

// The qualified VLNode::addChild calls here and below reach the node's own version directly,
// bypassing any override, so the images and title are attached as plain nodes.
void Button::initRenderer()
{
    createImageRenderers();
    titleRenderer = VLLabelTTF::create();
    VLNode::addChild(titleRenderer, kTitleZOrder, -1);
}

void Button::createImageRenderers()
{
    for (Image& image : images) {
        image.renderer = createImageRenderer(scale9Enabled);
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

// A null or empty name returns before anything is touched, which lets callers replay the records
// of states that were never loaded. The order matters: textureSize is taken from the freshly
// loaded node because fitState reads it, and anchor, flips and colour are applied again after the
// load. The loaded flag is set last and is not cleared in this code, even when the node is
// replaced.
void Button::loadState(State state, const char* fileName, TextureResType texType)
{
    if (!fileName || fileName[0] == '\0') {
        return;
    }
    Image& image = images[state];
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
    Image& image = images[state];
    if (ignoreSize) {
        // While setScale9Enabled reloads the images, ignoreSize can still be on. Leaving here
        // keeps the button's size from being overwritten by the texture size during that switch.
        if (scale9Enabled) {
            return;
        }
        image.renderer->setScale(1.0f);
        image.fittedScale = VLPoint(1.0f, 1.0f);
        // The normal image alone decides the button's size; the other states are just reset to
        // scale 1.
        if (state == NORMAL) {
            size = image.textureSize;
        }
        return;
    }
    // A nine-slice node stretches by its preferred size, so its own scale stays 1 and the zoom
    // starts from there.
    if (auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(image.renderer)) {
        scale9->setPreferredSize(size);
        image.fittedScale = VLPoint(1.0f, 1.0f);
        return;
    }
    // A 200 by 100 image on a 100 by 50 button ends up at 0.5 on both axes, and that pair becomes
    // the fitted scale.
    scaleRendererTo(image.renderer, size, image.textureSize);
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

// The insets are recorded as well as applied, because loadState passes the recorded ones along
// whenever the image is loaded again.
void Button::setStateCapInsets(State state, const VLRect& capInsets)
{
    images[state].capInsets = capInsets;
    setRendererCapInsets(images[state].renderer, capInsets);
}

void Button::setScale9Enabled(bool enabled)
{
    if (scale9Enabled == enabled) {
        return;
    }
    // No look while the renderers are replaced.
    brightStyle = BRIGHT_NONE;
    scale9Enabled = enabled;
    for (Image& image : images) {
        VLNode::removeChild(image.renderer, true);
        image.renderer = createImageRenderer(enabled);
    }
    for (int state = 0; state < STATE_COUNT; ++state) {
        // A copy, since loadState assigns to the very string that would otherwise be its source.
        const std::string fileName = images[state].fileName;
        loadState(static_cast<State>(state), fileName.c_str(), images[state].texType);
    }
    for (Image& image : images) {
        VLNode::addChild(image.renderer, kImageZOrder, -1);
    }
    prevIgnoreSize = adaptSizeToScale9(this, enabled, prevIgnoreSize);
    // Runs after the size has been adapted, so each new node gets its recorded insets once more at
    // its final size.
    for (int state = 0; state < STATE_COUNT; ++state) {
        setStateCapInsets(static_cast<State>(state), images[state].capInsets);
    }
    setBright(bright);
}

void Button::ignoreContentAdaptWithSize(bool ignore)
{
    if (scale9Enabled && ignore) {
        return;
    }
    Widget::ignoreContentAdaptWithSize(ignore);
    // Remembers the caller's choice for the next nine-slice switch; a refused call returns earlier
    // and leaves it alone.
    prevIgnoreSize = ignore;
}

// ---- looks ----

void Button::showImages(bool normal, bool pressed, bool disabled)
{
    images[NORMAL].renderer->setVisible(normal);
    images[PRESSED].renderer->setVisible(pressed);
    images[DISABLED].renderer->setVisible(disabled);
}

void Button::stopZoom()
{
    images[NORMAL].renderer->stopAllActions();
    images[PRESSED].renderer->stopAllActions();
}

void Button::onPressStateChangedToNormal()
{
    showImages(true, false, false);
    const Image& normal = images[NORMAL];
    const Image& pressed = images[PRESSED];
    if (pressed.loaded) {
        if (pressedActionEnabled) {
            stopZoom();
            // The press left the normal image at the zoomed scale, so this action shrinks it
            // visibly back to the fitted one. The pressed image is hidden by now and can be reset
            // at once.
            normal.renderer->runAction(VLScaleTo::create(kZoomDuration, normal.fittedScale.x, normal.fittedScale.y));
            pressed.renderer->setScale(pressed.fittedScale.x, pressed.fittedScale.y);
        }
    } else if (scale9Enabled) {
        // Reapplies the widget's own colour to the images, which removes the grey set by the
        // press.
        updateTextureRGBA();
    } else {
        normal.renderer->stopAllActions();
        normal.renderer->setScale(normal.fittedScale.x, normal.fittedScale.y);
    }
}

void Button::onPressStateChangedToPressed()
{
    const Image& normal = images[NORMAL];
    const Image& pressed = images[PRESSED];
    if (pressed.loaded) {
        showImages(false, true, false);
        if (pressedActionEnabled) {
            stopZoom();
            const float zoomX = pressed.fittedScale.x + kZoomStep;
            const float zoomY = pressed.fittedScale.y + kZoomStep;
            pressed.renderer->runAction(VLScaleTo::create(kZoomDuration, zoomX, zoomY));
            // Sets the hidden normal image to the same zoom without animation, so that the release
            // can start its shrink from the size the user last saw.
            normal.renderer->setScale(zoomX, zoomY);
        }
        return;
    }
    showImages(true, true, false);
    if (scale9Enabled) {
        // The renderer is held as a plain VLNode, so colour is reached through the protocol it may
        // implement; a node without it keeps its colour.
        if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(normal.renderer)) {
            rgba->setColor(kPressedGrey);
        }
    } else {
        normal.renderer->stopAllActions();
        normal.renderer->setScale(normal.fittedScale.x + kZoomStep, normal.fittedScale.y + kZoomStep);
    }
}

// Puts both other images back at their fitted scale, so a button disabled in mid-press does not
// keep the zoomed scale.
void Button::onPressStateChangedToDisabled()
{
    showImages(false, false, true);
    for (State state : {NORMAL, PRESSED}) {
        const Image& image = images[state];
        image.renderer->setScale(image.fittedScale.x, image.fittedScale.y);
    }
}

void Button::updateTextureColor()
{
    for (Image& image : images) {
        updateColorToRenderer(image.renderer);
    }
}

void Button::updateTextureOpacity()
{
    for (Image& image : images) {
        updateOpacityToRenderer(image.renderer);
    }
}

void Button::updateTextureRGBA()
{
    for (Image& image : images) {
        updateRGBAToRenderer(image.renderer);
    }
}

void Button::updateFlippedX()
{
    titleRenderer->setFlipX(flippedX);
    for (Image& image : images) {
        flipRendererX(image.renderer, flippedX);
    }
}

void Button::updateFlippedY()
{
    titleRenderer->setFlipY(flippedY);
    for (Image& image : images) {
        flipRendererY(image.renderer, flippedY);
    }
}

void Button::setAnchorPoint(const VLPoint& anchor)
{
    Widget::setAnchorPoint(anchor);
    for (Image& image : images) {
        image.renderer->setAnchorPoint(anchor);
    }
    // Positions count from the anchor point, hence the offset to the centre. For a 100 by 40
    // button, anchor (0, 0) puts the title at (50, 20) and anchor (0.5, 0.5) puts it at (0, 0).
    titleRenderer->setPosition(VLPoint(size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y)));
}

const VLSize& Button::getContentSize() const
{
    return images[NORMAL].textureSize;
}

VLNode* Button::getVirtualRenderer()
{
    // Being disabled takes precedence over the bright style, which may still hold an earlier
    // value.
    if (!bright) {
        return images[DISABLED].renderer;
    }
    switch (brightStyle) {
    case BRIGHT_NORMAL:
        return images[NORMAL].renderer;
    case BRIGHT_HIGHLIGHT:
        return images[PRESSED].renderer;
    default:
        return nullptr;
    }
}

// ---- title ----

void Button::setTitleText(const std::string& text)
{
    titleRenderer->setString(text.c_str());
}

const char* Button::getTitleText() const
{
    return titleRenderer->getString();
}

void Button::setTitleColor(const vlColor3B& color)
{
    titleRenderer->setColor(color);
}

const vlColor3B& Button::getTitleColor() const
{
    return titleRenderer->getColor();
}

void Button::setTitleFontSize(float size)
{
    titleRenderer->setFontSize(size);
}

float Button::getTitleFontSize() const
{
    return titleRenderer->getFontSize();
}

void Button::setTitleFontName(const char* fontName)
{
    titleRenderer->setFontName(fontName);
}

const char* Button::getTitleFontName() const
{
    return titleRenderer->getFontName();
}

// ---- clone ----

Widget* Button::createCloneInstance()
{
    return create();
}

// The nine-slice mode is copied first because switching it replaces the nodes that the loads then
// fill. Insets follow the images and are pushed to the loaded nodes. A model that is not a Button
// leaves the clone as created.
void Button::copySpecialProperties(Widget* model)
{
    auto* button = dynamic_cast<Button*>(model);
    if (!button) {
        return;
    }
    copyScale9Setting([this](bool on) { setScale9Enabled(on); }, button->scale9Enabled, button->prevIgnoreSize,
                      prevIgnoreSize);
    for (int state = 0; state < STATE_COUNT; ++state) {
        const Image& image = button->images[state];
        loadState(static_cast<State>(state), image.fileName.c_str(), image.texType);
    }
    for (int state = 0; state < STATE_COUNT; ++state) {
        setStateCapInsets(static_cast<State>(state), button->images[state].capInsets);
    }
    setTitleText(button->getTitleText());
    setTitleFontName(button->getTitleFontName());
    setTitleFontSize(button->getTitleFontSize());
    setTitleColor(button->getTitleColor());
    setPressedActionEnabled(button->pressedActionEnabled);
}

}  // namespace vela::ui
