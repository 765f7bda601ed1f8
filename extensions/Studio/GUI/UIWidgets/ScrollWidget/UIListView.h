#pragma once

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"

namespace vela::ui {

enum ListViewGravity {
    LISTVIEW_GRAVITY_LEFT = 0,
    LISTVIEW_GRAVITY_RIGHT = 1,
    LISTVIEW_GRAVITY_CENTER_HORIZONTAL = 2,
    LISTVIEW_GRAVITY_TOP = 3,
    LISTVIEW_GRAVITY_BOTTOM = 4,
    LISTVIEW_GRAVITY_CENTER_VERTICAL = 5,
};

enum ListViewEventType {
    LISTVIEW_ONSELECTEDITEM_START = 0,
    LISTVIEW_ONSELECTEDITEM_END = 1,
};

using SEL_ListViewEvent = void (VLObject::*)(VLObject*, ListViewEventType);
#define listvieweventselector(_SELECTOR) static_cast<::vela::ui::SEL_ListViewEvent>(&_SELECTOR)

// A scroll view whose content is a list of items laid out one after the
// other, top to bottom or left to right, with a fixed gap between them.
// Each item gets a linear layout parameter carrying the list's gravity and
// the gap; the container is sized to the sum of the items. Changes are laid
// out once, at the next draw. Touches on items send the selection events
// (start on press, end on release) and a tap (released within 5 points of
// the press) the click event. Main thread only; the listener targets are
// not retained: their owners clear them or outlive the list.
class ListView : public ScrollView {
public:
    ListView() = default;
    ~ListView() override;

    static ListView* create();
    static VLObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    bool init() override;
    std::string getDescription() const override { return "ListView"; }

    // The item the default-item operations clone (retained; null is ignored).
    void setItemModel(Widget* model);
    void pushBackDefaultItem();
    // An index outside 0..item count is clamped to it.
    void insertDefaultItem(int index);
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, int index);
    void removeItem(int index);
    void removeLastItem();
    // Empties the list and removes every child of the container.
    void removeAllItems();
    // Null for an index outside the list.
    Widget* getItem(unsigned int index);
    VLArray* getItems() { return items; }
    // The all-bits-set value for an item not in the list.
    unsigned int getIndex(Widget* item) const;

    void setGravity(ListViewGravity gravity);
    void setItemsMargin(float margin);
    float getItemsMargin() const { return itemsMargin; }
    // Both directions are refused: the list runs one way.
    void setDirection(SCROLLVIEW_DIR dir) override;
    void requestRefreshView() { refreshViewDirty = true; }
    void refreshView();
    int getCurSelectedIndex() const { return curSelectedIndex; }

    void addEventListenerListView(VLObject* target, SEL_ListViewEvent selector);
    void addClickEventListenerListView(VLObject* target, SEL_ListViewEvent selector);

    // Children removed by the node calls leave the items too.
    void removeChild(VLNode* child) override;
    void removeChild(VLNode* child, bool cleanup) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void sortAllChildren() override;
    void interceptTouchEvent(int handleState, Widget* sender, const VLPoint& touchPoint) override;

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

private:
    void insertItem(Widget* item, int index);
    void remedyLayoutParameter(Widget* item);
    void updateInnerContainerSize();
    void selectedItemEvent(int state);
    void clickItemEvent();

    Widget* model = nullptr;
    ListViewGravity gravity = LISTVIEW_GRAVITY_CENTER_HORIZONTAL;
    float itemsMargin = 0;
    VLObject* listViewEventListener = nullptr;
    SEL_ListViewEvent listViewEventSelector = nullptr;
    int curSelectedIndex = 0;
    bool refreshViewDirty = true;
    VLArray* items = nullptr;
    bool itemPressed = false;
    bool itemMoved = false;
    VLPoint pressPoint;
    VLObject* clickEventListener = nullptr;
    SEL_ListViewEvent clickEventSelector = nullptr;
};

}  // namespace vela::ui
