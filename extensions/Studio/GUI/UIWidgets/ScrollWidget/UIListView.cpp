#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"

#include "cocoa/VLArray.h"
#include "platform/VLCommon.h"

#include <algorithm>
#include <cmath>

namespace vela::ui {

namespace {
// A press that moves further than this on either axis is a drag, not a tap.
constexpr float kClickMoveLimit = 5;
}  // namespace

extension::ObjectFactory::TInfo ListView::Type("ListView", &ListView::createInstance);

ListView::~ListView()
{
    _listViewEventListener = nullptr;
    _listViewEventSelector = nullptr;
    _clickEventListener = nullptr;
    _clickEventSelector = nullptr;
    if (_items) {
        _items->removeAllObjects();
    }
    vlReleaseNull(_items);
    vlReleaseNull(_model);
}

ListView* ListView::create()
{
    auto* list = new ListView();
    return vlAutoreleasedIfInit(list, list->init());
}

VLObject* ListView::createInstance()
{
    return create();
}

Widget* ListView::createCloneInstance()
{
    return create();
}

bool ListView::init()
{
    if (!ScrollView::init()) {
        return false;
    }
    vlSetRetained(_items, VLArray::create());
    setLayoutType(LAYOUT_LINEAR_VERTICAL);
    return true;
}

// ---- items ----

void ListView::setItemModel(Widget* model)
{
    if (model) {
        vlSetRetained(_model, model);
    }
}

void ListView::pushBackDefaultItem()
{
    if (_model) {
        insertItem(_model->clone(), static_cast<int>(_items->count()));
    }
}

void ListView::insertDefaultItem(int index)
{
    if (_model) {
        insertItem(_model->clone(), index);
    }
}

void ListView::pushBackCustomItem(Widget* item)
{
    insertItem(item, static_cast<int>(_items->count()));
}

void ListView::insertCustomItem(Widget* item, int index)
{
    insertItem(item, index);
}

void ListView::insertItem(Widget* item, int index)
{
    VL_RETURN_IF(!item, , "no item to insert");
    const int count = static_cast<int>(_items->count());
    if (index < 0 || index > count) {
        VLLog("ListView: insert index %d is outside 0..%d and is clamped to it", index, count);
        index = std::clamp(index, 0, count);
    }
    _items->insertObject(item, static_cast<unsigned int>(index));
    remedyLayoutParameter(item);
    addChild(item);
    _refreshViewDirty = true;
}

void ListView::removeItem(int index)
{
    Widget* item = getItem(static_cast<unsigned int>(index));
    if (!item) {
        return;
    }
    removeChild(item);
}

void ListView::removeLastItem()
{
    removeItem(static_cast<int>(_items->count()) - 1);
}

void ListView::removeAllItems()
{
    removeAllChildren();
}

void ListView::removeChild(VLNode* child)
{
    removeChild(child, true);
}

void ListView::removeChild(VLNode* child, bool cleanup)
{
    // The container still holds the item while it leaves the list.
    if (child && _items->containsObject(child)) {
        _items->removeObject(child);
        _refreshViewDirty = true;
    }
    ScrollView::removeChild(child, cleanup);
}

void ListView::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void ListView::removeAllChildrenWithCleanup(bool cleanup)
{
    _items->removeAllObjects();
    _refreshViewDirty = true;
    ScrollView::removeAllChildrenWithCleanup(cleanup);
}

Widget* ListView::getItem(unsigned int index)
{
    if (static_cast<int>(index) < 0 || index >= _items->count()) {
        return nullptr;
    }
    return static_cast<Widget*>(_items->objectAtIndex(index));
}

unsigned int ListView::getIndex(Widget* item) const
{
    return item ? _items->indexOfObject(item) : kVLInvalidIndex;
}

// ---- arrangement ----

void ListView::setGravity(ListViewGravity gravity)
{
    VL_RETURN_IF(gravity < LISTVIEW_GRAVITY_LEFT || gravity > LISTVIEW_GRAVITY_CENTER_VERTICAL, , "no gravity %d",
                 static_cast<int>(gravity));
    if (_gravity != gravity) {
        _gravity = gravity;
        _refreshViewDirty = true;
    }
}

void ListView::setItemsMargin(float margin)
{
    if (_itemsMargin != margin) {
        _itemsMargin = margin;
        _refreshViewDirty = true;
    }
}

void ListView::setDirection(SCROLLVIEW_DIR dir)
{
    switch (dir) {
    case SCROLLVIEW_DIR_BOTH:
        return;
    case SCROLLVIEW_DIR_HORIZONTAL:
        setLayoutType(LAYOUT_LINEAR_HORIZONTAL);
        break;
    case SCROLLVIEW_DIR_VERTICAL:
        setLayoutType(LAYOUT_LINEAR_VERTICAL);
        break;
    default:
        break;
    }
    ScrollView::setDirection(dir);
}

void ListView::remedyLayoutParameter(Widget* item)
{
    if (!item || (_direction != SCROLLVIEW_DIR_VERTICAL && _direction != SCROLLVIEW_DIR_HORIZONTAL)) {
        return;
    }
    const bool vertical = _direction == SCROLLVIEW_DIR_VERTICAL;
    LinearLayoutParameter* parameter = item->getLinearLayoutParameter();
    if (!parameter) {
        parameter = LinearLayoutParameter::create();
        item->setLayoutParameter(parameter);
    }
    // Only the gravities across the list's direction apply.
    static const LinearGravity across[] = {LINEAR_GRAVITY_LEFT, LINEAR_GRAVITY_RIGHT,  LINEAR_GRAVITY_CENTER_HORIZONTAL,
                                           LINEAR_GRAVITY_TOP,  LINEAR_GRAVITY_BOTTOM, LINEAR_GRAVITY_CENTER_VERTICAL};
    const bool horizontalGravity = _gravity <= LISTVIEW_GRAVITY_CENTER_HORIZONTAL;
    if (horizontalGravity == vertical) {
        parameter->setGravity(across[_gravity]);
    }
    if (getIndex(item) == 0) {
        parameter->setMargin(MarginZero);
    } else if (vertical) {
        parameter->setMargin(Margin(0, _itemsMargin, 0, 0));
    } else {
        parameter->setMargin(Margin(_itemsMargin, 0, 0, 0));
    }
}

void ListView::refreshView()
{
    const unsigned int count = _items->count();
    for (unsigned int i = 0; i < count; ++i) {
        auto* item = static_cast<Widget*>(_items->objectAtIndex(i));
        item->setZOrder(static_cast<int>(i));
        remedyLayoutParameter(item);
    }
    updateInnerContainerSize();
}

void ListView::updateInnerContainerSize()
{
    if (_direction != SCROLLVIEW_DIR_VERTICAL && _direction != SCROLLVIEW_DIR_HORIZONTAL) {
        return;
    }
    const bool vertical = _direction == SCROLLVIEW_DIR_VERTICAL;
    const unsigned int count = _items->count();
    float length = (static_cast<float>(count) - 1) * _itemsMargin;
    for (VLObject* object : *_items) {
        const VLSize& size = static_cast<Widget*>(object)->getSize();
        length += vertical ? size.height : size.width;
    }
    setInnerContainerSize(vertical ? VLSize(_size.width, length) : VLSize(length, _size.height));
}

void ListView::sortAllChildren()
{
    ScrollView::sortAllChildren();
    if (_refreshViewDirty) {
        refreshView();
        _refreshViewDirty = false;
    }
}

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    _refreshViewDirty = true;
}

