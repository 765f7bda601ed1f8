#include "Studio/GUI/BaseClasses/UIWidget.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "platform/VLCommon.h"
#include "touch_dispatcher/VLTouch.h"

namespace vela::ui {

namespace {
float ratio(float value, float whole)
{
    return whole > 0 ? value / whole : 0;
}

// A position as a fraction of the parent's size; zero in a parent without area.
VLPoint percentOf(const VLPoint& position, const VLSize& parent)
{
    return parent.width > 0 && parent.height > 0 ? VLPoint(position.x / parent.width, position.y / parent.height)
                                                 : VLPointZero;
}

VLNode* findByTag(VLArray* list, int tag)
{
    if (!list) {
        return nullptr;
    }
    for (VLObject* object : *list) {
        auto* node = static_cast<VLNode*>(object);
        if (node->getTag() == tag) {
            return node;
        }
    }
    return nullptr;
}
}  // namespace

Widget::~Widget()
{
    _touchEventListener = nullptr;
    _touchEventSelector = nullptr;
    if (_widgetChildren) {
        _widgetChildren->removeAllObjects();
    }
    vlReleaseNull(_widgetChildren);
    vlReleaseNull(_layoutParameterDictionary);
    if (_nodes) {
        _nodes->removeAllObjects();
    }
    vlReleaseNull(_nodes);
    vlReleaseNull(_scriptObjectDict);
}

Widget* Widget::create()
{
    auto* widget = new Widget();
    return vlAutoreleasedIfInit(widget, widget->init());
}

bool Widget::init()
{
    if (!VLNodeRGBA::init()) {
        return false;
    }
    vlSetRetained(_widgetChildren, VLArray::create());
    vlSetRetained(_layoutParameterDictionary, VLDictionary::create());
    vlSetRetained(_nodes, VLArray::create());
    initRenderer();
    setBright(true);
    ignoreContentAdaptWithSize(true);
    setAnchorPoint(VLPoint(0.5f, 0.5f));
    return true;
}

// ---- states ----

void Widget::setEnabled(bool enabled)
{
    _enabled = enabled;
    for (VLObject* child : *_widgetChildren) {
        static_cast<Widget*>(child)->setEnabled(enabled);
    }
}

void Widget::setTouchEnabled(bool enabled)
{
    _touchEnabled = enabled;
}

void Widget::setBrightStyle(BrightStyle style)
{
    if (_brightStyle == style) {
        return;
    }
    _brightStyle = style;
    if (style == BRIGHT_NORMAL) {
        onPressStateChangedToNormal();
    } else if (style == BRIGHT_HIGHLIGHT) {
        onPressStateChangedToPressed();
    }
}

void Widget::setBright(bool bright)
{
    _bright = bright;
    if (bright) {
        // Reset first, so that the normal look is applied every time.
        _brightStyle = BRIGHT_NONE;
        setBrightStyle(BRIGHT_NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setFocused(bool focused)
{
    if (focused == _focus) {
        return;
    }
    _focus = focused;
    if (_bright) {
        setBrightStyle(focused ? BRIGHT_HIGHLIGHT : BRIGHT_NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

// ---- children ----

void Widget::addChild(VLNode* child)
{
    addChild(child, child->getZOrder(), child->getTag());
}

void Widget::addChild(VLNode* child, int zOrder)
{
    addChild(child, zOrder, child->getTag());
}

void Widget::addChild(VLNode* child, int zOrder, int tag)
{
    // The widget children are walked as widgets: a plain node goes with the nodes.
    if (!dynamic_cast<Widget*>(child)) {
        VLLog("Widget %s: a plain node is added as a node, not as a widget child", _name.c_str());
        addNode(child, zOrder, tag);
        return;
    }
    VLNodeRGBA::addChild(child, zOrder, tag);
    _widgetChildren->addObject(child);
}

VLNode* Widget::getChildByTag(int tag)
{
    return findByTag(_widgetChildren, tag);
}

VLArray* Widget::getChildren()
{
    return _widgetChildren;
}

unsigned int Widget::getChildrenCount() const
{
    return _widgetChildren ? _widgetChildren->count() : 0;
}

Widget* Widget::getChildByName(const char* name)
{
    VL_RETURN_NULL_IF(!name, "no name");
    for (VLObject* object : *_widgetChildren) {
        auto* child = static_cast<Widget*>(object);
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

void Widget::removeChild(VLNode* child)
{
    removeChild(child, true);
}

void Widget::removeChild(VLNode* child, bool cleanup)
{
    if (!child) {
        return;
    }
    child->retain();
    VLNodeRGBA::removeChild(child, cleanup);
    _widgetChildren->removeObject(child);
    child->release();
}

void Widget::removeChildByTag(int tag, bool cleanup)
{
    if (VLNode* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Widget::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Widget::removeAllChildrenWithCleanup(bool cleanup)
{
    // A copy: removing edits the list being walked.
    VLArray* widgets = VLArray::createWithArray(_widgetChildren);
    for (VLObject* child : *widgets) {
        VLNodeRGBA::removeChild(static_cast<VLNode*>(child), cleanup);
    }
    _widgetChildren->removeAllObjects();
}

void Widget::sortAllChildren()
{
    _reorderWidgetChildDirty = reorderChildDirty;
    VLNodeRGBA::sortAllChildren();
    if (_reorderWidgetChildDirty) {
        sortByDrawOrder(_widgetChildren);
        _reorderWidgetChildDirty = false;
    }
}

void Widget::addNode(VLNode* node)
{
    addNode(node, node->getZOrder(), node->getTag());
}

void Widget::addNode(VLNode* node, int zOrder)
{
    addNode(node, zOrder, node->getTag());
}

void Widget::addNode(VLNode* node, int zOrder, int tag)
{
    VLNodeRGBA::addChild(node, zOrder, tag);
    _nodes->addObject(node);
}

VLNode* Widget::getNodeByTag(int tag)
{
    return findByTag(_nodes, tag);
}

VLArray* Widget::getNodes()
{
    return _nodes;
}

void Widget::removeNode(VLNode* node)
{
    if (!node) {
        return;
    }
    node->retain();
    VLNodeRGBA::removeChild(node, true);
    _nodes->removeObject(node);
    node->release();
}

void Widget::removeNodeByTag(int tag)
{
    if (VLNode* node = getNodeByTag(tag)) {
        removeNode(node);
    }
}

void Widget::removeAllNodes()
{
    VLArray* nodes = VLArray::createWithArray(_nodes);
    for (VLObject* node : *nodes) {
        VLNodeRGBA::removeChild(static_cast<VLNode*>(node), true);
    }
    _nodes->removeAllObjects();
}

Widget* Widget::getWidgetParent()
{
    return dynamic_cast<Widget*>(getParent());
}

// ---- size and position ----

VLSize Widget::parentSize()
{
    if (Widget* widgetParent = getWidgetParent()) {
        return widgetParent->getLayoutSize();
    }
    return getParent() ? getParent()->getContentSize() : VLSizeZero;
}

const VLSize& Widget::getContentSize() const
{
    return _size;
}

void Widget::setSize(const VLSize& size)
{
    _customSize = size;
    _size = _ignoreSize ? getContentSize() : size;
    if (isRunning()) {
        const VLSize parent = parentSize();
        _sizePercent = VLPoint(ratio(_customSize.width, parent.width), ratio(_customSize.height, parent.height));
    }
    onSizeChanged();
}

void Widget::setSizePercent(const VLPoint& percent)
{
    _sizePercent = percent;
    VLSize candidate = _customSize;
    if (isRunning()) {
        const VLSize parent = parentSize();
        candidate = VLSize(parent.width * percent.x, parent.height * percent.y);
    }
    _size = _ignoreSize ? getContentSize() : candidate;
    _customSize = candidate;
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    if (_ignoreSize == ignore) {
        return;
    }
    _ignoreSize = ignore;
    _size = ignore ? getContentSize() : _customSize;
    onSizeChanged();
}

void Widget::onSizeChanged()
{
    for (VLObject* child : *_widgetChildren) {
        static_cast<Widget*>(child)->updateSizeAndPosition();
    }
}

void Widget::setPosition(const VLPoint& position)
{
    if (isRunning() && getWidgetParent()) {
        _positionPercent = percentOf(position, parentSize());
    }
    VLNodeRGBA::setPosition(position);
}

void Widget::setPositionPercent(const VLPoint& percent)
{
    _positionPercent = percent;
    if (isRunning() && getWidgetParent()) {
        const VLSize parent = parentSize();
        setPosition(VLPoint(parent.width * percent.x, parent.height * percent.y));
    }
}

void Widget::updateSizeAndPosition()
{
    updateSizeAndPosition(parentSize());
}

void Widget::updateSizeAndPosition(const VLSize& parentSize)
{
    if (_sizeType == SIZE_PERCENT) {
        const VLSize candidate(parentSize.width * _sizePercent.x, parentSize.height * _sizePercent.y);
        _size = _ignoreSize ? getContentSize() : candidate;
        _customSize = candidate;
    } else {
        _size = _ignoreSize ? getContentSize() : _customSize;
        _sizePercent =
            VLPoint(ratio(_customSize.width, parentSize.width), ratio(_customSize.height, parentSize.height));
    }
    onSizeChanged();

    VLPoint position = getPosition();
    if (_positionType == POSITION_PERCENT) {
        position = VLPoint(parentSize.width * _positionPercent.x, parentSize.height * _positionPercent.y);
    } else {
        _positionPercent = percentOf(position, parentSize);
    }
    setPosition(position);
}

float Widget::getLeftInParent()
{
    return getPosition().x - getAnchorPoint().x * _size.width;
}

float Widget::getBottomInParent()
{
    return getPosition().y - getAnchorPoint().y * _size.height;
}

float Widget::getRightInParent()
{
    return getLeftInParent() + _size.width;
}

float Widget::getTopInParent()
{
    return getBottomInParent() + _size.height;
}

VLPoint Widget::getWorldPosition()
{
    return convertToWorldSpace(VLPointZero);
}

// ---- touch ----

void Widget::addTouchEventListener(VLObject* target, SEL_TouchEvent selector)
{
    _touchEventListener = target;
    _touchEventSelector = selector;
}

void Widget::sendTouchEvent(TouchEventType type)
{
    vlSendKeepingAlive(_touchEventListener, _touchEventSelector, this, type);
}

bool Widget::hitTest(const VLPoint& point)
{
    const VLPoint local = convertToNodeSpace(point);
    const float left = -_size.width * getAnchorPoint().x;
    const float bottom = -_size.height * getAnchorPoint().y;
    return local.x >= left && local.x <= left + _size.width && local.y >= bottom && local.y <= bottom + _size.height;
}

bool Widget::clippingParentAreaContainPoint(const VLPoint& point)
{
    _affectByClipping = false;
    Layout* clippingParent = nullptr;
    for (Widget* parent = getWidgetParent(); parent; parent = parent->getWidgetParent()) {
        auto* layout = dynamic_cast<Layout*>(parent);
        if (layout && layout->isClippingEnabled()) {
            clippingParent = layout;
            _affectByClipping = true;
            break;
        }
    }
    if (!clippingParent) {
        return true;
    }
    return clippingParent->hitTest(point) && clippingParent->clippingParentAreaContainPoint(point);
}

bool Widget::onTouchBegan(VLTouch* touch, VLEvent*)
{
    _hitted = false;
    if (_enabled && _touchEnabled) {
        _touchStartPos = touch->getLocation();
        _hitted = hitTest(_touchStartPos) && clippingParentAreaContainPoint(_touchStartPos);
    }
    if (!_hitted) {
        return false;
    }
    setFocused(true);
    if (getWidgetParent()) {
        handUp(0, this, _touchStartPos);
        sendTouchEvent(TOUCH_EVENT_BEGAN);
    }
    return true;
}

void Widget::onTouchMoved(VLTouch* touch, VLEvent*)
{
    if (!_enabled || !_touchEnabled) {
        return;
    }
    _touchMovePos = touch->getLocation();
    setFocused(hitTest(_touchMovePos));
    if (getWidgetParent()) {
        handUp(1, this, _touchMovePos);
        sendTouchEvent(TOUCH_EVENT_MOVED);
    }
}

void Widget::onTouchEnded(VLTouch* touch, VLEvent*)
{
    if (!_enabled || !_touchEnabled) {
        return;
    }
    _touchEndPos = touch->getLocation();
    const bool focused = _focus;
    setFocused(false);
    if (getWidgetParent()) {
        handUp(2, this, _touchEndPos);
        sendTouchEvent(focused ? TOUCH_EVENT_ENDED : TOUCH_EVENT_CANCELED);
    }
}

void Widget::onTouchCancelled(VLTouch* touch, VLEvent*)
{
    if (!_enabled || !_touchEnabled) {
        return;
    }
    _touchEndPos = touch->getLocation();
    setFocused(false);
    // Up the tree as an end is, so that a scroll view lets go of a drag begun on this child.
    handUp(3, this, _touchEndPos);
    sendTouchEvent(TOUCH_EVENT_CANCELED);
}

void Widget::checkChildInfo(int handleState, Widget* sender, const VLPoint& touchPoint)
{
    handUp(handleState, sender, touchPoint);
}

void Widget::handUp(int handleState, Widget* sender, const VLPoint& touchPoint)
{
    if (Widget* parent = getWidgetParent()) {
        VLKeepAlive alive(this, parent);
        parent->checkChildInfo(handleState, sender, touchPoint);
    }
}

// ---- layout parameters ----

void Widget::setLayoutParameter(LayoutParameter* parameter)
{
    if (!parameter) {
        return;
    }
    _layoutParameterDictionary->setObject(parameter, static_cast<intptr_t>(parameter->getLayoutType()));
}

LayoutParameter* Widget::getLayoutParameter(LayoutParameterType type)
{
    return static_cast<LayoutParameter*>(_layoutParameterDictionary->objectForKey(static_cast<intptr_t>(type)));
}

LinearLayoutParameter* Widget::getLinearLayoutParameter()
{
    return dynamic_cast<LinearLayoutParameter*>(getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
}

RelativeLayoutParameter* Widget::getRelativeLayoutParameter()
{
    return dynamic_cast<RelativeLayoutParameter*>(getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
}

// ---- looks ----

void Widget::setFlipX(bool flipX)
{
    _flippedX = flipX;
    updateFlippedX();
}

void Widget::setFlipY(bool flipY)
{
    _flippedY = flipY;
    updateFlippedY();
}

void Widget::setOpacity(uint8_t opacity)
{
    _opacity = opacity;
    updateTextureOpacity();
}

void Widget::setColor(const vlColor3B& color)
{
    _color = color;
    updateTextureColor();
}

void Widget::updateColorToRenderer(VLNode* renderer)
{
    if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(renderer)) {
        rgba->setColor(_color);
    }
}

void Widget::updateOpacityToRenderer(VLNode* renderer)
{
    if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(renderer)) {
        rgba->setOpacity(_opacity);
    }
}

void Widget::updateRGBAToRenderer(VLNode* renderer)
{
    updateColorToRenderer(renderer);
    updateOpacityToRenderer(renderer);
}

void Widget::updateAnchorPoint()
{
    const VLPoint anchor = getAnchorPoint();
    setAnchorPoint(anchor);
}

void Widget::setScriptObjectDict(VLDictionary* dict)
{
    vlSetRetained(_scriptObjectDict, dict);
}

// ---- stage ----

void Widget::onEnter()
{
    updateSizeAndPosition();
    VLNodeRGBA::onEnter();
}

void Widget::onExit()
{
    unscheduleUpdate();
    VLNodeRGBA::onExit();
}

void Widget::visit()
{
    if (_enabled) {
        VLNodeRGBA::visit();
    }
}

// ---- clone ----

Widget* Widget::createCloneInstance()
{
    return Widget::create();
}

Widget* Widget::clone()
{
    Widget* copy = createCloneInstance();
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

void Widget::copyClonedWidgetChildren(Widget* model)
{
    for (VLObject* child : *model->getChildren()) {
        addChild(static_cast<Widget*>(child)->clone());
    }
}

void Widget::copyProperties(Widget* model)
{
    setEnabled(model->isEnabled());
    setVisible(model->isVisible());
    setBright(model->isBright());
    setTouchEnabled(model->isTouchEnabled());
    setZOrder(model->getZOrder());
    setTag(model->getTag());
    setName(model->getName());
    setActionTag(model->getActionTag());
    _ignoreSize = model->_ignoreSize;
    _size = model->_size;
    _customSize = model->_customSize;
    copySpecialProperties(model);
    _sizeType = model->_sizeType;
    _sizePercent = model->_sizePercent;
    _positionType = model->_positionType;
    _positionPercent = model->_positionPercent;
    setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setRotationX(model->getRotationX());
    setRotationY(model->getRotationY());
    setFlipX(model->isFlipX());
    setFlipY(model->isFlipY());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    for (LayoutParameterType type : {LAYOUT_PARAMETER_NONE, LAYOUT_PARAMETER_LINEAR, LAYOUT_PARAMETER_RELATIVE}) {
        if (LayoutParameter* parameter = model->getLayoutParameter(type)) {
            setLayoutParameter(parameter->clone());
        }
    }
    onSizeChanged();
}

}  // namespace vela::ui
