#pragma once

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollInterface.h"

namespace vela::ui {

enum PageViewEventType { PAGEVIEW_EVENT_TURNING = 0 };
enum PVTouchDir { PAGEVIEW_TOUCHLEFT = 0, PAGEVIEW_TOUCHRIGHT = 1 };

using SEL_PageViewEvent = void (VLObject::*)(VLObject*, PageViewEventType);
#define pagevieweventselector(_SELECTOR) static_cast<::vela::ui::SEL_PageViewEvent>(&_SELECTOR)

// One page at a time out of a horizontal row of pages, each a layout the
// size of the view, page i at x = (i - current index) * view width. The row
// follows sideways drags; on release it turns to the next or previous page
// when the current one has been dragged by half the view width or more, and
// otherwise slides back, in 0.2 s, then sends the turning event. Drags that
// start on a widget inside a page are taken over once the finger has moved
// more than 5 points sideways. The current index always lies within the
// pages (0 without pages). Main thread only; it advances from update,
// scheduled while on stage. The listener target is not retained: its owner
// clears it or outlives the view.
class PageView : public Layout, public UIScrollInterface {
public:
    PageView() = default;
    ~PageView() override;

    static PageView* create();
    static VLObject* createInstance();
    static extension::ObjectFactory::TInfo Type;

    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    std::string getDescription() const override { return "PageView"; }

    // Adds the widget to the page at the index; past the last page, to a new last page when forceCreate is set.
    void addWidgetToPage(Widget* widget, int pageIndex, bool forceCreate);
    // Refuses null, a widget that is not a container and a page already in the view.
    void addPage(Layout* page);
    // An index past the end appends.
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    // Turns to the page in 0.2 s; an index outside the pages is ignored.
    void scrollToPage(int index);
    int getCurPageIndex() const { return curPageIdx; }
    VLArray* getPages() { return pages; }
    Layout* getPage(int index);
    void addEventListenerPageView(VLObject* target, SEL_PageViewEvent selector);

    // A removed page leaves the pages, and the index and end pages follow.
    void removeChild(VLNode* child) override;
    void removeChild(VLNode* child, bool cleanup) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // The pages sit in a row: no other arrangement.
    void setLayoutType(LayoutType) override {}
    LayoutType getLayoutType() const override { return LAYOUT_ABSOLUTE; }
    void doLayout() override { doLayoutDirty = false; }

    bool onTouchBegan(VLTouch* touch, VLEvent* event) override;
    void onTouchMoved(VLTouch* touch, VLEvent* event) override;
    void onTouchEnded(VLTouch* touch, VLEvent* event) override;
    void onTouchCancelled(VLTouch* touch, VLEvent* event) override;
    void checkChildInfo(int handleState, Widget* sender, const VLPoint& touchPoint) override;
    void handlePressLogic(const VLPoint& touchPoint) override;
    void handleMoveLogic(const VLPoint& touchPoint) override;
    void handleReleaseLogic(const VLPoint& touchPoint) override;
    void interceptTouchEvent(int handleState, Widget* sender, const VLPoint& touchPoint) override;
    // Moves the row, held so that neither end page leaves its side of the view; false when held.
    virtual bool scrollPages(float touchOffset);

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

private:
    Layout* createPage();
    float getPositionXByIndex(int index) const;
    void updateBoundaryPages();
    void updateChildrenSize();
    void updateChildrenPosition();
    void movePages(float offset);
    void pageTurningEvent();
    bool acceptsPage(Layout* page) const;

    int curPageIdx = 0;
    VLArray* pages = nullptr;
    PVTouchDir touchMoveDir = PAGEVIEW_TOUCHLEFT;
    float touchStartLocation = 0;
    VLPoint movePagePoint;
    Widget* leftChild = nullptr;
    Widget* rightChild = nullptr;
    float leftBoundary = 0;
    float rightBoundary = 0;
    bool isAutoScrolling = false;
    float autoScrollDistance = 0;
    float autoScrollSpeed = 0;
    int autoScrollDir = 0;
    float childFocusCancelOffset = 5;
    VLObject* pageViewEventListener = nullptr;
    SEL_PageViewEvent pageViewEventSelector = nullptr;
};

}  // namespace vela::ui
