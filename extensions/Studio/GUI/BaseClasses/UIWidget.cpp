/*
 * Implements the base of the UI elements: a node that keeps its widget children and its plain
 * nodes in separate lists, besides the base class's own child list. Size and position exist both
 * as absolute values and as fractions of the parent; a size change runs down the widget tree
 * through onSizeChanged and updateSizeAndPosition. Touches run the other way: the touched widget
 * sets its focus and look, hands the event up through handUp and checkChildInfo, then tells its
 * listener. Fractions are measured against the parent while the widget is running, and onEnter
 * catches up on what was set earlier.
 */
#include "Studio/GUI/BaseClasses/UIWidget.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "platform/VLCommon.h"
#include "touch_dispatcher/VLTouch.h"

namespace vela::ui {

namespace {
// A parent without extent gives 0 instead of a division by zero; 50 in 200 gives 0.25.
float ratio(float value, float whole)
{
    return whole > 0 ? value / whole : 0;
}

// A position as a fraction of the parent's size; zero in a parent without area.
VLPoint percentOf(const VLPoint& position, const VLSize& parent)
{
    // One side without extent zeroes both coordinates. The point (30, 40) in a parent of 120 by 80
    // gives (0.25, 0.5).
    return parent.width > 0 && parent.height > 0 ? VLPoint(position.x / parent.width, position.y / parent.height)
                                                 : VLPointZero;
}

// Returns the first match in list order when several nodes share a tag.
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
    // Cleared, not released: addTouchEventListener takes no reference.
    touchEventListener = nullptr;
    touchEventSelector = nullptr;
    if (widgetChildren) {
        widgetChildren->removeAllObjects();
    }
    vlReleaseNull(widgetChildren);
    vlReleaseNull(layoutParameterDictionary);
    if (nodes) {
        nodes->removeAllObjects();
    }
    vlReleaseNull(nodes);
    vlReleaseNull(scriptObjectDict);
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
    // The containers must exist before the setters below run: ignoreContentAdaptWithSize reaches
    // onSizeChanged, which walks widgetChildren.
    vlSetRetained(widgetChildren, VLArray::create());
    vlSetRetained(layoutParameterDictionary, VLDictionary::create());
    vlSetRetained(nodes, VLArray::create());
    initRenderer();
    setBright(true);
    ignoreContentAdaptWithSize(true);
    setAnchorPoint(VLPoint(0.5f, 0.5f));
    return true;
}

// ---- states ----

void Widget::setEnabled(bool newEnabled)
{
    // The value is pushed down the whole widget subtree and overwrites what the children had.
    // Disabling and enabling a parent therefore leaves a child enabled that was disabled on its
    // own before.
    enabled = newEnabled;
    for (VLObject* child : *widgetChildren) {
        static_cast<Widget*>(child)->setEnabled(newEnabled);
    }
}

void Widget::setTouchEnabled(bool enabled)
{
    touchEnabled = enabled;
}

void Widget::setBrightStyle(BrightStyle style)
{
    // The hooks run on a change of style only; BRIGHT_NONE is stored without calling one.
    if (brightStyle == style) {
        return;
    }
    brightStyle = style;
    if (style == BRIGHT_NORMAL) {
        onPressStateChangedToNormal();
    } else if (style == BRIGHT_HIGHLIGHT) {
        onPressStateChangedToPressed();
    }
}

void Widget::setBright(bool newBright)
{
    bright = newBright;
    if (newBright) {
        // Reset first, so that the normal look is applied every time.
        brightStyle = BRIGHT_NONE;
        setBrightStyle(BRIGHT_NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setFocused(bool focused)
{
    if (focused == focus) {
        return;
    }
    focus = focused;
    // A widget that is not bright still records its focus but keeps the disabled look.
    if (bright) {
        setBrightStyle(focused ? BRIGHT_HIGHLIGHT : BRIGHT_NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

// ---- children ----

void Widget::addChild(VLNode* child)
{
    // The child is asked for its own order and tag, so it must not be null.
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
        VLLog("Widget %s: a plain node is added as a node, not as a widget child", name.c_str());
        addNode(child, zOrder, tag);
        return;
    }
    // A widget child stands in two lists, the base class's and widgetChildren; the removal methods
    // have to keep both in step.
    VLNodeRGBA::addChild(child, zOrder, tag);
    widgetChildren->addObject(child);
}

VLNode* Widget::getChildByTag(int tag)
{
    // Plain nodes are not searched; getNodeByTag finds those.
    return findByTag(widgetChildren, tag);
}

VLArray* Widget::getChildren()
{
    return widgetChildren;
}

unsigned int Widget::getChildrenCount() const
{
    return widgetChildren ? widgetChildren->count() : 0;
}

Widget* Widget::getChildByName(const char* childName)
{
    VL_RETURN_NULL_IF(!childName, "no name");
    // Looks at direct children only and returns the first one with the name.
    for (VLObject* object : *widgetChildren) {
        auto* child = static_cast<Widget*>(object);
        if (child->name == childName) {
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
    // A plain node leaves the nodes too: removeFromParent reaches it here.
    child->retain();
    VLNodeRGBA::removeChild(child, cleanup);
    widgetChildren->removeObject(child);
    nodes->removeObject(child);
    // The extra reference is dropped last, so the child stays valid while the lists above let go
    // of it.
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

// Removes the widget children; plain nodes stay until removeAllNodes.
void Widget::removeAllChildrenWithCleanup(bool cleanup)
{
    // A copy: removing edits the list being walked.
    VLArray* widgets = VLArray::createWithArray(widgetChildren);
    for (VLObject* child : *widgets) {
        VLNodeRGBA::removeChild(static_cast<VLNode*>(child), cleanup);
    }
    widgetChildren->removeAllObjects();
}

void Widget::sortAllChildren()
{
    // Noted before the base class sorts, so that widgetChildren is sorted for the same change
    // whatever the base does with its flag.
    reorderWidgetChildDirty = reorderChildDirty;
    VLNodeRGBA::sortAllChildren();
    if (reorderWidgetChildDirty) {
        sortByDrawOrder(widgetChildren);
        reorderWidgetChildDirty = false;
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

// A node added here is a child for the base class but stays out of widgetChildren: size updates do
// not reach it, getChildren does not list it, and copyClonedWidgetChildren does not copy it.
void Widget::addNode(VLNode* node, int zOrder, int tag)
{
    VLNodeRGBA::addChild(node, zOrder, tag);
    nodes->addObject(node);
}

VLNode* Widget::getNodeByTag(int tag)
{
    return findByTag(nodes, tag);
}

VLArray* Widget::getNodes()
{
    return nodes;
}

void Widget::removeNode(VLNode* node)
{
    if (!node) {
        return;
    }
    node->retain();
    VLNodeRGBA::removeChild(node, true);
    nodes->removeObject(node);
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
    VLArray* nodesCopy = VLArray::createWithArray(nodes);
    for (VLObject* node : *nodesCopy) {
        // Calls the base class directly, which does not know `nodes`; that list is emptied after
        // the loop.
        VLNodeRGBA::removeChild(static_cast<VLNode*>(node), true);
    }
    nodes->removeAllObjects();
}

Widget* Widget::getWidgetParent()
{
    // Null without a parent and also under a plain node, so such a widget acts as the root of its
    // widget tree.
    return dynamic_cast<Widget*>(getParent());
}

// ---- size and position ----

VLSize Widget::parentSize()
{
    // A widget parent answers with its layout size, another node with its content size; without a
    // parent the size is zero.
    if (Widget* widgetParent = getWidgetParent()) {
        return widgetParent->getLayoutSize();
    }
    return getParent() ? getParent()->getContentSize() : VLSizeZero;
}

const VLSize& Widget::getContentSize() const
{
    // The answer is the present size itself, so with ignoreSize on, this implementation leaves the
    // size unchanged.
    return size;
}

void Widget::setSize(const VLSize& newSize)
{
    // The wish is kept even while ignoreSize overrides it; ignoreContentAdaptWithSize(false) puts
    // it into force later.
    customSize = newSize;
    size = ignoreSize ? getContentSize() : newSize;
    if (isRunning()) {
        const VLSize parent = parentSize();
        // For example, 100 by 50 in a parent of 400 by 200 gives (0.25, 0.25).
        sizePercent = VLPoint(ratio(customSize.width, parent.width), ratio(customSize.height, parent.height));
    }
    onSizeChanged();
}

void Widget::setSizePercent(const VLPoint& percent)
{
    sizePercent = percent;
    // Off stage the earlier custom size stays, and updateSizeAndPosition applies the fraction
    // later if the size type is SIZE_PERCENT. On stage, (0.5, 0.25) of a parent of 400 by 200
    // gives 200 by 50.
    VLSize candidate = customSize;
    if (isRunning()) {
        const VLSize parent = parentSize();
        candidate = VLSize(parent.width * percent.x, parent.height * percent.y);
    }
    size = ignoreSize ? getContentSize() : candidate;
    customSize = candidate;
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    if (ignoreSize == ignore) {
        return;
    }
    ignoreSize = ignore;
    size = ignore ? getContentSize() : customSize;
    onSizeChanged();
}

void Widget::onSizeChanged()
{
    // Each child's update ends in its own onSizeChanged, so the change travels down through all
    // levels of widgets.
    for (VLObject* child : *widgetChildren) {
        static_cast<Widget*>(child)->updateSizeAndPosition();
    }
}

void Widget::setPosition(const VLPoint& position)
{
    if (isRunning() && getWidgetParent()) {
        // The fraction follows the position only while running under a widget parent; otherwise
        // the stored fraction is left as it was.
        positionPercent = percentOf(position, parentSize());
    }
    VLNodeRGBA::setPosition(position);
}

void Widget::setPositionPercent(const VLPoint& percent)
{
    positionPercent = percent;
    if (isRunning() && getWidgetParent()) {
        const VLSize parent = parentSize();
        // With (0.5, 0.5) in a parent of 400 by 200 the position becomes (200, 100), and
        // setPosition derives the fraction again from that point.
        setPosition(VLPoint(parent.width * percent.x, parent.height * percent.y));
    }
}

void Widget::updateSizeAndPosition()
{
    updateSizeAndPosition(parentSize());
}

void Widget::updateSizeAndPosition(const VLSize& parentSize)
{
    // The size type decides which value leads. When the parent widens from 400 to 800, a width
    // fraction of 0.25 turns 100 into 200; with an absolute size the width stays 100 and the
    // fraction becomes 0.125.
    if (sizeType == SIZE_PERCENT) {
        const VLSize candidate(parentSize.width * sizePercent.x, parentSize.height * sizePercent.y);
        size = ignoreSize ? getContentSize() : candidate;
        customSize = candidate;
    } else {
        size = ignoreSize ? getContentSize() : customSize;
        sizePercent = VLPoint(ratio(customSize.width, parentSize.width), ratio(customSize.height, parentSize.height));
    }
    // Runs after the new size is stored, because the children measure themselves against this
    // widget.
    onSizeChanged();

    VLPoint position = getPosition();
    if (positionType == POSITION_PERCENT) {
        position = VLPoint(parentSize.width * positionPercent.x, parentSize.height * positionPercent.y);
    } else {
        positionPercent = percentOf(position, parentSize);
    }
    setPosition(position);
}

float Widget::getLeftInParent()
{
    // At x 100 with anchor 0.5 and width 40, the left edge is 80 and the right edge 120. Scale is
    // not counted.
    return getPosition().x - getAnchorPoint().x * size.width;
}

float Widget::getBottomInParent()
{
    return getPosition().y - getAnchorPoint().y * size.height;
}

float Widget::getRightInParent()
{
    return getLeftInParent() + size.width;
}

float Widget::getTopInParent()
{
    return getBottomInParent() + size.height;
}

VLPoint Widget::getWorldPosition()
{
    return convertToWorldSpace(VLPointZero);
}

// ---- touch ----

void Widget::addTouchEventListener(VLObject* target, SEL_TouchEvent selector)
{
    // Stored without a reference, replacing the previous listener; the target must stay alive
    // while it is registered.
    touchEventListener = target;
    touchEventSelector = selector;
}

void Widget::sendTouchEvent(TouchEventType type)
{
    vlSendKeepingAlive(touchEventListener, touchEventSelector, this, type);
}

bool Widget::hitTest(const VLPoint& point)
{
    // Tested in the widget's own space, with the anchor as origin. A size of 100 by 40 and anchor
    // (0.5, 0.5) cover -50 to 50 and -20 to 20, edges included.
    const VLPoint local = convertToNodeSpace(point);
    const float left = -size.width * getAnchorPoint().x;
    const float bottom = -size.height * getAnchorPoint().y;
    return local.x >= left && local.x <= left + size.width && local.y >= bottom && local.y <= bottom + size.height;
}

bool Widget::clippingParentAreaContainPoint(const VLPoint& point)
{
    // Set anew on every call, so it tells whether the latest check found a clipping ancestor.
    affectByClipping = false;
    Layout* clippingParent = nullptr;
    for (Widget* parent = getWidgetParent(); parent; parent = parent->getWidgetParent()) {
        auto* layout = dynamic_cast<Layout*>(parent);
        if (layout && layout->isClippingEnabled()) {
            clippingParent = layout;
            affectByClipping = true;
            break;
        }
    }
    if (!clippingParent) {
        return true;
    }
    // The nearest clipping layout asks the next one above it in turn, so the point must lie inside
    // all of them. With none, the point counts as inside.
    return clippingParent->hitTest(point) && clippingParent->clippingParentAreaContainPoint(point);
}

bool Widget::onTouchBegan(VLTouch* touch, VLEvent*)
{
    // Cleared first, so a disabled widget does not keep the hit of an earlier touch.
    touchHit = false;
    if (enabled && touchEnabled) {
        touchStartPos = touch->getLocation();
        touchHit = hitTest(touchStartPos) && clippingParentAreaContainPoint(touchStartPos);
    }
    if (!touchHit) {
        return false;
    }
    setFocused(true);
    // A widget without a widget parent still claims the touch, but its listener is not told of the
    // beginning.
    if (getWidgetParent()) {
        handUp(0, this, touchStartPos);
        sendTouchEvent(TOUCH_EVENT_BEGAN);
    }
    return true;
}

void Widget::onTouchMoved(VLTouch* touch, VLEvent*)
{
    if (!enabled || !touchEnabled) {
        return;
    }
    touchMovePos = touch->getLocation();
    // The focus follows the finger: leaving the area drops it, and coming back restores it.
    setFocused(hitTest(touchMovePos));
    if (getWidgetParent()) {
        handUp(1, this, touchMovePos);
        sendTouchEvent(TOUCH_EVENT_MOVED);
    }
}

void Widget::onTouchEnded(VLTouch* touch, VLEvent*)
{
    if (!enabled || !touchEnabled) {
        return;
    }
    touchEndPos = touch->getLocation();
    // Read before the focus is cleared, since it decides the event. A finger dragged outside has
    // lost the focus in onTouchMoved, so lifting it there sends TOUCH_EVENT_CANCELED.
    const bool focused = focus;
    setFocused(false);
    if (getWidgetParent()) {
        handUp(2, this, touchEndPos);
        sendTouchEvent(focused ? TOUCH_EVENT_ENDED : TOUCH_EVENT_CANCELED);
    }
}

void Widget::onTouchCancelled(VLTouch* touch, VLEvent*)
{
    if (!enabled || !touchEnabled) {
        return;
    }
    touchEndPos = touch->getLocation();
    setFocused(false);
    // Up the tree as an end is, so that a scroll view lets go of a drag begun on this child.
    handUp(3, this, touchEndPos);
    // No test for a widget parent here: handUp makes its own, and the listener of a root widget is
    // told too.
    sendTouchEvent(TOUCH_EVENT_CANCELED);
}

void Widget::checkChildInfo(int handleState, Widget* sender, const VLPoint& touchPoint)
{
    // Passes the event on to the next widget parent, with the original sender unchanged.
    handUp(handleState, sender, touchPoint);
}

// handleState is 0 for a touch begun, 1 for moved, 2 for ended and 3 for cancelled.
void Widget::handUp(int handleState, Widget* sender, const VLPoint& touchPoint)
{
    if (Widget* parent = getWidgetParent()) {
        // The parent's handling may change the tree, so both widgets are held until it returns.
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
    // Keyed by type, so a widget holds at most one parameter of each type and a new one replaces
    // the old.
    layoutParameterDictionary->setObject(parameter, static_cast<intptr_t>(parameter->getLayoutType()));
}

LayoutParameter* Widget::getLayoutParameter(LayoutParameterType type)
{
    return static_cast<LayoutParameter*>(layoutParameterDictionary->objectForKey(static_cast<intptr_t>(type)));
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
    flippedX = flipX;
    updateFlippedX();
}

void Widget::setFlipY(bool flipY)
{
    flippedY = flipY;
    updateFlippedY();
}

void Widget::setOpacity(uint8_t newOpacity)
{
    opacity = newOpacity;
    updateTextureOpacity();
}

void Widget::setColor(const vlColor3B& newColor)
{
    color = newColor;
    updateTextureColor();
}

void Widget::updateColorToRenderer(VLNode* renderer)
{
    // A renderer without the colour protocol, or a null one, is skipped.
    if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(renderer)) {
        rgba->setColor(color);
    }
}

void Widget::updateOpacityToRenderer(VLNode* renderer)
{
    if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(renderer)) {
        rgba->setOpacity(opacity);
    }
}

void Widget::updateRGBAToRenderer(VLNode* renderer)
{
    updateColorToRenderer(renderer);
    updateOpacityToRenderer(renderer);
}

void Widget::updateAnchorPoint()
{
    // Sets the anchor to its present value, so that the setter's other work is done again.
    const VLPoint anchor = getAnchorPoint();
    setAnchorPoint(anchor);
}

void Widget::setScriptObjectDict(VLDictionary* dict)
{
    vlSetRetained(scriptObjectDict, dict);
}

// ---- stage ----

void Widget::onEnter()
{
    // Comes before the base class enters, because sizes and positions set off stage have not been
    // measured against the parent yet.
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
    // A disabled widget is not drawn, and neither is anything below it.
    if (enabled) {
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
    // Children come after the properties: setEnabled in copyProperties would otherwise overwrite
    // the enabled flag of each cloned child.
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
    // The fields are copied directly, since the setters would derive them again and update the
    // children at each step.
    ignoreSize = model->ignoreSize;
    size = model->size;
    customSize = model->customSize;
    copySpecialProperties(model);
    sizeType = model->sizeType;
    sizePercent = model->sizePercent;
    positionType = model->positionType;
    positionPercent = model->positionPercent;
    // The copy is not running yet, so this leaves the fraction copied above untouched.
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
            // The parameter is cloned, so a later change to the model's does not reach the copy.
            setLayoutParameter(parameter->clone());
        }
    }
    // Runs last, when size and fractions are all in place.
    onSizeChanged();
}

}  // namespace vela::ui
