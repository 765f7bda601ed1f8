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
    listViewEventListener = nullptr;
    listViewEventSelector = nullptr;
    clickEventListener = nullptr;
    clickEventSelector = nullptr;
    if (items) {
        items->removeAllObjects();
    }
    vlReleaseNull(items);
    vlReleaseNull(model);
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
    vlSetRetained(items, VLArray::create());
    setLayoutType(LAYOUT_LINEAR_VERTICAL);
    return true;
}

// ---- items ----

void ListView::setItemModel(Widget* newModel)
{
    if (newModel) {
        vlSetRetained(model, newModel);
    }
}

void ListView::pushBackDefaultItem()
{
    if (model) {
        insertItem(model->clone(), static_cast<int>(items->count()));
    }
}

void ListView::insertDefaultItem(int index)
{
    if (model) {
        insertItem(model->clone(), index);
    }
}

void ListView::pushBackCustomItem(Widget* item)
{
    insertItem(item, static_cast<int>(items->count()));
}

void ListView::insertCustomItem(Widget* item, int index)
{
    insertItem(item, index);
}

void ListView::insertItem(Widget* item, int index)
{
    VL_RETURN_IF(!item, , "no item to insert");
    const int count = static_cast<int>(items->count());
    if (index < 0 || index > count) {
        VLLog("ListView: insert index %d is outside 0..%d and is clamped to it", index, count);
        index = std::clamp(index, 0, count);
    }
    items->insertObject(item, static_cast<unsigned int>(index));
    remedyLayoutParameter(item);
    addChild(item);
    refreshViewDirty = true;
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
    removeItem(static_cast<int>(items->count()) - 1);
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
    if (child && items->containsObject(child)) {
        items->removeObject(child);
        refreshViewDirty = true;
    }
    ScrollView::removeChild(child, cleanup);
}

void ListView::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void ListView::removeAllChildrenWithCleanup(bool cleanup)
{
    items->removeAllObjects();
    refreshViewDirty = true;
    ScrollView::removeAllChildrenWithCleanup(cleanup);
}

Widget* ListView::getItem(unsigned int index)
{
    if (static_cast<int>(index) < 0 || index >= items->count()) {
        return nullptr;
    }
    return static_cast<Widget*>(items->objectAtIndex(index));
}

unsigned int ListView::getIndex(Widget* item) const
{
    return item ? items->indexOfObject(item) : kVLInvalidIndex;
}

// ---- arrangement ----

void ListView::setGravity(ListViewGravity newGravity)
{
    VL_RETURN_IF(newGravity < LISTVIEW_GRAVITY_LEFT || newGravity > LISTVIEW_GRAVITY_CENTER_VERTICAL, , "no gravity %d",
                 static_cast<int>(newGravity));
    if (gravity != newGravity) {
        gravity = newGravity;
        refreshViewDirty = true;
    }
}

