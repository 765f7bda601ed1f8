/*
 * Lets the user pick a percent from 0 to 100 by dragging a ball along a bar, with a progress image
 * filling up to the ball. A touch goes through slideTo, which converts it to the widget's space,
 * turns x into a percent, applies it with setPercent and notifies the listener. barLength ties the
 * parts together: the bar's fitting step sets it, and the progress image, the ball and the touch
 * conversion all read it. For that reason the bar is fitted before the progress image wherever
 * both change.
 */
#include "Studio/GUI/UIWidgets/UISlider.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "Studio/GUI/UIWidgets/UIImageRenderer.h"
#include "sprite_nodes/VLSprite.h"
#include "touch_dispatcher/VLTouch.h"

namespace vela::ui {

namespace {
// The progress image covers the bar and the ball covers both, while children with a z-order of 0
// or more are drawn above all three.
constexpr int kBarZOrder = -3;
constexpr int kProgressZOrder = -2;
constexpr int kBallZOrder = -1;
}  // namespace

extension::ObjectFactory::TInfo Slider::Type("Slider", &Slider::createInstance);

Slider::~Slider()
{
    slidPercentListener = nullptr;
    slidPercentSelector = nullptr;
}

Slider* Slider::create()
{
    auto* slider = new Slider();
    return vlAutoreleasedIfInit(slider, slider->init());
}

VLObject* Slider::createInstance()
{
    return create();
}

bool Slider::init()
{
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void Slider::initRenderer()
{
    createBarRenderers();
    VLNode::addChild(barRenderer, kBarZOrder, -1);
    VLNode::addChild(progressBarRenderer, kProgressZOrder, -1);
    slidBallRenderer = VLNode::create();
    for (Ball& ball : balls) {
        ball.renderer = VLSprite::create();
        // The three ball images share one parent, so setPercent moves that single node and
        // showBall only switches which image is visible.
        slidBallRenderer->addChild(ball.renderer);
    }
    showBall(BALL_NORMAL);
    VLNode::addChild(slidBallRenderer, kBallZOrder, -1);
}

void Slider::createBarRenderers()
{
    // Only creates the renderers: the caller adds them to the node and must have removed the old
    // pair before, as both pointers are overwritten.
    barRenderer = createImageRenderer(scale9Enabled);
    progressBarRenderer = createImageRenderer(scale9Enabled);
    // The progress grows from the bar's left end.
    progressBarRenderer->setAnchorPoint(VLPoint(0, 0.5f));
}

// ---- images ----

void Slider::loadBarTexture(const char* fileName, TextureResType texType)
{
    if (!fileName || fileName[0] == '\0') {
        return;
    }
    textureFile = fileName;
    barTexType = texType;
    loadRendererImage(barRenderer, fileName, texType, capInsetsBarRenderer);
    updateRGBAToRenderer(barRenderer);
    // The bar has to be fitted first, because it sets barLength and, when the widget ignores its
    // size, also the size that the progress image is scaled to.
    barRendererScaleChangedWithSize();
    progressBarRendererScaleChangedWithSize();
}

void Slider::loadProgressBarTexture(const char* fileName, TextureResType texType)
{
    if (!fileName || fileName[0] == '\0') {
        return;
    }
    progressBarTextureFile = fileName;
    progressBarTexType = texType;
    loadRendererImage(progressBarRenderer, fileName, texType, capInsetsProgressBarRenderer);
    updateRGBAToRenderer(progressBarRenderer);
    progressBarRenderer->setAnchorPoint(VLPoint(0, 0.5f));
    // Read while the image is still whole; the next call ends in setPercent, which crops the
    // sprite and needs the full width.
    progressBarTextureSize = progressBarRenderer->getContentSize();
    progressBarRendererScaleChangedWithSize();
}

void Slider::loadSlidBallTextures(const char* normal, const char* pressed, const char* disabled, TextureResType texType)
{
    // Each name is handled on its own: a null or empty one leaves that state's image as it is.
    loadSlidBallTextureNormal(normal, texType);
    loadSlidBallTexturePressed(pressed, texType);
    loadSlidBallTextureDisabled(disabled, texType);
}

void Slider::loadSlidBallTextureNormal(const char* normal, TextureResType texType)
{
    loadBall(BALL_NORMAL, normal, texType);
}

void Slider::loadSlidBallTexturePressed(const char* pressed, TextureResType texType)
{
    loadBall(BALL_PRESSED, pressed, texType);
}

void Slider::loadSlidBallTextureDisabled(const char* disabled, TextureResType texType)
{
    loadBall(BALL_DISABLED, disabled, texType);
}

void Slider::loadBall(BallState state, const char* fileName, TextureResType texType)
{
    if (!fileName || fileName[0] == '\0') {
        return;
    }
    Ball& ball = balls[state];
    ball.fileName = fileName;
    ball.texType = texType;
    // The balls are plain sprites in both modes, so they have no cap insets to pass on.
    loadRendererImage(ball.renderer, fileName, texType, VLRectZero);
    updateRGBAToRenderer(ball.renderer);
}

void Slider::setScale9Enabled(bool enabled)
{
    if (scale9Enabled == enabled) {
        return;
    }
    // Set before createBarRenderers, which reads the flag to choose the kind of renderer.
    scale9Enabled = enabled;
    VLNode::removeChild(barRenderer, true);
    VLNode::removeChild(progressBarRenderer, true);
    createBarRenderers();
    // The load functions assign to these fields, so they are given copies rather than pointers
    // into the strings they overwrite.
    const std::string barFile = textureFile;
    const std::string progressFile = progressBarTextureFile;
    loadBarTexture(barFile.c_str(), barTexType);
    loadProgressBarTexture(progressFile.c_str(), progressBarTexType);
    VLNode::addChild(barRenderer, kBarZOrder, -1);
    VLNode::addChild(progressBarRenderer, kProgressZOrder, -1);
    prevIgnoreSize = adaptSizeToScale9(this, enabled, prevIgnoreSize);
    setCapInsetsBarRenderer(capInsetsBarRenderer);
    setCapInsetProgressBarRebderer(capInsetsProgressBarRenderer);
}

void Slider::setCapInsets(const VLRect& capInsets)
{
    setCapInsetsBarRenderer(capInsets);
    setCapInsetProgressBarRebderer(capInsets);
}

void Slider::setCapInsetsBarRenderer(const VLRect& capInsets)
{
    capInsetsBarRenderer = capInsets;
    setRendererCapInsets(barRenderer, capInsets);
}

void Slider::setCapInsetProgressBarRebderer(const VLRect& capInsets)
{
    capInsetsProgressBarRenderer = capInsets;
    setRendererCapInsets(progressBarRenderer, capInsets);
}

void Slider::ignoreContentAdaptWithSize(bool ignore)
{
    // A nine-slice slider always follows the widget's size, so a request to ignore it is dropped
    // and the remembered choice stays unchanged.
    if (scale9Enabled && ignore) {
        return;
    }
    Widget::ignoreContentAdaptWithSize(ignore);
    prevIgnoreSize = ignore;
}

// ---- fitting ----

void Slider::onSizeChanged()
{
    Widget::onSizeChanged();
    barRendererScaleChangedWithSize();
    progressBarRendererScaleChangedWithSize();
}

void Slider::barRendererScaleChangedWithSize()
{
    if (ignoreSize) {
        barRenderer->setScale(1.0f);
        size = barRenderer->getContentSize();
        // The widget takes the bar image's own size here, so the travel of the ball equals the
        // image's width.
        barLength = size.width;
    } else {
        barLength = size.width;
        if (auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(barRenderer)) {
            scale9->setPreferredSize(size);
        } else {
            const VLSize textureSize = barRenderer->getContentSize();
            if (textureSize.width <= 0 || textureSize.height <= 0) {
                barRenderer->setScale(1.0f);
                return;
            }
            scaleRendererTo(barRenderer, size, textureSize);
        }
    }
    // The ball's position depends on barLength, so the percent is applied again after each fit.
    setPercent(percent);
}

void Slider::progressBarRendererScaleChangedWithSize()
{
    auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(progressBarRenderer);
    if (ignoreSize) {
        // scaleRendererTo keeps scale 1 for a progress image without area.
        if (!scale9) {
            // size already holds the bar's dimensions at this point, so the progress image is
            // scaled to cover the bar even when the two images differ in size.
            scaleRendererTo(progressBarRenderer, size, progressBarTextureSize);
        }
    } else if (scale9) {
        scale9->setPreferredSize(size);
        // From here on the stretched size stands in for the image size, and setPercent takes the
        // nine-slice height from it.
        progressBarTextureSize = scale9->getContentSize();
    } else {
        if (progressBarTextureSize.width <= 0 || progressBarTextureSize.height <= 0) {
            progressBarRenderer->setScale(1.0f);
            return;
        }
        scaleRendererTo(progressBarRenderer, size, progressBarTextureSize);
    }
    // Together with the left anchor this puts the progress image's fixed end on the bar's left
    // end.
    progressBarRenderer->setPosition(VLPoint(-barLength * 0.5f, 0.0f));
    setPercent(percent);
}

// ---- percent ----

void Slider::setPercent(int newPercent)
{
    // Values out of range are clamped, which lets a drag past either end stop at 0 or 100. No
    // event is sent from here, so a listener may call this without triggering itself.
    newPercent = newPercent > 100 ? 100 : newPercent < 0 ? 0 : newPercent;
    percent = newPercent;
    const float share = newPercent / 100.0f;
    const float length = barLength * share;
    // The bar is centred on the origin: with a length of 200, 25 percent puts the ball at -100 +
    // 50 = -50.
    slidBallRenderer->setPosition(VLPoint(-barLength / 2.0f + length, 0.0f));
    if (auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(progressBarRenderer)) {
        scale9->setPreferredSize(VLSize(length, progressBarTextureSize.height));
    } else if (auto* sprite = dynamic_cast<VLSprite*>(progressBarRenderer)) {
        const VLRect rect = sprite->getTextureRect();
        // The crop is in the image's own units and the node's scale does the rest. An 80 wide
        // image on a bar of 200 is cut to 20 at 25 percent and drawn 50 wide, level with the ball.
        // The full width comes from the stored size because rect may be cropped already.
        const VLRect cropped(rect.origin.x, rect.origin.y, progressBarTextureSize.width * share, rect.size.height);
        sprite->setTextureRect(cropped, sprite->isTextureRectRotated(), cropped.size);
    }
}

float Slider::getPercentWithBallPos(float x) const
{
    // Avoids dividing by zero before the bar has a length.
    if (barLength <= 0) {
        return 0;
    }
    // Reverses the ball placement in setPercent: x of -50 on a bar of 200 gives 25. The result is
    // not limited here, so x of 150 gives 125.
    return (x + barLength / 2.0f) / barLength * 100.0f;
}

void Slider::addEventListenerSlider(VLObject* target, SEL_SlidPercentChangedEvent selector)
{
    // The target is stored without being retained, so it has to stay alive for as long as it is
    // registered here.
    slidPercentListener = target;
    slidPercentSelector = selector;
}

void Slider::percentChangedEvent()
{
    vlSendKeepingAlive(slidPercentListener, slidPercentSelector, this, SLIDER_PERCENTCHANGED);
}

// ---- touch ----

void Slider::slideTo(const VLPoint& point)
{
    const VLPoint local = convertToNodeSpace(point);
    // The cast drops the fraction, so 49.9 becomes 49. The event that follows is sent for each
    // touch step, even if the percent stays the same.
    setPercent(static_cast<int>(getPercentWithBallPos(local.x)));
    percentChangedEvent();
}

bool Slider::onTouchBegan(VLTouch* touch, VLEvent* event)
{
    // The base call goes first because touchHit and touchStartPos are read after it; its result is
    // returned unchanged.
    const bool pass = Widget::onTouchBegan(touch, event);
    if (touchHit) {
        slideTo(touchStartPos);
    }
    return pass;
}

void Slider::onTouchMoved(VLTouch* touch, VLEvent*)
{
    touchMovePos = touch->getLocation();
    // There is no hit test while moving, so a drag that leaves the widget goes on sliding the
    // ball.
    slideTo(touchMovePos);
}

// ---- looks ----

void Slider::showBall(BallState state)
{
    for (int i = 0; i < BALL_COUNT; ++i) {
        // The state doubles as the index into balls, so exactly one of the three images is
        // visible.
        balls[i].renderer->setVisible(i == state);
    }
}

void Slider::onPressStateChangedToNormal()
{
    showBall(BALL_NORMAL);
}

void Slider::onPressStateChangedToPressed()
{
    showBall(BALL_PRESSED);
}

void Slider::onPressStateChangedToDisabled()
{
    showBall(BALL_DISABLED);
}

template <typename Apply>
void Slider::forEachImage(Apply apply)
{
    // The colour and opacity updates all go through this list, so an image added to the slider has
    // to be added here to follow them.
    apply(barRenderer);
    apply(progressBarRenderer);
    for (Ball& ball : balls) {
        apply(ball.renderer);
    }
}

void Slider::updateTextureColor()
{
    forEachImage([this](VLNode* renderer) { updateColorToRenderer(renderer); });
}

void Slider::updateTextureOpacity()
{
    forEachImage([this](VLNode* renderer) { updateOpacityToRenderer(renderer); });
}

void Slider::updateTextureRGBA()
{
    forEachImage([this](VLNode* renderer) { updateRGBAToRenderer(renderer); });
}

const VLSize& Slider::getContentSize() const
{
    // This is the bar image's content size, which for a scaled plain sprite differs from the
    // widget's size.
    return barRenderer->getContentSize();
}

// ---- clone ----

Widget* Slider::createCloneInstance()
{
    return create();
}

void Slider::copySpecialProperties(Widget* model)
{
    auto* slider = dynamic_cast<Slider*>(model);
    if (!slider) {
        return;
    }
    // The mode goes first because changing it recreates the two bar renderers that the loads below
    // fill.
    copyScale9Setting([this](bool on) { setScale9Enabled(on); }, slider->scale9Enabled, slider->prevIgnoreSize,
                      prevIgnoreSize);
    loadBarTexture(slider->textureFile.c_str(), slider->barTexType);
    loadProgressBarTexture(slider->progressBarTextureFile.c_str(), slider->progressBarTexType);
    for (int i = 0; i < BALL_COUNT; ++i) {
        loadBall(static_cast<BallState>(i), slider->balls[i].fileName.c_str(), slider->balls[i].texType);
    }
    // Comes last because the loads above apply the clone's own percent again while fitting.
    setPercent(slider->percent);
}

}  // namespace vela::ui
