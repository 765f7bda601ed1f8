#include "Studio/GUI/UIWidgets/UISlider.h"

#include "GUI/VLControlExtension/VLScale9Sprite.h"
#include "Studio/GUI/UIWidgets/UIImageRenderer.h"
#include "sprite_nodes/VLSprite.h"
#include "touch_dispatcher/VLTouch.h"

namespace vela::ui {

namespace {
constexpr int kBarZOrder = -3;
constexpr int kProgressZOrder = -2;
constexpr int kBallZOrder = -1;
}  // namespace

extension::ObjectFactory::TInfo Slider::Type("Slider", &Slider::createInstance);

Slider::~Slider()
{
    _slidPercentListener = nullptr;
    _slidPercentSelector = nullptr;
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
    VLNode::addChild(_barRenderer, kBarZOrder, -1);
    VLNode::addChild(_progressBarRenderer, kProgressZOrder, -1);
    _slidBallRenderer = VLNode::create();
    for (Ball& ball : _balls) {
        ball.renderer = VLSprite::create();
        _slidBallRenderer->addChild(ball.renderer);
    }
    showBall(BALL_NORMAL);
    VLNode::addChild(_slidBallRenderer, kBallZOrder, -1);
}

void Slider::createBarRenderers()
{
    _barRenderer = createImageRenderer(_scale9Enabled);
    _progressBarRenderer = createImageRenderer(_scale9Enabled);
    // The progress grows from the bar's left end.
    _progressBarRenderer->setAnchorPoint(VLPoint(0, 0.5f));
}

// ---- images ----

void Slider::loadBarTexture(const char* fileName, TextureResType texType)
{
    if (!fileName || fileName[0] == '\0') {
        return;
    }
    _textureFile = fileName;
    _barTexType = texType;
    loadRendererImage(_barRenderer, fileName, texType, _capInsetsBarRenderer);
    updateRGBAToRenderer(_barRenderer);
    barRendererScaleChangedWithSize();
    progressBarRendererScaleChangedWithSize();
}

void Slider::loadProgressBarTexture(const char* fileName, TextureResType texType)
{
    if (!fileName || fileName[0] == '\0') {
        return;
    }
    _progressBarTextureFile = fileName;
    _progressBarTexType = texType;
    loadRendererImage(_progressBarRenderer, fileName, texType, _capInsetsProgressBarRenderer);
    updateRGBAToRenderer(_progressBarRenderer);
    _progressBarRenderer->setAnchorPoint(VLPoint(0, 0.5f));
    _progressBarTextureSize = _progressBarRenderer->getContentSize();
    progressBarRendererScaleChangedWithSize();
}

void Slider::loadSlidBallTextures(const char* normal, const char* pressed, const char* disabled, TextureResType texType)
{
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
    Ball& ball = _balls[state];
    ball.fileName = fileName;
    ball.texType = texType;
    loadRendererImage(ball.renderer, fileName, texType, VLRectZero);
    updateRGBAToRenderer(ball.renderer);
}

void Slider::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled) {
        return;
    }
    _scale9Enabled = enabled;
    VLNode::removeChild(_barRenderer, true);
    VLNode::removeChild(_progressBarRenderer, true);
    createBarRenderers();
    const std::string barFile = _textureFile;
    const std::string progressFile = _progressBarTextureFile;
    loadBarTexture(barFile.c_str(), _barTexType);
    loadProgressBarTexture(progressFile.c_str(), _progressBarTexType);
    VLNode::addChild(_barRenderer, kBarZOrder, -1);
    VLNode::addChild(_progressBarRenderer, kProgressZOrder, -1);
    _prevIgnoreSize = adaptSizeToScale9(this, enabled, _prevIgnoreSize);
    setCapInsetsBarRenderer(_capInsetsBarRenderer);
    setCapInsetProgressBarRebderer(_capInsetsProgressBarRenderer);
}

void Slider::setCapInsets(const VLRect& capInsets)
{
    setCapInsetsBarRenderer(capInsets);
    setCapInsetProgressBarRebderer(capInsets);
}

void Slider::setCapInsetsBarRenderer(const VLRect& capInsets)
{
    _capInsetsBarRenderer = capInsets;
    setRendererCapInsets(_barRenderer, capInsets);
}

void Slider::setCapInsetProgressBarRebderer(const VLRect& capInsets)
{
    _capInsetsProgressBarRenderer = capInsets;
    setRendererCapInsets(_progressBarRenderer, capInsets);
}