// ---- events ----

void ListView::addEventListenerListView(VLObject* target, SEL_ListViewEvent selector)
{
    _listViewEventListener = target;
    _listViewEventSelector = selector;
}

void ListView::addClickEventListenerListView(VLObject* target, SEL_ListViewEvent selector)
{
    _clickEventListener = target;
    _clickEventSelector = selector;
}

void ListView::selectedItemEvent(int state)
{
    vlSendKeepingAlive(_listViewEventListener, _listViewEventSelector, this,
                       state == 0 ? LISTVIEW_ONSELECTEDITEM_START : LISTVIEW_ONSELECTEDITEM_END);
}

void ListView::clickItemEvent()
{
    vlSendKeepingAlive(_clickEventListener, _clickEventSelector, this, LISTVIEW_ONSELECTEDITEM_END);
}

void ListView::interceptTouchEvent(int handleState, Widget* sender, const VLPoint& touchPoint)
{
    ScrollView::interceptTouchEvent(handleState, sender, touchPoint);
    if (handleState == 0) {
        _itemPressed = true;
        _itemMoved = false;
        _pressPoint = touchPoint;
    } else if (handleState == 1 && _itemPressed) {
        if (std::fabs(_pressPoint.x - touchPoint.x) > kClickMoveLimit ||
            std::fabs(_pressPoint.y - touchPoint.y) > kClickMoveLimit) {
            _itemMoved = true;
        }
    }
    if (handleState != 1) {
        // The item is the sender's ancestor (or the sender) that sits in the container.
        for (Widget* widget = sender; widget; widget = widget->getWidgetParent()) {
            if (widget->getParent() == _innerContainer) {
                _curSelectedIndex = static_cast<int>(getIndex(widget));
                break;
            }
        }
        selectedItemEvent(handleState);
        if (handleState == 2 && !_itemMoved) {
            clickItemEvent();
        }
    }
    if (handleState == 2) {
        _itemPressed = false;
        _itemMoved = false;
    }
}

// ---- clone ----

void ListView::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<ListView*>(widget);
    if (!model) {
        return;
    }
    ScrollView::copySpecialProperties(widget);
    setItemModel(model->_model);
    setItemsMargin(model->_itemsMargin);
    setGravity(model->_gravity);
}

void ListView::copyClonedWidgetChildren(Widget* model)
{
    auto* list = dynamic_cast<ListView*>(model);
    if (!list) {
        return;
    }
    for (VLObject* item : *list->getItems()) {
        pushBackCustomItem(static_cast<Widget*>(item)->clone());
    }
}

}  // namespace vela::ui