void ListView::setItemsMargin(float margin)
{
    if (itemsMargin != margin) {
        itemsMargin = margin;
        refreshViewDirty = true;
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
    if (!item || (direction != SCROLLVIEW_DIR_VERTICAL && direction != SCROLLVIEW_DIR_HORIZONTAL)) {
        return;
    }
    const bool vertical = direction == SCROLLVIEW_DIR_VERTICAL;
    LinearLayoutParameter* parameter = item->getLinearLayoutParameter();
    if (!parameter) {
        parameter = LinearLayoutParameter::create();
        item->setLayoutParameter(parameter);
    }
    // Only the gravities across the list's direction apply.
    static const LinearGravity across[] = {LINEAR_GRAVITY_LEFT, LINEAR_GRAVITY_RIGHT,  LINEAR_GRAVITY_CENTER_HORIZONTAL,
                                           LINEAR_GRAVITY_TOP,  LINEAR_GRAVITY_BOTTOM, LINEAR_GRAVITY_CENTER_VERTICAL};
    const bool horizontalGravity = gravity <= LISTVIEW_GRAVITY_CENTER_HORIZONTAL;
    if (horizontalGravity == vertical) {
        parameter->setGravity(across[gravity]);
    }
    if (getIndex(item) == 0) {
        parameter->setMargin(MarginZero);
    } else if (vertical) {
        parameter->setMargin(Margin(0, itemsMargin, 0, 0));
    } else {
        parameter->setMargin(Margin(itemsMargin, 0, 0, 0));
    }
}

void ListView::refreshView()
{
    const unsigned int count = items->count();
    for (unsigned int i = 0; i < count; ++i) {
        auto* item = static_cast<Widget*>(items->objectAtIndex(i));
        item->setZOrder(static_cast<int>(i));
        remedyLayoutParameter(item);
    }
    updateInnerContainerSize();
}

void ListView::updateInnerContainerSize()
{
    if (direction != SCROLLVIEW_DIR_VERTICAL && direction != SCROLLVIEW_DIR_HORIZONTAL) {
        return;
    }
    const bool vertical = direction == SCROLLVIEW_DIR_VERTICAL;
    const unsigned int count = items->count();
    float length = (static_cast<float>(count) - 1) * itemsMargin;
    for (VLObject* object : *items) {
        const VLSize& itemSize = static_cast<Widget*>(object)->getSize();
        length += vertical ? itemSize.height : itemSize.width;
    }
    setInnerContainerSize(vertical ? VLSize(size.width, length) : VLSize(length, size.height));
}

void ListView::sortAllChildren()
{
    ScrollView::sortAllChildren();
    if (refreshViewDirty) {
        refreshView();
        refreshViewDirty = false;
    }
}

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    refreshViewDirty = true;
}

// ---- events ----

void ListView::addEventListenerListView(VLObject* target, SEL_ListViewEvent selector)
{
    listViewEventListener = target;
    listViewEventSelector = selector;
}

void ListView::addClickEventListenerListView(VLObject* target, SEL_ListViewEvent selector)
{
    clickEventListener = target;
    clickEventSelector = selector;
}

void ListView::selectedItemEvent(int state)
{
    vlSendKeepingAlive(listViewEventListener, listViewEventSelector, this,
                       state == 0 ? LISTVIEW_ONSELECTEDITEM_START : LISTVIEW_ONSELECTEDITEM_END);
}

void ListView::clickItemEvent()
{
    vlSendKeepingAlive(clickEventListener, clickEventSelector, this, LISTVIEW_ONSELECTEDITEM_END);
}

void ListView::interceptTouchEvent(int handleState, Widget* sender, const VLPoint& touchPoint)
{
    ScrollView::interceptTouchEvent(handleState, sender, touchPoint);
    if (handleState == 0) {
        itemPressed = true;
        itemMoved = false;
        pressPoint = touchPoint;
    } else if (handleState == 1 && itemPressed) {
        if (std::fabs(pressPoint.x - touchPoint.x) > kClickMoveLimit ||
            std::fabs(pressPoint.y - touchPoint.y) > kClickMoveLimit) {
            itemMoved = true;
        }
    }
    if (handleState != 1) {
        // The item is the sender's ancestor (or the sender) that sits in the container.
        for (Widget* widget = sender; widget; widget = widget->getWidgetParent()) {
            if (widget->getParent() == innerContainer) {
                curSelectedIndex = static_cast<int>(getIndex(widget));
                break;
            }
        }
        selectedItemEvent(handleState);
        if (handleState == 2 && !itemMoved) {
            clickItemEvent();
        }
    }
    if (handleState == 2) {
        itemPressed = false;
        itemMoved = false;
    }
}

// ---- clone ----

void ListView::copySpecialProperties(Widget* widget)
{
    auto* source = dynamic_cast<ListView*>(widget);
    if (!source) {
        return;
    }
    ScrollView::copySpecialProperties(widget);
    setItemModel(source->model);
    setItemsMargin(source->itemsMargin);
    setGravity(source->gravity);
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