void Slider::ignoreContentAdaptWithSize(bool ignore)
{
    if (_scale9Enabled && ignore) {
        return;
    }
    Widget::ignoreContentAdaptWithSize(ignore);
    _prevIgnoreSize = ignore;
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
    if (_ignoreSize) {
        _barRenderer->setScale(1.0f);
        _size = _barRenderer->getContentSize();
        _barLength = _size.width;
    } else {
        _barLength = _size.width;
        if (auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(_barRenderer)) {
            scale9->setPreferredSize(_size);
        } else {
            const VLSize textureSize = _barRenderer->getContentSize();
            if (textureSize.width <= 0 || textureSize.height <= 0) {
                _barRenderer->setScale(1.0f);
                return;
            }
            scaleRendererTo(_barRenderer, _size, textureSize);
        }
    }
    setPercent(_percent);
}

void Slider::progressBarRendererScaleChangedWithSize()
{
    auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(_progressBarRenderer);
    if (_ignoreSize) {
        // scaleRendererTo keeps scale 1 for a progress image without area.
        if (!scale9) {
            scaleRendererTo(_progressBarRenderer, _size, _progressBarTextureSize);
        }
    } else if (scale9) {
        scale9->setPreferredSize(_size);
        _progressBarTextureSize = scale9->getContentSize();
    } else {
        if (_progressBarTextureSize.width <= 0 || _progressBarTextureSize.height <= 0) {
            _progressBarRenderer->setScale(1.0f);
            return;
        }
        scaleRendererTo(_progressBarRenderer, _size, _progressBarTextureSize);
    }
    _progressBarRenderer->setPosition(VLPoint(-_barLength * 0.5f, 0.0f));
    setPercent(_percent);
}

// ---- percent ----

void Slider::setPercent(int percent)
{
    percent = percent > 100 ? 100 : percent < 0 ? 0 : percent;
    _percent = percent;
    const float share = percent / 100.0f;
    const float length = _barLength * share;
    _slidBallRenderer->setPosition(VLPoint(-_barLength / 2.0f + length, 0.0f));
    if (auto* scale9 = dynamic_cast<extension::VLScale9Sprite*>(_progressBarRenderer)) {
        scale9->setPreferredSize(VLSize(length, _progressBarTextureSize.height));
    } else if (auto* sprite = dynamic_cast<VLSprite*>(_progressBarRenderer)) {
        const VLRect rect = sprite->getTextureRect();
        const VLRect cropped(rect.origin.x, rect.origin.y, _progressBarTextureSize.width * share, rect.size.height);
        sprite->setTextureRect(cropped, sprite->isTextureRectRotated(), cropped.size);
    }
}

float Slider::getPercentWithBallPos(float x) const
{
    if (_barLength <= 0) {
        return 0;
    }
    return (x + _barLength / 2.0f) / _barLength * 100.0f;
}

void Slider::addEventListenerSlider(VLObject* target, SEL_SlidPercentChangedEvent selector)
{
    _slidPercentListener = target;
    _slidPercentSelector = selector;
}

void Slider::percentChangedEvent()
{
    vlSendKeepingAlive(_slidPercentListener, _slidPercentSelector, this, SLIDER_PERCENTCHANGED);
}

// ---- touch ----

void Slider::slideTo(const VLPoint& point)
{
    const VLPoint local = convertToNodeSpace(point);
    setPercent(static_cast<int>(getPercentWithBallPos(local.x)));
    percentChangedEvent();
}

bool Slider::onTouchBegan(VLTouch* touch, VLEvent* event)
{
    const bool pass = Widget::onTouchBegan(touch, event);
    if (_hitted) {
        slideTo(_touchStartPos);
    }
    return pass;
}

void Slider::onTouchMoved(VLTouch* touch, VLEvent*)
{
    _touchMovePos = touch->getLocation();
    slideTo(_touchMovePos);
}

// ---- looks ----

void Slider::showBall(BallState state)
{
    for (int i = 0; i < BALL_COUNT; ++i) {
        _balls[i].renderer->setVisible(i == state);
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
    apply(_barRenderer);
    apply(_progressBarRenderer);
    for (Ball& ball : _balls) {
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
    return _barRenderer->getContentSize();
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
    copyScale9Setting([this](bool on) { setScale9Enabled(on); }, slider->_scale9Enabled, slider->_prevIgnoreSize,
                      _prevIgnoreSize);
    loadBarTexture(slider->_textureFile.c_str(), slider->_barTexType);
    loadProgressBarTexture(slider->_progressBarTextureFile.c_str(), slider->_progressBarTexType);
    for (int i = 0; i < BALL_COUNT; ++i) {
        loadBall(static_cast<BallState>(i), slider->_balls[i].fileName.c_str(), slider->_balls[i].texType);
    }
    setPercent(slider->_percent);
}

}  // namespace vela::ui
